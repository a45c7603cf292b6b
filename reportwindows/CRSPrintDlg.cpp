/*
 * Fills the printer combo and the page list when the dialog opens, lets the buttons change which
 * rows are selected, and on OK copies the choices into members that the caller reads afterwards.
 * Each list row carries its page's pointer, and selecting and collecting go by that pointer rather
 * than by title. The pointers come from the model and are not owned here, so the model's pages
 * have to outlive any use of the result.
 */
#include "reportwindows/CRSPrintDlg.h"

#include "foundation/LogDispatch.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Printer.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "reportwindows/CReportModelSplitterWnd.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/CReportModelViewToolBar.h"
#include "reportwindows/CReportPageWin.h"
#include "resources/ids/ReportPrinting.h"

#include <algorithm>
#include <cstdint>

namespace {

// The severity of the message shown for OK without a page.
constexpr std::int32_t kPrintDlgNoPageSeverity = 2;
constexpr int kPrintDlgMaxCopies = 999;

} // namespace

CRSPrintDlg::CRSPrintDlg(CReportModelView* view) : ui::Dialog(res::IDD_REPORT_PRINT, view), m_view(view) {}

const ui::MessageMap* CRSPrintDlg::Map() {
    static const ui::MessageMap map(ui::Dialog::Map(), {
        ui::OnControl(ui::BN_CLICKED, res::IDC_PRINT_SELECT_ALL, &CRSPrintDlg::SelectAll),
        ui::OnControl(ui::BN_CLICKED, res::IDC_PRINT_SELECT_NONE, &CRSPrintDlg::SelectNone),
        ui::OnControl(ui::BN_CLICKED, res::IDC_PRINT_SELECT_TABBED, &CRSPrintDlg::SelectTabbed),
        ui::OnControl(ui::BN_CLICKED, res::IDC_PRINT_SELECT_SHOWN, &CRSPrintDlg::SelectShown),
        ui::OnMessage(ui::WM_NOTIFY, &CRSPrintDlg::OnListNotify),
    });
    return &map;
}

ui::HWND CRSPrintDlg::List() const {
    ui::Window* list = GetDlgItem(res::IDC_PRINT_PAGE_LIST);
    return list ? list->GetHandle() : 0;
}

bool CRSPrintDlg::OnInitDialog() {
    if (ui::Window* combo = GetDlgItem(res::IDC_PRINT_PRINTER)) {
        m_printers = ui::GetPrinterNames();
        const std::u16string standard = ui::GetDefaultPrinterName();
        // Index 0 stands when the default printer is not in the list. The entries are added in
        // m_printers order because OnOK uses the combo index to look the name up there.
        int current = 0;
        for (std::size_t i = 0; i < m_printers.size(); ++i) {
            combo->SendMessage(ui::CB_ADDSTRING, 0, reinterpret_cast<ui::LParam>(m_printers[i].c_str()));
            if (m_printers[i] == standard) current = static_cast<int>(i);
        }
        combo->SendMessage(ui::CB_SETCURSEL, static_cast<ui::WParam>(current));
    }
    const ui::HWND list = List();
    if (ui::Window* w = GetDlgItem(res::IDC_PRINT_PAGE_LIST)) {
        CStr header;
        header.LoadString(res::IDS_PRINT_PAGE_COLUMN);
        const int width = w->GetClientRect().Width();
        ui::listview::InsertColumn(list, 0, header.Str(), width);
        ui::listview::DeleteAllItems(list);
        if (m_view && m_view->GetModel()) {
            const CReportModel& model = *m_view->GetModel();
            for (auto it = model.PagesBegin(); it != model.PagesEnd(); ++it) {
                const int row = ui::listview::InsertItem(list, ui::listview::GetItemCount(list), (*it)->GetTitle().Str());
                ui::listview::SetItemData(list, row, reinterpret_cast<std::intptr_t>(it->get()));
            }
        }
    }
    // Runs last because it selects among the rows just inserted.
    SelectTabbed();
    return true;
}

// Sets every row either way, so the new selection replaces the old one and an empty `pages` clears
// it. A page in `pages` that has no row is ignored.
void CRSPrintDlg::SelectWhere(const std::vector<CReportPageData*>& pages) {
    const ui::HWND list = List();
    const int count = ui::listview::GetItemCount(list);
    for (int row = 0; row < count; ++row) {
        auto* page = reinterpret_cast<CReportPageData*>(ui::listview::GetItemData(list, row));
        ui::listview::SetItemSelected(list, row, std::find(pages.begin(), pages.end(), page) != pages.end());
    }
}

void CRSPrintDlg::SelectAll() {
    const ui::HWND list = List();
    for (int row = 0, count = ui::listview::GetItemCount(list); row < count; ++row) ui::listview::SetItemSelected(list, row, true);
}

void CRSPrintDlg::SelectNone() { SelectWhere({}); }

void CRSPrintDlg::SelectTabbed() {
    SelectWhere(m_view ? m_view->GetToolBar().GetPageTabs() : std::vector<CReportPageData*>{});
}

void CRSPrintDlg::SelectShown() {
    std::vector<CReportPageData*> shown;
    if (m_view && m_view->GetSplitter()) {
        const CReportModelSplitterWnd& splitter = *m_view->GetSplitter();
        // The body pane is asked only when there is no header pane. A header pane without a page
        // therefore selects nothing, even if the body pane has one.
        CReportPageWin* pane = splitter.GetHeaderPane() ? splitter.GetHeaderPane() : splitter.GetBodyPane();
        if (pane && pane->GetPage()) shown.push_back(pane->GetPage());
    }
    SelectWhere(shown);
}

// Rebuilds both vectors together, so the same index in each means the same row.
void CRSPrintDlg::CollectSelected() {
    m_selectedPages.clear();
    m_selectedPagePointers.clear();
    const ui::HWND list = List();
    for (int row : ui::listview::GetSelectedItems(list)) {
        m_selectedPages.emplace_back(ui::listview::GetItemText(list, row, 0));
        m_selectedPagePointers.push_back(reinterpret_cast<CReportPageData*>(ui::listview::GetItemData(list, row)));
    }
}

ui::LResult CRSPrintDlg::OnListNotify(ui::WParam, ui::LParam lParam) {
    const auto* nm = reinterpret_cast<const ui::ListViewNotify*>(lParam);
    if (nm && nm->id == res::IDC_PRINT_PAGE_LIST && nm->code == 1) CollectSelected();
    return 0;
}

void CRSPrintDlg::OnOK() {
    // Collected afresh, so the result does not depend on an earlier list notification. With no row
    // selected the dialog stays open, because EndDialog is not reached.
    CollectSelected();
    if (m_selectedPagePointers.empty()) {
        ShowMessageId(res::IDS_PRINT_NO_PAGE, this, kPrintDlgNoPageSeverity);
        return;
    }
    if (ui::Window* combo = GetDlgItem(res::IDC_PRINT_PRINTER)) {
        // Without a selection the combo answers -1, which becomes a huge unsigned index; the range
        // test then yields an empty name.
        const auto index = static_cast<std::size_t>(combo->SendMessage(ui::CB_GETCURSEL));
        m_printer = index < m_printers.size() ? m_printers[index] : std::u16string();
    }
    // The field takes digits only; nothing or 0 is one copy.
    m_copies = 1;
    if (ui::Window* edit = GetDlgItem(res::IDC_PRINT_COPIES)) {
        long copies = 0;
        for (char16_t c : edit->GetWindowText()) {
            if (c < u'0' || c > u'9') continue;
            // Capping at each digit keeps the number from overflowing however long the text is:
            // "12345" runs 1, 12, 123, 999, 999. Other characters are skipped, so "1 2" reads as
            // 12.
            copies = std::min<long>(copies * 10 + (c - u'0'), kPrintDlgMaxCopies);
        }
        m_copies = static_cast<int>(std::max<long>(copies, 1));
    }
    EndDialog(ui::IDOK);
}
