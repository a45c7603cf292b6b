#pragma once
// The histogram item of a data report: for up to six recorded parameters, how many records fall
// into each of a number of equal bins between two bounds, drawn as curves over the bin centres.

#include "scriptreports/CScrRptItem.h"

#include <array>
#include <cstdint>

class CReportGraphData;

class CScrRptHistogram : public CScrRptItem, public CScrShowIfBase {
public:
    static constexpr int kSlots = 6;
    static constexpr std::uint32_t kMaxRecords = 65535;

    explicit CScrRptHistogram(int scriptKind);

    void Reset() override;
    std::uint8_t GetVersion() const override { return 4; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    CStr GetName() const override { return name; }
    int GetKind() const override { return kHistogram; }
    CReportDataItemBase* Build(CReportPageData& page, CReportModel& model, CReportDataItemBase* previous,
                               const SScrDataSet* dataSet, const CScrCollTableData* table,
                               const std::shared_ptr<CSampleLog>& log, const CStr& reportName) override;
    bool IsShown(const CScrCollectedData* data) const override;
    std::unique_ptr<CVHDrawView> CreateView(ui::Window* parent, ui::Window* host, const ui::Rect& rect, const SScrDataSet* dataSet,
                                            const CScrCollTableData* table, const std::shared_ptr<CSampleLog>& log) override;
    CReportDataItemBase* DescribeSettings(CReportPageData& page, CReportDataItemBase* previous) const override;
    bool Edit(ui::Window* parent, const SScrDataSet* dataSet) override;

    void SetUpGraph(CReportGraphData& graph) const;
    // Recounts the records into the curves; empty curves when a used slot's parameter is absent.
    void Count(CReportGraphData& graph, const SScrDataSet* dataSet, const CScrCollTableData* table) const;

    int scriptKind;
    CStr name;
    std::array<std::uint16_t, kSlots> parameter{};
    std::array<std::uint16_t, kSlots> used{};
    std::uint16_t scale = 1;  // 0 logarithmic, 1 linear
    double lower = 0;
    double upper = 1.0;
    std::uint16_t bins = 128;
};
