/*
 * Runs a native combo box by window messages and keeps m_nCurSel as the field's cached copy of its
 * selection. Lines added before the control exists wait in the base class; its AttachEditor then
 * feeds them in through AddControlString, the item setters and SetItemState. User actions return
 * as reflected WM_COMMAND notifications, which refresh the cache, commit the field and notify the
 * event servers. Without a window the text and value getters answer an empty text or -1, while
 * GetCurSel falls back to the cache.
 */
#include "editor/lists/CVHComboBoxField.h"

#include "editor/fields/CVHEditorBase.h"
#include "editor/views/DialogFont.h"
#include "foundation/CEventServer.h"
#include "platform/ui/Messages.h"

CVHComboBoxField::CVHComboBoxField(int controlId) : CVHListBoxBase(controlId) {}

CVHComboBoxField::CVHComboBoxField(CVHEditorBase* editor, const ui::Rect& rect, unsigned style, int controlId)
    : CVHListBoxBase(editor, controlId) {
    if (!style) style = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_VSCROLL | ui::WS_TABSTOP | ui::CBS_DROPDOWNLIST;
    ui::Window* window = editor ? editor->GetWindow() : nullptr;
    // WS_CHILD is added again because a caller's own style may lack it. Without an editor window
    // nothing is created and Exists() stays false.
    if (window && Create(ui::WindowKind::ComboBox, u"", style | ui::WS_CHILD, rect, window, controlId)) SetDialogFont(*this);
}

CVHComboBoxField::~CVHComboBoxField() = default;

const ui::MessageMap* CVHComboBoxField::Map() {
    static const ui::MessageMap map(ui::Window::Map(), {
        ui::OnMessageIf(ui::WM_SETFOCUS, &CVHComboBoxField::OnFocusIn),
        ui::OnMessageIf(ui::WM_KILLFOCUS, &CVHComboBoxField::OnFocusOut),
        ui::OnMessageIf(ui::WM_REFLECT_BASE + ui::WM_COMMAND, &CVHComboBoxField::OnReflectedCommand),
    });
    return &map;
}

bool CVHComboBoxField::AttachEditor(CVHEditorBase* editor) {
    // A combo made by the creating constructor already has its window and font, so there is
    // nothing to subclass.
    if (Exists()) return true;
    if (!CVHListBoxBase::AttachEditor(editor)) return false;
    SetDialogFont(*this);
    return true;
}

int CVHComboBoxField::SelectString(const CStr& text, bool flag) {
    if (!Exists()) return -1;
    // Starting at -1 searches the whole list from the top; the match covers the full text but
    // ignores case.
    const auto index = static_cast<int>(
        SendMessage(ui::CB_FINDSTRINGEXACT, static_cast<ui::WParam>(-1), reinterpret_cast<ui::LParam>(text.Str().c_str())));
    if (index == -1 || !flag) return index;
    // The hook runs while the control and the cache still hold the old line.
    if (index != m_nCurSel) OnSelChange();
    SendMessage(ui::CB_SETCURSEL, static_cast<ui::WParam>(index));
    m_nCurSel = index;
    return index;
}

// With flag false nothing moves, and the control's present line is merely compared with the cache.
// This method itself neither commits nor fires an event, so unlike the list box's version it need
// not look at m_bReapplying.
int CVHComboBoxField::SetCurSel(int index, bool flag) {
    const int answer = SetItemState(index, flag);
    if (flag) m_nCurSel = index;
    if (answer != m_nCurSel) OnSelChange();
    return m_nCurSel;
}

int CVHComboBoxField::GetCurSel() {
    return Exists() ? static_cast<int>(SendMessage(ui::CB_GETCURSEL)) : m_nCurSel;
}

CStr CVHComboBoxField::GetItemText(int index) {
    if (!Exists()) return CStr();
    const ui::LResult n = SendMessage(ui::CB_GETLBTEXTLEN, static_cast<ui::WParam>(index));
    if (n < 0) return CStr();
    // The length leaves out the terminator that CB_GETLBTEXT writes: "Red" answers 3, needs 4
    // units and is trimmed back to 3.
    std::u16string text(static_cast<std::size_t>(n) + 1, u'\0');
    SendMessage(ui::CB_GETLBTEXT, static_cast<ui::WParam>(index), reinterpret_cast<ui::LParam>(text.data()));
    text.resize(static_cast<std::size_t>(n));
    return CStr(text);
}

// A stored -1 looks the same as a bad index or a missing window.
std::int32_t CVHComboBoxField::GetItemValue(int index) {
    return Exists() ? static_cast<std::int32_t>(SendMessage(ui::CB_GETITEMDATA, static_cast<ui::WParam>(index))) : -1;
}

// SetItemData ends here too, so value and data share the line's single item-data slot.
void CVHComboBoxField::SetItemValue(int index, std::int32_t value) {
    if (Exists()) SendMessage(ui::CB_SETITEMDATA, static_cast<ui::WParam>(index), value);
}

void CVHComboBoxField::ResetContent() {
    CVHListBoxBase::ResetContent();
    if (Exists()) SendMessage(ui::CB_RESETCONTENT);
}

const std::vector<int>& CVHComboBoxField::GetSelectedIndices() {
    m_SelectedIndices.clear();
    if (const int sel = GetCurSel(); sel != -1) m_SelectedIndices.push_back(sel);
    return m_SelectedIndices;
}

int CVHComboBoxField::SetItemState(int index, bool flag) {
    if (!Exists()) return -1;
    if (flag) {
        SendMessage(ui::CB_SETCURSEL, static_cast<ui::WParam>(index));
        m_nCurSel = index;
    }
    // The control's answer, not the index asked for: an index past the end clears the selection
    // and gives -1.
    return static_cast<int>(SendMessage(ui::CB_GETCURSEL));
}

int CVHComboBoxField::AddControlString(const CStr& text) {
    if (!Exists()) return -1;
    // With CBS_SORT the line lands in sorted order, so callers must use the answered index.
    return static_cast<int>(SendMessage(ui::CB_ADDSTRING, 0, reinterpret_cast<ui::LParam>(text.Str().c_str())));
}

int CVHComboBoxField::InsertControlString(int index, const CStr& text) {
    if (!Exists()) return -1;
    return static_cast<int>(SendMessage(ui::CB_INSERTSTRING, static_cast<ui::WParam>(index),
                                        reinterpret_cast<ui::LParam>(text.Str().c_str())));
}

int CVHComboBoxField::FindItem(const CStr& text) {
    // The answer is a position among the pending items, and -1 once attaching has emptied that
    // list.
    if (text.IsEmpty()) return FindPending(text);
    if (!Exists()) return -1;
    return static_cast<int>(
        SendMessage(ui::CB_FINDSTRINGEXACT, static_cast<ui::WParam>(-1), reinterpret_cast<ui::LParam>(text.Str().c_str())));
}

std::optional<ui::LResult> CVHComboBoxField::OnFocusIn(ui::WParam previous, ui::LParam lParam) {
    DefWindowProc(ui::WM_SETFOCUS, previous, lParam);
    OnSetFocus(static_cast<ui::HWND>(previous));
    return 0;
}

std::optional<ui::LResult> CVHComboBoxField::OnFocusOut(ui::WParam next, ui::LParam lParam) {
    OnKillFocus(static_cast<ui::HWND>(next));
    DefWindowProc(ui::WM_KILLFOCUS, next, lParam);
    return 0;
}

std::optional<ui::LResult> CVHComboBoxField::OnReflectedCommand(ui::WParam wParam, ui::LParam) {
    switch (ui::HiWord(wParam)) {
    case ui::CBN_SELCHANGE:
        // The cache must be current before the commit, since the typed combo sends m_nCurSel along
        // with its own event. A false answer from OnSelChange stops the commit but not the
        // selection event.
        m_nCurSel = GetCurSel();
        if (OnSelChange() && m_bCommitOnSelect) CommitChange();
        FireSelChanged(m_nCurSel);
        break;
    case ui::CBN_DROPDOWN:
        if (m_bClickOnDropDown)
            m_ClickedServer.Notify(this, CEventServer::EV_CLICK, Id(), static_cast<std::uint32_t>(m_nCurSel));
        else OnDropDown();
        break;
    case ui::CBN_EDITCHANGE:
        // Only combos with an edit part (the drop-down bit) have edit text.
        if (!(GetStyle() & ui::CBS_DROPDOWN)) break;
        if (m_bCommitOnSelect) CommitChange();
        OnEditChange();
        break;
    default: break;
    }
    return std::nullopt;
}
