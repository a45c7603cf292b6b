/*
 * Offers the cached adsorptive files as sources for a data object's local adsorptive. RebuildList
 * puts the local name first and the files that pass the filters after it; OnSelChange resolves the
 * choice, runs the installed loader on the local copy and rebuilds the list. Typed text goes
 * straight into the local copy's comment.
 */
#include "editor/lists/CLocalAdsorptiveCombo.h"

#include "datafiles/CCoordSubset.h"
#include "datafiles/CFileSelectorInfo.h"
#include "editor/fields/CRedrawGuard.h"
#include "editor/lists/AdsorptiveFileCache.h"
#include "editor/lists/CGasMnemonicComboBox.h"

// Holds an empty function until one is installed, so callers must test it before the call.
LocalAdsorptiveLoader& LocalAdsorptiveLoaderHook() {
    static LocalAdsorptiveLoader loader;
    return loader;
}

CLocalAdsorptiveCombo::CLocalAdsorptiveCombo(int controlId, CCoordSubset& localAdsorptive)
    : CComboAddBrowseCtrl(controlId, AdsorptiveComboScratchText(), AdsorptiveDirectoryRecord(), u"*.ADP"),
      m_local(localAdsorptive),
      m_snapshot(localAdsorptive) {
    m_folder.SetFolderPath(AdsorptiveDirectoryRecord().GetBrowseLocation());
}

bool CLocalAdsorptiveCombo::AttachEditor(CVHEditorBase* editor) {
    CComboAddBrowseCtrl::AttachEditor(editor);
    RebuildList();
    return true;
}

void CLocalAdsorptiveCombo::LoadControl() {
    {
        // The inner block ends the guard before the base's LoadControl runs; without a window it
        // gets an empty handle.
        CRedrawGuard guard(GetWnd() ? GetWnd()->GetHandle() : ui::HWND{}, true);
        RebuildList();
        if (GetWnd()) SelectString(m_local.GetComment(), true);
    }
    CComboAddBrowseCtrl::LoadControl();
}

void CLocalAdsorptiveCombo::RebuildList() {
    BoundText() = m_local.GetComment();
    std::deque<SFileComboEntry> lines;
    // This line has no file, so choosing it loads nothing. If a listed file has the same display
    // text, FillLines merges the two and the line then carries that file.
    lines.push_back({m_local.GetComment(), CFileSpec(), true});
    for (const SAdsorptiveFileRecord& record : GetAdsorptiveFileCache())
        if (PassesAttributeFilters(record.file)) lines.push_back({record.displayText, record.file, false});
    FillLines(lines, true);
    AddBrowseEntry();
    RestampFolders();
}

bool CLocalAdsorptiveCombo::OnSelChange() {
    // A cancelled browse puts the earlier line back; loading its file again would throw away
    // what was edited in the local copy since.
    if (ResolveSelectionForActiveEditor(kDisplayAttribute) == 0) return false;
    const int selected = GetCurSel();
    const std::int32_t index = selected < 0 ? -1 : GetItemValue(selected);
    if (index < 0 || static_cast<std::size_t>(index) >= m_files.size()) return false;
    // A copy, so the path does not depend on m_files while the loader runs.
    const CFileSpec file = m_files[static_cast<std::size_t>(index)];
    if (auto& load = LocalAdsorptiveLoaderHook()) load(file, m_local, m_resetCompressibility);
    // Rebuilt after loading, because the first line shows the comment, which the load may have
    // changed.
    RebuildList();
    return true;
}

void CLocalAdsorptiveCombo::OnEditChange() { m_local.SetComment(GetEditText()); }

void CLocalAdsorptiveCombo::OnDropDown() {
    // An unchanged folder keeps the list as it is; RebuildList takes the new stamps itself.
    if (FoldersChanged()) RebuildList();
}

// Leaves the lines alone; the restored name shows after the next RebuildList or LoadControl.
void CLocalAdsorptiveCombo::RestoreSnapshot() { m_snapshot.Restore(); }
