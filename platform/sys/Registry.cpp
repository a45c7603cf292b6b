/*
 * Keeps registry keys as sections of a profile file and their values as its entries. A key path is
 * trimmed of outer backslashes and escaped into a section name, and a value name is marked and
 * escaped into an entry key. Reads walk the places KeyPlaces lists, so the classes root looks in
 * the per-user file and then in the machine's; writes and deletes go to the per-user file whatever
 * the root. Nothing is cached here: each call asks the profile functions again.
 */
#include "platform/sys/Registry.h"

#include "platform/sys/Profile.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace sys {

namespace {

std::string ConfigHome() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config";
    return "/tmp";
}

// Characters the profile form gives a meaning to are kept as %XX, so any key or name survives.
std::u16string Escape(std::u16string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // The profile form drops blanks around a key, so only a blank at either end needs
        // escaping; " a b" becomes "%20a b".
        const bool edgeBlank = (c == u' ' || c == u'\t') && (i == 0 || i + 1 == text.size());
        // The percent sign is escaped too, otherwise Unescape could not tell a literal "%41" from
        // an escape. "a=b%" becomes "a%3Db%25".
        if (c == u'%' || c == u'=' || c == u'[' || c == u']' || c == u';' || c == u'"' || c == u'\'' ||
            c < 0x20 || edgeBlank) {
            static const char16_t hex[] = u"0123456789ABCDEF";
            out.push_back(u'%');
            out.push_back(hex[(c >> 4) & 0xF]);
            out.push_back(hex[c & 0xF]);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Outer backslashes are dropped so that differently written forms of one path reach the same
// section; the inner ones stay as level separators.
std::u16string KeySection(std::u16string_view keyPath) {
    while (!keyPath.empty() && keyPath.back() == u'\\') keyPath.remove_suffix(1);
    while (!keyPath.empty() && keyPath.front() == u'\\') keyPath.remove_prefix(1);
    return Escape(keyPath);
}

// The value name "" is the key's default value.
std::u16string ValueKey(std::u16string_view name) { return name.empty() ? u"@" : u"v" + Escape(name); }

// Reverses Escape, "%3D" giving "=" again. A "%" without two hex digits after it is copied as it
// stands.
std::u16string Unescape(std::u16string_view text) {
    std::u16string out;
    auto hex = [](char16_t c) -> int {
        if (c >= u'0' && c <= u'9') return c - u'0';
        if (c >= u'A' && c <= u'F') return c - u'A' + 10;
        if (c >= u'a' && c <= u'f') return c - u'a' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out.push_back(static_cast<char16_t>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Folds a to z only; other letters must match exactly.
char16_t FoldRegistryChar(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

bool SameRegistryName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldRegistryChar(a[i]) != FoldRegistryChar(b[i])) return false;
    return true;
}

std::u16string TrimKeyPath(std::u16string_view keyPath) {
    while (!keyPath.empty() && keyPath.back() == u'\\') keyPath.remove_suffix(1);
    while (!keyPath.empty() && keyPath.front() == u'\\') keyPath.remove_prefix(1);
    return std::u16string(keyPath);
}

// The places a key of `root` is looked up, in order: (file root, path within it).
std::vector<std::pair<RegistryRoot, std::u16string>> KeyPlaces(RegistryRoot root, std::u16string_view keyPath) {
    if (root != RegistryRoot::ClassesRoot) return {{root, TrimKeyPath(keyPath)}};
    const std::u16string path = u"SOFTWARE\\Classes\\" + TrimKeyPath(keyPath);
    // The per-user place comes first, so its value wins on reading, and the write and delete
    // functions rely on it being element 0.
    return {{RegistryRoot::CurrentUser, path}, {RegistryRoot::LocalMachine, path}};
}

} // namespace

std::string RegistryFile(RegistryRoot root) {
    if (root == RegistryRoot::ClassesRoot) root = RegistryRoot::CurrentUser;
    // The environment is read on every call; a variable set to an empty text counts as unset.
    const char* env = std::getenv(root == RegistryRoot::CurrentUser ? "DRAVELIN_REGISTRY_USER" : "DRAVELIN_REGISTRY_MACHINE");
    if (env && *env) return env;
    if (root == RegistryRoot::CurrentUser) return ConfigHome() + "/dravelin/registry.ini";
    return "/etc/xdg/dravelin/registry.ini";
}

std::optional<std::u16string> RegistryReadString(RegistryRoot root, std::u16string_view keyPath,
                                                 std::u16string_view name, std::size_t maxBytes) {
    for (const auto& [file, path] : KeyPlaces(root, keyPath)) {
        // The "v" that ValueKey puts before a name keeps a value called "@" (stored as "v@") apart
        // from the default value's "@".
        auto value = ProfileValue(RegistryFile(file), KeySection(path), ValueKey(name));
        if (!value) continue;
        // "abc" needs (3 + 1) * 2 = 8 bytes. A value that is too long ends the lookup; the next
        // place is not tried.
        if ((value->size() + 1) * 2 > maxBytes) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

bool RegistryKeyExists(RegistryRoot root, std::u16string_view keyPath) {
    // Sub-keys are sections of their own, so a key that has sub-keys but no values does not count.
    for (const auto& [file, path] : KeyPlaces(root, keyPath))
        if (!ProfileSection(RegistryFile(file), KeySection(path), 1u << 20).empty()) return true;
    return false;
}

// The file holds a flat list of full paths, so children are found by prefix. For key "A" the
// section "A\B\C" leaves "B\C", which is cut to "B"; B is thus listed even without a section of
// its own.
std::vector<std::u16string> RegistryEnumSubKeys(RegistryRoot root, std::u16string_view keyPath) {
    std::vector<std::u16string> names;
    for (const auto& [file, path] : KeyPlaces(root, keyPath)) {
        const std::u16string prefix = path.empty() ? path : path + u"\\";
        for (const std::u16string& section : ProfileSectionNames(RegistryFile(file))) {
            const std::u16string key = TrimKeyPath(Unescape(section));
            // The length test also leaves out the key's own section and keeps substr within the
            // text.
            if (key.size() <= prefix.size() || !SameRegistryName(std::u16string_view(key).substr(0, prefix.size()), prefix))
                continue;
            std::u16string child = key.substr(prefix.size());
            child = child.substr(0, child.find(u'\\'));
            if (child.empty()) continue;
            bool seen = false;
            // Names that differ only in case are one sub-key; the spelling met first is kept.
            for (const auto& n : names) seen = seen || SameRegistryName(n, child);
            if (!seen) names.push_back(child);
        }
    }
    return names;
}

bool RegistryWriteString(RegistryRoot root, std::u16string_view keyPath, std::u16string_view name,
                         std::u16string_view value) {
    if (root == RegistryRoot::ClassesRoot) return RegistryWriteString(RegistryRoot::CurrentUser, KeyPlaces(root, keyPath)[0].second, name, value);
    // The profile form holds one entry per line, so a line break would split the value.
    if (value.find_first_of(u"\r\n") != std::u16string_view::npos) return false;
    const std::string file = RegistryFile(RegistryRoot::CurrentUser);
    std::error_code ec;
    // An error here is not examined, because the write below then fails and reports it.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    // Quoted, so that blanks at either end and quotes of the value itself come back as written.
    std::u16string stored = u"\"";
    stored.append(value);
    stored.push_back(u'"');
    return WriteProfileString(file, KeySection(keyPath), ValueKey(name), stored);
}

// Only the per-user entry goes; a later read through the classes root may still find the machine's
// value.
bool RegistryDeleteValue(RegistryRoot root, std::u16string_view keyPath, std::u16string_view name) {
    if (root == RegistryRoot::ClassesRoot)
        return RegistryDeleteValue(RegistryRoot::CurrentUser, KeyPlaces(root, keyPath)[0].second, name);
    return DeleteProfileKey(RegistryFile(RegistryRoot::CurrentUser), KeySection(keyPath), ValueKey(name));
}

} // namespace sys
