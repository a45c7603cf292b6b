/*
 * Looks up texts by number through one entry point of the resource library, loaded on the first
 * request. Both lookups go through LoadEntryPoint, and a missing library or symbol gives an empty
 * or false answer.
 */
#include "platform/sys/ResourceLibrary.h"

#include "platform/sys/Library.h"
#include "platform/sys/ProgramFolder.h"
#include "resources/ResourceApi.h"

namespace sys {

namespace {

DravelinResourceStringFn LoadEntryPoint() {
    static Library library;
    // Runs once, also with several threads calling; a failed load is kept as null and not tried
    // again.
    static DravelinResourceStringFn entry = [] {
        if (!library.Load(ProgramFolder() + DRAVELIN_RESOURCE_LIBRARY_NAME)) return DravelinResourceStringFn{};
        return reinterpret_cast<DravelinResourceStringFn>(library.Symbol(DRAVELIN_RESOURCE_STRING_SYMBOL));
    }();
    return entry;
}

} // namespace

std::u16string_view ResourceString(unsigned id) {
    auto entry = LoadEntryPoint();
    if (!entry) return {};
    unsigned length = 0;
    const char16_t* text = entry(id, &length);
    return text ? std::u16string_view(text, length) : std::u16string_view{};
}

bool HasResourceString(unsigned id) {
    auto entry = LoadEntryPoint();
    unsigned length = 0;
    return entry && entry(id, &length) != nullptr;
}

} // namespace sys
