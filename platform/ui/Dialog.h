#pragma once
// Dialogs from templates, modal and modeless.

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Window.h"

namespace ui {

class Dialog : public Window {
public:
    // `templateId` names a template of the resource library; 0 with SetTemplate.
    explicit Dialog(unsigned templateId = 0, Window* parent = nullptr);
    ~Dialog() override;

    void SetTemplate(DialogTemplate dialogTemplate);
    unsigned GetTemplateId() const;

    // Runs the dialog modally through the modal-interaction service: answers the code given
    // to EndDialog, or -1 when the window could not be made (no template).
    int DoModal();
    // Creates the dialog modeless and shows it when its style says visible.
    bool Create(Window* parent = nullptr);
    // Creates it modeless as a child window of `parent` at the template's place in its client
    // area (a page inside a window), shown when its style says visible.
    bool CreateChild(Window* parent);
    // Ends a modal dialog with `result` (hides it; DoModal returns once its loop sees it).
    // A modeless dialog is destroyed.
    void EndDialog(int result);
    bool IsModal() const;
    bool IsEnded() const;
    int GetResult() const;

    // The id of the default push button (IDOK when the template marks none).
    int GetDefaultId() const;

    static const MessageMap* Map();

protected:
    const MessageMap* GetMessageMap() const override { return Map(); }
    // WM_INITDIALOG: answer true to let the layer focus the first tab stop.
    virtual bool OnInitDialog() { return true; }
    // IDOK and IDCANCEL. A dialog that must stay open does not call EndDialog.
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }

private:
    friend struct DialogAccess;
    bool CreateWindowFromTemplate(Window* parent, bool modal, bool child = false);
    bool CreateModeless(Window* parent, bool child);
    LResult HandleInitDialog(WParam, LParam);
    void HandleOk();
    void HandleCancel();
    LResult HandleClose(WParam, LParam);
    struct Data;
    std::unique_ptr<Data> const data_;
    HWND pendingFocus_ = 0;
};

} // namespace ui
