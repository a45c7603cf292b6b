/*
 * Fills a check list with the available report kinds, passes a tick on to the options record at
 * once and widens the dialog for a long name. The constructor fills the list and m_Names;
 * OnInitDialog later measures those names, when there are windows to move. An item carries its
 * kind's index in the record's report list, and OnCheckChanged goes from item to index to report
 * id. The install function at the end puts this dialog and two related makers behind their hooks,
 * so it has to run before the hooks are used.
 */
#include "reporteditors/CReportSelectDlg.h"

#include "editor/lists/CVHCheckListBoxField.h"
#include "editor/views/DialogFont.h"
#include "foundation/CEventServer.h"
#include "report/model/CGraphAxisOptions.h"
#include "report/model/CReportOptionsBase.h"
#include "report/model/CReportTypeBase.h"
#include "reporteditors/CGraphAxisSubEditor.h"
#include "resources/ids/ReportEditors.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint32_t kAnyControl = std::numeric_limits<std::uint32_t>::max();
constexpr int kNameMargin = 30;
constexpr int kMaxGrowth = 600;

// A child's rectangle in its parent's client coordinates.
ui::Rect ChildRect(const ui::Window& parent, const ui::Window& child) {
    // GetWindowRect answers in screen coordinates, for which the handle 0 stands here; MoveWindow
    // on a child wants its parent's client coordinates.
    return ui::MapWindowPoints(0, parent.GetHandle(), child.GetWindowRect());
}

void ShiftRight(ui::Window& parent, int controlId, int by) {
    ui::Window* control = parent.GetDlgItem(controlId);
    if (!control || by == 0) return;
    ui::Rect rect = ChildRect(parent, *control);
    rect.left += by;
    rect.right += by;
    control->MoveWindow(rect);
}

} // namespace

// A text of 200 in a list of 180 gives 200 + 30 - 180 = 50: gap 6, OK moves by 22 and Cancel by
// 28, so they part by the gap. The growth stops at 600 however long the name is.
SReportSelectGrowth ReportSelectGrowth(int textWidth, int listWidth) {
    SReportSelectGrowth result;
    const int growth = textWidth + kNameMargin - listWidth;
    if (growth <= 0) return result;
    result.growth = std::min(growth, kMaxGrowth);
    // Keeps the two buttons a little further apart the more the dialog grows.
    result.gap = result.growth <= 5 ? 0 : result.growth <= 7 ? 2 : result.growth <= 9 ? 4 : 6;
    result.okShift = (result.growth - result.gap) / 2;
    result.cancelShift = (result.growth + result.gap) / 2;
    return result;
}

CReportSelectDlg::CReportSelectDlg(ui::Window* parent, CReportOptionsBase& owner)
    : CVHFormDialog(parent, res::IDD_REPORT_SELECT), m_Owner(owner) {
    m_pReportList = AddTypedField(new CVHCheckListBoxField(res::IDC_REPORT_SELECT_LIST));
    // Without the field the dialog has neither list nor names; the other methods test
    // m_pReportList for this.
    if (!m_pReportList) return;
    m_pReportList->GetCheckedServer().Subscribe(this, CEventServer::EV_CHECK_CHANGE, 0, kAnyControl,
                                               &CReportSelectDlg::OnCheckChanged);
    const CReportListBase& kinds = m_Owner.GetReportList();
    for (std::uint16_t i = 0; i < kinds.GetCount(); ++i) {
        const CReportTypeBase* kind = kinds.GetAt(i);
        // With kinds 0, 1 and 2 and kind 1 unavailable, items 0 and 1 carry the indexes 0 and 2.
        if (!kind || !kind->IsAvailable()) continue;
        const CStr name = kind->GetInteractiveCaptionText();
        // The item keeps its kind's list index: positions part from indexes once a kind is missing.
        m_pReportList->AddItem(name, i, m_Owner.IsSelectedAt(i));
        m_Names.push_back(name);
    }
}

CReportSelectDlg::~CReportSelectDlg() = default;

// The event is not read: the item concerned is taken to be the list's current selection.
int CReportSelectDlg::OnCheckChanged(zEvent*) {
    const int item = m_pReportList ? m_pReportList->GetCurSel() : -1;
    if (item < 0) return 1;
    const std::int32_t index = m_pReportList->GetItemData(item);
    CReportListBase& kinds = m_Owner.GetReportList();
    if (index < 0 || index >= kinds.GetCount()) return 1;
    const auto at = static_cast<std::uint16_t>(index);
    const bool checked = m_pReportList->IsCheckListItemChecked(item);
    const CReportTypeBase* kind = kinds.GetAt(at);
    // Acts only on a real difference, so a repeated event neither adds an id twice nor removes one
    // already gone.
    if (!kind || checked == m_Owner.IsSelectedAt(at)) return 1;
    if (checked) m_Owner.AddReportId(kind->GetReportId());
    else m_Owner.RemoveReportId(kind->GetReportId());
    return 1;
}

bool CReportSelectDlg::OnInitDialog() {
    // The base class goes first, since FitToNames needs the dialog and its list to have windows.
    const bool result = CVHFormDialog::OnInitDialog();
    FitToNames();
    return result;
}

void CReportSelectDlg::FitToNames() {
    ui::Window* list = m_pReportList ? m_pReportList->GetWnd() : nullptr;
    if (!Exists() || !list || m_Names.empty()) return;
    // Length is counted in characters and the first of equals wins, so just one name is measured.
    const CStr* longest = &m_Names.front();
    for (const CStr& name : m_Names)
        if (name.GetLength() > longest->GetLength()) longest = &name;
    const int width = ui::GetTextExtent(CreateDialogFont(), longest->Str()).cx;
    ui::Rect listRect = ChildRect(*this, *list);
    const SReportSelectGrowth growth = ReportSelectGrowth(width, listRect.Width());
    if (growth.growth <= 0) return;
    listRect.right += growth.growth;
    list->MoveWindow(listRect);
    // The dialog is a top-level window: its rectangle is in screen coordinates either way.
    ui::Rect own = GetWindowRect();
    own.right += growth.growth;
    MoveWindow(own);
    // Both buttons move or neither does, which keeps their spacing; list and dialog are already
    // wider by then.
    if (!GetDlgItem(ui::IDOK) || !GetDlgItem(ui::IDCANCEL)) return;
    ShiftRight(*this, ui::IDOK, growth.okShift);
    ShiftRight(*this, ui::IDCANCEL, growth.cancelShift);
}

void InstallReportSelectDialog() {
    InstallOverlayListChooser();
    CReportOptionsBase::SetReportSelectDialog([](CReportOptionsBase& options) {
        // The main window is looked up at each run, not at installation, when there may be none
        // yet.
        CReportSelectDlg dialog(ui::FromHandle(ui::Application::Instance().GetMainWindow()), options);
        return dialog.RunModal();
    });
    SetGraphAxisSubEditorMaker(
        [](CVHFieldContainerBase& editor, CGraphAxisOptions& options, int baseId, bool withScaleChoice) {
            auto* subEditor = new CGraphAxisSubEditor(&editor, options, baseId, withScaleChoice);
            editor.AddSubEditor(subEditor);
            return subEditor;
        });
}
