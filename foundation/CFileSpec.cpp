/*
 * Splits a path text into drive, folder, name and extension and answers questions about the file
 * it names. Those four parts are the source: after a change to them Rebuild derives m_fullPath,
 * m_folderPath and m_fileName. Parsing works on text with forward slashes, while the stored form
 * uses backslashes, except that a path with a single leading slash stays POSIX. The disk queries
 * turn the stored text into a system path through the sys functions; where the file-system library
 * throws, they log the error and answer false or 0.
 */
#include "foundation/CFileSpec.h"

#include "foundation/BinaryStream.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/sys/CodePage.h"
#include "platform/sys/PathMapping.h"
#include "platform/sys/TempFiles.h"
#include "resources/ids/Foundation.h"

#include <boost/filesystem.hpp>
#include <boost/format.hpp>

#include <algorithm>
#include <fstream>
#include <istream>
#include <ostream>

namespace fs = boost::filesystem;

namespace {

using Text = std::u16string;
constexpr auto npos = Text::npos;

bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }
bool EndsWithSeparator(const Text& t) { return !t.empty() && IsSeparator(t.back()); }
bool HoldsWildcard(const Text& t) { return t.find_first_of(u"*?") != npos; }

void ReplaceChar(Text& t, char16_t from, char16_t to) { std::replace(t.begin(), t.end(), from, to); }

// Removes the first occurrence of `pattern`; false when there is none.
bool RemoveFirst(Text& t, std::u16string_view pattern) {
    size_t pos = t.find(pattern);
    if (pos == npos) return false;
    t.erase(pos, pattern.size());
    return true;
}

// Path decomposition by the Windows rules, on texts whose separators are "/" or "\".

// "//server" for a network path, "C:" (any text up to a colon before the first separator) for
// a drive, else empty.
Text RootName(const Text& t) {
    // Exactly two leading separators make a network root: "//server/share/a.txt" gives "//server".
    // With a third separator the text falls through to the drive test.
    if (t.size() >= 2 && IsSeparator(t[0]) && IsSeparator(t[1]) && (t.size() == 2 || !IsSeparator(t[2]))) {
        size_t end = t.find_first_of(u"/\\", 2);
        return t.substr(0, end);
    }
    size_t colon = t.find(u':');
    size_t separator = t.find_first_of(u"/\\");
    // The colon counts only ahead of the first separator: "C:/a" gives "C:", while "a/b:c" has no
    // root name.
    if (colon != npos && (separator == npos || colon < separator)) return t.substr(0, colon + 1);
    return {};
}

// What follows the root name and the separators of the root directory.
Text RelativePath(const Text& t) {
    size_t pos = RootName(t).size();
    while (pos < t.size() && IsSeparator(t[pos])) ++pos;
    return t.substr(pos);
}

// The last element; a path that is only a root name is its own file name.
Text LastElement(const Text& t) {
    const size_t root = RootName(t).size();
    size_t separator = t.find_last_of(u"/\\");
    // A separator inside the root name does not count. In "//server" the last one is at index 1,
    // below the root's length of 8, so start lands at the end and the whole text is returned.
    // "C:a.txt" has no separator and starts behind the colon.
    size_t start = (separator == npos || separator < root) ? root : separator + 1;
    if (start >= t.size()) return root == t.size() ? t : Text();
    return t.substr(start);
}

Text Stem(const Text& t) {
    Text name = LastElement(t);
    if (name == u"." || name == u"..") return name;
    // The last dot divides stem and extension: "a.tar.gz" has the stem "a.tar" and the extension
    // ".gz". A name such as ".profile" has an empty stem and is all extension.
    size_t dot = name.rfind(u'.');
    return dot == npos ? name : name.substr(0, dot);
}

Text Extension(const Text& t) {
    Text name = LastElement(t);
    if (name == u"." || name == u"..") return {};
    size_t dot = name.rfind(u'.');
    return dot == npos ? Text() : name.substr(dot);
}

Text ParseName(const Text& t) {
    if (EndsWithSeparator(t)) return {};
    Text stem = Stem(t);
    return stem == u"/" ? Text() : stem;
}

Text ParseExtension(const Text& t) {
    if (EndsWithSeparator(t)) return {};
    Text ext = Extension(t);
    if (!ext.empty() && ext.front() != u'.') ext.insert(ext.begin(), u'.');
    // A lone trailing dot counts as no extension, so "b." parses to the name "b" alone.
    return ext == u"." ? Text() : ext;
}

// Cuts the file name (name and extension as parsed) off the end of a normalised path text.
void CutFileName(Text& t) {
    Text fileName = ParseName(t) + ParseExtension(t);
    if (fileName.empty()) return;
    // The last occurrence is the one at the end; an earlier folder may have the same name. Erasing
    // to the end also takes a trailing dot that ParseExtension dropped: "C:/a/b." becomes "C:/a/".
    size_t pos = t.rfind(fileName);
    if (pos != npos) t.erase(pos);
}

// The folder below the root name, with a "/" at both ends ("/" for the root).
Text ParseFolder(Text t) {
    // A wildcard makes the whole folder empty, so callers cut a pattern in the last element off
    // first.
    if (HoldsWildcard(t)) return {};
    Text root = RootName(t);
    if (!root.empty()) RemoveFirst(t, root);
    Text folder = RelativePath(t);
    // RelativePath has removed the leading separators, so one goes back in front: "C:/a/b" turns
    // into "a/b" and then "/a/b/". The size test below keeps the root a single "/".
    if (folder.empty() || !IsSeparator(folder.front())) folder.insert(folder.begin(), u'/');
    if (folder.size() > 1 && !IsSeparator(folder.back())) folder += u'/';
    return folder;
}

// A text that begins with exactly one "/" is a POSIX path.
bool IsPosixText(const Text& trimmed) {
    return !trimmed.empty() && trimmed[0] == u'/' && (trimmed.size() == 1 || !IsSeparator(trimmed[1]));
}

Text Trimmed(const CStr& text) {
    CStr copy(text);
    copy.Trim();
    return copy.Str();
}

// The folder one level up ("\a\b\" gives "\a\", the root gives the empty folder).
Text Climb(Text folder) {
    // The closing separator goes first; otherwise the search would find it again and the folder
    // would stay the same.
    if (EndsWithSeparator(folder)) folder.pop_back();
    size_t separator = folder.find_last_of(u"/\\");
    return separator == npos ? Text() : folder.substr(0, separator + 1);
}

std::int64_t ToSeconds(std::time_t t) { return static_cast<std::int64_t>(t); }

} // namespace

// Copies take the parts as they stand: they were parsed once already, and files are opened
// with several copies of their spec each.
CFileSpec::CFileSpec(const CFileSpec& other)
    : CBaseDataContainer(other), m_fullPath(other.m_fullPath), m_drive(other.m_drive), m_folder(other.m_folder),
      m_name(other.m_name), m_extension(other.m_extension), m_folderPath(other.m_folderPath),
      m_fileName(other.m_fileName), m_network(other.m_network) {}
CFileSpec::CFileSpec(const CStr& path) { Assign(path); }
CFileSpec::CFileSpec(const char16_t* path) { Assign(CStr(path)); }
CFileSpec::~CFileSpec() = default;

CFileSpec& CFileSpec::operator=(const CFileSpec& other) {
    if (this != &other) {
        m_fullPath = other.m_fullPath;
        m_drive = other.m_drive;
        m_folder = other.m_folder;
        m_name = other.m_name;
        m_extension = other.m_extension;
        m_folderPath = other.m_folderPath;
        m_fileName = other.m_fileName;
        m_network = other.m_network;
    }
    return *this;
}

CFileSpec& CFileSpec::Clear() {
    for (CStr* part : {&m_fullPath, &m_drive, &m_folder, &m_name, &m_extension, &m_folderPath, &m_fileName})
        part->Empty();
    m_network = 0;
    return *this;
}

void CFileSpec::NormalizeSeparators(Text& text) {
    // Each call works m_network out afresh from the text it is given, also when SetFolderFromText
    // calls it again during Assign. Two slashes with nothing behind them do not count as a network
    // path.
    m_network = 0;
    CStr trimmed(text);
    trimmed.Trim();
    text = trimmed.Str();
    ReplaceChar(text, u'\\', u'/');
    if (text.size() > 2 && text[0] == u'/' && text[1] == u'/') m_network = 1;
}

CFileSpec& CFileSpec::Assign(const CStr& path) {
    // The parts are emptied before path is read, so path must not refer to a member of this same
    // spec.
    Clear();
    Text text = Trimmed(path);
    if (text.empty()) {
        Rebuild();
        return *this;
    }
    // Decided before the separators are unified, because afterwards "\a" and "/a" look the same.
    const bool posix = IsPosixText(text);
    NormalizeSeparators(text);
    m_name = CStr(ParseName(text));
    m_extension = CStr(ParseExtension(text));
    // The name and extension have to be parsed before this cut, and the folder after it. For
    // "C:\docs\a.txt" they are "a" and ".txt", the cut leaves "C:/docs/", and the folder becomes
    // "\docs\".
    CutFileName(text);
    Text drive = RootName(text);
    if (m_network && drive.empty()) drive = u"//";
    m_drive = CStr(drive);
    SetFolderFromText(text);
    // Rebuild takes a spec without a drive whose folder starts with "/" for a POSIX path;
    // backslashes here keep "\a\b.txt" from being one.
    if (!posix) m_folder.ReplaceAllChar(u'/', u'\\');
    Rebuild();
    return *this;
}

void CFileSpec::SetFolderFromText(Text text) {
    NormalizeSeparators(text);
    if (text.empty()) {
        m_folder.Empty();
        return;
    }
    if (HoldsWildcard(text)) CutFileName(text);
    m_folder = CStr(ParseFolder(text));
}

bool CFileSpec::IsPosixRooted() const { return m_drive.IsEmpty() && m_folder.GetAt(0) == u'/'; }

// Has to follow each change of m_drive, m_folder, m_name or m_extension, as the joined texts are
// stored and not computed on request. The drive and the first character of the folder decide which
// separator the folder gets.
void CFileSpec::Rebuild() {
    m_drive.ReplaceAllChar(u'/', u'\\');
    const bool posix = IsPosixRooted();
    const char16_t separator = posix ? u'/' : u'\\';
    const char16_t other = posix ? u'\\' : u'/';
    const char16_t doubled[] = {separator, separator, 0};
    // A folder already in its form (the usual case: a spec whose name changes) is kept as it is.
    if (m_folder.Str().find(other) != npos || m_folder.Str().find(doubled) != npos) {
        Text folder = m_folder.Str();
        ReplaceChar(folder, other, separator);
        // One separator goes at a time and the search starts over, so a run of three also shrinks
        // to one.
        for (size_t pos; (pos = folder.find(doubled)) != npos;) folder.erase(pos, 1);
        m_folder = CStr(folder);
    }

    // Assigned and appended, so that the parts reuse their storage.
    m_fileName = m_name;
    m_fileName += m_extension;
    m_fullPath = m_drive;
    m_fullPath += m_folder;
    m_fullPath += m_fileName;
    m_folderPath = m_drive;
    // A drive without a folder still gets its root, "C:" giving "C:\", while a spec with neither
    // keeps an empty folder path.
    if (!m_folder.IsEmpty() || m_drive.IsEmpty()) m_folderPath += m_folder;
    else m_folderPath += u"\\";
}

void CFileSpec::SetFolderPath(const CStr& path) {
    Text text = Trimmed(path);
    const bool posix = IsPosixText(text);
    NormalizeSeparators(text);
    // The last element counts as a folder unless it holds a wildcard: "C:\a\b" gives the folder
    // "\a\b\", where Assign would take "b" as the name, and "C:\a\*.txt" gives "\a\". The name and
    // extension of the spec stay.
    size_t separator = text.rfind(u'/');
    Text last = separator == npos ? text : text.substr(separator + 1);
    if (HoldsWildcard(last)) text.erase(text.size() - last.size());
    Text drive = RootName(text);
    if (m_network && drive.empty()) drive = u"//";
    m_drive = CStr(drive);
    m_folder = CStr(text.empty() ? Text() : ParseFolder(text));
    if (!posix) m_folder.ReplaceAllChar(u'/', u'\\');
    Rebuild();
}

void CFileSpec::SetFileName(const CStr& fileName) {
    const Text& plain = fileName.Str();
    // A plain name (no separator or drive colon, not "." or "..") splits at its last dot, as
    // the general parse below splits it, without its copies.
    if (plain.find_first_of(u"/\\:") == npos && plain != u"." && plain != u"..") {
        const size_t dot = plain.rfind(u'.');
        const std::u16string_view view(plain);
        // Both texts are built before either member changes, because fileName may refer to m_name
        // or m_extension of this spec and the view points into it.
        CStr name(dot == npos ? view : view.substr(0, dot));
        CStr extension(dot == npos || dot + 1 == plain.size() ? std::u16string_view() : view.substr(dot));
        m_name = std::move(name);
        m_extension = std::move(extension);
        Rebuild();
        return;
    }
    Text text = plain;
    // Reached for "." and ".." too: Stem returns them whole, so ".." becomes the name with no
    // extension instead of being split at its last dot.
    Text stem = Stem(text);
    RemoveFirst(text, stem);
    m_name = CStr(stem);
    m_extension = CStr(ParseExtension(text));
    Rebuild();
}

void CFileSpec::SetBaseName(const CStr& name) {
    // Whatever follows the last dot is cut and the current extension stays: "report.v2" sets the
    // name "report".
    m_name = CStr(Stem(name.Str()));
    Rebuild();
}

void CFileSpec::SetExtension(const CStr& extension) {
    Text text = extension.Str();
    if (text.empty()) {
        m_extension.Empty();
    } else {
        // "txt" becomes ".txt". A text that has a dot already keeps only what starts at its last
        // one, so "tar.gz" sets ".gz".
        if (text.find(u'.') == npos) text.insert(text.begin(), u'.');
        m_extension = CStr(Extension(text));
    }
    Rebuild();
}

void CFileSpec::SetNameAndExtension(const CStr& name, const CStr& extension) {
    SetBaseName(name);
    SetExtension(extension);
}

CStr CFileSpec::SetFileNameFromPath(const CStr& path) {
    const Text& text = path.Str();
    size_t separator = text.find_last_of(u"/\\");
    SetFileName(CStr(separator == npos ? text : text.substr(separator + 1)));
    return m_fileName;
}

CStr CFileSpec::SetNameFromPath(const CStr& path) {
    const Text& text = path.Str();
    size_t separator = text.find_last_of(u"/\\");
    // Unlike SetFileNameFromPath this does not split at the dot. With the extension ".txt" in
    // place, "x\a.b" gives the name "a.b" and the file name "a.b.txt".
    m_name = CStr(separator == npos ? text : text.substr(separator + 1));
    Rebuild();
    return m_name;
}

void CFileSpec::MakeAbsolute(const CFileSpec& base) {
    if (m_fullPath.IsEmpty()) {
        Assign(base.m_fullPath);
        return;
    }
    if (IsPosixRooted()) return;  // rooted in the file system already

    // The result is put together in a separate spec, so the parts of this one stay readable until
    // the final Assign.
    CFileSpec result;
    result.SetFileName(m_fileName);
    result.m_drive = m_drive.IsEmpty() ? base.m_drive : m_drive;
    Text folder = m_folder.Str();
    Text baseFolder = base.m_folder.Str();
    if (folder.empty()) {
        folder = baseFolder;
    } else if (folder.find(u"..") == npos) {
        RemoveFirst(folder, u".\\\\");
        RemoveFirst(folder, u".\\");
        folder = baseFolder + folder;
    } else {
        // Each pair of dots climbs one folder of the base, as long as there is one to climb.
        do {
            // The longer forms are tried first so that the separators behind the dots go with
            // them. With the base folder "\a\b\", the folder "\..\x\" shrinks to "\x\", the base
            // climbs to "\a\", and the two join as "\a\\x\".
            if (!RemoveFirst(folder, u"..\\\\") && !RemoveFirst(folder, u"..\\")) RemoveFirst(folder, u"..");
            baseFolder = Climb(baseFolder);
        } while (!baseFolder.empty() && folder.find(u"..") != npos);
        folder = baseFolder + folder;
    }
    result.m_folder = CStr(folder);
    // Removes the doubled separator left by joining, and turns backslashes into slashes when the
    // base is a POSIX path.
    result.Rebuild();
    // Parsing the text once more also sets m_network, which the assembly from parts did not.
    Assign(result.m_fullPath);
}

CStr CFileSpec::GetExtensionWithoutDot() const {
    return m_extension.GetAt(0) == u'.' ? m_extension.Mid(1) : m_extension;
}

CStr CFileSpec::GetCompactPath(int n) const {
    const Text& path = m_fullPath.Str();
    // A negative n means no limit. For "C:\docs\report.txt", 18 characters long, n = 16 leaves 16
    // - 3 - 11 = 2 characters in front and gives "C:...\report.txt"; n = 10 no longer holds the
    // tail and gives "report....".
    if (n < 0 || path.size() <= static_cast<size_t>(n)) return m_fullPath;
    const Text ellipsis = u"...";
    if (static_cast<size_t>(n) <= ellipsis.size()) return CStr(ellipsis.substr(0, n));
    // Keep the file name with its separator and as much of the front as fits before it.
    size_t separator = path.find_last_of(u"/\\");
    Text tail = separator == npos ? path : path.substr(separator);
    if (tail.size() + ellipsis.size() > static_cast<size_t>(n))
        return CStr(tail.substr(separator == npos ? 0 : 1, n - ellipsis.size()) + ellipsis);
    return CStr(path.substr(0, n - ellipsis.size() - tail.size()) + ellipsis + tail);
}

bool CFileSpec::HasWildcard() const {
    return m_fileName.FindChar(u'*') >= 0 || m_fullPath.FindChar(u'?') >= 0;
}

bool CFileSpec::IsAbsolute() const {
    // A name and an extension are required as well, so a bare folder such as "C:\docs\" is not
    // absolute here.
    if (HasWildcard() || !HasDrive() || m_folder.IsEmpty() || m_name.IsEmpty() || m_extension.IsEmpty())
        return false;
    // The folder always begins at a root directory; a drive or the POSIX root is the root name.
    return IsSeparator(m_folder.GetAt(0));
}

bool CFileSpec::HasSameExtension(const CFileSpec& other) const {
    return m_extension.CompareNoCase(other.m_extension) == 0;
}

bool CFileSpec::IsExtensionInList(const std::vector<CFileSpec>& list) const {
    return std::any_of(list.begin(), list.end(), [this](const CFileSpec& s) { return HasSameExtension(s); });
}

bool CFileSpec::MatchesPattern(const CFileSpec& pattern) const {
    // An empty part on either side matches, so a pattern with just an extension accepts files
    // whatever their name.
    return MatchWildcardPart(m_extension, pattern.m_extension) && MatchWildcardPart(m_name, pattern.m_name);
}

std::string CFileSpec::GetSystemPath() const { return sys::ResolvePath(sys::Utf16ToUtf8(m_fullPath.Str())); }

void CFileSpec::LogFileError(const char* what) const {
    // The path in the file-system library's quoted form: "&" escapes '"' and "&".
    std::u16string quoted = u"\"";
    for (char16_t c : m_fullPath.Str()) {
        if (c == u'"' || c == u'&') quoted += u'&';
        quoted += c;
    }
    quoted += u'"';
    CStr message(FormatFromResource(res::IDS_FILE_OPERATION_FAILED) % CStr(quoted) % CStr::FromUtf8(what));
    LogInformation(message, 2);
}

bool CFileSpec::Exists() const {
    // Only a complete spec is looked up on disk; one that lacks a part or holds a wildcard answers
    // false without any access.
    if (!HasDrive() || m_folder.IsEmpty() || m_name.IsEmpty() || m_extension.IsEmpty() || HasWildcard())
        return false;
    try {
        return fs::exists(fs::path(GetSystemPath()));
    } catch (const fs::filesystem_error& e) {
        LogFileError(e.what());
        return false;
    }
}

bool CFileSpec::DirectoryExists() const {
    if (!HasDrive()) return false;
    try {
        return fs::is_directory(fs::path(sys::ResolvePath(sys::Utf16ToUtf8(m_folderPath.Str()))));
    } catch (const fs::filesystem_error& e) {
        LogFileError(e.what());
        return false;
    }
}

bool CFileSpec::DriveExists() const {
    if (!HasDrive()) return false;
    // A network path is taken as present without a look-up.
    if (m_network) return true;
    try {
        // The added backslash makes the text name the root directory of the drive, not just the
        // drive.
        return fs::is_directory(fs::path(sys::ToPosixPath(sys::Utf16ToUtf8((m_drive + u"\\").Str()))));
    } catch (const fs::filesystem_error& e) {
        LogFileError(e.what());
        return false;
    }
}

bool CFileSpec::IsWritable(bool tryOpen) const {
    if (!HasDrive()) return false;
    const std::string path = GetSystemPath();
    // With an error code a failed look-up does not throw; the file then counts as missing and the
    // folder decides the answer.
    boost::system::error_code ec;
    fs::file_status status = fs::status(fs::path(path), ec);
    // A file that exists has its folder: only a missing one needs the folder looked up (every
    // document open asks, and each look-up is a walk of the path).
    if (!fs::exists(status)) return DirectoryExists();
    // The read-only attribute: nobody may write.
    if ((status.permissions() & (fs::owner_write | fs::group_write | fs::others_write)) == 0) return false;
    if (!tryOpen) return true;
    // Append mode opens the file without truncating it, so the probe leaves the content as it was.
    // It also finds obstacles the permission bits do not show, such as a file that belongs to
    // another user.
    std::ofstream probe(path, std::ios::binary | std::ios::app);
    return probe.is_open();
}

bool CFileSpec::CreateFolder() const {
    if (DirectoryExists()) return true;
    try {
        // Makes one level only: when the parent folder is missing too, the library throws, the
        // error is logged and the answer is false.
        return fs::create_directory(fs::path(sys::ResolvePath(sys::Utf16ToUtf8(m_folderPath.Str()))));
    } catch (const fs::filesystem_error& e) {
        LogFileError(e.what());
        return false;
    }
}

bool CFileSpec::Remove() const {
    if (!Exists()) return false;
    try {
        fs::remove(fs::path(GetSystemPath()));
        return true;
    } catch (const fs::filesystem_error& e) {
        LogFileError(e.what());
        return false;
    }
}

std::int64_t CFileSpec::GetLastWriteTime() const {
    try {
        if (Exists()) return ToSeconds(fs::last_write_time(fs::path(GetSystemPath())));
        if (!DirectoryExists()) return 0;
        // Without a file of its own the spec answers for its folder, with the time of the newest
        // entry. Each entry's name is put into a copy of this spec, and Exists passes over names
        // without an extension. An empty folder gives 0, the same as a failure.
        std::int64_t newest = 0;
        const fs::path folder(sys::ResolvePath(sys::Utf16ToUtf8(m_folderPath.Str())));
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            CFileSpec candidate(*this);
            candidate.SetFileName(CStr::FromUtf8(entry.path().filename().string()));
            if (candidate.Exists()) newest = std::max(newest, ToSeconds(fs::last_write_time(entry.path())));
        }
        return newest;
    } catch (const fs::filesystem_error& e) {
        LogFileError(e.what());
        return 0;
    }
}

std::int64_t CFileSpec::GetFolderWriteTime() const {
    if (!DirectoryExists()) return 0;
    try {
        return ToSeconds(fs::last_write_time(fs::path(sys::ResolvePath(sys::Utf16ToUtf8(m_folderPath.Str())))));
    } catch (const fs::filesystem_error& e) {
        LogFileError(e.what());
        return 0;
    }
}

bool CFileSpec::MakeTempFile(const CStr& folder, const CStr& prefix) {
    std::string where;
    if (folder.IsEmpty()) {
        where = sys::TempFolder();
        if (where.empty() || where.size() > 2048) return false;
    } else {
        where = sys::ResolvePath(sys::Utf16ToUtf8(folder.Str()));
    }
    std::string made = sys::MakeTempFile(where, prefix.IsEmpty() ? "vht" : sys::Utf16ToUtf8(prefix.Str()));
    if (made.empty()) return false;
    // Assigned last, so a failure above leaves the spec as it was.
    Assign(CStr::FromUtf8(made));
    return true;
}

bool CFileSpec::IsWorkFileName(const CStr& fileName) {
    const std::u16string& name = fileName.Str();
    constexpr std::size_t kPrefix = 4, kUnique = 6;
    // Accepts 10 characters, or more when the eleventh is a dot: a four-character prefix followed
    // by "a1B2c3" or "a1B2c3.tmp" passes this test, while "a1B2c3x" does not.
    if (name.size() < kPrefix + kUnique || (name.size() > kPrefix + kUnique && name[kPrefix + kUnique] != u'.')) return false;
    const CStr prefix(name.substr(0, kPrefix));
    if (prefix.CompareNoCaseText(kDocumentWorkPrefix) != 0 && prefix.CompareNoCaseText(kGasFileWorkPrefix) != 0) return false;
    return std::all_of(name.begin() + kPrefix, name.begin() + kPrefix + kUnique, [](char16_t c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    });
}

bool CFileSpec::DoWrite(std::ostream& out) const {
    // DoRead takes these fields back in the same order: one byte, a two-byte version, then the
    // text. Only the full path is stored, since Assign derives the other parts from it.
    WriteLE<std::uint8_t>(out, 0xE0);
    WriteLE<std::uint16_t>(out, 1);
    m_fullPath.Write(out);
    return out.good();
}

bool CFileSpec::DoRead(std::istream& in) {
    CStr path;
    if (PeekStringTag(in)) {
        in.get();
        std::uint16_t version = 0;
        ReadLE(in, version);  // any version is read the same way
        path.Read(in);
    } else {
        // The older form: 80 bytes of narrow text, zero-padded.
        char field[80] = {};
        in.read(field, sizeof field);
        // The search ends at the bytes really read, so a field filled to all 80 needs no closing
        // zero. A short read still assigns what came, but the call then returns false.
        path.AssignNarrowCount(field, static_cast<int>(std::find(field, field + in.gcount(), '\0') - field));
    }
    Assign(path);
    return in.good();
}

bool operator==(const CFileSpec& a, const CFileSpec& b) { return a.GetFullPath().CompareNoCase(b.GetFullPath()) == 0; }
bool operator!=(const CFileSpec& a, const CFileSpec& b) { return !(a == b); }
bool operator<(const CFileSpec& a, const CFileSpec& b) { return a.GetFullPath().Compare(b.GetFullPath()) < 0; }

const CFileSpec& EmptyFileSpec() {
    // Made on first use and shared by all callers, so the reference stays good after the call.
    static const CFileSpec empty;
    return empty;
}

bool MatchWildcardPart(const CStr& part, const CStr& pattern) {
    if (part.IsEmpty() || pattern.IsEmpty()) return true;
    CStr p(pattern);
    // Runs of stars mean the same as one, and reducing them leaves a single star to look for.
    p.ReplaceAll(CStr(u"**"), CStr(u"*"));  // repeats until no "**" is left
    CStr s(part);
    p.MakeUpper();
    s.MakeUpper();
    int star = p.FindChar(u'*');
    if (star < 0) return s.Compare(p) == 0;
    if (star == 0) return true;
    // Just the characters ahead of the first star are compared: "rep*" becomes "REP*" and accepts
    // "Report" after three equal characters.
    for (int i = 0; i < star && i < s.GetLength(); ++i)
        if (s.GetAt(i) != p.GetAt(i)) return false;
    return true;
}
