/*
 * Builds a child window from a dialog template and joins it to the frame that owns it. The
 * constructor measures, creates and styles the window, and the message map then routes Windows
 * messages to handlers that run the default processing and call a virtual hook. Field messages and
 * error states go up to the owner frame, which is looked up for each call and skipped when it is
 * gone. The free functions at the top work on an editor, its frame interface and a window, so the
 * button bar uses them as well.
 */
#include "editor/views/CVHFormView.h"

#include "editor/views/CVHTabField.h"
#include "editor/views/CVHViewFrame.h"
#include "editor/views/DialogFont.h"
#include "platform/ui/Messages.h"

namespace NVHViewSupport {

// Works in two passes and can be repeated: a field is added only when its id is free, and a window
// is made only once the view has one. A call before the view's window exists therefore just
// registers the fields, and a later call creates their windows.
void CreateTabFields(CVHEditorBase& editor, CVHFrameInterface& view, ui::Window& window) {
    for (int id : {CVHEditorBase::kFirstTabButton, CVHEditorBase::kLastTabButton})
        if (!editor.FindFieldById(id)) editor.AddField(new CVHTabField(&editor, &view, id));
    if (!window.Exists()) return;
    for (int id : {CVHEditorBase::kFirstTabButton, CVHEditorBase::kLastTabButton})
        if (auto* tab = dynamic_cast<CVHTabField*>(editor.FindFieldById(id))) tab->CreateTabWindow(window);
}

// Compares by position, so the first tab field must stand at index 0 and the last at index 1. An
// empty list and that exact pair give true; the pair plus one edit field gives false. A form
// view's CanActivate rests on this, so a view with nothing but tab stops is skipped when the frame
// looks for its next client.
bool HasOnlyTabFields(const CVHEditorBase& editor) {
    const auto& fields = editor.GetFields();
    return fields.empty() || (fields.size() == 2 && fields[0]->GetControlId() == CVHEditorBase::kFirstTabButton &&
                              fields[1]->GetControlId() == CVHEditorBase::kLastTabButton);
}

void KeyMenu(CVHEditorBase& editor, CVHFrameInterface& view, char16_t character) {
    if (editor.HandleMnemonic(character)) return;
    // The message is posted, so the frame handles it after this handler has returned. The frame
    // then asks its activatable clients in list order, this view possibly among them, before its
    // default processing gets the letter.
    if (ui::Window* owner = view.GetOwnerWindow())
        owner->PostMessage(ui::WM_SYSCOMMAND, ui::SC_KEYMENU, static_cast<ui::LParam>(character));
}

void FocusArrived(CVHEditorBase& editor, CVHFrameInterface& view) {
    // The frame must know the active client before a field takes the focus, because its Tab
    // stepping starts from that client. It ignores a view that is not registered or cannot be
    // activated, and the focus still goes to the first field.
    if (CVHViewFrame* frame = view.GetOwnerFrame()) frame->SetActiveClient(&view);
    editor.FocusFirstField();
}

} // namespace NVHViewSupport

CVHFormView::CVHFormView(ui::Window* parent, int templateId, int left, int top, int right, int bottom, bool noScroll)
    : CVHEditorBase(templateId), CVHFrameInterface(parent) {
    ui::Rect rect{left, top, right, bottom};
    // Only the extents count, so (5, 5, 5, 5) is empty too. The given origin is then dropped and
    // the view starts at (0, 0) with the template's size.
    if (left == right && top == bottom) {
        const ui::Size size = MeasureDialogTemplateSize(static_cast<unsigned>(templateId));
        rect = {0, 0, size.cx, size.cy};
    }
    constexpr unsigned kStyle = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_CLIPSIBLINGS;
    // On failure the object lives on without a window: GetWindow returns null and the background
    // colour stays 0.
    if (!CreateForm(static_cast<unsigned>(templateId), parent, rect, templateId, kStyle)) return;
    SetDialogFont(*this);
    if (!noScroll) SetScrollSizes({10, 10});
    m_BackgroundColour = ui::GetSysColor(ui::COLOR_BTNFACE);
    // An empty text clears what the frame's status bar showed before this view was made.
    if (CVHViewFrame* frame = GetOwnerFrame()) frame->SetStatusText(CStr());
}

CVHFormView::~CVHFormView() {
    // Leaving the client list comes first: if destroying the window moves the focus,
    // SetActiveClient refuses a view that is no longer registered, so the frame cannot keep a
    // pointer to it.
    if (CVHViewFrame* frame = GetOwnerFrame()) frame->UnregisterClient(this);
    // The window goes while the fields still live, so they release their controls first.
    if (Exists()) DestroyWindow();
}

const ui::MessageMap* CVHFormView::Map() {
    static const ui::MessageMap map(ui::FormView::Map(), {
        ui::OnMessage(ui::WM_MOUSEMOVE, &CVHFormView::OnMouseMessage),
        ui::OnMessage(ui::WM_LBUTTONDOWN, &CVHFormView::OnLButtonDownMessage),
        ui::OnMessage(ui::WM_LBUTTONUP, &CVHFormView::OnLButtonUpMessage),
        ui::OnMessage(ui::WM_SIZE, &CVHFormView::OnSizeMessage),
        ui::OnMessage(ui::WM_SETFOCUS, &CVHFormView::OnSetFocusMessage),
        ui::OnMessageIf(ui::WM_DESTROY, &CVHFormView::OnDestroyMessage),
        ui::OnMessage(ui::WM_GETMINMAXINFO, &CVHFormView::OnMinMaxMessage),
        ui::OnMessage(ui::WM_SYSCOMMAND, &CVHFormView::OnSysCommandMessage),
    });
    return &map;
}

ui::Size CVHFormView::GetTemplateSize() { return MeasureDialogTemplateSize(static_cast<unsigned>(GetTemplateId())); }

// Each of the four limits is taken on its own, and a zero extent keeps the value already in
// `info`. A minimum rectangle of (0, 0, 300, 0) sets a minimum width of 300 and leaves the minimum
// height alone.
void CVHFormView::ApplyTrackSizes(ui::MinMaxInfo& info) {
    if (m_MinTrackRect.Width()) info.minTrackSize.x = m_MinTrackRect.Width();
    if (m_MinTrackRect.Height()) info.minTrackSize.y = m_MinTrackRect.Height();
    if (m_MaxTrackRect.Width()) info.maxTrackSize.x = m_MaxTrackRect.Width();
    if (m_MaxTrackRect.Height()) info.maxTrackSize.y = m_MaxTrackRect.Height();
}

void CVHFormView::ShowFieldMessage(const CStr& text) {
    if (CVHViewFrame* frame = GetOwnerFrame()) frame->SetStatusText(text);
}

void CVHFormView::OnFieldErrorRaised(CVHField*) {
    if (CVHViewFrame* frame = GetOwnerFrame()) frame->OnClientErrorState(HasErrors());
}

// Passes on the state of the whole view, not of the one field: while HasErrors still reports
// another field, the frame is told true.
void CVHFormView::OnFieldErrorCleared(CVHField*) {
    if (CVHViewFrame* frame = GetOwnerFrame()) frame->OnClientErrorState(HasErrors());
}

bool CVHFormView::HasFields() const { return !NVHViewSupport::HasOnlyTabFields(*this); }

ui::Window* CVHFormView::GetWindow() const { return Exists() ? const_cast<CVHFormView*>(this) : nullptr; }

// Both bases declare this function, so the override settles which one runs: the frame's call
// reaches the editor's search through the fields.
bool CVHFormView::HandleMnemonic(char16_t character) { return CVHEditorBase::HandleMnemonic(character); }

void CVHFormView::Activate() { SetInitialFocus(); }
// Only selects the field; the focus moves with the Activate call that has to follow, as in the
// frame's ActivateNextClient.
void CVHFormView::PrepareFocusFirst() { SetFocusedField(GetFirstFocusField()); }
void CVHFormView::PrepareFocusLast() { SetFocusedField(GetLastFocusField()); }
void CVHFormView::CreateTabFields() { NVHViewSupport::CreateTabFields(*this, *this, *this); }

ui::LResult CVHFormView::OnMouseMessage(ui::WParam wParam, ui::LParam lParam) {
    DefWindowProc(ui::WM_MOUSEMOVE, wParam, lParam);
    // The coordinates are signed 16-bit values. With the mouse captured they can lie left of or
    // above the client area: a low word of 0xFFFB must arrive as -5, not 65531.
    OnMouseMoveHook(static_cast<unsigned>(wParam), static_cast<short>(ui::LoWord(static_cast<ui::WParam>(lParam))),
                    static_cast<short>(ui::HiWord(static_cast<ui::WParam>(lParam))));
    return 0;
}

ui::LResult CVHFormView::OnLButtonDownMessage(ui::WParam wParam, ui::LParam lParam) {
    DefWindowProc(ui::WM_LBUTTONDOWN, wParam, lParam);
    OnLButtonDownHook(static_cast<unsigned>(wParam), static_cast<short>(ui::LoWord(static_cast<ui::WParam>(lParam))),
                      static_cast<short>(ui::HiWord(static_cast<ui::WParam>(lParam))));
    return 0;
}

ui::LResult CVHFormView::OnLButtonUpMessage(ui::WParam wParam, ui::LParam lParam) {
    DefWindowProc(ui::WM_LBUTTONUP, wParam, lParam);
    OnLButtonUpHook(static_cast<unsigned>(wParam), static_cast<short>(ui::LoWord(static_cast<ui::WParam>(lParam))),
                    static_cast<short>(ui::HiWord(static_cast<ui::WParam>(lParam))));
    return 0;
}

ui::LResult CVHFormView::OnSizeMessage(ui::WParam wParam, ui::LParam lParam) {
    DefWindowProc(ui::WM_SIZE, wParam, lParam);
    // Width and height are unsigned words, so unlike the mouse positions they are not narrowed to
    // short.
    OnSizeHook(static_cast<unsigned>(wParam), static_cast<int>(ui::LoWord(static_cast<ui::WParam>(lParam))),
               static_cast<int>(ui::HiWord(static_cast<ui::WParam>(lParam))));
    return 0;
}

ui::LResult CVHFormView::OnSetFocusMessage(ui::WParam, ui::LParam) {
    NVHViewSupport::FocusArrived(*this, *this);
    return 0;
}

std::optional<ui::LResult> CVHFormView::OnDestroyMessage(ui::WParam, ui::LParam) {
    // The hook runs while the fields are still attached to their controls. When the window is
    // destroyed from this class's destructor, the derived part is already gone and a derived
    // override is not called, so a class that needs its hook must destroy the window in its own
    // destructor.
    OnDestroyHook();
    UnsubclassFields();
    return std::nullopt;
}

ui::LResult CVHFormView::OnMinMaxMessage(ui::WParam wParam, ui::LParam lParam) {
    // The default processing goes first so that the view's own limits are written last and stand.
    DefWindowProc(ui::WM_GETMINMAXINFO, wParam, lParam);
    if (auto* info = reinterpret_cast<ui::MinMaxInfo*>(lParam)) ApplyTrackSizes(*info);
    return 0;
}

ui::LResult CVHFormView::OnSysCommandMessage(ui::WParam wParam, ui::LParam lParam) {
    // The keyboard menu does not climb further by itself: the view asks its own mnemonics and
    // hands the letter to its frame, which asks the other clients before the menu opens.
    if ((wParam & 0xFFF0) == ui::SC_KEYMENU) {
        NVHViewSupport::KeyMenu(*this, *this, static_cast<char16_t>(lParam));
        return 0;
    }
    return DefWindowProc(ui::WM_SYSCOMMAND, wParam, lParam);
}
