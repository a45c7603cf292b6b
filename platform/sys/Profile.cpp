#include "platform/sys/Profile.h"

#include "platform/sys/CodePage.h"
#include "platform/sys/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <system_error>

namespace sys {

namespace {

enum class Encoding { Utf8, Utf8Bom, Utf16Le };

struct Document {
    Encoding encoding = Encoding::Utf8;
    std::u16string eol = u"\n";
    std::vector<std::u16string> lines;
};

std::mutex& ProfileMutex() {
    static std::mutex m;
    return m;
}

void FirePendingReadFailures();

// The profile lock; read failures noted under it are told to the hook after it is released, so
// that the hook may read settings itself.
class ProfileLock {
public:
    ProfileLock() { ProfileMutex().lock(); }
    ~ProfileLock() {
        ProfileMutex().unlock();
        FirePendingReadFailures();
    }
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;
};

// --- text decoding -------------------------------------------------------------------------

std::optional<std::u16string> DecodeUtf8(std::string_view in) {
    std::u16string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size();) {
        const auto b0 = static_cast<unsigned char>(in[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        if ((b0 & 0xE0) == 0xC0) extra = 1, cp = b0 & 0x1F;
        else if ((b0 & 0xF0) == 0xE0) extra = 2, cp = b0 & 0x0F;
        else if ((b0 & 0xF8) == 0xF0) extra = 3, cp = b0 & 0x07;
        else return std::nullopt;
        if (in.size() - i <= static_cast<std::size_t>(extra)) return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(in[i + k]);
            if ((b & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (b & 0x3F);
        }
        constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        sys::AppendCodePoint(out, cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// --- loading and saving --------------------------------------------------------------------

std::set<std::string>& UnreadablePaths() {
    static std::set<std::string> paths;
    return paths;
}

std::function<void(const std::string&)>& ReadFailureHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::vector<std::string>& PendingReadFailures() {
    static std::vector<std::string> pending;
    return pending;
}

void FirePendingReadFailures() {
    std::vector<std::string> paths;
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard lock(ProfileMutex());
        paths.swap(PendingReadFailures());
        hook = ReadFailureHook();
    }
    if (hook)
        for (const auto& path : paths) hook(path);
}

void NoteProfileReadFailure(const std::string& path) {
    if (UnreadablePaths().insert(path).second) PendingReadFailures().push_back(path);
}

// A missing file is an empty document; false only when an existing file cannot be read.
// A folder or an I/O error in its place is reported once to the hook, until a read succeeds.
bool LoadFromDisk(const std::string& path, Document& doc) {
    std::string bytes;
    switch (sys::ReadFileBytes(path, bytes)) {
    case sys::FileReadResult::Missing:
        return true;
    case sys::FileReadResult::Unreadable:
        NoteProfileReadFailure(path);
        return false;
    case sys::FileReadResult::Read:
        break;
    }
    UnreadablePaths().erase(path);

    std::u16string text;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
        doc.encoding = Encoding::Utf16Le;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    } else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        doc.encoding = Encoding::Utf8Bom;
        text = DecodeUtf8(std::string_view(bytes).substr(3)).value_or(AnsiToUtf16(std::string_view(bytes).substr(3)));
    } else {
        auto utf8 = DecodeUtf8(bytes);
        text = utf8 ? std::move(*utf8) : AnsiToUtf16(bytes);
    }

    const std::size_t firstLf = text.find(u'\n');
    if (firstLf != std::u16string::npos && firstLf > 0 && text[firstLf - 1] == u'\r') doc.eol = u"\r\n";
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos) end = text.size();
        std::u16string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == u'\r') line.pop_back();
        doc.lines.push_back(std::move(line));
        start = end + 1;
    }
    return true;
}

// Parsed copies of recently read files. The program reads its settings one key at a time, and
// re-reading and decoding the whole file for each key was most of the start-up's settings cost.
// A copy counts only while the file's identity, size and change times are those it was read
// with. Since file times tick coarsely (up to seconds on some file systems), a file changed in
// place within one tick of being read would keep its times, so a file written in the last few
// seconds is never taken from the cache.
struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0;  // nanoseconds
    std::int64_t changed = 0;

    bool operator==(const Stamp&) const = default;
};

struct CachedDocument {
    std::string path;
    Stamp stamp;
    Document doc;
};

constexpr std::size_t kCachedFiles = 8;
constexpr std::int64_t kSettledNs = 3'000'000'000;

std::vector<CachedDocument>& Cache() {
    static std::vector<CachedDocument> cache;
    return cache;
}

std::int64_t Nanoseconds(const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

void Forget(const std::string& path) {
    auto& cache = Cache();
    std::erase_if(cache, [&](const CachedDocument& c) { return c.path == path; });
}

// The file's document: the cached copy when it still holds, else read into `scratch` (and
// cached when the file has settled). Null when an existing file cannot be read.
const Document* Load(const std::string& path, Document& scratch) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        Forget(path);
        return LoadFromDisk(path, scratch) ? &scratch : nullptr;
    }
    const Stamp stamp{st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
    auto& cache = Cache();
    for (auto& cached : cache)
        if (cached.path == path && cached.stamp == stamp) return &cached.doc;
    Forget(path);
    if (!LoadFromDisk(path, scratch)) return nullptr;
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    if (Nanoseconds(now) - std::max(stamp.modified, stamp.changed) < kSettledNs) return &scratch;
    if (cache.size() >= kCachedFiles) cache.erase(cache.begin());
    cache.push_back(CachedDocument{path, stamp, scratch});
    return &cache.back().doc;
}

// The document to change: a copy of what Load found.
bool LoadForWrite(const std::string& path, Document& doc) {
    const Document* found = Load(path, doc);
    if (!found) return false;
    if (found != &doc) doc = *found;
    return true;
}

// The document's bytes in its own encoding and line ends.
std::string EncodeDocument(const Document& doc) {
    std::u16string text;
    for (const auto& line : doc.lines) text.append(line).append(doc.eol);

    std::string bytes;
    if (doc.encoding == Encoding::Utf16Le) {
        bytes = "\xFF\xFE";
        for (char16_t c : text) {
            bytes.push_back(static_cast<char>(c & 0xFF));
            bytes.push_back(static_cast<char>(c >> 8));
        }
    } else {
        if (doc.encoding == Encoding::Utf8Bom) bytes = "\xEF\xBB\xBF";
        bytes += Utf16ToUtf8(text);
    }
    return bytes;
}

// Writes the document to a new file beside the target and renames it over the target.
bool Save(const std::string& path, const Document& doc) {
    Forget(path);
    return ReplaceFileBytes(path, EncodeDocument(doc));
}

// --- parsing -------------------------------------------------------------------------------

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view Trim(std::u16string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Case folding for section and key names: ASCII and Latin-1 letters, which is what the
// program's names use.
char16_t Fold(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
    return c;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

// The section name when the line is a section header.
std::optional<std::u16string_view> SectionName(std::u16string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != u'[') return std::nullopt;
    line.remove_prefix(1);
    const std::size_t close = line.find(u']');
    if (close != std::u16string_view::npos) line = line.substr(0, close);
    return Trim(line);
}

// Key and raw value of an entry line; none for blank lines, comments and headers.
bool SplitEntry(std::u16string_view line, std::u16string_view& key, std::u16string_view& value) {
    const std::u16string_view t = Trim(line);
    if (t.empty() || t.front() == u';' || t.front() == u'[') return false;
    const std::size_t eq = t.find(u'=');
    key = Trim(t.substr(0, eq));
    value = eq == std::u16string_view::npos ? std::u16string_view{} : Trim(t.substr(eq + 1));
    return !key.empty();
}

std::u16string StripQuotes(std::u16string_view v) {
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::u16string(v);
}

struct SectionRange {
    std::size_t header = 0;  // index of the header line
    std::size_t end = 0;     // one past the section's last line
};

std::optional<SectionRange> FindSection(const Document& doc, std::u16string_view section) {
    const std::u16string_view want = Trim(section);
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
        auto name = SectionName(doc.lines[i]);
        if (!name || !SameName(*name, want)) continue;
        SectionRange r{i, i + 1};
        while (r.end < doc.lines.size() && !SectionName(doc.lines[r.end])) ++r.end;
        return r;
    }
    return std::nullopt;
}

std::optional<std::size_t> FindKey(const Document& doc, const SectionRange& r, std::u16string_view key) {
    const std::u16string_view want = Trim(key);
    for (std::size_t i = r.header + 1; i < r.end; ++i) {
        std::u16string_view k, v;
        if (SplitEntry(doc.lines[i], k, v) && SameName(k, want)) return i;
    }
    return std::nullopt;
}

// Where a new entry goes: after the section's last non-blank line.
std::size_t InsertionPoint(const Document& doc, const SectionRange& r) {
    std::size_t at = r.end;
    while (at > r.header + 1 && Trim(doc.lines[at - 1]).empty()) --at;
    return at;
}

SectionRange AppendSection(Document& doc, std::u16string_view section) {
    if (!doc.lines.empty() && !Trim(doc.lines.back()).empty()) doc.lines.emplace_back();
    doc.lines.push_back(u"[" + std::u16string(Trim(section)) + u"]");
    return SectionRange{doc.lines.size() - 1, doc.lines.size()};
}

// A name with a line break, or a key with "=" or a section with "]", would write a line that
// reads back as something else.
bool ValidName(std::u16string_view name, char16_t forbidden) {
    return !Trim(name).empty() && name.find_first_of(u"\r\n") == std::u16string_view::npos &&
           name.find(forbidden) == std::u16string_view::npos;
}

// A value keeps to its own line: line breaks become blanks rather than forging further entries.
std::u16string OneLine(std::u16string_view value) {
    std::u16string v(value);
    for (auto& c : v)
        if (c == u'\r' || c == u'\n') c = u' ';
    return v;
}

std::optional<std::u16string> LookUp(const std::string& path, std::u16string_view section, std::u16string_view key) {
    Document scratch;
    const Document* doc = Load(path, scratch);
    if (!doc) return std::nullopt;
    auto r = FindSection(*doc, section);
    if (!r) return std::nullopt;
    auto at = FindKey(*doc, *r, key);
    if (!at) return std::nullopt;
    std::u16string_view k, v;
    SplitEntry(doc->lines[*at], k, v);
    return StripQuotes(v);
}

} // namespace

std::optional<std::u16string> ProfileValue(const std::string& path, std::u16string_view section,
                                           std::u16string_view key) {
    ProfileLock lock;
    return LookUp(path, section, key);
}

std::u16string ProfileString(const std::string& path, std::u16string_view section, std::u16string_view key,
                             std::u16string_view fallback, std::size_t bufferSize) {
    std::u16string value;
    {
        ProfileLock lock;
        auto found = LookUp(path, section, key);
        value = found ? std::move(*found) : std::u16string(fallback);
    }
    if (bufferSize == 0) return {};
    if (value.size() > bufferSize - 1) value.resize(bufferSize - 1);
    return value;
}

int ProfileInt(const std::string& path, std::u16string_view section, std::u16string_view key, int fallback) {
    std::optional<std::u16string> value;
    {
        ProfileLock lock;
        value = LookUp(path, section, key);
    }
    if (!value || value->empty()) return fallback;

    std::u16string_view s = Trim(*value);
    bool negative = false;
    if (!s.empty() && (s.front() == u'-' || s.front() == u'+')) {
        negative = s.front() == u'-';
        s.remove_prefix(1);
    }
    std::uint32_t result = 0;
    if (s.size() > 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X')) {
        for (char16_t c : s.substr(2)) {
            unsigned digit;
            if (c >= u'0' && c <= u'9') digit = c - u'0';
            else if (c >= u'a' && c <= u'f') digit = c - u'a' + 10;
            else if (c >= u'A' && c <= u'F') digit = c - u'A' + 10;
            else break;
            result = result * 16 + digit;
        }
    } else {
        for (char16_t c : s) {
            if (c < u'0' || c > u'9') break;
            result = result * 10 + static_cast<std::uint32_t>(c - u'0');
        }
    }
    if (negative) result = 0u - result;
    return static_cast<int>(result);
}

bool WriteProfileString(const std::string& path, std::u16string_view section, std::u16string_view key,
                        std::u16string_view value) {
    if (!ValidName(section, u']') || !ValidName(key, u'=')) return false;
    ProfileLock lock;
    Document doc;
    if (!LoadForWrite(path, doc)) return false;
    auto r = FindSection(doc, section);
    if (!r) r = AppendSection(doc, section);
    const std::u16string_view trimmedKey = Trim(key);
    if (auto at = FindKey(doc, *r, key)) {
        // Keep the key as the file spells it.
        std::u16string_view k, v;
        SplitEntry(doc.lines[*at], k, v);
        std::u16string line = std::u16string(k) + u"=" + OneLine(value);
        // Settings are saved wholesale at shut-down; rewriting (and syncing) the file for a value
        // it already holds would cost a file replacement per setting.
        if (line == doc.lines[*at]) return true;
        doc.lines[*at] = std::move(line);
    } else {
        doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(InsertionPoint(doc, *r)),
                         std::u16string(trimmedKey) + u"=" + OneLine(value));
    }
    return Save(path, doc);
}

bool DeleteProfileKey(const std::string& path, std::u16string_view section, std::u16string_view key) {
    ProfileLock lock;
    Document doc;
    if (!LoadForWrite(path, doc)) return false;
    auto r = FindSection(doc, section);
    if (!r) return true;
    auto at = FindKey(doc, *r, key);
    if (!at) return true;
    doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(*at));
    return Save(path, doc);
}

bool DeleteProfileSection(const std::string& path, std::u16string_view section) {
    ProfileLock lock;
    Document doc;
    if (!LoadForWrite(path, doc)) return false;
    auto r = FindSection(doc, section);
    if (!r) return true;
    doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(r->header),
                    doc.lines.begin() + static_cast<std::ptrdiff_t>(r->end));
    return Save(path, doc);
}

std::vector<ProfileEntry> ProfileSection(const std::string& path, std::u16string_view section,
                                         std::size_t bufferSize) {
    std::vector<ProfileEntry> entries;
    ProfileLock lock;
    Document scratch;
    const Document* doc = Load(path, scratch);
    if (!doc) return entries;
    auto r = FindSection(*doc, section);
    if (!r) return entries;
    std::size_t used = 1;  // the final terminator
    for (std::size_t i = r->header + 1; i < r->end; ++i) {
        std::u16string_view k, v;
        if (!SplitEntry(doc->lines[i], k, v)) continue;
        const std::size_t need = k.size() + 1 + v.size() + 1;
        if (used + need > bufferSize) break;
        used += need;
        entries.push_back(ProfileEntry{std::u16string(k), std::u16string(v)});
    }
    return entries;
}

std::vector<std::u16string> ProfileSectionNames(const std::string& path) {
    std::vector<std::u16string> names;
    std::lock_guard lock(ProfileMutex());
    Document scratch;
    const Document* doc = Load(path, scratch);
    if (!doc) return names;
    for (const auto& line : doc->lines) {
        auto name = SectionName(line);
        if (!name) continue;
        const std::u16string_view trimmed = Trim(*name);
        bool seen = false;
        for (const auto& n : names) seen = seen || SameName(n, trimmed);
        if (!seen) names.emplace_back(trimmed);
    }
    return names;
}

bool WriteProfileSection(const std::string& path, std::u16string_view section,
                         const std::vector<ProfileEntry>& entries) {
    if (!ValidName(section, u']')) return false;
    for (const auto& e : entries)
        if (!ValidName(e.key, u'=')) return false;
    ProfileLock lock;
    Document doc;
    if (!LoadForWrite(path, doc)) return false;
    const std::vector<std::u16string> before = doc.lines;
    auto r = FindSection(doc, section);
    if (!r) r = AppendSection(doc, section);
    // Replace the section's body but keep the blank lines that part it from the next one.
    const std::size_t bodyEnd = InsertionPoint(doc, *r);
    doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(r->header + 1),
                    doc.lines.begin() + static_cast<std::ptrdiff_t>(bodyEnd));
    std::vector<std::u16string> body;
    for (const auto& e : entries) body.push_back(std::u16string(Trim(e.key)) + u"=" + OneLine(e.value));
    doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(r->header + 1), body.begin(), body.end());
    if (doc.lines == before) return true;
    return Save(path, doc);
}

void SetProfileReadFailureHook(std::function<void(const std::string& path)> hook) {
    std::lock_guard lock(ProfileMutex());
    ReadFailureHook() = std::move(hook);
    UnreadablePaths().clear();
}

namespace {

// Settings text as 16-bit units, whatever form it came in, so that one pass serves them all:
// 8-bit text byte by byte (the key is ASCII, so UTF-8 and ANSI need no decoding), UTF-16 in
// either byte order.
enum class UnitForm { Bytes, Utf16Le, Utf16Be };

std::u16string UnitsOf(std::string_view bytes, UnitForm form, std::size_t skip) {
    std::u16string units;
    if (form == UnitForm::Bytes) {
        for (std::size_t i = skip; i < bytes.size(); ++i) units.push_back(static_cast<unsigned char>(bytes[i]));
        return units;
    }
    for (std::size_t i = skip; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(static_cast<char16_t>(form == UnitForm::Utf16Le ? a | b << 8 : b | a << 8));
    }
    return units;
}

std::string BytesOf(std::u16string_view units, UnitForm form) {
    std::string bytes;
    for (char16_t c : units) {
        const auto low = static_cast<char>(c & 0xFF), high = static_cast<char>(c >> 8);
        if (form == UnitForm::Bytes) bytes.push_back(low);
        else if (form == UnitForm::Utf16Le) bytes.append({low, high});
        else bytes.append({high, low});
    }
    return bytes;
}

// Empties the value of every `key` entry; a line ends at LF, CR LF or a lone CR (a reader of
// any of these must find no value). True when something was emptied.
bool EmptyKeyValues(std::u16string& text, std::u16string_view key) {
    bool emptied = false;
    std::u16string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string::npos) end = text.size();
        std::u16string_view line(text.data() + start, end - start);
        std::u16string_view k, v;
        if (SplitEntry(line, k, v) && SameName(k, key) && !v.empty()) {
            line = line.substr(0, line.find(u'=') + 1);
            emptied = true;
        }
        out.append(line);
        std::size_t next = end;
        if (next < text.size()) next += text.compare(next, 2, u"\r\n") == 0 ? 2 : 1;
        out.append(text, end, next - end);
        start = next;
    }
    text = std::move(out);
    return emptied;
}

// Whether any reading of the bytes (8-bit, UTF-16 either way at either alignment) still finds
// a value under `key`.
bool AnyKeyValue(std::string_view bytes, std::u16string_view key) {
    const std::pair<UnitForm, std::size_t> readings[] = {{UnitForm::Bytes, 0},   {UnitForm::Utf16Le, 0}, {UnitForm::Utf16Le, 1},
                                                          {UnitForm::Utf16Be, 0}, {UnitForm::Utf16Be, 1}};
    for (const auto& [form, skip] : readings) {
        std::u16string units = UnitsOf(bytes, form, skip);
        if (EmptyKeyValues(units, key)) return true;
    }
    return false;
}

} // namespace

ProfileCopyResult ProfileBytesWithKeyEmptied(const std::string& path, std::u16string_view key, std::string& copy) {
    copy.clear();
    if (!IsReadableRegularFile(path)) return ProfileCopyResult::Unreadable;
    std::string bytes;
    if (ReadFileBytes(path, bytes) != FileReadResult::Read) return ProfileCopyResult::Unreadable;
    const auto byte = [&bytes](std::size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u; };
    // The form by its byte-order mark; without one, UTF-16 shows as zero bytes on one side of
    // ASCII text.
    UnitForm form = UnitForm::Bytes;
    std::size_t bom = 0;
    if (byte(0) == 0xFF && byte(1) == 0xFE) {
        form = UnitForm::Utf16Le;
        bom = 2;
    } else if (byte(0) == 0xFE && byte(1) == 0xFF) {
        form = UnitForm::Utf16Be;
        bom = 2;
    } else if (bytes.size() >= 2 && bytes.size() % 2 == 0) {
        std::size_t evenZeros = 0, oddZeros = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == 0) ++(i % 2 ? oddZeros : evenZeros);
        if (oddZeros > bytes.size() / 4 && evenZeros == 0) form = UnitForm::Utf16Le;
        else if (evenZeros > bytes.size() / 4 && oddZeros == 0) form = UnitForm::Utf16Be;
    }
    std::u16string units = UnitsOf(bytes, form, bom);
    EmptyKeyValues(units, Trim(key));
    std::string result = bytes.substr(0, bom) + BytesOf(units, form);
    // An odd trailing byte of UTF-16 text stays as it was.
    if (form != UnitForm::Bytes && (bytes.size() - bom) % 2) result.push_back(bytes.back());
    if (AnyKeyValue(result, Trim(key))) return ProfileCopyResult::ValueRemains;
    copy = std::move(result);
    return ProfileCopyResult::Copied;
}

} // namespace sys
