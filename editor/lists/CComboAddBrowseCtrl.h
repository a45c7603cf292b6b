#pragma once
// A combo of the data files of one kind: the file behind each line (a line's item value indexes
// the file list, -1 for lines without a file), the watch on the kind's folders, the browse entry
// that fetches a file from anywhere through the file selector, and the attribute filters a
// listed file must pass. The chosen file's display text is bound to a text of the edited object.
//
// The file selector, the shell libraries and the main frame live above the editor framework;
// the program installs what the combos need of them (FileComboServices).

#include "editor/lists/CVHComboBoxField.h"
#include "foundation/CFileSpec.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CCoordSubset;
class CFileSelectorInfo;

struct SAttrCriterion {
    bool mustEqual = false;
    CStr text;
    std::int16_t attributeId = 0;
};

// Asked whether a chosen file that does not exist may be created. The only hook answers no.
class CComboBrowseCreate {
public:
    virtual ~CComboBrowseCreate() = default;
    virtual bool CanCreate() { return false; }
    virtual CCoordSubset* Create(const CFileSpec&) { return nullptr; }
};

// A line being prepared; `file` is empty for a line without a file.
struct SFileComboEntry {
    CStr displayText;
    CFileSpec file;
    bool marked = false;
};

// What the browse entry asks of the file selector: a request of kind 4 with this title and OK
// caption, single selection, the file type of the pattern, and the applications of the
// excluded categories left out of the listing.
struct SFileComboBrowse {
    CStr title;
    CStr okCaption;
    bool mustExist = false;
    CStr startLocation;
    std::int32_t fileTypeId = 0;
    std::vector<std::int32_t> excludedCategories;
};

struct SFileComboServices {
    // The folders of a shell library; nonzero when it is none.
    std::function<int(const CFileSpec& library, std::vector<CFileSpec>& folders)> libraryFolders;
    // The library path of a directory kind when that kind uses a library, else empty.
    std::function<CStr(std::int32_t kind)> libraryPathOfKind;
    // Runs the file selector; false when cancelled.
    std::function<bool(const SFileComboBrowse& request, CFileSpec& chosen)> browse;
    // The data object of the main frame's active editor container, or null.
    std::function<CCoordSubset*()> activeDocument;
};
SFileComboServices& FileComboServices();

class CComboAddBrowseCtrl : public CVHComboBoxField {
public:
    static constexpr std::int16_t kClearFilters = 0x7FFF;
    static constexpr std::int16_t kDisplayAttribute = 4;
    // The bullet and space before the browse label.
    static const CStr& BrowsePrefix();

    CComboAddBrowseCtrl(int controlId, CStr& boundText, CFileSelectorInfo& record, const CStr& pattern);
    ~CComboAddBrowseCtrl() override;

    // Brings the list up to date; the base only appends the browse entry.
    virtual void RefreshList() { AddBrowseEntry(); }

    bool AttachEditor(CVHEditorBase* editor) override;
    void* GetBoundData() const override { return &m_bound; }
    CStr GetItemText(int index) override;
    bool OnSelChange() override { return true; }
    void OnEditChange() override { m_bound = GetEditText(); }

    void AddAttributeFilter(std::int16_t attributeId, const CStr& text, bool mustEqual);
    void AddAttributeFilterValue(std::int16_t attributeId, int value);
    const std::vector<SAttrCriterion>& GetAttributeFilters() const { return m_filters; }
    void ShowBrowseEntry(bool show) { m_showBrowseEntry = show; }
    void SetCreateHook(std::shared_ptr<CComboBrowseCreate> hook) { m_createHook = std::move(hook); }
    virtual void SetBoundText(const CStr& text);
    const CStr& GetBoundText() const { return m_bound; }

    // The control's text for a combo with an edit part, else empty.
    CStr GetEditText();
    bool IsBrowseEntryText(const CStr& text) const;
    const CStr& GetBrowseLabel() const { return m_browseLabel; }
    const CStr& GetPattern() const { return m_pattern; }
    const std::vector<CFileSpec>& GetFiles() const { return m_files; }
    bool IsFolderLibrary() const { return m_folderIsLibrary; }
    int GetPreviousSelection() const { return m_previousSelection; }

    // Whether a folder of the kind changed since the last look (every folder counts once when
    // first seen); the stored stamps are brought up to date.
    bool FoldersChanged();
    // Takes the folders' current times as seen, after a rebuild: reading the folder database
    // writes beside the files, which is no change of the kind's files.
    void RestampFolders();
    bool PassesAttributeFilters(const CFileSpec& file) const;

    // After a user selection: 0 nothing or a cancelled browse, 1 the line chosen before, 2 a
    // new line. The browse entry runs the file selector, excluding other applications' files
    // when `dataObjectType` is one of the application types.
    int ResolveSelection(std::int16_t attributeId, std::uint16_t dataObjectType);
    // The same for the type of the active editor's document (adsorptives: type 0).
    int ResolveSelectionForActiveEditor(std::int16_t attributeId);

protected:
    void AddBrowseEntry();
    // Merges a file line with the first line's text into it (when the first has no file and
    // `merge`), then rebuilds the control and the file list from `lines`.
    void FillLines(std::deque<SFileComboEntry>& lines, bool merge);
    CStr& BoundText() const { return m_bound; }
    CFileSelectorInfo& GetRecord() const { return m_record; }
    void RememberSelection() {
        if (GetWnd()) m_previousSelection = GetCurSel();
    }

    std::vector<CFileSpec> m_files;

private:
    // The browse location's folders: the library's, or the location itself.
    std::vector<CStr> CurrentFolders() const;

    CStr& m_bound;
    CStr m_browseLabel;
    CStr m_pattern;
    CFileSelectorInfo& m_record;
    bool m_folderIsLibrary = false;
    int m_previousSelection = -1;
    std::map<std::u16string, std::int64_t> m_folderStamps;
    std::shared_ptr<CComboBrowseCreate> m_createHook;
    bool m_showBrowseEntry = true;
    std::vector<SAttrCriterion> m_filters;
};

// The file-type table's entry for a pattern's extension: its type id and directory kind
// (the table's first entry, kind 13, when none matches).
struct SFilePatternType {
    std::int32_t typeId = 0;
    std::int32_t kind = 13;
};
SFilePatternType FindPatternType(const CStr& pattern);
