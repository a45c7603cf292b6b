#pragma once
// What the document-window tests share: a message log that answers by script, the main frame as
// a container sees it, and a fixture that shows that frame as the application's main window.

#include "FieldTestSupport.h"

#include "datafiles/tests/DataObjectFixture.h"
#include "editor/containers/CContainer.h"
#include "editor/containers/IContainerHost.h"
#include "platform/ui/MdiFrameWindow.h"

#include <deque>
#include <memory>
#include <vector>

// Answers the questions in the order given (the first answer when none is left) and keeps every
// text shown and recorded.
class ScriptedLogSink : public CLogUIInterface {
public:
    ScriptedLogSink(std::vector<CStr>* shown, std::deque<SLogAnswer>* answers, std::vector<CStr>* recorded)
        : shown_(shown), answers_(answers), recorded_(recorded) {}
    bool Open() override { return true; }
    bool OpenDatabase() override { return true; }
    std::vector<SLogEntry> Query(const CStr&, std::int64_t, std::int64_t, const std::vector<std::int32_t>&) override {
        return {};
    }
    bool WasClosedAbnormally() override { return false; }
    bool RecordEntry(const SLogEntry& entry) override {
        recorded_->push_back(entry.text);
        return true;
    }
    SLogAnswer ShowEntry(const SLogEntry& entry, ui::Window*) override {
        shown_->push_back(entry.text);
        if (answers_->empty()) return kAnswerFirst;
        const SLogAnswer a = answers_->front();
        answers_->pop_front();
        return a;
    }

private:
    std::vector<CStr>* shown_;
    std::deque<SLogAnswer>* answers_;
    std::vector<CStr>* recorded_;
};

// The main frame as a container sees it: a recording host whose Save As answers as told.
class HostFrame : public ui::MdiFrameWindow, public IContainerHost {
public:
    void RegisterModeless(IEditorContainer* c) override { registered.push_back(c); }
    void UnregisterModeless(IEditorContainer* c) override { std::erase(registered, c); }
    void ForgetPendingFile(const CFileSpec&) override { ++forgotten; }
    bool SaveContainerAs(CContainer&, bool) override {
        ++saveAsCalls;
        return saveAsAnswer;
    }
    std::vector<IEditorContainer*> registered;
    int forgotten = 0;
    int saveAsCalls = 0;
    bool saveAsAnswer = false;
};

// The main frame shown as the application's main window, type 300 registered as "Dravelin".
class ContainerWindowTest : public DataObjectTest {
protected:
    explicit ContainerWindowTest(ui::Rect mainRect = {0, 0, 900, 640}) : mainRect_(mainRect) {}
    void SetUp() override {
        DataObjectTest::SetUp();
        ui::Application::Instance();
        manager->RegisterApplicationName(300, u"Dravelin");
        ASSERT_EQ(InstallMessageLog(std::make_unique<ScriptedLogSink>(&shown, &answers, &recorded)), 3);
        ASSERT_TRUE(main.CreateFrame(u"Station", mainRect_));
        main.ShowWindow(ui::SW_SHOW);
        previousMain = ui::Application::Instance().GetMainWindow();
        ui::Application::Instance().SetMainWindow(main.GetHandle());
    }
    void TearDown() override {
        container.reset();
        ui::test::ProcessPending();
        ui::Application::Instance().SetMainWindow(previousMain);
        CloseMessageLog();
        DataObjectTest::TearDown();
    }

    std::vector<CStr> shown;
    std::vector<CStr> recorded;
    std::deque<SLogAnswer> answers;
    HostFrame main;
    ui::HWND previousMain = 0;
    std::unique_ptr<CContainer> container;
    ui::test::ModalScript script{ui::test::FailTest};

private:
    ui::Rect mainRect_;
};
