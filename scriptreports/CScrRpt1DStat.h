#pragma once
// The one-dimensional statistics item of a data report: mean, spread, extremes, duration and the
// largest range inside a time window of one recorded parameter, each row checked against a
// primary and a secondary pair of limits.

#include "foundation/CRunningStatistics.h"
#include "scriptreports/CScrRptItem.h"
#include "scriptreports/ScrStatLimits.h"

#include <array>
#include <cstdint>
#include <optional>

class CLabelValueTable;

// The parameter a statistic is taken of, the window length and the unit choice.
class CScr1DComboBoxData : public CDataContainer {
public:
    CScr1DComboBoxData() = default;
    void Reset() override;
    std::uint8_t GetVersion() const override { return 1; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    std::uint16_t parameterId = 0xFFFF;  // none until reset
    std::uint16_t windowMinutes = 60;
    std::uint16_t unitChoice = 0;
};

// The value in the selected unit choice of the selected parameter (unchanged without factors).
double ScaleToSelectedUnit(int scriptKind, double value, const CScr1DComboBoxData& selection);

// The text of a parameter's unit choice; its default unit text without choices.
CStr GetParameterUnitText(int scriptKind, std::uint16_t parameterId, std::uint16_t unitChoice);

// What one walk over a column gathers: the moments up to the squares (no statistic reads the
// cubes or fourth powers).
struct SScr1DAccumulation {
    CRunningStatistics moments;
    double bestRange = 0;
    std::uint32_t records = 0;
    std::uint32_t firstTime = 0;
    std::uint32_t lastTime = 0;
};

// Feeds column `column` of every record; the largest range of windows of `windowMinutes`.
SScr1DAccumulation AccumulateColumn(const CScrCollTableData& table, std::uint16_t column, std::uint16_t windowMinutes);
// (last - first + 29000) / 60000 in unsigned milliseconds.
double GetDataDurationMinutes(std::uint32_t firstTime, std::uint32_t lastTime);
// Statistic 0 to 6; none for another index or without records.
std::optional<double> ComputeStatistic1D(const SScr1DAccumulation& data, int statistic);
// An optional sign and digits only; anything else is no number.
std::optional<int> ParseScrDecimals(const CStr& text);
// One double through a printf format.
CStr FormatScrPrintf(const char* format, double value);
// "%.<n>f" of the value.
CStr FormatWithDecimals(int decimals, double value);
// "%g" of the value.
CStr FormatScrGeneral(double value);

class CScrRpt1DStat : public CScrRptItem, public CScrShowIfBase {
public:
    static constexpr int kStatistics = 7;
    enum : int { kMean = 0, kDeviation = 1, kVariation = 2, kMinimum = 3, kMaximum = 4, kDuration = 5, kWindowRange = 6 };
    enum : int { kInside = SScrLimitResult::kInside, kPrimary = SScrLimitResult::kPrimary,
                 kSecondary = SScrLimitResult::kSecondary, kNoLimit = SScrLimitResult::kNoLimit };
    using SLimitResult = SScrLimitResult;

    explicit CScrRpt1DStat(int scriptKind);

    void Reset() override;
    std::uint8_t GetVersion() const override { return 8; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    CStr GetName() const override { return name; }
    int GetKind() const override { return kStat1D; }
    CReportDataItemBase* Build(CReportPageData& page, CReportModel& model, CReportDataItemBase* previous,
                               const SScrDataSet* dataSet, const CScrCollTableData* table,
                               const std::shared_ptr<CSampleLog>& log, const CStr& reportName) override;
    bool IsShown(const CScrCollectedData* data) const override;
    std::unique_ptr<CVHDrawView> CreateView(ui::Window* parent, ui::Window* host, const ui::Rect& rect, const SScrDataSet* dataSet,
                                            const CScrCollTableData* table, const std::shared_ptr<CSampleLog>& log) override;
    CheckResultEntry GetPassFail(const SScrDataSet* dataSet, const CScrCollTableData* table) const override;
    CReportDataItemBase* DescribeSettings(CReportPageData& page, CReportDataItemBase* previous) const override;
    bool Edit(ui::Window* parent, const SScrDataSet* dataSet) override;

    // The item's table on the page, below `previous`.
    CLabelValueTable MakeTable(CReportPageData& page, CReportDataItemBase* previous) const;
    void FillTable(CLabelValueTable& table, const SScrDataSet* dataSet, const CScrCollTableData* data) const;
    SLimitResult EvaluateLimits(int statistic, double value) const;
    CStr FormatValue(int statistic, double value) const;
    CStr GetStatisticUnit(int statistic) const;
    CStr GetRowLabel(int statistic) const;
    // " " without a limit of the pair; the secondary pair when `secondary`.
    CStr DescribeLimits(int statistic, bool secondary) const;
    // The column of the selected parameter when the records carry it.
    std::optional<std::uint16_t> FindColumn(const SScrDataSet* dataSet, const CScrCollTableData* data) const;
    bool HasLimits(int statistic) const;

    int scriptKind;
    CStr name;
    CScr1DComboBoxData selection;
    std::array<std::uint16_t, kStatistics> shown{};
    std::array<std::uint16_t, kStatistics> lowOn{}, highOn{}, lowOn2{}, highOn2{};
    std::array<double, kStatistics> low{}, high{}, low2{}, high2{};
    std::array<CStr, kStatistics> lowText, highText, lowText2, highText2, label, decimals;

    CStr GetUnitText(int statistic) const;

private:
    CStr DefaultRowLabel(int statistic) const;
    bool ReadLegacy(std::istream& in, std::uint8_t version);
};
