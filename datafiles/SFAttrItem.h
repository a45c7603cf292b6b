#pragma once
// The exchange record of the attribute operations: id, text and a tag carried along untouched
// (the application's kind code in the file manager's application list, 0 elsewhere).

#include "foundation/CStr.h"

#include <cstdint>

struct SFAttrItem {
    std::int16_t id = 0;
    CStr text;
    std::uint32_t tag = 0;
};
