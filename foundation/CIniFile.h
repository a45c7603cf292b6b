#pragma once
// The program's settings file: the two standard sections by index and any section by name.
// Reads follow the profile-file rules of sys::Profile (case-insensitive names, quotes stripped,
// a missing key gives the default, an empty value does not).

#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <mutex>
#include <string>

class CIniFile {
public:
    enum ESection { SECTION_PUBLIC = 0, SECTION_PRIVATE = 1, SECTION_COUNT = 2 };

    // The file need not exist yet; the first write makes it.
    explicit CIniFile(const CFileSpec& path);
    virtual ~CIniFile();

    const CFileSpec& GetPath() const { return m_Path; }
    // Whether the file existed when the object was made.
    bool Existed() const { return m_bExists; }
    // "public" or "private"; empty for any other index.
    static CStr SectionName(int section);

    // A section index other than 0 or 1 reads the default and writes nothing.
    void GetInt(int section, const CStr& key, int& value, int defaultValue) const;
    // At most bufferSize - 1 characters of the value, or of the default when the key is missing.
    void GetString(int section, const CStr& key, CStr& text, int bufferSize, const CStr& defaultText) const;
    void SetString(int section, const CStr& key, const CStr& text);
    void SetInt(int section, const CStr& key, int value);

    void ReadInt(const CStr& section, const CStr& key, int& value, int defaultValue) const;
    void ReadString(const CStr& section, const CStr& key, CStr& text, int size, const CStr& defaultText) const;
    // Nonzero when the value was written.
    int WriteString(const CStr& section, const CStr& key, const CStr& text);
    // The value as a number with a decimal point whatever the user's locale; the default for
    // a missing or empty value, 0 for a value that does not start with a number.
    void ReadDouble(const CStr& section, const CStr& key, double& value, double defaultValue) const;

    // Leaves the section with no keys.
    void ClearSection(const CStr& section);
    // Exchanges the keys of two sections (each read whole, up to 32767 characters).
    void SwapSections(const CStr& first, const CStr& second);

private:
    std::string FilePath() const;

    CFileSpec m_Path;
    bool m_bExists;
    // The resolved system path once the file was found there (see FilePath).
    mutable std::mutex m_ResolvedLock;
    mutable std::string m_Resolved;
};
