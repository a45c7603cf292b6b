#pragma once
// Command 1294: a new folder of at most 20 characters under a parent folder (the .INI folder to
// start with). OK makes it when it is not there yet and tells how that went; the dialog closes
// either way.

#include "editor/fields/CVHFormDialog.h"

class CreateDirectoryDlg : public CVHFormDialog {
public:
    static constexpr int kTemplateId = 1383;
    enum : int { IDC_PARENT = 10016, IDC_NAME = 10017 };
    static constexpr int kNameLength = 20;

    explicit CreateDirectoryDlg(ui::Window* owner);
    bool CanOk() override;
    // The folder OK makes: "<parent><name>/".
    CStr GetNewFolderPath() const;

private:
    CStr m_parent;
    CStr m_name;
};
