// The nested sections of the analysis conditions, each read from hand-built bodies of every
// stored version and written back in the current form.

#include "adsorptive/CPsatVsTDC.h"
#include "adsorptive/tests/AdsorptiveBytes.h"
#include "conditions/CGasAdsAnalysisBackf.h"
#include "conditions/CGasAdsAnalysisEquil.h"
#include "conditions/CGasAdsAnalysisPrep.h"
#include "conditions/CGasAdsDoseOpt.h"
#include "conditions/CGasAdsFreespace.h"
#include "conditions/CGasAdsPressureOpt.h"
#include "conditions/PoAndTDC.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Reads the version byte and the body; `atEnd` tells whether every byte was taken.
template <class T>
bool ReadVersioned(T& object, std::uint8_t version, const std::string& body, bool* atEnd = nullptr) {
    // Sections read their own version byte from the stream, so it is put in front and the bodies
    // in the tests can be written without it.
    std::istringstream in(std::string(1, static_cast<char>(version)) + body);
    const bool ok = object.ReadFromStream(in);
    // Peeking finds the end only when the section consumed the whole body, which catches a layout
    // that reads too few bytes but still succeeds. A failed read reports false here as well.
    if (atEnd) *atEnd = ok && in.peek() == std::char_traits<char>::eof();
    return ok;
}

// The result starts with the version byte that the section writes itself, so callers compare it
// with that byte plus a body, or cut it off before reading again.
template <class T>
std::string Written(const T& object) {
    std::ostringstream out;
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_TRUE(object.WriteToStream(out));
    return out.str();
}

} // namespace

// ---- free space ----

TEST(GasAdsFreespace, CurrentAndVersion4Layouts) {
    // Three words and seven doubles make 6 + 56 = 62 bytes. The last two doubles, 12 and 40, are
    // checked only through the rewritten bytes.
    const std::string v5 = AdsorptiveBytes().u16(2).u16(0).f64(1.5).u16(1).f64(240).f64(17.5).f64(44.25).f64(0.25).f64(12).f64(40).data;
    ASSERT_EQ(v5.size(), 62u);
    // Version 4 is the same body with one more word at the end. The section must consume that
    // word, shown by `atEnd`, and must not write it back.
    for (const auto& [version, body] : {std::pair<int, std::string>{5, v5}, {4, v5 + AdsorptiveBytes().u16(0xBEEF).data}}) {
        CGasAdsFreespace section(nullptr);
        bool atEnd = false;
        ASSERT_TRUE(ReadVersioned(section, static_cast<std::uint8_t>(version), body, &atEnd)) << version;
        EXPECT_TRUE(atEnd) << version;
        EXPECT_EQ(section.m_type, FreeSpaceEntered);
        EXPECT_EQ(section.m_measure, 0);
        EXPECT_EQ(section.m_evacuationTime.Get(), 1.5);
        EXPECT_EQ(section.m_outgasTest, 1);
        EXPECT_EQ(section.m_outgasDuration.Get(), 240);
        EXPECT_EQ(section.GetWarmFreeSpaceValue(), 17.5);
        EXPECT_EQ(section.GetColdFreeSpaceValue(), 44.25);
        EXPECT_EQ(section.m_secondEvacuationTime.Get(), 0.25);
        // Always the current layout: the version byte and 62 bytes.
        EXPECT_EQ(Written(section), std::string(1, '\x05') + v5) << version;
    }
}

// Versions 1 to 3 share one field order and number the types differently: a stored 1 means
// entered, where the current layout stores 2 for it. The outgas duration is a word here and a
// double in the current layout.
TEST(GasAdsFreespace, OldLayoutRenumbersAndVersion1Repairs) {
    struct Case {
        std::uint8_t version;
        std::uint16_t storedType;
        double evac, warm, cold;
        std::uint16_t outgas;
        EnumFreeSpaceType type;
        double expectEvac, expectWarm, expectCold, expectOutgas;
    };
    // The version 1 limits apply to the value as shown. An evacuation time of 999.994 shows as
    // 999.99 and is kept, while 999.996 shows as 1000.00 and becomes 0.1. The cold volume is
    // judged at four decimals: 9999.00004 stays and 9999.0001 becomes 45. A negative warm volume
    // turns into 16 and an outgas duration of 30 into 180, whereas 0 and 60 are kept.
    const Case cases[] = {
        {3, 1, 2.0, 20, 50, 300, FreeSpaceEntered, 2.0, 20, 50, 300},
        {3, 0, 2.0, 20, 50, 300, FreeSpaceMeasured, 2.0, 20, 50, 300},
        {2, 3, 1000, -1, 10000, 30, FreeSpaceFromTube, 1000, -1, 10000, 30},  // only version 1 repairs
        {1, 2, 1000, -1, 10000, 30, FreeSpaceEnteredCorrected, 0.1, 16, 45, 180},
        {1, 0, 999.99, 0, 9999, 60, FreeSpaceMeasured, 999.99, 0, 9999, 60},  // at the limits: kept
        {1, 0, 999.994, 0, 9999.00004, 60, FreeSpaceMeasured, 999.994, 0, 9999.00004, 60},  // shown at the limit
        {1, 0, 999.996, 0, 9999.0001, 60, FreeSpaceMeasured, 0.1, 0, 45, 60},  // shown above it
    };
    for (const auto& c : cases) {
        AdsorptiveBytes body;
        body.u16(c.storedType).u16(1).f64(c.evac).f64(c.warm).f64(c.cold).u16(0).u16(c.outgas);
        // Version 3 alone ends with an additional word, which has to be consumed.
        if (c.version == 3) body.u16(7);
        CGasAdsFreespace section(nullptr);
        // The old layouts have no second pair of volumes. The mark of 99 shows that the read puts
        // the default 16 back instead of leaving whatever was there.
        section.m_secondWarm.Set(99);
        bool atEnd = false;
        ASSERT_TRUE(ReadVersioned(section, c.version, body.data, &atEnd)) << int(c.version);
        EXPECT_TRUE(atEnd);
        EXPECT_EQ(section.m_type, c.type) << int(c.version);
        EXPECT_EQ(section.m_evacuationTime.Get(), c.expectEvac) << int(c.version);
        EXPECT_EQ(section.m_warm.Get(), c.expectWarm) << int(c.version);
        EXPECT_EQ(section.m_cold.Get(), c.expectCold) << int(c.version);
        EXPECT_EQ(section.m_outgasDuration.Get(), c.expectOutgas) << int(c.version);
        EXPECT_EQ(section.m_secondWarm.Get(), 16.0);
        EXPECT_EQ(section.m_secondCold.Get(), 45.0);
    }
    CGasAdsFreespace refused(nullptr);
    // The body has the full current length, so the refusal comes from the version number and not
    // from a short stream.
    EXPECT_FALSE(ReadVersioned(refused, 6, std::string(62, '\0')));
}

// ---- backfill ----

TEST(GasAdsAnalysisBackf, NameFormsOfEveryVersion) {
    // The two flags come first in every version and only the name changes form: a numeric gas code
    // in version 1, sixteen fixed bytes in version 2, a counted text in version 3. A name that
    // fills all sixteen bytes has no terminator, so the reader must stop at the field's end.
    struct Case {
        std::uint8_t version;
        std::string nameBytes;
        const char16_t* name;
    };
    const Case cases[] = {
        {1, AdsorptiveBytes().u16(0).data, u"He"},
        {1, AdsorptiveBytes().u16(5).data, u"N2"},
        {2, AdsorptiveBytes().narrow("Ar", 16).data, u"Ar"},
        {2, std::string("ABCDEFGHIJKLMNOP"), u"ABCDEFGHIJKLMNOP"},  // no terminating zero within 16
        {3, AdsorptiveBytes().text(u"Krypton").data, u"Krypton"},
    };
    for (const auto& c : cases) {
        CGasAdsAnalysisBackf section(nullptr, nullptr);
        bool atEnd = false;
        // The flags are stored as 0 and 1, so a read that swapped them would be noticed.
        ASSERT_TRUE(ReadVersioned(section, c.version, AdsorptiveBytes().i16(0).i16(1).data + c.nameBytes, &atEnd));
        EXPECT_TRUE(atEnd) << int(c.version);
        EXPECT_EQ(section.m_backfill, 0);
        EXPECT_EQ(section.m_terminalBackfill, 1);
        EXPECT_EQ(section.m_gasName, c.name);
    }
    CGasAdsAnalysisBackf section(nullptr, nullptr);
    section.m_gasName = u"Ar";
    // Both flags are 1 by default, and the output takes the version 3 form.
    EXPECT_EQ(Written(section), AdsorptiveBytes().u8(3).i16(1).i16(1).text(u"Ar").data);
    // A body that ends early resets the section.
    EXPECT_FALSE(ReadVersioned(section, 3, AdsorptiveBytes().i16(0).data));
    // N2 is the default name, so the earlier Ar is gone: a failed read does not leave the old
    // contents in place.
    EXPECT_EQ(section.m_gasName, u"N2");
}

// ---- equilibration ----

TEST(GasAdsAnalysisEquil, Version1IsFourBytesAndVersion3CarriesTenRows) {
    CGasAdsAnalysisEquil section(nullptr);
    section.Reset();
    // Version 1 stores just an interval and a delay. The method, the fixed time and row 4 are
    // given marks here to show that such a read leaves them alone.
    section.m_method = CGasAdsAnalysisEquil::MethodFixedTime;
    section.m_fixedTime = 77;
    section.m_rows[4] = {33, 0.4};
    bool atEnd = false;
    ASSERT_TRUE(ReadVersioned(section, 1, AdsorptiveBytes().u16(10).u16(300).data, &atEnd));
    EXPECT_TRUE(atEnd);
    EXPECT_EQ(section.m_rowCount, 1);
    EXPECT_EQ(section.m_rows[0].interval, 10);
    // Version 1 has no pressure for its single interval; the row is given 1.0.
    EXPECT_EQ(section.m_rows[0].pressure, 1.0);
    EXPECT_EQ(section.m_rows[4].interval, 33);  // rows past the count are carried along
    EXPECT_EQ(section.m_highPressureDelay, 300);
    EXPECT_EQ(section.m_method, CGasAdsAnalysisEquil::MethodFixedTime);
    EXPECT_EQ(section.m_fixedTime, 77);

    AdsorptiveBytes v3;
    v3.u16(3);
    // All ten rows are stored whatever the count says, which keeps the body at a fixed length: 2 +
    // 10 × 10 + 6 = 108 bytes. With a count of 3, row 9 must still survive the round trip.
    for (int i = 0; i < 10; ++i) v3.u16(static_cast<std::uint16_t>(i + 1)).f64(0.1 * i);
    v3.u16(900).u16(1).u16(20);
    ASSERT_EQ(v3.size(), 108u);
    CGasAdsAnalysisEquil read(nullptr);
    ASSERT_TRUE(ReadVersioned(read, 3, v3.data, &atEnd));
    EXPECT_TRUE(atEnd);
    EXPECT_EQ(read.m_rowCount, 3);
    EXPECT_EQ(read.m_rows[9].interval, 10);
    EXPECT_EQ(read.m_rows[9].pressure, 0.9);
    EXPECT_EQ(read.m_method, 1);
    EXPECT_EQ(read.m_fixedTime, 20);
    EXPECT_EQ(Written(read), std::string(1, '\x03') + v3.data);

    // Ten rows are all the table holds: a larger count fails and resets.
    std::string eleven = v3.data;
    // The count is the first word, low byte first, so changing this byte turns 3 into 11 and
    // leaves the rest of the body valid.
    eleven[0] = 11;
    EXPECT_FALSE(ReadVersioned(read, 3, eleven));
    // The defaults of one row and 600 s, not the 3 rows and 900 s read before.
    EXPECT_EQ(read.m_rowCount, 1);
    EXPECT_EQ(read.m_highPressureDelay, 600);
}

// ---- preparation ----

namespace {

// Builds the part before the heating fields. Later versions inserted fields in the middle, so the
// conditions stand in stored order and not in version order; moving one changes the layout.
// Version 1 has two + 24 + two + two = 30 bytes.
std::string PrepHead(std::uint8_t version) {
    AdsorptiveBytes b;
    b.i16(1).f64(7.5).f64(12.5).f64(2.25);
    if (version >= 7) b.i16(1);
    b.i16(1).u16(240);
    if (version >= 3) b.i16(1);
    if (version >= 2) b.f64(50);
    if (version >= 6) b.f64(0.5);
    if (version >= 4) b.f64(20);
    return b.data;
}

// The heating part of versions 5 and up: switch, target, ramp rate, hold pressure, step table and
// elevator. The step table writes itself, so its layout is not repeated here.
std::string PrepHeating() {
    CDegasTable table(3);
    table.Reset();  // one default step
    std::ostringstream out;
    table.WriteToStream(out);
    return AdsorptiveBytes().i16(1).f64(200).f64(5).f64(50).data + out.str() + AdsorptiveBytes().u32(2).data;
}

} // namespace

TEST(GasAdsAnalysisPrep, EveryVersionLayout) {
    for (std::uint8_t v = 1; v <= 8; ++v) {
        std::string body = PrepHead(v);
        if (v == 1) {
            ASSERT_EQ(body.size(), 30u);
        }
        if (v >= 5 && v <= 7) body += AdsorptiveBytes().u16(0xAAAA).data;  // the word version 8 dropped
        if (v >= 5) body += PrepHeating();
        CGasAdsAnalysisPrep section(nullptr, nullptr);
        // These two marks show what happens to fields an older body lacks: the limit stays 3 until
        // version 7 stores it, and the per-minute rate stays 77 until version 4 does.
        section.m_extendedVacuumLimit = 3;
        section.m_evacuationRatePerMinute = 77;
        bool atEnd = false;
        ASSERT_TRUE(ReadVersioned(section, v, body, &atEnd)) << int(v);
        EXPECT_TRUE(atEnd) << int(v);
        EXPECT_EQ(section.m_fastEvacuation, 1);
        EXPECT_EQ(section.m_evacuationRate, 7.5);
        EXPECT_EQ(section.m_evacuationTime, 2.25);
        EXPECT_EQ(section.m_extendedVacuumLimit, v >= 7 ? 1 : 3) << int(v);
        EXPECT_EQ(section.m_timedStepDuration, 240);
        EXPECT_EQ(section.m_extraOption, v >= 3 ? 1 : 0) << int(v);
        EXPECT_EQ(section.m_vacuumSetPoint.Get(), v >= 2 ? 50.0 : 10.0) << int(v);
        EXPECT_EQ(section.m_targetVacuum.Get(), v >= 6 ? 0.5 : 0.05) << int(v);
        EXPECT_EQ(section.m_evacuationRatePerMinute, v >= 4 ? 20.0 : 77.0) << int(v);
        EXPECT_EQ(section.m_heating, v >= 5 ? 1 : 0) << int(v);
        EXPECT_EQ(section.m_heatTarget.Get(), v >= 5 ? 200.0 : 30.0) << int(v);
        EXPECT_EQ(section.m_stepTable.GetRowCount(), v >= 5 ? 1 : 0) << int(v);
        EXPECT_EQ(section.m_elevator, v >= 5 ? 2 : 0) << int(v);

        // Written back always as version 8, the heating part at its defaults where it was absent.
        CGasAdsAnalysisPrep copy(nullptr, nullptr);
        // The first byte is cut off because ReadVersioned puts the version in front again. Reading
        // the output as version 8 and writing it once more must give identical bytes.
        ASSERT_TRUE(ReadVersioned(copy, 8, Written(section).substr(1), &atEnd));
        EXPECT_TRUE(atEnd);
        EXPECT_EQ(Written(copy), Written(section));
        EXPECT_EQ(Written(section)[0], 8);
    }
}

// ---- dosing ----

TEST(GasAdsDoseOpt, EntriesAndTheLowPressureGroup) {
    // One double, a word and two more doubles: 26 bytes. Each entry is preceded by a version byte
    // of its own, separate from the section's. Entry versions 1 and 2 are read alike here and both
    // are written back as 2.
    const std::string entry = AdsorptiveBytes().f64(0.2).u16(1).f64(3.5).f64(40).data;
    ASSERT_EQ(entry.size(), 26u);
    for (std::uint8_t entryVersion : {1, 2}) {
        CGasAdsDoseOpt section(nullptr);
        const std::string body = AdsorptiveBytes().u16(2).u8(entryVersion).raw(entry).u8(entryVersion).raw(entry).i16(1).f64(0.5).f64(1).f64(100).data;
        bool atEnd = false;
        ASSERT_TRUE(ReadVersioned(section, 2, body, &atEnd));
        EXPECT_TRUE(atEnd);
        ASSERT_EQ(section.GetEntryCount(), 2);
        EXPECT_EQ(section.GetEntry(1).m_startPressure.Get(), 0.2);
        EXPECT_EQ(section.GetEntry(1).m_doseType, CGasAdsDoseOptEntry::DoseByParameter);
        EXPECT_EQ(section.GetEntry(1).m_doseIncrement.Get(), 3.5);
        EXPECT_EQ(section.GetEntry(1).m_doseParameter, 40);
        EXPECT_EQ(section.m_rangeMax, 100);
        EXPECT_EQ(Written(section), AdsorptiveBytes().u8(2).u16(2).u8(2).raw(entry).u8(2).raw(entry).i16(1).f64(0.5).f64(1).f64(100).data);
    }

    // Version 1 has no low-pressure group.
    CGasAdsDoseOpt old(nullptr);
    // Marks that a version 1 read must clear: the group is absent from the body, and its fields go
    // to their defaults instead of keeping earlier values.
    old.m_lowPressureDose = 1;
    old.m_rangeMax = 5;
    bool atEnd = false;
    ASSERT_TRUE(ReadVersioned(old, 1, AdsorptiveBytes().u16(0).data, &atEnd));
    EXPECT_TRUE(atEnd);
    EXPECT_EQ(old.m_lowPressureDose, 0);
    EXPECT_EQ(old.m_lowPressureAmount, 0.01);
    EXPECT_EQ(old.m_rangeMin, 0);
    EXPECT_EQ(old.m_rangeMax, 999);

    // More entries than the section holds fail the read.
    AdsorptiveBytes eleven;
    eleven.u16(11);
    // All eleven entries and the closing group are really present, so the read fails because of
    // the count and not for want of data.
    for (int i = 0; i < 11; ++i) eleven.u8(2).raw(entry);
    eleven.i16(0).f64(0.01).f64(0).f64(999);
    EXPECT_FALSE(ReadVersioned(old, 2, eleven.data));
    EXPECT_EQ(old.GetEntryCount(), 0);
}

// ---- pressure options ----

TEST(GasAdsPressureOpt, FieldsOfEachVersion) {
    // Second group, then first, then volume increment and tolerances, then decants, then delay.
    const std::string v1 = AdsorptiveBytes().i16(1).f64(0.2).f64(1).f64(500).data;
    // Each version up to 4 adds to the end of the one before: 26 bytes, then 36, then 62, then 70.
    const std::string v2 = v1 + AdsorptiveBytes().i16(1).f64(0.0).data;
    const std::string v3 = v2 + AdsorptiveBytes().i16(1).f64(10).f64(2).f64(3).data;
    const std::string v4 = v3 + AdsorptiveBytes().f64(1200).data;
    // Built on version 3 and not on version 4, because the decants went in before the delay. The
    // body has 78 bytes.
    const std::string v5 = v3 + AdsorptiveBytes().f64(4).f64(1500).data;
    struct Case {
        std::uint8_t version;
        const std::string& body;
        std::int16_t firstOn;
        double maxVolumeInc, decants, delay;
    };
    const Case cases[] = {
        {1, v1, 0, 25, 6, 600}, {2, v2, 1, 25, 6, 600}, {3, v3, 1, 10, 6, 600},
        {4, v4, 1, 10, 6, 1200}, {5, v5, 1, 10, 4, 1500},
    };
    for (const auto& c : cases) {
        CGasAdsPressureOpt section(nullptr);
        // Switched on beforehand so that version 1, which has no first-dose group, is seen to
        // switch it off.
        section.m_firstDoseOn = 1;
        bool atEnd = false;
        ASSERT_TRUE(ReadVersioned(section, c.version, c.body, &atEnd)) << int(c.version);
        EXPECT_TRUE(atEnd) << int(c.version);
        EXPECT_EQ(section.m_secondDoseOn, 1);
        EXPECT_EQ(section.m_rangeMax, 500);
        EXPECT_EQ(section.m_firstDoseOn, c.firstOn) << int(c.version);
        EXPECT_EQ(section.m_firstDoseAmount, 0.01) << int(c.version);  // a stored 0 reads as 0.01
        EXPECT_EQ(section.m_maxVolumeInc, c.maxVolumeInc) << int(c.version);
        EXPECT_EQ(section.m_maxDecants.Get(), c.decants) << int(c.version);
        EXPECT_EQ(section.m_highPressureDelay.Get(), c.delay) << int(c.version);
    }
    CGasAdsPressureOpt section(nullptr);
    ASSERT_TRUE(ReadVersioned(section, 5, v5));
    std::string expected = v5;
    // The first-dose amount starts after the 26 bytes of the second group and the two-byte switch,
    // at offset 28. It was stored as 0 and read as 0.01, so the written bytes differ from the
    // input in these eight.
    expected.replace(28, 8, AdsorptiveBytes().f64(0.01).data);
    EXPECT_EQ(Written(section), std::string(1, '\x05') + expected);
}

// ---- Po and temperature ----

namespace {

// The table writes its own bytes, which keeps its format out of this test. Clearing first leaves
// exactly the two points that the version test counts.
std::string PsatTableBytes() {
    CPsatVsTDC table;
    table.Clear();
    table.Add(700, 76);
    table.Add(800, 78);
    std::ostringstream out;
    table.WriteToStream(out);
    return out.str();
}

// A body of version v with Po option `po`, temperature option `temp` and the given manifold
// pressure and bath temperature.
std::string PoAndTBody(std::uint8_t v, std::uint16_t po, std::uint16_t temp, double manifold, double bath) {
    AdsorptiveBytes b;
    b.u16(po).u16(temp);
    // From version 7 the interval is a double instead of a word, and the second Po and the ambient
    // temperature follow the bath temperature.
    if (v >= 7)
        b.f64(30).f64(750).f64(bath).f64(740).f64(296);
    else
        b.u16(30).f64(750).f64(bath);
    if (v <= 4)
        b.narrow("Ar", 4);
    else if (v == 5)
        b.narrow("Argon6", 6);
    else
        b.text(u"Ar");
    if (v >= 2 && v <= 5)
        b.narrow("Argon long", 41);
    else if (v >= 6)
        b.text(u"Argon");
    b.raw(PsatTableBytes());
    if (v >= 3) b.f64(manifold);
    // Versions 4 to 6 keep the ambient temperature here, after the manifold pressure. Its value of
    // 296.5 differs from the 296 used above, so the test can tell which place was read.
    if (v >= 4 && v <= 6) b.f64(296.5);
    if (v >= 9) b.f64(720);
    return b.data;
}

} // namespace

// Runs the same settings through all nine layouts, with values that need no correction. Fields a
// version does not store take defaults: 760 for the second and third Po, 900 for the manifold
// pressure, and a fixed long name in version 1.
TEST(PoAndTDC, EveryVersionLayoutAndItsRepairs) {
    for (std::uint8_t v = 1; v <= 9; ++v) {
        PoAndTDC section(nullptr, nullptr);
        bool atEnd = false;
        ASSERT_TRUE(ReadVersioned(section, v, PoAndTBody(v, 1, 0, 1000, 80), &atEnd)) << int(v);
        EXPECT_TRUE(atEnd) << int(v);
        EXPECT_EQ(section.m_interval.Get(), 30);
        EXPECT_EQ(section.m_enteredPo.Get(), 750);
        EXPECT_EQ(section.m_secondPo.Get(), v >= 7 ? 740.0 : 760.0) << int(v);
        EXPECT_EQ(section.m_shortName, v <= 4 ? u"Ar" : v == 5 ? u"Argon6" : u"Ar") << int(v);
        EXPECT_EQ(section.m_longName, v == 1 ? u"Old Sample File" : v <= 5 ? u"Argon long" : u"Argon") << int(v);
        EXPECT_EQ(section.m_psatTable.GetCount(), 2u);
        EXPECT_EQ(section.m_manifoldPressure, v >= 3 ? 1000.0 : 900.0) << int(v);
        const double ambient = v >= 7 ? 296.0 : v >= 4 ? 296.5 : DAmbientTemperature::Descriptor().defaultValue;
        EXPECT_EQ(section.m_ambient.Get(), ambient) << int(v);
        EXPECT_EQ(section.m_thirdPo.Get(), v >= 9 ? 720.0 : 760.0) << int(v);
    }

    struct Repair {
        std::uint8_t version;
        std::uint16_t po, temp;
        double manifold, bath;
        PoEnum expectPo;
        double expectManifold, expectBath;
    };
    // Option 2 with an entered temperature becomes the bath-temperature option in version 7 but
    // stays as stored in version 8, and also in version 7 when the temperature is calculated from
    // Po. The last row shows the value corrections: a manifold pressure of 0 becomes 900 and a
    // bath temperature of 0.5 becomes 1.0.
    const Repair repairs[] = {
        {7, 2, 0, 1000, 80, PoFromBathTemperature, 1000, 80},
        {8, 2, 0, 1000, 80, PoFromPsatTube, 1000, 80},
        {7, 2, 1, 1000, 80, PoFromPsatTube, 1000, 80},
        {9, 0, 0, 0, 0.5, PoEntered, 900, 1.0},
    };
    for (const auto& r : repairs) {
        PoAndTDC section(nullptr, nullptr);
        ASSERT_TRUE(ReadVersioned(section, r.version, PoAndTBody(r.version, r.po, r.temp, r.manifold, r.bath)));
        EXPECT_EQ(section.m_poOption, r.expectPo) << int(r.version);
        EXPECT_EQ(section.m_manifoldPressure, r.expectManifold);
        EXPECT_EQ(section.m_bathTemperature.Get(), r.expectBath);
    }

    PoAndTDC section(nullptr, nullptr);
    // Option 3 and in-range values trigger no correction, so the current version must return every
    // byte as it came.
    ASSERT_TRUE(ReadVersioned(section, 9, PoAndTBody(9, 3, 1, 1000, 80)));
    EXPECT_EQ(Written(section), std::string(1, '\x09') + PoAndTBody(9, 3, 1, 1000, 80));
}

// Option 4 uses the second Po under either temperature option. Options 1, 5 and 8 use the third
// Po, but only when the temperature is calculated from Po; the other combinations listed fall back
// to the entered value.
TEST(PoAndTDC, ActivePoFollowsTheOptions) {
    struct Case {
        PoEnum po;
        TempEnum temp;
        char which;  // 'e' entered, 's' second, 't' third
    };
    const Case cases[] = {
        {PoMeasured5, TempFromPo, 't'}, {PoMeasuredAtInterval, TempFromPo, 't'}, {PoMeasured8, TempFromPo, 't'},
        {PoMeasured4, TempFromPo, 's'}, {PoMeasured4, TempEntered, 's'},          {PoFromBathTemperature, TempFromPo, 'e'},
        {PoEntered, TempFromPo, 'e'},   {PoMeasured5, TempEntered, 'e'},
    };
    for (const auto& c : cases) {
        PoAndTDC section(nullptr, nullptr);
        section.m_poOption = c.po;
        section.m_tempOption = c.temp;
        // Three different values, so the number returned identifies the field that was chosen.
        section.m_enteredPo.Set(1);
        section.m_secondPo.Set(2);
        section.m_thirdPo.Set(3);
        const double expected = c.which == 't' ? 3 : c.which == 's' ? 2 : 1;
        EXPECT_EQ(section.GetActivePo(), expected) << c.po << " " << c.temp;
        section.SetActivePo(500);
        EXPECT_EQ(section.GetActivePo(), 500);
        // Reads the field directly, since a setter and getter that agreed on the wrong field would
        // pass the check before this one.
        EXPECT_EQ((c.which == 't' ? section.m_thirdPo : c.which == 's' ? section.m_secondPo : section.m_enteredPo).Get(), 500);
    }
    PoAndTDC section(nullptr, nullptr);
    section.m_poOption = PoMeasured4;
    // False is no request at all: the option stays. True overrides it.
    section.ForceEnteredPo(false);
    EXPECT_EQ(section.m_poOption, PoMeasured4);
    section.ForceEnteredPo(true);
    EXPECT_EQ(section.m_poOption, PoEntered);
    EXPECT_EQ(section.GetAmbientTemperature(), 298.0);  // no feature set: the fixed reference
}

TEST(PoAndTDC, SaturationTableAfterResetWrites165Bytes) {
    CPsatVsTDC table;
    table.Clear();
    table.Reset();
    // 1 + 4 + 10 × 16 = 165, with two doubles for each point.
    EXPECT_EQ(Written(table).size(), 165u);  // version byte, 32-bit count, ten points
}
