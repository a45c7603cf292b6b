#pragma once
// A form dialog with a one-part status bar below it that shows the focused field's message.

#include "editor/fields/CVHFormDialog.h"

#include <memory>

class CMessageFormDlg : public CVHFormDialog {
public:
    CMessageFormDlg(ui::Window* parent, int templateId, bool disableOkOnStart = false, bool showOnInit = true);
    ~CMessageFormDlg() override;

    bool AttachFields() override;
    void ShowFieldMessage(const CStr& text) override;
    void OnFieldErrorRaised(CVHField* field) override;
    void OnFieldErrorCleared(CVHField* field) override;
    bool CanOk() override;

    ui::Window* GetStatusBar() const;

private:
    bool m_bDisableOkOnStart;
    bool m_bShowOnInit;
    std::unique_ptr<ui::Window> m_pStatusBar;
};
