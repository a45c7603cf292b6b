// The start-time schedule checker on a stepped clock, with a plan behind the schedule seam.

#include "instrument/CInstConfigBase.h"
#include "instrument/CInstrumentComBase.h"
#include "instrument/CInstrumentSystemBase.h"
#include "instrument/ScheduleChecker.h"
#include "instrument/tests/InstrumentTestSupport.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKitGTest.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

namespace {

// The plan: four entries with windows, tests and flags; what the checker does to it is kept.
class SchedulePlan : public IScheduleDiagnosticData {
public:
    struct Entry {
        std::int64_t start = 0, end = 0;
        std::vector<CFileSpec> tests;
        std::uint16_t option = 0, minutes = 15;
        bool pending = false;
    };
    bool IsOpen() const override { return true; }
    bool Reload() override { return true; }
    bool Save() override {
        ++saves;
        return true;
    }
    void CreateResultFolders() override {}
    bool RunEditDialog() override { return false; }
    std::int64_t GetStartTime(int j) const override { return entries[static_cast<std::size_t>(j)].start; }
    std::int64_t GetEndTime(int j) const override { return entries[static_cast<std::size_t>(j)].end; }
    std::vector<CFileSpec> GetTests(int j) const override { return entries[static_cast<std::size_t>(j)].tests; }
    std::uint16_t GetOption(int j) const override { return entries[static_cast<std::size_t>(j)].option; }
    std::uint16_t GetMinutes(int j) const override { return entries[static_cast<std::size_t>(j)].minutes; }
    bool IsPending(int j) const override { return entries[static_cast<std::size_t>(j)].pending; }
    void SetPending(int j, bool on) override { entries[static_cast<std::size_t>(j)].pending = on; }
    int GetWeekday() const override { return weekday; }
    int GetDayOfMonthIndex() const override { return dayIndex; }
    void ClearEntry(int j) override {
        entries[static_cast<std::size_t>(j)] = Entry{};
        cleared.push_back(j);
    }
    std::vector<CFileSpec> PrepareSamples(int j, const CInstConfigBase&) override {
        started.push_back(j);
        return entries[static_cast<std::size_t>(j)].tests;
    }

    std::array<Entry, kEntries> entries;
    int weekday = 0, dayIndex = 0, saves = 0;
    std::vector<int> cleared, started;
};

class ScheduleSystem : public CInstrumentSystemBase {
public:
    using CInstrumentSystemBase::CInstrumentSystemBase;
    void LoadCalibration(const CFileSpec&) override {}
    void SaveCalibration(const CFileSpec&) override {}
    void WriteReport(CStr&) override {}
    void LoadPlan() { LoadDiagnosticData(); }
};

class ScheduleUnitConfig : public CInstConfigBase {
public:
    ScheduleUnitConfig() : CInstConfigBase(1, CStr(u"Dravelin"), CStr(u"Dravelin %d"), 3100) {}
};

using instrument_test::UtcSeconds;

class ScheduleCheckerTest : public instrument_test::InstrumentFixture {
protected:
    void SetUp() override {
        InstrumentFixture::SetUp();
        ValidDefaults("[Dravelin 1]\nSerial=4711\n");
        OpenMainFrame();
        hooks_.makeScheduleDiagnosticData = [this](const CFileSpec&, const std::shared_ptr<CInstConfigBase>&) {
            auto plan = std::make_unique<SchedulePlan>();
            plan_ = plan.get();
            return plan;
        };
        InstrumentHooks() = hooks_;
        system_ = new ScheduleSystem(new CInstrumentComBase);
        config_ = std::make_shared<ScheduleUnitConfig>();
        system_->AttachConfig(config_, 1);
        if (!plan_) system_->LoadPlan();
        ASSERT_NE(plan_, nullptr);
    }
    void TearDown() override {
        delete system_;
        ui::test::ProcessPending();
        InstrumentFixture::TearDown();
    }
    void Now(std::int64_t seconds) { clock.SetWallTime(seconds); }
    // An entry with one test and a window from (h1, m1) to (h2, m2) of some day.
    void Plan(int entry, int h1, int m1, int h2, int m2) {
        auto& e = plan_->entries[static_cast<std::size_t>(entry)];
        e.start = UtcSeconds(2020, 1, 1, h1, m1);
        e.end = UtcSeconds(2020, 1, 1, h2, m2);
        e.tests = {CFileSpec(CStr(u"/tmp/diag.smp"))};
    }
    CSchedStartOrNotDlg* Question() const {
        const auto& open = CSchedStartOrNotDlg::OpenQuestions();
        return open.empty() ? nullptr : open.back();
    }

    SInstrumentHooks hooks_;
    SchedulePlan* plan_ = nullptr;
    ScheduleSystem* system_ = nullptr;
    std::shared_ptr<ScheduleUnitConfig> config_;
};

TEST_F(ScheduleCheckerTest, WindowsOverMidnightAndDayRules) {
    Plan(2, 22, 0, 2, 0);
    const struct {
        int day, hour, minute;
        bool due;
    } daily[] = {{17, 23, 30, true}, {18, 1, 0, true}, {18, 3, 0, false}, {17, 21, 59, false}, {17, 22, 0, true}, {18, 2, 0, true}};
    for (const auto& c : daily)
        EXPECT_EQ(IsScheduleDue(*system_, 2, UtcSeconds(2024, 5, c.day, c.hour, c.minute)), c.due) << c.day << " " << c.hour;

    // Monthly on day 31: never in June, due on July 31.
    Plan(0, 0, 0, 23, 59);
    plan_->dayIndex = 30;
    for (int day = 1; day <= 30; ++day) EXPECT_FALSE(IsScheduleDue(*system_, 0, UtcSeconds(2024, 6, day, 12, 0))) << day;
    EXPECT_TRUE(IsScheduleDue(*system_, 0, UtcSeconds(2024, 7, 31, 12, 0)));
    // Weekly on Friday (5): 2024-05-17 is one, the 18th is not.
    Plan(1, 0, 0, 23, 59);
    plan_->weekday = 5;
    EXPECT_TRUE(IsScheduleDue(*system_, 1, UtcSeconds(2024, 5, 17, 12, 0)));
    EXPECT_FALSE(IsScheduleDue(*system_, 1, UtcSeconds(2024, 5, 18, 12, 0)));
    EXPECT_EQ(TimeOfDayMs(UtcSeconds(2024, 5, 17, 1, 2) + 3), 3723);
}

TEST_F(ScheduleCheckerTest, TheTimerWaitsForTheWindowOrAnHour) {
    const struct {
        int h1, m1, h2, m2;
        std::uint32_t interval;
    } cases[] = {
        {8, 0, 10, 0, 3'600'000},   // the window has ended for today
        {12, 30, 13, 0, 1'800'000},  // opens in half an hour: the wait is its start minus now
        {15, 0, 16, 0, 3'600'000},  // three hours away: cut to one
        {13, 59, 14, 30, 7'140'000},  // just under two hours away: kept
    };
    for (const auto& c : cases) {
        Now(UtcSeconds(2024, 5, 17, 12, 0));
        Plan(2, c.h1, c.m1, c.h2, c.m2);
        system_->CheckSchedules();
        ASSERT_TRUE(system_->GetScheduleTimer().IsActive());
        EXPECT_EQ(system_->GetScheduleTimer().GetInterval(), c.interval) << c.h1;
    }
    // No tests at all: the timer stays stopped.
    plan_->entries[2].tests.clear();
    system_->CheckSchedules();
    EXPECT_FALSE(system_->GetScheduleTimer().IsActive());
}

TEST_F(ScheduleCheckerTest, TwoDueEntriesOfferTheLowerAndADeclinedOneWaitsForTheNextDay) {
    Now(UtcSeconds(2024, 5, 17, 10, 30));
    Plan(2, 10, 0, 11, 0);
    Plan(3, 10, 0, 11, 0);
    const int saves = plan_->saves;
    system_->CheckSchedules();
    ASSERT_NE(Question(), nullptr);
    EXPECT_EQ(Question()->GetEntry(), 2);
    EXPECT_TRUE(plan_->entries[2].pending);
    EXPECT_EQ(plan_->saves, saves + 1);
    EXPECT_NE(Question()->GetText().Str().find(u"daily"), std::u16string::npos);
    EXPECT_NE(Question()->GetText().Str().find(u"/tmp/diag.smp : "), std::u16string::npos);
    const auto shots = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(ui::test::GrabFramedPng(Question()->GetHandle(), (shots / "ScheduleQuestion.png").string()));

    // Declined: the check runs again and offers the other due entry; entry 2 stays pending.
    Question()->SendMessage(ui::WM_COMMAND, ui::IDCANCEL);
    ui::test::ProcessPending();
    ASSERT_NE(Question(), nullptr);
    EXPECT_EQ(Question()->GetEntry(), 3);
    EXPECT_TRUE(plan_->entries[2].pending);
    Question()->Forget();
    ui::test::ProcessPending();

    // After the window the flag clears; the next day inside the window it is offered again.
    Now(UtcSeconds(2024, 5, 17, 11, 30));
    plan_->entries[3] = SchedulePlan::Entry{};
    system_->CheckSchedules();
    EXPECT_EQ(Question(), nullptr);
    EXPECT_FALSE(plan_->entries[2].pending);
    EXPECT_EQ(system_->GetScheduleTimer().GetInterval(), 3'600'000u);
    Now(UtcSeconds(2024, 5, 18, 10, 15));
    system_->CheckSchedules();
    ASSERT_NE(Question(), nullptr);
    EXPECT_EQ(Question()->GetEntry(), 2);
    EXPECT_TRUE(plan_->started.empty());
}

TEST_F(ScheduleCheckerTest, AWindowOverMidnightIsNotOfferedAgainAfterItsRun) {
    // 22:00 to 02:00, offered and run at 23:30: its end lies before 23:30 in the day, yet the
    // window is still open, so the next check must leave it started.
    Plan(2, 22, 0, 2, 0);
    plan_->entries[2].pending = true;
    for (int hour : {23, 1}) {
        Now(UtcSeconds(2024, 5, hour == 23 ? 17 : 18, hour, 30));
        system_->CheckSchedules();
        EXPECT_EQ(Question(), nullptr) << hour;
        EXPECT_TRUE(plan_->entries[2].pending) << hour;
    }
    Now(UtcSeconds(2024, 5, 18, 12, 0));
    system_->CheckSchedules();
    EXPECT_FALSE(plan_->entries[2].pending);
}

TEST_F(ScheduleCheckerTest, NoAnswerWithinAMinuteStartsTheRunAndAOnceEntryIsCleared) {
    Now(UtcSeconds(2024, 5, 17, 10, 30));
    Plan(3, 10, 0, 11, 0);
    system_->CheckSchedules();
    ASSERT_NE(Question(), nullptr);
    Tick(59'900);
    EXPECT_TRUE(plan_->started.empty());
    Tick(100);
    EXPECT_EQ(plan_->started, std::vector<int>{3});
    ui::test::ProcessPending();
    // The window went; the one-time entry was still pending, so it is cleared and saved.
    EXPECT_EQ(Question(), nullptr);
    EXPECT_EQ(plan_->cleared, std::vector<int>{3});
    EXPECT_TRUE(plan_->entries[3].tests.empty());
}

TEST_F(ScheduleCheckerTest, ABusyUnitPostponesTheOfferWithoutMarkingIt) {
    Now(UtcSeconds(2024, 5, 17, 10, 30));
    Plan(2, 10, 0, 11, 0);
    config_->SetBusy();
    OfferScheduledRun(*system_, 2);
    EXPECT_EQ(Question(), nullptr);
    EXPECT_FALSE(plan_->entries[2].pending);
    // The end of the busy state checks again.
    config_->ClearBusy();
    ui::test::ProcessPending();
    Tick(100);
    ASSERT_NE(Question(), nullptr);
    // OK starts the run at once.
    Question()->OnOkCommand();
    ui::test::ProcessPending();
    EXPECT_EQ(plan_->started, std::vector<int>{2});
    EXPECT_EQ(Question(), nullptr);
}

} // namespace
