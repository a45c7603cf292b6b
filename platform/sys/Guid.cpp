/*
 * Draws 16 random bytes, overwrites the version and variant bits, and spells the result in
 * hexadecimal.
 */
#include "platform/sys/Guid.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>

namespace sys {

std::string MakeGuidText() {
    std::array<std::uint8_t, 16> b{};
    std::size_t got = 0;
    while (got < b.size()) {
        const ssize_t n = ::getrandom(b.data() + got, b.size() - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return {};
        }
        got += static_cast<std::size_t>(n);
    }
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    // The top two bits become 10 and the rest stay random, so 0xFF turns into 0xBF and the digit
    // pair starts with 8, 9, A or B.
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // the standard variant
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text = "{";
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[b[i] >> 4];
        text += kHex[b[i] & 0x0F];
    }
    text += '}';
    return text;
}

} // namespace sys
