#pragma once
// The data link's frame body: [CRC-16][control word][payload], words little-endian.
//
//   control word  bits 0-4   acknowledgement (last sequence received in order)
//                 bits 5-9   sequence 0..30; 31 marks a control frame
//                 bits 10-14 channel
//                 bit  15    payload compressed: [pass count][compressed bytes]

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kFrameHeaderSize = 4;
// The largest frame body the physical layers carry, and so the largest payload.
inline constexpr std::size_t kMaxFrameBody = 1034;
inline constexpr std::size_t kMaxFramePayload = kMaxFrameBody - kFrameHeaderSize;

inline constexpr unsigned kSequenceCount = 31;   // sequence numbers 0..30
inline constexpr unsigned kControlSequence = 31;
inline constexpr unsigned kChannelCount = 32;

inline constexpr std::uint16_t kResetRequest = 0x03E0;
inline constexpr std::uint16_t kResetAnswer = 0x03FF;
inline constexpr std::uint16_t kKeepAlive = 0x03FE;

inline constexpr std::uint16_t MakeControlWord(unsigned channel, unsigned sequence, unsigned acknowledgement,
                                               bool compressed = false) {
    return static_cast<std::uint16_t>((compressed ? 0x8000u : 0u) | ((channel & 31u) << 10) |
                                      ((sequence & 31u) << 5) | (acknowledgement & 31u));
}
inline constexpr unsigned ControlAck(std::uint16_t word) { return word & 31u; }
inline constexpr unsigned ControlSequence(std::uint16_t word) { return (word >> 5) & 31u; }
inline constexpr unsigned ControlChannel(std::uint16_t word) { return (word >> 10) & 31u; }
inline constexpr bool ControlCompressed(std::uint16_t word) { return (word & 0x8000u) != 0; }

inline std::uint16_t ReadWord(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline void WriteWord(std::uint8_t* p, std::uint16_t value) {
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}
inline std::uint32_t ReadLong(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void WriteLong(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
