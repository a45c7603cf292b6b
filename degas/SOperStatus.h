#pragma once
// The unit's operation status as it arrives in answer 107: six 24-byte port records, the unit
// word and four reserved bytes, 152 bytes little-endian. Reserved bytes are kept, never read.

#include <array>
#include <cstdint>

struct SPortStatus {
    static constexpr std::size_t kSize = 24;
    std::array<float, 4> values{};  // the event text's numeric arguments
    std::int32_t eventCode = 0;     // the port's event; its text is message 2000 + code
    std::uint32_t reserved = 0;
};

struct SOperStatus {
    static constexpr std::size_t kSize = 152;
    static constexpr int kPorts = 6;
    std::array<SPortStatus, kPorts> ports{};
    std::int32_t unitWord = 0;
    std::uint32_t reserved = 0;

    static SOperStatus Decode(const std::uint8_t* bytes152);
    void Encode(std::uint8_t* bytes152) const;
};
