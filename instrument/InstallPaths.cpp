/*
 * Finds the settings files of installed programs through the registry and picks an address that
 * none of them names. FindInstallPath supplies the list; PickFreeUnitAddress gathers the address
 * texts from it, turns them into 32-bit numbers with ParseIPv4 and formats the first gap in the
 * PC's network.
 */
#include "instrument/InstallPaths.h"

#include "foundation/CIniFile.h"
#include "instrument/CInitStartupType.h"
#include "platform/sys/Registry.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

constexpr std::size_t kRegistryTextBytes = 260 * 2;
constexpr int kAddressTextLength = 512;
constexpr int kMostUnitSections = 6;

void AppendInstallationIfPresent(std::vector<CFileSpec>& list, const CFileSpec& spec) {
    if (spec.Exists()) list.push_back(spec);
}

// A value of a profile file that is not the program's own: missing file or key gives empty.
CStr ReadInstallationValue(const CIniFile& ini, const CStr& section, const CStr& key) {
    CStr text;
    ini.ReadString(section, key, text, kAddressTextLength, CStr());
    return text;
}

} // namespace

std::vector<CFileSpec> FindInstallPath() {
    std::vector<CFileSpec> list;
    const std::u16string classesKey = u"Varnholtronic";
    for (const std::u16string& name : sys::RegistryEnumSubKeys(sys::RegistryRoot::ClassesRoot, classesKey)) {
        auto path = sys::RegistryReadString(sys::RegistryRoot::ClassesRoot, classesKey + u"\\" + name + u"\\path", u"",
                                            kRegistryTextBytes);
        if (!path) continue;
        CFileSpec spec{CStr(*path)};
        spec.SetExtension(CStr(u".ini"));
        AppendInstallationIfPresent(list, spec);
    }
    const std::u16string machineKey = u"SOFTWARE\\Varnholtronic";
    for (const std::u16string& name : sys::RegistryEnumSubKeys(sys::RegistryRoot::LocalMachine, machineKey)) {
        const std::u16string key = machineKey + u"\\" + name;
        auto app = sys::RegistryReadString(sys::RegistryRoot::LocalMachine, key, u"App", kRegistryTextBytes);
        auto folder = sys::RegistryReadString(sys::RegistryRoot::LocalMachine, key, u"Path", kRegistryTextBytes);
        // Both values are needed for the name: `C:\K` and `tool` give `C:\K\tool.ini`.
        if (!app || !folder) continue;
        AppendInstallationIfPresent(list, CFileSpec(CStr(*folder + u"\\" + *app + u".ini")));
    }
    return list;
}

CStr PickFreeUnitAddress(const std::vector<CFileSpec>& installations, const CStr& pcAddress) {
    std::vector<CStr> usedTexts;
    for (const CFileSpec& spec : installations) {
        const CIniFile ini(spec);
        CStr pcip = ReadInstallationValue(ini, CStr(u"private"), CStr(u"PCIP"));
        if (!pcip.IsEmpty()) usedTexts.push_back(pcip);
        for (int type : {0, 1}) {
            const CInitStartupType& startup = GetInitStartupType(type);
            int count = 0;
            // Type 1 takes no count from the file: it tries every section up to its maximum, or 4
            // when that is 0. A missing section yields an empty text and adds nothing.
            if (type == 1) count = startup.GetMaximum() ? startup.GetMaximum() : 4;
            else ini.ReadInt(CStr(u"private"), startup.GetCountKey(), count, 0);
            // The count may come from a file and hold any number: -1 becomes 0, and 50 becomes 6.
            count = std::clamp(count, 0, kMostUnitSections);
            for (int n = 1; n <= count; ++n) {
                CStr address = ReadInstallationValue(ini, startup.GetSectionName(n), CStr(u"TCPAddr"));
                if (!address.IsEmpty()) usedTexts.push_back(address);
            }
        }
    }
    // Numbers are compared instead of texts, so a last part of 05 equals 5; texts that do not
    // parse are left out.
    std::set<std::uint32_t> used;
    for (const CStr& text : usedTexts) {
        std::uint32_t address = 0;
        if (ParseIPv4(text, address)) used.insert(address);
    }
    std::uint32_t pc = 0;
    if (!ParseIPv4(pcAddress, pc)) return CStr();
    // The network is the upper three bytes. With hosts 2 and 3 in use, the result ends in 4.
    const std::uint32_t base = pc & 0xFFFFFF00u;
    for (std::uint32_t host = 2; host <= 253; ++host)
        if (!used.count(base + host)) return FormatIPv4(base + host);
    return CStr();
}

bool ParseIPv4(const CStr& text, std::uint32_t& address) {
    const std::u16string& s = text.Str();
    std::uint32_t parts[4] = {};
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = s.find(u'.', start);
        const std::size_t end = dot == std::u16string::npos ? s.size() : dot;
        // A fifth part is refused before it could be written past the end of `parts`.
        if (count == 4) return false;
        std::size_t i = start;
        bool negative = false;
        if (i < end && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
        // Catches an empty part and a lone sign, as in `1..2.3` or `1.2.3.-`.
        if (i == end) return false;
        std::uint32_t value = 0;
        for (; i < end; ++i) {
            if (s[i] < u'0' || s[i] > u'9') return false;
            // Too large a number wraps modulo 2^32: 4294967297 becomes 1.
            value = value * 10u + static_cast<std::uint32_t>(s[i] - u'0');
        }
        parts[count++] = negative ? 0u - value : value;
        if (dot == std::u16string::npos) break;
        start = dot + 1;
    }
    if (count != 4) return false;
    address = (parts[0] << 24) + (parts[1] << 16) + (parts[2] << 8) + parts[3];
    return true;
}

CStr FormatIPv4(std::uint32_t address) {
    // The longest text has 15 characters plus the terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", address >> 24, (address >> 16) & 0xFFu, (address >> 8) & 0xFFu,
                  address & 0xFFu);
    return CStr::FromUtf8(text);
}
