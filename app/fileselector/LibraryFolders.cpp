/*
 * Maps directory kinds to library files and answers questions about them. SetUpShellLibraries
 * fills one static map, once, through the installed IShellLibraries service; until then, or when
 * the service has no libraries, the lookups find no entry and give their empty or false answers.
 * Paths, folder lists and the manage dialog then pass through that service. A different service
 * affects the map only after ResetShellLibraries and another set-up.
 */
#include "app/fileselector/LibraryFolders.h"

#include "app/fileselector/CFileSelector.h"
#include "datafiles/CFileSubsystem.h"
#include "foundation/LogDispatch.h"

#include <array>
#include <map>
#include <memory>

namespace {

constexpr unsigned kMissingLibraries = 3081;
constexpr std::int32_t kLibraryRecordKind = 9;

// The position in this array is the directory kind, so the order matters. The 13 names take kinds
// 0 to 12, which makes kNoLibraryKind (13) the first value past the end.
constexpr std::array<const char16_t*, 13> kLibraryFiles{
    u"Adsorptive Properties.library-ms", u"Analysis Conditions.library-ms", u"Degas Conditions.library-ms",
    u"Methods.library-ms",               u"Report Options.library-ms",      u"Sample Information.library-ms",
    u"Penetrometer.library-ms",          u"Material Properties.library-ms", u"Sample Tube.library-ms",
    u"SPC Reports.library-ms",           u"Sample Cup Properties.library-ms", u"Liquid Properties.library-ms",
    u"Notebook Reports.library-ms",
};

// The desktop has no libraries here.
class NoShellLibraries : public IShellLibraries {
public:
    bool HasLibraries() const override { return false; }
    bool IsLibrary(const CFileSpec&) override { return false; }
    int GetFolders(const CFileSpec&, std::vector<CFileSpec>&) override { return 1; }
    int GetDefaultSaveFolder(const CFileSpec&, CFileSpec&) override { return 1; }
    int ShowManageDialog(ui::Window*, const CFileSpec&) override { return 1; }
};

// Holds a plain pointer that is not deleted here: whoever installs a service must keep it alive
// until it is replaced. Null selects the built-in service without libraries.
IShellLibraries*& Installed() {
    static IShellLibraries* installed = nullptr;
    return installed;
}

struct SLibraryMap {
    bool setUp = false;
    std::map<std::int32_t, CFileSelectorInfo> entries;
};

SLibraryMap& Map() {
    static SLibraryMap map;
    return map;
}

const CFileSelectorInfo* Entry(std::int32_t kind) {
    const auto it = Map().entries.find(kind);
    return it == Map().entries.end() ? nullptr : &it->second;
}

} // namespace

IShellLibraries& ShellLibraries() {
    static NoShellLibraries none;
    return Installed() ? *Installed() : none;
}

IShellLibraries* InstallShellLibraries(IShellLibraries* service) {
    IShellLibraries* previous = Installed();
    Installed() = service;
    return previous;
}

CStr GetLibraryFileName(std::int32_t kind) {
    return kind >= 0 && kind < static_cast<std::int32_t>(kLibraryFiles.size()) ? CStr(kLibraryFiles[static_cast<std::size_t>(kind)])
                                                                               : CStr();
}

// The tests run from general to specific, and the service is asked last, only about an existing
// file with a library path.
bool IsShellLibraryFile(const CFileSpec& file) {
    return GetReportedSystemVersion().major > 5 && CFileSelectorInfo::IsLibraryPath(file) && file.Exists() &&
           ShellLibraries().IsLibrary(file);
}

void SetUpShellLibraries(const std::vector<std::int32_t>& kinds, bool include) {
    SLibraryMap& map = Map();
    if (map.setUp) return;
    // Set before the early return below, so even a set-up that finds no libraries counts as done.
    map.setUp = true;
    // No library can exist here, so none is missing either.
    if (!ShellLibraries().HasLibraries()) return;
    CFileSubsystem* files = GetFileSubsystem();
    CFileSelectorInfo model = files ? files->FindDirectoryInfo(kLibraryRecordKind) : CFileSelectorInfo::GetDefaultRecord();
    const CStr folder = model.GetFolder();
    CStr missing;
    for (std::int32_t kind = 0; kind < static_cast<std::int32_t>(kLibraryFiles.size()); ++kind) {
        CFileSpec candidate;
        candidate.SetFolderPath(folder);
        candidate.SetFileName(GetLibraryFileName(kind));
        if (IsShellLibraryFile(candidate)) model.SetLocationIfLibrary(candidate.GetFullPath());
        const bool listed = std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
        bool flag = false;
        // `include` decides how `kinds` is read. With {2} and true only kind 2 passes; with {2}
        // and false every kind except 2 does. Kinds that do not pass are neither pruned nor
        // reported missing.
        if (listed == include) {
            flag = candidate.Exists();
            if (flag) PruneLibraryFolders(candidate);
            else missing.AppendWithSeparator(candidate.GetFileName(), CStr(u", "));
        }
        model.SetLibrary(flag);
        if (IsShellLibraryFile(model.GetLocation()) && !map.entries.count(kind)) map.entries.emplace(kind, model);
    }
    // The names are collected first so that several missing libraries give one warning.
    if (!missing.IsEmpty()) {
        CStr text;
        text.LoadString(kMissingLibraries);
        text += missing;
        LogWarning(text);
    }
}

void ResetShellLibraries() {
    Map().entries.clear();
    Map().setUp = false;
}

// For a mapped kind the reference is the map's own record, so changes to it last. Other kinds
// share one static record that is cleared on each such call, which also resets what an earlier
// caller still refers to.
CFileSelectorInfo& GetFileSelectorInfoForType(std::int32_t kind) {
    const auto it = Map().entries.find(kind);
    if (it != Map().entries.end()) return it->second;
    static CFileSelectorInfo empty;
    empty = CFileSelectorInfo();
    return empty;
}

bool HasShellLibrary(std::int32_t kind) {
    if (kind == kNoLibraryKind) return false;
    const CFileSelectorInfo* entry = Entry(kind);
    return entry && entry->IsLibrary();
}

// Entry() cannot be null in the first branch, since HasShellLibrary has just found it.
CStr GetLibraryPathForKind(std::int32_t kind) {
    return HasShellLibrary(kind) ? Entry(kind)->GetLocation().GetFullPath() : CStr();
}

// Checks the disk on each call, so a library deleted after the set-up stops counting.
bool LibraryFileExists(std::int32_t kind) {
    const CStr path = GetLibraryPathForKind(kind);
    return !path.IsEmpty() && CFileSpec(path).Exists();
}

bool UseShellLibrary(std::int32_t kind) { return GetReportedSystemVersion().major > 5 && LibraryFileExists(kind); }

bool AnyShellLibrary() {
    for (const auto& [kind, entry] : Map().entries)
        if (UseShellLibrary(kind)) return true;
    return false;
}

// The map is ordered by kind, so among equal names the lowest kind wins.
std::int32_t FindLibraryKindByName(const CStr& baseName) {
    for (const auto& [kind, entry] : Map().entries)
        if (CFileSelectorInfo::IsLibraryPath(entry.GetLocation()) && entry.GetLocation().GetName().CompareNoCase(baseName) == 0)
            return kind;
    return kNoLibraryKind;
}

int GetShellLibraryFolders(const CFileSpec& library, std::vector<CFileSpec>& folders) {
    if (!IsShellLibraryFile(library)) return 1;
    return ShellLibraries().GetFolders(library, folders);
}

// The pruning is a side effect of listing: the service's GetFolders removes vanished folders from
// the library, and the list itself is dropped.
void PruneLibraryFolders(const CFileSpec& library) {
    std::vector<CFileSpec> ignored;
    GetShellLibraryFolders(library, ignored);
}

CFileSpec GetLibraryDefaultSaveFolder(std::int32_t kind) {
    CFileSpec folder;
    if (!HasShellLibrary(kind)) return folder;
    // On failure a fresh empty spec is returned, so nothing the service may have put into `folder`
    // gets out.
    if (ShellLibraries().GetDefaultSaveFolder(CFileSpec(GetLibraryPathForKind(kind)), folder) != 0) return CFileSpec();
    return folder;
}

int ShowManageLibraryDialog(ui::Window* owner, const CFileSpec& library) {
    if (!IsShellLibraryFile(library)) return 1;
    return ShellLibraries().ShowManageDialog(owner, library);
}
