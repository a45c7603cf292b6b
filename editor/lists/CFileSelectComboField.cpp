/*
 * Builds the lines of a file combo from a folder search and tracks what the user last chose.
 * Refresh gathers the entries in a deque, FillLines turns them into control lines and m_files, and
 * the browse entry is appended last. OnSelChange stores how the selection was resolved, and
 * GetSelectedFileEx reads that state, so it hands out a file only after a selection was handled.
 * Opening the drop-down resets the state and rebuilds the list.
 */
#include "editor/lists/CFileSelectComboField.h"

#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CFolderAttributeDb.h"

namespace {
constexpr std::int16_t kTypeAttribute = 0;

// An adsorptive file of the plain maker type belongs to both of its instrument families.
bool FileComboTypeMatches(const CStr& pattern, const CStr& typeText, const CStr& filter) {
    // An empty filter lets files of every type through.
    if (filter.IsEmpty()) return true;
    // The widening goes one way: a file with the plain maker type passes either family filter, but
    // a file with a family type fails a filter naming the plain maker, since that case falls to
    // the exact comparison.
    if (pattern.CompareNoCaseText(u"*.ADP") == 0 && typeText == u"Tessmar" &&
        (filter == u"Tessmar Lumo" || filter == u"Tessmar Vantic Lumo"))
        return true;
    return typeText == filter;
}
} // namespace

CFileSelectComboField::CFileSelectComboField(int controlId, CFileSelectorInfo& record, CStr& boundText,
                                             const CStr& pattern, const CStr& defaultEntry, bool listBoundFirst,
                                             const CStr& typeFilter, std::optional<std::uint16_t> fixedObjectType)
    : CComboAddBrowseCtrl(controlId, boundText, record, pattern),
      m_listBoundFirst(listBoundFirst),
      m_typeFilter(typeFilter),
      m_hasDefaultEntry(!defaultEntry.IsEmpty()),
      m_defaultEntry(defaultEntry),
      m_fixedObjectType(fixedObjectType) {}

// The empty default text leaves m_hasDefaultEntry false, so these combos get no default line.
CFileSelectComboField::CFileSelectComboField(int controlId, CFileSelectorInfo& record, CStr& boundText,
                                             const CStr& pattern, bool listBoundFirst, const CStr& typeFilter,
                                             std::optional<std::uint16_t> fixedObjectType)
    : CFileSelectComboField(controlId, record, boundText, pattern, CStr(), listBoundFirst, typeFilter, fixedObjectType) {}

void CFileSelectComboField::SetBoundText(const CStr& text) {
    // The text is stored before the rebuild because Refresh reads it for the marked line.
    BoundText() = text;
    Refresh(true);
}

void CFileSelectComboField::OnDropDown() {
    // Without the reset, GetSelectedFile could still hand out a choice made before the list was
    // reopened.
    m_selectionState = kSelectionNone;
    Refresh(true);
}

void CFileSelectComboField::Refresh(bool force) {
    // FoldersChanged stands first so that its stamps are updated on a forced call too, where its
    // answer does not matter.
    if (!FoldersChanged() && !force) return;
    std::deque<SFileComboEntry> lines;
    if (m_hasDefaultEntry) lines.push_back({m_defaultEntry, CFileSpec(), false});
    const bool boundFirst = m_listBoundFirst && !BoundText().IsEmpty();
    // The bound text gets a marked line of its own, so it stays listed even when no file found
    // carries that description.
    if (boundFirst) lines.push_back({BoundText(), CFileSpec(), true});
    CollectFiles(lines);
    FillLines(lines, boundFirst);
    AddBrowseEntry();
    // Restamping comes last: the search in CollectFiles may touch the folders, and the next
    // Refresh(false) would otherwise rebuild for nothing.
    RestampFolders();
}

// Appends to the lines the caller has already put in and never clears them.
void CFileSelectComboField::CollectFiles(std::deque<SFileComboEntry>& lines) {
    const SFilePatternType patternType = FindPatternType(GetPattern());
    CStr location;
    // Kind 13 is also the answer for an unmatched pattern, so such patterns list the record's own
    // location.
    if (patternType.kind == 13 || m_listRecordFolder) {
        location = GetRecord().GetBrowseLocation();
    } else if (const CFileSubsystem* files = GetFileSubsystem()) {
        location = files->GetDirectoryForType(patternType.kind);
    }
    CFileManager* manager = CFileManager::GetInstance();
    // With no manager or no location the earlier lines stay, and the combo shows just those and
    // the browse entry.
    if (!manager || location.IsEmpty()) return;
    CFileSpec where;
    if (CFileSelectorInfo::IsLibraryPath(CFileSpec(location))) where = CFileSpec(location);
    else where.SetFolderPath(location);
    std::vector<SFileSearchHit> hits;
    manager->FindFilesByAttributes(where, hits, {}, {});
    const CStr extension = CFileSpec(GetPattern()).GetExtension();
    // The hits share a folder or a few: each folder text is parsed once, not once a file.
    CFileSpec folder;
    // Points at `location` or at a text inside `hits`, so `hits` must not grow, nor its folder
    // texts be moved from, during the loop.
    const CStr* folderText = nullptr;
    for (std::size_t n = 0; n < hits.size(); ++n) {
        SFileSearchHit& hit = hits[n];
        if (!FileComboTypeMatches(GetPattern(), hit.applicationName, m_typeFilter)) continue;
        const CStr& hitFolder = hit.folderText.IsEmpty() ? location : hit.folderText;
        // Only the previous folder is remembered: hits from folders A, A, B parse two texts, while
        // A, B, A parse three.
        if (!folderText || folderText->Str() != hitFolder.Str()) {
            folder = CFileSpec();
            folder.SetFolderPath(hitFolder);
            folderText = &hitFolder;
        }
        // Made in its line, so the file is not copied once more; dropped again when refused.
        SFileComboEntry& line = lines.emplace_back();
        CFileSpec& file = line.file;
        file = folder;
        file.SetFileName(hit.fileName);
        const CStr& fileExtension = file.GetExtension();
        // The extension is compared exactly first and without case only on a difference, so "mth"
        // matches "MTH". The attribute filters and AcceptFile see only files that passed it.
        if ((fileExtension.Str() != extension.Str() && fileExtension.CompareNoCase(extension) != 0) ||
            !PassesAttributeFilters(file) || !AcceptFile(file)) {
            lines.pop_back();
            continue;
        }
        line.displayText = std::move(hit.description);
        // Only hit 0 can be marked here, and only while nothing is bound and ClearSelectFirst has
        // not been called.
        line.marked = m_selectFirst && BoundText().IsEmpty() && n == 0;
    }
}

bool CFileSelectComboField::OnSelChange() {
    m_selectionState = m_fixedObjectType ? ResolveSelection(kDisplayAttribute, *m_fixedObjectType)
                                         : ResolveSelectionForActiveEditor(kDisplayAttribute);
    if (m_selectionState == kSelectionNone) return false;
    // A line without a file answers false, although the selection state stays set.
    return GetItemValue(GetCurSel()) != -1;
}

// Writes `file` and the bound text only when it returns true.
bool CFileSelectComboField::GetSelectedFileEx(CFileSpec& file, bool acceptUnchanged) {
    if (m_selectionState == kSelectionNone) return false;
    if (m_selectionState == kSelectionUnchanged && !acceptUnchanged) return false;
    const int selected = GetCurSel();
    if (selected < 0) return false;
    // The line's value tells a file line; with the browse entry hidden the last line is a file.
    const std::int32_t value = GetItemValue(selected);
    // With three files the values 0 to 2 pass; -1, the value of a line without a file, is refused
    // before it can be used as an index.
    if (value < 0 || static_cast<std::size_t>(value) >= m_files.size()) return false;
    // Written directly, not through SetBoundText, whose rebuild would renew m_files while `value`
    // still indexes the old list.
    BoundText() = GetItemText(selected);
    file = m_files[static_cast<std::size_t>(value)];
    return true;
}
