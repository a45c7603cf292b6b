#pragma once
// The program's file dialog for every request kind but 11: its filters, property columns,
// item filter and the checks of its event handler. The dialog itself is the window layer's
// file dialog, run through the modal service.

#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <vector>

class CFileSelector;
class CIniFile;
class CFileFilterList;
struct SFileFilter;

// 1 when the user chose (the selected files are filled), 2 when cancelled or failed.
int RunShellFileDialog(CFileSelector& selector, CFileSpec& result, CStr& resultText);

// A property column of the detail view: the key's format id (braced GUID text) and property id.
struct SColumnKey {
    CStr formatId;
    std::int32_t propertyId = 0;
    bool operator==(const SColumnKey& other) const {
        return formatId.CompareNoCase(other.formatId) == 0 && propertyId == other.propertyId;
    }
};
namespace columnkeys {
SColumnKey Name();
SColumnKey DateModified();
SColumnKey FileId();
SColumnKey Status();
} // namespace columnkeys

constexpr int kMaxStoredColumns = 20;
// [FileSelector] "ColumnCount", "ColumnUID%d", "ColumnPID%d" of the program's .INI file; at
// most 20 are read or written.
std::vector<SColumnKey> LoadColumnSettings();
std::vector<SColumnKey> LoadColumnSettings(const CIniFile& ini);
void SaveColumnSettings(const std::vector<SColumnKey>& columns);
// The stored columns, else name, file id (not for kind 10), status (with a status filter), date.
std::vector<SColumnKey> GetDialogColumns(const CFileSelector& selector);

// Kind 10's named patterns: filled by the import formats; kind 10 offers what is registered.
void RegisterNamedPattern(const CStr& name, const CStr& pattern);
const std::vector<SFileFilter>& GetNamedPatterns();
void ClearNamedPatterns();
CStr GetFirstNamedPattern();

// The filter list in the dialog's terms.
std::vector<SFileFilter> MakeFilterSpecs(const CFileFilterList& list);
// 1-based: the first filter with the default extension's extension (a combined first filter is
// skipped); 1 when none.
int FindDefaultFilterIndex(const CFileFilterList& list);
// Mode 0 the name, 1 the pattern, 2 both, else empty.
CStr GetFilterText(const CFileFilterList& list, int index, int mode);

// The default-extension rule: a name without extension gets the default extension; one whose
// extension is a file type's and a filter's keeps it; any other gets the default extension
// appended. A wildcard default extension (".*") is never appended.
CStr ApplyDefaultExtension(const CStr& name, const CFileFilterList& list);
// Whether the name's extension is one of the filters' patterns (ignoring case).
bool MatchesFilterExtension(const CStr& name, const CFileFilterList& list);

// The item filter's status test: with mask 0 bit 128 hides; a mask below 256 must share a bit
// with the translated status; a mask of 256 or more tests the status as stored.
bool IsStatusShown(std::int32_t status, std::uint32_t mask);
// The item filter: folders and links shown; the program's work files hidden; other files by
// extension, status, application id.
bool IncludeItem(const CFileSelector& selector, const CFileSpec& file, bool folder);

// What the event handler decides when OK is pressed on a name.
struct SFileOkVerdict {
    enum EKind { Accept, Refuse, Resubmit } kind = Accept;
    CStr newName;  // for Resubmit: the name the dialog takes before it presses OK again
};

// The event handler of one run.
class CDialogEventHandler {
public:
    explicit CDialogEventHandler(CFileSelector& selector);

    // `path` is the chosen file's full path; `resubmitted` when the dialog pressed OK itself.
    SFileOkVerdict OnFileOk(const CFileSpec& path, bool resubmitted, bool isFolder);
    // True allows the move.
    bool OnFolderChanging(const CFileSpec& folder);
    // `pattern` is the chosen type's pattern; answers the file name the dialog should show
    // (empty: leave it). The type picks the directory record; after the first type change
    // `folder` (when given) receives the folder the dialog moves to (empty: it stays).
    CStr OnTypeChange(const CStr& pattern, const CStr& typedName, CStr* folder = nullptr);
    // True lets the dialog overwrite (after its own confirmation).
    bool OnOverwrite(const CFileSpec& path);

private:
    // Where a type change takes the dialog: `chosen` is the type's pattern as the handler took it.
    CStr FolderOfType(const CStr& chosen, const CStr& pattern) const;

    CFileSelector& m_Selector;
    bool m_bFirstFolderChange = true;
    bool m_bFirstTypeChange = true;
};
