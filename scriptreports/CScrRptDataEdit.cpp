/*
 * Runs the dialog that edits a data report: its name, its data set and its list of items. The
 * handlers change the report object directly and then bring the list box into line with it, so row
 * numbers and item indexes stay equal. One blank row follows the items and serves as the place to
 * append. Arrow keys are handled by the list field itself, which moves the selection or, with Ctrl
 * held, posts a message that makes the dialog move the selected item.
 */
#include "scriptreports/CScrRptDataEdit.h"

#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHEditField.h"
#include "editor/lists/CVHComboBoxField.h"
#include "foundation/CEventServer.h"
#include "platform/ui/Messages.h"
#include "platform/ui/OwnerDraw.h"
#include "resources/ids/Schedule.h"
#include "schedule/SScrDataSetList.h"
#include "scriptreports/CScrRptData.h"
#include "scriptreports/CScrRptItem.h"

namespace {
// The same codes travel as wParam of the move message, where OnMoveMessage compares them with
// kKeyUp.
constexpr unsigned kKeyUp = 38, kKeyDown = 40;
constexpr int kNameField = 1551, kDataSetCombo = 1550, kItemList = 1560, kEditButton = 1556, kDeleteButton = 1557;
// The add buttons and the item kinds they add.
constexpr std::pair<int, int> kAddButtons[] = {{1552, CScrRptItem::kTable}, {1553, CScrRptItem::kGraph},
                                               {1554, CScrRptItem::kStat1D}, {1555, CScrRptItem::kStat2D},
                                               {1558, CScrRptItem::kHistogram}};
} // namespace

// Windows sends WM_VKEYTOITEM to the parent of a list box; the reflected form brings it back to
// the list, so the key logic can live here.
const ui::MessageMap* CScrRptDataListField::Map() {
    static const ui::MessageMap map(CVHListBoxField::Map(), {
        ui::OnMessageIf(ui::WM_REFLECT_BASE + ui::WM_VKEYTOITEM, &CScrRptDataListField::OnVKeyToItem),
    });
    return &map;
}

// Answers in the terms of WM_VKEYTOITEM: -1 asks for the default key handling, -2 says the key is
// fully dealt with. Other keys, and arrows with Alt held, get -1. At either end of the list the
// answer is still -2 and the selection stays: with 4 rows and the caret on 3, Down gives 4, which
// is out of range.
int CScrRptDataListField::VKeyToItem(unsigned key, int caret) {
    if ((key != kKeyUp && key != kKeyDown) || ui::GetKeyState(ui::VK_MENU) < 0) return -1;
    if (ui::GetKeyState(ui::VK_CONTROL) < 0) {
        // Posted, not sent, because the move empties and refills this list, which should not
        // happen while it is still processing the key.
        if (ui::Window* dialog = GetParent()) dialog->PostMessage(res::kScrRptMoveMessage, key, 0);
        return -2;
    }
    const int rows = static_cast<int>(SendMessage(ui::LB_GETCOUNT));
    const int next = key == kKeyUp ? caret - 1 : caret + 1;
    if (next >= 0 && next < rows) {
        SetCurSel(next, true);
        // Raised by hand because Windows gives no selection notice when a program sets the
        // selection, and the dialog subscribes to this event.
        FireSelChanged(next);
    }
    return -2;
}

std::optional<ui::LResult> CScrRptDataListField::OnVKeyToItem(ui::WParam wParam, ui::LParam) {
    const int answer = VKeyToItem(ui::LoWord(wParam), static_cast<int>(ui::HiWord(wParam)));
    // An empty result leaves the message unanswered, so that the default handling can take place.
    if (answer == -1) return std::nullopt;
    return static_cast<ui::LResult>(answer);
}

const ui::MessageMap* CScrRptDataEdit::Map() {
    static const ui::MessageMap map(CVHFormDialog::Map(), {
        ui::OnMessageIf(res::kScrRptMoveMessage, &CScrRptDataEdit::OnMoveMessage),
    });
    return &map;
}

// Keeps a reference to the report and a pointer to the data set list, so both must outlive the
// dialog.
CScrRptDataEdit::CScrRptDataEdit(int scriptKind, ui::Window* parent, CScrRptData& report, const SScrDataSetList* dataSets)
    : CMessageFormDlg(parent, static_cast<int>(res::IDD_SCR_RPT_DATA)), m_kind(scriptKind), m_report(report), m_dataSets(dataSets) {
    TrackDataContainer(report);
    AddTextEditField(&report.Name(), 0, CVHEditField::kDefaultTextStyle, kNameField);
    m_dataSet = AddTypedField(new CVHComboBoxField(kDataSetCombo));
    m_dataSet->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, &CScrRptDataEdit::OnDataSet);
    // The add buttons share one handler, which finds the kind again from the id of the event.
    for (const auto& [id, kind] : kAddButtons) AddTypedField(new CVHButtonField(id, this, &CScrRptDataEdit::OnAdd));
    AddTypedField(new CVHButtonField(kEditButton, this, &CScrRptDataEdit::OnEdit));
    AddTypedField(new CVHButtonField(kDeleteButton, this, &CScrRptDataEdit::OnDelete));
    m_items = AddTypedField(new CScrRptDataListField(kItemList));
    m_items->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, &CScrRptDataEdit::OnSelChange);
    m_items->GetClickedServer().Subscribe(this, CEventServer::EV_DBLCLICK, 0, 0, &CScrRptDataEdit::OnEdit);
}

bool CScrRptDataEdit::AttachFields() {
    const bool attached = CMessageFormDlg::AttachFields();
    // An undefined data set is offered first, so that opening and confirming keeps it.
    m_dataSet->ResetContent();
    if (!FindScrRptDataSet(m_dataSets, m_report.GetDataSetName())) m_dataSet->AddString(m_report.GetDataSetName());
    for (std::uint16_t i = 0; m_dataSets && i < m_dataSets->GetCount(); ++i) m_dataSet->AddString(m_dataSets->GetAt(i)->name);
    const int found = m_dataSet->FindItem(m_report.GetDataSetName());
    if (found >= 0) m_dataSet->SetCurSel(found, true);
    FillItemList();
    // Row 0 exists even for an empty report, because FillItemList adds the blank row;
    // UpdateButtons then disables Edit and Delete.
    m_items->SetCurSel(0, true);
    UpdateButtons();
    return attached;
}

// With three items the rows are 0 to 3, and row 3 is the blank one. Resetting the content loses
// the selection, so callers set it again afterwards.
void CScrRptDataEdit::FillItemList() {
    m_items->ResetContent();
    for (std::size_t i = 0; i < m_report.GetItemCount(); ++i) m_items->InsertString(static_cast<int>(i), m_report.GetItem(i)->GetName());
    m_items->InsertString(static_cast<int>(m_report.GetItemCount()), CStr());
}

void CScrRptDataEdit::UpdateButtons() {
    const int selection = m_items->GetCurSel();
    const bool isItem = selection >= 0 && static_cast<std::size_t>(selection) < m_report.GetItemCount();
    for (int id : {kEditButton, kDeleteButton})
        if (CVHField* field = FindFieldById(id)) field->Enable(isItem);
}

// The name goes into the report at once, so the next item added or edited is given the newly
// chosen data set.
int CScrRptDataEdit::OnDataSet(zEvent*) {
    const int selection = m_dataSet->GetCurSel();
    if (selection >= 0) m_report.SetDataSetName(m_dataSet->GetItemText(selection));
    return 1;
}

int CScrRptDataEdit::OnAdd(zEvent* event) {
    for (const auto& [id, kind] : kAddButtons)
        if (event && static_cast<int>(event->id) == id) AddItem(kind);
    return 1;
}

// Inserts before the selected row, or appends when the blank row is selected, which is why a
// selection equal to the item count is accepted. The item is edited first and discarded if its
// dialog is not confirmed.
bool CScrRptDataEdit::AddItem(int kind) {
    const int selection = m_items->GetCurSel();
    if (selection < 0 || static_cast<std::size_t>(selection) > m_report.GetItemCount()) return false;
    std::unique_ptr<CScrRptItem> item = MakeScrRptItem(kind, m_kind);
    if (!item || !item->Edit(this, FindScrRptDataSet(m_dataSets, m_report.GetDataSetName()))) return false;
    // Has to come before the insertion into the report, since the move leaves item null.
    m_items->InsertString(selection, item->GetName());
    m_report.InsertItem(std::move(item), static_cast<std::size_t>(selection));
    // Keeps the selection on the row it was on before: with two items and blank row 2 selected,
    // the new item takes row 2 and blank row 3 is selected, so repeated adds append in order.
    m_items->SetCurSel(selection + 1, true);
    UpdateButtons();
    return true;
}

bool CScrRptDataEdit::EditItem() {
    const int selection = m_items->GetCurSel();
    CScrRptItem* item = selection >= 0 ? m_report.GetItem(static_cast<std::size_t>(selection)) : nullptr;
    if (!item || !item->Edit(this, FindScrRptDataSet(m_dataSets, m_report.GetDataSetName()))) return false;
    // The name may have changed, so the rows are rebuilt. The same row still holds an item, and
    // the buttons need no update.
    FillItemList();
    m_items->SetCurSel(selection, true);
    return true;
}

bool CScrRptDataEdit::DeleteItem() {
    const int selection = m_items->GetCurSel();
    if (selection < 0 || static_cast<std::size_t>(selection) >= m_report.GetItemCount()) return false;
    m_report.RemoveItem(static_cast<std::size_t>(selection));
    FillItemList();
    // The same row number now shows the following item. After deleting the last of three, row 2 is
    // the blank row and the buttons go off.
    m_items->SetCurSel(selection, true);
    UpdateButtons();
    return true;
}

// Both rows must hold items, so the blank row neither moves nor changes places: with three items,
// moving row 2 down gives target 3 and is refused. The selection follows the moved item, so
// repeated key presses carry it further.
bool CScrRptDataEdit::MoveItem(bool up) {
    const int selection = m_items->GetCurSel();
    const int count = static_cast<int>(m_report.GetItemCount());
    const int target = up ? selection - 1 : selection + 1;
    if (selection < 0 || selection >= count || target < 0 || target >= count) return false;
    m_report.SwapItems(static_cast<std::size_t>(selection), static_cast<std::size_t>(target));
    FillItemList();
    m_items->SetCurSel(target, true);
    return true;
}

std::optional<ui::LResult> CScrRptDataEdit::OnMoveMessage(ui::WParam wParam, ui::LParam) {
    MoveItem(wParam == kKeyUp);
    return 0;
}

bool CScrRptData::Edit(ui::Window* parent, const SScrDataSetList* dataSets) {
    CScrRptDataEdit dialog(m_kind, parent, *this, dataSets);
    return dialog.RunModal();
}
