/*
 * Checks how a set of degas conditions is read from and written to its versioned byte record, what
 * each combination of features makes of its limits, defaults and layout, and what it passes on to
 * a copy, a file or a report. A feature set has to be selected before the conditions are
 * constructed, because the new object takes its kind, descriptors and defaults from it. The stream
 * tests build records by hand, feed them to a section without a file and compare the members.
 * Setting a member to an unusual value before a read shows whether the read replaced it, reset it
 * or left it alone.
 */
#include "degas/CDegasCond.h"

#include "datafiles/tests/DataObjectFixture.h"
#include "degas/DegasDescriptors.h"
#include "degas/tests/DegasBytes.h"
#include "foundation/CUnitSelection.h"
#include "foundation/NMeta.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/tests/ReportTableText.h"

#include <gtest/gtest.h>

namespace {

// SetUp selects feature 3072 alone, which gives kind 4 and layout variant 2. A test that needs
// anything else calls UseFeatures before it builds its conditions.
class CDegasCondTest : public DataObjectTest {
protected:
    // Registers a feature set under `name` with exactly the given features on and selects it.
    void UseFeatures(const char16_t* name, std::initializer_list<std::int32_t> on) {
        // Each call builds a new set instead of editing the selected one, so two sets can exist
        // side by side under different names, as the copy test needs.
        auto set = std::make_shared<CSubsetOptions>();
        // All four features get an explicit 0, so a set states every feature these tests depend
        // on.
        for (std::int32_t id : {3072, 3073, 3074, 3076}) set->options[id] = 0;
        for (std::int32_t id : on) set->options[id] = 1;
        RegisterSubsetOptions(name, set);
        SelectFeatureSet(name);
    }
    void SetUp() override {
        DataObjectTest::SetUp();
        UseFeatures(u"Dravelin", {3072});
    }
    // A section under a stand-in parent without a file: it reads only what the tests give it.
    std::unique_ptr<CDegasCond> Loose() { return std::make_unique<CDegasCond>(&parent, 725); }
    // The stream holds exactly the given bytes, so a record that is too short hits the end of the
    // stream and the result tells whether the read accepted that.
    static bool Read(CDegasCond& cond, const std::string& bytes) {
        std::istringstream in(bytes);
        return cond.ReadFromStream(in);
    }

    // Sections from Loose are given this object's address. As a fixture member it outlives the
    // sections that are local to a test.
    TestObject parent{300, CFileSpec(), 0};
};

// Fields 3 to 13 of a record, after the table: the given vacuum value, everything else fixed.
DegasBytes Values(double vacuum) {
    // In order: evacuation ramp rate, temperature, rate, unrestricted limit, vacuum, evacuation
    // time, soak ramp rate, soak temperature, soak time, hold pressure and backfill. No two values
    // are equal, so fields read in the wrong order show up in ExpectStoredValues, which must
    // change together with this list.
    return std::move(DegasBytes().f64(2.5).f64(120).f64(7).f64(12).f64(vacuum).f64(45).f64(3.5).f64(250).u16(90).f64(200).u16(0));
}

// The u16 is the row count; other tests put 0, 2 or 6 in its place. The row's 150 is the soak
// temperature that ExpectStoredValues looks for.
const std::string kOneRow = DegasBytes().u8(3).u16(1).raw(RowV5(150, 6, 1.5, 2.5, 3.5, 90)).data;

// Counterpart of Values and kOneRow. The vacuum is passed in separately because older records
// store it on another scale than the member uses.
void ExpectStoredValues(const CDegasCond& c, double vacuum, const std::string& what) {
    EXPECT_DOUBLE_EQ(c.m_evacRampRate.Get(), 2.5) << what;
    EXPECT_DOUBLE_EQ(c.m_evacTempTarget.Get(), 120) << what;
    EXPECT_DOUBLE_EQ(c.m_evacRate.Get(), 7) << what;
    EXPECT_DOUBLE_EQ(c.m_unresEvac.Get(), 12) << what;
    EXPECT_DOUBLE_EQ(c.m_vacSetPoint.Get(), vacuum) << what;
    EXPECT_DOUBLE_EQ(c.m_evacTime.Get(), 45) << what;
    EXPECT_DOUBLE_EQ(c.m_soakRampRate.Get(), 3.5) << what;
    EXPECT_DOUBLE_EQ(c.m_soakTempTarget.Get(), 250) << what;
    EXPECT_EQ(c.m_soakTime.Get(), 90) << what;
    EXPECT_DOUBLE_EQ(c.m_holdPress.Get(), 200) << what;
    EXPECT_EQ(c.m_backfill, 0) << what;
    EXPECT_EQ(c.GetTable().GetRowCount(), 1) << what;
    EXPECT_DOUBLE_EQ(c.GetTable().GetRow(0)->m_soakTemp.Get(), 150) << what;
}

TEST_F(CDegasCondTest, EveryRecordVersionReads) {
    const CStr defaultComment(8323u);
    // The comparison with the default comment below would prove little if the resource text were
    // empty.
    ASSERT_FALSE(defaultComment.IsEmpty());
    {
        auto c = Loose();
        // Comment and pressure are moved off their defaults first, so the checks show that the
        // read put the defaults back: 500 returns to 100.
        c->SetComment(u"changed");
        c->m_holdPress.Set(500);
        // A version 1 record is the version byte alone, so everything else comes from defaults.
        // The kind becomes 0, although the selected features give a new section kind 4.
        ASSERT_TRUE(Read(*c, DegasBytes().u8(1).data));
        EXPECT_EQ(c->GetComment(), defaultComment);
        EXPECT_EQ(c->GetRampRateKind(), 0);
        EXPECT_EQ(c->GetTable().GetRowCount(), 1);
        EXPECT_DOUBLE_EQ(c->m_holdPress.Get(), 100);
        EXPECT_EQ(c->m_backfill, 1);
        EXPECT_EQ(c->m_backfillType, 0);
    }
    {
        auto c = Loose();
        c->m_holdPress.Set(500);
        c->m_backfill = 0;
        // Version 2 adds the comment and the table. The members it does not store go back to their
        // defaults: hold pressure from 500 to 100, backfill from 0 to 1.
        ASSERT_TRUE(Read(*c, DegasBytes().u8(2).narrow("Old port", 51).raw(kOneRow).data));
        EXPECT_EQ(c->GetComment(), u"Old port");
        EXPECT_DOUBLE_EQ(c->GetTable().GetRow(0)->m_soakTemp.Get(), 150);
        EXPECT_DOUBLE_EQ(c->m_holdPress.Get(), 100);
        EXPECT_DOUBLE_EQ(c->m_evacRampRate.Get(), 10);
        EXPECT_EQ(c->m_backfill, 1);
        EXPECT_EQ(c->GetRampRateKind(), 0);
    }
    // Versions 3 to 5 stored a vacuum level: 10 thousandths is a set-point of 0.01.
    struct Case {
        std::uint8_t version;
        std::string bytes;
        // The set-point expected after the read, which for versions 3 to 5 is not the number in
        // the bytes.
        double vacuum;
    };
    // The rows differ where the format changed: the comment is a 51-character narrow field up to
    // version 4 and a text from 5 on, the u16 between table and values is gone in version 8, and
    // the trailing backfill type starts with version 4. Version 6 alone has two more u16 at its
    // end.
    const Case cases[] = {
        {3, DegasBytes().u8(3).narrow("c", 51).raw(kOneRow).u16(0).raw(Values(10).data).data, 0.01},
        {4, DegasBytes().u8(4).narrow("c", 51).raw(kOneRow).u16(0).raw(Values(10).data).u16(1).data, 0.01},
        {5, DegasBytes().u8(5).text(u"c").raw(kOneRow).u16(0).raw(Values(10).data).u16(1).data, 0.01},
        {6, DegasBytes().u8(6).text(u"c").raw(kOneRow).u16(0).raw(Values(0.02).data).u16(1).u16(0).u16(0).data, 0.02},
        {7, DegasBytes().u8(7).text(u"c").raw(kOneRow).u16(0).raw(Values(0.02).data).u16(1).data, 0.02},
        {8, DegasBytes().u8(8).text(u"c").raw(kOneRow).raw(Values(0.02).data).u16(1).data, 0.02},
    };
    // Guards the test data itself: the two extra u16 of version 6 make it 4 bytes longer than
    // version 7.
    EXPECT_EQ(cases[3].bytes.size(), cases[4].bytes.size() + 4);
    for (const auto& c : cases) {
        auto cond = Loose();
        const std::string what = "version " + std::to_string(c.version);
        ASSERT_TRUE(Read(*cond, c.bytes)) << what;
        EXPECT_EQ(cond->GetComment(), u"c") << what;
        ExpectStoredValues(*cond, c.vacuum, what);
        // Version 3 has no backfill type, so it reads as 0; the later records here store 1.
        EXPECT_EQ(cond->m_backfillType, c.version >= 4 ? 1 : 0) << what;
    }
}

TEST_F(CDegasCondTest, VersionEightRecordIsPinned) {
    auto c = Loose();
    // The default comment comes from a resource and would make the record's length depend on its
    // text.
    c->SetComment(u"");
    std::ostringstream out;
    ASSERT_TRUE(c->WriteToStream(out));
    EXPECT_EQ(out.str().size(), 132u) << "an empty comment and one row";

    // The size alone would not notice two fields of equal width changing places, so a known record
    // is read and must come out again byte for byte.
    ASSERT_TRUE(Read(*c, DegasBytes().u8(8).text(u"c").raw(kOneRow).raw(Values(0.02).data).u16(1).data));
    std::ostringstream again;
    ASSERT_TRUE(c->WriteToStream(again));
    EXPECT_EQ(again.str(), DegasBytes().u8(8).text(u"c").raw(kOneRow).raw(Values(0.02).data).u16(1).data);
}

TEST_F(CDegasCondTest, RefusedTableKeepsTheRestAndStillReads) {
    auto c = Loose();
    c->m_holdPress.Set(321);
    // The table announces 6 rows and is refused. The read still succeeds and keeps the comment
    // that came before the table, but the values after it are not taken: the pressure stays 321
    // instead of becoming the stored 200.
    ASSERT_TRUE(Read(*c, DegasBytes().u8(8).text(u"c").u8(3).u16(6).raw(Values(0.02).data).u16(1).data));
    EXPECT_EQ(c->GetComment(), u"c");
    EXPECT_EQ(c->GetTable().GetRowCount(), 1);
    EXPECT_DOUBLE_EQ(c->m_holdPress.Get(), 321);

    // A row of an unknown version refuses the table the same way: the evacuation values after
    // it are never read out of step.
    auto misaligned = Loose();
    misaligned->m_holdPress.Set(321);
    // Two rows are announced. The first is good, and the second begins with version byte 6, after
    // which the reader cannot know where the row ends.
    ASSERT_TRUE(Read(*misaligned, DegasBytes().u8(8).text(u"c").u8(3).u16(2).raw(RowV5(150, 6, 1.5, 2.5, 3.5, 90)).u8(6)
                                      .raw(Values(0.02).data).u16(1).data));
    EXPECT_EQ(misaligned->GetTable().GetRowCount(), 1);
    EXPECT_DOUBLE_EQ(misaligned->m_holdPress.Get(), 321);
    // Compared with a newly made section, since the stored 2.5 must not have arrived.
    EXPECT_DOUBLE_EQ(misaligned->m_evacRampRate.Get(), Loose()->m_evacRampRate.Get());

    // An unknown version, 9 or 0, fails before anything is changed. The third record has a known
    // version but ends after the first value.
    for (const std::string& bad : {DegasBytes().u8(9).data, DegasBytes().u8(0).data, DegasBytes().u8(8).text(u"c").raw(kOneRow).f64(1).data}) {
        auto r = Loose();
        r->m_holdPress.Set(321);
        EXPECT_FALSE(Read(*r, bad));
        // The two bad versions are one byte long and leave 321 in place; the longer, cut-off
        // record has already reset the pressure to 100 when it fails.
        EXPECT_DOUBLE_EQ(r->m_holdPress.Get(), bad.size() > 1 ? 100 : 321) << "a body that runs short resets";
    }
}

// An empty stored table gets the soak step of the conditions, in internal degrees Celsius
// whatever unit the user has chosen.
TEST_F(CDegasCondTest, EmptyTableGetsTheConditionsSoakStep) {
    const std::string record = DegasBytes()
                                   .u8(8)
                                   .text(u"c")
                                   .u8(3)
                                   .u16(0)
                                   .f64(2.5).f64(120).f64(7).f64(12).f64(0.02).f64(45)
                                   .f64(3.5).f64(123.7).u16(90).f64(200).u16(1).u16(0)
                                   .data;
    ScopedUnitChoices units;
    // The same record is read under two temperature units and must give the same row both times.
    for (int choice : {53, 54}) {
        GetUnitSelectionAbsTemp()->SetCurrent(choice);
        auto c = Loose();
        ASSERT_TRUE(Read(*c, record));
        // Fatal, because the next line uses row 0 without a check.
        ASSERT_EQ(c->GetTable().GetRowCount(), 1);
        const auto& row = *c->GetTable().GetRow(0);
        // The stored 123.7 is cut to whole degrees, not rounded, which would give 124.
        EXPECT_DOUBLE_EQ(row.m_soakTemp.Get(), 123) << choice;
        EXPECT_DOUBLE_EQ(row.m_zqRampRate.Get(), 3.5);
        EXPECT_DOUBLE_EQ(row.m_dvRampRate.Get(), 3.5);
        // The soak ramp rate of 3.5 goes into the other two rates checked here; this one keeps its
        // default of 10.
        EXPECT_DOUBLE_EQ(row.m_hmRampRate.Get(), 10);
        EXPECT_EQ(row.m_soakTime.Get(), 90);
    }
}

TEST_F(CDegasCondTest, FeaturesChooseKindLimitsLayoutAndBackfillText) {
    struct Case {
        std::initializer_list<std::int32_t> features;
        std::uint16_t kind;
        double rampUpper;
        double vacuumLower, vacuumDefault;
        int layout;
        // Text ids for backfill switched on with type 0 and with type 1. Switched off, the text is
        // 10349 in every case.
        unsigned backfillOn0, backfillOn1;
    };
    // 3072 and 3073 together decide the kind: neither gives 0, 3073 gives 1, both give 2 and 3072
    // gives 4. Wherever 3073 is on, the ramp limit drops from 20 to 10. 3074 changes only the
    // vacuum limit and default. Without 3072 the backfill type makes no difference to the text.
    const Case cases[] = {
        {{}, 0, 20, 1e-7, 0.01, 0, 10348, 10348},
        {{3073}, 1, 10, 1e-7, 0.01, 0, 10348, 10348},
        {{3072, 3073}, 2, 10, 1e-7, 0.01, 1, 8354, 8355},
        {{3072}, 4, 20, 1e-7, 0.01, 2, 8354, 8355},
        {{3072, 3076}, 4, 20, 1e-7, 0.01, 3, 8354, 8355},
        {{3072, 3074}, 4, 20, 0.001, 0.5, 2, 8354, 8355},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets a set name of its own. The counter has moved on by the time it is
        // printed, so messages number the cases from 1.
        const CStr name = CStr::FromUtf8("set" + std::to_string(n++));
        UseFeatures(name.GetText(), c.features);
        TestObject root(300, CFileSpec(), 0);
        CDegasCond cond(&root, 725);
        EXPECT_EQ(cond.GetRampRateKind(), c.kind) << n;
        // The table holds a kind of its own, which has to agree with that of the conditions.
        EXPECT_EQ(cond.GetTable().GetRampRateKind(), c.kind) << n;
        EXPECT_DOUBLE_EQ(cond.m_evacRampRate.GetDesc().upperLimit, c.rampUpper) << n;
        EXPECT_DOUBLE_EQ(cond.m_evacRampRate.Get(), 10) << n;
        EXPECT_DOUBLE_EQ(cond.m_vacSetPoint.GetDesc().lowerLimit, c.vacuumLower) << n;
        EXPECT_DOUBLE_EQ(cond.m_vacSetPoint.Get(), c.vacuumDefault) << n;
        EXPECT_EQ(cond.GetLayoutVariant(), c.layout) << n;
        EXPECT_EQ(cond.UsesTableOnlyLayout(), c.layout == 3) << n;
        cond.m_backfill = 0;
        EXPECT_EQ(cond.GetBackfillTextId(), 10349u) << n;
        // The type is still the 0 of a new object here, so this check covers the first of the two
        // texts.
        cond.m_backfill = 1;
        EXPECT_EQ(cond.GetBackfillTextId(), c.backfillOn0) << n;
        cond.m_backfillType = NDegasCond::BACKFILL_TYPE_1;
        EXPECT_EQ(cond.GetBackfillTextId(), c.backfillOn1) << n;

        // Each kind reads its own rate of a row.
        cond.GetTable().GetRow(0)->m_zqRampRate.Set(6);
        cond.GetTable().GetRow(0)->m_dvRampRate.Set(7);
        cond.GetTable().GetRow(0)->m_prepRampRate.Set(8);
        const double expected = c.kind == 0 ? 6 : c.kind == 4 ? 8 : 7;
        EXPECT_DOUBLE_EQ(cond.GetStepRampRate(0).Get(), expected) << n;
    }
}

TEST_F(CDegasCondTest, CopyTakesValuesWithTheirDescriptors) {
    // Without 3072 the source has kind 0, and 3074 gives it another vacuum descriptor than the
    // target, which is built under 3072 and has kind 4.
    UseFeatures(u"standard", {3074});
    TestObject root(300, CFileSpec(), 0);
    CDegasCond source(&root, 1386);
    UseFeatures(u"heaters", {3072});
    TestObject otherRoot(300, CFileSpec(), 0);
    CDegasCond target(&otherRoot, 1387);
    source.SetComment(u"port 1");
    source.m_vacSetPoint.Set(0.7);
    source.GetTable().InsertRow(CDegasTableEntry(), 1);
    source.m_backfillType = NDegasCond::BACKFILL_TYPE_1;
    // The two have to start with different descriptors, or finding the same one after the copy
    // would prove nothing.
    ASSERT_NE(&target.m_vacSetPoint.GetDesc(), &source.m_vacSetPoint.GetDesc());
    target.CopyValues(source);
    // The target keeps its own section id, while kind, comment, table and values come from the
    // source.
    EXPECT_EQ(target.GetSubsetId(), 1387);
    EXPECT_EQ(target.GetComment(), u"port 1");
    EXPECT_EQ(target.GetRampRateKind(), 0);
    // The addresses are compared: a value's limits travel with it, so 0.7 is judged by the
    // source's range afterwards.
    EXPECT_EQ(&target.m_vacSetPoint.GetDesc(), &source.m_vacSetPoint.GetDesc());
    EXPECT_DOUBLE_EQ(target.m_vacSetPoint.Get(), 0.7);
    EXPECT_EQ(target.GetTable().GetRowCount(), 2);
    EXPECT_EQ(target.m_backfillType, NDegasCond::BACKFILL_TYPE_1);
}

TEST_F(CDegasCondTest, DocumentSaveSetsAttributesASectionSetsNone) {
    // This name is what the saved document carries as attribute 0.
    manager->RegisterApplicationName(725, u"Dravelin");
    const auto deg = dir / "port.DEG";
    {
        // The block closes the exclusively opened document before the file is opened again to look
        // at its attributes.
        auto doc = NewDegasCond(Spec(deg), VHI_EXCLUSIVE);
        ASSERT_TRUE(doc->IsOpen());
        doc->SetComment(u"Clay, 2 h");
        doc->m_holdPress.Set(250);
        // An empty file spec saves the document to the file it was opened with.
        EXPECT_EQ(doc->SaveAs(CFileSpec()), 1);
    }
    {
        CSubsetFile file(Spec(deg), Key(deg), 1);
        EXPECT_EQ(file.GetAttribute(0), u"Dravelin");
        EXPECT_EQ(file.GetAttribute(1), u"V01.00");
        // The record version, the same 8 that opens the stream.
        EXPECT_EQ(file.GetAttribute(2), u"DgCond");
        EXPECT_EQ(file.GetAttribute(3), u"8");
        EXPECT_EQ(file.GetAttribute(4), u"Clay, 2 h");
    }
    auto reread = NewDegasCond(Spec(deg), VHI_EXCLUSIVE);
    EXPECT_EQ(reread->GetComment(), u"Clay, 2 h");
    EXPECT_DOUBLE_EQ(reread->m_holdPress.Get(), 250);
    reread.reset();

    const auto smp = MakeDocument("s.SMP", {{300, "sample"}});
    {
        TestObject sample(300, Spec(smp), VHI_EXCLUSIVE);
        // Built on the sample, the section has no document of its own and is written when the
        // sample is saved.
        CDegasCond section(&sample, 725);
        sample.Reload();
        // Set after Reload, so that the load cannot replace the value about to be saved.
        section.m_holdPress.Set(400);
        EXPECT_EQ(sample.SaveAs(CFileSpec()), 1);
    }
    CSubsetFile file(Spec(smp), Key(smp), 1);
    // The section's data is in the file, but it leaves the file's attributes empty, since those
    // belong to the document as a whole.
    EXPECT_EQ(file.GetAttribute(1), u"");
    EXPECT_EQ(file.GetAttribute(2), u"");
    EXPECT_EQ(file.GetSectionIds().count(725), 1u);
    TestObject sample(300, Spec(smp), VHI_EXCLUSIVE);
    CDegasCond section(&sample, 725);
    EXPECT_DOUBLE_EQ(section.m_holdPress.Get(), 400) << "a section loads itself from its parent's file";
}

TEST_F(CDegasCondTest, DescribedMembersAndRampLimits) {
    // Has to come before Describe and FindTypeDescriptor, which look up what is registered here.
    RegisterDegasDescriptors();
    auto c = Loose();
    const auto tree = Describe(*c);
    EXPECT_EQ(FindTypeDescriptor(typeid(CDegasCond)).Label(), CStr(8651u));
    EXPECT_EQ(FindTypeDescriptor(typeid(CDegasTable)).Label(), CStr(8677u));
    // Thirteen plain values and the table make up the 14. A member added to the description
    // changes this count.
    EXPECT_EQ(tree.Values.size() + tree.Objects.size(), 14u);
    ASSERT_EQ(tree.Objects.size(), 1u) << "the table";
    EXPECT_EQ(tree.Objects[0].Label, CStr(3466u));

    // The degas program limits ramp rates by these.
    const auto& dv = DDVRampRate::Descriptor();
    // The upper limit is inclusive: 10 is accepted and 10.5 is not.
    EXPECT_FALSE(dv.IsWithinLimits(10.5));
    EXPECT_TRUE(dv.IsWithinLimits(0.1));
    EXPECT_TRUE(dv.IsWithinLimits(10));
    // 7 is neither of the two named backfill types and still gets a text.
    EXPECT_EQ(GetBackfillTypeText(7), CStr(3433u));
}

using Rows = std::vector<std::pair<std::string, std::string>>;

// The text DescribeTable gives for a label-value table; hidden labels print blank, and the
// title row goes with them.
std::string LabelTable(const std::string& title, const Rows& rows, bool labels = true) {
    std::string text = labels ? title : "-";
    // A "Backfill" table with the value "No" gives "Backfill [Backfill=No]", and "- [ =No]" with
    // its labels hidden.
    for (const auto& [label, value] : rows) text += " [" + (labels ? label : std::string(" ")) + "=" + value + "]";
    return text;
}

TEST_F(CDegasCondTest, ReportTablesFollowTheLayoutVariant) {
    ScopedUnitChoices units;
    GetUnitSelectionAbsTemp()->SetCurrent(53);
    // Pressures are stored in mmHg and reported in kPa: the default set-point of 0.01 prints as
    // 1.33e-03 and the hold pressure of 100 as 13.3.
    const Rows evacuation = {{"Evacuation ramp rate", "10 °C/min"},      {"Evacuation temperature", "120 °C"},
                             {"Evacuation rate", "0.67 kPa/s"},          {"Unrestricted evacuation from", "0.67 kPa"},
                             {"Vacuum set-point", "1.33e-03 kPa"},          {"Evacuation time", "45 min"}};
    const std::string soak =
        LabelTable("Heating steps", {{"Soak ramp rate", "10.0 °C/min"}, {"Soak temperature", "30 °C"}, {"Soak time (min)", "90"}});
    const std::string hold = LabelTable("Hold", {{"Hold pressure", "13.3 kPa"}});
    // Rates by the conditions' kind, whatever kind the table was left with; the time heading
    // formatted with the time unit.
    auto steps = [](const char* rates) {
        // Two steps: the table's default row with 30 °C and 10 minutes, then the row inserted
        // below with 150 °C and 90. The space before 30 pads it to the width of 150.
        return std::string("Heating steps [Step|1|2] [Temperature (°C)| 30|150] [Ramp rate (°C/min)|") + rates +
               "] [Soak time (min)|10|90]";
    };
    auto summary = [](const char* backfill, bool labels) {
        return LabelTable("Degas settings",
                          {{"Backfill", backfill},
                           {"Evacuation rate", "0.67 kPa/s"},
                           {"Unrestricted evacuation from", "0.67 kPa"},
                           {"Vacuum set-point", "1.33e-03 kPa"},
                           {"Evacuation time", "45 min"},
                           {"Evacuation ramp rate", "10.0 °C/min"},
                           {"Evacuation temperature", "120 °C"},
                           {"Hold pressure", "13.3 kPa"}},
                          labels);
    };
    auto comment = [](bool labels) { return LabelTable("", {{"Description", "Port 2"}}, labels); };
    auto backfill = [](const char* text, bool labels) { return LabelTable("Backfill", {{"Backfill", text}}, labels); };
    Rows dvEvacuation = evacuation;
    // Kind 2 prints this rate with one decimal, kind 0 without any.
    dvEvacuation[0].second = "10.0 °C/min";

    struct Case {
        std::initializer_list<std::int32_t> features;
        bool showLabels;
        std::int16_t backfill;
        NDegasCond::EBackfillType type;
        std::vector<std::string> tables;
    };
    // Variant 0 reports five separate tables, variant 1 puts the step table in place of the single
    // soak table, variant 2 gathers evacuation, hold and backfill into one summary, and variant 3
    // leaves only comment and steps. Hiding labels affects neither the steps nor the soak and hold
    // tables. The second step's rate follows the kind: 1.5 for kind 2 and 3.5 for kind 4.
    const Case cases[] = {
        {{}, true, 1, NDegasCond::BACKFILL_TYPE_1,
         {comment(true), LabelTable("Evacuation", evacuation), soak, hold, backfill("Yes", true)}},
        {{}, false, 0, NDegasCond::BACKFILL_TYPE_0,
         {comment(false), LabelTable("Evacuation", evacuation, false), soak, hold, backfill("No", false)}},
        {{3072, 3073}, true, 1, NDegasCond::BACKFILL_TYPE_1,
         {comment(true), LabelTable("Evacuation", dvEvacuation), steps("10.0|1.5"), hold, backfill("Yes, with air", true)}},
        {{3072}, true, 0, NDegasCond::BACKFILL_TYPE_1, {comment(true), summary("No", true), steps("10.0|3.5")}},
        {{3072}, false, 1, NDegasCond::BACKFILL_TYPE_0,
         {comment(false), summary("Yes, with the backfill gas", false), steps("10.0|3.5")}},
        {{3072, 3076}, true, 1, NDegasCond::BACKFILL_TYPE_0, {comment(true), steps("10.0|3.5")}},
    };
    int n = 0;
    for (const auto& c : cases) {
        UseFeatures(CStr::FromUtf8("report" + std::to_string(n++)).GetText(), c.features);
        TestObject root(300, CFileSpec(), 0);
        CDegasCond cond(&root, 725);
        cond.SetComment(u"Port 2");
        cond.m_evacTempTarget.Set(120);
        cond.m_evacTime.Set(45);
        cond.m_soakTime.Set(90);
        cond.m_backfill = c.backfill;
        cond.m_backfillType = c.type;
        CDegasTableEntry row;
        row.m_soakTemp.Set(150);
        // The three rates differ so that the printed one shows which member the report used.
        row.m_zqRampRate.Set(6);
        row.m_dvRampRate.Set(1.5);
        row.m_prepRampRate.Set(3.5);
        row.m_soakTime.Set(90);
        cond.GetTable().InsertRow(row, 1);
        // A kind that none of the cases has; the report must go by the conditions' own kind
        // instead.
        cond.GetTable().SetRampRateKind(5);

        CReportPageData page(u"Page");
        // Stands for whatever the page already holds; the first table of the conditions has to be
        // placed below it.
        CReportTableData* previous = page.AddTableItem();
        CReportTableData* last = cond.AddToReport(page, c.showLabels, previous);
        std::vector<std::string> tables;
        const CReportDataItemBase* anchor = previous;
        // Starts after the item added above, so that only the tables from AddToReport are
        // collected.
        for (auto it = std::next(page.ItemsBegin()); it != page.ItemsEnd(); ++it) {
            const auto* table = dynamic_cast<const CReportTableData*>(it->get());
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(table->GetAnchor(), anchor) << n << ": each below the one before";
            EXPECT_EQ(table->GetRect().left, 75);
            EXPECT_EQ(table->GetRect().right, 775);
            anchor = table;
            tables.push_back(DescribeTable(*table));
        }
        // The returned table is the lowest one, or a caller that continues from it would place its
        // next item in the wrong spot.
        EXPECT_EQ(last, anchor) << n;
        EXPECT_EQ(tables, c.tables) << n;
    }
}

} // namespace
