#pragma once

#include <string>

namespace sys {

// The C runtime's text for an errno value, or an empty text when the system has none for it.
std::u16string ErrorText(int errorNumber);

} // namespace sys
