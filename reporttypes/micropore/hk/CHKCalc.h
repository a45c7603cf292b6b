#pragma once
// The Horvath-Kawazoe micropore-width computation: for each measured relative pressure of the
// low-pressure branch, the pore width at which the model's adsorption potential gives that
// pressure, paired with the cumulative pore volume. Slit, cylinder (series form) and sphere
// geometries; optionally a Langmuir coverage term in place of the Henry-law assumption. Runs
// entirely in the constructor; failure shows only in m_status.
//
// Units: lengths in Å, relative pressure, pore volume in cm³/g, temperature in K.

#include "foundation/CNumVector.h"
#include "foundation/CStr.h"
#include "sample/CPhysParameter.h"

#include <cstdint>
#include <vector>

struct SHKCalcInput;

class CHKCalc {
public:
    enum EPoreModel : std::int32_t {
        eHKSlit = 0,
        eHKCylinder = 1,
        eHKSphere = 2,
    };

    // m_status values. 1 to 3 keep the result; 4 and 5 leave none.
    enum EStatus : std::int32_t {
        eComputed = 0,
        eFitTooFewPoints = 1,     // the correction is dropped
        eFitPoorCorrelation = 2,  // the correction is dropped
        eCoverageReached = 3,     // coverage 0.9999 reached, or the last quantity above capacity
        eNoResult = 4,            // m_cause says why
        eZeroTemperature = 5,     // also a temperature that is not a number
    };

    // Why a status of 4 or 5 left no result; eCauseNone for the statuses that keep one.
    enum ECause : std::int32_t {
        eCauseNone = 0,
        eCauseTooFewPoints = 1,     // fewer than 2 points in the range (and the default object)
        eCausePressuresFall = 2,
        eCauseNoAmount = 3,         // no quantity above 0 among the points in the range
        eCauseAmountsFlat = 4,      // every quantity the same
        eCauseAmountsFall = 5,      // the last point kept holds less than the first, past a plateau's settling
        eCauseNoPointInReach = 6,   // at this temperature no point lies within the model's pressures
        eCauseSearchUnended = 7,    // a width search did not end
        eCauseNotFinite = 8,        // a width, volume or derivative is not a number
        eCauseTemperature = 9,      // status 5: no temperature the field holds
        eCauseNoNumber = 10,        // no point in the range has a quantity that is a number
    };

    // Status 4, no points, slit, default parameters, volume factor 1, temperature 0.
    CHKCalc();
    explicit CHKCalc(const SHKCalcInput& input);

    void GetWidths(CNumVector<double>& out) const { out = m_widths; }
    void GetCumulativeVolumes(CNumVector<double>& out) const { out = m_cumulativeVolumes; }
    void GetDerivatives(CNumVector<double>& out) const { out = m_derivatives; }
    bool IsCorrectionActive() const { return m_correction && m_fitOk; }

    // ln(P/Po) of the model at width L between the centres of the wall atoms (Å); 0 for a pore
    // model outside the enumeration.
    double PoreFunction(double L) const;
    // Σ (1 - q)^(2k) (α_k 21/32 q¹⁰ - β_k q⁴) / (k + 1) until a term's share of the sum falls
    // below 1e-7 or 50 terms are in; `terms` receives how many were added.
    static double CylinderSeries(double q, int* terms = nullptr);

    // Results.
    std::int32_t m_status = eNoResult;
    ECause m_cause = eCauseTooFewPoints;
    double m_maxVolume = 0.0;
    double m_maxVolumePressure = 0.0;
    double m_medianWidth = 0.0;  // Å; 0 when it cannot be found
    bool m_fitOk = false;
    bool m_widthsFall = true;  // some width came out smaller than the one before
    double m_monolayer = 1.0;  // Langmuir monolayer capacity

    // The inputs, copied.
    std::vector<double> m_pressures;
    std::vector<double> m_quantities;
    CPhysParameterBase m_adsorbent;
    CPhysParameterBase m_adsorbate;
    double m_volumeFactor = 1.0;
    double m_temperature = 0.0;
    EPoreModel m_poreModel = eHKSlit;
    bool m_smoothed = false;
    bool m_correction = false;
    std::vector<double> m_fitPressures;
    std::vector<double> m_fitQuantities;
    bool m_computeInteraction = true;
    double m_givenInteraction = 1.0;

    // Derived constants (a the adsorbate, b the adsorbent).
    double m_adsorbentDispersion = 0.0;  // A_ab (erg·cm⁶)
    double m_adsorbateDispersion = 0.0;  // A_aa (erg·cm⁶)
    double m_interaction = 0.0;          // C, the interaction term used
    double m_scaledInteraction = 0.0;    // C × 1e32
    double m_sumDiameter = 0.0;          // D = d_a + d_b
    double m_halfDiameter = 0.0;         // d0 = D / 2
    double m_sigma = 0.0;                // (s_a + s_b) / 2
    double m_kSlit = 0.0;
    double m_kCylinder = 0.0;
    double m_bAdsorbent = 0.0;  // A_ab / (4 d0⁶)
    double m_bAdsorbate = 0.0;  // A_aa / (4 d_a⁶)
    double m_minWidth = 0.0;    // 1.001 D
    double m_minPressure = 0.0; // exp(F(L_min))

private:
    void DeriveConstants();
    void FitLangmuir();
    // False when a search did not end: the computation has no result.
    bool FindWidths();
    void PostProcess();
    // The pressures of the points that get a width never fall.
    bool PressuresRise() const;
    bool ResultsFinite() const;
    // Stops the computation without a result: status 4 with its cause, nothing kept.
    void NoResult(ECause cause);
    bool Kept(std::uint32_t i) const;

    double m_sigma4 = 0.0;
    double m_sigma10 = 0.0;
    double m_d0Term = 0.0;  // -σ⁴/(3 d0³) + σ¹⁰/(9 d0⁹)

    CNumVector<double> m_widths;
    CNumVector<double> m_cumulativeVolumes;
    CNumVector<double> m_derivatives;
};

struct SHKCalcInput {
    std::vector<double> m_pressures;   // the reported points, rising
    std::vector<double> m_quantities;
    CPhysParameterBase m_adsorbent;
    CPhysParameterBase m_adsorbate;
    double m_volumeFactor = 0.0;  // quantity adsorbed to pore volume (cm³/g)
    double m_temperature = 0.0;   // K
    CHKCalc::EPoreModel m_poreModel = CHKCalc::eHKSlit;
    bool m_smoothed = false;      // derivative by the smoothing service
    bool m_correction = false;    // Langmuir coverage correction
    std::vector<double> m_fitPressures;  // the whole branch, for the Langmuir fit
    std::vector<double> m_fitQuantities;
    bool m_computeInteraction = false;  // C from the parameters, else m_givenInteraction
    double m_givenInteraction = 0.0;
};

// The name of a pore model (3433 for a value outside the enumeration).
CStr GetHKPoreModelLabel(const CHKCalc::EPoreModel& model);

// The interaction term C = N_a A_aa + N_b A_ab of an adsorbent (b) and adsorbate (a).
double CombinedInteraction(const CPhysParameterBase& adsorbent, const CPhysParameterBase& adsorbate);
