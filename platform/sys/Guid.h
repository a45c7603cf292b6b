#pragma once
// Globally unique identifiers in their registry text form.

#include <string>

namespace sys {

// A new random (version 4) identifier as "{XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX}", upper-case
// hexadecimal; empty when the system's random source fails.
std::string MakeGuidText();

} // namespace sys
