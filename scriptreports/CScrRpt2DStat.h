/*
 * Holds the settings of one report item as parallel arrays, where a statistic number from the enum
 * picks the same slot in each of them. The choice of X, Y and X range sits apart in selection, and
 * the overriding getters read it directly. CScrRptData drives the item through the CScrRptItem
 * interface: it asks IsShown first, then calls Build or GetPassFail with the data set and its
 * recorded table.
 */
#pragma once
// The two-dimensional statistics item of a data report: a recorded parameter Y against time or a
// second parameter X, fitted by a straight line over an optional X range and by a second line over
// the 10-90 % band of Y; fifteen statistics, each with two pairs of limits.

#include "scriptreports/CScrRptItem.h"
#include "scriptreports/Scr2DStatistics.h"
#include "scriptreports/ScrStatLimits.h"

#include <array>
#include <cstdint>
#include <vector>

// This declaration is enough for a return by value and a reference parameter; code that defines or
// calls MakeTable or FillTable needs the full class.
class CLabelValueTable;

class CScrRpt2DStat : public CScrRptItem, public CScrShowIfBase, public C2DCommonDataInterface {
public:
    // Must stay one above the last enumerator, here 14 + 1 = 15, because it sizes the arrays that
    // the enumerators index.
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
    // The report hands the returned item to the next one as previous, so a build that adds nothing
    // has to return previous to keep the layout chain intact.
    CReportDataItemBase* Build(CReportPageData& page, CReportModel& model, CReportDataItemBase* previous,
                               const SScrDataSet* dataSet, const CScrCollTableData* table,
                               const std::shared_ptr<CSampleLog>& log, const CStr& reportName) override;
    bool IsShown(const CScrCollectedData* data) const override;
    std::unique_ptr<CVHDrawView> CreateView(ui::Window* parent, ui::Window* host, const ui::Rect& rect, const SScrDataSet* dataSet,
                                            const CScrCollTableData* table, const std::shared_ptr<CSampleLog>& log) override;
    // CScrRptData::GetPassFail drops an entry that carries no flag.
    CheckResultEntry GetPassFail(const SScrDataSet* dataSet, const CScrCollTableData* table) const override;
    CReportDataItemBase* DescribeSettings(CReportPageData& page, CReportDataItemBase* previous) const override;
    // The data set is null when the report names one that is not defined. A true result makes the
    // report dialog keep a newly added item.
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
    // The braces set the numbers to zero; without them they would start with indeterminate values.
    std::array<std::uint16_t, kStatistics> shown{};
    std::array<std::uint16_t, kStatistics> lowOn{}, highOn{}, lowOn2{}, highOn2{};
    std::array<double, kStatistics> low{}, high{}, low2{}, high2{};
    std::array<CStr, kStatistics> lowText, highText, lowText2, highText2, label, decimals;

private:
    bool ReadLegacy(std::istream& in, std::uint8_t version);
    CStr FormatX(double value) const;
};
