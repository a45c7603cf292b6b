#pragma once
// The About box: the program's name, maker, version with the source revision, rights and
// trademarks from the program's version data, and the main window's icon.

#include "editor/fields/CVHFormDialog.h"

class CAboutDlg : public CVHFormDialog {
public:
    static constexpr int kTemplateId = 999;
    enum : int { IDC_COMPANY = 101, IDC_PRODUCT = 102, IDC_VERSION = 103, IDC_COPYRIGHT = 104, IDC_TRADEMARKS = 105,
                 IDC_ICON = 106 };

    explicit CAboutDlg(ui::Window* owner);
    bool AttachFields() override;
};
