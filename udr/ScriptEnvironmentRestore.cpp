// The program's environment and C locale after a script's job: a script sets them for the whole
// process (os.environ, time.tzset, locale.setlocale), and the program reads its settings file,
// temporary folder, dates and numbers through them.

#include "udr/ScriptGuardsParts.h"

#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace udr::guards {

namespace {

constexpr int kEnvironmentCategories[] = {LC_CTYPE, LC_NUMERIC,  LC_TIME,     LC_COLLATE, LC_MONETARY,    LC_MESSAGES,
                                          LC_PAPER, LC_NAME,     LC_ADDRESS,  LC_TELEPHONE, LC_MEASUREMENT, LC_IDENTIFICATION};
constexpr std::size_t kCategoryCount = std::size(kEnvironmentCategories);

struct SEnvironmentState {
    bool noted = false;
    std::vector<std::string> entries;  // "NAME=value", sorted
    std::string locales[kCategoryCount];
};

SEnvironmentState& Environment() {
    static SEnvironmentState state;
    return state;
}

std::vector<std::string> CurrentEntries() {
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry) entries.emplace_back(*entry);
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::string_view EntryName(const std::string& entry) {
    const std::size_t equals = entry.find('=');
    return std::string_view(entry).substr(0, equals == std::string::npos ? entry.size() : equals);
}

} // namespace

void NoteProgramEnvironment() {
    SEnvironmentState& state = Environment();
    state.entries = CurrentEntries();
    for (std::size_t i = 0; i < kCategoryCount; ++i) {
        const char* name = std::setlocale(kEnvironmentCategories[i], nullptr);
        state.locales[i] = name ? name : "";
    }
    state.noted = true;
}

void PutBackProgramEnvironment() {
    const SEnvironmentState& state = Environment();
    if (!state.noted) return;
    const std::vector<std::string> current = CurrentEntries();
    if (current != state.entries) {
        std::vector<std::string> gone, changed;
        std::set_difference(current.begin(), current.end(), state.entries.begin(), state.entries.end(), std::back_inserter(gone));
        std::set_difference(state.entries.begin(), state.entries.end(), current.begin(), current.end(), std::back_inserter(changed));
        for (const std::string& entry : gone) {
            const std::string name(EntryName(entry));
            const bool kept = std::any_of(state.entries.begin(), state.entries.end(),
                                          [&name](const std::string& own) { return EntryName(own) == name; });
            if (!kept && !name.empty()) ::unsetenv(name.c_str());
        }
        for (const std::string& entry : changed) {
            const std::string name(EntryName(entry));
            if (!name.empty() && name.size() < entry.size()) ::setenv(name.c_str(), entry.c_str() + name.size() + 1, 1);
        }
    }
    // The C library keeps the zone it last read: a script's time.tzset() stays until it reads TZ
    // again, even where TZ itself is back.
    ::tzset();
    for (std::size_t i = 0; i < kCategoryCount; ++i) {
        const char* now = std::setlocale(kEnvironmentCategories[i], nullptr);
        if (!state.locales[i].empty() && (!now || state.locales[i] != now))
            std::setlocale(kEnvironmentCategories[i], state.locales[i].c_str());
    }
}

} // namespace udr::guards
