#include "platform/sys/Registry.h"

#include "platform/sys/Profile.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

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
        const bool edgeBlank = (c == u' ' || c == u'\t') && (i == 0 || i + 1 == text.size());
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

std::u16string KeySection(std::u16string_view keyPath) {
    while (!keyPath.empty() && keyPath.back() == u'\\') keyPath.remove_suffix(1);
    while (!keyPath.empty() && keyPath.front() == u'\\') keyPath.remove_prefix(1);
    return Escape(keyPath);
}

// The value name "" is the key's default value.
std::u16string ValueKey(std::u16string_view name) { return name.empty() ? u"@" : u"v" + Escape(name); }

} // namespace

std::string RegistryFile(RegistryRoot root) {
    const char* env = std::getenv(root == RegistryRoot::CurrentUser ? "DRAVELIN_REGISTRY_USER" : "DRAVELIN_REGISTRY_MACHINE");
    if (env && *env) return env;
    if (root == RegistryRoot::CurrentUser) return ConfigHome() + "/dravelin/registry.ini";
    return "/etc/xdg/dravelin/registry.ini";
}

std::optional<std::u16string> RegistryReadString(RegistryRoot root, std::u16string_view keyPath,
                                                 std::u16string_view name, std::size_t maxBytes) {
    auto value = ProfileValue(RegistryFile(root), KeySection(keyPath), ValueKey(name));
    if (!value || (value->size() + 1) * 2 > maxBytes) return std::nullopt;
    return value;
}

bool RegistryKeyExists(RegistryRoot root, std::u16string_view keyPath) {
    return !ProfileSection(RegistryFile(root), KeySection(keyPath), 1u << 20).empty();
}

bool RegistryWriteString(RegistryRoot /*root*/, std::u16string_view keyPath, std::u16string_view name,
                         std::u16string_view value) {
    if (value.find_first_of(u"\r\n") != std::u16string_view::npos) return false;
    const std::string file = RegistryFile(RegistryRoot::CurrentUser);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    // Quoted, so that blanks at either end and quotes of the value itself come back as written.
    std::u16string stored = u"\"";
    stored.append(value);
    stored.push_back(u'"');
    return WriteProfileString(file, KeySection(keyPath), ValueKey(name), stored);
}

bool RegistryDeleteValue(RegistryRoot /*root*/, std::u16string_view keyPath, std::u16string_view name) {
    return DeleteProfileKey(RegistryFile(RegistryRoot::CurrentUser), KeySection(keyPath), ValueKey(name));
}

} // namespace sys
