#pragma once
// Dialog templates, menus and images of the resource library, as the library holds them.

#include "resources/ResourceApi.h"

#include <span>

namespace sys {

// The rows of dialog template `id` (the dialog's own row first), empty when there is none.
// The rows stay valid for the whole run.
std::span<const DravelinDialogRow> ResourceDialog(unsigned id);

// The rows of menu `id` in order, empty when there is none.
std::span<const DravelinMenuRow> ResourceMenu(unsigned id);

// The bytes of image `id` (a PNG), empty when there is none. They stay valid for the whole run.
std::span<const unsigned char> ResourceImage(unsigned id);

} // namespace sys
