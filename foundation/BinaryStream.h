#pragma once
// Little-endian fields on narrow binary streams, written and read one by one with their stated
// widths. Readers of untrusted bytes take every length from ReadBytesBounded (or check it with
// RemainingBytes) so that a corrupt count never turns into a large allocation.

#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <istream>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <type_traits>

template <typename T>
concept LittleEndianField = (std::integral<T> && !std::same_as<T, bool>) || std::floating_point<T>;

template <LittleEndianField T>
void WriteLE(std::ostream& out, T value) {
    using U = std::make_unsigned_t<std::conditional_t<std::floating_point<T>,
        std::conditional_t<sizeof(T) == 4, std::int32_t, std::int64_t>, T>>;
    U bits;
    if constexpr (std::floating_point<T>) {
        static_assert(sizeof(T) == 4 || sizeof(T) == 8, "only float and double are stored");
        bits = std::bit_cast<U>(value);
    } else {
        bits = static_cast<U>(value);
    }
    char bytes[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    out.write(bytes, sizeof(T));
}

// False (and the value untouched) when the stream cannot deliver all sizeof(T) bytes.
template <LittleEndianField T>
bool ReadLE(std::istream& in, T& value) {
    using U = std::make_unsigned_t<std::conditional_t<std::floating_point<T>,
        std::conditional_t<sizeof(T) == 4, std::int32_t, std::int64_t>, T>>;
    unsigned char bytes[sizeof(T)];
    if (!in.read(reinterpret_cast<char*>(bytes), sizeof(T))) return false;
    U bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<U>(static_cast<U>(bytes[i]) << (8 * i));
    if constexpr (std::floating_point<T>) {
        value = std::bit_cast<T>(bits);
    } else {
        value = static_cast<T>(bits);
    }
    return true;
}

// The bytes between the read position and the end, or nothing when the stream cannot seek
// (its state is not touched either way).
std::optional<std::uint64_t> RemainingBytes(std::istream& in);

// Reads exactly `count` bytes into `out`. A count larger than what remains fails the stream
// (failbit) without reading or allocating anything; on a stream that cannot tell what remains
// the bytes are read in bounded chunks, so memory grows only with bytes that really arrive.
// On failure `out` holds the bytes that were read.
bool ReadBytesBounded(std::istream& in, std::uint64_t count, std::string& out);

// An input stream buffer over bytes held elsewhere, which it neither copies nor owns. A reader
// that knows it may take the unread bytes at once (Unread, then Skip what it used) instead of
// a read per field.
class CMemoryInBuf : public std::streambuf {
public:
    CMemoryInBuf(const char* begin, const char* end);
    std::string_view Unread() const { return {gptr(), static_cast<std::size_t>(egptr() - gptr())}; }
    // Moves the read position on by `count` bytes, at most to the end.
    void Skip(std::size_t count);

protected:
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;
};
