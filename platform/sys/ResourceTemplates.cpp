/*
 * Hands out dialog rows, menu rows and image bytes of the resource library as spans over the
 * memory its entry points return, without copying. Each lookup finds its entry point through the
 * one shared Library object.
 */
#include "platform/sys/ResourceTemplates.h"

#include "platform/sys/Library.h"
#include "platform/sys/ProgramFolder.h"

namespace sys {

namespace {

Library& ResourceLibrary() {
    // Static, so the library object is not destroyed while the program is still handing out spans.
    static Library library(ProgramFolder() + DRAVELIN_RESOURCE_LIBRARY_NAME);
    return library;
}

template <class Fn>
Fn EntryPoint(const char* name) {
    return reinterpret_cast<Fn>(ResourceLibrary().Symbol(name));
}

} // namespace

std::span<const DravelinDialogRow> ResourceDialog(unsigned id) {
    // Looked up on the first call only; a missing symbol stays null, and every later call answers
    // empty.
    static auto entry = EntryPoint<DravelinResourceDialogFn>(DRAVELIN_RESOURCE_DIALOG_SYMBOL);
    if (!entry) return {};
    const DravelinDialogRow* rows = nullptr;
    unsigned n = entry(id, &rows);
    // A template must start with the dialog's own row.
    if (n == 0 || !rows || rows[0].kind != 0) return {};
    return {rows, n};
}

std::span<const DravelinMenuRow> ResourceMenu(unsigned id) {
    static auto entry = EntryPoint<DravelinResourceMenuFn>(DRAVELIN_RESOURCE_MENU_SYMBOL);
    if (!entry) return {};
    const DravelinMenuRow* rows = nullptr;
    unsigned n = entry(id, &rows);
    if (n == 0 || !rows) return {};
    return {rows, n};
}

std::span<const unsigned char> ResourceImage(unsigned id) {
    static auto entry = EntryPoint<DravelinResourceImageFn>(DRAVELIN_RESOURCE_IMAGE_SYMBOL);
    if (!entry) return {};
    const unsigned char* bytes = nullptr;
    unsigned n = entry(id, &bytes);
    // Both the count and the pointer must be set before a span is made from them.
    if (n == 0 || !bytes) return {};
    return {bytes, n};
}

} // namespace sys
