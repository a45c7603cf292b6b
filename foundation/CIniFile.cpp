#include "foundation/CIniFile.h"

#include "platform/sys/Profile.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace {

constexpr std::size_t kWholeSection = 32767;
constexpr std::size_t kDoubleBuffer = 64;

} // namespace

CIniFile::CIniFile(const CFileSpec& path) : m_Path(path), m_bExists(path.Exists()) {}

CIniFile::~CIniFile() = default;

// The settings are read one key at a time, and resolving the path anew for each (a file-system
// lookup per call, a folder search when the case differs) was half the cost of every read. Once
// the file was found, its system path is kept; until then it is resolved on every call, so a
// file made later under another case is still found.
std::string CIniFile::FilePath() const {
    std::lock_guard lock(m_ResolvedLock);
    if (!m_Resolved.empty()) return m_Resolved;
    std::string path = m_Path.GetSystemPath();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) m_Resolved = path;
    return path;
}

CStr CIniFile::SectionName(int section) {
    switch (section) {
    case SECTION_PUBLIC: return CStr(u"public");
    case SECTION_PRIVATE: return CStr(u"private");
    default: return CStr();
    }
}

void CIniFile::GetInt(int section, const CStr& key, int& value, int defaultValue) const {
    if (SectionName(section).IsEmpty()) {
        value = defaultValue;
        return;
    }
    ReadInt(SectionName(section), key, value, defaultValue);
}

void CIniFile::GetString(int section, const CStr& key, CStr& text, int bufferSize, const CStr& defaultText) const {
    if (SectionName(section).IsEmpty()) {
        text = bufferSize > 0 ? defaultText.Left(bufferSize - 1) : CStr();
        return;
    }
    ReadString(SectionName(section), key, text, bufferSize, defaultText);
}

void CIniFile::SetString(int section, const CStr& key, const CStr& text) {
    if (!SectionName(section).IsEmpty()) WriteString(SectionName(section), key, text);
}

void CIniFile::SetInt(int section, const CStr& key, int value) {
    SetString(section, key, CStr::FromUtf8(std::to_string(value)));
}

void CIniFile::ReadInt(const CStr& section, const CStr& key, int& value, int defaultValue) const {
    value = sys::ProfileInt(FilePath(), section.Str(), key.Str(), defaultValue);
}

void CIniFile::ReadString(const CStr& section, const CStr& key, CStr& text, int size, const CStr& defaultText) const {
    text = CStr(sys::ProfileString(FilePath(), section.Str(), key.Str(), defaultText.Str(),
                                   size > 0 ? static_cast<std::size_t>(size) : 0));
}

int CIniFile::WriteString(const CStr& section, const CStr& key, const CStr& text) {
    return sys::WriteProfileString(FilePath(), section.Str(), key.Str(), text.Str()) ? 1 : 0;
}

void CIniFile::ReadDouble(const CStr& section, const CStr& key, double& value, double defaultValue) const {
    const std::u16string text = sys::ProfileString(FilePath(), section.Str(), key.Str(), u"", kDoubleBuffer);
    if (text.empty()) {
        value = defaultValue;
        return;
    }
    // Always the "C" form: settings files move between users with different decimal marks.
    std::string narrow = CStr(text).ToUtf8();
    std::size_t start = narrow.find_first_not_of(" \t");
    if (start == std::string::npos) start = narrow.size();
    if (start < narrow.size() && narrow[start] == '+') ++start;
    double parsed = 0;
    const auto result = std::from_chars(narrow.data() + start, narrow.data() + narrow.size(), parsed);
    value = result.ec == std::errc() ? parsed : 0.0;
}

void CIniFile::ClearSection(const CStr& section) {
    sys::WriteProfileSection(FilePath(), section.Str(), {});
}

void CIniFile::SwapSections(const CStr& first, const CStr& second) {
    const std::string path = FilePath();
    const auto a = sys::ProfileSection(path, first.Str(), kWholeSection);
    const auto b = sys::ProfileSection(path, second.Str(), kWholeSection);
    sys::WriteProfileSection(path, first.Str(), b);
    sys::WriteProfileSection(path, second.Str(), a);
}
