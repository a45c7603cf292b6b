#pragma once
// The two-dimensional statistics item of a data report: a recorded parameter Y against time or a
// second parameter X, fitted by a straight line over an optional X range and by a second line over
// the 10-90 % band of Y; fifteen statistics, each with two pairs of limits.

#include "foundation/CLinearRegression.h"
#include "foundation/CRunningStatistics.h"
#include "scriptreports/CScrRptItem.h"
#include "scriptreports/ScrStatLimits.h"

#include <array>
#include <cstdint>
#include <vector>

class CLabelValueTable;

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

class CScrRpt2DStat : public CScrRptItem, public CScrShowIfBase, public C2DCommonDataInterface {
public:
    static constexpr int kStatistics = 15;
    enum : int {
        kSlope = 0, kIntercept = 1, kXIntercept = 2, kCorrelation = 3, kXDeviation = 4, kYDeviation = 5, kCovariance = 6,
        kXMinimum = 7, kXMaximum = 8, kYMinimum = 9, kYMaximum = 10, kRelativeDeviation = 11, kBandSlope = 12,
        kBandSpan = 13, kLargestDifference = 14
    };
    using SLimitResult = SScrLimitResult;

    explicit CScrRpt2DStat(int scriptKind);

    void Reset() override;
    std::uint8_t GetVersion() const override { return 10; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    CStr GetName() const override { return name; }
    int GetKind() const override { return kStat2D; }
    CReportDataItemBase* Build(CReportPageData& page, CReportModel& model, CReportDataItemBase* previous,
                               const SScrDataSet* dataSet, const CScrCollTableData* table,
                               const std::shared_ptr<CSampleLog>& log, const CStr& reportName) override;
    bool IsShown(const CScrCollectedData* data) const override;
    std::unique_ptr<CVHDrawView> CreateView(ui::Window* parent, ui::Window* host, const ui::Rect& rect, const SScrDataSet* dataSet,
                                            const CScrCollTableData* table, const std::shared_ptr<CSampleLog>& log) override;
    CheckResultEntry GetPassFail(const SScrDataSet* dataSet, const CScrCollTableData* table) const override;
    CReportDataItemBase* DescribeSettings(CReportPageData& page, CReportDataItemBase* previous) const override;
    bool Edit(ui::Window* parent, const SScrDataSet* dataSet) override;

    double GetXMax() const override { return selection.xMax; }
    double GetXMin() const override { return selection.xMin; }
    std::uint16_t GetXMode() const override { return selection.xMode; }
    std::uint16_t GetXParameter() const override { return selection.xParameter; }
    std::uint16_t GetYParameter() const override { return selection.yParameter; }
    std::uint16_t GetXRangeFlag() const override { return selection.rangeOn; }

    CLabelValueTable MakeTable(CReportPageData& page, CReportDataItemBase* previous) const;
    void FillTable(CLabelValueTable& table, const SScrDataSet* dataSet, const CScrCollTableData* data) const;
    SLimitResult EvaluateLimits(int statistic, double value) const;
    CStr FormatValue(int statistic, double value) const;
    CStr GetStatisticUnit(int statistic) const;
    CStr GetRowLabel(int statistic) const;
    CStr DescribeLimits(int statistic, bool secondary) const;
    bool HasLimits(int statistic) const;
    // Statistics with decimals, label and limits; the others have only their shown flag.
    static bool HasRowSettings(int statistic);

    int scriptKind;
    CStr name;
    CScr2DComboBoxData selection;
    std::array<std::uint16_t, kStatistics> shown{};
    std::array<std::uint16_t, kStatistics> lowOn{}, highOn{}, lowOn2{}, highOn2{};
    std::array<double, kStatistics> low{}, high{}, low2{}, high2{};
    std::array<CStr, kStatistics> lowText, highText, lowText2, highText2, label, decimals;

private:
    bool ReadLegacy(std::istream& in, std::uint8_t version);
    CStr FormatX(double value) const;
};
