#pragma once
// The combo that edits the adsorptive held inside a data object: its first line is the local
// copy's name, the further lines the adsorptive files; choosing a file (or browsing for one)
// loads that file's properties into the local copy. The snapshot taken at construction lets an
// editor give the copy back when its changes are cancelled.

#include "editor/lists/CComboAddBrowseCtrl.h"
#include "foundation/CContainerSnapshot.h"

#include <functional>

class CCoordSubset;

// Opens `file` as an adsorptive document, copies its record into `local` and, when asked,
// empties the copy's compressibility table; false when nothing was loaded. The adsorptive data
// installs it.
using LocalAdsorptiveLoader = std::function<bool(const CFileSpec& file, CCoordSubset& local, bool resetCompressibility)>;
LocalAdsorptiveLoader& LocalAdsorptiveLoaderHook();

class CLocalAdsorptiveCombo : public CComboAddBrowseCtrl {
public:
    CLocalAdsorptiveCombo(int controlId, CCoordSubset& localAdsorptive);

    bool AttachEditor(CVHEditorBase* editor) override;
    void LoadControl() override;
    bool OnSelChange() override;
    void OnEditChange() override;
    void OnDropDown() override;

    void SetResetCompressibility(bool reset) { m_resetCompressibility = reset; }
    bool GetResetCompressibility() const { return m_resetCompressibility; }
    void RestoreSnapshot();
    void RebuildList();

private:
    CCoordSubset& m_local;
    CFileSpec m_folder;
    bool m_resetCompressibility = false;
    CContainerSnapshot m_snapshot;
};
