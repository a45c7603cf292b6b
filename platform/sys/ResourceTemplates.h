#pragma once
// Dialog templates and menus of the resource library, as the rows the library holds.

#include "resources/ResourceApi.h"

#include <span>

namespace sys {

// The rows of dialog template `id` (the dialog's own row first), empty when there is none.
// The rows stay valid for the whole run.
std::span<const DravelinDialogRow> ResourceDialog(unsigned id);

// The rows of menu `id` in order, empty when there is none.
std::span<const DravelinMenuRow> ResourceMenu(unsigned id);

} // namespace sys
