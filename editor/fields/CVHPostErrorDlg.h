#pragma once
// Shows an error report text, with one or two buttons.

#include "editor/fields/CVHFormDialog.h"

class CVHPostErrorDlg : public CVHFormDialog {
public:
    // The text control of both templates.
    static constexpr int kMessageControl = 1007;

    // Template 1259 when `firstTemplate`, else 1263. Empty captions keep the template's.
    CVHPostErrorDlg(ui::Window* parent, const CStr& message, bool firstTemplate, int twoButtons,
                    const CStr& okCaption = CStr(), const CStr& cancelCaption = CStr());
    ~CVHPostErrorDlg() override;

protected:
    bool OnInitDialog() override;

private:
    CStr m_Message;
    CStr m_OkCaption;
    CStr m_CancelCaption;
    int m_nTwoButtons;
};
