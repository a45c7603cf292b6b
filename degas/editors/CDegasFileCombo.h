#pragma once
// The combo of degas files ("*.DEG") of the degas documents' folder by name, then the browse
// entry; the document's own file, when listed, is selected. A user's choice fires event 2.
// Kept to the degas editors until the document commands' file combo can take its place.

#include "editor/lists/CVHComboBoxField.h"
#include "foundation/CFileSpec.h"

#include <vector>

class CDegasFileCombo : public CVHComboBoxField {
public:
    // `current`: the document's own file (may be empty).
    CDegasFileCombo(int controlId, CStr folder, CFileSpec current);

    bool AttachEditor(CVHEditorBase* editor) override;
    void LoadControl() override;
    // The file on the selected line; false for the browse entry or no selection.
    bool GetSelectedFile(CFileSpec& file);
    const std::vector<CFileSpec>& GetFiles() const { return m_files; }
    void RebuildList();
    // Lists another folder from now on.
    void SetFolder(const CStr& folder) { m_folder = folder; }

private:
    CStr m_folder;
    CFileSpec m_current;
    std::vector<CFileSpec> m_files;
};

// The folder of the degas documents (the file subsystem's folder of their file type).
CStr DegasDocumentFolder();
