#pragma once
// The folder record of one kind of document: its .INI section (the record's name), its folder
// (sub-folder under the .INI folder by default), its file filter, its status and sort settings,
// and the message it shows when the folder it was given is missing.

#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <cstdint>

class CIniFile;

class CFileSelectorInfo {
public:
    CFileSelectorInfo() = default;
    CFileSelectorInfo(const CStr& name, const CStr& subFolder, const CStr& filter, std::int32_t status,
                      std::int32_t folderMessageId);

    const CStr& GetName() const { return m_Name; }
    // Folder and filter as one spec ("/data/ini/data/*.SMP").
    const CFileSpec& GetLocation() const { return m_Location; }
    const CStr& GetFolder() const { return m_Location.GetFolderPath(); }
    const CStr& GetFilter() const { return m_Location.GetFileName(); }
    const CStr& GetSubFolder() const { return m_SubFolder; }
    std::int32_t GetStatus() const { return m_nStatus; }
    std::int32_t GetFolderMessageId() const { return m_nFolderMessageId; }
    std::int32_t GetSortColumn() const { return m_nSortColumn; }
    std::int32_t GetSortAscending() const { return m_nSortAscending; }
    // The library path when the record names a library file, else the folder.
    CStr GetBrowseLocation() const;

    // Reads "Status", "SortColumn", "SortAscending" and "Directory" (default: `baseFolder` and
    // the sub-folder). A folder that does not exist is reported with the record's message and
    // replaced by the .INI folder's sub-folder, or the .INI folder itself; the change is
    // written back.
    void LoadFromIni(CIniFile& ini, const CStr& baseFolder, const CFileSpec& iniFolder);
    void SaveToIni(CIniFile& ini) const;

private:
    CStr m_Name;
    CFileSpec m_Location;
    std::int32_t m_nStatus = 0;
    std::int32_t m_nFolderMessageId = 0;
    std::int32_t m_nSortColumn = 0;
    std::int32_t m_nSortAscending = 0;
    CStr m_SubFolder;
};
