/*
 * Pins down the parts a link frame is made of: the checksum, the control word and the payload
 * compression. They are plain functions on bytes, so the tests need no link or clock. Exact byte
 * values are checked because both ends of a link must agree on them.
 */
#include "link/Crc16.h"
#include "link/LinkFrame.h"
#include "link/PredictorCompression.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Crc16, CheckValueOfTheStandardDigits) {
    const std::string digits = "123456789";
    EXPECT_EQ(Crc16Update(reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size(), 0), 0x31C3);
    // Continuing over a split gives the same value.
    auto* p = reinterpret_cast<const std::uint8_t*>(digits.data());
    // The result is the running state with no final step, so it can be passed in as the start
    // value for the rest.
    EXPECT_EQ(Crc16Update(p + 4, 5, Crc16Update(p, 4, 0)), 0x31C3);
}

TEST(ControlWord, FieldsAndTheControlFrames) {
    // The three control frames use channel 0 and sequence 31 and differ in the acknowledgement
    // field alone.
    EXPECT_EQ(MakeControlWord(0, 31, 0), kResetRequest);
    EXPECT_EQ(MakeControlWord(0, 31, 31), kResetAnswer);
    EXPECT_EQ(MakeControlWord(0, 31, 30), kKeepAlive);
    std::uint16_t word = MakeControlWord(26, 7, 30, true);
    // The compressed flag is bit 15, the channel bits 10 to 14, the sequence bits 5 to 9 and the
    // acknowledgement bits 0 to 4, which gives 0xE8FE here.
    EXPECT_EQ(word, 0x8000 | (26 << 10) | (7 << 5) | 30);
    EXPECT_EQ(ControlChannel(word), 26u);
    EXPECT_EQ(ControlSequence(word), 7u);
    EXPECT_EQ(ControlAck(word), 30u);
    EXPECT_TRUE(ControlCompressed(word));
    std::uint8_t bytes[2];
    WriteWord(bytes, 0x03E0);
    EXPECT_EQ(bytes[0], 0xE0);
    EXPECT_EQ(bytes[1], 0x03);
}

TEST(PredictorCompression, SixteenEqualBytesMakeOnePass) {
    Bytes input(16, 0x41), out;
    EXPECT_EQ(CompressPayload(input.data(), input.size(), out), 1);
    // A flag byte covers eight bytes, lowest bit first, and a set bit marks a predicted byte that
    // is not stored. 0xE0 means five stored and three predicted; 0xFF predicts the other eight.
    EXPECT_EQ(out, (Bytes{0xE0, 0x41, 0x41, 0x41, 0x41, 0x41, 0xFF}));
    Bytes back;
    ASSERT_TRUE(DecompressPayload(1, out.data(), out.size(), back));
    EXPECT_EQ(back, input);
}

TEST(PredictorCompression, IncompressibleDataIsLeftAsItIs) {
    Bytes input;
    for (int i = 0; i < 200; ++i) input.push_back(static_cast<std::uint8_t>(i * 37 + 11));
    Bytes out;
    EXPECT_EQ(CompressPayload(input.data(), input.size(), out), 0);
    EXPECT_EQ(out, input);
    Bytes none;
    EXPECT_EQ(CompressPayload(nullptr, 0, none), 0);
    EXPECT_TRUE(none.empty());
}

TEST(PredictorCompression, RandomPayloadsUpToTheLargestFrameRoundTrip) {
    std::mt19937 random(1234);
    // 7, 8 and 9 lie around the edge of the eight bytes that one flag byte covers.
    for (std::size_t length : {1u, 7u, 8u, 9u, 129u, 500u, 1029u, 1030u}) {
        for (int alphabet : {2, 16, 256}) {
            Bytes input(length);
            for (auto& b : input) b = static_cast<std::uint8_t>(random() % alphabet);
            Bytes packed, back;
            int passes = CompressPayload(input.data(), input.size(), packed);
            ASSERT_LE(packed.size(), input.size());
            ASSERT_TRUE(DecompressPayload(passes, packed.data(), packed.size(), back)) << length;
            EXPECT_EQ(back, input) << length << " " << alphabet;
        }
    }
}

TEST(PredictorCompression, OutputBeyondTheWorkBuffersIsRefused) {
    // Every flag byte 0xFF predicts eight bytes out of nothing: 150 of them expand to 1,200.
    Bytes bomb(150, 0xFF), out;
    EXPECT_FALSE(DecompressPayload(1, bomb.data(), bomb.size(), out));
    // Sixteen passes are refused even for a single byte, which one pass would expand to only
    // eight.
    EXPECT_FALSE(DecompressPayload(16, bomb.data(), 1, out));
    EXPECT_TRUE(DecompressPayload(1, bomb.data(), 100, out));
    EXPECT_EQ(out.size(), 800u);
}

} // namespace
