#pragma once

#include <string>

namespace sys {

// The system's text for an error number, or an empty text when it has none. Numbers below
// 10000 are C runtime errno values; 10004 to 10065 are the socket layer's error numbers (the
// Winsock values the link uses, which platform/net maps errno to).
std::u16string ErrorText(int errorNumber);

} // namespace sys
