/*
 * Checks the stored byte form of OverlayList: what a fresh list writes, and how bodies marked 1 to
 * 5 read back. Two helpers build the bytes by hand, so the expected form does not lean on the
 * writer under test. Version 4 and 5 bodies are made of length-prefixed texts, the earlier ones of
 * fixed 80-byte fields.
 */
#include "report/model/OverlayList.h"

#include "foundation/tests/TestBytes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The marker byte and a two-byte 1, then a four-byte count, low byte first, then the UTF-16 units.
// The count is in bytes and includes the terminator: "a0" gives 6, so 13 bytes in all. An empty
// text has count 0 and no terminator, 7 bytes.
std::string OvTagged(const std::u16string& text) {
    std::string s = Bytes({0xE0, 1, 0});
    const std::uint32_t n = text.empty() ? 0 : static_cast<std::uint32_t>((text.size() + 1) * 2);
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
    for (char16_t c : text) s += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    if (!text.empty()) s += std::string(2, '\0');
    return s;
}
// Callers must pass at most 80 bytes: the subtraction is unsigned and would wrap for a longer
// text.
std::string OvNarrow(const std::string& text) { return text + std::string(80 - text.size(), '\0'); }

TEST(OverlayList, FreshListWritesTwentyFiveEmptyPairs) {
    OverlayList list;
    std::ostringstream out;
    ASSERT_TRUE(list.WriteToStream(out));
    // The version byte and 50 empty texts of 7 bytes, 351 bytes in all.
    std::string golden(1, '\x05');
    for (int i = 0; i < 50; ++i) golden += OvTagged(u"");
    EXPECT_EQ(out.str(), golden);
    EXPECT_TRUE(list.IsEmpty());
    list.SetName(24, u"last.SMP");
    EXPECT_FALSE(list.IsEmpty());
    // Index 24 is the last entry; one past it reads as an empty name.
    EXPECT_EQ(list.GetName(25), u"");
    list.SetSelector(2, 7);
    EXPECT_EQ(list.selectorFlags, 15);
}

TEST(OverlayList, EveryStoredVersionReads) {
    struct Case {
        std::uint8_t version;
        std::string body;
        std::size_t names;
        bool texts;
    };
    std::string v1, v2, v3, v4, v5;
    for (int i = 0; i < 3; ++i) v1 += OvNarrow("a" + std::to_string(i));
    for (int i = 0; i < 8; ++i) v2 += OvNarrow("a" + std::to_string(i));
    for (int i = 0; i < 8; ++i) v3 += OvNarrow("a" + std::to_string(i)) + OvNarrow("t" + std::to_string(i));
    for (int i = 0; i < 8; ++i) {
        const std::u16string n = u"a" + std::u16string(1, static_cast<char16_t>(u'0' + i));
        const std::u16string t = u"t" + std::u16string(1, static_cast<char16_t>(u'0' + i));
        v4 += OvTagged(n) + OvTagged(t);
    }
    // Version 5 keeps the eight pairs of version 4 in front and adds 17 more, to 25.
    v5 = v4;
    for (int i = 8; i < 25; ++i) v5 += OvTagged(u"z") + OvTagged(u"");
    for (const Case& c : {Case{1, v1, 3, false}, Case{2, v2, 8, false}, Case{3, v3, 8, true}, Case{4, v4, 8, true},
                          Case{5, v5, 25, true}}) {
        OverlayList list;
        // Filled beforehand, so that an entry the read leaves alone can be told from one it set to
        // empty.
        for (std::size_t i = 0; i < 25; ++i) {
            list.files[i] = u"keep";
            list.texts[i] = u"keep";
        }
        std::istringstream in(std::string(1, static_cast<char>(c.version)) + c.body);
        ASSERT_TRUE(list.ReadFromStream(in)) << int(c.version);
        EXPECT_EQ(list.files[0], u"a0") << int(c.version);
        EXPECT_EQ(list.files[c.names - 1].IsEmpty(), false);
        // Versions 1 and 2 store no texts, yet the text of an entry they do store is emptied and
        // does not keep its old value.
        EXPECT_EQ(list.texts[1], c.texts ? CStr(u"t1") : CStr()) << int(c.version);
        // Entries beyond those stored stay as they were.
        if (c.names < 25) {
            EXPECT_EQ(list.files[c.names], u"keep") << int(c.version);
        }
    }
    OverlayList list;
    // Marked as version 5 but ending after eight pairs, so the read runs out at the ninth and has
    // to report failure.
    std::istringstream cut(std::string(1, '\x05') + v4);
    EXPECT_FALSE(list.ReadFromStream(cut));
}

} // namespace
