/*
 * Shows the reports of a list as checkable rows and writes check changes straight back to the
 * reports. Each refill rebuilds all rows from the list, so row numbers equal report indices. Arrow
 * keys are handled here: plain ones move the selection, while those with Ctrl are passed to the
 * parent window as a posted message.
 */
#include "schedule/editors/CScrRptListField.h"

#include "editor/fields/CVHEditorBase.h"
#include "platform/ui/Messages.h"
#include "platform/ui/OwnerDraw.h"
#include "resources/ids/Schedule.h"
#include "schedule/document/CScrRpt.h"
#include "schedule/document/CScrRptList.h"

namespace {
constexpr unsigned kKeyUp = 38, kKeyDown = 40;
}

CScrRptListField::CScrRptListField(int controlId, CScrRptList* list, bool emptyLastRow)
    : CVHCheckListBoxField(controlId), m_list(list), m_emptyLastRow(emptyLastRow) {
    GetCheckedServer().Subscribe(this, CEventServer::EV_CHECK_CHANGE, 0, 0, &CScrRptListField::OnChecked);
}

const ui::MessageMap* CScrRptListField::Map() {
    static const ui::MessageMap map(CVHCheckListBoxField::Map(), {
        ui::OnMessageIf(ui::WM_REFLECT_BASE + ui::WM_VKEYTOITEM, &CScrRptListField::OnVKeyToItem),
    });
    return &map;
}

bool CScrRptListField::AttachEditor(CVHEditorBase* editor) {
    if (GetHandle()) return true;
    return CVHCheckListBoxField::AttachEditor(editor);
}

int CScrRptListField::GetSelectedCount() const { return m_list ? m_list->CountEnabled() : 0; }

void CScrRptListField::FillList() {
    ResetContent();
    if (!m_list) return;
    for (std::size_t i = 0; i < m_list->GetCount(); ++i) {
        const CScrRpt* report = m_list->GetAt(i);
        // Item data repeats the report index; the empty last row carries -1 instead.
        AddItemWithData(report->GetName(), static_cast<std::int32_t>(i), report->IsEnabled());
    }
    if (m_emptyLastRow) AddItemWithData(CStr(), -1, false);
}

void CScrRptListField::RefreshKeepingPosition() {
    if (!GetHandle()) return;
    // Both positions must be read before FillList, which empties the control. Row numbers are
    // kept, not reports: after row 1 of 3 is deleted, the selection stays at 1, on the report that
    // was row 2.
    const int selection = GetCurSel();
    const int top = static_cast<int>(SendMessage(ui::LB_GETTOPINDEX));
    FillList();
    const int rows = static_cast<int>(SendMessage(ui::LB_GETCOUNT));
    if (top >= 0 && top < rows) SendMessage(ui::LB_SETTOPINDEX, static_cast<ui::WParam>(top));
    SetCurSel(selection < 0 ? 0 : selection, true);
}

void CScrRptListField::ToggleSelectedEnabled() {
    const int selection = GetCurSel();
    if (!m_list || selection < 0) return;
    // Flips the report's own flag without reading the check box, so it must run exactly once per
    // change; a second call would undo the first.
    if (CScrRpt* report = m_list->GetAt(static_cast<std::size_t>(selection))) report->SetEnabled(!report->IsEnabled());
}

int CScrRptListField::OnChecked(zEvent*) {
    ToggleSelectedEnabled();
    return 1;
}

int CScrRptListField::VKeyToItem(unsigned key, int caret) {
    // A negative key state means the key is held down, so Alt with an arrow goes to the default
    // handling.
    if ((key != kKeyUp && key != kKeyDown) || ui::GetKeyState(ui::VK_MENU) < 0) return -1;
    if (ui::GetKeyState(ui::VK_CONTROL) < 0) {
        // Posted rather than sent, so the parent acts only after the list box has finished with
        // this key.
        if (ui::Window* dialog = GetParent())
            dialog->PostMessage(res::kScrRptMoveMessage, key, static_cast<ui::LParam>(caret));
        return -2;
    }
    const int rows = static_cast<int>(SendMessage(ui::LB_GETCOUNT));
    const int next = key == kKeyUp ? caret - 1 : caret + 1;
    // At the first or last row nothing moves, yet -2 is still returned and the list box does not
    // act on the key.
    if (next >= 0 && next < rows) {
        SetCurSel(next, true);
        FireSelChanged(next);
    }
    return -2;
}

std::optional<ui::LResult> CScrRptListField::OnVKeyToItem(ui::WParam wParam, ui::LParam) {
    const int answer = VKeyToItem(ui::LoWord(wParam), static_cast<int>(ui::HiWord(wParam)));
    if (answer == -1) return std::nullopt;
    return static_cast<ui::LResult>(answer);
}
