// The member tables of the condition sections as the editors and the data export see them.

#include "conditions/AnalysisCondDescriptors.h"

#include "adsorptive/AdsorptiveDescriptors.h"
#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/CPsatVsT.h"
#include "conditions/CGasAdsAnalysisBackf.h"
#include "conditions/CGasAdsAnalysisEquil.h"
#include "conditions/CGasAdsAnalysisPrep.h"
#include "conditions/CGasAdsDoseOpt.h"
#include "conditions/CGasAdsFreespace.h"
#include "conditions/CGasAdsPressureOpt.h"
#include "conditions/PoAndTDC.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "degas/DegasDescriptors.h"
#include "foundation/NMeta.h"

#include <gtest/gtest.h>

namespace {

// The arguments are text ids, as in CStr(3537u), not numbers to print. The result is the first
// text followed by the second in parentheses.
CStr Joined(unsigned a, unsigned b) { return CStr(a) + u" (" + CStr(b) + u")"; }

class AnalysisCondDescriptors : public ::testing::Test {
protected:
    // Runs before each test, so the same types are registered repeatedly in one process. The
    // tables survive this because the first registration of a type stands, as a test below checks.
    void SetUp() override {
        NPsatVsT::RegisterDescriptors();
        RegisterDegasDescriptors();
        RegisterAnalysisCondDescriptors();
    }
};

} // namespace

TEST_F(AnalysisCondDescriptors, EquilibrationDescribesAllTenRowsByPosition) {
    CGasAdsAnalysisEquil section(nullptr);
    section.Reset();
    // Only the last row is filled. Its index 9 becomes position 10 and values 18 and 19, so a
    // table that left out unused rows would show these numbers in the wrong place.
    section.m_rows[9] = {77, 0.95};
    const auto tree = Describe(section);
    ASSERT_EQ(tree.Values.size(), 5u);
    const auto& rows = tree.Values[1];
    EXPECT_EQ(rows.Label, CStr(3537u));
    ASSERT_EQ(rows.Values.size(), 20u);  // every row, used or not
    for (int k = 0; k < 10; ++k) {
        // Each row gives two values, so row k sits at 2k and 2k + 1. The labels count from 1: k =
        // 9 starts with "10".
        const CStr position = CStr::FromUtf8(std::to_string(k + 1));
        EXPECT_EQ(rows.Values[2 * k].Label, position + CStr(3536u)) << k;
        EXPECT_EQ(rows.Values[2 * k + 1].Label, position + Joined(3514, 3543)) << k;
    }
    EXPECT_EQ(rows.Values[18].Raw, u"77");
    EXPECT_EQ(rows.Values[19].Raw, u"0.95");
    EXPECT_EQ(tree.Values[3].Literal, CStr(8693u));
}

TEST_F(AnalysisCondDescriptors, FlagsEnumerationsAndTexts) {
    CGasAdsAnalysisBackf backfill(nullptr, nullptr);
    // Neither 0 nor 1, to show that the raw value keeps the stored number while the text only
    // tells zero from nonzero.
    backfill.m_backfill = 7;
    backfill.m_terminalBackfill = 0;
    auto tree = Describe(backfill);
    ASSERT_EQ(tree.Values.size(), 3u);
    EXPECT_EQ(tree.Values[0].Raw, u"7");
    EXPECT_EQ(tree.Values[0].Literal, CStr(10348u));  // any nonzero value
    EXPECT_EQ(tree.Values[1].Literal, CStr(10349u));
    EXPECT_EQ(tree.Values[2].Literal, u"N2");

    // Values outside a name table show text 3433.
    CGasAdsAnalysisEquil equil(nullptr);
    equil.Reset();
    equil.m_method = static_cast<CGasAdsAnalysisEquil::EnumAnalysisMethod>(2);
    EXPECT_EQ(Describe(equil).Values[3].Literal, CStr(3433u));
    CGasAdsAnalysisPrep prep(nullptr, nullptr);
    // An unknown number is not lost: the raw value below still reads 3, and only the shown text
    // falls back.
    prep.m_elevator = static_cast<CGasAdsAnalysisPrep::EElevatorOperation>(3);
    tree = Describe(prep);
    // The step table is counted under Objects and not among these 15 values, which is why the
    // elevator setting is the last value.
    ASSERT_EQ(tree.Values.size(), 15u);  // the step table is an object
    EXPECT_EQ(tree.Values.back().Raw, u"3");
    EXPECT_EQ(tree.Values.back().Literal, CStr(3433u));
    ASSERT_EQ(tree.Objects.size(), 1u);
    EXPECT_EQ(tree.Objects[0].Label, CStr(8677u));

    CGasAdsFreespace freeSpace(nullptr);
    // 5 and 6 have names, and 7 is the first number past them. Only the first pair spells out its
    // type, because the compiler cannot deduce one from the bare braces that follow.
    for (const auto& [type, text] : {std::pair<int, CStr>{5, Joined(3461, 8714)}, {6, CStr(8713u)}, {7, CStr(3433u)},
                                     {9, CStr(3433u)}}) {
        freeSpace.m_type = static_cast<EnumFreeSpaceType>(type);
        const auto fs = Describe(freeSpace);
        ASSERT_EQ(fs.Values.size(), 10u);
        EXPECT_EQ(fs.Values[0].Literal, text) << type;
        EXPECT_EQ(fs.Values[9].Label, Joined(8700, 3462));
    }
}

TEST_F(AnalysisCondDescriptors, PressureOptionsInStreamOrder) {
    CGasAdsPressureOpt section(nullptr);
    // Switched on so that value 6 shows text 10348 while value 0, left at its default, shows
    // 10349. If members changed places, the two texts would not match.
    section.m_maxVolumeIncOn = 1;
    const auto tree = Describe(section);
    ASSERT_EQ(tree.Values.size(), 12u);
    EXPECT_EQ(tree.Values[0].Label, CStr(8735u));
    EXPECT_EQ(tree.Values[0].Raw, u"0");
    EXPECT_EQ(tree.Values[0].Literal, CStr(10349u));
    EXPECT_EQ(tree.Values[2].Label, Joined(8737, 3549));
    EXPECT_EQ(tree.Values[2].Raw, u"0");
    // The section is never Reset here, so 999, 0.01 and 600 are the values its constructor leaves.
    EXPECT_EQ(tree.Values[3].Raw, u"999");
    EXPECT_EQ(tree.Values[5].Raw, u"0.01");
    EXPECT_EQ(tree.Values[5].Literal, u"0.01");
    EXPECT_EQ(tree.Values[6].Label, Joined(8741, 3526));
    EXPECT_EQ(tree.Values[6].Literal, CStr(10348u));
    EXPECT_EQ(tree.Values[11].Label, CStr(8745u));
    EXPECT_EQ(tree.Values[11].Raw, u"600");
}

TEST_F(AnalysisCondDescriptors, DosingEntriesAndPoAndT) {
    CGasAdsDoseOpt dosing(nullptr);
    CGasAdsDoseOptEntry entry;
    entry.m_doseType = CGasAdsDoseOptEntry::DoseByParameter;
    ASSERT_TRUE(dosing.InsertEntry(entry, 0));
    ASSERT_TRUE(dosing.InsertEntry(CGasAdsDoseOptEntry(), 1));
    auto tree = Describe(dosing);
    ASSERT_EQ(tree.Values.size(), 6u);
    EXPECT_EQ(tree.Values[0].Raw, u"2");
    const auto& entries = tree.Values[1];
    // Four values for each entry present, so two entries make eight and the second starts at index
    // 4. The list grows with the entries, unlike the fixed ten rows of the equilibration table.
    ASSERT_EQ(entries.Values.size(), 8u);
    EXPECT_EQ(entries.Values[1].Label, u"1" + Joined(3471, 3465));
    EXPECT_EQ(entries.Values[1].Literal, CStr(8749u));
    EXPECT_EQ(entries.Values[4].Label, u"2" + Joined(3514, 3542));
    EXPECT_EQ(tree.Values[2].Literal, u"0");  // a plain number here, not yes/no

    PoAndTDC poAndT(nullptr, nullptr);
    tree = Describe(poAndT);
    ASSERT_EQ(tree.Values.size(), 12u);
    EXPECT_EQ(tree.Values[0].Label, Joined(3582, 3465));
    EXPECT_EQ(tree.Values[0].Literal, CStr(3460u));
    const auto& points = tree.Values[9];
    EXPECT_EQ(points.Label, CStr(3491u));
    // Ten points of two values each, listed although none was entered; value 18 therefore opens
    // the tenth point and its label begins with "10".
    ASSERT_EQ(points.Values.size(), 20u);
    EXPECT_EQ(points.Values[18].Label.Left(2), u"10");
    EXPECT_EQ(tree.Values[10].Raw, u"900");
    EXPECT_EQ(tree.Values[11].Label, Joined(3582, 3462));  // the third Po comes last
}

TEST_F(AnalysisCondDescriptors, AdsorptiveRecordsAndTheFirstRegistrationStands) {
    ScopedMessageLog log;
    TestObject root(300, CFileSpec(), 0);
    CPsatAdsorptiveData gas(&root);
    auto tree = Describe(gas);
    ASSERT_EQ(tree.Objects.size(), 1u);
    EXPECT_TRUE(tree.Objects[0].Label.IsEmpty());

    auto& registry = GetDescriptorRegistry();
    // The registry is shared by the whole process, so it is copied here and put back at the end.
    // Only EXPECT is used in between: a failed ASSERT would leave the test early and later tests
    // would find the replaced entry.
    const TypeRegistryMap saved = registry;
    // The entry has to go first, or the registration made in SetUp would stand and the one
    // labelled "first" would be ignored.
    registry.erase(typeid(CPsatAdsorptiveData));
    RegisterTypeDescriptor<CPsatAdsorptiveData>(MakeFixedTextSource(u"first"), {});
    RegisterAnalysisCondDescriptors();
    EXPECT_EQ(FindTypeDescriptor(typeid(CPsatAdsorptiveData)).Label(), u"first");
    // The replacement was registered with an empty member list, so the object that was there
    // before is gone. Had the second registration won, it would be back.
    EXPECT_TRUE(Describe(gas).Objects.empty());
    registry = saved;
}

TEST_F(AnalysisCondDescriptors, AdsorptiveSectionsCarryTheRecordsMembers) {
    ScopedMessageLog log;
    // SetUp does not register these members. The record's values further down depend on them, so
    // this test adds them itself.
    RegisterMassSpecDescriptors();
    RegisterAdsorptiveDataMembers();
    RegisterAdsorptiveSubsetMembers();
    RegisterGasAdsAdsorptiveDataMembers();
    TestObject root(300, CFileSpec(), 0);
    CTermBackfillAdsorptiveData gas(&root, u"N2");
    // Differs from the "N2" given to the constructor, so the value checked at the end must come
    // from the record's current name.
    gas.SetName(u"Argon");
    const auto tree = Describe(gas);
    ASSERT_EQ(tree.Objects.size(), 1u);
    // The section's node, the document's node over the subset's, the record's group.
    const auto& record = tree.Objects[0].Values.at(0).Values.at(0);
    ASSERT_EQ(record.Values.size(), 32u);
    EXPECT_EQ(record.Values[0].Raw, u"Argon");
}
