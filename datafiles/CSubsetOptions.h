#pragma once
// The option set (feature set) of one application name: on/off options and numeric values by
// id, which the data subsystems test before they offer an optional feature. Sets are registered
// by name once at start-up; one of them is the current selection.

#include "foundation/CStr.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CSubsetOptions {
public:
    CSubsetOptions() = default;
    // Options and values (not names) of the set registered under the name; empty when none.
    explicit CSubsetOptions(const CStr& applicationName);
    CSubsetOptions(const CSubsetOptions&) = default;
    CSubsetOptions& operator=(const CSubsetOptions&) = default;

    bool IsEnabled(std::int32_t optionId) const;
    std::int32_t GetValue(std::int32_t id) const;
    bool HasOption(std::int32_t id) const;

    std::map<std::int32_t, std::uint8_t> options;
    std::map<std::int32_t, std::int32_t> values;
    std::vector<CStr> applicationNames;
};

// Adds a copy under the name, or merges into the registered set (the first registration of an
// id wins). A null set registers nothing.
void RegisterSubsetOptions(const CStr& applicationName, const std::shared_ptr<CSubsetOptions>& set);
// Selects the registered set of the name; an unknown name keeps the selection.
void SelectFeatureSet(const CStr& applicationName);
std::shared_ptr<CSubsetOptions> GetCurrentSubsetOptions();
bool IsSubsetOptionsRegistered(const CStr& applicationName);
void RegisterAllSubsetOptions();

// Replaces the registry and selection for the lifetime of the scope (tests start from nothing).
class ScopedSubsetOptionsRegistry {
public:
    ScopedSubsetOptionsRegistry();
    ~ScopedSubsetOptionsRegistry();
    ScopedSubsetOptionsRegistry(const ScopedSubsetOptionsRegistry&) = delete;
    ScopedSubsetOptionsRegistry& operator=(const ScopedSubsetOptionsRegistry&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> const m_saved;
};
