#pragma once
// The table item of a data report: up to eight columns (record time, elapsed time or a recorded
// parameter) listed record by record over a window of the records.

#include "scriptreports/CScrRptItem.h"
#include "scriptreports/ScrRecordWindow.h"

#include <array>
#include <cstdint>
#include <vector>

class CColumnTable;

// "h:mm:ss.hh" of a millisecond time (hours unbounded).
CStr FormatScrRecordTime(std::uint32_t ms);

class CScrRptTable : public CScrRptItem, public CScrShowIfBase {
public:
    static constexpr int kColumns = 8;
    enum : std::uint16_t { kNone = 0, kRecordTime = 1, kParameter = 2, kElapsedTime = 3 };

    // A column that takes part: its slot, kind and, for a parameter, its record column.
    struct SListedColumn {
        int slot = 0;
        std::uint16_t kind = kNone;
        std::uint16_t parameter = 0;
        std::uint16_t recordColumn = 0;
    };

    explicit CScrRptTable(int scriptKind);

    void Reset() override;
    std::uint8_t GetVersion() const override { return 6; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    CStr GetName() const override { return name; }
    int GetKind() const override { return kTable; }
    CReportDataItemBase* Build(CReportPageData& page, CReportModel& model, CReportDataItemBase* previous,
                               const SScrDataSet* dataSet, const CScrCollTableData* table,
                               const std::shared_ptr<CSampleLog>& log, const CStr& reportName) override;
    bool IsShown(const CScrCollectedData* data) const override;
    std::unique_ptr<CVHDrawView> CreateView(ui::Window* parent, ui::Window* host, const ui::Rect& rect, const SScrDataSet* dataSet,
                                            const CScrCollTableData* table, const std::shared_ptr<CSampleLog>& log) override;
    CReportDataItemBase* DescribeSettings(CReportPageData& page, CReportDataItemBase* previous) const override;
    bool Edit(ui::Window* parent, const SScrDataSet* dataSet) override;

    std::vector<SListedColumn> ListColumns(const SScrDataSet* dataSet, const CScrCollTableData* table) const;
    CStr GetColumnTitle(const SListedColumn& column) const;
    SScrRecordWindowSettings GetWindowSettings() const;
    // The table's columns emptied and refilled over the record window.
    void Fill(CColumnTable& target, const std::vector<SListedColumn>& columns, const CScrCollTableData* table) const;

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
    std::uint16_t timeOrigin = 1;
    std::array<std::uint16_t, kColumns> columnKind{};
    std::array<std::uint16_t, kColumns> columnParameter{};
};
