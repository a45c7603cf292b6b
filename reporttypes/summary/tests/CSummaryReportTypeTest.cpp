// The summary kind's settings: every stored version from hand-made bytes, the legacy flag table,
// select and clear all, the older instruments' record, the settings listing.

#include "foundation/COptionKeyNotify.h"
#include "report/model/CReportPageData.h"
#include "reporttypebase/LegacySummaryFlags.h"
#include "reporttypes/summary/tests/SummaryTestSupport.h"
#include "resources/ids/SummaryReport.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace {

// A body of version v with every flag `flag`, pressures 0.9 and 0.8, single point 0.2 (v >= 8)
// and, from version 5, four enabled tests of kind 7 with minimum 1.5.
std::string SummaryBody(std::uint8_t v, std::int16_t flag) {
    // Versions below 10 carry an older record between the version byte and the enabled field.
    // Version 1 ends right after that field, so its flag argument has no effect and the reader
    // must find the flags elsewhere.
    SumBytes b;
    b.Put(v);
    if (v < 10) b.LegacyRecord();
    b.Put<std::int16_t>(1);
    if (v == 1) return b.Str();
    b.Put(flag);
    if (v >= 8) b.Put(0.2);
    // Each of the two pressures directly follows a flag, 0.9 first and 0.8 second, so flags and
    // doubles alternate here and a miscount shifts everything after it.
    b.Flags(6, flag).Put(flag).Put(0.9).Put(flag).Put(0.8).Flags(6, flag);
    if (v >= 3) b.Flags(3, flag);
    if (v >= 4) b.Flags(2, flag);
    if (v >= 6) b.Put(flag);
    // These nine flags already belong to version 2, but the additions of versions 3, 4 and 6 sit
    // in front of them. A reader therefore has to branch on the version in this exact order and
    // cannot treat newer fields as a tail.
    b.Flags(9, flag);
    if (v >= 5)
        for (int k = 0; k < 4; ++k) {
            // The minimums run 1.5, 2.5, 3.5, 4.5, so a test read into the wrong slot shows. The
            // embedded body comes from the current WriteBody whatever v is, since a test body has
            // a version byte of its own.
            CSummaryPassFail test;
            test.enabled = 1;
            test.kind = CSummaryPassFail::AdsTotalPoreVolume;
            test.minimum.Set(1.5 + k);
            test.maximumMessage = CStr(u"high");
            std::ostringstream body;
            test.WriteBody(body);
            b.Raw(body.str());
        }
    if (v >= 7) b.Flags(6, flag);
    if (v >= 9) b.Put(flag);
    return b.Str();
}

// Passes on the result of ReadFromStream; callers that expect a refusal look at it or at the state
// left behind.
bool Read(CSummaryReportType& summary, const std::string& bytes) {
    std::istringstream in(bytes);
    return summary.ReadFromStream(in);
}

TEST(CSummaryReportTypeTest, EveryOlderVersionReadsWithItsDefaults) {
    // The bodies are filled with flag 2 because it is neither the reset value 1 nor 0. In the
    // table 2 therefore means read from the stream, 1 means left at its reset value, and 0 means
    // switched off because the version does not store it.
    const struct {
        std::uint8_t version;
        std::int16_t freundlich;     // 2 when stored, else kept (1)
        std::int16_t dftPoreSize;
        std::int16_t nanoparticle;   // 2 when stored, else 0
        std::int16_t dh;
        std::int16_t dual;
        double singlePoint;          // 0.2 when stored, else automatic (flag set)
        std::int16_t testsEnabled;
    } cases[] = {{2, 1, 1, 0, 0, 0, 0.0, 0}, {3, 2, 1, 0, 0, 0, 0.0, 0}, {4, 2, 2, 0, 0, 0, 0.0, 0},
                 {5, 2, 2, 0, 0, 0, 0.0, 1}, {6, 2, 2, 2, 0, 0, 0.0, 1}, {7, 2, 2, 2, 2, 0, 0.0, 1},
                 {8, 2, 2, 2, 2, 0, 0.2, 1}, {9, 2, 2, 2, 2, 2, 0.2, 1}, {10, 2, 2, 2, 2, 2, 0.2, 1}};
    SummarySample sample(false);
    CSummaryReportType& s = *sample.summary;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.version));
        // The summary is shared by the cases, so without this reset a flag stored by one version
        // could pass for the default of the next.
        s.Reset();
        s.passFail[0].enabled = 1;
        ASSERT_TRUE(Read(s, SummaryBody(c.version, 2)));
        EXPECT_EQ(s.betArea, 2);
        EXPECT_EQ(s.mpPoreLength, 2);
        EXPECT_EQ(s.freundlich, c.freundlich);
        EXPECT_EQ(s.dftSurfaceEnergy, c.dftPoreSize);
        EXPECT_EQ(s.nanoparticleSize, c.nanoparticle);
        EXPECT_EQ(s.dhAdsArea, c.dh);
        EXPECT_EQ(s.dhDesPoreSize, c.dh);
        EXPECT_EQ(s.dftDualModel, c.dual);
        EXPECT_EQ(s.singlePointPressure, c.singlePoint);
        EXPECT_EQ(s.adsPoreVolumePressure, 0.9);
        EXPECT_EQ(s.desPressureInUse, 0.8);
        EXPECT_EQ(s.passFail[3].enabled, c.testsEnabled);
        // The fourth test holds 1.5 + 3 = 4.5. Finding it there shows that the three bodies before
        // it were consumed at their right length.
        if (c.testsEnabled) { EXPECT_EQ(s.passFail[3].minimum.Get(), 4.5); }
    }
}

// Version 7 has no field for the single point pressure, so the reader derives it from the flag: 1
// gives 0.0, the automatic setting, and 0 gives 0.3.
TEST(CSummaryReportTypeTest, VersionSevenSinglePointFollowsTheAreaFlag) {
    SummarySample sample(false);
    for (const auto& [flag, expected] : {std::pair<std::int16_t, double>{1, 0.0}, {0, 0.3}}) {
        ASSERT_TRUE(Read(*sample.summary, SummaryBody(7, flag)));
        EXPECT_EQ(sample.summary->singlePointPressure, expected) << flag;
    }
}

TEST(CSummaryReportTypeTest, VersionOneTakesTheLegacyTable) {
    // The table is static state shared by the whole process, so it is emptied before use, and
    // again at the end to leave nothing for later tests.
    LegacySummaryFlags::Clear();
    // An entry counts only with both marks. Entries 0 and 4 get both, entry 3 only the summary
    // option, and the expected result is betArea and bjhDesVolume on with bjhAdsArea off.
    LegacySummaryFlags::SetSummaryOption(0, 1);
    LegacySummaryFlags::SetSelected(0, 1);
    // Wanted on the summary but not selected: off.
    LegacySummaryFlags::SetSummaryOption(3, 1);
    LegacySummaryFlags::SetSelected(4, 1);
    LegacySummaryFlags::SetSummaryOption(4, 1);
    SummarySample sample(false);
    CSummaryReportType& s = *sample.summary;
    // Everything starts at 0, so a 1 found below must have been set by the read.
    s.SetAllIncluded(false);
    s.reportEnabled = 0;
    ASSERT_TRUE(Read(s, SummaryBody(1, 0)));
    EXPECT_EQ(s.reportEnabled, 1);
    EXPECT_EQ(s.betArea, 1);
    EXPECT_EQ(s.langmuirArea, 0);  // never written
    EXPECT_EQ(s.tPlotMicroporeVolume, 0);
    EXPECT_EQ(s.bjhAdsArea, 0);
    EXPECT_EQ(s.bjhDesVolume, 1);
    EXPECT_EQ(s.mpPoreLength, 0);
    // Flags of no legacy kind are back at 1.
    EXPECT_EQ(s.singlePointArea, 1);
    EXPECT_EQ(s.dhAdsArea, 1);
    EXPECT_EQ(s.nanoparticleSize, 1);
    LegacySummaryFlags::Clear();
    for (int entry = 0; entry < LegacySummaryFlags::kEntryCount; ++entry) EXPECT_FALSE(LegacySummaryFlags::IsOn(entry));
}

// Starts from flags of 0, which is not their reset value, and then changes a few members so that
// neighbouring fields differ and a swapped pair would show.
TEST(CSummaryReportTypeTest, CurrentVersionRoundTripsEveryMember) {
    SummarySample sample(false);
    CSummaryReportType& s = *sample.summary;
    ASSERT_TRUE(Read(s, SummaryBody(10, 0)));
    s.bjhDesVolume = 1;
    s.dftDualModel = 1;
    s.singlePointPressure = 0.15;
    s.passFail[2].kind = CSummaryPassFail::HkPoreWidth;
    s.passFail[2].minimumMessage = CStr(u"narrow \u00b5");
    std::ostringstream out;
    ASSERT_TRUE(s.WriteToStream(out));
    SummarySample other(false);
    ASSERT_TRUE(Read(*other.summary, out.str()));
    CSummaryReportType& r = *other.summary;
    auto a = s.AllFlags();
    auto b = r.AllFlags();
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(*a[i], *b[i]) << i;
    EXPECT_EQ(r.singlePointPressure, 0.15);
    EXPECT_EQ(r.adsPoreVolumePressure, 0.9);
    EXPECT_EQ(r.desPoreVolumePressure, 0.8);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(r.passFail[k].enabled, 1);
        EXPECT_EQ(r.passFail[k].kind, s.passFail[k].kind);
        EXPECT_EQ(r.passFail[k].minimum.Get(), s.passFail[k].minimum.Get());
        EXPECT_EQ(r.passFail[k].maximumMessage, CStr(u"high"));
    }
    EXPECT_EQ(r.passFail[2].minimumMessage, CStr(u"narrow \u00b5"));
    std::ostringstream again;
    ASSERT_TRUE(r.WriteToStream(again));
    // Comparing the bytes of a second write also covers stored members that are not checked by
    // name above.
    EXPECT_EQ(again.str(), out.str());
}

TEST(CSummaryReportTypeTest, RefusedAndShortBodiesReset) {
    SummarySample sample(false);
    CSummaryReportType& s = *sample.summary;
    // Version 11 is one above the newest known version and must be refused even though the rest of
    // the body is well formed.
    std::string newer = SummaryBody(10, 0);
    newer[0] = 11;
    const std::string full = SummaryBody(10, 0);
    // Dropping one byte cuts the very last flag, so a nearly complete body is still discarded as a
    // whole. Forty bytes end inside the second pressure, which occupies bytes 37 to 44. The last
    // string is a bare version byte of 10.
    for (const std::string& bytes : {newer, full.substr(0, full.size() - 1), full.substr(0, 40), std::string(1, '\x0a')}) {
        // A good body with flags of 0 and enabled tests is loaded first, so the values checked
        // below can only come from the reset and not from an untouched summary.
        ASSERT_TRUE(Read(s, SummaryBody(10, 0)));
        EXPECT_EQ(s.betArea, 0);
        Read(s, bytes);
        for (std::int16_t* flag : s.AllFlags()) EXPECT_EQ(*flag, 1);
        EXPECT_EQ(s.adsPoreVolumePressure, 0.95);
        EXPECT_EQ(s.passFail[0].enabled, 0);
        EXPECT_EQ(s.reportEnabled, 1);
    }
}

TEST(CSummaryReportTypeTest, ATestWithALimitThatIsNotANumberResetsTheSummary) {
    SummarySample sample(false);
    CSummaryReportType& s = *sample.summary;
    ASSERT_TRUE(Read(s, SummaryBody(10, 0)));
    // The bad limit is put in the last test, so the flags, pressures and three tests read before
    // it have to be dropped as well.
    s.passFail[3].maximum.Set(std::numeric_limits<double>::quiet_NaN());
    std::ostringstream out;
    ASSERT_TRUE(s.WriteToStream(out));
    SummarySample other(false);
    CSummaryReportType& r = *other.summary;
    // Gives r flags of 0 and four enabled tests, without which the reset could not be told from a
    // fresh object.
    ASSERT_TRUE(Read(r, SummaryBody(10, 0)));
    EXPECT_FALSE(Read(r, out.str()));
    // As for a short body: every member at its reset value, no test enabled.
    for (std::int16_t* flag : r.AllFlags()) EXPECT_EQ(*flag, 1);
    EXPECT_EQ(r.adsPoreVolumePressure, 0.95);
    for (const CSummaryPassFail& test : r.passFail) EXPECT_EQ(test.enabled, 0);
}

TEST(CSummaryReportTypeTest, SelectAndClearAllTouchOnlyTheFlags) {
    SummarySample sample(false);
    CSummaryReportType& s = *sample.summary;
    // These values differ from the reset ones, for example 0.7 against 0.95, so an implementation
    // that simply called Reset would be caught.
    s.adsPoreVolumePressure = 0.7;
    s.singlePointPressure = 0.25;
    s.passFail[1].enabled = 1;
    s.passFail[1].kind = 5;
    s.SetAllIncluded(false);
    for (std::int16_t* flag : s.AllFlags()) EXPECT_EQ(*flag, 0);
    s.SetAllIncluded(true);
    for (std::int16_t* flag : s.AllFlags()) EXPECT_EQ(*flag, 1);
    // The count agrees with a version 10 body: 15 flags around the two pressures, then 3 + 2 + 1,
    // then 9, and finally 6 + 1. A new flag has to appear in AllFlags as well as in the stream.
    EXPECT_EQ(s.AllFlags().size(), 37u);
    EXPECT_EQ(s.adsPoreVolumePressure, 0.7);
    EXPECT_EQ(s.singlePointPressure, 0.25);
    EXPECT_EQ(s.passFail[1].enabled, 1);
    EXPECT_EQ(s.passFail[1].kind, 5);
}

TEST(CSummaryReportTypeTest, OlderInstrumentRecord) {
    SummarySample sample(false);
    CSummaryReportType& s = *sample.summary;
    // Only the bytes set below are non-zero, so any other field the converter looks at reads as
    // off.
    std::vector<std::uint8_t> record(8400, 0);
    record[8296] = 1;   // BET
    // A value of 7 checks that any non-zero byte counts as on and is stored as a plain 1, not
    // copied.
    record[8298] = 7;   // single point
    record[8349] = 1;   // BJH ...
    // The choice byte at 8372 narrows the BJH switch at 8349: with 2, the adsorption flags must
    // end at 0 and the desorption flags at 1.
    record[8372] = 2;   // ... desorption only
    record[8334] = 2;   // desorption total pore volume
    s.Reset();
    // Creating the converter already changes the summary, so Reset has to come before it;
    // afterwards it would bring the cleared flags back to 1.
    auto converter = s.CreateOldConverter();
    // Construction clears the flags the records never carried.
    EXPECT_EQ(s.freundlich, 0);
    EXPECT_EQ(s.mpPoreLength, 0);
    EXPECT_EQ(s.dhAdsArea, 1);
    ASSERT_TRUE(converter->ConvertSampleRecord(record.data(), record.size()));
    const struct {
        const char* name;
        std::int16_t value;
        std::int16_t expected;
    } cases[] = {{"bet", s.betArea, 1},           {"langmuir", s.langmuirArea, 0},
                 {"single point", s.singlePointArea, 1}, {"t-plot", s.tPlotExternalArea, 0},
                 {"bjh ads", s.bjhAdsVolume, 0},   {"bjh des", s.bjhDesPoreSize, 1},
                 {"ads volume", s.adsTotalPoreVolume, 0}, {"des volume", s.desTotalPoreVolume, 1}};
    for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
    // A record cut before its last field converts nothing.
    s.betArea = 0;
    // A length of 8372 covers offsets 0 to 8371 and so misses the BJH choice byte by exactly one.
    EXPECT_FALSE(converter->ConvertSampleRecord(record.data(), 8372));
    EXPECT_FALSE(converter->GetErrorText().IsEmpty());
    EXPECT_EQ(s.betArea, 0);
    // A null record of length 0 must be refused too, without being read.
    EXPECT_FALSE(converter->ConvertSampleRecord(nullptr, 0));
}

std::vector<std::string> ListingTitles(CSummaryReportType& s) {
    CReportPageData page(u"p");
    s.AppendOptionsItems(&page, 0, nullptr, nullptr);
    std::vector<std::string> titles;
    // Keeps the text before the first " [", which is the item's title. An item without that mark
    // is kept whole, because substr accepts npos as its length.
    for (const std::string& item : DescribePage(page)) titles.push_back(item.substr(0, item.find(" [")));
    return titles;
}

TEST(CSummaryReportTypeTest, ListingShowsTheMicroporeTablesOnlyUnderTheirOption) {
    CScopedOptionFlags flags;
    SummarySample sample(false);
    CSummaryReportType& s = *sample.summary;
    s.passFail[0].enabled = 1;
    s.passFail[0].kind = CSummaryPassFail::BetArea;
    s.passFail[0].checkMinimum = 1;
    // The format is assigned before the number because the assignment replaces the whole limit.
    s.passFail[0].minimum = s.passFail[0].GetValueFormat();
    s.passFail[0].minimum.Set(12.5);
    s.passFail[0].minimumMessage = CStr(u"too small");
    const std::vector<std::string> plain = {"Summary surface areas", "Summary pore volumes", "Summary pore sizes",
                                            "Other summaries", "Pass/Fail Test"};
    EXPECT_EQ(ListingTitles(s), plain);
    // The same summary is listed again with nothing but the option changed, so the listing must
    // look the option up each time it is built.
    SetOptionFlag(1);
    std::vector<std::string> micro = plain;
    // Position 4 puts the four tables after "Other summaries" and before "Pass/Fail Test", which
    // stays last.
    micro.insert(micro.begin() + 4, {"Horvath-Kawazoe summary", "Dubinin-Radushkevich summary",
                                     "Dubinin-Astakhov summary", "MP-Method summary"});
    EXPECT_EQ(ListingTitles(s), micro);

    CReportPageData page(u"p");
    s.AppendOptionsItems(&page, 0, nullptr, nullptr);
    const std::vector<std::string> items = DescribePage(page);
    // Item 1 is the pore volume table, the one expected to show a relative pressure.
    EXPECT_NE(items[1].find("[Relative pressure (P/Po)="), std::string::npos) << items[1];
    const std::string& tests = items.back();
    EXPECT_NE(tests.find("[Pass/Fail Test 1:=Surface area: BET surface area]"), std::string::npos) << tests;
    EXPECT_NE(tests.find("[Minimum=" + DSurfaceArea(12.5).FormatWithUnit().ToUtf8() + "]"), std::string::npos) << tests;
    EXPECT_NE(tests.find("[Minimum message=too small]"), std::string::npos) << tests;
    // A test that is not enabled keeps its numbered line and is listed as "No" instead of being
    // left out.
    EXPECT_NE(tests.find("[Pass/Fail Test 2:=No]"), std::string::npos) << tests;
}

} // namespace
