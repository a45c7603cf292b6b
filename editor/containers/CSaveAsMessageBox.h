#pragma once
// The question asked before saving a document that another application wrote: the message and
// OK (go on to Save As) or Cancel, titled with the document window's title.

#include "editor/fields/CVHFormDialog.h"
#include "foundation/CStr.h"

class CVHStaticField;

class CSaveAsMessageBox : public CVHFormDialog {
public:
    static constexpr int kTemplateId = 1258;
    static constexpr int kMessageControl = 1022;

    CSaveAsMessageBox(ui::Window* parent, const CStr& message, const CStr& title);

protected:
    bool OnInitDialog() override;

private:
    CStr m_message;
    CStr m_title;
    CVHStaticField* m_pText = nullptr;
};
