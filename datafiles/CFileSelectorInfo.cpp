/*
 * Keeps a record's folder, file filter and sort settings, and mirrors folder, status and sorting
 * in an ini section named after the record. LoadFromIni reads the section, replaces a folder that
 * is missing or not allowed, and writes back only on a difference; SetDirectory changes the folder
 * later. Both go through Store, which leaves the kind-zero record and library locations untouched.
 * With the user-account option set, IsAllowedFolder accepts only folders within the ini folder or
 * the repository.
 */
#include "datafiles/CFileSelectorInfo.h"

#include "datafiles/CDefaults.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFolderAttributeDb.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CFileTypeData.h"
#include "datafiles/CUserAccountInfo.h"
#include "foundation/CIniFile.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/DataFiles.h"

#include <boost/format.hpp>

#include <filesystem>
#include <system_error>

namespace {

constexpr int kUserAccountFlag = 7;

// Sub-folders are stored with "\"; under a POSIX base they take its separator.
CStr JoinFolder(const CStr& base, const CStr& sub) {
    // No separator is put between the parts, so base must bring its own: "/data/" and "Forms\A"
    // give "/data/Forms/A".
    std::u16string path = base.Str();
    std::u16string tail = sub.Str();
    if (!path.empty() && path.front() == u'/')
        for (char16_t& c : tail)
            if (c == u'\\') c = u'/';
    path += tail;
    return CStr(path);
}

CFileSpec FolderSpec(const CStr& folder) {
    CFileSpec spec;
    spec.SetFolderPath(folder);
    return spec;
}

CFileSpec IniFolder() {
    CDefaults* defaults = GetDefaults();
    return defaults ? defaults->GetIniFolder() : CFileSpec();
}

std::filesystem::path Canonical(const CStr& text) {
    std::u16string path = text.Str();
    for (char16_t& c : path)
        if (c == u'\\') c = u'/';
    // weakly_canonical resolves links in the part that exists and tidies the rest, so a folder not
    // yet made can be compared too; on an error only the text is normalised. Without links,
    // "/data/../x" becomes "/x" and no longer passes as inside "/data".
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(std::filesystem::path(path), error);
    if (error) canonical = std::filesystem::path(path).lexically_normal();
    return canonical;
}

// Whole components: "/data" contains "/data/x" but not "/dataX".
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r) {
        if (r->empty()) continue;  // the empty tail of a root with a trailing separator
        if (p == path.end() || *p != *r) return false;
        ++p;
    }
    // A path equal to the root counts as inside, and so does every path for an empty root, which
    // is why IsAllowedFolder tests for empty roots first.
    return true;
}

CStr Decimal(std::int32_t value) { return CStr::FromUtf8(std::to_string(value)); }

void EnsureFolderIn(CFileSpec& spec, std::int32_t messageId, const CStr& subFolder, const CFileSpec& iniFolder) {
    if (FolderSpec(spec.GetFolderPath()).DirectoryExists() && CFileSelectorInfo::IsAllowedFolder(spec)) return;
    const unsigned message = messageId != 0 ? static_cast<unsigned>(messageId) : res::IDS_FOLDER_DEFAULT_MISSING;
    // The message names the rejected folder, so it comes before the spec is changed.
    ShowMessage(CStr(FormatFromResource(message) % spec.GetFolderPath()), nullptr, 2);
    // Falls back to the sub-folder under the ini folder, or to the ini folder itself when that
    // sub-folder does not exist.
    CFileSpec fallback = FolderSpec(JoinFolder(iniFolder.GetFolderPath(), subFolder));
    if (!fallback.DirectoryExists()) fallback = FolderSpec(iniFolder.GetFolderPath());
    spec.SetFolderPath(fallback.GetFolderPath());
}

} // namespace

CFileSelectorInfo::CFileSelectorInfo(const CStr& name, const CStr& subFolder, const CStr& filter, std::int32_t status,
                                     std::int32_t folderMessageId)
    : m_Name(name), m_nStatus(status), m_nFolderMessageId(folderMessageId), m_SubFolder(subFolder) {
    if (!subFolder.IsEmpty()) m_Location.SetFolderPath(subFolder);
    if (!filter.IsEmpty()) m_Location.SetFileName(filter);
}

CFileSelectorInfo& CFileSelectorInfo::GetDefaultRecord() {
    static CFileSelectorInfo record(CStr(), CStr(), u"*.*", 0, res::IDS_FOLDER_DATA);
    return record;
}

bool CFileSelectorInfo::IsLibraryPath(const CFileSpec& spec) {
    return !spec.GetName().IsEmpty() && spec.GetExtension().CompareNoCaseText(u".library-ms") == 0;
}

CStr CFileSelectorInfo::GetBrowseLocation() const {
    return IsLibraryLocation() ? m_Location.GetFullPath() : m_Location.GetFolderPath();
}

CStr CFileSelectorInfo::GetLibraryPath() const { return IsLibraryLocation() ? m_Location.GetFullPath() : CStr(); }

void CFileSelectorInfo::SetLocationIfLibrary(const CStr& path) {
    if (IsLibraryPath(CFileSpec(path))) m_Location.Assign(path);
}

// Compares by value, not by address, so a copy of the record also counts; sort settings are left
// out. Without a file subsystem the default record stands in.
bool CFileSelectorInfo::IsKindZeroRecord() const {
    CFileSubsystem* files = GetFileSubsystem();
    const CFileSelectorInfo& zero = files ? files->FindDirectoryInfo(0) : GetDefaultRecord();
    return zero.m_Name == m_Name && zero.m_Location.GetFullPath() == m_Location.GetFullPath() &&
           zero.m_nStatus == m_nStatus && zero.m_nFolderMessageId == m_nFolderMessageId;
}

void CFileSelectorInfo::Store(const CStr& folder, CIniFile* ini) {
    if (IsKindZeroRecord() || IsLibraryLocation()) return;
    // Clear would lose the filter, so it is set aside and put back: a record with "*.*" moved to
    // "/data/" keeps "*.*".
    const CStr filter = m_Location.GetFileName();
    m_Location.Clear();
    m_Location.SetFolderPath(folder);
    if (!filter.IsEmpty()) m_Location.SetFileName(filter);
    if (ini) SaveToIni(*ini);
}

void CFileSelectorInfo::SetDirectory(const CStr& folder) {
    CDefaults* defaults = GetDefaults();
    Store(folder, defaults ? &defaults->GetIniFile() : nullptr);
}

void CFileSelectorInfo::LoadFromIni(CIniFile& ini, const CStr& baseFolder, const CFileSpec& iniFolder) {
    ini.ReadInt(m_Name, u"Status", m_nStatus, 0);
    ini.ReadInt(m_Name, u"SortColumn", m_nSortColumn, 0);
    ini.ReadInt(m_Name, u"SortAscending", m_nSortAscending, 0);
    CStr folder;
    // A missing Directory key starts from the base folder joined with the record's sub-folder.
    ini.ReadString(m_Name, u"Directory", folder, 10000, JoinFolder(baseFolder, m_SubFolder));
    CFileSpec spec = FolderSpec(folder);
    EnsureFolderIn(spec, m_nFolderMessageId, m_SubFolder, iniFolder);
    // Asked before Store changes m_Location, which IsKindZeroRecord compares; afterwards the
    // answer could differ.
    const bool stored = !IsKindZeroRecord() && !IsLibraryLocation();
    Store(spec.GetFolderPath(), nullptr);
    // Written back only where the file does not hold the record as it stands: every start reads
    // them all, and each write reads the whole file again.
    if (stored && !IsHeldIn(ini)) SaveToIni(ini);
}

bool CFileSelectorInfo::IsHeldIn(const CIniFile& ini) const {
    // Never a value SaveToIni writes: a missing key reads as this.
    const CStr missing(u"\x01");
    // Texts are compared, not numbers: a Status stored as "01" differs from "1" and leads to a
    // rewrite.
    const auto holds = [&](const char16_t* key, const CStr& value) {
        CStr text;
        ini.ReadString(m_Name, key, text, 10000, missing);
        return text == value;
    };
    return holds(u"Status", Decimal(m_nStatus)) && holds(u"SortColumn", Decimal(m_nSortColumn)) &&
           holds(u"SortAscending", Decimal(m_nSortAscending)) && holds(u"Directory", m_Location.GetFolderPath());
}

// Signed: a descending sort column (-1) reads back as itself.
void CFileSelectorInfo::SaveToIni(CIniFile& ini) const {
    // A nameless record, such as the default one, has no section to write to.
    if (m_Name.IsEmpty()) return;
    ini.WriteString(m_Name, u"Status", Decimal(m_nStatus));
    ini.WriteString(m_Name, u"SortColumn", Decimal(m_nSortColumn));
    ini.WriteString(m_Name, u"SortAscending", Decimal(m_nSortAscending));
    ini.WriteString(m_Name, u"Directory", m_Location.GetFolderPath());
}

CStr CFileSelectorInfo::GetDefaultBaseFolder() {
    if (GetOptionFlag(kUserAccountFlag)) {
        CStr folder = GetRepositoryFolder();
        // JoinFolder adds no separator, so "/repo" becomes "/repo/" here.
        if (!folder.IsEmpty() && folder.GetAt(folder.GetLength() - 1) != u'/' && folder.GetAt(folder.GetLength() - 1) != u'\\')
            folder.AppendChar(u'/');
        return folder;
    }
    return IniFolder().GetFolderPath();
}

// Without the option every folder is allowed. With it an empty path is refused, and the path must
// lie in the ini folder or the repository, either of which is passed over when empty.
bool CFileSelectorInfo::IsAllowedFolder(const CFileSpec& spec) {
    if (!GetOptionFlag(kUserAccountFlag)) return true;
    if (spec.GetFullPath().IsEmpty()) return false;
    const std::filesystem::path path = Canonical(spec.GetFullPath());
    const CStr iniFolder = IniFolder().GetFolderPath();
    if (!iniFolder.IsEmpty() && IsInside(path, Canonical(iniFolder))) return true;
    const CStr& repository = GetRepositoryFolder();
    return !repository.IsEmpty() && IsInside(path, Canonical(repository));
}

void CFileSelectorInfo::EnsureFolderExists(CFileSpec& spec, std::int32_t messageId, const CStr& subFolder) {
    EnsureFolderIn(spec, messageId, subFolder, IniFolder());
}

// Answers the first hit whose extension fits the type's pattern and whose attribute compares equal
// to text. An empty spec means no match, but also no subsystem, manager or folder.
CFileSpec CFileSelectorInfo::FindFileByAttribute(std::int32_t fileTypeId, std::int32_t attributeId, const CStr& text) {
    CFileSubsystem* files = GetFileSubsystem();
    CFileManager* manager = CFileManager::GetInstance();
    if (!files || !manager) return CFileSpec();
    const CStr& folder = files->FindDirectoryInfoForFileType(fileTypeId).GetFolder();
    if (folder.IsEmpty()) return CFileSpec();
    const CFileSpec pattern(CFileTypeData().FindById(fileTypeId).pattern);
    std::vector<SFileSearchHit> hits;
    manager->FindFilesByAttributes(FolderSpec(folder), hits, {}, {});
    for (const SFileSearchHit& hit : hits) {
        CFileSpec file = FolderSpec(folder);
        file.SetFileName(hit.fileName);
        // The extension is tested first, which spares the attribute lookup for files of other
        // types.
        if (!file.HasSameExtension(pattern)) continue;
        if (manager->GetFileAttribute(file, attributeId).Compare(text) == 0) return file;
    }
    return CFileSpec();
}
