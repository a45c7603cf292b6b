/*
 * Runs the program's file dialog for a selector's request and applies the program's own rules to
 * it. RunShellFileDialog sets the dialog up from the request and the filter list, shows it and
 * puts the choice into the selector. While it is open, CShellDialogEvents converts the dialog's
 * calls and passes most of them to CDialogEventHandler, which checks names, folders, application
 * and status, and keeps the selector's default extension in step with the chosen type. That
 * extension is shared state: the name checks and the final result both read it. Column settings
 * live in the ini file.
 */
#include "app/fileselector/ShellFileDialog.h"

#include "datafiles/SampleStatus.h"

#include "app/fileselector/CFileFilterList.h"
#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/FileStatusTable.h"
#include "app/fileselector/LibraryFolders.h"
#include "datafiles/CDefaults.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileTypeData.h"
#include "datafiles/SampleStatus.h"
#include "foundation/CIniFile.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/ProgramFileDialog.h"

#include <cstdlib>
#include <filesystem>

#include <boost/format.hpp>

#include <algorithm>

namespace {

constexpr int kShellDialogUserAccountFlag = 7;
constexpr unsigned kFolderMissing = 1932;
constexpr unsigned kForeignApplication = 1418;
constexpr unsigned kFileMissing = 1501;
constexpr unsigned kStatusRefused = 1523;
constexpr unsigned kExtensionRefused = 1423;
constexpr unsigned kFolderNotAllowed = 3689;
constexpr unsigned kOverwriteRefused = 1503;
constexpr unsigned kReplaceQuestion = 1502;
constexpr const char16_t* kSection = u"FileSelector";
constexpr const char16_t* kSystemFormat = u"{B725F130-47EF-101A-A5F1-02608C9EEBAC}";

// One list for the whole process. Requests of kind 10 use it as their file types in place of the
// selector's filters.
std::vector<SFileFilter>& NamedPatterns() {
    static std::vector<SFileFilter> patterns;
    return patterns;
}

CStr Compose(unsigned id, const CStr& argument) { return CStr(FormatFromResource(id) % argument); }

// Null while there are no defaults; loading then gives no columns and saving does nothing.
CIniFile* Ini() {
    CDefaults* defaults = GetDefaults();
    return defaults ? &defaults->GetIniFile() : nullptr;
}

// Builds numbered ini keys: "ColumnUID" and 0 give "ColumnUID0".
CStr Key(const char16_t* prefix, int index) {
    CStr key(prefix);
    key += CStr::FromUtf8(std::to_string(index));
    return key;
}

// A pattern's extension as a spec sees it: "*.SMP" gives ".SMP".
CStr ExtensionOf(const CStr& pattern) { return CFileSpec(pattern).GetExtension(); }

bool IsWildcardExtension(const CStr& extension) {
    return extension.Str().find_first_of(u"*?") != std::u16string::npos;
}

// Lets ApplyDefaultExtension tell a real file type from a dot that is just part of a name.
bool IsFileTypeExtension(const CStr& extension) {
    for (const SFileTypeRecord& type : CFileTypeData::Table())
        if (!type.pattern.IsEmpty() && ExtensionOf(type.pattern).CompareNoCase(extension) == 0) return true;
    return false;
}

bool ContainsApplication(const std::vector<SFAttrItem>& items, const CStr& id) {
    return std::any_of(items.begin(), items.end(), [&](const SFAttrItem& item) { return item.text == id; });
}

// The file's application id passes the request's application criteria.
bool IsApplicationAccepted(const CFileSelector& selector, const CStr& id) {
    // The order sets the priority: a file without an id, or a request that accepts any
    // application, passes at once; then an exclusion beats an inclusion. An id in neither list
    // must be among the file manager's items, and without a manager it is refused.
    if (id.IsEmpty() || selector.GetRequest().acceptAnyApplication != 0) return true;
    if (ContainsApplication(selector.GetExclusionCriteria(), id)) return false;
    if (ContainsApplication(selector.GetInclusionCriteria(), id)) return true;
    CFileManager* manager = CFileManager::GetInstance();
    return manager && ContainsApplication(manager->GetApplicationItems(), id);
}

bool StatusPasses(const CFileSelector& selector, const CFileSpec& file) {
    CFileManager* manager = CFileManager::GetInstance();
    if (!manager || selector.GetStatusMask() == 0) return true;
    const auto status = static_cast<std::uint32_t>(FileStatusOf(CStr(), manager->GetFileAttribute(file, 3)));
    // One common bit is enough: mask 6 passes status 2 or 4 but not 1.
    return (status & selector.GetStatusMask()) != 0;
}

} // namespace

namespace columnkeys {
SColumnKey Name() { return {CStr(kSystemFormat), 10}; }
SColumnKey DateModified() { return {CStr(kSystemFormat), 14}; }
// RunShellFileDialog searches the column list for this key and for Status() to decide which extra
// columns get a heading.
SColumnKey FileId() { return {CStr(u"{3BA5D24E-A8A5-4D08-9C1F-ED8E3523F1B2}"), 9}; }
SColumnKey Status() { return {CStr(u"{D73652B0-49BC-4CD1-99BE-8334B872A8C6}"), 3}; }
} // namespace columnkeys

std::vector<SColumnKey> LoadColumnSettings() {
    CIniFile* ini = Ini();
    return ini ? LoadColumnSettings(*ini) : std::vector<SColumnKey>{};
}

std::vector<SColumnKey> LoadColumnSettings(const CIniFile& file) {
    std::vector<SColumnKey> columns;
    const CIniFile* ini = &file;
    int count = 0;
    ini->ReadInt(kSection, u"ColumnCount", count, 0);
    // Limits what a changed ini file can ask for; a negative count simply reads nothing.
    count = std::min(count, kMaxStoredColumns);
    for (int i = 0; i < count; ++i) {
        SColumnKey key;
        ini->ReadString(kSection, Key(u"ColumnUID", i), key.formatId, 64, CStr());
        ini->ReadInt(kSection, Key(u"ColumnPID", i), key.propertyId, 0);
        // Entries without a format id are skipped, so the result can be shorter than the stored
        // count.
        if (!key.formatId.IsEmpty()) columns.push_back(key);
    }
    return columns;
}

void SaveColumnSettings(const std::vector<SColumnKey>& columns) {
    CIniFile* ini = Ini();
    if (!ini) return;
    // Uses the same limit as loading. Pairs left over from a longer list are not removed, but
    // loading stops at the count and ignores them.
    const int count = std::min(static_cast<int>(columns.size()), kMaxStoredColumns);
    ini->WriteString(kSection, u"ColumnCount", CStr::FromUtf8(std::to_string(count)));
    for (int i = 0; i < count; ++i) {
        ini->WriteString(kSection, Key(u"ColumnUID", i), columns[static_cast<std::size_t>(i)].formatId);
        ini->WriteString(kSection, Key(u"ColumnPID", i),
                         CStr::FromUtf8(std::to_string(columns[static_cast<std::size_t>(i)].propertyId)));
    }
}

std::vector<SColumnKey> GetDialogColumns(const CFileSelector& selector) {
    std::vector<SColumnKey> columns = LoadColumnSettings();
    // A stored list wins as a whole. The request's kind and status filter matter only while
    // nothing is stored, and OnFileOk stores the list when it accepts.
    if (!columns.empty()) return columns;
    columns.push_back(columnkeys::Name());
    if (selector.GetRequest().kind != 10) columns.push_back(columnkeys::FileId());
    if (selector.GetRequest().statusFilter) columns.push_back(columnkeys::Status());
    columns.push_back(columnkeys::DateModified());
    return columns;
}

void RegisterNamedPattern(const CStr& name, const CStr& pattern) { NamedPatterns().push_back({name, pattern}); }
const std::vector<SFileFilter>& GetNamedPatterns() { return NamedPatterns(); }
void ClearNamedPatterns() { NamedPatterns().clear(); }
CStr GetFirstNamedPattern() { return NamedPatterns().empty() ? CStr() : NamedPatterns().front().pattern; }

std::vector<SFileFilter> MakeFilterSpecs(const CFileFilterList& list) { return list.GetFilters(); }

// Gives a position counted from 1, as the dialog expects. With default "*.SMP" and the filters
// "*.SMP;*.RPT" and "*.SMP", the joined first entry is passed over and the answer is 2. Without a
// match it is 1.
int FindDefaultFilterIndex(const CFileFilterList& list) {
    const CStr extension = ExtensionOf(list.GetDefaultExtension());
    const std::vector<SFileFilter>& filters = list.GetFilters();
    for (std::size_t i = 0; i < filters.size(); ++i) {
        if (i == 0 && filters[i].pattern.Str().find(u';') != std::u16string::npos) continue;
        if (ExtensionOf(filters[i].pattern).CompareNoCase(extension) == 0) return static_cast<int>(i) + 1;
    }
    return 1;
}

// `index` counts from 0 here, unlike the result of FindDefaultFilterIndex. Mode 0 gives the name,
// 1 the pattern, 2 both joined without a separator; another mode or an index out of range gives an
// empty text.
CStr GetFilterText(const CFileFilterList& list, int index, int mode) {
    if (index < 0 || index >= static_cast<int>(list.GetCount())) return CStr();
    const SFileFilter& filter = list.GetFilters()[static_cast<std::size_t>(index)];
    switch (mode) {
    case 0: return filter.name;
    case 1: return filter.pattern;
    case 2: {
        CStr text(filter.name);
        text += filter.pattern;
        return text;
    }
    default: return CStr();
    }
}

// Splits each filter at ';' and compares extensions ignoring case, so "a.rpt" matches "*.SMP;
// *.RPT" on its second piece. A name without an extension fails even against "*.*".
bool MatchesFilterExtension(const CStr& name, const CFileFilterList& list) {
    const CStr extension = CFileSpec(name).GetExtension();
    if (extension.IsEmpty()) return false;
    for (const SFileFilter& filter : list.GetFilters()) {
        std::u16string patterns = filter.pattern.Str();
        std::size_t start = 0;
        // The last piece ends at size(), which moves `start` to size() + 1 and ends the loop, so
        // substr is not called with a start past the end.
        while (start <= patterns.size()) {
            std::size_t end = patterns.find(u';', start);
            if (end == std::u16string::npos) end = patterns.size();
            CStr one(patterns.substr(start, end - start));
            one.Trim();
            const CStr own = ExtensionOf(one);
            if (own == CStr(u".*") || own.CompareNoCase(extension) == 0) return true;
            start = end + 1;
        }
    }
    return false;
}

// Keeps the name only when its extension is a known file type that the filters also allow;
// otherwise the default is added, not swapped in. With default "*.SMP", "Run.5" becomes
// "Run.5.SMP" if .5 is no file type, and "Run.RPT" becomes "Run.RPT.SMP" if the filters do not
// list reports.
CStr ApplyDefaultExtension(const CStr& name, const CFileFilterList& list) {
    const CStr defaultExtension = ExtensionOf(list.GetDefaultExtension());
    // A wildcard default such as ".*" would put a pattern character into a real file name.
    if (defaultExtension.IsEmpty() || IsWildcardExtension(defaultExtension)) return name;
    const CFileSpec spec(name);
    if (spec.GetFileName().IsEmpty()) return name;
    const CStr extension = spec.GetExtension();
    if (!extension.IsEmpty() && IsFileTypeExtension(extension) && MatchesFilterExtension(name, list)) return name;
    CStr result(name);
    result += defaultExtension;
    return result;
}

namespace {

// The file a save dialog's choice names: without an extension, the current type's. A choice
// without a name (a folder) names no file, and the extension alone would be a hidden one.
CFileSpec WithDefaultExtension(const CFileSpec& chosen, const CFileFilterList& list) {
    CFileSpec spec(chosen);
    const CStr extension = ExtensionOf(list.GetDefaultExtension());
    // Milder than ApplyDefaultExtension: an extension that is already there stays, whatever it is.
    if (!spec.GetFileName().IsEmpty() && spec.GetExtension().IsEmpty() && !IsWildcardExtension(extension))
        spec.SetExtension(extension);
    return spec;
}

} // namespace

// Three ranges of mask read the status differently. Mask 0 shows everything without bit 128. Masks
// 1 to 255 test the translated code, so status 512 counts as 32 and passes mask 32. Larger masks
// test the raw code, because translation would lose the bit: mask 512 finds status 512 only this
// way.
bool IsStatusShown(std::int32_t status, std::uint32_t mask) {
    const auto translated = static_cast<std::uint32_t>(TranslateStatus(status));
    if (mask == 0) return (translated & 128u) == 0;
    if (mask < 256) return (translated & mask) != 0;
    return (static_cast<std::uint32_t>(status) & mask) != 0;
}

// Decides whether the list offers a file. The name is tested first, so attributes are read only
// for files whose extension fits.
bool IncludeItem(const CFileSelector& selector, const CFileSpec& file, bool folder) {
    if (folder) return true;
    if (CFileSpec::IsWorkFileName(file.GetFileName())) return false;
    // A shortcut is offered whatever the filter, since its own extension says nothing about its
    // target.
    if (file.GetExtension().CompareNoCaseText(u".LNK") == 0) return true;
    if (!MatchesFilterExtension(file.GetFileName(), selector.GetFilterList())) return false;
    CFileManager* manager = CFileManager::GetInstance();
    // Used when there is no file manager. 255 contains bit 128, so the file is hidden under mask 0
    // and shown under any mask from 1 to 255.
    std::int32_t status = 255;
    CStr application;
    if (manager) {
        status = FileStatusOf(CStr(), manager->GetFileAttribute(file, 3));
        application = manager->GetFileAttribute(file, 0);
    }
    if (!IsStatusShown(status, selector.GetStatusMask())) return false;
    // A file without an application id is not judged by the criteria below.
    if (application.IsEmpty()) return true;
    // Exclusions come first, so an id in both lists stays hidden.
    if (ContainsApplication(selector.GetExclusionCriteria(), application)) return false;
    return (manager && (manager->IsKnownApplicationName(application) ||
                        ContainsApplication(manager->GetApplicationItems(), application))) ||
           ContainsApplication(selector.GetInclusionCriteria(), application);
}

// Keeps a reference, so the selector must outlive the handler.
CDialogEventHandler::CDialogEventHandler(CFileSelector& selector) : m_Selector(selector) {}

// Judges the name the user confirmed. Accept closes the matter, Refuse leaves the dialog open, and
// Resubmit returns a completed name to be tried again with `resubmitted` set. The first failing
// test decides, and messages are shown from here.
SFileOkVerdict CDialogEventHandler::OnFileOk(const CFileSpec& path, bool resubmitted, bool isFolder) {
    const SBrowseInfo& request = m_Selector.GetRequest();
    // No name, or a pattern, is no file: the dialog looks in a folder that exists instead.
    if (!isFolder && (path.GetFileName().IsEmpty() || IsWildcardExtension(path.GetFileName()))) {
        CFileSpec folder;
        folder.SetFolderPath(path.GetFolderPath());
        // Refused either way; the message appears only when the folder is missing, since a pattern
        // in an existing folder is a normal way to look around.
        if (!folder.DirectoryExists()) ShowMessage(Compose(kFolderMissing, path.GetFolderPath()), nullptr, 2);
        return {SFileOkVerdict::Refuse, {}};
    }
    // Folders and requests of kind 13 and above skip these checks; for them only the empty name
    // and pattern test above applies.
    if (request.kind < 13 && !isFolder) {
        CFileSpec folder;
        folder.SetFolderPath(path.GetFolderPath());
        if (!folder.DirectoryExists()) {
            ShowMessage(Compose(kFolderMissing, path.GetFolderPath()), nullptr, 2);
            return {SFileOkVerdict::Refuse, {}};
        }
        bool matches = MatchesFilterExtension(path.GetFileName(), m_Selector.GetFilterList());
        // A file that need not exist may carry a new name, so the extension is completed instead
        // of refused. After that step the filter no longer counts against it.
        if (!request.mustExist) {
            const CStr renamed = ApplyDefaultExtension(path.GetFileName(), m_Selector.GetFilterList());
            // One self-resubmit per press: the renamed name is not renamed again.
            if (renamed != path.GetFileName() && !resubmitted) return {SFileOkVerdict::Resubmit, renamed};
            matches = true;
        }
        if (!matches) {
            ShowMessageId(kExtensionRefused, m_Selector.GetOwnerWindow());
            return {SFileOkVerdict::Refuse, {}};
        }
        // Done before the application, existence and status checks, so a refusal by one of those
        // does not undo it.
        m_Selector.ChangeFolder(path);
        CFileManager* manager = CFileManager::GetInstance();
        if (path.Exists() && manager) {
            const CStr application = manager->GetFileAttribute(path, 0);
            if (!IsApplicationAccepted(m_Selector, application)) {
                const CStr text(FormatFromResource(kForeignApplication) % path.GetFileName() % application);
                ShowMessage(text, m_Selector.GetOwnerWindow());
                return {SFileOkVerdict::Refuse, {}};
            }
        }
        // A missing file is a question, not an error: anything but cancel goes on. Kind 2 saves a
        // file, where a new name is normal, and is not asked.
        if (request.kind != 2 && !path.Exists()) {
            SLogAnswer answer = kAnswerNotAsked;
            AskOkCancel(answer, Compose(kFileMissing, path.GetFileName()), m_Selector.GetOwnerWindow());
            if (AnswerIsCancel(answer)) return {SFileOkVerdict::Refuse, {}};
        }
        // Only an existing file has a status to test; a missing one confirmed above goes through.
        if (path.Exists() && !StatusPasses(m_Selector, path)) {
            ShowMessageId(kStatusRefused, m_Selector.GetOwnerWindow());
            return {SFileOkVerdict::Refuse, {}};
        }
    }
    // Reached only on acceptance, so a cancelled or refused dialog leaves the stored columns
    // alone.
    SaveColumnSettings(GetDialogColumns(m_Selector));
    return {SFileOkVerdict::Accept, {}};
}

// The first change passes unchecked, so the dialog can open in its starting folder. Later ones are
// limited only in user-account mode, where an empty path is refused silently and a folder that is
// not allowed with a message.
bool CDialogEventHandler::OnFolderChanging(const CFileSpec& folder) {
    if (m_bFirstFolderChange) {
        m_bFirstFolderChange = false;
        return true;
    }
    if (!GetOptionFlag(kShellDialogUserAccountFlag)) return true;
    if (folder.GetFolderPath().IsEmpty()) return false;
    if (!CFileSelectorInfo::IsAllowedFolder(folder)) {
        ShowMessageId(kFolderNotAllowed, m_Selector.GetOwnerWindow());
        return false;
    }
    return true;
}

// Finds the folder to show after a change of type; an empty result means stay where you are.
// Requests of kind 13 and above prefer the library of the file type, then the directory record.
CStr CDialogEventHandler::FolderOfType(const CStr& chosen, const CStr& pattern) const {
    const SBrowseInfo& request = m_Selector.GetRequest();
    const CFileSelectorInfo* record = m_Selector.GetDirectoryInfo();
    if (!record || request.kind == 10 || request.IsFolderKind()) return CStr();
    const CStr extension = ExtensionOf(chosen);
    if (request.kind >= 13) {
        for (const SFileTypeRecord& type : CFileTypeData::Table())
            if (!type.pattern.IsEmpty() && ExtensionOf(type.pattern).CompareNoCase(extension) == 0) {
                // The first file type with this extension decides. If its library gives no save
                // folder, the search ends and the record's folder is used.
                const CFileSpec library = GetLibraryDefaultSaveFolder(type.category);
                if (!library.GetFolderPath().IsEmpty()) return library.GetFolderPath();
                break;
            }
        return record->GetFolder();
    }
    // An open dialog has no libraries to reach each type's folder by: one type of its own takes
    // the dialog to its folder; a joined list or all files leave it where it is.
    if (pattern.Str().find(u';') != std::u16string::npos || IsWildcardExtension(extension)) return CStr();
    return record->GetFolder();
}

// Makes `pattern` the current type: sets the selector's default extension, switches its directory
// and works out the name to show. An empty return means the name in the dialog stays.
CStr CDialogEventHandler::OnTypeChange(const CStr& pattern, const CStr& typedName, CStr* folder) {
    CStr chosen(pattern);
    // A joined list stands for its first pattern.
    if (const std::size_t semi = chosen.Str().find(u';'); semi != std::u16string::npos) {
        chosen = CStr(chosen.Str().substr(0, semi));
        chosen.Trim();
    }
    CFileSpec spec;
    spec.SetFileName(chosen);
    // "All files" would leave names without an extension: samples are the program's files.
    if (spec.GetExtension() == CStr(u".*")) spec.SetExtension(u".SMP");
    // For "*.SMP;*.RPT" this gives "*.SMP", which later name checks and the final result use as
    // the default.
    CStr current(u"*");
    current += spec.GetExtension();
    m_Selector.GetFilterList().SetDefaultExtension(current);
    // The typed name is preferred, then the initial one, then "*". Typing "Run7.RPT" and choosing
    // "*.SMP" therefore shows "Run7.SMP".
    CStr base = CFileSpec(typedName).GetName();
    if (base.IsEmpty()) base = CFileSpec(m_Selector.GetInitialFileName()).GetName();
    if (base.IsEmpty()) base = CStr(u"*");
    CFileSpec named;
    named.SetNameAndExtension(base, spec.GetExtension());
    CStr shown;
    // The first call sets the extension and directory but returns no name or folder, so what the
    // dialog was opened with is not overwritten.
    if (!spec.GetFileName().IsEmpty() && !m_bFirstTypeChange) shown = named.GetFileName();
    // Must come before FolderOfType, which reads the selector's directory record.
    m_Selector.ApplyFileTypeDirectory(spec);
    if (folder && !m_bFirstTypeChange) *folder = FolderOfType(chosen, pattern);
    m_bFirstTypeChange = false;
    return shown;
}

// Without confirmOverwrite the answer is a refusal with a message, not silent replacement. The
// flag chooses between asking and forbidding.
bool CDialogEventHandler::OnOverwrite(const CFileSpec& path) {
    if (m_Selector.GetRequest().confirmOverwrite) {
        // The question the system's dialog would ask, through the program's message service.
        SLogAnswer answer = kAnswerNotAsked;
        AskYesNo(answer, Compose(kReplaceQuestion, path.GetFullPath()), m_Selector.GetOwnerWindow());
        return AnswerIsFirst(answer);
    }
    ShowMessage(Compose(kOverwriteRefused, path.GetFileName()), m_Selector.GetOwnerWindow());
    return false;
}

namespace {

// The program file dialog's events, answered by the selector's handler.
class CShellDialogEvents : public ui::FileDialogEvents {
public:
    // Both arguments are held by reference. RunShellFileDialog declares the type list before this
    // object, so the list is destroyed after it.
    CShellDialogEvents(CFileSelector& selector, const std::vector<SFileFilter>& types)
        : m_Selector(selector), m_Handler(selector), m_Types(types) {}

    // Translates between the dialog's strings and the handler's specs, and adds the overwrite
    // check for names that will get an extension after the dialog closes.
    Verdict OnFileOk(ui::ProgramFileDialog&, const std::u16string& path, bool resubmitted, std::u16string& newName) override {
        const bool folder = m_Selector.GetRequest().IsFolderKind();
        CFileSpec spec;
        // The whole path goes in as a folder, so its last part is not taken for a file name.
        if (folder) spec.SetFolderPath(CStr(path));
        else spec.Assign(CStr(path));
        // A name typed without an extension is saved with the type's (see RunShellFileDialog):
        // that file is the one a save replaces. One with its extension was asked about already.
        if (!folder && m_Selector.GetRequest().kind > 12 && !spec.GetFileName().IsEmpty()) {
            const CFileSpec saved = WithDefaultExtension(spec, m_Selector.GetFilterList());
            // Typing "Run7" with type "*.SMP" asks about an existing "Run7.SMP". If both specs are
            // equal there was nothing to complete, and no question is asked here.
            if (!(saved == spec) && saved.Exists() && !m_Handler.OnOverwrite(saved)) return Verdict::Refuse;
        }
        const SFileOkVerdict verdict = m_Handler.OnFileOk(spec, resubmitted, folder);
        // The new name is handed back only for a resubmit; otherwise the dialog's own text stays.
        if (verdict.kind == SFileOkVerdict::Resubmit) newName = verdict.newName.Str();
        return verdict.kind == SFileOkVerdict::Accept ? Verdict::Accept
               : verdict.kind == SFileOkVerdict::Resubmit ? Verdict::Resubmit
                                                          : Verdict::Refuse;
    }
    bool OnFolderChanging(ui::ProgramFileDialog&, const std::u16string& folder) override {
        CFileSpec spec;
        spec.SetFolderPath(CStr(folder));
        return m_Handler.OnFolderChanging(spec);
    }
    void OnTypeChange(ui::ProgramFileDialog& dialog, int index) override {
        // The dialog counts types from 1; an index outside the list is ignored.
        if (index < 1 || index > static_cast<int>(m_Types.size())) return;
        CStr folder;
        const CStr shown = m_Handler.OnTypeChange(m_Types[static_cast<std::size_t>(index - 1)].pattern, CStr(dialog.GetFileName()), &folder);
        // Empty results mean no change, so the current folder or name is kept.
        if (!folder.IsEmpty()) dialog.SetFolder(folder.Str());
        if (!shown.IsEmpty()) dialog.SetFileName(shown.Str());
    }
    bool OnOverwrite(ui::ProgramFileDialog&, const std::u16string& path) override {
        return m_Handler.OnOverwrite(CFileSpec(CStr(path)));
    }
    bool IncludeItem(const std::u16string& path) override {
        const CFileSpec file{CStr(path)};
        // A work file of the program is never offered, whatever the kind of request.
        if (CFileSpec::IsWorkFileName(file.GetFileName())) return false;
        // Save requests and kinds 1, 2 and 10 show all other files; the remaining kinds go through
        // the full filter.
        const std::int32_t kind = m_Selector.GetRequest().kind;
        if (m_Selector.GetRequest().IsSaveKind() || kind < 3 || kind == 10) return true;
        // The leading :: is needed, because this method hides the free function of the same name.
        return ::IncludeItem(m_Selector, file, false);
    }
    std::u16string ColumnText(const std::u16string& path, int column) override {
        CFileManager* manager = CFileManager::GetInstance();
        if (!manager) return {};
        const CFileSpec file{CStr(path)};
        if (column == 0) return manager->GetFileAttribute(file, 0).Str();
        const CStr status = manager->GetFileAttribute(file, 3);
        if (status.IsEmpty()) return {};
        // The stored status is text that starts with a number. A code of 256 is looked up as 16;
        // if the loaded table has no entry for it, as with the application's rows, the stored text
        // is shown unchanged.
        const CStr text = GetStatusText(TranslateStatus(LeadingInteger(status)));
        return text.IsEmpty() ? status.Str() : text.Str();
    }

private:
    CFileSelector& m_Selector;
    CDialogEventHandler m_Handler;
    const std::vector<SFileFilter>& m_Types;
};

// Collects the shortcut folders in the order offered: the ini folder, Documents, home and the
// root. The root is added unconditionally, so the list is not empty.
std::vector<std::u16string> Places() {
    std::vector<std::u16string> places;
    if (CDefaults* defaults = GetDefaults()) places.push_back(defaults->GetIniFolder().GetFolderPath().Str());
    if (const char* home = std::getenv("HOME"); home && *home) {
        const std::filesystem::path documents = std::filesystem::path(home) / "Documents";
        std::error_code error;
        // The form with an error code does not throw; a folder that cannot be examined is just
        // left out.
        if (std::filesystem::is_directory(documents, error)) places.push_back(CStr::FromUtf8(documents.string()).Str());
        places.push_back(CStr::FromUtf8(home).Str());
    }
    places.push_back(u"/");
    return places;
}

} // namespace

// Returns 1 with `result`, `resultText` and the selector's file list filled, or 2 when the user
// cancels or no usable name remains.
int RunShellFileDialog(CFileSelector& selector, CFileSpec& result, CStr& resultText) {
    const SBrowseInfo& request = selector.GetRequest();
    // The named patterns also go into the selector's own filter list, because the name checks and
    // the default type index read that list rather than `types`.
    if (request.kind == 10)
        for (const SFileFilter& named : GetNamedPatterns()) selector.GetFilterList().Add(named);
    const std::vector<SFileFilter> types = request.kind == 10 ? GetNamedPatterns() : MakeFilterSpecs(selector.GetFilterList());
    CShellDialogEvents events(selector, types);

    ui::ProgramFileDialog dialog;
    dialog.SetEvents(&events);
    // True for the saving kinds 2, 14 and 15; the folder request, 12, stays outside.
    const bool save = request.kind == 2 || request.kind > 12;
    dialog.SetSave(save);
    dialog.SetPickFolders(request.IsFolderKind());
    // Saving names one file, so the request's multi-select is ignored there.
    dialog.SetMultiSelect(!save && request.multiSelect);
    dialog.SetMustExist(request.mustExist);
    dialog.SetTitle(request.title.Str());
    CStr okLabel = save ? CStr() : request.okCaption;
    // Save dialogs use one fixed label in place of the request's own caption.
    if (save) okLabel.LoadString(2422);
    dialog.SetOkLabel(okLabel.Str());
    dialog.SetPlaces(Places());
    // Picking a folder needs no types, file name or extra columns, so these stay unset.
    if (!request.IsFolderKind()) {
        std::vector<ui::FileDialogType> dialogTypes;
        for (const SFileFilter& type : types) dialogTypes.push_back({type.name.Str(), type.pattern.Str()});
        dialog.SetTypes(dialogTypes);
        dialog.SetTypeIndex(FindDefaultFilterIndex(selector.GetFilterList()));
        dialog.SetFileName(selector.GetFileName().Str());
        const std::vector<SColumnKey> columns = GetDialogColumns(selector);
        const bool fileId = std::find(columns.begin(), columns.end(), columnkeys::FileId()) != columns.end();
        const bool status = std::find(columns.begin(), columns.end(), columnkeys::Status()) != columns.end();
        // A heading left empty stands for a column that is not in the list.
        CStr first;
        CStr second;
        if (fileId) first.LoadString(1640);
        if (status) second.LoadString(1639);
        dialog.SetColumns(first.Str(), second.Str());
    }
    dialog.SetFolder(selector.GetFolder().Str());

    // A selector without an owner window passes 0 as the parent handle.
    if (!dialog.Show(selector.GetOwnerWindow() ? selector.GetOwnerWindow()->GetHandle() : 0)) return 2;
    std::vector<CStr>& selected = selector.SelectedFiles();
    for (const std::u16string& path : dialog.GetResults()) {
        if (request.IsFolderKind()) {
            result.Clear();
            result.SetFolderPath(CStr(path));
            selected.push_back(result.GetFullPath());
            continue;
        }
        // Completes the name by the same rule as the overwrite question in OnFileOk, so the file
        // asked about is the one returned.
        const CFileSpec spec = WithDefaultExtension(CFileSpec{CStr(path)}, selector.GetFilterList());
        // A choice without a file name is dropped; if none remains, the call ends like a cancel.
        if (spec.GetFileName().IsEmpty()) continue;
        selected.push_back(spec.GetFullPath());
        // `result` keeps the first file, the same one whose path becomes `resultText`; the others
        // are found in the selector's list.
        if (result.IsEmpty()) result = spec;
    }
    if (selected.empty()) return 2;
    resultText = selected.front();
    return 1;
}
