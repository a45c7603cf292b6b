#pragma once
// The program's file-path value: kept whole and split into drive, folder, name and extension.
// Stored paths follow the Windows rules ("C:\Data\file.smp", "\\server\share\f.txt"); a path
// that begins with a single "/" is a POSIX path, rooted in the file system's root, and keeps "/"
// as its separator. Equality ignores case, ordering does not.

#include "foundation/CBaseDataContainer.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

class CFileSpec : public CBaseDataContainer {
public:
    CFileSpec() = default;
    CFileSpec(const CFileSpec& other);
    CFileSpec(const CStr& path);        // NOLINT(google-explicit-constructor): paths pass as specs
    CFileSpec(const char16_t* path);    // NOLINT(google-explicit-constructor); null gives empty
    ~CFileSpec() override;

    CFileSpec& operator=(const CFileSpec& other);
    CFileSpec& AssignStr(const CStr& path) { return Assign(path); }
    CFileSpec& AssignText(const char16_t* path) { return Assign(CStr(path)); }
    // Clears the path and parses `path` into its parts; an empty text leaves it empty.
    CFileSpec& Assign(const CStr& path);
    CFileSpec& Clear();
    void Reset() override { Clear(); }

    // Each of these parses its text and rebuilds the whole path.
    // Drive and folder; a trailing file name with a wildcard is dropped, any other last element
    // is a folder ("C:\Data" gives folder "\Data\").
    void SetFolderPath(const CStr& path);
    // Name and extension ("data.tar.gz" gives name "data.tar", extension ".gz").
    void SetFileName(const CStr& fileName);
    // The name: the text without its last extension.
    void SetBaseName(const CStr& name);
    // The extension: the text's last extension, a dot put in front when it holds none; an empty
    // text clears it.
    void SetExtension(const CStr& extension);
    void SetNameAndExtension(const CStr& name, const CStr& extension);
    // The file name after the last separator; returns the new file name.
    CStr SetFileNameFromPath(const CStr& path);
    // The part after the last separator, whole, as the name; returns the name.
    CStr SetNameFromPath(const CStr& path);
    // Resolves a relative spec against a base: a missing drive or folder comes from the base,
    // ".\" is dropped and each ".." climbs one folder of the base. An empty spec takes the base.
    void MakeAbsolute(const CFileSpec& base);

    const CStr& GetFullPath() const { return m_fullPath; }
    const CStr& GetDrive() const { return m_drive; }
    const CStr& GetFolder() const { return m_folder; }
    const CStr& GetName() const { return m_name; }
    const CStr& GetExtension() const { return m_extension; }
    const CStr& GetFolderPath() const { return m_folderPath; }
    const CStr& GetFileName() const { return m_fileName; }
    // Whether the path starts at a drive or at the file system's root.
    bool HasDrive() const { return !m_drive.IsEmpty() || IsPosixRooted(); }
    bool IsNetworkPath() const { return m_network != 0; }
    CStr GetExtensionWithoutDot() const;
    // The full path shortened to at most n characters, an ellipsis standing for a middle part.
    CStr GetCompactPath(int n) const;

    bool IsEmpty() const { return m_fullPath.IsEmpty(); }
    bool HasWildcard() const;
    bool IsAbsolute() const;
    bool HasSameExtension(const CFileSpec& other) const;
    bool IsExtensionInList(const std::vector<CFileSpec>& list) const;
    // Name and extension each match the pattern's by MatchWildcardPart.
    bool MatchesPattern(const CFileSpec& pattern) const;

    // File-system questions. A file without an extension never exists by this test; a folder
    // of the name counts.
    bool Exists() const;
    bool DirectoryExists() const;
    bool DriveExists() const;
    // False when the folder is missing or the file is read-only; true for a file not made yet.
    // With `tryOpen`, an existing file is opened for appending to be sure.
    bool IsWritable(bool tryOpen = false) const;

    // File-system operations; failures are logged (message 2719 with the path).
    bool CreateFolder() const;   // one level: the parent must exist
    bool Remove() const;
    // Seconds since 1970: the file's, or when it is missing the newest of its folder's files.
    std::int64_t GetLastWriteTime() const;
    std::int64_t GetFolderWriteTime() const;
    // Makes a new empty file in `folder` (the system's temporary folder when empty) whose name
    // begins with `prefix` ("vht" when empty) and takes its path; false leaves the path as it was.
    bool MakeTempFile(const CStr& folder, const CStr& prefix);
    // Whether `fileName` (name and extension) is one the program gives a file it writes beside a
    // document before it puts it in place: a work-file prefix ("~vht", "~fpi") and MakeTempFile's
    // six characters. Such a file is no document, even when an ended write left it behind.
    static bool IsWorkFileName(const CStr& fileName);
    // The work-file prefixes: a document's saved under a name (sample, method, user-defined
    // report, any data file) and a gas property file's ("*.FPI") the adsorptive editor exports.
    // Report exports write their work files under names of their own.
    static constexpr const char16_t* kDocumentWorkPrefix = u"~vht";
    static constexpr const char16_t* kGasFileWorkPrefix = u"~fpi";

    // The path of this spec in the POSIX file system (UTF-8), each element found ignoring case
    // when it is not found as written.
    std::string GetSystemPath() const;

    // Tag 0xE0, version 1 (2 bytes), then the full path in the string's own stream form; the
    // reader also takes the older form of 80 zero-padded narrow bytes.
    bool DoRead(std::istream& in) override;
    bool DoWrite(std::ostream& out) const override;

private:
    void NormalizeSeparators(std::u16string& text);
    void SetFolderFromText(std::u16string text);
    void Rebuild();
    bool IsPosixRooted() const;
    void LogFileError(const char* what) const;

    CStr m_fullPath;
    CStr m_drive;
    CStr m_folder;
    CStr m_name;
    CStr m_extension;
    CStr m_folderPath;
    CStr m_fileName;
    std::int32_t m_network = 0;
};

// Full paths compared ignoring case.
bool operator==(const CFileSpec& a, const CFileSpec& b);
bool operator!=(const CFileSpec& a, const CFileSpec& b);
// Full paths compared with case: ordered containers keep paths that differ in case apart.
bool operator<(const CFileSpec& a, const CFileSpec& b);

struct CFileSpecLess {
    bool operator()(const CFileSpec& a, const CFileSpec& b) const { return a < b; }
};

// The shared empty spec for functions that return a path by reference when there is none.
const CFileSpec& EmptyFileSpec();

// A name or extension against a pattern part: true when either is empty; compared in upper
// case; a pattern without "*" must equal the part, one that begins with "*" matches anything,
// and otherwise the characters before the first "*" must agree as far as the part reaches.
bool MatchWildcardPart(const CStr& part, const CStr& pattern);
