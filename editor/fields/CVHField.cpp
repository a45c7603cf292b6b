/*
 * Keeps a field's text, visibility and enable state until its control exists, and takes an edit
 * from pending change through validation to commit. The setters store the value first and touch
 * the window only if there is one; AttachWindowControl later applies what was stored. On focus
 * loss a pending change is validated and committed only when valid. The editor hears when an error
 * appears and when it goes, not when one code replaces another.
 */
#include "editor/fields/CVHField.h"

#include "editor/fields/CVHEditorBase.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

#include <boost/format.hpp>

namespace {

// The message texts of the validation codes.
constexpr unsigned kErrorTextOther = 1700;
constexpr unsigned kErrorTextRequired = 1701;
constexpr unsigned kErrorTextNotAcceptable = 1702;
constexpr unsigned kErrorTextLimits = 1703;
constexpr unsigned kErrorTextCode3 = 1704;
constexpr unsigned kErrorTextRefusedChar = 1705;
constexpr unsigned kErrorTextWarning = 1706;
constexpr unsigned kErrorTextRange = 1707;
constexpr unsigned kErrorTextCode7 = 1708;
constexpr unsigned kErrorTextCode8 = 1709;

// Codes and text ids do not run in step: code 3 gives 1704 and code 7 gives 1708, because 1703 and
// 1707 take two values and are built by FormatTwo. A code without a case, such as 6, gets 1700.
unsigned ErrorTextId(int code) {
    switch (code) {
    case 1: return kErrorTextRequired;
    case 2: return kErrorTextNotAcceptable;
    case 3: return kErrorTextCode3;
    case 4: return kErrorTextRefusedChar;
    case 5: return kErrorTextWarning;
    case 7: return kErrorTextCode7;
    case 8: return kErrorTextCode8;
    default: return kErrorTextOther;
    }
}

CStr FormatTwo(unsigned id, const CStr& lower, const CStr& upper) {
    boost::wformat f = FormatFromResource(id);
    f % lower % upper;
    return CStr(f);
}

} // namespace

CStr FormatValueLimitError(const CStr& lower, const CStr& upper) { return FormatTwo(kErrorTextLimits, lower, upper); }
CStr FormatValueRangeError(const CStr& lower, const CStr& upper) { return FormatTwo(kErrorTextRange, lower, upper); }

CVHField::CVHField(int controlId) : m_nControlId(controlId) {}
CVHField::CVHField(CVHEditorBase* editor, int controlId) : m_pEditor(editor), m_nControlId(controlId) {}
CVHField::~CVHField() = default;

// Speaks of the editor's window only; the field's own control may still be missing, so GetWnd
// needs its own check.
bool CVHField::IsAttached() const { return m_pEditor && m_pEditor->GetWindow(); }

// A null editor asks whether the one already set will do. An editor without a window is refused
// and the old pointer stays.
bool CVHField::AttachEditor(CVHEditorBase* editor) {
    if (editor) {
        if (!editor->GetWindow()) return false;
        m_pEditor = editor;
        return true;
    }
    return IsAttached();
}

void CVHField::SetText(const CStr& text) {
    // The address test comes first because AttachWindowControl passes m_Text itself: GetText would
    // overwrite it with the control's text, find both equal and lose the remembered text.
    if (&text != &m_Text && text == GetText()) return;
    m_Text = text;
    if (ui::Window* w = GetWnd()) w->SetWindowText(m_Text.Str());
    if (IsAttached()) m_pEditor->CheckControlSize(GetControlObject());
}

// Reading also refreshes m_Text, so the last text read is still answered once the window is gone.
CStr CVHField::GetText() {
    if (ui::Window* w = GetWnd()) m_Text = CStr(w->GetWindowText());
    return m_Text;
}

void CVHField::Enable(bool enable) {
    m_nEnableState = enable ? 3 : 4;
    if (ui::Window* w = GetWnd()) w->EnableWindow(enable);
}

void CVHField::Disable() { Enable(false); }

// Without a window, a field whose state was never set (0) answers false, the same as a disabled
// one.
bool CVHField::IsEnabled() const {
    if (ui::Window* w = GetWnd()) return w->IsWindowEnabled();
    return m_nEnableState == 3;
}

void CVHField::Show(bool show) {
    m_nVisibility = show ? 1 : 2;
    if (ui::Window* w = GetWnd()) w->ShowWindow(show ? ui::SW_SHOW : ui::SW_HIDE);
}

void CVHField::Hide() { Show(false); }

bool CVHField::IsVisible() const {
    if (ui::Window* w = GetWnd()) return w->IsWindowVisible();
    return m_nVisibility == 1;
}

// Remembered state does not count here: a field without a window is inactive even after
// Enable(true) and Show(true).
bool CVHField::IsActive() const {
    ui::Window* w = GetWnd();
    return w && w->IsWindowVisible() && w->IsWindowEnabled();
}

bool CVHField::HasFocus() const {
    ui::Window* w = GetWnd();
    return w && w->HasFocus();
}

void CVHField::SetFocus() {
    if (ui::Window* w = GetWnd(); w && !w->HasFocus()) w->SetFocus();
}

std::vector<ui::Window*> CVHField::GetWindows() {
    std::vector<ui::Window*> windows;
    if (ui::Window* w = GetWnd()) windows.push_back(w);
    return windows;
}

bool CVHField::SetNotifyChanges(bool notify) {
    const bool previous = m_bNotifyChanges;
    m_bNotifyChanges = notify;
    return previous;
}

// A refused commit leaves the change pending. With notification or modify marking off, the commit
// succeeds but the editor is not marked modified.
bool CVHField::CommitChange() {
    if (!m_bCommitEnabled || !m_pEditor) return false;
    if (m_bNotifyChanges && m_bMarksModified) m_pEditor->SetModified(true);
    m_bChangePending = false;
    return true;
}

bool CVHField::HasControlIn(const ui::Window& window) const { return window.GetDlgItemHandle(m_nControlId) != 0; }

void CVHField::LoadControl() {}
int CVHField::Validate() { return kValid; }
bool CVHField::HasError() const { return m_nErrorCode != kValid; }

// The field must be recorded first, since ShowErrorText shows a message only for the editor's
// focused field.
void CVHField::OnSetFocus(ui::HWND) {
    if (!IsAttached()) return;
    m_pEditor->SetFocusedField(this);
    ShowErrorText();
}

void CVHField::OnKillFocus(ui::HWND) {
    if (!m_pEditor) return;
    if (m_bChangePending) {
        // Read before m_nErrorCode is overwritten, because HasError looks at that member. The new
        // code must in turn be stored before the editor is told, as the editor may ask all its
        // fields for errors.
        const bool hadError = HasError();
        const int code = Validate();
        m_nErrorCode = code;
        SetErrorText(code);
        if (code == kValid) {
            CommitChange();
            if (hadError) m_pEditor->OnFieldErrorCleared(this);
        } else if (!hadError) {
            // The change stays pending, so the next focus loss validates again.
            m_pEditor->OnFieldErrorRaised(this);
        }
    }
    // Cleared only if it still names this field, so another field recorded meanwhile keeps its
    // place.
    if (m_pEditor && m_pEditor->GetFocusedField() == this) m_pEditor->SetFocusedField(nullptr);
}

void CVHField::SetErrorText(int code) {
    if (code == kValid) m_MessageText.Empty();
    else m_MessageText = CStr(ErrorTextId(code));
}

void CVHField::ShowErrorText() {
    if (IsAttached() && IsActive() && m_pEditor->GetFocusedField() == this) m_pEditor->ShowFieldMessage(m_MessageText);
}

void CVHField::NotifyModified() {
    if (IsAttached() && m_bMarksModified) m_pEditor->SetModified(true);
}

// With `show` false only the code changes and the message text stays as it was. If code 1 is set
// and code 2 arrives, code 1 remains and the editor is not told again.
void CVHField::SetError(bool clear, int code, bool show) {
    if (clear) {
        if (!HasError()) return;
        m_nErrorCode = kValid;
        if (m_pEditor) m_pEditor->OnFieldErrorCleared(this);
        if (show) {
            SetErrorText(kValid);
            ShowErrorText();
        }
        return;
    }
    if (HasError()) return;  // the first code stands
    m_nErrorCode = code;
    if (show) {
        SetErrorText(code);
        ShowErrorText();
    }
    if (m_pEditor) m_pEditor->OnFieldErrorRaised(this);
}

void CVHField::Invalidate(bool erase) {
    if (ui::Window* w = GetWnd()) w->Invalidate(erase);
}

// State 0 means nothing was asked for, so the control keeps what it was created with.
void CVHField::ApplyRememberedState() {
    if (m_nVisibility != 0) Show(m_nVisibility == 1);
    if (m_nEnableState == 3) Enable(true);
    else if (m_nEnableState != 0) Disable();
}

bool CVHField::AttachWindowControl(CVHEditorBase* editor, bool applyText) {
    ui::Window* control = GetControlObject();
    if (control->Exists()) return true;
    // The qualified call runs the base check only; an override of AttachEditor that attaches
    // through this method would otherwise call itself without end.
    if (!CVHField::AttachEditor(editor)) return false;
    ui::Window* window = m_pEditor->GetWindow();
    const ui::HWND handle = m_nControlId != 0 ? window->GetDlgItemHandle(m_nControlId) : 0;
    if (!handle || !control->SubclassWindow(handle)) return false;
    ApplyRememberedState();
    // An empty remembered text leaves the control's own text in place.
    if (applyText && !m_Text.IsEmpty()) SetText(m_Text);
    return true;
}

// The control is attached once, but LoadControl runs on every successful call.
bool CVHField::AttachAndLoad(CVHEditorBase* editor) {
    if (!GetControlObject()->Exists() && !AttachWindowControl(editor)) return false;
    LoadControl();
    return true;
}
