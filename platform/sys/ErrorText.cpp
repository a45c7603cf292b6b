#include "platform/sys/ErrorText.h"

#include "platform/sys/CodePage.h"

#include <cstring>

namespace sys {

std::u16string ErrorText(int errorNumber) {
    // strerrordesc_np answers null for numbers the system does not know, where strerror would
    // make up an "Unknown error N" text; it is also thread-safe and independent of the locale.
    const char* text = strerrordesc_np(errorNumber);
    return text ? Utf8ToUtf16(text) : std::u16string{};
}

} // namespace sys
