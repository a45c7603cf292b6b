/*
 * Pins down the stored forms of CFAttrGroup byte by byte, and the rules for setting, finding and
 * matching its attributes. The helpers build byte strings for the group form and for two
 * older-looking fixed layouts, and Written and ReadBack pass them through string streams. Expected
 * bytes are put together by hand rather than by Write, so an error made alike in reading and
 * writing would still show. The last tests cover matching and the status conversion, whose results
 * agree for porosimeter names.
 */
#include "datafiles/CFAttrGroup.h"

#include "datafiles/SampleStatus.h"
#include "foundation/tests/TestBytes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string Written(const CFAttrGroup& g) {
    std::ostringstream out;
    EXPECT_TRUE(g.Write(out));
    return out.str();
}

// Returns the group even when Read fails, so that a test can look at what a failed read leaves
// behind.
CFAttrGroup ReadBack(const std::string& bytes, bool* ok = nullptr) {
    CFAttrGroup g;
    std::istringstream in(bytes);
    const bool r = g.Read(in);
    if (ok) *ok = r;
    return g;
}

// The stored text form: tag, version 1, byte length, UTF-16 with its zero (none when empty).
std::string TextForm(const std::u16string& t) {
    std::string s = Bytes({0xE0, 1, 0});
    if (t.empty()) return s + Bytes({0, 0, 0, 0}); // no terminator for the empty text
    // The length counts bytes and includes the terminating zero: "8" gives 2 * (1 + 1) = 4,
    // followed by 38 00 00 00.
    const unsigned n = static_cast<unsigned>(2 * (t.size() + 1));
    s += Bytes({n & 0xFF, (n >> 8) & 0xFF, 0, 0});
    for (char16_t c : t) s += Bytes({unsigned(c) & 0xFF, unsigned(c) >> 8});
    return s + Bytes({0, 0});
}

TEST(CFAttrGroupTest, GroupFormGolden) {
    CFAttrGroup g;
    g.SetAttribute(0, u"Dravelin");
    g.SetAttribute(3, u"8");
    // The header is FF FF, version 1 and a four-byte count. A row with id 0x7FFF and empty text
    // comes next and is not counted: the count is 2 although three rows follow. The rest keep the
    // order in which they were set.
    const std::string expected = Bytes({0xFF, 0xFF, 1, 2, 0, 0, 0}) + Bytes({0xFF, 0x7F}) + TextForm(u"") +
                                 Bytes({0, 0}) + TextForm(u"Dravelin") + Bytes({3, 0}) + TextForm(u"8");
    EXPECT_EQ(Written(g), expected);
    bool ok = false;
    const CFAttrGroup back = ReadBack(expected, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back.GetValue(0), u"Dravelin");
    EXPECT_EQ(back.GetValue(3), u"8");
}

TEST(CFAttrGroupTest, DuplicatesKeepTheFirstInGroupForm) {
    // Three rows are announced with ids 4, 2 and 4. The later 4 is dropped without replacing the
    // first text, and id 2 keeps position 1.
    const std::string bytes = Bytes({0xFF, 0xFF, 1, 3, 0, 0, 0, 0xFF, 0x7F}) + TextForm(u"") + Bytes({4, 0}) +
                              TextForm(u"first") + Bytes({2, 0}) + TextForm(u"kind") + Bytes({4, 0}) + TextForm(u"second");
    const CFAttrGroup g = ReadBack(bytes);
    ASSERT_EQ(g.GetCount(), 2);
    EXPECT_EQ(g.GetIdAt(0), 4);
    EXPECT_EQ(g.GetValue(4), u"first");
    EXPECT_EQ(g.GetIdAt(1), 2);
}

TEST(CFAttrGroupTest, DamagedGroupFormsResetTheGroup) {
    const std::string head = Bytes({0xFF, 0xFF, 1});
    const std::string cases[] = {
        head + Bytes({0xFF, 0xFF, 0, 0, 0xFF, 0x7F}) + TextForm(u""),        // 65535 rows announced, none there
        head + Bytes({1, 0, 0, 0, 0xFF, 0x7F}) + TextForm(u"") + Bytes({4}), // row cut short
        Bytes({0xFF, 0xFF, 0}),                                                 // table version 0
        Bytes({0xFF}),
    };
    for (const auto& c : cases) {
        bool ok = true;
        // Each read starts with a new group, so a count of 0 means that no part of the damaged
        // rows was kept.
        EXPECT_EQ(ReadBack(c, &ok).GetCount(), 0);
        EXPECT_FALSE(ok);
    }
}

// Builds 204 bytes: 12 entries of 6 bytes (id, length, offset), a 128-byte name block, two zero
// bytes and the count. A nonzero forceLength replaces the length in every entry, to point past the
// block.
std::string NarrowForm(std::initializer_list<std::tuple<unsigned, std::string>> rows, unsigned count,
                       unsigned forceLength = 0) {
    std::string entries, block;
    for (auto [id, name] : rows) {
        const unsigned len = forceLength ? forceLength : static_cast<unsigned>(name.size());
        // The offset is taken before the name is appended: "Old\xE9" starts at 0, "desc" at 4 and
        // "again" at 8.
        entries += Bytes({id & 0xFF, id >> 8, len & 0xFF, len >> 8, unsigned(block.size()), 0});
        block += name;
    }
    // Padding with zeros leaves the unused entries with length 0.
    entries.resize(72, '\0');
    block.resize(128, '\0');
    return entries + block + Bytes({0, 0, count & 0xFF, count >> 8});
}

TEST(CFAttrGroupTest, FixedNarrowForm) {
    // Duplicates are dropped after reading, and an empty entry ends the list before the count.
    CFAttrGroup g = ReadBack(NarrowForm({{0, "Old\xE9"}, {4, "desc"}, {0, "again"}, {9, ""}, {2, "never"}}, 5));
    ASSERT_EQ(g.GetCount(), 2);
    EXPECT_EQ(g.GetValue(0), u"Old\u00E9");
    EXPECT_EQ(g.GetValue(4), u"desc");

    bool ok = true;
    EXPECT_EQ(ReadBack(NarrowForm({{0, "x"}}, 13), &ok).GetCount(), 0); // count above 12
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadBack(NarrowForm({{0, "x"}}, 1, 200), &ok).GetCount(), 0); // name past the block
    EXPECT_FALSE(ok);
    // The names end at byte 72 + 128 = 200, so a cut at 150 falls inside their block.
    EXPECT_EQ(ReadBack(NarrowForm({{0, "x"}}, 1).substr(0, 150), &ok).GetCount(), 0);
    EXPECT_FALSE(ok);
}

TEST(CFAttrGroupTest, FixedWideFormKeepsDuplicates) {
    std::string entries, block;
    auto add = [&](unsigned id, const std::u16string& name) {
        // Offsets and lengths are in UTF-16 units, not bytes: the second name has offset 6
        // although its bytes start at 12.
        const unsigned off = static_cast<unsigned>(block.size() / 2);
        entries += Bytes({id, 0, unsigned(name.size()), 0, off, 0});
        for (char16_t c : name) block += Bytes({unsigned(c) & 0xFF, unsigned(c) >> 8});
    };
    add(1, u"V01.00");
    add(1, u"V02.00");
    add(4, u"");
    add(2, u"never");
    entries.resize(72, '\0');
    block.resize(128, '\0');
    CFAttrGroup g;
    std::istringstream in(entries + block);
    // No count follows the block here, so the empty third entry is what ends the list and keeps
    // "never" out.
    ASSERT_TRUE(g.ReadVersion1(in));
    ASSERT_EQ(g.GetCount(), 2);
    EXPECT_EQ(g.GetTextAt(0), u"V01.00");
    EXPECT_EQ(g.GetTextAt(1), u"V02.00");
}

TEST(CFAttrGroupTest, SettersKeepPositions) {
    CFAttrGroup g;
    g.SetAttribute(4, u"a");
    g.SetAttribute(0, u"b");
    // Setting an id again replaces its text in place, so id 4 stays at position 0.
    g.SetAttribute(4, u"c");
    EXPECT_EQ(g.GetIdAt(0), 4);
    EXPECT_EQ(g.GetTextAt(0), u"c");
    EXPECT_EQ(g.FindIndex(9), CFAttrGroup::kNotFound);
    // A position past the end yields the id 0x7FFF and an empty text instead of failing.
    EXPECT_EQ(g.GetIdAt(7), 0x7FFF);
    EXPECT_TRUE(g.GetTextAt(7).IsEmpty());
}

TEST(CFAttrGroupTest, Matching) {
    CFAttrGroup sample, poro, blank;
    sample.SetAttribute(0, u"Dravelin");
    sample.SetAttribute(3, u"16");
    poro.SetAttribute(0, u"9xx Ostrivane Porosimeter");  // a name starting with "9"
    poro.SetAttribute(3, u"16");
    blank.SetAttribute(4, u"");
    // Attribute 3 is compared after conversion by the name in attribute 0: the porosimeter's
    // stored 16 counts as 16 * 16 = 256, so it matches 256 and not 16. An absent id does not match
    // even an empty text, and names are compared with their letter case.
    struct Case {
        const CFAttrGroup* group;
        std::int16_t id;
        const char16_t* text;
        bool presenceOnly, expected;
    } cases[] = {
        {&sample, 3, u"16", false, true},   {&sample, 3, u"256", false, false}, {&poro, 3, u"256", false, true},
        {&poro, 3, u"16", false, false},    {&blank, 4, u"", false, true},      {&blank, 4, u"", true, false},
        {&blank, 5, u"", false, false},     {&sample, 0, u"Dravelin", false, true},
        {&sample, 0, u"dravelin", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.group->Matches({c.id, c.text, 0}, c.presenceOnly), c.expected) << c.id << " " << CStr(c.text).ToUtf8();
    EXPECT_TRUE(sample.MatchesNone({}, false));
    EXPECT_FALSE(sample.MatchesNone({{3, u"16", 0}}, false));
    EXPECT_TRUE(sample.MatchesNone({{3, u"16", 0}}, true));
}

TEST(SampleStatusTest, Conversion) {
    // Leading blanks are skipped and reading stops at the first character that is not a digit;
    // without digits the result is 0.
    EXPECT_EQ(ConvertSampleStatus(u"Dravelin", u"  12abc"), 12);
    EXPECT_EQ(ConvertSampleStatus(u"Dravelin", u"x"), 0);
    // The porosimetry name multiplies by 16: 32 * 16 = 512.
    EXPECT_EQ(ConvertSampleStatus(u"Ostrivane Hg Porosimetry", u"32"), 512);
    // The leading zero does not mean octal, which would give 14, and the name "9xx" alone brings
    // no factor.
    EXPECT_EQ(ConvertSampleStatus(u"9xx", u"016"), 16);
    EXPECT_EQ(SampleStatusNames().back().value, -1);
}

} // namespace
