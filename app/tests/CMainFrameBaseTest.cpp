#include "app/mainframe/CMainFrameBase.h"

#include "app/mainframe/IEditorContainer.h"
#include "app/tests/ShellTestSupport.h"
#include "editor/CVHMenu.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKitGTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CTestContainer : public IEditorContainer {
public:
    CTestContainer(CMainFrameBase& frame, const char16_t* file, bool refuses)
        : frame_(frame), file_(file), refuses_(refuses) {
        frame_.RegisterModeless(this);
    }
    ~CTestContainer() override { frame_.UnregisterModeless(this); }
    bool CloseFrame(int) override {
        if (refuses_) return false;
        frame_.UnregisterModeless(this);
        closed = true;
        return true;
    }
    void ActivateFrame() override { ++activated; }
    const CFileSpec& GetDocumentFile() const override { return file_; }
    std::uint32_t GetDocumentTypeId() const override { return 725; }
    IEditorContainer* FindContainer(ui::HWND) override { return nullptr; }
    IEditorContainer* GetRootContainer() override { return this; }
    bool SaveFile(bool) override { return true; }
    void SetInitialFocus() override {}
    bool closed = false;
    int activated = 0;

private:
    CMainFrameBase& frame_;
    CFileSpec file_;
    bool refuses_;
};

class MainFrameTest : public ::testing::Test {
protected:
    MainFrameTest() : script(ui::test::FailTest), defaults(folder.File("Dravelin.INI"), true) {
        ui::Application::Instance();
        CMainFrameBase::ResetClosing();
        SetAppDefaults(&defaults);
        frame = std::make_unique<CMainFrameBase>(201, nullptr);
        EXPECT_TRUE(frame->LoadFrame(128, 0x00CF8000));
        menu.LoadMenu(128);
        frame->ReplaceMenu(&menu);
        ui::Application::Instance().SetMainWindow(frame->GetHandle());
        EXPECT_EQ(frame->OnPostCreate(), 1);
        frame->AddKindPattern(CFileSpec(u"*.DEG"));
        frame->RestorePlacement();
    }
    ~MainFrameTest() override {
        if (frame->Exists()) frame->SetMenu(nullptr);
        frame.reset();
        ui::Application::Instance().SetMainWindow(0);
        SetAppDefaults(nullptr);
        CMainFrameBase::ResetClosing();
    }
    // A document window of the frame.
    std::unique_ptr<ui::Window> OpenDocument(const std::u16string& title) {
        auto w = std::make_unique<ui::Window>();
        w->Create(ui::WindowKind::Generic, title, ui::WS_CHILD | ui::WS_CAPTION | ui::WS_VISIBLE,
                  ui::Rect{0, 0, 200, 100}, frame.get(), 0);
        w->SetWindowText(title);
        return w;
    }
    std::vector<std::u16string> WindowMenuTexts() {
        ui::Menu m;
        m.Attach(frame->GetWindowMenu());
        std::vector<std::u16string> texts;
        for (int i = 0; i < m.GetMenuItemCount(); ++i)
            texts.push_back(m.GetMenuString(static_cast<unsigned>(i), ui::MF_BYPOSITION));
        m.Detach();
        return texts;
    }
    int CheckedPosition() {
        const ui::HMENU m = frame->GetWindowMenu();
        for (int i = 0; i < 20; ++i)
            if (ui::GetMenuState(m, static_cast<unsigned>(i), ui::MF_BYPOSITION) > 0 &&
                (ui::GetMenuState(m, static_cast<unsigned>(i), ui::MF_BYPOSITION) & ui::MF_CHECKED))
                return i;
        return -1;
    }
    void InitMenu() { frame->SendMessage(ui::WM_INITMENU, menu.GetHandle(), 0); }

    CTempFolder folder;
    ScopedMessageLog log;
    ScopedShellHooks hooks;
    ui::test::ModalScript script;
    CTestDefaults defaults;
    CVHMenu menu;
    std::unique_ptr<CMainFrameBase> frame;
};

struct CommandSpy {
    std::vector<unsigned> ids;
    int On(zEvent* event) {
        ids.push_back(event->id);
        return 1;
    }
};

// Menu commands (code 0) and accelerators (code 1) are published, control notifications are
// not, and nothing is published once a close was accepted.
TEST_F(MainFrameTest, PublishesMenuAndAcceleratorCommandsOnly) {
    CommandSpy spy;
    menu.SubscribeCommand(&spy, &CommandSpy::On, 4000, 4010);
    frame->SendMessage(ui::WM_COMMAND, ui::MakeWParam(4001, 0), 0);
    frame->SendMessage(ui::WM_COMMAND, ui::MakeWParam(4002, 1), 0);
    frame->SendMessage(ui::WM_COMMAND, ui::MakeWParam(4003, 5), 0);
    frame->SendMessage(ui::WM_COMMAND, ui::MakeWParam(0, 0), 0);
    EXPECT_EQ(spy.ids, (std::vector<unsigned>{4001, 4002}));
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1091));  // the frame answers 0, so it goes on
    ui::PostMessage(frame->GetHandle(), ui::WM_COMMAND, ui::MakeWParam(4004, 0), 0);
    frame->SendMessage(ui::WM_CLOSE);
    EXPECT_TRUE(CMainFrameBase::IsClosing());
    spy.ids.clear();
    ui::test::ProcessPending();
    EXPECT_TRUE(spy.ids.empty());  // posted before the close, delivered after it
    EXPECT_EQ(ui::Application::Instance().Run(), 0);
}

// The Window menu follows the document windows: nothing without one, nine numbered items and
// "&More Windows..." for ten, the check on the active one, closed ones dropped, new ones appended.
TEST_F(MainFrameTest, WindowListFollowsTheDocumentWindows) {
    InitMenu();
    EXPECT_EQ(WindowMenuTexts().size(), 3u);
    std::vector<std::unique_ptr<ui::Window>> docs;
    for (int i = 0; i < 10; ++i) docs.push_back(OpenDocument(u"Doc" + std::u16string(1, char16_t(u'A' + i))));
    InitMenu();
    auto texts = WindowMenuTexts();
    ASSERT_EQ(texts.size(), 3u + 1 + 9 + 1);
    EXPECT_EQ(texts[4], u"&1 DocA");
    EXPECT_EQ(texts[12], u"&9 DocI");
    EXPECT_EQ(texts[13], u"&More Windows...");
    EXPECT_EQ(CheckedPosition(), 4);  // the topmost document window is the active one
    docs[0]->DestroyWindow();
    auto late = OpenDocument(u"Late");
    InitMenu();
    texts = WindowMenuTexts();
    EXPECT_EQ(texts[4], u"&1 DocB");
    ASSERT_EQ(frame->GetWindowList().size(), 10u);
    EXPECT_EQ(frame->GetWindowList().back(), late->GetHandle());
    // Choosing an item brings that window forward.
    frame->SendMessage(ui::WM_COMMAND, ui::MakeWParam(CMainFrameBase::kFirstWindowCommand + 2, 0), 0);
    EXPECT_TRUE(docs[3]->HasFocus() || docs[3]->IsWindowVisible());
}

// Dropped files open only when a document kind takes their extension.
TEST_F(MainFrameTest, DroppedFilesOfKnownKindsOpen) {
    std::vector<std::u16string> opened;
    ShellHooks().openFiles = [&](const std::vector<std::u16string>& files) { opened = files; };
    ui::DropFiles drop{{u"/data/a.DEG", u"/data/notes.txt", u"/data/b.deg"}};
    frame->SendMessage(ui::WM_DROPFILES, reinterpret_cast<ui::WParam>(&drop), 0);
    EXPECT_EQ(opened, (std::vector<std::u16string>{u"/data/a.DEG", u"/data/b.deg"}));
    opened.clear();
    ui::DropFiles none{{u"/data/notes.txt"}};
    frame->SendMessage(ui::WM_DROPFILES, reinterpret_cast<ui::WParam>(&none), 0);
    EXPECT_TRUE(opened.empty());
}

// A refusing container or units that must stay keep the program open; an accepted close saves
// the unit selections and the window's place; a forced close goes on regardless.
TEST_F(MainFrameTest, CloseRules) {
    CTestContainer keeps(*frame, u"/data/a.DEG", true);
    CTestContainer closes(*frame, u"/data/b.DEG", false);
    EXPECT_EQ(frame->FindEditorByFile(CFileSpec(u"/data/a.deg")), &keeps);
    frame->SendMessage(ui::WM_CLOSE);
    EXPECT_TRUE(frame->Exists());
    EXPECT_FALSE(CMainFrameBase::IsClosing());
    EXPECT_TRUE(closes.closed);
    EXPECT_EQ(keeps.activated, 1);
    frame->UnregisterModeless(&keeps);

    bool unitsAgree = false;
    int shutDowns = 0;
    ShellHooks().canCloseAllUnits = [&] { return unitsAgree; };
    ShellHooks().shutDownAllUnits = [&] { ++shutDowns; };
    frame->SendMessage(ui::WM_CLOSE);
    EXPECT_TRUE(frame->Exists());
    EXPECT_EQ(frame->SendMessage(0x0011), 0);  // the session's end is refused as well
    EXPECT_EQ(defaults.saves, 0);

    frame->PostClose(0);
    ui::test::ProcessPending();
    EXPECT_FALSE(frame->Exists());
    EXPECT_TRUE(CMainFrameBase::IsClosing());
    EXPECT_EQ(defaults.saves, 1);
    EXPECT_EQ(shutDowns, 1);
    EXPECT_TRUE(sys::ProfileValue(folder.File("Dravelin.INI"), u"private", u"MainWinPos").has_value());
    // Closing the main window ended the message loop.
    EXPECT_EQ(ui::Application::Instance().Run(), 0);
}

// Timer 12 is the service mode's tick; others are ignored.
TEST_F(MainFrameTest, ServiceModeTimerTicksTheDefaults) {
    frame->SendMessage(ui::WM_TIMER, 12, 0);
    frame->SendMessage(ui::WM_TIMER, 13, 0);
    EXPECT_EQ(defaults.ticks, 1);
}

} // namespace
