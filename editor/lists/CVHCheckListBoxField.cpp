/*
 * Drives a check-list window through list box messages and reports the user's actions to the
 * field's subscribers. Check marks and selection are separate: SelectString and SetItemState
 * change marks, while SetCurSel moves the selection. m_nCurSel caches the current index, updated
 * by SetCurSel and by the reflected notifications. The methods that send messages directly test
 * Exists first and fall back to a neutral answer or do nothing without a window.
 */
#include "editor/lists/CVHCheckListBoxField.h"

#include "editor/lists/CVHListBoxField.h"
#include "editor/views/DialogFont.h"
#include "foundation/CEventServer.h"
#include "platform/ui/Messages.h"

CVHCheckListBoxField::CVHCheckListBoxField(int controlId) : CVHListBoxBase(controlId) {}
CVHCheckListBoxField::~CVHCheckListBoxField() = default;

const ui::MessageMap* CVHCheckListBoxField::Map() {
    // Built once, on first use, and chained to the window's own map. A list box sends WM_COMMAND
    // to its parent; the reflected form brings it back to this control.
    static const ui::MessageMap map(ui::Window::Map(), {
        ui::OnMessageIf(ui::WM_SETFOCUS, &CVHCheckListBoxField::OnFocusIn),
        ui::OnMessageIf(ui::WM_KILLFOCUS, &CVHCheckListBoxField::OnFocusOut),
        ui::OnMessageIf(ui::WM_REFLECT_BASE + ui::WM_COMMAND, &CVHCheckListBoxField::OnReflectedCommand),
    });
    return &map;
}

bool CVHCheckListBoxField::IsCheckListItemChecked(int index) {
    return Exists() && SendMessage(ui::LBX_GETCHECK, static_cast<ui::WParam>(index)) == 1;
}

void CVHCheckListBoxField::OnControlSubclassed() {
    constexpr unsigned kCheckStyles = ui::LBS_OWNERDRAWFIXED | ui::LBS_HASSTRINGS;
    // If either style bit is missing both are added, and no other style is removed. This comes
    // before the box is switched to check-list mode.
    if ((GetStyle() & kCheckStyles) != kCheckStyles) ModifyStyle(0, kCheckStyles);
    SendMessage(ui::LBX_SETCHECKLIST, 1);
}

bool CVHCheckListBoxField::AttachEditor(CVHEditorBase* editor) {
    // A second call leaves the existing window and its selection untouched.
    if (Exists()) return true;
    if (!CVHListBoxBase::AttachEditor(editor)) return false;
    const bool notify = SetNotifyChanges(false);
    SetCurSel(0, true);
    SetNotifyChanges(notify);
    SetDialogFont(*this);
    return true;
}

// Despite the name this sets or clears the line's check mark and leaves the selection where it
// was.
int CVHCheckListBoxField::SelectString(const CStr& text, bool flag) { return SetItemState(FindItem(text), flag); }

int CVHCheckListBoxField::SetCurSel(int index, bool flag) {
    // Without a window the request is dropped and the cached index returned.
    if (!Exists()) return m_nCurSel;
    ui::LResult r;
    if (GetStyle() & (ui::LBS_EXTENDEDSEL | ui::LBS_MULTIPLESEL)) r = SendMessage(ui::LB_SETSEL, flag ? 1 : 0, index) == -1 ? -1 : index;
    else if (index < 0) r = (SendMessage(ui::LB_SETCURSEL, static_cast<ui::WParam>(-1)), -1);
    else r = SendMessage(ui::LB_SETCURSEL, static_cast<ui::WParam>(index));
    m_nCurSel = static_cast<int>(r);
    // During a reapply the cache is still updated, but no event is fired.
    if (!m_bReapplying) FireSelChanged(m_nCurSel);
    return m_nCurSel;
}

bool CVHCheckListBoxField::IsSelected(int index) {
    // LB_GETSEL gives -1 on an error, so the test is for a positive value, not for nonzero.
    return Exists() && SendMessage(ui::LB_GETSEL, static_cast<ui::WParam>(index)) > 0;
}

CStr CVHCheckListBoxField::GetItemText(int index) { return Exists() ? NVHListBox::GetItemText(*this, index) : CStr(); }

std::int32_t CVHCheckListBoxField::GetItemValue(int index) {
    return Exists() ? static_cast<std::int32_t>(SendMessage(ui::LB_GETITEMDATA, static_cast<ui::WParam>(index))) : -1;
}

void CVHCheckListBoxField::SetItemValue(int index, std::int32_t value) {
    if (Exists()) SendMessage(ui::LB_SETITEMDATA, static_cast<ui::WParam>(index), value);
}

void CVHCheckListBoxField::ResetContent() {
    CVHListBoxBase::ResetContent();
    if (Exists()) SendMessage(ui::LB_RESETCONTENT);
}

const std::vector<int>& CVHCheckListBoxField::GetSelectedIndices() {
    if (!Exists()) {
        // Emptied so that no indices of an earlier window are handed out.
        m_SelectedIndices.clear();
        return m_SelectedIndices;
    }
    return NVHListBox::GetSelectedIndices(*this, m_SelectedIndices);
}

int CVHCheckListBoxField::SetItemState(int index, bool flag) {
    if (Exists()) SendMessage(ui::LBX_SETCHECK, static_cast<ui::WParam>(index), flag ? 1 : 0);
    return index;
}

// Returns the index the box reports, which in a sorted box need not be the last one.
int CVHCheckListBoxField::AddControlString(const CStr& text) {
    if (!Exists()) return -1;
    return static_cast<int>(SendMessage(ui::LB_ADDSTRING, 0, reinterpret_cast<ui::LParam>(text.Str().c_str())));
}

// Inserts at the given place without sorting; index -1 appends.
int CVHCheckListBoxField::InsertControlString(int index, const CStr& text) {
    if (!Exists()) return -1;
    return static_cast<int>(SendMessage(ui::LB_INSERTSTRING, static_cast<ui::WParam>(index),
                                        reinterpret_cast<ui::LParam>(text.Str().c_str())));
}

int CVHCheckListBoxField::FindItem(const CStr& text) { return NVHListBox::FindItem(*this, *this, text); }

std::optional<ui::LResult> CVHCheckListBoxField::OnFocusIn(ui::WParam previous, ui::LParam lParam) {
    // Gaining focus runs the default handling before the field's hook, and losing it runs the hook
    // first. Both return 0 because the default handling has already been done here.
    DefWindowProc(ui::WM_SETFOCUS, previous, lParam);
    OnSetFocus(static_cast<ui::HWND>(previous));
    return 0;
}

std::optional<ui::LResult> CVHCheckListBoxField::OnFocusOut(ui::WParam next, ui::LParam lParam) {
    OnKillFocus(static_cast<ui::HWND>(next));
    DefWindowProc(ui::WM_KILLFOCUS, next, lParam);
    return 0;
}

std::optional<ui::LResult> CVHCheckListBoxField::OnReflectedCommand(ui::WParam wParam, ui::LParam) {
    // The caret marks the line the user acted on, in multiple-selection boxes too, where there is
    // no single current selection.
    const auto caret = static_cast<int>(SendMessage(ui::LB_GETCARETINDEX));
    switch (ui::HiWord(wParam)) {
    case ui::LBN_SELCHANGE:
        m_nCurSel = caret;
        FireSelChanged(caret);
        break;
    case ui::LBN_DBLCLK:
        m_ClickedServer.Notify(this, CEventServer::EV_DBLCLICK, Id(), static_cast<std::uint32_t>(caret));
        break;
    case ui::CLBN_CHKCHANGE:
        m_nCurSel = caret;
        // The change is committed before the hook and the check event, so subscribers are told
        // after the commit.
        CommitChange();
        OnSelChange();
        m_CheckedServer.Notify(this, CEventServer::EV_CHECK_CHANGE, Id(), static_cast<std::uint32_t>(caret));
        break;
    default: break;
    }
    return std::nullopt;
}
