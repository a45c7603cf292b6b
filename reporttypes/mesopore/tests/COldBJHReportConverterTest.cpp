// Older instruments' BJH records into the kinds' settings, from records laid out byte by byte.
#include "BJHReportTestSupport.h"
#include "BJHTestSupport.h"

#include "reporttypes/mesopore/bjh/COldBJHReportConverter.h"
#include "resources/ids/BJHReport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A zero-filled byte buffer whose setters take absolute offsets and return the object, so that
// fields can be chained. at() throws for an offset outside the record, so a wrong layout stops the
// test and does not write past the end.
class OldRecord {
public:
    explicit OldRecord(std::size_t size) : bytes(size, 0) {}
    OldRecord& U8(std::size_t at, std::uint8_t v) {
        bytes.at(at) = v;
        return *this;
    }
    // Low byte first: 0x0102 at offset 4 puts 02 at 4 and 01 at 5.
    OldRecord& U16(std::size_t at, std::uint16_t v) {
        U8(at, static_cast<std::uint8_t>(v & 0xFF));
        return U8(at + 1, static_cast<std::uint8_t>(v >> 8));
    }
    OldRecord& F32(std::size_t at, float v) {
        std::uint32_t u = 0;
        // Copies the bit pattern without converting the number. The shifts then write it low byte
        // first whatever the host's own order is: 20.0f is 0x41A00000 and is stored as 00 00 A0
        // 41.
        std::memcpy(&u, &v, 4);
        for (std::size_t i = 0; i < 4; ++i) U8(at + i, static_cast<std::uint8_t>(u >> (8 * i)));
        return *this;
    }
    std::vector<std::uint8_t> bytes;
};

// Record A: window 20 to 2000, Halsey (choice 1) with p = 3.54, 5.0, 0.333; each branch's six
// plot switches.
OldRecord RecordA(std::uint8_t choice) {
    // The size is exact: the last switch occupies 0x212E and 0x212F, so a record one byte shorter
    // cuts a field.
    OldRecord a(0x2130);
    a.F32(0x209E, 20.0f).F32(0x20A2, 2000.0f).U8(0x20A6, choice).F32(0x20A8, 3.54f).F32(0x20AC, 5.0f).F32(0x20B0, 0.333f);
    // Entry k is the offset of plot k's switch. The offsets do not rise with k, so the plots
    // cannot be read in one sweep through the record.
    const std::size_t ads[] = {0x2118, 0x211E, 0x2122, 0x211A, 0x211C, 0x2120};
    const std::size_t des[] = {0x2126, 0x212A, 0x212E, 0x2124, 0x2128, 0x212C};
    for (std::size_t k = 0; k < 6; ++k) {
        // The two branches get opposite patterns, 0 1 0 1 0 1 and 1 0 1 0 1 0, so reading the
        // other branch's switches fails for every plot.
        a.U16(ads[k], static_cast<std::uint16_t>(k % 2));
        a.U16(des[k], static_cast<std::uint16_t>((k + 1) % 2));
    }
    return a;
}

// Record B: summary switch, Harkins-Jura (choice 1) or Halsey, window, open-end fraction,
// tabular switch, note byte, columns (10 first and fourth), six plot records.
OldRecord RecordB(std::uint8_t choice, std::uint8_t note) {
    // The fixed part ends at 0xA8, and six plot records of 20 bytes follow. The equation choice is
    // the reverse of record A's: here 0 means Halsey and 1 Harkins-Jura.
    OldRecord b(0xA8 + 120);
    b.U8(0x21, 1).U8(0x84, choice).F32(0x85, 3.54f).F32(0x89, 5.0f).F32(0x8D, 0.333f);
    b.F32(0x92, 15.0f).F32(0x96, 2500.0f).F32(0x9A, 0.2f).U8(0x9E, 1).U8(0x9F, note);
    const std::uint8_t codes[] = {10, 2, 3, 10, 7, 0};
    for (std::size_t i = 0; i < 6; ++i) b.U8(0xA2 + i, codes[i]);
    for (std::size_t k = 0; k < 6; ++k) {
        // Plot 1 begins at 0xA8 + 20 = 0xBC. Only plot 2 is switched on and only plot 1 has its
        // axis byte set, so a shift by one plot would show.
        const std::size_t at = 0xA8 + 20 * k;
        b.U8(at, static_cast<std::uint8_t>(k == 2 ? 1 : 0)).U8(at + 1, static_cast<std::uint8_t>(k == 1));
        b.F32(at + 2, 10.0f).F32(at + 6, 1000.0f).F32(at + 10, 0.0f).F32(at + 14, 0.0f).U8(at + 18, 2);
    }
    return b;
}

TEST(COldBJHReportConverter, SampleRecordSetsWindowEquationAndBranchParts) {
    BJHSample sample;
    for (bool desorption : {true, false}) {
        // The cast gives both arms of the conditional a common base type; without it the two kinds
        // would not combine into one reference.
        CBJHBaseReportType& kind = desorption ? static_cast<CBJHBaseReportType&>(*sample.des) : *sample.ad;
        const OldRecord a = RecordA(1);
        COldBJHReportConverter converter(kind);
        ASSERT_TRUE(converter.ConvertSampleRecord(a.bytes.data(), a.bytes.size()));
        EXPECT_EQ(kind.thicknessType, CThicknessFunction::Halsey);
        // The sample record keeps Halsey's first constant with the opposite sign.
        EXPECT_FLOAT_EQ(kind.halsey.GetConstant(CThicknessFunction::Constant0), -5.0f);
        // The first two parameters change places: the record holds 3.54, 5.0, 0.333, while the
        // settings take 5.0 as constant 0 and 3.54 as constant 1.
        EXPECT_FLOAT_EQ(kind.halsey.GetConstant(CThicknessFunction::Constant1), 3.54f);
        EXPECT_FLOAT_EQ(kind.halsey.GetConstant(CThicknessFunction::Constant2), 0.333f);
        EXPECT_EQ(kind.minPoreSize, 20.0);
        EXPECT_EQ(kind.maxPoreSize, 2000.0);
        // The record carries no value for the tabular mode or for parts 0 and 7, where it would
        // only have zeros; the converter turns them on itself. Parts 1 to 6 are the plot switches.
        EXPECT_EQ(kind.tabularMode, eBJHTabularIntervals);
        EXPECT_EQ(kind.reportParts[0], 1);
        EXPECT_EQ(kind.reportParts[7], 1);
        for (std::size_t k = 0; k < 6; ++k)
            EXPECT_EQ(kind.reportParts[k + 1], desorption ? (k + 1) % 2 : k % 2) << desorption << k;
        // This record type is accepted even with no data at all.
        EXPECT_TRUE(converter.ConvertGasdatmRecord(nullptr, 0));
    }
    const OldRecord a = RecordA(0);
    COldBJHReportConverter converter(*sample.ad);
    ASSERT_TRUE(converter.ConvertSampleRecord(a.bytes.data(), a.bytes.size()));
    EXPECT_EQ(sample.ad->thicknessType, CThicknessFunction::HarkinsJura);
    // Harkins-Jura keeps the record's order, so 3.54 stays in front.
    EXPECT_FLOAT_EQ(sample.ad->harkinsJura.GetConstant(CThicknessFunction::Constant0), 3.54f);
}

TEST(COldBJHReportConverter, ReportRecordSetsEverythingItHolds) {
    BJHSample sample;
    CBJHDesReportType& kind = *sample.des;
    const OldRecord b = RecordB(0, 1);
    COldBJHReportConverter converter(kind);
    ASSERT_TRUE(converter.ConvertGasdatRecord(b.bytes.data(), b.bytes.size()));
    EXPECT_EQ(kind.thicknessType, CThicknessFunction::Halsey);
    // The report record keeps Halsey's first constant as it is.
    EXPECT_FLOAT_EQ(kind.halsey.GetConstant(CThicknessFunction::Constant0), 5.0f);
    EXPECT_FLOAT_EQ(kind.halsey.GetConstant(CThicknessFunction::Constant1), 3.54f);
    EXPECT_EQ(kind.minPoreSize, 15.0);
    EXPECT_EQ(kind.maxPoreSize, 2500.0);
    EXPECT_FLOAT_EQ(kind.openEndFraction, 0.2f);
    // Part 0 is the summary switch, parts 1 to 6 are the plots and part 7 is the tabular switch.
    // Plot 2 is the one switched on, which gives the 1 at index 3.
    EXPECT_EQ(kind.reportParts, (std::array<std::uint16_t, 8>{1, 0, 0, 1, 0, 0, 0, 1}));
    // Code 10 depends on its position: in the first column it becomes 11, in the fourth it stays
    // 10.
    EXPECT_EQ(kind.columns.columns, (std::array<std::uint16_t, 6>{11, 2, 3, 10, 7, 0}));
    EXPECT_EQ(kind.plots[1].xAxis, 1);
    EXPECT_EQ(kind.plots[0].xAxis, 0);
    EXPECT_EQ(kind.plots[0].Minimum().X(), 10.0);
    EXPECT_EQ(kind.plots[0].Maximum().X(), 1000.0);
    EXPECT_TRUE(kind.plots[0].Flag(ePlotFlag0));
    EXPECT_FALSE(kind.plots[0].Flag(ePlotFlag1));
    // The note byte was 1, which leaves exactly one message; with 0, further down, there is none.
    ASSERT_EQ(converter.GetMessages().size(), 1u);
    EXPECT_EQ(converter.GetMessages()[0], CStr(res::IDS_BJH_OLD_NOTE));

    // The same kind is converted again, so the equation must really change from Halsey and not
    // merely keep an earlier setting.
    const OldRecord hj = RecordB(1, 0);
    COldBJHReportConverter second(kind);
    ASSERT_TRUE(second.ConvertGasdatRecord(hj.bytes.data(), hj.bytes.size()));
    EXPECT_EQ(kind.thicknessType, CThicknessFunction::HarkinsJura);
    EXPECT_TRUE(second.GetMessages().empty());
}

// A record cut anywhere before its last field converts nothing and says why; a Dollimore-Heal
// kind is never changed.
TEST(COldBJHReportConverter, ShortRecordsAndOtherMethodsChangeNothing) {
    BJHSample sample;
    CBJHDesReportType& kind = *sample.des;
    // The written form of the kind serves as a snapshot. Comparing it afterwards shows a change in
    // any setting that is written, without listing the fields.
    const std::string before = WriteKind(kind);
    const OldRecord a = RecordA(1);
    const OldRecord b = RecordB(0, 1);
    COldBJHReportConverter converter(kind);
    for (std::size_t length = 0; length < a.bytes.size(); length += length < 0x2090 ? 0x400 : 1) {
        EXPECT_FALSE(converter.ConvertSampleRecord(a.bytes.data(), length)) << length;
        EXPECT_FALSE(converter.GetErrorText().IsEmpty()) << length;
    }
    // Every length short of the full 288 bytes is tried. A converter that stored fields while
    // still reading would pass the return check but fail the snapshot comparison below.
    for (std::size_t length = 0; length < b.bytes.size(); ++length) {
        EXPECT_FALSE(converter.ConvertGasdatRecord(b.bytes.data(), length)) << length;
        EXPECT_FALSE(converter.GetErrorText().IsEmpty()) << length;
    }
    // The length of 500 would be ample, so it is the null pointer that is refused.
    EXPECT_FALSE(converter.ConvertGasdatRecord(nullptr, 500));
    EXPECT_EQ(WriteKind(kind), before);
    // A failed conversion explains itself through the error text only; the message list is kept
    // for notes on conversions that worked.
    EXPECT_TRUE(converter.GetMessages().empty());

    BJHTestKind dh(nullptr, CBJHBaseReportType::kDHDesorptionId);
    dh.Reset();
    // A Dollimore-Heal kind offers no converter. The one built directly below shows that the
    // converter also refuses by itself, even with complete records.
    EXPECT_EQ(dh.CreateOldConverter(), nullptr);
    const std::string dhBefore = WriteKind(dh);
    COldBJHReportConverter forced(dh);
    EXPECT_FALSE(forced.ConvertSampleRecord(a.bytes.data(), a.bytes.size()));
    EXPECT_FALSE(forced.ConvertGasdatRecord(b.bytes.data(), b.bytes.size()));
    EXPECT_EQ(WriteKind(dh), dhBefore);
    EXPECT_NE(kind.CreateOldConverter(), nullptr);
}

} // namespace
