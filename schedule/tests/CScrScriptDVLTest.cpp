/*
 * Checks how a script is compiled into a flat buffer of records, each a 32-bit type and a 32-bit
 * payload length followed by the payload. Some tests call single writers and compare bytes, others
 * compile a whole script through Compile. The buffer reports trouble through flags that have to be
 * asked for after writing: a record that does not fit is left out, and too many data sets raise a
 * flag of their own. Once the bytes are released, the buffer takes no more records.
 */
#include "instrument/script/CScrScriptDVL.h"

#include "schedule/tests/TestSteps.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

using namespace teststeps;

namespace {

std::string Bytes(const CScrScriptBase& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetLength());
}

// Puts the word together from its lowest byte up, whatever the host's byte order. Only the top
// byte needs the cast: 0x80 or more shifted by 24 would not fit a signed int.
std::uint32_t Word(const CScrScriptBase& buffer, std::uint32_t at) {
    const auto* p = buffer.GetData() + at;
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

TEST(CScrScriptDVL, TwoCommentsCompileToBeginAndTwoStepIndices) {
    ScopedStepRegistries registries;
    RegisterTestSteps();
    CScrAnlScript script(1);
    script.InsertStep(std::make_unique<TextStep>(u"one"), 0);
    script.InsertStep(std::make_unique<TextStep>(u"two"), 1);
    CScrScriptDVL buffer(1024);
    // Compile returns the number of data sets, which is 0 for two text steps. Each of them leaves
    // just its step index in the buffer.
    EXPECT_EQ(script.Compile(buffer, nullptr), 0);
    EXPECT_EQ(Hex(Bytes(buffer)), "f07f0000" "00000000"
                                  "fd7f0000" "08000000" "0000" "0000" "00000000"
                                  "fd7f0000" "08000000" "0100" "0000" "00000000");
    EXPECT_FALSE(buffer.HasOverflowed());
    EXPECT_FALSE(buffer.HasTooManyDataSets());
}

TEST(CScrScriptDVL, ARecordNeverFillsTheLastByte) {
    CScrScriptBase sixteen(16);
    sixteen.WriteBegin();      // 0 + 8 < 16
    sixteen.WriteStepIndex(0); // 8 + 16 is not below 16
    EXPECT_EQ(sixteen.GetLength(), 8u);
    EXPECT_TRUE(sixteen.HasOverflowed());

    CScrScriptBase buffer(33);
    buffer.WriteBegin();
    buffer.WriteStepIndex(0);  // 24
    buffer.WriteStepIndex(1);  // 40 would not fit
    buffer.WriteRecordStop();  // a smaller record still does: 32 is below 33
    EXPECT_EQ(buffer.GetLength(), 32u);
    // The flag stays up although a later record did fit. The length alone would not show that step
    // 1 is missing from the middle.
    EXPECT_TRUE(buffer.HasOverflowed());

    // The rule is strict: 0 + 8 is not below 8, so even a record of exactly the buffer's size is
    // refused.
    CScrScriptBase eight(8);
    eight.WriteBegin();
    EXPECT_EQ(eight.GetLength(), 0u);
    EXPECT_TRUE(eight.HasOverflowed());
}

TEST(CScrScriptDVL, IdListsArePaddedWithZerosToEightBytes) {
    const std::int16_t ids[] = {2, 7, -1, 19};
    struct Case {
        std::uint16_t count;
        std::uint32_t payload;
    };
    for (const Case c : {Case{3, 16}, Case{4, 16}, Case{0, 8}}) {
        CScrScriptBase buffer(64);
        buffer.WriteStoreRecording(5, c.count, ids);
        ASSERT_EQ(buffer.GetLength(), 8 + c.payload) << c.count;
        EXPECT_EQ(Word(buffer, 0), 0x7FFCu);
        EXPECT_EQ(Word(buffer, 4), c.payload);
        // The low word holds the first argument and the high word the id count: 0x00030005 for
        // three ids.
        EXPECT_EQ(Word(buffer, 8), 5u | std::uint32_t(c.count) << 16);
        // With three ids the pad is bytes 22 and 23. With four or none the start equals the
        // length, so the loop has nothing to check.
        for (std::uint32_t at = 16 + 2u * c.count; at < buffer.GetLength(); ++at)
            EXPECT_EQ(buffer.GetData()[at], 0) << "pad byte " << at << " of " << c.count << " ids";
    }

    CScrScriptBase timed(64);
    timed.WriteTimedRecording(1, 2500, 3, ids);
    // 2500 appears as c4090000, then 1, the count 3 and the ids, with -1 as ffff. Eight bytes and
    // three ids of two make 14, padded to 16.
    EXPECT_EQ(Hex(Bytes(timed)), "fa7f0000" "10000000" "c4090000" "0100" "0300" "0200" "0700" "ffff" "0000");
}

// The bytes a writer does not take from its caller go out as zeros, not as stale memory.
TEST(CScrScriptDVL, UnsetBytesAreZero) {
    std::uint8_t junk[16];
    std::fill(std::begin(junk), std::end(junk), 0xAB);
    CScrScriptDVL buffer(128);
    buffer.WriteWaitTime(junk);
    // Only the three bytes named by the last argument are copied; the remaining five of that
    // 8-byte field must be zero.
    buffer.WriteRepeatCondition(4, 1, junk, 3);
    EXPECT_EQ(Hex(Bytes(buffer)), "00000000" "08000000" "abababab" "00000000"
                                  "f57f0000" "10000000" "0400" "0100" "00000000" "ababab" "0000000000");
}

TEST(CScrScriptDVL, EveryWriterHasItsTypeAndLength) {
    std::uint8_t payload[120];
    // Values 1 to 120 are all different and not zero, so a shifted or shortened copy cannot match.
    // 120 bytes is also the longest payload in the table.
    std::iota(std::begin(payload), std::end(payload), 1);
    const std::uint8_t condition[16] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    struct Case {
        std::function<void(CScrScriptDVL&)> write;
        std::int32_t type;
        std::uint32_t length;
    };
    const Case cases[] = {
        {[&](auto& b) { b.WriteWaitTime(payload); }, 0, 8},
        {[&](auto& b) { b.WriteWaitPrompt(payload); }, 1, 8},
        {[&](auto& b) { b.WriteWaitUntil(payload); }, 2, 24},
        {[&](auto& b) { b.WriteWaitCondition3(payload); }, 3, 16},
        {[&](auto& b) { b.WriteWaitCondition4(payload); }, 4, 16},
        {[&](auto& b) { b.WriteWaitCondition5(payload); }, 5, 16},
        {[&](auto& b) { b.WriteValves(payload); }, 6, 120},
        {[&](auto& b) { b.WriteServo(payload); }, 7, 8},
        {[&](auto& b) { b.WriteServoEvac(payload); }, 8, 16},
        {[&](auto& b) { b.WriteRecord9(payload); }, 9, 16},
        {[&](auto& b) { b.WriteTemperature(payload); }, 10, 104},
        {[&](auto& b) { b.WriteRecord11(payload); }, 11, 40},
        {[&](auto& b) { b.WriteMeasure(payload); }, 13, 16},
        {[&](auto& b) { b.WriteRecord14(); }, 14, 0},
        {[&](auto& b) { b.WriteRecord15(); }, 15, 0},
        {[&](auto& b) { b.WriteRepeatUntil(7, condition); }, 0x7FF5, 24},
        {[&](auto& b) { b.WriteRepeatUntil1(7, condition); }, 0x7FF5, 24},
        {[&](auto& b) { b.WriteBegin(); }, 0x7FF0, 0},
        {[&](auto& b) { b.WriteStepIndex(3); }, 0x7FFD, 8},
        {[&](auto& b) { b.WriteRepeatCount(3); }, 0x7FF2, 8},
        {[&](auto& b) { b.WriteRepeatEnd(); }, 0x7FF3, 0},
        {[&](auto& b) { b.WriteSingle(3); }, 0x7FF8, 8},
        {[&](auto& b) { b.WritePair(1, 3); }, 0x7FF9, 8},
        {[&](auto& b) { b.WriteRecordStop(); }, 0x7FFB, 0},
    };
    for (const auto& c : cases) {
        CScrScriptDVL buffer(256);
        c.write(buffer);
        ASSERT_EQ(buffer.GetLength(), 8 + c.length) << c.type;
        EXPECT_EQ(static_cast<std::int32_t>(Word(buffer, 0)), c.type);
        EXPECT_EQ(Word(buffer, 4), c.length) << c.type;
        // Types 1 to 13 must carry the caller's bytes unchanged. Type 0 is left out because it
        // copies only four of its eight, and the control records build their payload from numbers.
        if (c.type > 0 && c.type < 14) {
            EXPECT_EQ(Bytes(buffer).substr(8), std::string(reinterpret_cast<const char*>(payload), c.length)) << c.type;
        }
    }
}

TEST(CScrScriptDVL, MoreThan128DataSetsRaiseTheFlag) {
    ScopedStepRegistries registries;
    RegisterTestSteps();
    // The limit is inclusive: 128 sets pass and 129 raise the flag. Compile still returns the full
    // 129, so its result alone does not reveal the excess.
    for (int sets : {128, 129}) {
        CScrAnlScript script(1);
        for (int i = 0; i < sets; ++i) {
            // Each step needs a name of its own, since steps with the same name would share one
            // data set and the count would stay low.
            auto step = std::make_unique<RecordStart>(CStr::FromUtf8("set" + std::to_string(i)));
            step->AttachData(script.GetDataSets());
            script.InsertStep(std::move(step), static_cast<std::uint16_t>(i));
        }
        // Made large enough that overflow cannot occur and blur which flag is being tested.
        CScrScriptDVL buffer(1024000);
        EXPECT_EQ(script.Compile(buffer, nullptr), sets);
        EXPECT_EQ(buffer.HasTooManyDataSets(), sets > 128) << sets;
        EXPECT_FALSE(buffer.HasOverflowed());
    }
}

TEST(CScrScriptDVL, TheChannelTakesTheBytesOver) {
    CScrScriptBase buffer(64);
    buffer.WriteBegin();
    auto bytes = buffer.ReleaseData();
    ASSERT_NE(bytes, nullptr);
    // 0xF0 is the low byte of the begin type 0x7FF0, so the released memory still holds what was
    // written.
    EXPECT_EQ(bytes[0], 0xF0);
    EXPECT_EQ(buffer.GetData(), nullptr);
    // Without memory a write is handled like one that does not fit: nothing is stored and the
    // overflow flag goes up.
    buffer.WriteBegin();
    EXPECT_TRUE(buffer.HasOverflowed());
}

} // namespace
