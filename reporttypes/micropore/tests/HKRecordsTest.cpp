// The Horvath-Kawazoe kind's stored forms: the version-6 body of a reset object byte by byte,
// the older bodies from hand-made bytes, the repair of plot quantities, a failing member record,
// refused versions, the summary word, and the converter of the oldest fixed record.
#include "reporttypes/micropore/hk/COldHKReportConverter.h"
#include "reporttypes/micropore/tests/HKTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using Values = std::initializer_list<double>;
// The values stand in the order in which a material record stores them: the diameter comes first
// and the density third. OldRecordConversion meets both again in a newly added "Kr", as diameter
// 2.0 and density 1e14.
const Values kDefaults = {2.0, 1.0, 1e14, 1e-24, 1e-29};

struct HKNamed {
    std::u16string name;
    Values values;
};

// A material table: version 1, count 8, reserved 0, the default element, the eight rows.
void HKTable(HKBytes& b, std::initializer_list<HKNamed> rows) {
    // The count is 8 whatever the number of named rows, and the default element precedes the rows
    // without being counted among them.
    b.Put<std::uint8_t>(1).Put<std::uint16_t>(8).Put<std::uint16_t>(0).Material(2, u"", kDefaults);
    int n = 0;
    for (const HKNamed& row : rows) {
        b.Material(2, row.name, row.values);
        ++n;
    }
    // Fills the table up to its eight rows: six adsorbents leave two default rows, three
    // adsorbates leave five. Without them the bytes that follow the table would be read as
    // materials.
    for (; n < 8; ++n) b.Material(2, u"", kDefaults);
}

// The built-in material set as stored: version 3, "N2", selection 2, both tables.
void HKBuiltInSet(HKBytes& b, const std::u16string& adsorbate = u"N2") {
    // Selection 2 counts from zero, so it is "Carbon-Graphite (Ross/Olivier)" with diameter 3.4.
    // Only the adsorbate's name can be varied by the caller; the tables stay the same, so a name
    // such as "Kr" is stored without a row of its own.
    b.Put<std::uint8_t>(3).Text(adsorbate).Put<std::uint16_t>(2);
    HKTable(b, {{u"Aluminophosphate", {2.6, 2.232, 1.48e15, 2.5e-24, 1.3e-29}},
                {u"Aluminosilicate", {2.76, 2.369, 1.31e15, 2.5e-24, 1.3e-29}},
                {u"Carbon-Graphite (Ross/Olivier)", {3.4, 2.918, 3.845e15, 1.02e-24, 1.05e-29}},
                {u"Carbon-Graphite (HK)", {3.4, 2.918, 3.845e15, 1.02e-24, 1.35e-28}},
                {u"Zeolite", {3.04, 2.609, 3.75e15, 8.5e-25, 1.94e-29}},
                {u"Other", {3.0, 2.575, 1.5e15, 1.0e-24, 1.0e-29}}});
    // The row order matters to the tests: "N2" is index 0, "Ar" index 1 and "CO2" index 2, so a
    // gas added later lands at index 3.
    HKTable(b, {{u"N2", {3.0, 2.574, 6.71e14, 1.76e-24, 3.6e-29}},
                {u"Ar", {2.95, 2.53, 7.608e14, 1.63e-24, 3.22e-29}},
                {u"CO2", {3.23, 2.77, 5.45e14, 2.7e-24, 5.0e-29}}});
}

// The fixed head of bodies 2 to 6: flags, reserved word, IP selection, IP, model, correction.
void HKHead(HKBytes& b, std::initializer_list<std::uint16_t> flags, std::uint16_t ip, double enteredIP,
            std::uint16_t model, std::uint16_t correction) {
    // The field types fix the layout: four flag words, two words, an 8-byte double and two more
    // words give 24 bytes. A model of 1 reads back as the cylinder and 2 as the sphere.
    b.U16(flags).Put<std::uint16_t>(0).Put(ip).Put(enteredIP).Put(model).Put(correction);
}

class HKRecordsTest : public ::testing::Test {
protected:
    // Each kind in the tests is built on a pointer to this object, which as a fixture member
    // outlives the kinds local to a test body.
    TestObject owner{338, nullptr};
    // The summary words are static state shared by the whole test program. Clearing them before
    // and after each test keeps a 1 set by one test from satisfying the check in another.
    HKSummaryReset summary;
};

TEST_F(HKRecordsTest, ResetObjectWritesTheVersion6Body) {
    CHKReportType kind(&owner);
    HKBytes b;
    b.Put<std::uint8_t>(6);
    // The reset state is the first three flags on, the parameter 3.49e-43, model 0 (slit) and no
    // loading correction.
    HKHead(b, {1, 1, 1, 0}, 0, 3.49e-43, 0, 0);
    HKBuiltInSet(b);
    // The two plots differ only in their quantity, 2 for the first and 3 for the second. The last
    // word is the differential smoothing, off after a reset.
    b.Columns({2, 1, 3, 4, 5, 6}).HKPlot(2, 0, 2).HKPlot(2, 0, 3).Range(1e-9, 0.18, 1).Put<std::uint16_t>(0);
    EXPECT_EQ(WriteKind(kind), b.Str());

    // Every persisted member comes back.
    kind.m_reportFlags = {0, 1, 0, 1};
    kind.m_ipSelection = HK_IP_ENTERED;
    kind.m_enteredIP = 2.5e-42;
    kind.m_poreModel = CHKCalc::eHKSphere;
    kind.m_loadingCorrection = 1;
    kind.m_smoothDifferential = 1;
    kind.GetPhysicalParams().m_adsorbateName = u"Kr";
    kind.GetPhysicalParams().SetSelectedAdsorbent(4);
    kind.m_columns.SetColumn(2, 0);
    kind.m_plots[1].SetOverlay(HK_OVL_IMPORTED);
    kind.m_plots[1].Quantity = HK_OVL_CUMULATIVE;
    kind.range.upperLimit = 0.3;
    const std::string bytes = WriteKind(kind);
    CHKReportType back(&owner);
    ASSERT_TRUE(ReadKind(back, bytes));
    // Comparing a second write with the first also covers members that have no check of their own
    // below, such as the flags, the columns and the upper limit 0.3. A member the reader passed
    // over would be written with its reset value and change the bytes.
    EXPECT_EQ(WriteKind(back), bytes);
    EXPECT_EQ(back.m_poreModel, CHKCalc::eHKSphere);
    EXPECT_EQ(back.GetPhysicalParams().m_selectedAdsorbent, 4);
    EXPECT_EQ(back.m_plots[1].Overlay(), HK_OVL_IMPORTED);
    EXPECT_EQ(HKSummaryWanted(), 1);
}

TEST_F(HKRecordsTest, OlderBodiesByVersion) {
    // Version 1: the adsorbent's two diameters and the parameter in units of 1e-43, the flags,
    // a word, the columns, the adsorptive block, the plots.
    {
        HKBytes b;
        b.Put<std::uint8_t>(1).LegacyRecord().Put(2.9).Put(2.5).Put(3.49).U16({1, 0, 1, 1}).Put<std::uint16_t>(7);
        // "Ar" is an adsorbate of the built-in set and "Xe" is not, so the block shows both
        // outcomes: the held gas takes the stored diameters, the other entry is dropped and adds
        // no row.
        b.Columns({1, 2, 3, 0, 0, 4}).AdsEntries({{u"Ar", 5.0, 4.0}, {u"Xe", 6.0, 5.0}});
        b.HKPlot(1, 1, 0).HKPlot(1, 0, 0);
        CHKReportType kind(&owner);
        ASSERT_TRUE(ReadKind(kind, b.Str()));
        EXPECT_EQ(kind.m_ipSelection, HK_IP_ENTERED);
        // The stored 3.49 is scaled by 1e-43 on reading. The product may differ from the literal
        // in its last bits, hence the comparison within a few units in the last place.
        EXPECT_DOUBLE_EQ(kind.m_enteredIP, 3.49e-43);
        EXPECT_EQ(kind.m_reportFlags, (std::array<std::uint16_t, 4>{1, 0, 1, 1}));
        const CHKPhysicalParams& set = kind.GetPhysicalParams();
        // Version 1 names no material, only its diameters. They go into row 5, "Other", which
        // becomes the selected one, so the named materials keep their built-in values. Index -1
        // below asks for the selected row.
        EXPECT_EQ(set.m_selectedAdsorbent, 5);
        EXPECT_EQ(set.GetAdsorbent(-1).m_diameter, 2.9);
        EXPECT_EQ(set.GetAdsorbent(-1).m_zeroEnergyDist, 2.5);
        EXPECT_EQ(set.GetAdsorbate(1).m_diameter, 5.0);  // "Ar" is in the set, "Xe" is not
        EXPECT_EQ(set.GetAdsorbate(1).m_zeroEnergyDist, 4.0);
        EXPECT_EQ(set.FindAdsorbateIndex(u"Xe"), -1);
        EXPECT_EQ(kind.m_columns.GetColumn(5), 4);
        EXPECT_EQ(kind.m_plots[0].Overlay(), HK_OVL_SAMPLES);
        EXPECT_EQ(kind.range.lowerLimit, 0.0);
        EXPECT_EQ(kind.range.upperLimit, 1.0);
        EXPECT_EQ(HKSummaryWanted(), 1);
    }
    struct Case {
        std::uint8_t version;
        std::int32_t quantity0, quantity1;  // stored
        std::uint16_t code0, code1;         // trailing old codes (versions 3 and 4)
        std::int32_t expect0, expect1;
        double upper;                       // range upper limit read (versions from 3)
        std::uint16_t smooth;
    };
    // The old codes 1 and 2 stand for the quantities 2 and 3. In the version-3 row the codes 2 and
    // 1 therefore turn the stored 2 and 3 into 3 and 2. A quantity that is out of range is
    // replaced plot by plot: for 7 and -1 the 7 stands, and only the second plot falls back to its
    // default, 3.
    const Case cases[] = {
        {2, 2, 3, 0, 0, 2, 3, 1.0, 0},  // no range stored: its own reset, not the kind's
        {3, 2, 3, 2, 1, 3, 2, 0.25, 0},
        {4, 3, 2, 1, 2, 2, 3, 0.25, 1},
        {5, 3, 2, 2, 1, 3, 2, 0.25, 1},  // no trailing words: the stored quantities stand
        {6, 0, 9, 0, 0, 2, 3, 0.25, 1},  // out of range: 2 and 3
        {5, 7, -1, 0, 0, 7, 3, 0.25, 1},
    };
    for (const Case& c : cases) {
        HKBytes b;
        b.Put(c.version);
        // Only the bodies before version 6 have this record between the version byte and the head.
        if (c.version < 6) b.LegacyRecord();
        HKHead(b, {1, 1, 1, 0}, 1, 1e-42, 1, 1);
        HKBuiltInSet(b, u"Ar");
        b.Columns({6, 5, 4, 3, 2, 1}).HKPlot(2, 4, c.quantity0).HKPlot(2, 6, c.quantity1);
        // The two codes sit in the middle of four words. The 9s around them are filler, and a
        // reader that is off by one word would take one of them as a code.
        if (c.version == 3 || c.version == 4) b.U16({9, c.code0, c.code1, 9});
        if (c.version >= 3) b.Range(0.001, 0.25, 1);
        // The smoothing word exists from version 4 on, so versions 2 and 3 must leave the member
        // at 0.
        if (c.version >= 4) b.Put<std::uint16_t>(1);
        CHKReportType kind(&owner);
        // The cast to int makes the message show the version as a number; a std::uint8_t would be
        // printed as a character.
        ASSERT_TRUE(ReadKind(kind, b.Str())) << int(c.version);
        EXPECT_EQ(kind.m_plots[0].Quantity, c.expect0) << int(c.version);
        EXPECT_EQ(kind.m_plots[1].Quantity, c.expect1) << int(c.version);
        EXPECT_EQ(kind.range.upperLimit, c.upper) << int(c.version);
        EXPECT_EQ(kind.m_smoothDifferential, c.smooth) << int(c.version);
        EXPECT_EQ(kind.m_poreModel, CHKCalc::eHKCylinder);
        EXPECT_EQ(kind.GetPhysicalParams().m_adsorbateName, CStr(u"Ar"));
        // Overlay 6 was stored for the second plot only, so this also shows that the two plot
        // records are not mixed up.
        EXPECT_EQ(kind.m_plots[1].Overlay(), HK_OVL_SPHERE_MODEL);
    }
}

TEST_F(HKRecordsTest, AFailingMemberRecordStopsTheRest) {
    HKBytes b;
    b.Put<std::uint8_t>(6);
    HKHead(b, {1, 0, 1, 1}, 0, 3.49e-43, 2, 0);
    HKBuiltInSet(b, u"Kr");
    // A column record of version 0 is refused; the stream stays good.
    b.Put<std::uint8_t>(0).U16({1, 1, 1, 1, 1, 1}).HKPlot(2, 1, 3).HKPlot(2, 1, 2).Range(0.001, 0.25, 1).Put<std::uint16_t>(1);
    CHKReportType kind(&owner);
    // These two values differ from those in the body, which holds another overlay and the upper
    // limit 0.25. If they survive the read, nothing after the refused column record was applied.
    kind.m_plots[0].SetOverlay(HK_OVL_CYLINDER_MODEL);
    kind.range.upperLimit = 0.5;
    // The read still counts as successful, and the kind ends up mixed: the head and the material
    // set come from the body, the columns are reset, and the plots, range and smoothing keep what
    // they held before.
    EXPECT_TRUE(ReadKind(kind, b.Str()));
    EXPECT_EQ(kind.m_poreModel, CHKCalc::eHKSphere);
    EXPECT_EQ(kind.GetPhysicalParams().m_adsorbateName, CStr(u"Kr"));
    EXPECT_EQ(kind.m_columns.GetColumn(0), HK_COL_ABSOLUTE_PRESSURE);  // reset
    EXPECT_EQ(kind.m_plots[0].Overlay(), HK_OVL_CYLINDER_MODEL);        // not read
    EXPECT_EQ(kind.range.upperLimit, 0.5);
    EXPECT_EQ(kind.m_smoothDifferential, 0);
    EXPECT_EQ(HKSummaryWanted(), 1);
}

TEST_F(HKRecordsTest, RefusedOrBrokenBodiesReset) {
    CHKReportType fresh(&owner);
    const std::string defaults = WriteKind(fresh);
    std::string v7 = defaults;
    // The first byte is the version. 7 is one above the newest and 0 one below the oldest, while
    // the rest of the body remains well formed.
    v7[0] = 7;
    std::string v0 = defaults;
    v0[0] = 0;
    // The head ends after 25 bytes, so the cut at 60 falls inside the material set. The other cut
    // takes one byte off the end and leaves half of the smoothing word.
    for (const std::string& bytes : {v7, v0, defaults.substr(0, 60), defaults.substr(0, defaults.size() - 1)}) {
        CHKReportType kind(&owner);
        // Values other than the defaults, so that a failed read which merely left the kind alone
        // would not pass. Unlike a refused member record, a refused body resets the whole kind.
        kind.m_enteredIP = 1e-41;
        kind.m_loadingCorrection = 1;
        EXPECT_FALSE(ReadKind(kind, bytes));
        EXPECT_EQ(WriteKind(kind), defaults);
    }
}

// A material whose diameter is not a number (a damaged record) is refused like a broken body:
// the kind comes back reset, never with a diameter every width would inherit.
TEST_F(HKRecordsTest, NonFiniteStoredDiametersAreRefused) {
    CHKReportType fresh(&owner);
    const std::string defaults = WriteKind(fresh);
    struct Case {
        const char* name;
        bool adsorbent;
        double diameter;
    };
    for (const Case& c : {Case{"adsorbent NaN", true, std::nan("")},
                          Case{"adsorbate infinite", false, std::numeric_limits<double>::infinity()}}) {
        SCOPED_TRACE(c.name);
        CHKReportType damaged(&owner);
        // The damaged bytes come from the kind's own writer, which stores the value unchecked, so
        // the layout is right and only the diameter can cause the refusal. Adsorbent 2 is the
        // selected one, adsorbate 0 is "N2".
        CHKPhysicalParams& set = damaged.GetPhysicalParams();
        (c.adsorbent ? set.m_adsorbents[2] : set.m_adsorbates[0]).m_diameter = c.diameter;
        const std::string bytes = WriteKind(damaged);
        CHKReportType kind(&owner);
        kind.m_loadingCorrection = 1;
        EXPECT_FALSE(ReadKind(kind, bytes));
        EXPECT_EQ(WriteKind(kind), defaults);
        EXPECT_EQ(kind.GetPhysicalParams().GetAdsorbent(-1).m_diameter, 3.4);
    }
    // The oldest body carries the adsorbent's diameters and the adsorptives' in its own fields.
    for (const bool adsorbent : {true, false}) {
        HKBytes b;
        // Each pass damages one value: with adsorbent true the first double is NaN and "Ar" keeps
        // 5.0; with false the adsorbent is a sound 2.9 and "Ar" becomes infinite. Apart from that
        // the body has the layout that OlderBodiesByVersion reads successfully.
        b.Put<std::uint8_t>(1).LegacyRecord().Put(adsorbent ? std::nan("") : 2.9).Put(2.5).Put(3.49).U16({1, 0, 1, 1});
        b.Put<std::uint16_t>(7).Columns({1, 2, 3, 0, 0, 4});
        b.AdsEntries({{u"Ar", adsorbent ? 5.0 : std::numeric_limits<double>::infinity(), 4.0}});
        b.HKPlot(1, 1, 0).HKPlot(1, 0, 0);
        CHKReportType kind(&owner);
        EXPECT_FALSE(ReadKind(kind, b.Str())) << adsorbent;
        EXPECT_EQ(WriteKind(kind), defaults);
    }
}

TEST_F(HKRecordsTest, SelectionWordAndCalcPastTheRun) {
    CHKReportType kind(&owner);
    kind.MarkSelectedForSummary(true);
    EXPECT_EQ(HKReportSelected(), 1);
    kind.MarkSelectedForSummary(false);
    EXPECT_EQ(HKReportSelected(), 0);
    // No run has taken place, so index 3 lies past the end. The call still yields a calculation,
    // one without a result or pressures, and the totals below are zero in the same way.
    const CHKCalc& calc = kind.GetCalc(3);
    EXPECT_EQ(calc.m_status, CHKCalc::eNoResult);
    EXPECT_TRUE(calc.m_pressures.empty());
    EXPECT_EQ(kind.GetTotalPoreVolume().Get(), 0.0);
    EXPECT_EQ(kind.GetMedianPoreWidth().Get(), 0.0);
}

// An old fixed record of 223 bytes.
std::vector<std::uint8_t> HKOldRecord() {
    std::vector<std::uint8_t> r(COldHKReportConverter::kRecordLength, 0);
    // Copies the float's bytes, because offsets such as 185 are not aligned for a direct store.
    auto f = [&r](std::size_t at, float v) { std::memcpy(&r[at], &v, 4); };
    r[43] = 1;
    f(156, 3.5f);
    f(160, 3.1f);
    f(164, 2.9f);
    f(168, 2.5f);
    f(172, 4.2f);
    r[176] = 1;
    // The old codes 1 and 2 change places in the new numbering, so the converted columns begin 2,
    // 1, 3; the code 0 stays 0.
    const std::uint8_t codes[6] = {1, 2, 3, 0, 0, 0};
    std::memcpy(&r[177], codes, 6);
    r[183] = 1;
    f(183 + 2, 1.0f);
    // The plot block starts at byte 183, and the float six bytes into it becomes the first plot's
    // maximum on the x axis.
    f(183 + 6, 20.0f);
    r[203] = 0;
    return r;
}

TEST_F(HKRecordsTest, OldRecordConversion) {
    CHKReportType kind(&owner);
    COldHKReportConverter converter(kind);
    const std::vector<std::uint8_t> record = HKOldRecord();
    ASSERT_TRUE(converter.Convert(record.data(), record.size(), u"Kr"));
    const CHKPhysicalParams& set = kind.GetPhysicalParams();
    const CPhysParameter& kr = set.FindAdsorbate(u"Kr");
    // "Kr" is not in the built-in set, so it is appended behind the three gases. The record
    // supplies its two diameters, and the default element the rest.
    EXPECT_EQ(set.FindAdsorbateIndex(u"Kr"), 3);
    EXPECT_EQ(kr.m_diameter, double(3.5f));
    // The record holds floats, and 3.1f widened to double is not the double 3.1. The expected
    // value goes through the same widening, so the comparison can be exact.
    EXPECT_EQ(kr.m_zeroEnergyDist, double(3.1f));
    EXPECT_EQ(kr.m_density, 1e14);  // the table's default element
    EXPECT_EQ(set.m_selectedAdsorbent, 5);
    EXPECT_EQ(set.GetAdsorbent(-1).m_diameter, double(2.9f));
    EXPECT_EQ(set.GetAdsorbent(-1).m_zeroEnergyDist, double(2.5f));
    EXPECT_EQ(kind.m_ipSelection, HK_IP_ENTERED);
    EXPECT_DOUBLE_EQ(kind.m_enteredIP, double(4.2f) * 1e-43);
    EXPECT_EQ(kind.m_reportFlags, (std::array<std::uint16_t, 4>{1, 1, 0, 1}));
    for (int c = 0; c < 6; ++c) EXPECT_EQ(kind.m_columns.GetColumn(c), (std::array<int, 6>{2, 1, 3, 0, 0, 0})[c]);
    EXPECT_FALSE(kind.m_plots[0].Flag(ePlotAutoScaleX));
    EXPECT_EQ(kind.m_plots[0].Maximum().X(), 20.0);

    // An adsorbate already held keeps its values.
    CHKReportType n2(&owner);
    COldHKReportConverter again(n2);
    // The gas is found without regard to case. "n2" therefore selects the existing row 0, whose
    // diameter stays 3.0 although the record says 3.5.
    ASSERT_TRUE(again.Convert(record.data(), record.size(), u"n2"));
    EXPECT_EQ(n2.GetPhysicalParams().FindAdsorbate(u"N2").m_diameter, 3.0);
    EXPECT_EQ(n2.GetPhysicalParams().FindAdsorbateIndex(u"n2"), 0);

    // One byte short: nothing converts.
    CHKReportType shortKind(&owner);
    const std::string before = WriteKind(shortKind);
    COldHKReportConverter shortConverter(shortKind);
    // The length is checked before anything is changed, so the kind still writes the same bytes
    // afterwards.
    EXPECT_FALSE(shortConverter.Convert(record.data(), record.size() - 1, u"Kr"));
    EXPECT_FALSE(shortConverter.GetErrorText().IsEmpty());
    EXPECT_EQ(WriteKind(shortKind), before);
    EXPECT_TRUE(shortConverter.ConvertSampleRecord(record.data(), record.size()));  // the set's gas, N2

    // Diameters that are not numbers leave the materials' own values.
    std::vector<std::uint8_t> damaged = record;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Only the two diameters are overwritten. Each value is judged by itself, so the distances
    // next to them, 3.1 and 2.5, are still taken over.
    std::memcpy(&damaged[156], &nan, 4);
    std::memcpy(&damaged[164], &nan, 4);
    CHKReportType fromDamaged(&owner);
    COldHKReportConverter damagedConverter(fromDamaged);
    ASSERT_TRUE(damagedConverter.Convert(damaged.data(), damaged.size(), u"Kr"));
    EXPECT_EQ(fromDamaged.GetPhysicalParams().FindAdsorbate(u"Kr").m_diameter, 2.0);  // the default element's
    EXPECT_EQ(fromDamaged.GetPhysicalParams().FindAdsorbate(u"Kr").m_zeroEnergyDist, double(3.1f));
    EXPECT_EQ(fromDamaged.GetPhysicalParams().GetAdsorbent(-1).m_diameter, 3.0);  // "Other"
    EXPECT_EQ(fromDamaged.GetPhysicalParams().GetAdsorbent(-1).m_zeroEnergyDist, double(2.5f));
}

} // namespace
