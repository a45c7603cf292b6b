#pragma once
// Lets failing expectations show texts as text.

#include "foundation/CStr.h"

#include <ostream>

inline void PrintTo(const CStr& text, std::ostream* out) {
    *out << '"' << text.ToUtf8() << '"';
}
