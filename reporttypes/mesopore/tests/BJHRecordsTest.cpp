// The small records under the BJH settings: the enumeration labels, the plot record, the
// column choice, the fixed pore-size table and the adsorptive constants.
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "reporttypes/mesopore/bjh/BJHColumnArray.h"
#include "reporttypes/mesopore/bjh/BJHEnums.h"
#include "reporttypes/mesopore/bjh/CBJHPlotData.h"
#include "reporttypes/mesopore/records/AdsParameters.h"
#include "reporttypes/mesopore/records/CFixedPoreTable.h"
#include "reporttypes/mesopore/tests/BJHTestSupport.h"
#include "resources/ids/Foundation.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Loads the text of a string resource, so the expected labels are built from the same resources
// and hold in whatever language is loaded.
CStr T(unsigned id) { return CStr(id); }
// Gives "head (inner)". The head is taken by value, so the caller's string stays unchanged and can
// be reused, as p is below.
CStr Paren(CStr head, const CStr& inner) {
    head += u" (";
    head += inner;
    head += u")";
    return head;
}
CStr Comma(CStr a, const CStr& b) {
    a += u", ";
    a += b;
    return a;
}

TEST(BJHEnumsTest, EveryValueHasItsTextAndOthersTheNoValueText) {
    using Label = std::function<CStr(long long)>;
    // The labels take different enumeration types, so each is wrapped to accept a long long. That
    // lets one loop pass valid values and values outside the enumeration alike.
    struct Case {
        const char* name;
        Label label;
        std::vector<CStr> texts;  // values 0, 1, ...
        std::vector<long long> outside;
    };
    const CStr p = T(3581);
    const CStr cumVolume = Paren(T(3525), Comma(p, T(3584)));
    const CStr cumArea = Paren(T(3585), Comma(p, T(3584)));
    // The six plot quantities in enumeration order, 0 to 5. The plot data and report lists below
    // embed the same run behind their own leading entries.
    const std::vector<CStr> quantities{cumVolume, Paren(T(8777), p), Paren(T(8778), p), cumArea, Paren(T(8779), p),
                                       Paren(T(8780), p)};
    // Two entries, the six quantities and one more make values 0 to 8, which is why 9 is the first
    // one outside. The report parts have one entry in front and one behind, 0 to 7, so there it is
    // 8.
    std::vector<CStr> plotData{T(3590), T(3434)};
    plotData.insert(plotData.end(), quantities.begin(), quantities.end());
    plotData.push_back(T(3598));
    std::vector<CStr> parts{T(3567)};
    parts.insert(parts.end(), quantities.begin(), quantities.end());
    parts.push_back(T(3578));
    const Case cases[] = {
        {"column",
         [](long long v) { return GetBJHColumnLabel(static_cast<BJHColumnEnum>(v)); },
         {T(3590), Paren(T(3644), Comma(p, T(3591))), Paren(T(3525), Comma(p, T(3532))), cumVolume, Paren(T(8777), p),
          Paren(T(8778), p), Paren(T(3585), Comma(p, T(3532))), cumArea, Paren(T(8779), p), Paren(T(8780), p),
          Paren(T(3514), T(3543)), Paren(T(3644), T(3536))},
         {12, 65535}},
        {"plot data", [](long long v) { return GetBJHPlotDataLabel(static_cast<BJHPlotDataEnum>(v)); }, plotData, {9, 65535}},
        {"plot", [](long long v) { return GetBJHPlotLabel(static_cast<BJHPlotEnum>(v)); }, quantities, {6, -1}},
        {"report", [](long long v) { return GetBJHReportLabel(static_cast<BJHReportEnum>(v)); }, parts, {8, 65535}},
        {"tabular", [](long long v) { return GetBJHTabularReportLabel(static_cast<BJHTabularReportEnum>(v)); },
         {T(3466), T(3438)}, {2, 65535}},
        {"correction", [](long long v) { return GetBJHCorrectionLabel(static_cast<CBJHCalc::ECorrection>(v)); },
         {T(3586), T(8774), T(8775)}, {3, -1}},
        {"direction", [](long long v) { return GetCumPlotDataLabel(static_cast<ECumPlotDataEnum>(v)); },
         {Comma(T(3525), Paren(T(3584), T(3587))), Comma(T(3525), Paren(T(3584), T(3588)))}, {2, 65535}},
    };
    for (const Case& c : cases) {
        for (std::size_t v = 0; v < c.texts.size(); ++v)
            EXPECT_EQ(c.label(static_cast<long long>(v)), c.texts[v]) << c.name << " " << v;
        for (long long v : c.outside) EXPECT_EQ(c.label(v), T(res::IDS_META_NO_VALUE)) << c.name << " " << v;
    }
    // The three enumerations are shifted against each other: plot k is report part k + 1 and plot
    // data k + 2. The cumulative volume, for example, is plot 0, part 1 and plot data 2.
    for (int k = 0; k < 6; ++k) {
        const CStr plot = GetBJHPlotLabel(static_cast<BJHPlotEnum>(k));
        EXPECT_EQ(GetBJHReportLabel(static_cast<BJHReportEnum>(k + 1)), plot) << k;
        EXPECT_EQ(GetBJHPlotDataLabel(static_cast<BJHPlotDataEnum>(k + 2)), plot) << k;
    }
}

std::string Bytes(const CDataContainer& record) { return WriteKind(record); }

TEST(CBJHPlotDataTest, VersionsAndTheirBodies) {
    CBJHPlotData plot;
    plot.Reset();
    EXPECT_EQ(Bytes(plot), BJHBytes().Plot(2, 0, 0, 2).Str());
    // One version byte, 46 bytes shared with the plain overlay record, and three 16-bit values.
    ASSERT_EQ(Bytes(plot).size(), 1u + 46u + 6u);

    // A version-1 body is two bytes shorter and leaves the kind as it was.
    plot.plotKind = 6;
    // The kind was set to 6 just before, so a read that touched it would show. The overlay, the x
    // axis and the flags are all given values that differ from the reset record.
    ASSERT_TRUE(ReadKind(plot, BJHBytes().Plot(1, 8, 1, 0, {0, 1, 0, 1, 1}).Str()));
    EXPECT_EQ(plot.plotKind, 6);
    EXPECT_EQ(plot.overlayData, 8);
    EXPECT_EQ(plot.xAxis, 1);
    EXPECT_EQ(plot.flags, (std::array<std::int16_t, 5>{0, 1, 0, 1, 1}));
    // Version 3 is above the newest one written, 2, and the read is refused.
    EXPECT_FALSE(ReadKind(plot, BJHBytes().Plot(3, 0, 0, 2).Str()));

    OverlayPlotData<BJHPlotDataEnum> overlay;
    overlay.overlayData = 5;
    const std::string alone = Bytes(overlay);
    ASSERT_EQ(alone.size(), 1u + 46u + 2u);
    EXPECT_EQ(alone[0], 1);
    // The value follows the version byte and the 46 shared bytes, so it starts at offset 47, low
    // byte first. The length is given because the text contains a zero byte.
    EXPECT_EQ(alone.substr(47), std::string("\x05\x00", 2));

    for (std::uint8_t byte1 : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{7}}) {
        CBJHPlotData converted;
        // Neither 0 nor 1, so both outcomes have to be written by the conversion. Any byte other
        // than 0 counts as set: 7 gives 1 just as 1 does.
        converted.xAxis = 5;
        converted.ConvertOldPlotOptions(SOldPlotOptions{2, 1.0f, 2.0f, 0.0f, 0.0f}, byte1);
        EXPECT_EQ(converted.xAxis, byte1 != 0 ? 1 : 0);
        EXPECT_FALSE(converted.Flag(ePlotAutoScaleX));
        EXPECT_TRUE(converted.Flag(ePlotAutoScaleY));
    }
}

TEST(CBJHPlotDataTest, OverlayNamesFollowThePoreDimensionUnit) {
    const CStr dp = UT_BJHPoreDim().GetLabel();
    // Puts the current unit label in place of the %1% mark, which the expected names for 3, 4, 6
    // and 7 need.
    auto withUnit = [&dp](unsigned id) {
        CStr text(id);
        text.ReplaceAll(CStr(u"%1%"), dp);
        return text;
    };
    // The position in the list is the value passed in. The tenth entry, for 9, is the text
    // returned for a value without a name.
    const std::vector<CStr> expected{T(5320), T(5321), T(5322), withUnit(5323), withUnit(5324),
                                     T(5325), withUnit(5326), withUnit(5327), T(5328),
                                     CStr(u"INTERNAL: Error in GetOverlayName()")};
    for (std::uint16_t v = 0; v < expected.size(); ++v) EXPECT_EQ(GetOverlayName(v), expected[v]) << v;
}

TEST(BJHColumnArrayTest, DefaultsCodesAndNames) {
    BJHColumnArray columns;
    columns.Reset();
    // The version byte is followed by six 16-bit codes, low byte first: 11, 1, 2, 3, 6, 7. That
    // makes 1 + 6 * 2 = 13 bytes, and the length is spelled out because of the zeros among them.
    EXPECT_EQ(Bytes(columns), std::string("\x01\x0B\x00\x01\x00\x02\x00\x03\x00\x06\x00\x07\x00", 13));
    const std::string before = Bytes(columns);
    // Each of the three calls has an argument out of range, and the written bytes must stay as
    // they were. There are six slots, 0 to 5, so 6 is the first one past the end.
    columns.SetCode(6, 1);
    columns.SetCode(0, -1);
    columns.SetColumn(-1, 4);
    EXPECT_EQ(Bytes(columns), before);
    EXPECT_EQ(columns.GetCode(7), 0);
    // Values returns a reference, so an index past the end still needs an object to refer to; it
    // gets the spare one, checked here by address.
    EXPECT_EQ(&columns.Values(6), &columns.spareValues);

    BJHPoreDimChoice choice;
    std::vector<std::vector<CStr>> seen;
    for (std::int32_t id : {29, 30, 31}) {
        choice.Set(id);
        std::vector<CStr> names;
        columns.GetChoiceNames(names);
        ASSERT_EQ(names.size(), 12u);
        EXPECT_EQ(names[2], T(5292));
        seen.push_back(names);
    }
    // Name 1 changes from unit 29 to 30 and name 11 from 30 to 31, while name 2, checked in the
    // loop, is the same under all three.
    EXPECT_NE(seen[0][1], seen[1][1]);
    EXPECT_NE(seen[1][11], seen[2][11]);
}

TEST(CFixedPoreTableTest, TableLayerEdgeCases) {
    struct Case {
        const char* name;
        std::function<void(CFixedPoreTable&, CFixedPoreTable&)> act;
        std::vector<double> sizes;
        double answer;  // what EntryAt(10) answers afterwards
    };
    auto four = [](CFixedPoreTable& t) {
        // Fills the table with 40, 30, 20, 10 and gives it a default of 1.5, a value found in no
        // entry, so default-filled places can be told apart.
        t.SetSize(4);
        for (std::uint16_t i = 0; i < 4; ++i) t.GetAt(i).m_Value = 40.0 - 10.0 * i;
        t.GetDefault().m_Value = 1.5;
    };
    const Case cases[] = {
        {"shrink then grow",
         [&](CFixedPoreTable& t, CFixedPoreTable&) {
             four(t);
             // Shrinking drops 20 and 10 for good: growing again to 6 fills the four new places
             // with the default, not with the old numbers.
             EXPECT_EQ(t.SetSize(2), 2);
             EXPECT_EQ(t.SetSize(6), 6);
         },
         {40, 30, 1.5, 1.5, 1.5, 1.5}, 1.5},
        {"remove past the end",
         [&](CFixedPoreTable& t, CFixedPoreTable&) {
             four(t);
             // 4 is one past the last index of a table of four, so nothing is removed and the
             // answer is 0.
             EXPECT_EQ(t.RemoveAt(4), 0);
         },
         {40, 30, 20, 10}, 1.5},
        {"assign keeps the default",
         [&](CFixedPoreTable& t, CFixedPoreTable& other) {
             four(t);
             // A default of 99 in the source would show up in the later GetAt(10) if Assign copied
             // it. The entries themselves are replaced by the source's initial 10 and 5.
             other.GetDefault().m_Value = 99.0;
             t.Assign(other);
         },
         {10, 5}, 1.5},
    };
    for (const Case& c : cases) {
        CFixedPoreTable table, other;
        c.act(table, other);
        std::vector<double> sizes;
        for (const CFixedPoreData& entry : table) sizes.push_back(entry.m_Value);
        EXPECT_EQ(sizes, c.sizes) << c.name;
        // Index 10 is past the end in each case, and such a read gives the default entry.
        EXPECT_EQ(table.GetAt(10).m_Value, c.answer) << c.name;
    }
}

TEST(CFixedPoreTableTest, PlainDoublesOnTheStream) {
    CFixedPoreTable table;
    EXPECT_EQ(Bytes(table), BJHBytes().FixedPores(0.0, {10.0, 5.0}).Str());
    ASSERT_TRUE(ReadKind(table, BJHBytes().FixedPores(2.0, {30.0, 20.0, 15.0}).Str()));
    EXPECT_EQ(table.GetCount(), 3);
    EXPECT_EQ(table.GetDefault().m_Value, 2.0);
    // A count beyond the bytes left is refused before the table grows.
    std::string big = BJHBytes().Put<std::uint8_t>(1).U16({60000, 0}).Put(1.0).Put(1.0).Str();
    CFixedPoreTable refused;
    EXPECT_FALSE(ReadKind(refused, big));
    // A new table already holds two entries, so two is the most that may be left after the refused
    // read.
    EXPECT_LE(refused.GetCount(), 2);
}

TEST(AdsParametersTest, NamesValuesAndOlderEntries) {
    AdsParameters ads;
    // A missing name gives a reference to one shared empty entry. The test compares addresses,
    // since comparing values could not tell it from a real entry holding zeros.
    EXPECT_EQ(&ads.FindByName(CStr(u"N2")), &AdsData::Empty());
    // Eight different names, G0 to G7, fill the table, so the ninth one below finds no room and
    // gets the shared empty entry.
    for (int i = 0; i < 8; ++i) EXPECT_NE(&ads.SetEntry(CStr(std::u16string{u'G', static_cast<char16_t>(u'0' + i)}), i, 0.0), &AdsData::Empty());
    EXPECT_EQ(&ads.SetEntry(CStr(u"Kr"), 1.0, 0.0), &AdsData::Empty());
    // An existing name is updated even when the table is full, and case is ignored: g3 finds the
    // entry stored as G3.
    EXPECT_EQ(ads.SetEntry(CStr(u"g3"), 30.0, 1.0).m_value, 30.0);
    EXPECT_EQ(ads.FindByName(CStr(u"G3")).GetValue(1), 1.0);
    EXPECT_EQ(ads.IndexOfName(CStr(u"Kr")), AdsParameters::kNotFound);

    // An older entry keeps its name in 8 narrow bytes; it is written back tagged.
    BJHBytes old;
    // An older entry is 8 name bytes padded with zeros and two doubles, 24 bytes in all. The other
    // seven are blank, and just the named one is expected when the record is written again.
    old.Put<std::uint8_t>(1).Raw(std::string("Ar\0\0\0\0\0\0", 8)).Put(10.44).Put(0.0);
    for (int i = 1; i < 8; ++i) old.Raw(std::string(8, '\0')).Put(0.0).Put(0.0);
    AdsParameters read;
    ASSERT_TRUE(ReadKind(read, old.Str()));
    EXPECT_EQ(read.FindByName(CStr(u"ar")).m_value, 10.44);
    EXPECT_EQ(Bytes(read), BJHBytes().AdsEntries({{u"Ar", 10.44, 0.0}}).Str());
    // 40 bytes hold the version byte and the first entry, 25 in all, and stop 15 bytes into the
    // second. The read fails, and the next line shows that Ar is gone too, although its entry was
    // complete.
    EXPECT_FALSE(ReadKind(read, old.Str().substr(0, 40)));
    EXPECT_EQ(&read.FindByName(CStr(u"Ar")), &AdsData::Empty());
}

} // namespace
