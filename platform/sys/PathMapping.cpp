/*
 * Turns a stored path into one the file system can open, first by rewriting separators and drive,
 * then, when that path is not there, by walking its elements and scanning folders for names that
 * differ in case. Names are compared code point by code point after folding. An open scope puts a
 * per-thread table of answers in front of this work, and the table is emptied when the outermost
 * scope ends.
 */
#include "platform/sys/PathMapping.h"

#include <dirent.h>
#include <locale.h>
#include <sys/stat.h>
#include <wctype.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace sys {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The case mapping of the C.UTF-8 locale, so that lookups do not depend on the locale the
// program selects later; a plain ASCII mapping when that locale is missing.
locale_t FoldLocale() {
    static locale_t const loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return loc;
}

char32_t FoldChar(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    if (locale_t loc = FoldLocale()) return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), loc));
    return c;
}

// Decodes one UTF-8 sequence at `i`; a malformed byte stands for itself.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (len <= 1 || i + len > s.size()) {
        ++i;
        return b0 < 0x80 ? b0 : 0xDC00 + b0;  // lone bytes fold to themselves, never to a letter
    }
    // The mask keeps the lead byte's payload: for length 2, 0x7F >> 2 is 0x1F, so C3 89 gives 3,
    // then 3 << 6 | 9 = 0xC9.
    char32_t cp = b0 & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so decoding resumes at the very next byte and the
            // index still moves forward.
            ++i;
            return 0xDC00 + b0;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += len;
    return cp;
}

bool EntryExists(const std::string& path) {
    // lstat does not follow links, so a dangling symbolic link counts as an existing entry.
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

std::string Join(const std::string& folder, std::string_view name) {
    std::string out = folder;
    if (!out.empty() && out.back() != '/') out += '/';
    out += name;
    return out;
}

// The entry of `folder` whose name equals `name` ignoring case, or empty.
std::string FindNoCase(const std::string& folder, std::string_view name) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "." : folder.c_str()), closedir);
    if (!dir) return {};
    std::string best;
    while (const dirent* e = readdir(dir.get())) {
        std::string_view candidate(e->d_name);
        if (candidate == "." || candidate == "..") continue;
        // readdir promises no order; keeping the smallest name in byte order makes the answer
        // independent of it.
        if (NamesEqualNoCase(candidate, name) && (best.empty() || candidate < best)) best = candidate;
    }
    return best;
}

} // namespace

bool NamesEqualNoCase(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (FoldChar(NextCodePoint(a, i)) != FoldChar(NextCodePoint(b, j))) return false;
    }
    return i == a.size() && j == b.size();
}

std::string ToPosixPath(std::string_view stored) {
    bool rooted = false;
    if (stored.size() >= 2 && IsAsciiLetter(stored[0]) && stored[1] == ':') {
        // A drive has no place in the POSIX tree: its root is the root.
        stored.remove_prefix(2);
        rooted = true;
    }
    std::string out;
    out.reserve(stored.size() + 1);
    if (rooted) out += '/';
    for (char c : stored) {
        if (IsSeparator(c)) {
            // After a drive the output already holds "/", so a separator following it collapses:
            // both "C:\x" and "C:x" give "/x".
            if (out.empty() || out.back() != '/') out += '/';
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

struct SResolvedPaths {
    int depth = 0;
    std::unordered_map<std::string, std::string> answers;  // by stored path
};

SResolvedPaths& ResolvedPaths() {
    thread_local SResolvedPaths paths;
    return paths;
}

std::string ResolveMapped(std::string_view stored);

} // namespace

ResolvedPathScope::ResolvedPathScope() { ++ResolvedPaths().depth; }

ResolvedPathScope::~ResolvedPathScope() {
    SResolvedPaths& paths = ResolvedPaths();
    if (--paths.depth == 0) paths.answers.clear();
}

std::string ResolvePath(std::string_view stored) {
    SResolvedPaths& paths = ResolvedPaths();
    if (paths.depth == 0) return ResolveMapped(stored);
    std::string key(stored);
    // The key is the path as stored, so two spellings of one file are resolved separately. A path
    // that matched nothing is remembered too, and stays so until the outermost scope ends.
    if (const auto found = paths.answers.find(key); found != paths.answers.end()) return found->second;
    std::string resolved = ResolveMapped(stored);
    paths.answers.emplace(std::move(key), resolved);
    return resolved;
}

namespace {

std::string ResolveMapped(std::string_view stored) {
    const std::string mapped = ToPosixPath(stored);
    if (mapped.empty() || EntryExists(mapped)) return mapped;

    std::string current = mapped.front() == '/' ? "/" : "";
    bool walking = true;  // false once an element matched nothing: the rest is kept as written
    size_t pos = 0;
    while (pos < mapped.size()) {
        size_t end = mapped.find('/', pos);
        if (end == std::string::npos) end = mapped.size();
        std::string_view element(mapped.data() + pos, end - pos);
        pos = end + 1;
        if (element.empty()) continue;

        std::string candidate = Join(current, element);
        // With /data/HiHe.smp on disk, "/Data/hihe.smp" first misses at "/Data" and takes "data",
        // then misses at "/data/hihe.smp" and takes "HiHe.smp". Dot elements are not searched for,
        // and after a failed match no further folder is read.
        if (walking && element != "." && element != ".." && !EntryExists(candidate)) {
            std::string match = FindNoCase(current, element);
            if (match.empty()) {
                walking = false;
            } else {
                candidate = Join(current, match);
            }
        }
        current = std::move(candidate);
    }
    // The walk skips empty elements and so loses a trailing slash, which is put back here.
    if (mapped.back() == '/' && current.back() != '/') current += '/';
    return current;
}

} // namespace

} // namespace sys
