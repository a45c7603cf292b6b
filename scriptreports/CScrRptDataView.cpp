/*
 * Lists the entries of one schedule report in a list box and shows the chosen one in a view it
 * owns. Filling the list records which report index stands behind each list position, and showing
 * an entry reads that record back. Data and summary reports look up a data set and its collected
 * table for the new view, log reports pass on the sample log, and script reports go through a
 * maker shared by the whole program. The old view is destroyed before its successor is made.
 */
#include "scriptreports/CScrRptDataView.h"

#include "editor/lists/CVHListBoxBase.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/document/CScrCollectedData.h"
#include "scriptreports/CScrRptData.h"
#include "scriptreports/CScrRptItem.h"
#include "scriptreports/CScrRptLogView.h"
#include "scriptreports/CScrRptSummary.h"

#include <utility>

namespace {

// The static sits inside the function, so it is built on first use and is ready even for a caller
// that runs during static initialization. It starts empty, which ShowItem tests before calling it.
CScrRptDataView::ScriptViewMaker& ScriptViewMakerSlot() {
    static CScrRptDataView::ScriptViewMaker maker;
    return maker;
}

} // namespace

CScrRptDataView::ScriptViewMaker CScrRptDataView::SetScriptViewMaker(ScriptViewMaker maker) {
    return std::exchange(ScriptViewMakerSlot(), std::move(maker));
}

CScrRptDataView::CScrRptDataView(CScrRpt& report, ui::Window* parent, const ui::Rect& rect, const SScrDataSetList* dataSets,
                                 CScrCollectedData* data, std::shared_ptr<CSampleLog> log)
    : CScrRptView(parent, rect.left, rect.top, rect.right, rect.bottom), m_report(report), m_dataSets(dataSets), m_data(data),
      m_log(std::move(log)), m_parent(parent) {}

CScrRptDataView::~CScrRptDataView() { CloseItem(); }

// Hidden entries are skipped, so a list position can differ from the report index: with items 0, 1
// and 2 and item 1 hidden, m_entries maps 0 to 0 and 1 to 2. A report of another kind returns 0
// with the map empty and the selection untouched.
std::uint16_t CScrRptDataView::FillItemList(CVHListBoxBase& list, int selected) {
    m_entries.clear();
    if (auto* data = dynamic_cast<CScrRptData*>(&m_report)) {
        for (std::size_t i = 0; i < data->GetItemCount(); ++i) {
            CScrRptItem* item = data->GetItem(i);
            if (!item || !item->IsShown(m_data)) continue;
            const int entry = static_cast<int>(m_entries.size());
            m_entries[entry] = static_cast<int>(i);
            list.InsertString(entry, item->GetName());
        }
    } else if (auto* summary = dynamic_cast<CScrRptSummary*>(&m_report)) {
        for (std::size_t i = 0; i < summary->SubReports().size(); ++i) {
            if (!summary->SubReports()[i]->IsShown(m_data)) continue;
            const int entry = static_cast<int>(m_entries.size());
            m_entries[entry] = static_cast<int>(i);
            list.InsertString(entry, summary->SubReports()[i]->GetName());
        }
    } else if (m_report.GetKind() == CScrRpt::kLog || m_report.GetKind() == CScrRpt::kScript) {
        m_entries[0] = 0;
        list.InsertString(0, m_report.GetName());
    } else {
        return 0;
    }
    list.SetCurSel(selected, true);
    return static_cast<std::uint16_t>(m_entries.size());
}

void CScrRptDataView::ShowItem(CVHListBoxBase& list, ui::Window* host) {
    const int selection = list.GetCurSel();
    const auto found = m_entries.find(selection);
    // A position with no recorded entry serves as the index itself; the checks below reject a
    // negative one.
    const int index = found != m_entries.end() ? found->second : selection;
    if (auto* data = dynamic_cast<CScrRptData*>(&m_report)) {
        CScrRptItem* item = index >= 0 ? data->GetItem(static_cast<std::size_t>(index)) : nullptr;
        const SScrDataSet* set = FindScrRptDataSet(m_dataSets, data->GetDataSetName());
        // Leaving before CloseItem keeps the present view when the item or its data set cannot be
        // found.
        if (!item || !set) return;
        CloseItem();
        const CScrCollTableData* table = m_data && m_dataSets ? m_data->FindTable(m_dataSets->IndexOf(set->name)) : nullptr;
        m_current = item->CreateView(m_parent, host, ui::Rect{}, set, table, m_log);
    } else if (auto* summary = dynamic_cast<CScrRptSummary*>(&m_report)) {
        if (index < 0 || static_cast<std::size_t>(index) >= summary->SubReports().size()) return;
        // The first variable over a defined data set gives the definition and its table.
        const SScrDataSet* set = nullptr;
        for (const auto& variable : summary->Variables())
            if ((set = FindScrRptDataSet(m_dataSets, variable->dataSetName)) != nullptr) break;
        if (!set) return;
        CloseItem();
        const CScrCollTableData* table = m_data && m_dataSets ? m_data->FindTable(m_dataSets->IndexOf(set->name)) : nullptr;
        m_current = summary->SubReports()[static_cast<std::size_t>(index)]->CreateView(m_parent, host, ui::Rect{}, set, table, m_log);
    } else if (m_report.GetKind() == CScrRpt::kLog) {
        CloseItem();
        m_current = std::make_unique<CScrRptLogView>(m_parent, host, ui::Rect{}, m_report, m_log);
    } else if (m_report.GetKind() == CScrRpt::kScript) {
        CloseItem();
        if (ScriptViewMakerSlot()) m_current = ScriptViewMakerSlot()(m_report, m_parent, host, ui::Rect{});
    }
}

// ReservedDrawHook3 runs while the view still exists. After the reset a further call, such as the
// destructor's, does nothing.
void CScrRptDataView::CloseItem() {
    if (!m_current) return;
    m_current->ReservedDrawHook3();
    m_current.reset();
}

void CScrRptDataView::ResizeItem() {
    if (m_current) m_current->ReservedDrawHook2();
}
