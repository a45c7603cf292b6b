#pragma once
// Document windows whose pages take files from file combos: the combo sandbox with the files'
// own attributes, a message log that answers by script, and the main frame as the application's
// main window.

#include "ContainerTestSupport.h"
#include "FileComboTestSupport.h"

#include "editor/lists/CFileSelectComboField.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

class FileComboWindowTest : public FileComboTest {
protected:
    void SetUp() override {
        FileComboTest::SetUp();
        CFolderAttributeDb::Reader() = nullptr;  // the files' own attributes
        ASSERT_EQ(InstallMessageLog(std::make_unique<ScriptedLogSink>(&shown, &answers, &recorded)), 3);
        ASSERT_TRUE(main.CreateFrame(u"Station", frameRect));
        main.ShowWindow(ui::SW_SHOW);
        previousMain_ = ui::Application::Instance().GetMainWindow();
        ui::Application::Instance().SetMainWindow(main.GetHandle());
    }
    void TearDown() override {
        container.reset();
        ui::test::ProcessPending();
        ui::Application::Instance().SetMainWindow(previousMain_);
        CloseMessageLog();
        FileComboTest::TearDown();
    }
    // Some text shown or recorded contains `part`.
    bool Reported(std::u16string_view part) const {
        for (const auto* texts : {&shown, &recorded})
            for (const CStr& text : *texts)
                if (text.Str().find(part) != std::u16string::npos) return true;
        return false;
    }

    ui::Rect frameRect{0, 0, 900, 640};  // set before SetUp for another size
    HostFrame main;
    std::unique_ptr<CContainer> container;
    std::vector<CStr> shown;
    std::vector<CStr> recorded;
    std::deque<SLogAnswer> answers;

private:
    ui::HWND previousMain_ = 0;
};
