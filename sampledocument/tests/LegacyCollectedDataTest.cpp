/*
 * Fills a sample's collected data from synthetic byte records and checks the header values that
 * result. Two builders write the records field by field at fixed offsets, and one table runs them
 * through the fill variants, comparing model, serial number, port, codes and times. Times depend
 * on the process's time zone, so the tests that parse them pin it first. Separate tests cover a
 * relative record that has no usable Po and a companion import, which leaves most of the header
 * alone.
 */
#include "sampledocument/tests/CollectedDataFixture.h"

#include "adsorptive/CCompressibilityDataContainer.h"
#include "conditions/tests/LegacyBytes.h"
#include "resources/ids/GasCollection.h"
#include "resources/ids/LegacyImport.h"
#include "sample/CompanionImport.h"
#include "sampledocument/LegacyCollectedData.h"
#include "sampledocument/tests/RecordTimeVectors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// The process's time zone pinned for one test, restored after it.
class RecordZone {
public:
    explicit RecordZone(const char* zone) {
        // Copied into a string before setenv, because the pointer from getenv may not survive a
        // change to the environment.
        if (const char* old = std::getenv("TZ")) m_old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // The second tzset makes the C library reread TZ; without it later tests in this process could
    // still convert times in the pinned zone.
    ~RecordZone() {
        if (m_old)
            ::setenv("TZ", m_old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty optional means TZ was unset, which differs from TZ set to an empty string, so the
    // destructor can restore either state.
    std::optional<std::string> m_old;
};

TEST(ParseRecordDateTimeTest, AgainstPythonMktime) {
    RecordZone zone(recordtime::kZone);
    for (const auto& c : recordtime::kCases)
        EXPECT_EQ(ParseRecordDateTime(c.date, c.time, c.dayFirst), c.expected) << c.date << " " << c.time;
}

using LegacyCollectedDataTest = CollectedDataTest;

// The four texts from 8556 are adjacent 10-byte fields: 8556 + 10 = 8566, then 8576 and 8586. Both
// dates are read day first, so 07/03/04 to 08/03/04 runs from 7 to 8 March. The selector decides
// the model code: 5 gives 18, 1 gives 20.
LegacyRecordBytes GasDataHeader(std::uint16_t selector) {
    LegacyRecordBytes rec(19604);
    rec.U16(144, selector).Text(148, "Model 77", 32).Text(8381, "SN-0042", 32);
    rec.Text(8556, "13:05:00", 10).Text(8566, "07/03/04", 10).Text(8576, "14:10:30", 10).Text(8586, "08/03/04", 10);
    rec.U16(8600, 2).F32(8520, 0.5f).F32(8604, 10.0f).F32(8608, 20.0f).F32(12604, 1.0f).F32(12608, 2.0f);
    return rec;
}

// One buffer serves both layout A and layout B fills. Its time and date texts are adjacent 9-byte
// fields, 157 + 9 = 166 up to 184 + 9 = 193, where the next float starts. Dates here are month
// first, so the run goes from 3 to 4 July.
LegacyRecordBytes LayoutHeader(std::uint8_t kind, std::uint8_t model) {
    LegacyRecordBytes rec(3072);
    rec.U8(0, kind).U16(155, 3).U8(201, model);
    rec.Text(157, "13:05:00", 9).Text(166, "07/03/04", 9).Text(175, "14:10:30", 9).Text(184, "07/04/04", 9);
    rec.F32(193, 1.0f).U16(1746, 1).U16(1748, 1).F32(745, 0.2f).F32(1750, 5.0f);
    rec.U16(1739, 1).F32(729, 0.2f).F32(1741, 5.0f);
    return rec;
}

TEST_F(LegacyCollectedDataTest, HeaderOfEachFill) {
    RecordZone zone(recordtime::kZone);
    // The same text parsed in both orders gives two valid dates, 7 March and 3 July, so a fill
    // using the wrong order shows up as a wrong time, not as a parse failure. Expected values come
    // from the parser itself; its absolute results are checked in the test above.
    const std::int64_t dayFirstStart = ParseRecordDateTime("07/03/04", "13:05:00", true);
    const std::int64_t monthFirstStart = ParseRecordDateTime("07/03/04", "13:05:00", false);
    const std::int64_t monthFirstEnd = ParseRecordDateTime("07/04/04", "14:10:30", false);
    struct Case {
        const char* name;
        std::function<void(CGasAdsCollectedData&, CStr&)> fill;
        CStr model, serial;
        std::uint16_t port;
        std::uint8_t code;
        std::uint16_t instrument;
        std::int64_t start, end;
    };
    // The lambdas below capture these buffers by reference, so they must outlive the loop that
    // calls them.
    const LegacyRecordBytes gas5 = GasDataHeader(5), gas1 = GasDataHeader(1);
    const LegacyRecordBytes a2 = LayoutHeader(1, 2), a7 = LayoutHeader(1, 7), b9 = LayoutHeader(1, 9);
    const Case cases[] = {
        {"gas data, selector 5", [&](auto& d, CStr& t) { d.FillFromGasDataRecord(t, gas5.bytes); }, CStr(u"Model 77"),
         CStr(u"SN-0042"), 1, 18, 0, dayFirstStart, ParseRecordDateTime("08/03/04", "14:10:30", true)},
        {"gas data, selector 1", [&](auto& d, CStr& t) { d.FillFromGasDataRecord(t, gas1.bytes); }, CStr(u"Model 77"),
         CStr(u"SN-0042"), 1, 20, 0, dayFirstStart, ParseRecordDateTime("08/03/04", "14:10:30", true)},
        {"layout A, model 2", [&](auto& d, CStr& t) { d.FillFromLayoutARecord(t, a2.bytes); },
         CStr(res::IDS_LEG_MODEL_LAYOUT_A), CStr(res::IDS_LEG_MODEL_LAYOUT_A), 3, 15, 1, monthFirstStart, monthFirstEnd},
        {"layout A, model 7", [&](auto& d, CStr& t) { d.FillFromLayoutARecord(t, a7.bytes); },
         CStr(res::IDS_LEG_MODEL_LAYOUT_A), CStr(res::IDS_LEG_MODEL_LAYOUT_A), 3, 16, 1, monthFirstStart, monthFirstEnd},
        {"layout A entered", [&](auto& d, CStr& t) { d.FillFromLayoutARecordEntered(t, a2.bytes); }, CStr(u"Bexamond"),
         CStr(u"ENTERED"), 1, 0, 9, 111, 222},
        {"layout A with port", [&](auto& d, CStr& t) { d.FillFromLayoutARecordWithPort(t, a2.bytes); },
         CStr(res::IDS_LEG_MODEL_LAYOUT_AP), CStr(res::IDS_LEG_MODEL_LAYOUT_AP), 3, 17, 3, monthFirstStart, monthFirstEnd},
        {"layout B", [&](auto& d, CStr& t) { d.FillFromLayoutBRecord(t, b9.bytes); }, CStr(res::IDS_LEG_MODEL_LAYOUT_B),
         CStr(res::IDS_LEG_MODEL_LAYOUT_B), 1, 9, 1, monthFirstStart, monthFirstEnd},
        {"layout B entered", [&](auto& d, CStr& t) { d.FillFromLayoutBRecordEntered(t, b9.bytes); }, CStr(u"Bexamond"),
         CStr(u"ENTERED"), 1, 0, 9, 111, 222},
    };
    for (const Case& c : cases) {
        // A fresh sample for each case keeps one fill's results from hiding what the next fails to
        // write.
        auto s = MakeSample({});
        CGasAdsCollectedData& d = s->data;
        // Values off their defaults, so the checks below prove that each fill resets them.
        d.SetOptionFlag(1), d.SetFSFactor(0.5), d.SetNonidealityCorrection(3.0), d.SetAuxiliaryText(CStr(u"aux"));
        // Record fills must replace these times, while the entered variants must keep them, hence
        // 111 and 222 in their table rows.
        d.SetStartTime(111), d.SetEndTime(222);
        CStr text;
        c.fill(d, text);
        EXPECT_EQ(d.GetModelId(), c.model) << c.name;
        EXPECT_EQ(d.GetSerialNumber(), c.serial) << c.name;
        EXPECT_EQ(d.GetPortNumber(), c.port) << c.name;
        EXPECT_EQ(d.GetModelCodeByte(), c.code) << c.name;
        EXPECT_EQ(d.GetInstrumentNumber(), c.instrument) << c.name;
        EXPECT_EQ(d.GetStartTime().ToTime64(), c.start) << c.name;
        EXPECT_EQ(d.GetEndTime().ToTime64(), c.end) << c.name;
        EXPECT_EQ(d.GetOptionFlag(), 0) << c.name;
        EXPECT_EQ(d.GetFSFactor(), CGasAdsCollectedData::kDefaultFSFactor) << c.name;
        EXPECT_EQ(d.GetNonidealityCorrection(), 0.0) << c.name;
        EXPECT_TRUE(d.GetAuxiliaryText().IsEmpty()) << c.name;
        EXPECT_GE(d.GetPointCount(), 1) << c.name;
    }
}

// With Po at zero the fill reports the missing conversion in the text, yet still adds the point,
// with zeros for both values checked.
TEST_F(LegacyCollectedDataTest, RelativeRecordWithoutPoSaysSo) {
    auto s = MakeSample({});
    s->data.GetPoAndTSection().m_enteredPo.Set(0.0);  // kind 4 takes the entered Po
    CStr text;
    // The temporary record lives until this statement ends, long enough for the fill to read its
    // bytes.
    s->data.FillFromLayoutBRecord(text, LayoutHeader(4, 1).bytes);
    EXPECT_EQ(text, CStr(res::IDS_LEG_NO_CONVERSION_PO));
    ASSERT_EQ(s->data.GetPointCount(), 1);
    EXPECT_EQ(s->data.GetPortData().GetPoints().GetRow(0).GetPointValue(0), 0.0);
    EXPECT_EQ(s->data.GetPortData().GetPoints().GetRow(0).GetPointValue(1), 0.0);
}

// Unlike the record fills, this one must leave the option flag, port, codes and end time as they
// were; it replaces the model and serial number and clears the compressibility flag.
TEST_F(LegacyCollectedDataTest, CompanionFillKeepsTheRestOfTheHeader) {
    auto s = MakeSample({});
    CGasAdsCollectedData& d = s->data;
    d.SetPortNumber(4), d.SetModelCode(12), d.SetInstrumentNumber(5), d.SetEndTime(222), d.SetOptionFlag(1);
    d.GetCompressibilityContainer().SetFlag(1);
    CStr text;
    d.FillFromCompanionFile(text, CompanionImport(CFileSpec(u"/nonexistent/SAMPLE.DAT"), 0));
    EXPECT_EQ(d.GetModelId(), CStr(res::IDS_GC_FLUID_LIBRARY_KIND));
    EXPECT_EQ(d.GetSerialNumber(), CStr(u"NIST REFPROP 8.0"));
    EXPECT_EQ(d.GetPortNumber(), 4);
    EXPECT_EQ(d.GetModelCodeByte(), 12);
    EXPECT_EQ(d.GetInstrumentNumber(), 5);
    EXPECT_EQ(d.GetEndTime().ToTime64(), 222);
    EXPECT_EQ(d.GetOptionFlag(), 1);
    EXPECT_EQ(d.GetCompressibilityContainer().GetFlag(), 0);
    EXPECT_EQ(d.GetPortData().m_enteredType, NGasCollPressTable::EnteredImported);
}

} // namespace
