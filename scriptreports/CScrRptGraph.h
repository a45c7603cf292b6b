#pragma once
// The graph item of a data report: up to six recorded parameters against the record time, the
// time since the first record or a seventh parameter, over a window of the records.

#include "scriptreports/CScrRptItem.h"
#include "scriptreports/ScrRecordWindow.h"

#include <array>
#include <cstdint>

class CReportGraphData;

class CScrRptGraph : public CScrRptItem, public CScrShowIfBase {
public:
    static constexpr int kSlots = 7;
    enum : std::uint16_t { kRecordTime = 0, kElapsedTime = 1, kParameterX = 2 };

    explicit CScrRptGraph(int scriptKind);

    void Reset() override;
    std::uint8_t GetVersion() const override { return 7; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    CStr GetName() const override { return name; }
    int GetKind() const override { return kGraph; }
    CReportDataItemBase* Build(CReportPageData& page, CReportModel& model, CReportDataItemBase* previous,
                               const SScrDataSet* dataSet, const CScrCollTableData* table,
                               const std::shared_ptr<CSampleLog>& log, const CStr& reportName) override;
    bool IsShown(const CScrCollectedData* data) const override;
    std::unique_ptr<CVHDrawView> CreateView(ui::Window* parent, ui::Window* host, const ui::Rect& rect, const SScrDataSet* dataSet,
                                            const CScrCollTableData* table, const std::shared_ptr<CSampleLog>& log) override;
    CReportDataItemBase* DescribeSettings(CReportPageData& page, CReportDataItemBase* previous) const override;
    bool Edit(ui::Window* parent, const SScrDataSet* dataSet) override;

    // Title, axes, their scaling and the curves on an empty graph.
    void SetUpGraph(CReportGraphData& graph) const;
    // The curves' points over the record window; empty curves when a plotted parameter is absent.
    void FillGraph(CReportGraphData& graph, const SScrDataSet* dataSet, const CScrCollTableData* table) const;
    SScrRecordWindowSettings GetWindowSettings() const;

    int scriptKind;
    CStr name;
    std::uint16_t stride = 1;
    std::uint16_t useStart = 0;
    std::uint16_t useEnd = 0;
    double startMinutes = 0;
    double endMinutes = 10000.0;
    std::uint16_t windowMode = 1;
    std::uint32_t firstN = 2000;
    std::uint32_t lastN = 2000;
    std::uint16_t drawMarkers = 0;
    std::uint16_t drawLines = 1;
    std::array<std::uint16_t, kSlots> parameter{};
    std::array<std::uint16_t, kSlots> scale{};      // 0 logarithmic, 1 linear
    std::array<std::uint16_t, kSlots> automatic{};
    std::array<double, kSlots> minimum{};
    std::array<double, kSlots> maximum{};
    std::array<std::uint16_t, kSlots> used{};
    std::uint16_t horizontalMode = kElapsedTime;
    std::uint16_t timeOrigin = 1;

private:
    CStr AxisTitle(std::uint16_t parameterId) const;
};
