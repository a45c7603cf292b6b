// The scheduled-diagnostic plan on a stepped clock: its defaults, its windows, the started
// flags, its record byte for byte and its file.

#include "datafiles/tests/DataObjectFixture.h"
#include "foundation/BinaryStream.h"
#include "instrument/tests/InstrumentTestSupport.h"
#include "platform/sys/Clock.h"
#include "schedule/scheddiag/CScrScheduleDiagnosticData.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using instrument_test::UtcSeconds;

// Plans live in the test's own folder, and the clock stands at noon UTC on 17 May 2024. Tests pass
// the moment they ask about explicitly, so no result depends on the real time.
class ScheduleDiagnosticPlanTest : public DataObjectTest {
protected:
    // A second name gives a second plan on another file, for reading one plan's bytes into a plan
    // that never held them.
    std::unique_ptr<CScrScheduleDiagnosticData> Plan(const char* name = "scheddiagtests4711.dat") {
        return std::make_unique<CScrScheduleDiagnosticData>(Spec(dir / name), nullptr);
    }
    // The date is arbitrary and differs from the dates asked about later, which shows that only
    // hours and minutes count.
    void Window(CScrScheduleDiagnosticData& plan, int i, int h1, int m1, int h2, int m2) {
        plan.GetSchedule(i).windowStart = UtcSeconds(2020, 3, 4, h1, m1);
        plan.GetSchedule(i).windowEnd = UtcSeconds(2020, 3, 4, h2, m2);
    }
    sys::SteppedClock clock{0, UtcSeconds(2024, 5, 17, 12, 0)};
    sys::ScopedClock scoped{clock};
};

TEST_F(ScheduleDiagnosticPlanTest, AFreshFileHoldsTheDefaults) {
    auto plan = Plan();
    EXPECT_TRUE(plan->IsOpen());
    EXPECT_TRUE(plan->AllListsEmpty());
    const std::int64_t midnight1971 = UtcSeconds(1971, 1, 1, 0, 0);
    // An untouched window starts and ends at the same midnight, and the checks below expect that
    // for all four schedules.
    EXPECT_EQ(CScrScheduleDiagnosticData::DefaultWindowTime(), midnight1971);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(plan->GetSchedule(i).windowStart, midnight1971);
        EXPECT_EQ(plan->GetSchedule(i).windowEnd, midnight1971);
        EXPECT_EQ(plan->GetSchedule(i).askMinutes, 15);
        EXPECT_FALSE(plan->GetAsk(i));
        EXPECT_FALSE(plan->IsStarted(i));
        EXPECT_EQ(plan->GetScriptCount(i), 0);
    }
    EXPECT_EQ(plan->GetSelection(), 0);
    EXPECT_EQ(plan->GetWeekday(), 0);
    EXPECT_EQ(plan->GetMonthDay(), 0);
}

TEST_F(ScheduleDiagnosticPlanTest, WindowsCountTheTimeOfDayOnly) {
    auto plan = Plan();
    // The end is earlier in the day than the start, so this window runs over midnight from 22:00
    // to 02:00.
    Window(*plan, 2, 22, 0, 2, 0);
    // Start and end are equal, which leaves a window of one second: 08:00:00 is in, while 07:59:59
    // and 08:00:01 are out.
    Window(*plan, 1, 8, 0, 8, 0);
    // Both ends belong to the window. 22:00:00 and 02:00:00 are in, and 02:00:01 is the first
    // second out.
    const struct {
        int schedule, day, hour, minute, second;
        bool in;
    } cases[] = {
        {2, 17, 23, 30, 0, true}, {2, 18, 1, 0, 0, true},  {2, 17, 12, 0, 0, false}, {2, 17, 22, 0, 0, true},
        {2, 18, 2, 0, 0, true},   {2, 18, 2, 0, 1, false}, {1, 17, 8, 0, 0, true},   {1, 17, 8, 0, 1, false},
        {1, 17, 7, 59, 59, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plan->InWindow(c.schedule, UtcSeconds(2024, 5, c.day, c.hour, c.minute, c.second)), c.in)
            << c.schedule << " " << c.hour << ":" << c.minute << ":" << c.second;
}

TEST_F(ScheduleDiagnosticPlanTest, AStartedFlagClearsOnlyOutsideItsWindow) {
    auto plan = Plan();
    Window(*plan, 2, 22, 0, 2, 0);
    Window(*plan, 0, 9, 0, 10, 0);
    plan->SetStarted(2, true);
    plan->SetStarted(0, true);
    // 23:30 lies in the window over midnight although its end (02:00) comes earlier in the day:
    // the flag stays, so the schedule does not run again after its run.
    plan->ClearStartedFlags(UtcSeconds(2024, 5, 17, 23, 30));
    EXPECT_TRUE(plan->IsStarted(2));
    // 23:30 is outside 09:00 to 10:00, so this flag goes in the same call that keeps the other
    // one.
    EXPECT_FALSE(plan->IsStarted(0));
    // One o'clock on the next day is still the same window, so a change of date alone does not
    // clear the flag.
    plan->ClearStartedFlags(UtcSeconds(2024, 5, 18, 1, 0));
    EXPECT_TRUE(plan->IsStarted(2));
    plan->ClearStartedFlags(UtcSeconds(2024, 5, 18, 12, 0));
    EXPECT_FALSE(plan->IsStarted(2));
}

TEST_F(ScheduleDiagnosticPlanTest, TheRecordByteForByteAndBack) {
    auto plan = Plan();
    // Eight different bytes, so a swapped or shortened write shows up in the comparison. The -2
    // below does the same for the sign.
    plan->GetSchedule(0).windowStart = 0x0102030405060708;
    plan->GetSchedule(0).windowEnd = -2;
    plan->GetSchedule(0).scripts = {CFileSpec(CStr(u"/d/a.KRX-412"))};
    plan->GetSchedule(0).ask = 1;
    plan->GetSchedule(0).askMinutes = 45;
    plan->SetStarted(0, true);
    for (int i = 1; i < 4; ++i) plan->ResetSchedule(i);
    plan->SetSelection(3);
    plan->SetWeekday(6);
    plan->SetMonthDay(30);

    std::ostringstream out;
    ASSERT_TRUE(plan->WriteToStream(out));
    std::string expected;
    {
        std::ostringstream e;
        // The expected bytes are put together by hand, little-endian: a version byte, then for
        // each schedule its start, end, script count and scripts.
        WriteLE<std::uint8_t>(e, 1);
        WriteLE<std::int64_t>(e, 0x0102030405060708);
        WriteLE<std::int64_t>(e, -2);
        WriteLE<std::uint32_t>(e, 1);
        CFileSpec(CStr(u"/d/a.KRX-412")).Write(e);
        // Three 16-bit values close a schedule's part: ask, minutes and the started flag.
        for (std::uint16_t v : {1, 45, 1}) WriteLE<std::uint16_t>(e, v);
        const std::int64_t midnight = UtcSeconds(1971, 1, 1, 0, 0);
        for (int i = 1; i < 4; ++i) {
            WriteLE<std::int64_t>(e, midnight);
            WriteLE<std::int64_t>(e, midnight);
            WriteLE<std::uint32_t>(e, 0);
            for (std::uint16_t v : {0, 15, 0}) WriteLE<std::uint16_t>(e, v);
        }
        // The selection takes four bytes, the weekday and the day of the month two each. They
        // follow the four schedules once.
        WriteLE<std::int32_t>(e, 3);
        WriteLE<std::uint16_t>(e, 6);
        WriteLE<std::uint16_t>(e, 30);
        expected = e.str();
    }
    EXPECT_EQ(out.str(), expected);

    auto other = Plan("other.dat");
    std::istringstream in(out.str());
    ASSERT_TRUE(other->ReadFromStream(in));
    std::ostringstream again;
    other->WriteToStream(again);
    // Writing what was read must give the same bytes, so a field that reading dropped or changed
    // is found without comparing each one.
    EXPECT_EQ(again.str(), expected);
}

TEST_F(ScheduleDiagnosticPlanTest, BadRecordsAreRefusedWithoutLargeAllocations) {
    auto plan = Plan();
    plan->GetSchedule(1).scripts = {CFileSpec(CStr(u"/d/b.KRX-412"))};
    std::ostringstream out;
    plan->WriteToStream(out);
    const std::string good = out.str();
    // Truncated anywhere, or a script count far beyond the bytes: not read.
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{20}, good.size() - 1}) {
        auto other = Plan("other.dat");
        std::istringstream in(good.substr(0, n));
        EXPECT_FALSE(other->ReadFromStream(in)) << n;
    }
    std::string huge = good;
    // Schedule 0 now claims 4,294,967,295 scripts. The reader must refuse before it reserves room
    // for them.
    huge[17] = huge[18] = huge[19] = huge[20] = char(0xFF);
    auto other = Plan("other.dat");
    std::istringstream in(huge);
    EXPECT_FALSE(other->ReadFromStream(in));
}

TEST_F(ScheduleDiagnosticPlanTest, TheFileKeepsThePlanAndResetScheduleEmptiesOne) {
    {
        // The seam lives in its own block, so the plan opened after it can know only what reached
        // the file.
        CScrScheduleDiagnosticSeam seam(Spec(dir / "plan.dat"), nullptr);
        ASSERT_TRUE(seam.IsOpen());
        auto& plan = seam.GetData();
        plan.GetSchedule(3).scripts = {CFileSpec(CStr(u"/d/once.KRX-412"))};
        plan.GetSchedule(3).askMinutes = 60;
        plan.SetStarted(3, true);
        plan.SetWeekday(2);
        ASSERT_TRUE(seam.Save());
        // With a script in its list the schedule is pending, and its started flag does not change
        // that.
        EXPECT_TRUE(seam.IsPending(3));
        EXPECT_EQ(seam.GetMinutes(3), 60);
        EXPECT_EQ(seam.GetWeekday(), 2);
        // Edited in memory, then read back from the file: the edit is gone.
        plan.SetWeekday(5);
        ASSERT_TRUE(seam.Reload());
        EXPECT_EQ(plan.GetWeekday(), 2);
        // The one-time schedule after its question: emptied and not started.
        seam.ClearEntry(3);
        EXPECT_TRUE(plan.AllListsEmpty());
        EXPECT_FALSE(plan.IsStarted(3));
        EXPECT_EQ(plan.GetSchedule(3).askMinutes, 15);
        plan.GetSchedule(2).scripts = {CFileSpec(CStr(u"/d/daily.KRX-412"))};
        ASSERT_TRUE(seam.Save());
    }
    CScrScheduleDiagnosticSeam again(Spec(dir / "plan.dat"), nullptr);
    // The second Save stored the daily script and the emptied one-time schedule, while the weekday
    // from the first one is still there.
    EXPECT_EQ(again.GetTests(2).size(), 1u);
    EXPECT_TRUE(again.GetTests(3).empty());
    EXPECT_EQ(again.GetWeekday(), 2);
}

TEST_F(ScheduleDiagnosticPlanTest, ResultFoldersNeedTheFileSubsystem) {
    // Without the program's folders (and for a selection outside 0 to 3) there is no folder.
    EXPECT_TRUE(CScrScheduleDiagnosticData::GetResultFolder(0).IsEmpty());
    EXPECT_TRUE(CScrScheduleDiagnosticData::GetResultFolder(4).IsEmpty());
    EXPECT_TRUE(CScrScheduleDiagnosticData::GetResultFolder(-1).IsEmpty());
}

} // namespace
