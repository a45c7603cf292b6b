/*
 * Runs an edit control that judges its text on every change and shows the result as a background
 * colour. Typed characters are filtered in OnChar, and the control's EN_CHANGE comes back as a
 * reflected command and leads to OnTextChanged, which validates, raises or clears the error and
 * tells the editor and subscribers. A valid change stays pending until the focus leaves, when it
 * is announced as accepted. SetText switches the change notifications off for its duration, so
 * text set by code is validated without counting as an edit.
 */
#include "editor/fields/CVHEditField.h"

#include "editor/fields/CVHEditorBase.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/views/DialogFont.h"
#include "foundation/CharFilter.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Messages.h"

namespace {

// Editing keys and control characters always reach the control.
bool IsPrintable(char16_t c) { return c >= 0x20 && c != 0x7F; }

} // namespace

CVHEditField::CVHEditField(int controlId, int labelId, int unitId)
    : CVHField(controlId), m_nLabelId(labelId), m_nUnitId(unitId) {
    // An id of 0 means no label, so later uses of m_pLabel test it for null; the same goes for the
    // unit.
    if (labelId) m_pLabel = std::make_unique<CVHStaticField>(labelId);
    if (unitId) m_pUnit = std::make_unique<CVHStaticField>(unitId);
}

CVHEditField::CVHEditField(CVHEditorBase* editor, const ui::Rect& rect, unsigned style, int controlId, int labelId,
                           int unitId)
    : CVHEditField(controlId, labelId, unitId) {
    m_pEditor = editor;
    if (!style) style = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | ui::WS_TABSTOP | ui::ES_AUTOHSCROLL;
    // Without an editor window no control is created here, and AttachEditor can still bind an
    // existing one later.
    if (editor && editor->GetWindow() && Create(ui::WindowKind::Edit, u"", style, rect, editor->GetWindow(), controlId))
        SetDialogFont(*this);
}

CVHEditField::~CVHEditField() = default;

const ui::MessageMap* CVHEditField::Map() {
    static const ui::MessageMap map(ui::Window::Map(), {
        ui::OnMessage(ui::WM_CHAR, &CVHEditField::OnChar),
        ui::OnMessage(ui::WM_PASTE, &CVHEditField::OnPaste),
        ui::OnMessageIf(ui::WM_KEYUP, &CVHEditField::OnKeyUp),
        ui::OnMessageIf(ui::WM_REFLECT_BASE + ui::WM_COMMAND, &CVHEditField::OnReflectedCommand),
        ui::OnMessage(ui::WM_SETFOCUS, &CVHEditField::OnFocusIn),
        ui::OnMessage(ui::WM_KILLFOCUS, &CVHEditField::OnFocusOut),
        ui::OnMessageIf(ui::WM_ENABLE, &CVHEditField::OnEnable),
    });
    return &map;
}

// Only the low 16 bits are character classes: kDefaultTextStyle 0x10020 passes 0x20, and
// kEmptyAllowed is masked off. The leading :: is needed because the member's name hides the free
// function.
bool CVHEditField::IsCharAllowed(char16_t character) const {
    return ::IsCharAllowed(character, static_cast<std::int32_t>(m_nStyleWord & 0xFFFF));
}

// Unlike OnChar this makes no exception for control characters, so a line break in the text is put
// to IsCharAllowed too. Empty text gives false.
bool CVHEditField::HasDisallowedChar(const CStr& text) const {
    for (char16_t c : text.Str())
        if (!IsCharAllowed(c)) return true;
    return false;
}

// The order of the tests is the priority: a disabled field with an error stays red instead of
// turning grey, and a custom background shows only on an enabled field without error or warning.
CVHEditField::SBackground CVHEditField::OnCtlColor() const {
    if (m_nErrorCode == kWarning) return {kWarningColor, false};
    if (m_nErrorCode != kValid) return {kErrorColor, false};
    if (Exists() && !IsWindowEnabled()) return {ui::GetSysColor(ui::COLOR_BTNFACE), false};
    if (m_CustomBackground) return {*m_CustomBackground, m_bCustomOpaque};
    return {kNormalColor, true};
}

void CVHEditField::Repaint() {
    if (!Exists()) return;
    SetControlColors(-1, static_cast<long>(OnCtlColor().rgb));
    ui::Window::Invalidate(true);
}

void CVHEditField::SetCustomBackground(std::optional<unsigned long> rgb, bool opaque) {
    m_CustomBackground = rgb;
    m_bCustomOpaque = opaque;
    Repaint();
}

void CVHEditField::SetLabelText(const CStr& text) {
    if (m_pLabel) m_pLabel->SetText(text);
}

void CVHEditField::SetUnitText(const CStr& text) {
    if (m_pUnit) m_pUnit->SetText(text);
}

bool CVHEditField::AttachEditor(CVHEditorBase* editor) {
    // A control that already exists is not attached or restyled a second time.
    if (Exists()) return true;
    if (!AttachWindowControl(editor, false)) return false;
    const unsigned style = GetStyle();
    unsigned add = 0;
    // In a dialog, Enter would otherwise press the default button instead of starting a new line.
    if ((style & ui::ES_MULTILINE) && !(style & ui::ES_WANTRETURN)) add |= ui::ES_WANTRETURN;
    if ((m_nStyleWord & kLowerCase) && !(style & ui::ES_LOWERCASE)) add |= ui::ES_LOWERCASE;
    if ((m_nStyleWord & kUpperCase) && !(style & ui::ES_UPPERCASE)) add |= ui::ES_UPPERCASE;
    if (add) ModifyStyle(0, add);
    if (m_pLabel) m_pLabel->AttachEditor(m_pEditor);
    if (m_pUnit) m_pUnit->AttachEditor(m_pEditor);
    // Text set before the control existed is held in m_Text and reaches the screen here.
    SetText(m_Text);
    Repaint();
    return true;
}

void CVHEditField::SetText(const CStr& text) {
    // Setting the text can make the control send EN_CHANGE before the call returns. With the flag
    // off, OnTextChanged still validates and recolours, but marks nothing modified and notifies
    // nobody.
    m_bChangeNotifications = false;
    CVHField::SetText(text);
    m_bChangeNotifications = true;
}

void CVHEditField::Enable(bool enable) {
    CVHField::Enable(enable);
    if (m_pLabel) m_pLabel->Enable(enable);
    if (m_pUnit) m_pUnit->Enable(enable);
    // The background depends on whether the window is enabled, so it has to be worked out again.
    Repaint();
}

void CVHEditField::Show(bool show) {
    CVHField::Show(show);
    if (m_pLabel) m_pLabel->Show(show);
    if (m_pUnit) m_pUnit->Show(show);
}

ui::Window* CVHEditField::GetWnd() const { return Exists() ? const_cast<CVHEditField*>(this) : nullptr; }

std::vector<ui::Window*> CVHEditField::GetWindows() {
    std::vector<ui::Window*> windows = CVHField::GetWindows();
    if (m_pLabel && m_pLabel->GetWnd()) windows.push_back(m_pLabel->GetWnd());
    if (m_pUnit && m_pUnit->GetWnd()) windows.push_back(m_pUnit->GetWnd());
    return windows;
}

bool CVHEditField::SetNotifyChanges(bool notify) {
    m_ChangedServer.Enable(notify);
    return CVHField::SetNotifyChanges(notify);
}

// SetError is called only when the field passes between valid and invalid; further invalid text
// while an error stands does not raise it again.
void CVHEditField::OnTextChanged() {
    const int code = Validate();
    if (m_bChangeNotifications) NotifyModified();
    const bool hadError = HasError();
    if (code == kValid) {
        if (hadError) SetError(true, kValid, true);
        if (m_bChangeNotifications) {
            m_bChangePending = true;
            if (IsAttached()) {
                m_pEditor->SetModified(true);
                m_pEditor->OnFieldErrorCleared(this);
            }
            // OnValidChange runs before the event, so an override has done its work when
            // subscribers hear of the change.
            if (m_bImmediateChange) OnValidChange();
            m_ChangedServer.Notify(this, CEventServer::EV_TEXT_CHANGING, static_cast<std::uint32_t>(m_nControlId), 0);
        }
    } else if (!hadError) {
        SetError(false, code, true);
    }
    Repaint();
}

ui::LResult CVHEditField::OnChar(ui::WParam character, ui::LParam lParam) {
    const auto c = static_cast<char16_t>(character);
    // Ctrl+V arrives as character 0x16, below the printable range, so it passes and the paste is
    // judged in OnPaste.
    if (IsPrintable(c) && !IsCharAllowed(c)) return 0;  // dropped
    return DefWindowProc(ui::WM_CHAR, character, lParam);
}

ui::LResult CVHEditField::OnPaste(ui::WParam wParam, ui::LParam lParam) {
    if (HasDisallowedChar(CStr(ui::GetClipboardText()))) {
        // Through the editor, so that OK is disabled at once.
        SetError(false, kRefusedChar, true);
        Repaint();
    }
    // The paste goes ahead even with refused characters; the EN_CHANGE it causes then has the
    // resulting text validated.
    return DefWindowProc(ui::WM_PASTE, wParam, lParam);
}

std::optional<ui::LResult> CVHEditField::OnKeyUp(ui::WParam key, ui::LParam lParam) {
    const ui::LResult r = DefWindowProc(ui::WM_KEYUP, key, lParam);
    if (key == ui::VK_DELETE) OnTextChanged();
    return r;
}

std::optional<ui::LResult> CVHEditField::OnReflectedCommand(ui::WParam wParam, ui::LParam) {
    // An edit control reports to its parent, with the notification code in the high word of
    // wParam.
    if (ui::HiWord(wParam) == ui::EN_CHANGE) OnTextChanged();
    return std::nullopt;
}

ui::LResult CVHEditField::OnFocusIn(ui::WParam previous, ui::LParam lParam) {
    DefWindowProc(ui::WM_SETFOCUS, previous, lParam);
    OnSetFocus(static_cast<ui::HWND>(previous));
    if (Exists()) {
        // The range 0 to -1 selects the whole text, so typing replaces it.
        SendMessage(ui::EM_SETSEL, 0, -1);
        SendMessage(ui::EM_SCROLLCARET);
    }
    return 0;
}

ui::LResult CVHEditField::OnFocusOut(ui::WParam next, ui::LParam lParam) {
    // Read before OnKillFocus, so that nothing done there to the flag can suppress the event
    // below.
    const bool wasPending = m_bChangePending;
    OnKillFocus(static_cast<ui::HWND>(next));
    if (Exists()) DefWindowProc(ui::WM_KILLFOCUS, next, lParam);
    // Entering and leaving the field without a change, or leaving it with an error, announces
    // nothing.
    if (wasPending && IsAttached() && !HasError())
        m_ChangedServer.Notify(this, CEventServer::EV_VALUE_ACCEPTED, static_cast<std::uint32_t>(m_nControlId), 0);
    Repaint();
    return 0;
}

std::optional<ui::LResult> CVHEditField::OnEnable(ui::WParam, ui::LParam) {
    Repaint();
    return std::nullopt;
}
