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
    CFileSelectorInfo(const CFileSelectorInfo& other) = default;
    CFileSelectorInfo& operator=(const CFileSelectorInfo& other) = default;
    virtual ~CFileSelectorInfo() = default;

    // The record of a directory kind nobody knows: pattern "*.*", message 1944, no section.
    static CFileSelectorInfo& GetDefaultRecord();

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
    void SetStatus(std::int32_t status) { m_nStatus = status; }
    void SetSort(std::int32_t column, std::int32_t ascending) {
        m_nSortColumn = column;
        m_nSortAscending = ascending;
    }
    // Set only in the library map's copies: the kind's library file exists.
    bool IsLibrary() const { return m_bLibrary != 0; }
    void SetLibrary(bool library) { m_bLibrary = library ? 1 : 0; }

    // Library files ("*.library-ms") stand for folders where the system has them.
    static bool IsLibraryPath(const CFileSpec& spec);
    bool IsLibraryLocation() const { return IsLibraryPath(m_Location); }
    // The library path when the record names a library file, else the folder.
    CStr GetBrowseLocation() const;
    CStr GetLibraryPath() const;
    void SetLocationIfLibrary(const CStr& path);

    // The folder becomes `folder` and all four keys are written, unless the record names a
    // library file or is the file subsystem's record of kind 0 (then nothing happens).
    void SetDirectory(const CStr& folder);

    // Reads "Status", "SortColumn", "SortAscending" and "Directory" (default: `baseFolder` and
    // the sub-folder). A folder that does not exist or may not be used is reported with the
    // record's message and replaced by the .INI folder's sub-folder, or the .INI folder
    // itself; the folder is then stored as SetDirectory does, its keys written where the file
    // does not already hold them.
    void LoadFromIni(CIniFile& ini, const CStr& baseFolder, const CFileSpec& iniFolder);
    void SaveToIni(CIniFile& ini) const;
    // True when the file holds each value SaveToIni would write, as it would write it.
    bool IsHeldIn(const CIniFile& ini) const;

    // The repository folder under user-account mode, else the .INI folder.
    static CStr GetDefaultBaseFolder();
    // Under user-account mode only folders inside the .INI folder or the repository may be
    // used; paths are compared canonical and by whole components. True with the mode off.
    static bool IsAllowedFolder(const CFileSpec& spec);
    // A folder that is missing or not allowed is reported (message `messageId`, 1566 for 0)
    // and replaced by the .INI folder's `subFolder`, or the .INI folder itself.
    static void EnsureFolderExists(CFileSpec& spec, std::int32_t messageId, const CStr& subFolder);
    // The first data file of the type's folder with the type's extension whose attribute
    // `attributeId` is `text`; an empty spec when none is.
    static CFileSpec FindFileByAttribute(std::int32_t fileTypeId, std::int32_t attributeId, const CStr& text);

private:
    void Store(const CStr& folder, CIniFile* ini);
    bool IsKindZeroRecord() const;

    CStr m_Name;
    CFileSpec m_Location;
    std::int32_t m_nStatus = 0;
    std::int32_t m_nFolderMessageId = 0;
    std::int32_t m_nSortColumn = 0;
    std::int32_t m_nSortAscending = 0;
    CStr m_SubFolder;
    std::uint8_t m_bLibrary = 0;
};
