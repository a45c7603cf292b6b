/*
 * Test support that builds steps and checks the bytes they write. The fixture registers the step
 * family, `Make` and `MakeAs` clone prototypes from registry 1, and `Stream` returns what a record
 * writes, to compare with text composed by `Rec` and the little-endian helpers.
 */
#pragma once
// The unit's registered step family for tests, and little-endian hex pieces to spell expected
// records with.

#include "schedule/steps/RegisterPrepUnitSteps.h"
#include "schedule/tests/TestSteps.h"

#include <bit>
#include <cstdint>
#include <string>

namespace unitsteps {

class UnitStepsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterPrepUnitSteps(); }
    ScopedStepRegistries registries;
};

// Lowest byte first: 0x1234 with 2 bytes gives the bytes 34 12. `bytes` may be at most 8, the
// width of the value.
inline std::string LE(std::uint64_t value, int bytes) {
    std::string raw;
    for (int i = 0; i < bytes; ++i) raw += static_cast<char>((value >> (8 * i)) & 0xFF);
    return teststeps::Hex(raw);
}
inline std::string W(std::uint32_t value) { return LE(value, 4); }
inline std::string H(std::uint16_t value) { return LE(value, 2); }
inline std::string F(float value) { return W(std::bit_cast<std::uint32_t>(value)); }
inline std::string D(double value) { return LE(std::bit_cast<std::uint64_t>(value), 8); }
// A record's header: type and payload length.
inline std::string Rec(std::uint32_t type, std::uint32_t length) { return W(type) + W(length); }

inline std::unique_ptr<CScrAnlStep> Make(std::uint16_t code) {
    return GetScriptStepRegistry(1).GetPrototype(code)->Clone();
}

template <class T>
std::unique_ptr<T> MakeAs(std::uint16_t code) {
    // Ownership moves only after the cast succeeds; on a mismatch `step` still deletes the clone.
    auto step = Make(code);
    auto* typed = dynamic_cast<T*>(step.get());
    if (typed == nullptr) return nullptr;
    step.release();
    return std::unique_ptr<T>(typed);
}

inline std::string Stream(const CDataContainer& record) {
    std::ostringstream out;
    EXPECT_TRUE(record.WriteToStream(out));
    return out.str();
}

} // namespace unitsteps
