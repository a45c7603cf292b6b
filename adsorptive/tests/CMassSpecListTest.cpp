/*
 * Checks mass spectrum entries, each a name with parallel arrays of masses and intensities, and
 * the list that holds them. The list turns away invalid entries both when they are added and when
 * they are read from a stream, and a new entry given to InsertOrReplace goes to the front. The
 * stream form is pinned byte by byte, then altered to test how damage is handled.
 */
#include "adsorptive/CMassSpecList.h"

#include "foundation/BinaryStream.h"
#include "foundation/NMeta.h"
#include "foundation/tests/TestBytes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

SMassSpecTableEntry Entry(const char16_t* name, std::vector<double> masses, std::vector<double> intensities) {
    SMassSpecTableEntry e;
    e.name = CStr(name);
    // A default entry has ten slots. Those not written here stay 0 and count as unused, so a
    // caller may pass at most ten values.
    for (std::size_t i = 0; i < masses.size(); ++i) e.masses[i] = masses[i];
    for (std::size_t i = 0; i < intensities.size(); ++i) e.intensities[i] = intensities[i];
    return e;
}

std::vector<CStr> Names(const CMassSpecList& list) {
    std::vector<CStr> names;
    for (const auto& e : list) names.push_back(e.name);
    return names;
}

TEST(SMassSpecTableEntry, FragmentFractionValidityAndOrder) {
    const auto n2 = Entry(u"N2", {28, 14}, {100, 10});
    EXPECT_DOUBLE_EQ(n2.GetFragmentFraction(28), 100.0 / 110.0);
    // Masses are matched with a tolerance: a difference of 0.0000005 still finds the 28 fragment,
    // whose share is 100 / (100 + 10).
    EXPECT_DOUBLE_EQ(n2.GetFragmentFraction(28.0000005), 100.0 / 110.0);
    EXPECT_EQ(n2.GetFragmentFraction(32), 0.0);
    // The intensities sum to 0, so the share has to be caught before it becomes 0 / 0.
    EXPECT_EQ(SMassSpecTableEntry().GetFragmentFraction(0), 0.0);  // every intensity 0

    EXPECT_TRUE(n2.IsValid());
    // An intensity of 5 at mass 0 makes the entry invalid, whereas N2's unused slots, 0 in both
    // arrays, do not.
    EXPECT_FALSE(Entry(u"X", {28, 0, 14}, {100, 5, 10}).IsValid());
    EXPECT_FALSE(Entry(u"  ", {28}, {100}).IsValid());

    auto e = Entry(u"CO2", {12, 44, 28, 16}, {10, 100, 10, 20});
    // The strongest fragment comes first and masses move with their intensities: 44 at 100, 16 at
    // 20, then the two at 10.
    e.SortFragments();
    EXPECT_EQ(e.masses[0], 44);
    EXPECT_EQ(e.masses[1], 16);
    EXPECT_EQ(e.masses[2], 12);  // equal intensities keep their order
    EXPECT_EQ(e.masses[3], 28);

    EXPECT_TRUE(n2 == Entry(u"N2", {28, 14}, {100, 10}));
    EXPECT_FALSE(n2 == Entry(u"n2", {28, 14}, {100, 10}));
    EXPECT_FALSE(n2 == Entry(u"N2", {28, 15}, {100, 10}));
}

TEST(CMassSpecList, AddInsertRemoveAndLookups) {
    CMassSpecList list;
    EXPECT_FALSE(list.Add(Entry(u"bad", {0}, {5})));
    EXPECT_FALSE(list.InsertOrReplace(Entry(u"bad", {0}, {5})));
    EXPECT_TRUE(list.InsertOrReplace(Entry(u"A", {1}, {1})));
    EXPECT_TRUE(list.InsertOrReplace(Entry(u"B", {2}, {1})));
    EXPECT_TRUE(list.InsertOrReplace(Entry(u"C", {3}, {1})));
    EXPECT_EQ(Names(list), (std::vector<CStr>{u"C", u"B", u"A"}));
    // The name at the front is replaced, sorted, not added again.
    EXPECT_TRUE(list.InsertOrReplace(Entry(u"C", {3, 4}, {1, 9})));
    EXPECT_EQ(list.GetCount(), 3);
    // Mass 4 was given second but has the higher intensity, 9 against 1, so sorting brings it to
    // the front.
    EXPECT_EQ(list.GetAt(0).masses[0], 4);

    EXPECT_EQ(list.IndexOf(u"B"), 1);
    EXPECT_EQ(list.IndexOf(u"b"), -1);
    EXPECT_TRUE(list.GetAt(-1) == CMassSpecList::EmptyEntry());
    EXPECT_TRUE(list.GetAt(3) == CMassSpecList::EmptyEntry());
    EXPECT_EQ(CMassSpecList::EmptyEntry().masses.GetCount(), 10u);

    CMassSpecList copy;
    copy = list;
    EXPECT_TRUE(list.RemoveByName(u"B"));
    EXPECT_FALSE(list.RemoveByName(u"B"));
    EXPECT_EQ(Names(list), (std::vector<CStr>{u"C", u"A"}));
    EXPECT_EQ(copy.GetCount(), 3);
    const CMassSpecList& same = copy;
    // Assigns the list to itself through the alias; an assignment that cleared its target first
    // would lose the three entries.
    copy = same;
    EXPECT_EQ(copy.GetCount(), 3);
}

TEST(CMassSpecList, StreamFormAndDamagedBytes) {
    CMassSpecList list;
    SMassSpecTableEntry e;
    e.name = u"H2";
    // One slot instead of ten: the stream stores the count, so the entry must come back with the
    // same length to compare equal.
    e.masses.Resize(1);
    e.intensities.Resize(1);
    e.masses[0] = 2;
    e.intensities[0] = 100;
    ASSERT_TRUE(list.Add(e));
    std::ostringstream out;
    ASSERT_TRUE(list.WriteToStream(out));
    // The name's length is in bytes and includes the terminator: three 16-bit characters make 6.
    // Intensities are stored ahead of the masses.
    const std::string golden = Bytes({0x01, 0x01, 0x00,                                   // version, count
                                      0xE0, 0x01, 0x00, 0x06, 0x00, 0x00, 0x00,             // name: tag, version, length
                                      'H', 0, '2', 0, 0, 0,                                 //
                                      0x01, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0x59, 0x40,  // intensities {100}
                                      0x01, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0x00, 0x40}); // masses {2}
    EXPECT_EQ(out.str(), golden);

    CMassSpecList back;
    std::istringstream in(golden);
    ASSERT_TRUE(back.ReadFromStream(in));
    EXPECT_TRUE(back.GetAt(0) == e);

    // An invalid stored entry is dropped; the next one still reads.
    CMassSpecList two;
    ASSERT_TRUE(two.Add(e));
    e.name = u"He";
    ASSERT_TRUE(two.Add(e));
    std::ostringstream twoOut;
    two.WriteToStream(twoOut);
    std::string bytes = twoOut.str();
    // Offsets 10 and 12 are the low bytes of the two characters. Overwriting them keeps the
    // length, so the second entry still starts where the reader expects it.
    bytes[10] = ' ';  // "H2" becomes " 2": still valid; blank it fully
    bytes[12] = ' ';
    std::istringstream twoIn(bytes);
    ASSERT_TRUE(back.ReadFromStream(twoIn));
    EXPECT_EQ(Names(back), (std::vector<CStr>{u"He"}));

    // A huge fragment count fails the read without allocating it.
    std::string huge = golden.substr(0, 16) + Bytes({0xFF, 0xFF, 0xFF, 0x7F});
    std::istringstream hugeIn(huge);
    EXPECT_FALSE(back.ReadFromStream(hugeIn));
    // The bytes are cut after the name, and the count that follows claims 2,147,483,647 fragments.
    // The entry read earlier must be gone as well.
    EXPECT_EQ(back.GetCount(), 0);
}

TEST(CMassSpecList, DescribesEntriesWithTheirLabels) {
    RegisterMassSpecDescriptors();
    CMassSpecList list;
    ASSERT_TRUE(list.Add(Entry(u"N2", {28}, {100})));
    const auto tree = Describe(list);
    ASSERT_EQ(tree.Values.size(), 1u);
    const auto& entries = tree.Values[0].Values;
    ASSERT_EQ(entries.size(), 3u);  // name, intensities, masses of the one entry
    EXPECT_EQ(entries[0].Raw, u"N2");
    EXPECT_EQ(entries[0].Label, CStr(u"1. ") + CStr(3450u));
    EXPECT_EQ(entries[1].Label, CStr(u"1. ") + CStr(3521u));
    EXPECT_EQ(entries[2].Label, CStr(u"1. ") + CStr(3522u));
    // Unused slots are described too, so the one mass given still yields ten values.
    ASSERT_EQ(entries[2].Values.size(), 10u);
    EXPECT_EQ(entries[2].Values[0].Raw, u"28");
}

} // namespace
