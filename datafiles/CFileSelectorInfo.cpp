#include "datafiles/CFileSelectorInfo.h"

#include "foundation/CIniFile.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/DataFiles.h"

#include <boost/format.hpp>

namespace {

// Sub-folders are stored with "\"; under a POSIX base they take its separator.
CStr JoinFolder(const CStr& base, const CStr& sub) {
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

} // namespace

CFileSelectorInfo::CFileSelectorInfo(const CStr& name, const CStr& subFolder, const CStr& filter, std::int32_t status,
                                     std::int32_t folderMessageId)
    : m_Name(name), m_nStatus(status), m_nFolderMessageId(folderMessageId), m_SubFolder(subFolder) {
    if (!subFolder.IsEmpty()) m_Location.SetFolderPath(subFolder);
    if (!filter.IsEmpty()) m_Location.SetFileName(filter);
}

CStr CFileSelectorInfo::GetBrowseLocation() const {
    if (m_Location.MatchesPattern(CFileSpec(u"*.library-ms"))) return m_Location.GetFullPath();
    return m_Location.GetFolderPath();
}

void CFileSelectorInfo::LoadFromIni(CIniFile& ini, const CStr& baseFolder, const CFileSpec& iniFolder) {
    ini.ReadInt(m_Name, u"Status", m_nStatus, 0);
    ini.ReadInt(m_Name, u"SortColumn", m_nSortColumn, 0);
    ini.ReadInt(m_Name, u"SortAscending", m_nSortAscending, 0);
    CStr folder;
    ini.ReadString(m_Name, u"Directory", folder, 1024, JoinFolder(baseFolder, m_SubFolder));
    const CStr filter = m_Location.GetFileName();
    m_Location.Clear();
    m_Location.SetFolderPath(folder);
    if (!m_Location.IsEmpty() && !FolderSpec(m_Location.GetFolderPath()).DirectoryExists()) {
        const unsigned message = m_nFolderMessageId != 0 ? static_cast<unsigned>(m_nFolderMessageId) : res::IDS_FOLDER_DEFAULT_MISSING;
        ShowMessage(CStr(FormatFromResource(message) % m_Location.GetFolderPath()));
        CFileSpec fallback = FolderSpec(JoinFolder(iniFolder.GetFolderPath(), m_SubFolder));
        if (m_SubFolder.IsEmpty() || !fallback.DirectoryExists()) fallback = FolderSpec(iniFolder.GetFolderPath());
        m_Location.Clear();
        m_Location.SetFolderPath(fallback.GetFolderPath());
        ini.WriteString(m_Name, u"Directory", m_Location.GetFolderPath());
    }
    if (!filter.IsEmpty()) m_Location.SetFileName(filter);
}

void CFileSelectorInfo::SaveToIni(CIniFile& ini) const {
    if (m_Name.IsEmpty()) return;
    ini.WriteString(m_Name, u"Status", CStr::FromUtf8(std::to_string(static_cast<std::uint32_t>(m_nStatus))));
    ini.WriteString(m_Name, u"SortColumn", CStr::FromUtf8(std::to_string(static_cast<std::uint32_t>(m_nSortColumn))));
    ini.WriteString(m_Name, u"SortAscending", CStr::FromUtf8(std::to_string(static_cast<std::uint32_t>(m_nSortAscending))));
    ini.WriteString(m_Name, u"Directory", m_Location.GetFolderPath());
}
