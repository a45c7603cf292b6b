#pragma once
// What the unit's step types share: they have editors, report their details, and build their
// texts from resource formats fed with formatted typed values, plain numbers (a wide stream's
// defaults in the number locale, internal units), integers or texts. Bodies are 16-bit flags
// and 8-byte doubles, little-endian; record payloads are 32-bit words, floats and doubles.

#include "schedule/CScrAnlStep.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iosfwd>

template <class T>
class TFormattedNumeric;

class CScrDVLStep : public CScrAnlStep {
public:
    bool HasEditor() const override;
    CStr GetReportText() const override;

    // The resource format `id` fed with `args` in order; a missing argument formats as empty.
    static CStr FormatText(unsigned id, std::initializer_list<CStr> args);
    static CStr Plain(double value);
    static CStr Integer(long long value);

    static bool ReadFlag(std::istream& in, std::uint16_t& value);
    static bool ReadNumber(std::istream& in, TFormattedNumeric<double>& value);
    static void WriteFlag(std::ostream& out, std::uint16_t value);
    static void WriteNumber(std::ostream& out, const TFormattedNumeric<double>& value);
};

// A record payload laid out word by word, little-endian, zero where nothing is put.
template <std::size_t N>
struct TRecordPayload {
    std::array<std::uint8_t, N> bytes{};
    std::size_t at = 0;

    void U32(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at++] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    void Flag(std::uint16_t flag) { U32(flag != 0 ? 1u : 0u); }
    void F32(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, 4);
        U32(bits);
    }
    void F64(double value) {
        std::uint64_t bits;
        std::memcpy(&bits, &value, 8);
        U32(static_cast<std::uint32_t>(bits));
        U32(static_cast<std::uint32_t>(bits >> 32));
    }
    const std::uint8_t* data() const { return bytes.data(); }
};
