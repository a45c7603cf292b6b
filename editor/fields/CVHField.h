#pragma once
// The root of every field: one control id, the editor it reports to, the text, the validation
// code with its message, and the state a field remembers until its control exists. See the
// folder's README for the order in which an editor drives its fields.

#include "foundation/CStr.h"
#include "platform/ui/Types.h"

#include <vector>

namespace ui {
class Window;
}

class CVHEditorBase;

class CVHField {
public:
    // Validation codes; others are field-specific.
    enum : int {
        kValid = 0,
        kRequiredMissing = 1,
        kNotAcceptable = 2,
        kRefusedChar = 4,
        kWarning = 5,
    };

    explicit CVHField(int controlId);
    CVHField(CVHEditorBase* editor, int controlId);
    virtual ~CVHField();
    CVHField(const CVHField&) = delete;
    CVHField& operator=(const CVHField&) = delete;

    virtual bool AttachEditor(CVHEditorBase* editor);
    virtual void SetText(const CStr& text);
    virtual CStr GetText();
    virtual void Enable(bool enable);
    virtual void Disable();
    virtual bool IsEnabled() const;
    virtual void Show(bool show);
    virtual void Hide();
    virtual bool IsVisible() const;
    virtual bool IsActive() const;
    virtual bool HasFocus() const;
    virtual void SetFocus();
    // The control window, null while it has no window.
    virtual ui::Window* GetWnd() const = 0;
    // The control's object, also before it has a window.
    virtual ui::Window* GetControlObject() = 0;
    virtual std::vector<ui::Window*> GetWindows();
    // True when the window holds a control of this field (a radio group: any button of its run).
    virtual bool HasControlIn(const ui::Window& window) const;
    // Answers the previous value.
    virtual bool SetNotifyChanges(bool notify);
    virtual void* GetBoundData() const = 0;
    virtual bool CommitChange();
    virtual void LoadControl();
    virtual int Validate();
    virtual bool HasError() const;
    virtual void OnSetFocus(ui::HWND previous);
    virtual void OnKillFocus(ui::HWND next);
    virtual void SetErrorText(int code);
    virtual void ShowErrorText();
    virtual void NotifyModified();

    // Sets or clears an error from outside the focus path; an existing error keeps its code.
    void SetError(bool clear, int code, bool show);
    void Invalidate(bool erase);
    void ApplyRememberedState();
    void SetErrorCode(int code) { m_nErrorCode = code; }
    void DisableModifyMarking() { m_bMarksModified = false; }

    int GetControlId() const { return m_nControlId; }
    CVHEditorBase* GetEditor() const { return m_pEditor; }
    int GetErrorCode() const { return m_nErrorCode; }
    const CStr& GetMessageText() const { return m_MessageText; }
    bool GetNotifyChanges() const { return m_bNotifyChanges; }
    bool IsChangePending() const { return m_bChangePending; }
    bool IsCommitEnabled() const { return m_bCommitEnabled; }
    void SetCommitEnabled(bool enable) { m_bCommitEnabled = enable; }
    bool IsLoaded() const { return m_bLoaded; }
    void SetLoaded(bool loaded) { m_bLoaded = loaded; }
    // The editor exists and has its window.
    bool IsAttached() const;

protected:
    // The attach of window-based fields: subclasses the dialog item and applies what was
    // remembered. `applyText` false leaves the text to the caller (edit fields).
    bool AttachWindowControl(CVHEditorBase* editor, bool applyText = true);
    bool AttachAndLoad(CVHEditorBase* editor);

    CVHEditorBase* m_pEditor = nullptr;
    int m_nControlId = 0;
    CStr m_Text;
    CStr m_MessageText;
    int m_nErrorCode = 0;
    bool m_bNotifyChanges = true;
    bool m_bChangePending = false;
    bool m_bCommitEnabled = true;
    bool m_bMarksModified = true;
    int m_nVisibility = 0;   // 0 none, 1 shown, 2 hidden
    int m_nEnableState = 0;  // 0 none, 3 enabled, 4 disabled
    bool m_bLoaded = false;
};

// String 1703 with the two limits: the message of a value outside them.
CStr FormatValueLimitError(const CStr& lower, const CStr& upper);
// String 1707 with the two limits: the hint of a focused valid field.
CStr FormatValueRangeError(const CStr& lower, const CStr& upper);
