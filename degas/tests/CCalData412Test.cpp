// A unit's calibration file: the 64-byte record, what a merge takes from the unit, the
// configuration dialog's texts and the four printout sections.

#include "instrument/tests/InstrumentTestSupport.h"

#include "datafiles/CFileManager.h"
#include "datafiles/CSubsetOptions.h"
#include "degas/calibration/CCalData412.h"
#include "foundation/CTimeStamp.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "foundation/tests/LocaleScope.h"
#include "instrument/CInstConfigBase.h"

#include <filesystem>
#include <sstream>

namespace {

// Writes two lowercase digits per byte, high half first, so 0x4c becomes "4c". The loop variable
// is unsigned because a negative char would index in front of the digit table.
std::string CalHex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Gives each test a file manager, registered subset options and, on request, a unit with its own
// folder. The scoped registry is a member, so it exists before SetUp registers into it and
// outlasts TearDown.
class CalDataTest : public instrument_test::InstrumentFixture {
protected:
    void SetUp() override {
        InstrumentFixture::SetUp();
        manager_ = CFileManager::CreateInstance(u"Dravelin");
        manager_->SetApplicationItems({{0, u"Dravelin", 2}});
        RegisterAllSubsetOptions();
    }
    // Undoes SetUp in reverse, so the file manager is gone before the base fixture is taken down.
    void TearDown() override {
        CFileManager::DeleteInstance();
        InstrumentFixture::TearDown();
    }
    // Unit 1 with the serial given; its hardware folder made unless told otherwise.
    std::shared_ptr<CInstConfigBase> Unit(const std::string& serial = "4711", bool makeFolder = true) {
        // The section name is the name pattern below with unit number 1 filled in, so the two must
        // change together. The defaults are put in place before the configuration is constructed.
        ValidDefaults("[Dravelin 1]\nSerial=" + serial + "\n");
        auto config = std::make_shared<CInstConfigBase>(1, CStr(u"Dravelin"), CStr(u"Dravelin %d"), 3100);
        if (makeFolder) std::filesystem::create_directories(config->GetHardwareFolder().ToUtf8());
        return config;
    }
    // Joins the four sections in a fixed order, which the expected texts of the tests repeat.
    static std::wstring Printed(const CCalData412& data) {
        std::wostringstream out;
        data.PrintVacuumGauge(out);
        data.PrintPressureOffset(out);
        data.PrintPressureScale(out);
        data.PrintServoValve(out);
        return out.str();
    }
    // Formats in local time, so the expected texts follow the time zone of the machine instead of
    // fixing one.
    static std::wstring Date(std::int32_t t) {
        CTimeStamp stamp;
        stamp.SetFromTime64(t);
        return ToWideText(stamp.FormatLocal());
    }

    ScopedSubsetOptionsRegistry options_;
    ScopedUnitChoices units_;
    CFileManager* manager_ = nullptr;
};

// The expected literal has 80 + 48 = 128 digits, two for each of the 64 bytes. A change to a
// default, to the field order or to the byte order shows up here.
TEST(SCalibrationRecord, TheDefaultsAre64GoldenBytes) {
    SCalibrationRecord record;
    // Float32 bit patterns as numpy writes them.
    EXPECT_EQ(CalHex(record.ToBytes()),
              "00000000000000008fc2754c4479a4360000000000000000d7a3704d1f85eb4a6f12833a00003e44"
              "00000000000000000080754400f07f458fc2754c0000804d");
    SCalibrationRecord other;
    other.offsetTime = 5;
    // One byte short is refused, and the record stays as it was: offsetTime keeps its 5 until the
    // full 64 bytes replace it with 0.
    EXPECT_FALSE(other.FromBytes(record.ToBytes().substr(0, 63)));
    EXPECT_EQ(other.offsetTime, 5);
    ASSERT_TRUE(other.FromBytes(record.ToBytes()));
    EXPECT_EQ(other.offsetTime, 0);
}

// With the folder there but no file yet, the data opens with defaults and without a message. The
// file itself is checked after Save.
TEST_F(CalDataTest, AFreshFileIsUncalibratedAndPrintsNone) {
    LocaleScope locale{"en_US.UTF-8"};
    auto config = Unit();
    CCalData412 data(config);
    EXPECT_TRUE(data.IsOpen());
    EXPECT_FALSE(data.IsFullyCalibrated());
    // Rows 1 and 3 read "None" while uncalibrated, the others are empty; in the calibrated test
    // below these two show the offset and the scale.
    const CStr expected[] = {u"", u"None", u"", u"None", u"", u""};
    for (int i = 0; i < CCalData412::kConfigControlCount; ++i) EXPECT_EQ(data.GetConfigText(i), expected[i]) << i;
    EXPECT_EQ(Printed(data), L"Vacuum Gauge:\r\n    None\r\n\r\nPressure Offset:\r\n    None\r\n\r\n"
                             L"Pressure Scale:\r\n    None\r\n\r\nServo Valve:\r\n    None\r\n\r\n");
    EXPECT_FALSE(Shown(u"could not"));
    EXPECT_TRUE(data.Save());
    EXPECT_TRUE(std::filesystem::exists(config->GetCalibrationFile().GetFullPath().ToUtf8()));
}

// Each row sets the unit's offset time and value against a stored time and the value 5.0. A newer
// or undated point (-1) wins and sets updated; an older one loses and sets older. At equal times
// the unit's value is taken without a flag: 7.0 replaces 5.0. Force takes even the older point and
// sets no flag.
TEST_F(CalDataTest, MergeTakesWhatIsNewerAndNeverTheAtmospherePoint) {
    constexpr std::int32_t kStored = 1'700'000'000;
    struct Case {
        const char* what;
        std::int32_t unitTime;
        float unitOffset;
        bool force;
        bool older, updated, dated;
        std::int32_t offsetTime;
        float offset;
    };
    // Read once for all rows, so the expected dates hold only while the test clock stands still.
    const std::int32_t now = static_cast<std::int32_t>(clock.WallTime());
    // The forced row has to stay last. The merges are saved to one file, and the loop does not
    // reset the atmosphere point, so a row after it would start with the forced atmosphere time
    // instead of 0.
    const Case cases[] = {
        {"older", kStored - 10, 1.0f, false, true, false, false, kStored, 5.0f},
        {"equal, other value", kStored, 7.0f, false, false, false, false, kStored, 7.0f},
        {"equal, same value", kStored, 5.0f, false, false, false, false, kStored, 5.0f},
        {"newer", kStored + 10, 8.0f, false, false, true, false, kStored + 10, 8.0f},
        {"never set", -1, 9.0f, false, false, true, true, now, 9.0f},
        {"forced older", kStored - 10, 1.0f, true, false, false, false, kStored - 10, 1.0f},
    };
    auto config = Unit();
    for (const Case& c : cases) {
        auto data = std::make_unique<CCalData412>(config);
        SCalibrationRecord& stored = data->GetRecord();
        stored.offsetTime = stored.scaleTime = stored.servoLowTime = stored.servoHighTime = stored.gaugeVacTime = kStored;
        stored.offset = 5.0f;
        SCalibrationRecord unit;
        // Starting from a copy of the stored record makes the offset and the atmosphere point the
        // only differences, so no other point can set a flag.
        unit.FromBytes(stored.ToBytes());
        unit.offsetTime = c.unitTime;
        unit.offset = c.unitOffset;
        unit.gaugeAtmTime = kStored + 100;
        unit.gaugeAtmReading = 1.0f;
        // All three start as true, so a merge that failed to clear them would be noticed.
        bool older = true, updated = true, dated = true;
        data->MergeFromUnit(unit, older, updated, dated, c.force);
        EXPECT_EQ(older, c.older) << c.what;
        EXPECT_EQ(updated, c.updated) << c.what;
        EXPECT_EQ(dated, c.dated) << c.what;
        EXPECT_EQ(stored.offsetTime, c.offsetTime) << c.what;
        EXPECT_EQ(stored.offset, c.offset) << c.what;
        // In each row the unit's atmosphere time is 100 seconds newer than the stored points, yet
        // it is taken with force alone, as 1,700,000,100; otherwise the 0 stays.
        EXPECT_EQ(stored.gaugeAtmTime, c.force ? kStored + 100 : 0) << c.what;
        if (c.unitTime == -1) {
            EXPECT_EQ(unit.offsetTime, now) << "the unit's copy is dated too";
        }
        // Every merge is saved: the file reads back the same.
        const std::string saved = stored.ToBytes();
        // Released before the file is opened again, so the comparison is with what was written and
        // not with the object in memory.
        data.reset();
        CCalData412 reread(config);
        EXPECT_EQ(reread.GetRecord().ToBytes(), saved) << c.what;
    }
    // A later -1 is dated by the clock as it stands then.
    clock.Advance(60'000);
    CCalData412 data(config);
    SCalibrationRecord unit;
    unit.servoHighTime = -1;
    bool older = false, updated = false, dated = false;
    data.MergeFromUnit(unit, older, updated, dated, false);
    EXPECT_TRUE(dated);
    EXPECT_EQ(data.GetRecord().servoHighTime, static_cast<std::int32_t>(clock.WallTime()));
    EXPECT_EQ(unit.servoHighTime, static_cast<std::int32_t>(clock.WallTime()));
    EXPECT_GT(unit.servoHighTime, now);
    // A group point compares its two values as a pair.
    unit.servoHighCounts = 1.0f;
    // The merge above left both sides with the same time, so the equal-time rule applies: the new
    // count is stored and updated stays false.
    data.MergeFromUnit(unit, older, updated, dated, false);
    EXPECT_FALSE(updated);
    EXPECT_EQ(data.GetRecord().servoHighCounts, 1.0f);
}

// The five times are one second apart, so each printed date tells which field it came from: the
// servo section must show kT + 4, the high point, not kT + 3. Locale and pressure unit are fixed
// because the expected texts contain separators and mmHg.
TEST_F(CalDataTest, PrintoutsAndDialogTextsOfACalibratedUnit) {
    LocaleScope locale{"en_US.UTF-8"};
    GetUnitSelectionGasPressure()->SelectByLabel(u"mmHg");
    constexpr std::int32_t kT = 1'700'000'000;
    auto config = Unit();
    CCalData412 data(config);
    SCalibrationRecord& r = data.GetRecord();
    r.offsetTime = kT;
    r.scaleTime = kT + 1;
    r.gaugeVacTime = kT + 2;
    r.servoLowTime = kT + 3;
    r.servoHighTime = kT + 4;
    // The curve test below gives 33.79 for this reading, which the printout rounds to 34.
    r.gaugeVacReading = 200000000.0f;
    EXPECT_TRUE(data.IsFullyCalibrated());
    const std::wstring expected =
        L"Vacuum Gauge:\r\n    Date:              " + Date(kT + 2) +
        L"\r\n    Nominal    = 34 mmHg, Actual = 1 mmHg\r\n\r\n"
        L"Pressure Offset:\r\n    Date:              " + Date(kT) +
        L"\r\nNominal=0.00 mmHg\r\n\r\n"
        L"Pressure Scale:\r\n    Date:              " + Date(kT + 1) +
        L"\r\n    Percent of Nominal = 100.00\r\n\r\n"
        L"Servo Valve:\r\n    Date:              " + Date(kT + 4) +
        L"\r\n    Low Point:      Nominal = 0.0 mmHg      Actual = 0.0 mmHg      High Point:     Nominal = 1,000.0 mmHg"
        L"      Actual = 1,000.0 mmHg  \r\n\r\n";
    EXPECT_EQ(Printed(data), expected);
    EXPECT_EQ(ToWideText(data.GetConfigText(0)), Date(kT));
    EXPECT_EQ(data.GetConfigText(1), CStr(u"0.00 mmHg"));
    EXPECT_EQ(data.GetConfigText(3), CStr(u"100.00 %"));
    EXPECT_FALSE(data.GetConfigText(5).IsEmpty());

    // The servo printout needs only the later time; the dialog's row needs both.
    r.servoLowTime = 0;
    EXPECT_FALSE(data.IsFullyCalibrated());
    EXPECT_TRUE(data.GetConfigText(5).IsEmpty());
    std::wostringstream servo;
    data.PrintServoValve(servo);
    EXPECT_NE(servo.str().find(Date(kT + 4)), std::wstring::npos);
}

// The reading falls as the pressure rises, and beyond the ends of the curve the result is held at
// the limit: 260000000 lies above the first point and gives 1, while 0 lies below the last and
// gives 1000. The function returns a thousandth of the listed figures, hence the factor.
TEST(CalGaugeNominal, FollowsTheStandardCurveWithinItsLimits) {
    // Against numpy.interp on the same curve.
    const std::pair<double, double> cases[] = {
        {252329328.0, 1.0},        {250000000.0, 2.985484102222899}, {200000000.0, 33.79070982542267},
        {150000000.0, 82.78606473813397}, {100000000.0, 175.81397880296387}, {7717519.5, 1000.0},
        {260000000.0, 1.0},        {0.0, 1000.0},
    };
    for (const auto& [reading, expected] : cases)
        EXPECT_NEAR(CalGaugeNominalPressure(reading) * 1000.0, expected, 1e-9) << reading;
}

// Leaving out the hardware folder makes both opening and saving fail. The demo serial must fail
// without a message, the ordinary one with the full path in it.
TEST_F(CalDataTest, FileFailuresAreShownWithTheFileTheyConcern) {
    {
        auto config = Unit("DEMO1", false);
        CCalData412 data(config);
        EXPECT_FALSE(data.IsOpen());
        EXPECT_FALSE(Shown(u"could not be opened")) << "never for the demo unit";
    }
    auto config = Unit("4711", false);
    CCalData412 data(config);
    EXPECT_FALSE(data.IsOpen());
    EXPECT_TRUE(Shown(u"could not be opened"));
    EXPECT_TRUE(Shown(config->GetCalibrationFile().GetFullPath().Str()));
    // Cleared so that the path checked below can only come from the write message, not from the
    // earlier one about opening.
    shown.clear();
    EXPECT_FALSE(data.Save());
    EXPECT_TRUE(Shown(u"could not be written"));
    EXPECT_TRUE(Shown(config->GetCalibrationFile().GetFullPath().Str()));
}

} // namespace
