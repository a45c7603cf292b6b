#pragma once
// The 16-bit edit field of a plain unsigned whole-number member (counts): no unit, right-aligned,
// the member moved into its limits when the field attaches, a value outside them error 2.

#include "editor/fields/CFixedNumericEditField.h"

#include <cstdint>

class CVHFieldContainerBase;

// Registers the field for `controlId` bound to `member` with `container`; `labelId` names the
// static beside it (0: none). The field registered under the id, or null.
CFixedNumericEditField* CreateUShortEditFieldWithLabel(CVHFieldContainerBase& container, int controlId, std::uint16_t* member,
                                                       std::uint16_t lower, std::uint16_t upper, int labelId = 0);
