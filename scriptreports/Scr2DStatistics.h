#pragma once
// Two-dimensional statistics over a data set's records, as the data report's 2-D item and the
// summary variables compute them: the selection of X (time, elapsed time or a parameter) and Y,
// one walk of the records fitting a straight line over an optional X range and a second line over
// the 10-90 % band of Y, the fifteen statistics and their units.

#include "foundation/CDataContainer.h"
#include "foundation/CLinearRegression.h"
#include "foundation/CRunningStatistics.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <iosfwd>

class CScrCollTableData;
struct SScrDataSet;

// X as time or a parameter, Y, the X range and both unit choices.
class CScr2DComboBoxData : public CDataContainer {
public:
    enum : std::uint16_t { kTime = 0, kElapsed = 1, kParameter = 2 };

    CScr2DComboBoxData() = default;
    void Reset() override;
    std::uint8_t GetVersion() const override { return 1; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    std::uint16_t xMode = kElapsed;
    std::uint16_t xParameter = 0xFFFF;  // none until reset
    std::uint16_t yParameter = 0xFFFF;
    std::uint16_t rangeOn = 0;
    double xMin = 0;
    double xMax = 1;
    std::uint16_t xUnitChoice = 0;
    std::uint16_t yUnitChoice = 0;
};

// The two-variable selection as the computation reads it: the item and the summary variables.
class C2DCommonDataInterface {
public:
    virtual ~C2DCommonDataInterface() = default;
    virtual double GetXMax() const = 0;
    virtual double GetXMin() const = 0;
    virtual std::uint16_t GetXMode() const = 0;
    virtual std::uint16_t GetXParameter() const = 0;
    virtual std::uint16_t GetYParameter() const = 0;
    virtual std::uint16_t GetXRangeFlag() const = 0;
};

// A selection record read through the interface.
class CScr2DSelectionView : public C2DCommonDataInterface {
public:
    explicit CScr2DSelectionView(const CScr2DComboBoxData& data) : m_data(data) {}
    double GetXMax() const override { return m_data.xMax; }
    double GetXMin() const override { return m_data.xMin; }
    std::uint16_t GetXMode() const override { return m_data.xMode; }
    std::uint16_t GetXParameter() const override { return m_data.xParameter; }
    std::uint16_t GetYParameter() const override { return m_data.yParameter; }
    std::uint16_t GetXRangeFlag() const override { return m_data.rangeOn; }

private:
    const CScr2DComboBoxData& m_data;
};

// Marks a band statistic that has no value (fewer than two band records): the smallest normal.
inline constexpr double kScrBandUnavailable = 2.2250738585072014e-308;

// What the second pass gathers besides the band fit.
struct SScr2DBand {
    double y10 = 0;
    double y90 = 0;
    double largestRelativeDeviation = 0;
    double largestDifference = 0;
};

// The columns of X (mode 2) and Y in the records, when both are present.
struct SScr2DColumns {
    bool xPresent = true;
    bool yPresent = false;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
};
struct SScr2DPoint {
    double x;
    double y;
};
SScr2DColumns FindColumns2D(const SScrDataSet* dataSet, const CScrCollTableData* table, const C2DCommonDataInterface& selection);

// Both passes of a 2-D statistic over one walk of the records: what the table, the pass/fail
// check and the summary variables read.
struct SScr2DRun {
    CLinearRegression fit;
    CLinearRegression bandFit;
    CRunningStatistics x;
    CRunningStatistics y;
    SScr2DBand band;
    // Records in the X range; 0 leaves everything else empty.
    std::uint32_t records = 0;
};
SScr2DRun Run2DStatistics(const SScrDataSet* dataSet, const CScrCollTableData* table, const C2DCommonDataInterface& selection);
// Y10 and Y90 from the Y moments of the first pass.
void SetBandLevels(const CRunningStatistics& yMoments, SScr2DBand& band);

struct SScr2DValue {
    double value = 0;
    bool computable = false;
    bool needsFit = false;
};
SScr2DValue Compute2DStatistic(int statistic, const CLinearRegression& fit, const CLinearRegression& bandFit,
                               const CRunningStatistics& xMoments, const CRunningStatistics& yMoments, const SScr2DBand& band);
// The value in the selected units: slopes by Y factor / X factor, X figures by the X factor, Y
// figures and differences by the Y factor, the covariance by both; ratios unchanged.
double ScaleStatistic2D(int scriptKind, int statistic, double value, const CScr2DComboBoxData& selection);
// The Y unit text, the X unit text (minutes in the time modes).
CStr GetYUnitText2D(int scriptKind, const CScr2DComboBoxData& selection);
CStr GetXUnitText2D(int scriptKind, const CScr2DComboBoxData& selection);

// What kind of figure a statistic is, for its scaling and its unit text.
namespace scr2d {
// X counts minutes (time or elapsed time), not a parameter.
inline bool IsTimeMode(std::uint16_t mode) { return mode != CScr2DComboBoxData::kParameter; }
// The statistics that are figures of X, of Y, or ratios of Y to X.
inline bool IsXFigure(int i) { return i == 2 || i == 4 || i == 7 || i == 8 || i == 13; }
inline bool IsYFigure(int i) { return i == 1 || i == 5 || i == 9 || i == 10 || i == 14; }
inline bool IsQuotient(int i) { return i == 0 || i == 12; }
} // namespace scr2d
