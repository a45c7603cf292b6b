/*
 * Gives list fields one way to take items whether or not their control exists yet. Without a
 * window AddImpl and InsertImpl store items in m_Pending; AttachEditor subclasses the dialog's
 * control, moves the items in and applies the marks, and from then on additions go straight to the
 * control. The concrete field supplies the control messages through virtual primitives such as
 * AddControlString and SetItemState. m_nCurSel caches the selection, and LoadControl puts it back
 * into the control.
 */
#include "editor/lists/CVHListBoxBase.h"

#include "editor/fields/CVHEditorBase.h"
#include "foundation/CEventServer.h"
#include "platform/ui/Window.h"

#include <algorithm>

ui::Msg MoveListBoxEntryMessage() {
    // A local static registers the message on first use, so the number is right even when another
    // file's initialiser asks for it early.
    static const ui::Msg msg = ui::RegisterWindowMessage(u"WM_MOVELISTBOXENTRY");
    return msg;
}

CVHListBoxBase::CVHListBoxBase(int controlId) : CVHField(controlId) {}
CVHListBoxBase::CVHListBoxBase(CVHEditorBase* editor, int controlId) : CVHField(editor, controlId) {}
CVHListBoxBase::~CVHListBoxBase() = default;

ui::Window* CVHListBoxBase::GetWnd() const {
    ui::Window* w = const_cast<CVHListBoxBase*>(this)->GetControlObject();
    // Null also covers a control object whose window is not there yet, which is what sends
    // additions to the pending list.
    return w && w->Exists() ? w : nullptr;
}

ui::LResult CVHListBoxBase::SendToControl(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) {
    ui::Window* w = GetWnd();
    // -1 is also the error answer of list and combo boxes, so callers need one test for both
    // cases.
    return w ? w->SendMessage(msg, wParam, lParam) : -1;
}

int CVHListBoxBase::FindPending(const CStr& text) const {
    for (std::size_t i = 0; i < m_Pending.size(); ++i)
        if (m_Pending[i].text == text) return static_cast<int>(i);
    return -1;
}

bool CVHListBoxBase::AttachEditor(CVHEditorBase* editor) {
    if (GetWnd()) return true;
    m_nCurSel = -1;
    if (!CVHField::AttachEditor(editor)) return false;
    ui::Window* window = m_pEditor->GetWindow();
    // A failure here or below leaves m_Pending untouched, so the items are still there for another
    // attempt.
    if (m_nControlId == 0 || !window->GetDlgItemHandle(m_nControlId)) return false;
    if (!GetControlObject()->SubclassDlgItem(m_nControlId, window)) return false;
    ApplyRememberedState();
    OnControlSubclassed();
    // Each integer goes to the line its own add answered, so duplicate texts keep theirs.
    for (const SListPendingItem& item : m_Pending) {
        // The answer is the line's place at this moment. In a sorted box "b" goes in at 0, then
        // "a" also at 0, pushing "b" to 1; setting the integer at once keeps it with its own text.
        const int index = AddControlString(item.text);
        if (index < 0) continue;
        if (m_nAddMode == kModeValue) SetItemValue(index, item.value);
        else if (m_nAddMode == kModeData) SetItemData(index, item.data);
    }
    // Marks after every line is in, so later sorted insertions cannot move them.
    for (const SListPendingItem& item : m_Pending)
        if (item.marked) m_nCurSel = SetItemState(FindItem(item.text), true);
    // The items must stay until the marks are applied, because FindItem looks up an empty text in
    // this list.
    m_Pending.clear();
    return true;
}

bool CVHListBoxBase::SetNotifyChanges(bool notify) {
    for (CEventServer* s : {&m_ChangedServer, &m_SelChangedServer, &m_ClickedServer, &m_DragAndDropServer, &m_CheckedServer})
        s->Enable(notify);
    return CVHField::SetNotifyChanges(notify);
}

void CVHListBoxBase::LoadControl() {
    if (!GetWnd()) return;
    // No current line: the box is cleared (a multiple-selection box told "line -1, selected"
    // would select every line).
    if (m_nCurSel < 0) {
        SetItemState(-1, false);
        return;
    }
    // Putting the cached selection back is nobody's choice: nothing is committed or told, so an
    // untouched page stays unchanged.
    m_bReapplying = true;
    // CVHListBoxField::SetCurSel would commit and fire an event without m_bReapplying. The flag
    // must drop again right after, or later selections would stay silent.
    SetCurSel(m_nCurSel, true);
    m_bReapplying = false;
}

int CVHListBoxBase::AddImpl(const CStr& text, std::int32_t value, std::int32_t data, bool marked, bool withData) {
    if (GetWnd()) {
        const int index = AddControlString(text);
        if (index < 0) return index;
        if (withData) SetItemData(index, data);
        else SetItemValue(index, value);
        // An unmarked line is left alone: a single-selection box would select it otherwise.
        if (marked) m_nCurSel = SetItemState(index, true);
        return index;
    }
    m_Pending.push_back({text, value, marked, data});
    // This is a pending position, not a lasting line number: a sorted control may place the item
    // elsewhere on attach.
    return static_cast<int>(m_Pending.size()) - 1;
}

int CVHListBoxBase::InsertImpl(int index, const CStr& text, std::int32_t value, std::int32_t data, bool marked,
                               bool withData) {
    if (GetWnd()) {
        const int at = InsertControlString(index, text);
        if (at < 0) return at;
        if (withData) SetItemData(at, data);
        else SetItemValue(at, value);
        if (marked) SetItemState(at, true);
        return at;
    }
    const auto n = static_cast<int>(m_Pending.size());
    // With 3 pending items, 0 to 3 are kept, while -1 and 9 both become 3 and append.
    const int at = index < 0 || index > n ? n : index;
    m_Pending.insert(m_Pending.begin() + at, {text, value, marked, data});
    return at;
}

int CVHListBoxBase::AddString(const CStr& text) { return AddItem(text, kNoValue, false); }

int CVHListBoxBase::AddItemWithData(const CStr& text, std::int32_t data, bool marked) {
    // The first add fixes the mode, and ResetContent does not clear it. On attach the mode decides
    // for the whole pending list which integer is stored, so one field should not mix value and
    // data items.
    if (m_nAddMode == kModeNone) m_nAddMode = kModeData;
    return AddImpl(text, kNoValue, data, marked, true);
}

int CVHListBoxBase::AddItem(const CStr& text, std::int32_t value, bool marked) {
    if (m_nAddMode == kModeNone) m_nAddMode = kModeValue;
    return AddImpl(text, value, 0, marked, false);
}

int CVHListBoxBase::InsertString(int index, const CStr& text) { return InsertItem(index, text, kNoValue, false); }

int CVHListBoxBase::InsertItemWithData(int index, const CStr& text, std::int32_t data, bool marked) {
    if (m_nAddMode == kModeNone) m_nAddMode = kModeData;
    return InsertImpl(index, text, kNoValue, data, marked, true);
}

int CVHListBoxBase::InsertItem(int index, const CStr& text, std::int32_t value, bool marked) {
    if (m_nAddMode == kModeNone) m_nAddMode = kModeValue;
    return InsertImpl(index, text, value, 0, marked, false);
}

void CVHListBoxBase::ResetContent() {
    m_bChangePending = false;
    m_Pending.clear();
    m_nCurSel = -1;
}

void CVHListBoxBase::FireSelChanged(int value) {
    m_SelChangedServer.Notify(GetControlObject(), CEventServer::EV_SELCHANGE, Id(), static_cast<std::uint32_t>(value));
}
