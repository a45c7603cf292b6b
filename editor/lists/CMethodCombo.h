#pragma once
// The combo of method files: the "*.MTH" files of the methods folder by name, then the browse
// entry. The chosen file's name is the bound text; a user's choice fires event 2.

#include "editor/lists/CVHComboBoxField.h"
#include "foundation/CFileSpec.h"

#include <vector>

class CMethodCombo : public CVHComboBoxField {
public:
    CMethodCombo(int controlId, CStr* boundText, CStr folder);

    bool AttachEditor(CVHEditorBase* editor) override;
    bool CommitChange() override;
    // Selects the line of the bound text's file, none when it is not listed.
    void LoadControl() override;
    // The file on the selected line; false for the browse entry or no selection.
    bool GetSelectedFile(CFileSpec& file);
    const std::vector<CFileSpec>& GetFiles() const { return m_files; }

private:
    void RebuildList();

    CStr* m_pBound;
    CStr m_folder;
    std::vector<CFileSpec> m_files;
};
