/*
 * Keeps one option set per application name in a process-wide registry, together with a shared
 * pointer to the selected one. Registration copies a new set in or merges into the one present,
 * and selection points at that same registered object. A name has to be registered before it can
 * be selected; until a selection succeeds, the current pointer is null.
 */
#include "datafiles/CSubsetOptions.h"

#include <algorithm>

namespace {

// Names of which neither is less than the other under CStr's operator< share one registry entry.
struct CollationLess {
    bool operator()(const CStr& a, const CStr& b) const { return a < b; }
};
using Registry = std::map<CStr, std::shared_ptr<CSubsetOptions>, CollationLess>;

struct State {
    Registry registry;
    std::shared_ptr<CSubsetOptions> current;
};

State& Global() {
    static State state;
    return state;
}

constexpr std::int32_t kFirstOption = 8192;
constexpr int kOptionCount = 25;
constexpr std::int32_t kValueId = 8217;

} // namespace

struct ScopedSubsetOptionsRegistry::Saved {
    State state;
};

ScopedSubsetOptionsRegistry::ScopedSubsetOptionsRegistry() : m_saved(std::make_unique<Saved>()) {
    // Registry and selection are swapped as one state, so they stay matched. Nested scopes must
    // end in reverse order of creation to put the outer state back.
    std::swap(m_saved->state, Global());
}

ScopedSubsetOptionsRegistry::~ScopedSubsetOptionsRegistry() { std::swap(m_saved->state, Global()); }

CSubsetOptions::CSubsetOptions(const CStr& applicationName) {
    const auto& reg = Global().registry;
    if (auto it = reg.find(applicationName); it != reg.end() && it->second) {
        options = it->second->options;
        values = it->second->values;
    }
}

bool CSubsetOptions::IsEnabled(std::int32_t optionId) const {
    auto it = options.find(optionId);
    return it != options.end() && it->second != 0;
}

// An unregistered id and a registered 0 look alike here; HasOption tells them apart.
std::int32_t CSubsetOptions::GetValue(std::int32_t id) const {
    auto it = values.find(id);
    return it == values.end() ? 0 : it->second;
}

bool CSubsetOptions::HasOption(std::int32_t id) const { return options.count(id) != 0 || values.count(id) != 0; }

void RegisterSubsetOptions(const CStr& applicationName, const std::shared_ptr<CSubsetOptions>& set) {
    if (!set) return;
    auto& reg = Global().registry;
    auto it = reg.find(applicationName);
    if (it == reg.end()) {
        auto copy = std::make_shared<CSubsetOptions>(*set);
        copy->applicationNames.push_back(applicationName);
        reg.emplace(applicationName, std::move(copy));
        return;
    }
    CSubsetOptions& target = *it->second;
    if (std::find(target.applicationNames.begin(), target.applicationNames.end(), applicationName) ==
        target.applicationNames.end())
        target.applicationNames.push_back(applicationName);
    // The merge alters the registered object in place, so whoever holds it as the current
    // selection sees the new ids too. An id present with 0 and offered again with 1 stays 0.
    target.options.insert(set->options.begin(), set->options.end()); // insert keeps present ids
    target.values.insert(set->values.begin(), set->values.end());
}

void SelectFeatureSet(const CStr& applicationName) {
    auto& state = Global();
    if (auto it = state.registry.find(applicationName); it != state.registry.end()) state.current = it->second;
}

std::shared_ptr<CSubsetOptions> GetCurrentSubsetOptions() { return Global().current; }

bool IsSubsetOptionsRegistered(const CStr& applicationName) {
    return Global().registry.count(applicationName) != 0;
}

void RegisterAllSubsetOptions() {
    // This program writes its own files only: its column holds every option off and value 0.
    // Files written by other programs of the product line carry other names, which have no
    // option set here and so fall back to the current selection (see CCoordSubset).
    auto own = std::make_shared<CSubsetOptions>();
    for (int i = 0; i < kOptionCount; ++i) own->options[kFirstOption + i] = 0;
    RegisterSubsetOptions(u"Dravelin", own);
    auto value = std::make_shared<CSubsetOptions>();
    value->values[kValueId] = 0;
    // The name is known by now, so this adds just id 8217 to the ids 8192 to 8216 from the loop. A
    // second run of the function changes nothing.
    RegisterSubsetOptions(u"Dravelin", value);
}
