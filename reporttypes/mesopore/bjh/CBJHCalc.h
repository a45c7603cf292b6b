#pragma once
// The BJH and Dollimore-Heal pore computation: one isotherm branch turned into a pore-size
// distribution by the Kelvin equation and a statistical film thickness. It runs entirely in the
// constructor and never changes afterwards; failure shows only in m_status.
//
// Units: diameters, radii and thicknesses in Å, relative pressures, pore lengths in cm/g, pore
// volumes in cm³/g, pore areas in m²/g. Every array runs from the widest pores down; interval i
// lies between boundary i (higher pressure) and boundary i + 1.

#include "foundation/CNumVector.h"
#include "foundation/CStr.h"
#include "reporttypes/mesopore/distributions/CBJHPoreDistribution.h"

#include <cstdint>
#include <vector>

class CThicknessFunction;
struct SBJHCalcInput;

class CBJHCalc {
public:
    enum ECorrection : std::int32_t {
        eBJHStandard = 0,            // Kelvin radius as it stands, film from the thickness curve
        eBJHKrukJaroniecSayari = 1,  // 3 Å added to every Kelvin radius
        eBJHMeasuredThinning = 2,    // film thinning of open pores taken from the measured volume
    };

    // m_status values.
    enum EStatus : std::int32_t {
        eComputed = 0,
        eTooFewPoints = 1,
        eTooFewFiltered = 2,
        eNoInterval = 3,
        eNothingInRange = 4,
        eNoThickness = 5,
        eBadKelvinConstant = 6,
        eBadVolumeFactor = 7,
        eNotComputed = 8,
        // The branch's quantities hold no pores: all 0, all the same, or falling as the pressure
        // rises (4V/A of the walk's rounding residues once read 1725 A).
        eNoAmount = 9,
        eAmountsFlat = 10,
        eAmountsFall = 11,
        // A plateau that settles a little (a micropore filling measured from above it): the pores
        // filled below its first point, and no mesopore holds a volume.
        eOnPlateau = 12,
    };

    // The not-computed object: what a report answers for a data set without a computation.
    CBJHCalc();
    explicit CBJHCalc(const SBJHCalcInput& input);

    // r(x) = A / -ln x, divided by 1 + f for the BJH walks, plus 3 Å after that with the
    // Kruk-Jaroniec-Sayari correction; 0 below x = 1e-30.
    double KelvinRadius(double x) const;
    // The relative pressure at which cores of diameter d fill: the inverse of 2 r(x); 0.9998
    // for a diameter (times 1 + f) below 1e-30, 99999 past exp(11.51292).
    double KelvinPressure(double d) const;

    // The reported intervals [m_rangeFirst, m_rangeEnd): m_rangeCount values, one boundary more.
    void GetAverageDiameters(CNumVector<double>& out) const;
    void GetBoundaryDiameters(CNumVector<double>& out) const;
    void GetBoundaryPressures(CNumVector<double>& out) const;
    void GetAreaIncrements(CNumVector<double>& out) const;
    void GetVolumeIncrements(CNumVector<double>& out) const;
    bool GetAreaCumulative(CNumVector<double>& out, bool forward) const;
    bool GetVolumeCumulative(CNumVector<double>& out, bool forward) const;
    bool GetAreaDerivative(CNumVector<double>& out, bool smoothed) const;
    bool GetVolumeDerivative(CNumVector<double>& out, bool smoothed) const;
    bool GetAreaLogDerivative(CNumVector<double>& out, bool smoothed) const;
    bool GetVolumeLogDerivative(CNumVector<double>& out, bool smoothed) const;
    const CBJHPoreDistribution& GetAreaDistribution() const { return m_areaDistribution; }
    const CBJHPoreDistribution& GetVolumeDistribution() const { return m_volumeDistribution; }

    // Every interval the walk formed, the reported range or not (m_intervalCount of them).
    const std::vector<double>& GetWalkAverageDiameters() const { return m_averageDiameters; }
    const std::vector<double>& GetWalkLengths() const { return m_lengths; }
    const std::vector<double>& GetWalkBoundaryDiameters() const { return m_boundaryDiameters; }
    const std::vector<double>& GetWalkBoundaryPressures() const { return m_boundaryPressures; }
    // The branch as the walks took it: from high to low pressure, filtered, (0, 0) appended.
    const std::vector<double>& GetPreparedPressures() const { return m_pressures; }
    const std::vector<double>& GetPreparedQuantities() const { return m_quantities; }

    ECorrection m_correction = eBJHStandard;
    bool m_bjh = true;
    bool m_adsorption = true;
    double m_kelvinConstant = 1.0;
    double m_volumeFactor = 1.0;
    double m_maxDiameter = 1.0;
    double m_minDiameter = 1.0;
    double m_fraction = 1.0;
    double m_totalArea = -1.0;
    double m_totalVolume = -1.0;
    std::int32_t m_status = eNotComputed;
    // Wider than 16 bits so that no branch length can wrap them.
    std::int32_t m_intervalCount = 0;
    std::uint32_t m_rangeCount = 0;
    std::uint32_t m_rangeFirst = 0;
    std::int32_t m_rangeEnd = 0;

private:
    // Clamps, orders and filters the points; false with the status set when too few remain.
    bool PrepareData(const std::vector<double>& pressures, const std::vector<double>& quantities);
    double Thickness(double x) const;
    std::size_t WalkBJH();
    std::size_t WalkMeasuredThinning();
    std::size_t WalkDollimoreHeal();
    void SelectRange(std::size_t intervals);

    const CThicknessFunction* m_thickness = nullptr;  // only during the construction
    std::vector<double> m_pressures;
    std::vector<double> m_quantities;
    std::vector<double> m_boundaryDiameters;
    std::vector<double> m_boundaryPressures;
    std::vector<double> m_averageDiameters;
    std::vector<double> m_lengths;
    CBJHPoreDistribution m_areaDistribution;
    CBJHPoreDistribution m_volumeDistribution;
};

struct SBJHCalcInput {
    std::vector<double> m_pressures;   // relative pressures, in the order the branch was collected
    std::vector<double> m_quantities;  // quantity adsorbed at each
    const CThicknessFunction* m_thickness = nullptr;
    bool m_bjh = true;
    bool m_adsorption = true;
    CBJHCalc::ECorrection m_correction = CBJHCalc::eBJHStandard;
    double m_volumeFactor = 0.0;    // quantity difference to pore volume (cm³/g)
    double m_kelvinConstant = 0.0;  // A in Å
    double m_fraction = 0.0;        // the BJH kinds divide the Kelvin radius by 1 + f
    double m_maxDiameter = 0.0;     // largest average pore diameter reported (Å)
    double m_minDiameter = 0.0;     // smallest
};

// The name of a correction (3433 for a value outside the enumeration).
CStr GetBJHCorrectionLabel(const CBJHCalc::ECorrection& correction);

// 2 (t(x) + A / -ln x): the pore diameter at a relative pressure, without divisor, correction or
// guard.
double PoreDiameterAtPressure(double x, double kelvinConstant, const CThicknessFunction& thickness);
