// The schedule status strip over a schedule channel fed the unit's status: the percentage and
// its text, the step line and the wait text (paused, capped), the labels, and its picture.

#include "platform/sys/ProgramFolder.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/TestKit.h"
#include "schedule/run/CScrWndStatus.h"
#include "schedule/steps/CScrDVLCommentStep.h"
#include "schedule/steps/CScrDVLWait.h"
#include "schedule/tests/RunTestSupport.h"
#include "schedule/tests/UnitSteps.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using runtest::RecordingScrTransport;
using runtest::SStatus;

// The script under test has eight steps, indices 0 to 7. Index 3 is a timed wait of 90 seconds and
// the others are comments, so a test picks comment or wait behaviour by the step number it puts in
// a status.
class StatusStripTest : public runtest::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        RegisterPrepUnitSteps();
        for (int i = 0; i < 8; ++i) {
            if (i == 3) {
                auto wait = unitsteps::MakeAs<CScrDVLWait>(10);
                wait->waitType = 1;
                wait->seconds.Set(90);
                // Steps go in at ascending indices, so each insert appends and the loop index
                // stays the step's index.
                script.InsertStep(std::move(wait), static_cast<std::uint16_t>(i));
            } else {
                auto comment = unitsteps::MakeAs<CScrDVLCommentStep>(0);
                script.InsertStep(std::move(comment), static_cast<std::uint16_t>(i));
            }
        }
    }
    // Feeds one unit status to the transport, whose listeners, the strip among them, update before
    // this returns. The step counts from zero, so 8 of 8 means that all steps are done.
    void Status(std::uint8_t state, std::uint16_t step, bool paused = false) {
        SStatus s;
        s.state = state;
        s.step = step;
        s.paused = paused ? 1 : 0;
        transport.Answer(11, runtest::StatusBytes(s));
    }
    std::string Value1(const CScrWndStatus& strip) const { return strip.GetValue(1).ToUtf8(); }

    // Declared before the script and so destroyed after it: the steps go before the registries
    // they were registered with.
    ScopedStepRegistries registries;
    CScrAnlScript script{1};
    RecordingScrTransport transport;
};

TEST_F(StatusStripTest, PercentageOfStepsDoneInSinglePrecision) {
    CScrWndStatus strip(&transport, config);
    strip.SetScript(&script);
    // The step count that the percentage is divided by; it comes from the transport, not from the
    // strip's script.
    transport.SetScriptValue(8);
    transport.SetText(CStr(u"Leak check"), 0);
    Status(1, 2);
    EXPECT_EQ(strip.GetBarPercent(), 25);
    Status(1, 3);
    // 3 of 8 is 37.5 %, and the fraction is dropped, not rounded up.
    EXPECT_EQ(strip.GetBarPercent(), 37);
    EXPECT_EQ(strip.GetBarText().ToUtf8(), "37% of Steps Complete");
    EXPECT_EQ(strip.GetValue(0).ToUtf8(), "Leak check");
    Status(1, 5);
    EXPECT_EQ(Value1(strip), script.GetStatusText(5).ToUtf8());

    // The last step done: 100 % once, then the strip clears with the next status.
    Status(1, 8);
    EXPECT_EQ(strip.GetBarPercent(), 100);
    EXPECT_EQ(strip.GetBarText().ToUtf8(), "100% of Steps Complete");
    // Index 8 has no step of its own, so the line keeps the text of step 5, the last one reported.
    EXPECT_EQ(Value1(strip), script.GetStatusText(5).ToUtf8());
    EXPECT_EQ(strip.GetState(), 2);
    // The same status again, now with the strip in state 2, is what empties it.
    Status(1, 8);
    EXPECT_EQ(strip.GetBarPercent(), 0);
    EXPECT_TRUE(strip.GetBarText().IsEmpty());
    EXPECT_TRUE(strip.GetValue(1).IsEmpty());
}

TEST_F(StatusStripTest, NoStepCountIsNoProgressAndNoRunClearsTheStrip) {
    CScrWndStatus strip(&transport, config);
    strip.SetScript(&script);
    transport.SetScriptValue(0);
    Status(1, 0);
    // A count of zero must not be divided by; the strip shows 0 % with its text. State 0, by
    // contrast, removes the text altogether.
    EXPECT_EQ(strip.GetBarPercent(), 0);
    EXPECT_EQ(strip.GetBarText().ToUtf8(), "0% of Steps Complete");
    Status(0, 0);
    EXPECT_TRUE(strip.GetBarText().IsEmpty());
    EXPECT_TRUE(strip.GetValue(1).IsEmpty());
    // Outside service mode the step label is empty; other labels are.
    EXPECT_FALSE(strip.GetLabel(0).IsEmpty());
    EXPECT_TRUE(strip.GetLabel(1).IsEmpty());
    EXPECT_TRUE(strip.GetLabel(2).IsEmpty());
}

TEST_F(StatusStripTest, ATimedWaitCountsUpToItsLengthAndStandsStillWhilePaused) {
    CScrWndStatus strip(&transport, config);
    strip.SetScript(&script);
    transport.SetScriptValue(8);
    Status(1, 2);
    Status(1, 3);
    EXPECT_EQ(strip.GetWaitLength(), 90000u);
    // Step numbers are shown from one, so index 3 reads "4."; the wait length is held in
    // milliseconds but shown in seconds.
    EXPECT_EQ(Value1(strip), "4. Waiting 0 of 90 seconds");
    Tick(10000);
    EXPECT_EQ(Value1(strip), "4. Waiting 10 of 90 seconds");
    Status(1, 3, true);
    EXPECT_TRUE(strip.IsPaused());
    Tick(20000);
    Tick(500);
    // 20.5 seconds have passed under the pause and none of them count. The text is built afresh
    // here, so a line that was merely not refreshed could not pass.
    EXPECT_EQ(strip.BuildWaitText().ToUtf8(), "4. Waiting 10 of 90 seconds");
    Status(1, 3, false);
    Tick(5000);
    // 10 seconds before the pause plus 5 after it give 15, although 35.5 seconds have passed since
    // the wait began.
    EXPECT_EQ(Value1(strip), "4. Waiting 15 of 90 seconds");
    Tick(120000);
    Tick(500);
    // 15 plus 120 seconds would be 135; the count stops at the wait's length.
    EXPECT_EQ(Value1(strip), "4. Waiting 90 of 90 seconds");
}

TEST_F(StatusStripTest, SavesAScreenshotOfThePausedStrip) {
    CScrWndStatus strip(&transport, config);
    strip.SetScript(&script);
    transport.SetScriptValue(8);
    transport.SetText(CStr(u"Outgas rate check"), 0);
    Status(1, 3);
    Tick(30000);
    Status(1, 3, true);
    ui::FrameWindow frame;
    ASSERT_TRUE(frame.CreateFrame(u"Unit 1 - Schedule", {20, 20, 20 + CScrStatusView::PreferredWidth() + 16,
                                                          20 + CScrStatusView::PreferredHeight() + 40}));
    CScrStatusView* view = strip.CreateView(&frame, {0, 0, CScrStatusView::PreferredWidth(), CScrStatusView::PreferredHeight()});
    // Fatal, because the view is dereferenced below.
    ASSERT_NE(view, nullptr);
    frame.ShowWindow(ui::SW_SHOW);
    ui::test::ProcessPending();
    // The view is fitted to the client area the frame really got, then messages are pumped again
    // so that the new size is painted before the grab.
    view->SetBounds(frame.GetClientRect());
    ui::test::ProcessPending();
    EXPECT_EQ(strip.GetBarPercent(), 37);
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / "ScheduleStatusStrip.png";
    // An old picture must go first, or the size check could pass on a file from an earlier run.
    std::filesystem::remove(path);
    ASSERT_TRUE(ui::test::GrabFramedPng(frame.GetHandle(), path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 2000u);
}

} // namespace
