/*
 * Runs a native list box, with single or multiple selection, as a field. Both SetCurSel and a
 * user's click, which arrives as a reflected WM_COMMAND, update m_nCurSel, commit the field and
 * fire the selection event; dropped files go out as a separate event. m_bEnabled, taken from the
 * window while attaching, gates the selection primitive and the message handlers. The helpers in
 * NVHListBox take the control as an argument and so hold no state of their own.
 */
#include "editor/lists/CVHListBoxField.h"

#include "editor/fields/CVHEditorBase.h"
#include "editor/views/DialogFont.h"
#include "foundation/CEventServer.h"
#include "platform/ui/Font.h"
#include "platform/ui/Messages.h"

#include <boost/any.hpp>

namespace NVHListBox {

CStr GetItemText(ui::Window& control, int index) {
    const ui::LResult n = control.SendMessage(ui::LB_GETTEXTLEN, static_cast<ui::WParam>(index));
    if (n < 0) return CStr();
    // One unit more than the length, for the terminator that LB_GETTEXT writes and the resize
    // removes.
    std::u16string text(static_cast<std::size_t>(n) + 1, u'\0');
    control.SendMessage(ui::LB_GETTEXT, static_cast<ui::WParam>(index), reinterpret_cast<ui::LParam>(text.data()));
    text.resize(static_cast<std::size_t>(n));
    return CStr(text);
}

const std::vector<int>& GetSelectedIndices(ui::Window& control, std::vector<int>& into) {
    into.clear();
    const auto n = static_cast<int>(control.SendMessage(ui::LB_GETCOUNT));
    // Asking line by line works for single and multiple selection alike and gives the indices in
    // ascending order. An error count of -1 simply skips the loop.
    for (int i = 0; i < n; ++i)
        if (control.SendMessage(ui::LB_GETSEL, static_cast<ui::WParam>(i)) > 0) into.push_back(i);
    return into;
}

int FindItem(ui::Window& control, const CVHListBoxBase& field, const CStr& text) {
    // An empty text is sought among the pending items, even without a window, so this answer is a
    // pending position and not a line of the control.
    if (text.IsEmpty()) {
        const auto& pending = field.GetPendingItems();
        for (std::size_t i = 0; i < pending.size(); ++i)
            if (pending[i].text.IsEmpty()) return static_cast<int>(i);
        return -1;
    }
    if (!control.Exists()) return -1;
    return static_cast<int>(control.SendMessage(ui::LB_FINDSTRINGEXACT, static_cast<ui::WParam>(-1),
                                                reinterpret_cast<ui::LParam>(text.Str().c_str())));
}

} // namespace NVHListBox

CVHListBoxField::CVHListBoxField(int controlId) : CVHListBoxBase(controlId) {}

CVHListBoxField::CVHListBoxField(CVHEditorBase* editor, const ui::Rect& rect, unsigned style, int controlId)
    : CVHListBoxBase(editor, controlId) {
    // LBS_NOTIFY is what makes the box report selection changes and double-clicks; a caller
    // passing its own style must include it for OnReflectedCommand to get them. LBS_SORT means an
    // added line may land anywhere.
    if (!style)
        style = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | ui::WS_VSCROLL | ui::WS_TABSTOP | ui::LBS_SORT |
                ui::LBS_NOTIFY;
    ui::Window* window = editor ? editor->GetWindow() : nullptr;
    if (window && Create(ui::WindowKind::ListBox, u"", style | ui::WS_CHILD, rect, window, controlId)) SetDialogFont(*this);
}

CVHListBoxField::~CVHListBoxField() = default;

const ui::MessageMap* CVHListBoxField::Map() {
    static const ui::MessageMap map(ui::Window::Map(), {
        ui::OnMessageIf(ui::WM_SETFOCUS, &CVHListBoxField::OnFocusIn),
        ui::OnMessageIf(ui::WM_KILLFOCUS, &CVHListBoxField::OnFocusOut),
        ui::OnMessageIf(ui::WM_REFLECT_BASE + ui::WM_COMMAND, &CVHListBoxField::OnReflectedCommand),
        ui::OnMessageIf(ui::WM_DROPFILES, &CVHListBoxField::OnDropFiles),
    });
    return &map;
}

std::vector<CFileSpec> CVHListBoxField::GetDroppedFiles(const zEvent* event) {
    if (!event || event->code != kFilesDropped || !event->payload) return {};
    // The result is a copy the caller owns. The cast throws if the payload holds another type.
    return boost::any_cast<std::vector<CFileSpec>>(*static_cast<const boost::any*>(event->payload));
}

void CVHListBoxField::OnControlSubclassed() {
    // Taken before the pending marks apply, so a marked item ends selected.
    m_bEnabled = IsWindowEnabled();
}

bool CVHListBoxField::AttachEditor(CVHEditorBase* editor) {
    if (Exists()) return true;
    if (!CVHListBoxBase::AttachEditor(editor)) return false;
    m_bEnabled = IsWindowEnabled();
    SetDialogFont(*this);
    return true;
}

// In a single-selection box a text that is not found gives -1, which clears the selection; the
// commit and the event still follow.
int CVHListBoxField::SelectString(const CStr& text, bool flag) { return SetCurSel(FindItem(text), flag); }

// Commits and fires even when the line was already selected. Only LoadControl's reapplying stops
// after the cache is set.
int CVHListBoxField::SetCurSel(int index, bool flag) {
    m_nCurSel = SetItemState(index, flag);
    if (m_bReapplying) return m_nCurSel;
    CommitChange();
    FireSelChanged(m_nCurSel);
    return m_nCurSel;
}

bool CVHListBoxField::IsSelected(int index) {
    // The comparison matters: the error answer -1 would count as true.
    return Exists() && SendMessage(ui::LB_GETSEL, static_cast<ui::WParam>(index)) > 0;
}

CStr CVHListBoxField::GetItemText(int index) { return Exists() ? NVHListBox::GetItemText(*this, index) : CStr(); }

std::int32_t CVHListBoxField::GetItemValue(int index) {
    return Exists() ? static_cast<std::int32_t>(SendMessage(ui::LB_GETITEMDATA, static_cast<ui::WParam>(index))) : -1;
}

void CVHListBoxField::SetItemValue(int index, std::int32_t value) {
    if (Exists()) SendMessage(ui::LB_SETITEMDATA, static_cast<ui::WParam>(index), value);
}

void CVHListBoxField::ResetContent() {
    CVHListBoxBase::ResetContent();
    if (Exists()) SendMessage(ui::LB_RESETCONTENT);
}

const std::vector<int>& CVHListBoxField::GetSelectedIndices() {
    if (!Exists()) {
        m_SelectedIndices.clear();
        return m_SelectedIndices;
    }
    // The reference is to a member that the next call refills, so a caller who keeps the indices
    // must copy them.
    return NVHListBox::GetSelectedIndices(*this, m_SelectedIndices);
}

int CVHListBoxField::SetItemState(int index, bool flag) {
    // A disabled box refuses selection from code as well, and callers that store the answer then
    // cache -1.
    if (!m_bEnabled || !Exists()) return -1;
    if (GetStyle() & (ui::LBS_EXTENDEDSEL | ui::LBS_MULTIPLESEL)) {
        // LB_SETSEL takes the state first and the line second. Line -1 means every line, which is
        // answered as 0.
        if (SendMessage(ui::LB_SETSEL, flag ? 1 : 0, index) == -1) return -1;
        return index < 0 ? 0 : index;
    }
    // No line: the box clears its selection and the field has none either.
    if (index < 0) {
        // LB_SETCURSEL answers -1 here even when it succeeds, so its result says nothing.
        SendMessage(ui::LB_SETCURSEL, static_cast<ui::WParam>(-1));
        return -1;
    }
    return SendMessage(ui::LB_SETCURSEL, static_cast<ui::WParam>(index)) == -1 ? -1 : index;
}

// A list box does not work out its horizontal scroll range from its lines, so the range has to
// grow before a wider text goes in. Tabs are measured expanded when the box expands them.
void CVHListBoxField::WidenExtent(const CStr& text) {
    const bool tabbed = (GetStyle() & ui::LBS_USETABSTOPS) != 0;
    WidenExtentTo(tabbed ? ui::GetControlTabbedTextExtent(*this, text.Str()).cx : ui::GetControlTextExtent(*this, text.Str()).cx,
                  tabbed);
}

void CVHListBoxField::WidenExtentTo(int textWidth, bool tabbed) {
    const int width = textWidth + (tabbed ? 2 : 3);
    // The extent only grows, and by 3 more than needed. An untabbed text of 100 needs 103 and sets
    // 106, so a following text of 103 fits without another message.
    if (SendMessage(ui::LB_GETHORIZONTALEXTENT) < width) SendMessage(ui::LB_SETHORIZONTALEXTENT, static_cast<ui::WParam>(width + 3));
}

// Answers how many lines were accepted, not an index. Nothing is kept as pending, so without a
// window the texts are not stored, and the lines get no value or data.
int CVHListBoxField::AddControlStrings(const std::vector<CStr>& texts) {
    if (!Exists() || texts.empty()) return 0;
    if (GetStyle() & ui::LBS_USETABSTOPS) {
        std::vector<std::u16string_view> views;
        views.reserve(texts.size());
        for (const CStr& text : texts) views.push_back(text.Str());
        WidenExtentTo(ui::GetControlTabbedTextWidth(*this, views), true);
    } else {
        for (const CStr& text : texts) WidenExtent(text);
    }
    int added = 0;
    for (const CStr& text : texts)
        if (SendMessage(ui::LB_ADDSTRING, 0, reinterpret_cast<ui::LParam>(text.Str().c_str())) >= 0) ++added;
    return added;
}

int CVHListBoxField::AddControlString(const CStr& text) {
    if (!Exists()) return -1;
    WidenExtent(text);
    return static_cast<int>(SendMessage(ui::LB_ADDSTRING, 0, reinterpret_cast<ui::LParam>(text.Str().c_str())));
}

int CVHListBoxField::InsertControlString(int index, const CStr& text) {
    if (!Exists()) return -1;
    WidenExtent(text);
    // LB_INSERTSTRING puts the line exactly at the index, even in a sorted box, and -1 appends.
    return static_cast<int>(SendMessage(ui::LB_INSERTSTRING, static_cast<ui::WParam>(index),
                                        reinterpret_cast<ui::LParam>(text.Str().c_str())));
}

// The field is both the window to search and the holder of the pending items, hence passed twice.
int CVHListBoxField::FindItem(const CStr& text) { return NVHListBox::FindItem(*this, *this, text); }

std::optional<ui::LResult> CVHListBoxField::OnFocusIn(ui::WParam previous, ui::LParam lParam) {
    // Returning before the default handling keeps a disabled box from acting on the focus, and the
    // field's hook is skipped too.
    if (!m_bEnabled) return 0;
    DefWindowProc(ui::WM_SETFOCUS, previous, lParam);
    OnSetFocus(static_cast<ui::HWND>(previous));
    return 0;
}

std::optional<ui::LResult> CVHListBoxField::OnFocusOut(ui::WParam next, ui::LParam lParam) {
    if (!m_bEnabled) return 0;
    OnKillFocus(static_cast<ui::HWND>(next));
    DefWindowProc(ui::WM_KILLFOCUS, next, lParam);
    return 0;
}

std::optional<ui::LResult> CVHListBoxField::OnReflectedCommand(ui::WParam wParam, ui::LParam) {
    if (!m_bEnabled) return std::nullopt;
    // With multiple selection the caret names the line the user just acted on, which the selection
    // alone would not tell.
    const auto caret = static_cast<int>(SendMessage(ui::LB_GETCARETINDEX));
    switch (ui::HiWord(wParam)) {
    case ui::LBN_SELCHANGE:
        // The cache is set first so that the commit and the hook see the new line. Unlike in the
        // combo box, the commit precedes OnSelChange, whose answer is not used.
        m_nCurSel = caret;
        CommitChange();
        OnSelChange();
        FireSelChanged(caret);
        break;
    case ui::LBN_DBLCLK:
        m_ClickedServer.Notify(this, CEventServer::EV_DBLCLICK, Id(), static_cast<std::uint32_t>(caret));
        break;
    default: break;
    }
    return std::nullopt;
}

std::optional<ui::LResult> CVHListBoxField::OnDropFiles(ui::WParam wParam, ui::LParam) {
    if (!m_bEnabled) return 0;
    const auto* drop = reinterpret_cast<const ui::DropFiles*>(wParam);
    if (!drop) return 0;
    std::vector<CFileSpec> files;
    files.reserve(drop->files.size());
    for (const auto& path : drop->files) files.emplace_back(path.c_str());
    boost::any payload(std::move(files));
    // The payload is a local that ends with this call, so a handler must take its copy during the
    // notification, as GetDroppedFiles does.
    m_DragAndDropServer.Notify(this, kFilesDropped, Id(), static_cast<std::uint32_t>(m_nCurSel), &payload);
    return 0;
}
