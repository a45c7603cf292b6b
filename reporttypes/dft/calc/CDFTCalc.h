#pragma once
// One finished DFT fit of one data set: the kernel read from the model file is matched to the
// isotherm, fitted by a non-negative least-squares fit with second-difference smoothing rows,
// and the coefficients (surface area per grid column, m2/g) become the distributions over the
// reported range. The whole calculation runs in the constructor; the result code tells how it
// went and the object never changes afterwards, so reports, graphs and editors share it.

#include "foundation/CNumMatrix.h"
#include "foundation/CNumVector.h"
#include "reporttypes/dft/calc/CDFTCalcInput.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDFTModelBase;

class CDFTCalc {
public:
    enum EResult : std::int32_t {
        eCalcOk = 0,
        eCalcNoModel = 1,        // no installed model, an unreadable model file or no input
        eCalcBadKernel = 2,      // the dual kernel did not merge, or a zero smoothing weight
        eCalcNoMatch = 4,        // an isotherm the kernel cannot be matched to, one holding a
                                 // value that is not a number, or a solve that overflowed
        eCalcGasMismatch = 5,
        eCalcTemperatureMismatch = 6,
        eCalcSecondGasMismatch = 7,
        eCalcSecondTemperatureMismatch = 8,
        eCalcEqualGridValues = 9,  // a success: uniform smoothing weights were used
        // A pore-size fit of amounts that hold no pore volume (all 0, all the same, or falling
        // past a plateau's settling as the pressure rises), of either isotherm.
        eCalcNoAmount = 10,
        eCalcAmountsFlat = 11,
        eCalcAmountsFall = 12,
    };

    explicit CDFTCalc(const CDFTCalcInput& input);

    // The system A x = b of a matched kernel: its measured rows (amounts in b), then nC - 2
    // second-difference rows weighted by the smoothing value (none when it is 0 or nC < 3).
    // `logWeights` weighs them for the grid's logarithmic spacing; a zero weight sets
    // `zeroWeight` and that row's weights become 1. `usedGrid` receives the used columns' grid.
    static void BuildSystem(const CDFTModelBase& kernel, double regParam, bool logWeights, CNumMatrix& a,
                            CNumVector<double>& b, CNumVector<double>& usedGrid, bool& zeroWeight);

    bool IsOk() const { return m_calcStatus == eCalcOk || m_calcStatus == eCalcEqualGridValues; }
    std::int32_t GetStatus() const { return m_calcStatus; }
    double GetRegParam() const { return m_regParam; }
    std::int32_t GetModelCategory() const { return m_modelCategory; }
    bool IsDual() const { return m_dual; }
    std::int32_t GetPointCount() const { return m_pointCount; }
    std::int32_t GetFirstIsothermCount() const { return m_firstIsothermCount; }

    void GetWidths(CNumVector<double>& out) const { out = m_widths; }
    void GetIncrementalArea(CNumVector<double>& out) const { out = m_incArea; }
    void GetIncrementalVolume(CNumVector<double>& out) const { out = m_incVolume; }
    void GetCumulativeArea(CNumVector<double>& out) const { out = m_cumArea; }
    void GetCumulativeVolume(CNumVector<double>& out) const { out = m_cumVolume; }
    void GetAreaPerWidth(CNumVector<double>& out) const { PerWidth(m_incArea, out); }
    void GetVolumePerWidth(CNumVector<double>& out) const { PerWidth(m_incVolume, out); }
    void GetAreaPerLogWidth(CNumVector<double>& out) const { PerLogWidth(m_incArea, out); }
    void GetVolumePerLogWidth(CNumVector<double>& out) const { PerLogWidth(m_incVolume, out); }
    double GetTotalVolume() const;
    double GetTotalArea() const;
    double GetResidual(std::uint32_t index) const;
    // Clamped to +-9.9999; 0 where the measured value is 0.
    double GetRelativeResidual(std::uint32_t index) const;
    // sqrt(sum of squared residuals / n); 0 without fitted points; not a number when the
    // residuals are not (a failed solve).
    double GetFitDeviation() const;
    const std::vector<double>& GetGrid() const { return m_fullGrid; }
    double GetRoughness() const { return m_roughness; }
    bool HasAbove() const { return m_hasAbove; }
    double GetAboveArea() const { return m_aboveArea; }
    bool HasBelow() const { return m_hasBelow; }
    double GetBelowVolume() const { return m_belowVolume; }
    const CNumVector<double>& GetDataPressures() const { return m_dataPressures; }
    const CNumVector<double>& GetDataAmounts() const { return m_dataAmounts; }
    const CNumVector<double>& GetFitPressures() const { return m_fitPressures; }
    const CNumVector<double>& GetFitMeasured() const { return m_fitMeasured; }
    const CNumVector<double>& GetFitCalculated() const { return m_fitCalculated; }
    // The fit's coefficients, one per used grid column (m2/g).
    const CNumVector<double>& GetCoefficients() const { return m_coefficients; }

private:
    void Calculate(const CDFTCalcInput& input);
    void ComputeFit(const CDFTModelBase& kernel, const CNumMatrix& a, const CNumVector<double>& b);
    void ComputeDistributions(const CDFTModelBase& kernel, bool logWeights);
    void PerWidth(const CNumVector<double>& values, CNumVector<double>& out) const;
    void PerLogWidth(const CNumVector<double>& values, CNumVector<double>& out) const;
    // Every coefficient, fitted value, distribution value and total is a number. (The
    // roughness of a grid that turns back is infinite by its shape, not by the solve.)
    bool ResultsFinite() const;

    double m_regParam = 0.0;
    std::int32_t m_modelCategory = 0;
    bool m_dual = false;
    std::int32_t m_calcStatus = eCalcOk;
    std::int32_t m_pointCount = 0;
    std::int32_t m_firstIsothermCount = 0;
    CNumVector<double> m_dataPressures;
    CNumVector<double> m_dataAmounts;
    CNumVector<double> m_fitPressures;
    CNumVector<double> m_fitMeasured;
    CNumVector<double> m_fitCalculated;
    CNumVector<double> m_widths;
    CNumVector<double> m_incArea;
    CNumVector<double> m_incVolume;
    CNumVector<double> m_cumArea;
    CNumVector<double> m_cumVolume;
    // The logarithmic step at each width, fixed once the widths are: reports divide by it for
    // every curve they draw.
    CNumVector<double> m_logSteps;
    std::vector<double> m_fullGrid;
    bool m_hasAbove = false;
    double m_aboveArea = 0.0;
    bool m_hasBelow = false;
    double m_belowVolume = 0.0;
    double m_roughness = 0.0;
    CNumVector<double> m_coefficients;
};

std::shared_ptr<const CDFTCalc> MakeDFTCalc(const CDFTCalcInput& input);
