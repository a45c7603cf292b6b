#pragma once
// A main frame that publishes its menu's commands and updates as the program's does, a message
// log that answers questions from a script, a stepped clock and a fresh software-timer list.

#include "datafiles/tests/DefaultsFixture.h"

#include "editor/CVHMenu.h"
#include "foundation/CSoftTimer.h"
#include "instrument/InstrumentHooks.h"
#include "platform/sys/Clock.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Messages.h"
#include "resources/ids/PlatformUi.h"

#include <ctime>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace instrument_test {

class PublishingFrame : public ui::FrameWindow {
public:
    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override {
        CVHMenu* menu = CVHMenu::FromWindow(*this);
        if (menu && msg == ui::WM_COMMAND && lParam == 0 && ui::LoWord(wParam) != 0) {
            menu->FireCommand(this, ui::LoWord(wParam), 0, nullptr);
            return 0;
        }
        if (msg >= 1334 && msg <= 1344) startupMessages.push_back(static_cast<int>(msg));
        return ui::FrameWindow::WindowProc(msg, wParam, lParam);
    }
    std::vector<int> startupMessages;
};

// Shows nothing: answers the questions in order (No when none is left) and keeps every text.
class AnsweringLogSink : public CLogUIInterface {
public:
    AnsweringLogSink(std::deque<SLogAnswer>* answers, std::vector<SLogEntry>* shown) : answers_(answers), shown_(shown) {}
    bool Open() override { return true; }
    bool OpenDatabase() override { return true; }
    std::vector<SLogEntry> Query(const CStr&, std::int64_t, std::int64_t, const std::vector<std::int32_t>&) override { return {}; }
    bool WasClosedAbnormally() override { return false; }
    bool RecordEntry(const SLogEntry& entry) override {
        shown_->push_back(entry);
        return true;
    }
    SLogAnswer ShowEntry(const SLogEntry& entry, ui::Window*) override {
        shown_->push_back(entry);
        if (answers_->empty()) return kAnswerSecond;
        SLogAnswer a = answers_->front();
        answers_->pop_front();
        return a;
    }

private:
    std::deque<SLogAnswer>* answers_;
    std::vector<SLogEntry>* shown_;
};

class InstrumentFixture : public DefaultsFixture {
protected:
    void SetUp() override {
        DefaultsFixture::SetUp();
        InstallMessageLog(std::make_unique<AnsweringLogSink>(&answers, &shown));
    }
    void TearDown() override {
        CloseMainFrame();
        DefaultsFixture::TearDown();
    }
    // A main window with the program's menu class over the test menu.
    void OpenMainFrame() {
        frame = std::make_unique<PublishingFrame>();
        ASSERT_TRUE(frame->CreateFrame(u"Main", {10, 10, 610, 410}));
        if (!menu.GetHandle()) {
            ASSERT_TRUE(menu.LoadMenu(res::IDR_UI_TEST_MENU));
        }
        ASSERT_TRUE(frame->SetMenu(&menu));
        ui::Application::Instance().SetMainWindow(frame->GetHandle());
    }
    void CloseMainFrame() {
        if (!frame) return;
        frame->SetMenu(nullptr);
        ui::Application::Instance().SetMainWindow(0);
        frame.reset();
    }
    // Steps the clock and runs one pass of the software timers.
    void Tick(std::uint32_t milliseconds = 100) {
        clock.Advance(milliseconds);
        CSoftTimer::OnTick();
    }
    int Command(unsigned id) { return menu.FireCommand(nullptr, id, 0, nullptr); }
    int Update(unsigned id) { return menu.FireUpdate(nullptr, id, 0, nullptr); }
    bool Shown(std::u16string_view part) const {
        for (const SLogEntry& e : shown)
            if (e.text.Str().find(part) != std::u16string::npos) return true;
        return false;
    }

    sys::SteppedClock clock{1000, 1'715'947'200};  // 2024-05-17 12:00:00 UTC
    sys::ScopedClock scopedClock{clock};
    CScopedSoftTimerList timers;
    ScopedInstrumentHooks hooks;
    std::deque<SLogAnswer> answers;
    std::vector<SLogEntry> shown;
    std::unique_ptr<PublishingFrame> frame;
    CVHMenu menu;
};

// Seconds of a UTC (= local on the stepped clock) date and time.
inline std::int64_t UtcSeconds(int year, int month, int day, int hour, int minute, int second = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return static_cast<std::int64_t>(timegm(&t));
}

} // namespace instrument_test
