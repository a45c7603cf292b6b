// The BJH and Dollimore-Heal settings record: the current body of a reset object, every older
// layout of both methods laid out by hand, the repairs of stored values and the refused bodies.
#include "reporttypebase/LegacySummaryFlags.h"
#include "reporttypes/mesopore/tests/BJHTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Gives the equation in its Reset state, which is both what a reset kind stores and what an older
// body leaves behind when it lacks that equation.
template <class E>
E ResetEquation() {
    E equation;
    equation.Reset();
    return equation;
}

// Sets the coefficients a, a + 1 and a + 2, so 1.5 gives 1.5, 2.5 and 3.5. Each equation in a body
// gets its own a, so records read in the wrong order show up in GetA.
template <class E>
E CustomEquation(double a) {
    E equation = ResetEquation<E>();
    equation.SetCoefficients(a, a + 1.0, a + 2.0);
    return equation;
}

// The body a reset object stores, field by field.
std::string ResetV8Body() {
    // The order of the calls is the stored order. Moving one shifts all the bytes after it and
    // breaks the comparison with WriteKind.
    BJHBytes b;
    b.Put<std::uint8_t>(8).U16({1});
    b.Record(ResetEquation<HalseyEquation>()).Record(ResetEquation<HarkinsEquation>());
    b.Record(ResetEquation<CCarbonEquation>()).Record(ResetEquation<BroekhoffDeBoerEquation>());
    b.Record(ResetEquation<UserDefinedEquation>()).Record(ResetEquation<KrukJaroniecSayariEquation>());
    // Pore size limits and open-end fraction, then the eight report parts, then tabular mode,
    // smoothing, correction and cumulative direction.
    b.Put(17.0).Put(3000.0).Put(0.0).U16({0, 0, 0, 0, 0, 0, 0, 0}).U16({1, 0, 2, 0});
    b.FixedPores(0.0, {10.0, 5.0}).AdsEntries({{u"N2", 9.53, 0.0}, {u"Ar", 10.44, 0.0}}).Columns({11, 1, 2, 3, 6, 7});
    // Plot i has kind i + 2 after a reset, so the six plots run from 2 to 7.
    for (std::uint16_t i = 0; i < 6; ++i) b.Plot(2, 0, 0, static_cast<std::uint16_t>(i + 2));
    b.Range(0.1, 0.995, 1);
    return b.Str();
}

// Comparing whole bodies pins the reset values, their widths and their order at once. The lookups
// show that entry names match regardless of case and that an unknown name answers zero.
TEST(CBJHBaseReportTypeTest, ResetObjectWritesTheVersion8Body) {
    TestObject owner(338, nullptr);
    BJHTestKind kind(&owner, 106);
    kind.Reset();
    EXPECT_EQ(WriteKind(kind), ResetV8Body());
    EXPECT_EQ(kind.adsParameters.FindByName(CStr(u"n2")).m_value, 9.53);
    EXPECT_EQ(kind.adsParameters.FindByName(CStr(u"AR")).m_value, 10.44);
    EXPECT_EQ(kind.adsParameters.FindByName(CStr(u"Kr")).m_value, 0.0);
}

// Changes settings throughout the record, writes it, reads it into a second object and writes that
// again. Equal bytes prove that what is stored survives; the field checks after it would also
// catch a value that never reached the body.
TEST(CBJHBaseReportTypeTest, ChangedObjectRoundTrips) {
    TestObject owner(338, nullptr);
    for (ReportID id : {106, 107, 120, 121}) {
        BJHTestKind kind(&owner, id);
        kind.Reset();
        kind.thicknessType = 4;
        kind.userDefined.AddPoint(0.5, 7.0);
        kind.minPoreSize = 12.5;
        kind.openEndFraction = 0.3;
        kind.reportParts = {1, 0, 1, 1, 0, 0, 1, 1};
        kind.tabularMode = 0;
        // The list must grow to three before its third entry can be set.
        kind.fixedPores.SetSize(3);
        kind.fixedPores.GetAt(2).m_Value = 2.5;
        kind.adsParameters.SetEntry(CStr(u"Kr"), 7.25, 1.5);
        kind.columns.SetCode(5, 10);
        kind.plots[3].overlayData = 8;
        kind.plots[3].xAxis = 1;
        kind.smoothDerivatives = 1;
        kind.cumulativeDirection = 1;
        kind.correction = CBJHCalc::eBJHKrukJaroniecSayari;
        kind.range.Set(0.05, 0.9, 1);
        const std::string bytes = WriteKind(kind);
        // Deliberately not reset, so the values checked have to come from the stored body.
        BJHTestKind back(&owner, id);
        ASSERT_TRUE(ReadKind(back, bytes)) << id;
        EXPECT_EQ(WriteKind(back), bytes) << id;
        EXPECT_EQ(back.openEndFraction, 0.3) << id;
        EXPECT_EQ(back.correction, CBJHCalc::eBJHKrukJaroniecSayari) << id;
        EXPECT_EQ(back.adsParameters.FindByName(CStr(u"kr")).m_value2, 1.5) << id;
    }
}

// Which fields a stored layout holds.
struct SLayout {
    // The flag others covers the carbon, Broekhoff-de Boer and user-defined equations together,
    // and kjs the Kruk-Jaroniec-Sayari one. The flag oldBlock is the run of eight plot kinds at
    // the very end of a body.
    bool others, kjs, openEnd, smooth, correction, direction, range, oldBlock;
    std::uint8_t plotVersion;
};

struct SVersionCase {
    ReportID id;
    std::uint8_t version;
    SLayout has;
};

// Old kinds (first value not a plot's): 6, 0, 4, 7, 2, 1 for plots 0 to 5.
constexpr std::array<std::uint16_t, 8> kOldKinds{9, 6, 0, 4, 7, 2, 1, 9};

// Lays out a body with just the fields its case lists, in stored order. The values differ from the
// reset ones almost throughout, so a field that was skipped or read from the wrong place is
// noticed.
std::string LayoutBody(const SVersionCase& c) {
    const SLayout& h = c.has;
    BJHBytes b;
    b.Put(c.version);
    // Bodies before version 8 carry the obsolete record right after the version byte, for both
    // methods.
    if (c.version < 8) b.LegacyRecord();
    b.U16({3}).Record(CustomEquation<HalseyEquation>(1.5)).Record(CustomEquation<HarkinsEquation>(2.5));
    if (h.others)
        b.Record(CustomEquation<CCarbonEquation>(3.5))
            .Record(CustomEquation<BroekhoffDeBoerEquation>(4.5))
            .Record(CustomEquation<UserDefinedEquation>(5.5));
    if (h.kjs) b.Record(CustomEquation<KrukJaroniecSayariEquation>(6.5));
    b.Put(20.0).Put(2500.0);
    if (h.openEnd) b.Put(0.25);
    b.U16({1, 0, 1, 0, 0, 0, 0, 1}).U16({0});
    if (h.smooth) b.U16({0});
    if (h.correction) b.U16({1});
    if (h.direction) b.U16({1});
    b.FixedPores(1.0, {100.0, 50.0, 20.0}).AdsEntries({{u"Kr", 7.5, 0.5}}).Columns({1, 2, 3, 4, 5, 6});
    // Plots 0 to 5 get the kinds 8, 7, 6, 5, 4, 3. Version 1 plot records have no place for a
    // kind, so there the value is dropped.
    for (std::uint16_t i = 0; i < 6; ++i) b.Plot(h.plotVersion, 1, 1, static_cast<std::uint16_t>(8 - i));
    if (h.range) b.Range(0.05, 0.9, 0);
    if (h.oldBlock)
        for (std::uint16_t v : kOldKinds) b.U16({v});
    return b.Str();
}

// Reads one body per layout and checks both the fields it holds and what happens to those it
// lacks. The two methods number their versions separately: version 1 of id 120 already has all the
// equations, while version 1 of id 106 has only the first two.
TEST(CBJHBaseReportTypeTest, ReadsEveryStoredLayoutOfBothMethods) {
    //                   others kjs  open  smooth corr  dir   range old   plots
    const SVersionCase cases[] = {
        {106, 1, {false, false, true, false, false, false, false, false, 1}},
        {107, 2, {false, false, true, true, false, false, false, false, 1}},
        {106, 3, {false, false, true, true, false, false, true, true, 1}},
        {107, 4, {true, false, true, true, false, false, true, true, 1}},
        {106, 5, {true, true, true, true, true, false, true, true, 1}},
        {107, 6, {true, true, true, true, true, true, true, true, 2}},
        {106, 7, {true, true, true, true, true, true, true, false, 2}},
        {107, 8, {true, true, true, true, true, true, true, false, 2}},
        {120, 1, {true, true, false, true, false, false, true, true, 1}},
        {121, 2, {true, true, false, true, false, true, true, true, 1}},
        {120, 7, {true, true, true, true, true, true, true, false, 2}},
        {121, 8, {true, true, true, true, true, true, true, false, 2}},
    };
    TestObject owner(338, nullptr);
    for (const SVersionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " v" << int(c.version));
        const SLayout& h = c.has;
        BJHTestKind kind(&owner, c.id);
        kind.Reset();
        // These presets differ from the reset values, so the checks can tell a field that keeps
        // its value from one the read puts back to a default.
        kind.smoothDerivatives = 1;
        kind.openEndFraction = 0.75;
        kind.correction = CBJHCalc::eBJHStandard;
        kind.cumulativeDirection = 1;
        kind.carbonBlack.SetCoefficients(9.0, 9.0, 9.0);
        kind.krukJaroniecSayari.SetCoefficients(9.0, 9.0, 9.0);
        ASSERT_TRUE(ReadKind(kind, LayoutBody(c)));

        EXPECT_EQ(kind.thicknessType, 3);
        EXPECT_EQ(kind.halsey.GetA(), 1.5);
        EXPECT_EQ(kind.harkinsJura.GetA(), 2.5);
        // An equation missing from the body returns to its reset coefficients; the 9.0 set above
        // must not survive.
        EXPECT_EQ(kind.carbonBlack.GetA(), h.others ? 3.5 : ResetEquation<CCarbonEquation>().GetA());
        EXPECT_EQ(kind.broekhoffDeBoer.GetA(), h.others ? 4.5 : ResetEquation<BroekhoffDeBoerEquation>().GetA());
        EXPECT_EQ(kind.krukJaroniecSayari.GetA(), h.kjs ? 6.5 : ResetEquation<KrukJaroniecSayariEquation>().GetA());
        EXPECT_EQ(kind.minPoreSize, 20.0);
        EXPECT_EQ(kind.maxPoreSize, 2500.0);
        // A missing open-end fraction keeps the object's value, here 0.75. Smoothing behaves the
        // same way.
        EXPECT_EQ(kind.openEndFraction, h.openEnd ? 0.25 : 0.75);
        EXPECT_EQ(kind.reportParts[7], 1);
        EXPECT_EQ(kind.tabularMode, 0);
        EXPECT_EQ(kind.smoothDerivatives, h.smooth ? 0 : 1);
        // Unlike smoothing, a missing correction does not keep the preset: it becomes measured
        // thinning. A missing cumulative direction likewise becomes 0.
        EXPECT_EQ(kind.correction, h.correction ? CBJHCalc::eBJHKrukJaroniecSayari : CBJHCalc::eBJHMeasuredThinning);
        EXPECT_EQ(kind.cumulativeDirection, h.direction ? 1 : 0);
        EXPECT_EQ(kind.fixedPores.GetCount(), 3);
        EXPECT_EQ(kind.fixedPores.GetAt(2).m_Value, 20.0);
        EXPECT_EQ(kind.adsParameters.FindByName(CStr(u"KR")).m_value, 7.5);
        // The stored entries replace the whole list, so the N2 entry from the reset is gone.
        EXPECT_EQ(kind.adsParameters.FindByName(CStr(u"N2")).m_value, 0.0);
        EXPECT_EQ(kind.columns.GetCode(5), 6);
        // Without a stored range the lower limit becomes 0, not the 0.1 the reset object held.
        EXPECT_EQ(kind.range.lowerLimit, h.range ? 0.05 : 0.0);
        EXPECT_EQ(kind.range.mode, h.range ? 0 : 1);
        std::array<std::uint16_t, 6> kinds{};
        for (int i = 0; i < 6; ++i) {
            kinds[static_cast<std::size_t>(i)] = kind.plots[static_cast<std::size_t>(i)].plotKind;
            EXPECT_EQ(kind.plots[static_cast<std::size_t>(i)].overlayData, 1);
            EXPECT_EQ(kind.plots[static_cast<std::size_t>(i)].xAxis, 1);
        }
        // Version-1 plots keep the kinds of the reset object; the old block converts over them.
        const std::array<std::uint16_t, 6> stored{8, 7, 6, 5, 4, 3}, unchanged{2, 3, 4, 5, 6, 7};
        // The old kinds start at the second value of the block, and 1, 2, 4 and 6 become one more:
        // plot 0 has old kind 6 and ends as 7. Old kind 0 changes nothing, so plot 1 stays 3 after
        // version 1 plots and 7 after version 2 plots. Old kind 7 also leaves plot 3 at the 5 it
        // had.
        const std::array<std::uint16_t, 6> overUnchanged{7, 3, 5, 5, 3, 2}, overStored{7, 7, 5, 5, 3, 2};
        if (h.plotVersion >= 2)
            EXPECT_EQ(kinds, h.oldBlock ? overStored : stored);
        else
            EXPECT_EQ(kinds, h.oldBlock ? overUnchanged : unchanged);
    }
}

// A v8 body of a reset object with one field replaced.
std::string V8WithPlotKinds(std::initializer_list<std::uint16_t> plotKinds, std::uint16_t type = 1) {
    // Differs from ResetV8Body in more than the plot kinds: the last report part is on and no
    // adsorptive entries are named.
    BJHBytes b;
    b.Put<std::uint8_t>(8).U16({type});
    b.Record(ResetEquation<HalseyEquation>()).Record(ResetEquation<HarkinsEquation>());
    b.Record(ResetEquation<CCarbonEquation>()).Record(ResetEquation<BroekhoffDeBoerEquation>());
    b.Record(ResetEquation<UserDefinedEquation>()).Record(ResetEquation<KrukJaroniecSayariEquation>());
    b.Put(17.0).Put(3000.0).Put(0.0).U16({0, 0, 0, 0, 0, 0, 0, 1}).U16({1, 0, 2, 0});
    b.FixedPores(0.0, {10.0, 5.0}).AdsEntries({}).Columns({11, 1, 2, 3, 6, 7});
    // Writes one plot record per kind given, so callers must pass exactly six or the range that
    // follows is read from the wrong place.
    for (std::uint16_t k : plotKinds) b.Plot(2, 0, 0, k);
    b.Range(0.1, 0.995, 1);
    return b.Str();
}

// A stored value out of range does not refuse the body; only that field is repaired.
TEST(CBJHBaseReportTypeTest, RepairsStoredValuesOutsideTheirRange) {
    TestObject owner(338, nullptr);
    BJHTestKind kind(&owner, 106);
    kind.Reset();
    // Set to 2 rather than the reset value 1, to show that the out-of-range type 6 leaves the
    // object's own value in place.
    kind.thicknessType = 2;
    ASSERT_TRUE(ReadKind(kind, V8WithPlotKinds({1, 9, 8, 0, 65535, 4}, 6)));
    EXPECT_EQ(kind.thicknessType, 2);
    std::vector<std::uint16_t> kinds;
    for (const CBJHPlotData& plot : kind.plots) kinds.push_back(plot.plotKind);
    // Kinds 8 and 4 are accepted. The others fall back to the plot's index plus 2: 1 becomes 2 at
    // plot 0, 9 becomes 3, 0 becomes 5 and 65535 becomes 6.
    EXPECT_EQ(kinds, (std::vector<std::uint16_t>{2, 3, 8, 5, 6, 4}));
}

// Reading a body has a side effect outside the object: id 106 sets summary option 3 and id 107
// sets option 4, while the Dollimore-Heal ids set neither.
TEST(CBJHBaseReportTypeTest, OnlyBJHBodiesTellTheSummaryTheirBranch) {
    struct Case {
        ReportID id;
        std::uint16_t entry3, entry4;
    };
    TestObject owner(338, nullptr);
    for (const Case& c : {Case{106, 1, 0}, Case{107, 0, 1}, Case{120, 0, 0}, Case{121, 0, 0}}) {
        // The options are shared and outlive each kind, so they are cleared before every case and
        // once more after the loop, to keep one result from leaking into the next.
        LegacySummaryFlags::SetSummaryOption(3, 0);
        LegacySummaryFlags::SetSummaryOption(4, 0);
        BJHTestKind kind(&owner, c.id);
        ASSERT_TRUE(ReadKind(kind, V8WithPlotKinds({2, 3, 4, 5, 6, 7})));
        EXPECT_EQ(LegacySummaryFlags::GetSummaryOption(3), c.entry3) << c.id;
        EXPECT_EQ(LegacySummaryFlags::GetSummaryOption(4), c.entry4) << c.id;
    }
    LegacySummaryFlags::SetSummaryOption(3, 0);
    LegacySummaryFlags::SetSummaryOption(4, 0);
}

// A failed read must not leave a half-filled object: it returns false and puts everything back to
// the reset state.
TEST(CBJHBaseReportTypeTest, RefusedAndShortBodiesResetToTheDefaults) {
    TestObject owner(338, nullptr);
    const std::string defaults = ResetV8Body();
    std::vector<std::string> refused;
    for (int version : {0, 9}) {
        std::string body = defaults;
        // The version is the first byte of the body; 0 and 9 lie just outside the supported 1 to
        // 8.
        body[0] = static_cast<char>(version);
        refused.push_back(body);
    }
    // Every cut of a current body and of an old body with its kind block.
    const std::string old = LayoutBody({106, 3, {false, false, true, true, false, false, true, true, 1}});
    // The cuts run from the empty body to one byte short of the whole, so a read can end inside
    // any field.
    for (const std::string& whole : {defaults, old})
        for (std::size_t n = 0; n < whole.size(); ++n) refused.push_back(whole.substr(0, n));
    for (const std::string& body : refused) {
        BJHTestKind kind(&owner, 107);
        kind.Reset();
        // Changed before the read, so that a body equal to the defaults afterwards shows the
        // failed read did the reset itself.
        kind.minPoreSize = 1.0;
        kind.plots[2].plotKind = 8;
        kind.adsParameters.SetEntry(CStr(u"Kr"), 1.0, 0.0);
        EXPECT_FALSE(ReadKind(kind, body)) << body.size();
        ASSERT_EQ(WriteKind(kind), defaults) << body.size();
    }
}

// A newly constructed kind is not yet a default one: its thickness type is 0 and it has no N2
// entry until Reset. Type 6 selects no equation, so SelectedEquation can return null.
TEST(CBJHBaseReportTypeTest, ConstructorValuesDifferFromReset) {
    TestObject owner(338, nullptr);
    BJHTestKind kind(&owner, 106);
    EXPECT_EQ(kind.thicknessType, 0);
    EXPECT_EQ(kind.correction, CBJHCalc::eBJHMeasuredThinning);
    EXPECT_EQ(kind.tabularMode, 1);
    EXPECT_EQ(kind.adsParameters.FindByName(CStr(u"N2")).m_value, 0.0);
    kind.Reset();
    EXPECT_EQ(kind.thicknessType, 1);
    EXPECT_EQ(kind.SelectedEquation(), &kind.harkinsJura);
    kind.thicknessType = 6;
    EXPECT_EQ(kind.SelectedEquation(), nullptr);
}

// An index past the last plot gets a spare record instead of failing. What is written to it is
// lost: after kind 7 is set through index 6, index 65535 answers the default kind 2 again.
TEST(CBJHBaseReportTypeTest, PlotIndexPastTheSixAnswersADefaultRecord) {
    TestObject owner(338, nullptr);
    BJHTestKind kind(&owner, 106);
    kind.Reset();
    EXPECT_EQ(&kind.GetPlot(5), &kind.plots[5]);
    CBJHPlotData& spare = kind.GetPlot(6);
    spare.plotKind = 7;
    spare.overlayData = 1;
    CBJHPlotData& again = kind.GetPlot(65535);
    EXPECT_EQ(again.plotKind, 2);
    EXPECT_EQ(again.overlayData, 0);
    // The spare must not be one of the real plots, or a bad index would change stored settings.
    for (const CBJHPlotData& plot : kind.plots) EXPECT_NE(&plot, &again);
    EXPECT_EQ(kind.GetOptionsDialogId(), 5114);
    EXPECT_EQ(BJHTestKind(&owner, 121).GetOptionsDialogId(), 5220);
}

} // namespace
