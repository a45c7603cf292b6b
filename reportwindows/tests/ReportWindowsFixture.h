#pragma once
// Shared by the tests of the page and item windows: small item windows registered for the item
// kinds, a host window, and the test platform's 96 dpi.

#include "report/model/CReportGraphData.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/ReportStyle.h"
#include "reportwindows/CReportDataItemViewBase.h"
#include "reportwindows/CReportModelFrame.h"
#include "reportwindows/CReportPageWin.h"
#include "reportwindows/IReportPageNumberCell.h"

#include "foundation/LogDispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/DC.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// An item window that records what it is told and printed.
class CTestItemWin : public CReportItemWnd {
public:
    // Update codes in order of arrival.
    std::vector<int> codes;
    std::vector<std::pair<int, ui::Rect>> printed;  // sheet, area
    // A test clears this to make the window refuse the focus even though its item is selectable.
    bool focusable = true;

    // The code is recorded before it is passed on, so updates set off by the dispatch itself
    // appear after the one that caused them.
    void OnItemUpdate(int code) override {
        codes.push_back(code);
        DispatchItemUpdate(code);
    }
    bool CreateItemWindow(CReportDataItemBase* item, ui::Window* parent) override {
        return CreateItemWindowWithStyle(item, parent, ui::WS_BORDER | ui::WS_TABSTOP | ui::WS_CLIPCHILDREN);
    }
    // One stub class serves several item kinds, so the answer comes from the item's type. Without
    // an item the cast yields null and the answer is false.
    bool IsGraphWindow() const override { return dynamic_cast<CReportGraphData*>(GetItem()) != nullptr; }
    bool CanFocus() const override { return focusable && IsSelectableItem(); }
    // Nothing is drawn: the call is only recorded, and the slice for that sheet is returned as the
    // printed area.
    ui::Rect PrintPage(ui::DC&, int page, const ui::Rect& area) override {
        printed.emplace_back(page, area);
        return GetSliceRect(page);
    }
    // For an item whose top is 12 this writes "top 12", while WriteTabSeparated starts with
    // "table" and a tab, so a test can tell which of the two was called.
    void WriteText(std::wostream& out) override { out << L"top " << GetItemRect().top; }
    // What the item is, in a pale fill: the real windows of each kind draw their content.
    std::u16string label = u"item";
    void OnPaint(ui::DC& dc) override {
        const ui::Rect r = GetClientRect();
        dc.FillSolidRect(r, ui::Rgb(246, 248, 252));
        dc.SetTextColor(ui::Rgb(40, 40, 40));
        dc.TextOut(6, 4, label);
    }
    void WriteTabSeparated(std::wostream& out) override { out << L"table\t" << GetItemRect().top << L"\r\n"; }
};

// The header's window: a page-number cell as text.
class CTestHeaderWin : public CTestItemWin, public IReportPageNumberCell {
public:
    CStr cell{u"Page"};
    // The cell's text at the moment of each print call. It is kept apart because the cell may be
    // restored afterwards, which would hide what was on the sheet.
    std::vector<std::u16string> shownWhilePrinted;

    CStr GetPageNumberCellText() const override { return cell; }
    // Each number becomes a single character, so 2 and 3 give "Page 2 of 3". This works for 0 to
    // 9, which limits tests to nine sheets.
    void SetPageNumberText(int sheet, int total) override {
        cell = CStr(u"Page " + std::u16string(1, static_cast<char16_t>(u'0' + sheet)) + u" of " +
                    std::u16string(1, static_cast<char16_t>(u'0' + total)));
    }
    void RestorePageNumberCellText(const CStr& text) override { cell = text; }
    // The text is captured first, then the base class records the sheet and area, so both lists
    // grow together and share their indexes.
    ui::Rect PrintPage(ui::DC& dc, int page, const ui::Rect& area) override {
        shownWhilePrinted.push_back(cell.Str());
        return CTestItemWin::PrintPage(dc, page, area);
    }
    void WriteText(std::wostream& out) override { out << L"header"; }
};

// The item is ignored here: the window receives it later, through CreateItemWindow.
inline std::shared_ptr<CReportDataItemViewBase> MakeTestItemWin(CReportDataItemBase*) {
    return std::make_shared<CTestItemWin>();
}
inline std::shared_ptr<CReportDataItemViewBase> MakeTestHeaderWin(CReportDataItemBase*) {
    return std::make_shared<CTestHeaderWin>();
}

// A message log for the test's scope whose questions are answered in turn (then Cancel); it
// keeps the questions' texts and every entry logged.
class CScriptedMessageLog {
public:
    // The sink keeps a plain pointer to this object, so the object must stay at its address for as
    // long as the sink is installed. The callback, when given, runs during each question, which
    // lets a test act while the question is open.
    explicit CScriptedMessageLog(std::vector<SLogAnswer> answers, std::function<void()> onAsk = {}) {
        auto sink = std::make_unique<Sink>();
        sink->owner = this;
        InstallMessageLog(std::move(sink));
        m_answers = std::move(answers);
        m_onAsk = std::move(onAsk);
    }
    std::vector<std::string> asked;
    std::vector<SLogEntry> logged;

private:
    struct Sink : CLogUIInterface {
        CScriptedMessageLog* owner = nullptr;
        bool Open() override { return true; }
        bool OpenDatabase() override { return false; }
        std::vector<SLogEntry> Query(const CStr&, std::int64_t, std::int64_t, const std::vector<std::int32_t>&) override { return {}; }
        bool WasClosedAbnormally() override { return false; }
        bool RecordEntry(const SLogEntry& entry) override {
            owner->logged.push_back(entry);
            return true;
        }
        // The text is stored before the callback runs, so the callback can already see it. The
        // count of questions then picks the answer: with two answers, the first two questions use
        // them in order and the third gets Cancel.
        SLogAnswer ShowEntry(const SLogEntry& entry, ui::Window*) override {
            owner->asked.push_back(entry.text.ToUtf8());
            if (owner->m_onAsk) owner->m_onAsk();
            const std::size_t n = owner->asked.size();
            return n <= owner->m_answers.size() ? owner->m_answers[n - 1] : kAnswerCancel;
        }
    };
    // As a member it is constructed before the constructor's body installs the sink, so the scope
    // already exists when the log changes.
    ScopedMessageLog m_scope;
    std::vector<SLogAnswer> m_answers;
    std::function<void()> m_onAsk;
};

class ReportWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first call creates the application object, which must exist before a window is made.
        ui::Application::Instance();
        ASSERT_TRUE(host_.Create(ui::WindowKind::Generic, u"host", ui::WS_VISIBLE, {0, 0, 1000, 800}, nullptr, 0));
    }
    // Destroying the window can leave messages queued, so they are handled here and do not reach
    // the next test.
    void TearDown() override {
        host_.DestroyWindow();
        ui::test::ProcessPending();
    }
    // Returns null when the page has no window for the item or when it is not a stub. The pointer
    // is borrowed and does not keep the window alive.
    static CTestItemWin* Win(CReportPageWin& page, const CReportDataItemBase* item) {
        return dynamic_cast<CTestItemWin*>(page.FindItemWindow(item).get());
    }
    static void SetRect(CReportDataItemBase* item, int l, int t, int r, int b) {
        item->SetRect(MakeItemRect(l, t, r, b), false);
    }

    // Members are built before SetUp and destroyed after TearDown in reverse order, so the style
    // and the makers are in force for the whole test, closing of windows included.
    ScopedReportStyle style_;
    ScopedReportItemViewMaker text_{typeid(CReportTextData), MakeTestItemWin};
    ScopedReportItemViewMaker table_{typeid(CReportTableData), MakeTestItemWin};
    ScopedReportItemViewMaker graph_{typeid(CReportGraphData), MakeTestItemWin};
    ScopedReportItemViewMaker header_{typeid(CReportHeaderData), MakeTestHeaderWin};
    ui::Window host_;
};

// Report frames under a main window of their own, made the application's main window for the
// test and given back after it.
class ReportFrameTest : public ReportWindowsTest {
protected:
    void SetUp() override {
        ReportWindowsTest::SetUp();
        ASSERT_TRUE(main_.CreateFrame(u"Station", {0, 0, 900, 700}));
        main_.ShowWindow(ui::SW_SHOW);
        previousMain_ = ui::Application::Instance().GetMainWindow();
        ui::Application::Instance().SetMainWindow(main_.GetHandle());
    }
    // The frames must close before their main window is destroyed, and the application gets its
    // former main window back before that handle becomes invalid.
    void TearDown() override {
        CloseAllReportFrames();
        ui::test::ProcessPending();
        ui::Application::Instance().SetMainWindow(previousMain_);
        main_.DestroyWindow();
        ReportWindowsTest::TearDown();
    }

    ui::MdiFrameWindow main_;
    ui::HWND previousMain_ = 0;
};
