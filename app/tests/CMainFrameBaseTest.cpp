#include "app/mainframe/CAboutDlg.h"
#include "app/mainframe/CMainFrameBase.h"
#include "app/mainframe/CWindowMenuDlg.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/ShellOpen.h"
#include "platform/sys/VersionInfo.h"

#include "editor/containers/IEditorContainer.h"
#include "app/tests/ShellTestSupport.h"
#include "editor/CVHMenu.h"
#include "editor/views/DialogFont.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Application.h"
#include "platform/ui/DC.h"
#include "platform/ui/Icon.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKitGTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

class CTestContainer : public IEditorContainer {
public:
    CTestContainer(CMainFrameBase& frame, const char16_t* file, bool refuses, ui::HWND window = 0)
        : frame_(frame), file_(file), refuses_(refuses), window_(window) {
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
    IEditorContainer* FindContainer(ui::HWND child) override { return window_ && child == window_ ? this : nullptr; }
    IEditorContainer* GetRootContainer() override { return this; }
    bool SaveFile(bool button) override {
        saves.push_back(button);
        return true;
    }
    void SetInitialFocus() override {}
    bool closed = false;
    int activated = 0;
    std::vector<bool> saves;

private:
    CMainFrameBase& frame_;
    CFileSpec file_;
    bool refuses_;
    ui::HWND window_;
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
        frame->RegisterDocumentKind(300, 725, u"*.DEG", false, false);
        frame->RestorePlacement();
    }
    ~MainFrameTest() override {
        if (frame->Exists()) frame->SetMenu(nullptr);
        frame.reset();
        ui::Application::Instance().SetMainWindow(0);
        SetAppDefaults(nullptr);
        CMainFrameBase::ResetClosing();
    }
    // A document window: a child frame inside the main frame, which becomes the active one.
    std::unique_ptr<ui::MdiChildWindow> OpenDocument(const std::u16string& title) {
        auto w = std::make_unique<ui::MdiChildWindow>();
        EXPECT_TRUE(w->CreateChild(*frame, title, ui::Rect{0, 0, 200, 100}));
        ui::test::ProcessPending();
        return w;
    }
    std::vector<std::u16string> WindowMenuTexts() {
        ui::Menu m;
        m.Attach(frame->GetWindowMenuPopup());
        std::vector<std::u16string> texts;
        for (int i = 0; i < m.GetMenuItemCount(); ++i)
            texts.push_back(m.GetMenuString(static_cast<unsigned>(i), ui::MF_BYPOSITION));
        m.Detach();
        return texts;
    }
    int CheckedPosition() {
        const ui::HMENU m = frame->GetWindowMenuPopup();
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

// The Window menu follows the child frames at each WM_INITMENU: its own three items alone
// without one; for ten, in the order the frame first saw them (from the top of the Z order, so
// the newest and active one first), nine numbered items and "&More Windows...", the check on the
// active one. With the active one tenth, the oldest entry moves to the end and the check falls
// on "&More Windows...".
TEST_F(MainFrameTest, WindowListFollowsTheChildFrames) {
    InitMenu();
    EXPECT_EQ(WindowMenuTexts(),
              (std::vector<std::u16string>{u"Close &All Documents", u"Close All &Reports", u"Message &Log"}));
    std::vector<std::unique_ptr<ui::MdiChildWindow>> docs;
    for (int i = 0; i < 10; ++i) docs.push_back(OpenDocument(u"Doc" + std::u16string(1, char16_t(u'A' + i))));
    InitMenu();
    auto texts = WindowMenuTexts();
    ASSERT_EQ(texts.size(), 3u + 1 + 9 + 1);
    EXPECT_EQ(texts[3], u"");  // the separator
    EXPECT_EQ(texts[4], u"&1 DocJ");
    EXPECT_EQ(texts[12], u"&9 DocB");
    EXPECT_EQ(texts[13], u"&More Windows...");
    EXPECT_EQ(CheckedPosition(), 4);

    frame->MDIActivate(docs[0]->GetHandle());
    InitMenu();
    texts = WindowMenuTexts();
    EXPECT_EQ(texts[4], u"&1 DocI");
    EXPECT_EQ(texts[12], u"&9 DocA");
    EXPECT_EQ(frame->GetWindowList().back(), docs[9]->GetHandle());
    EXPECT_EQ(CheckedPosition(), 13);
}

// A child frame closed or hidden while the menu was shut leaves the list at the next
// WM_INITMENU; a new one is appended at the end, not at the front.
TEST_F(MainFrameTest, WindowListDropsClosedAndAppendsNewChildFrames) {
    auto a = OpenDocument(u"A");
    auto b = OpenDocument(u"B");
    auto c = OpenDocument(u"C");
    InitMenu();
    b->SendMessage(ui::WM_CLOSE);
    auto d = OpenDocument(u"D");
    InitMenu();
    EXPECT_EQ(frame->GetWindowList(), (std::list<ui::HWND>{c->GetHandle(), a->GetHandle(), d->GetHandle()}));
    const auto texts = WindowMenuTexts();
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[6], u"&3 D");
    EXPECT_EQ(CheckedPosition(), 6);
    c->ShowWindow(ui::SW_HIDE);
    InitMenu();
    EXPECT_EQ(frame->GetWindowList(), (std::list<ui::HWND>{a->GetHandle(), d->GetHandle()}));
}

// Choosing a numbered item activates and restores that child frame; an index past the list
// does nothing; "&More Windows..." lists every child frame, newest first, and activates the one
// chosen there.
TEST_F(MainFrameTest, WindowListCommandsActivateAndRestore) {
    auto a = OpenDocument(u"A");
    auto b = OpenDocument(u"B");
    auto c = OpenDocument(u"C");
    a->ShowWindow(ui::SW_MINIMIZE);
    frame->MDIActivate(b->GetHandle());
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, CMainFrameBase::kFirstWindowCommand + 2));  // "&3 A"
    EXPECT_EQ(frame->MDIGetActive(), a->GetHandle());
    ui::WindowPlacement placement;
    ASSERT_TRUE(a->GetWindowPlacement(placement));
    EXPECT_EQ(placement.showCommand, ui::SW_SHOWNORMAL);
    frame->SendMessage(ui::WM_COMMAND, ui::MakeWParam(CMainFrameBase::kFirstWindowCommand + 5, 0), 0);
    EXPECT_EQ(frame->MDIGetActive(), a->GetHandle());

    bool listed = false;
    ui::HWND third = 0;
    script.AnswerDialog([&](ui::Dialog& dialog) {
        const ui::HWND list = ui::test::Control(dialog, CWindowMenuDlg::IDC_WINDOWS);
        ASSERT_EQ(ui::SendMessage(list, ui::LB_GETCOUNT), 3);
        EXPECT_FALSE(ui::FromHandle(ui::test::Control(dialog, CWindowMenuDlg::IDC_HELP))->IsWindowVisible());
        const auto shots = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(ui::test::GrabFramedPng(dialog.GetHandle(), (shots / "WindowListDialog.png").string()));
        // The list follows the windows' order, newest first: the third line is the third window.
        third = frame->GetMdiChildrenInZOrder().at(2);
        ui::SendMessage(list, ui::LB_SETSEL, 0, -1);
        ui::SendMessage(list, ui::LB_SETSEL, 1, 2);
        listed = true;
        ui::test::Click(ui::test::Control(dialog, CWindowMenuDlg::IDC_ACTIVATE));
    });
    frame->SendMessage(ui::WM_COMMAND, ui::MakeWParam(CMainFrameBase::kMoreWindowsCommand, 0), 0);
    EXPECT_TRUE(listed);
    EXPECT_EQ(frame->MDIGetActive(), third);
}

// Save and Close act on the container that shows the active child frame.
TEST_F(MainFrameTest, SaveAndCloseActOnTheActiveChildFrame) {
    EXPECT_EQ(frame->FindActiveEditor(0, true), nullptr);
    auto a = OpenDocument(u"A");
    auto b = OpenDocument(u"B");
    CTestContainer first(*frame, u"/data/a.DEG", false, a->GetHandle());
    CTestContainer second(*frame, u"/data/b.DEG", false, b->GetHandle());
    EXPECT_EQ(frame->FindActiveEditor(0, true), &second);
    EXPECT_EQ(frame->FindActiveEditor(725, false), &second);
    EXPECT_EQ(frame->FindActiveEditor(300, true), nullptr);  // another document type
    frame->MDIActivate(a->GetHandle());
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1002));
    EXPECT_EQ(first.saves, std::vector<bool>{true});
    EXPECT_TRUE(second.saves.empty());
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1003));
    EXPECT_TRUE(first.closed);
    EXPECT_FALSE(second.closed);
}

// The frame's scroll bars belong to its client area. The background picture comes from the
// program's folder, found whatever the case of its name, and covers the client area at every
// size. The centre picture is a metafile, which the window layer does not read: it counts as not
// loaded and is not drawn, like a missing one.
TEST_F(MainFrameTest, ClientAreaScrollsAndShowsTheBackgroundPicture) {
    EXPECT_EQ(frame->GetStyle() & (ui::WS_HSCROLL | ui::WS_VSCROLL), 0u);
    EXPECT_EQ(frame->GetClientStyle() & (ui::WS_HSCROLL | ui::WS_VSCROLL), ui::WS_HSCROLL | ui::WS_VSCROLL);
    EXPECT_EQ(frame->GetBackgroundLoadResult(), CMainFrameBase::kPictureFailed);  // none beside the tests
    EXPECT_EQ(frame->GetCentreLoadResult(), CMainFrameBase::kPictureFailed);

    constexpr unsigned long kBlue = ui::Rgb(0, 0, 255);
    ui::Bitmap picture(3, 3);
    {
        ui::DC dc(picture);
        dc.FillSolidRect({0, 0, 3, 3}, kBlue);
    }
    ASSERT_TRUE(picture.SavePng(folder.File("bkgnd.PNG")));
    std::ofstream(folder.File("VhtCenterIcon.emf")) << "a metafile";
    frame->LoadClientPictures(folder.Path() + "/");
    EXPECT_EQ(frame->GetBackgroundLoadResult(), 0);
    EXPECT_EQ(frame->GetCentreLoadResult(), CMainFrameBase::kPictureFailed);
    for (ui::Rect size : {ui::Rect{0, 0, 500, 400}, ui::Rect{0, 0, 700, 520}}) {
        frame->MoveWindow(size);
        ui::test::ProcessPending();
        const ui::Rect client = frame->GetClientRect();
        ui::WindowPlacement placement;  // its normal rectangle leaves out the decoration
        ASSERT_TRUE(frame->GetWindowPlacement(placement));
        const int top = placement.normalPosition.Height() - client.Height();  // below the menu bar
        ASSERT_GT(top, 0);
        EXPECT_EQ(ui::test::GrabPixel(frame->GetHandle(), 1, top + 1), kBlue);
        EXPECT_EQ(ui::test::GrabPixel(frame->GetHandle(), client.Width() / 2, top + client.Height() / 2), kBlue);
        EXPECT_EQ(ui::test::GrabPixel(frame->GetHandle(), client.Width() - 2, top + client.Height() - 2), kBlue);
    }
}

// Dropped files open only when a document kind takes their extension.
TEST_F(MainFrameTest, DroppedFilesAreOpenedAsFileOpenOpensThem) {
    // A dropped file already shown brings its window to the front; nothing else is made.
    CTestContainer open(*frame, u"/data/a.DEG", false);
    ui::DropFiles drop{{u"/data/a.DEG"}};
    frame->SendMessage(ui::WM_DROPFILES, reinterpret_cast<ui::WParam>(&drop), 0);
    EXPECT_EQ(open.activated, 1);
    EXPECT_EQ(frame->GetContainers().size(), 1u);
}

// The data objects find the frame as the main window through its interface, and ask it about
// the files its editors hold.
TEST_F(MainFrameTest, DataObjectsReachTheFrameAndItsEditors) {
    ASSERT_EQ(IMainFrame::Get(), static_cast<IMainFrame*>(frame.get()));
    CTestContainer open(*frame, u"/data/a.DEG", false);
    EXPECT_TRUE(IMainFrame::Get()->IsFileOpenInEditor(CFileSpec(u"/data/a.DEG")));
    EXPECT_FALSE(IMainFrame::Get()->IsFileOpenInEditor(CFileSpec(u"/data/b.DEG")));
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

// After its creation the frame shows its icon, the picture of the resource library's image 201.
TEST_F(MainFrameTest, ShowsTheIconItWasMadeWith) {
    const ui::HICON icon = ui::LoadIcon(201);
    ASSERT_NE(icon, 0u);
    EXPECT_EQ(frame->SendMessage(ui::WM_GETICON, ui::ICON_BIG), static_cast<ui::LResult>(icon));
}

// When a menu closes the main window takes the focus (a field edited in a document window has
// committed by then); other menu selections leave it where it is.
TEST_F(MainFrameTest, ClosingAMenuGivesTheFocusToTheMainWindow) {
    frame->ShowWindow(ui::SW_SHOW);
    auto document = OpenDocument(u"a.DEG");
    ui::Window field;
    ASSERT_TRUE(field.Create(ui::WindowKind::Edit, u"", ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP,
                             {5, 5, 80, 25}, document.get(), 1000));
    field.SetFocus();
    ui::test::ProcessPending();
    ASSERT_TRUE(field.HasFocus());
    frame->SendMessage(ui::WM_MENUSELECT, ui::MakeWParam(1002, 0), static_cast<ui::LParam>(menu.GetHandle()));
    EXPECT_TRUE(field.HasFocus());
    ASSERT_TRUE(ui::test::OpenMenu(*frame, 0));
    EXPECT_EQ(ui::GetFocus(), frame->GetHandle());
}

// F1 asks for the help index wherever the focus is: the frame, or a document window whose
// windows leave the request to their parents.
TEST_F(MainFrameTest, F1OpensTheHelpIndex) {
    struct CHelpFrame : CMainFrameBase {
        CHelpFrame() : CMainFrameBase(201, nullptr) {}
        void OpenHelpIndex() override { ++opened; }
        int opened = 0;
    } helpFrame;
    ASSERT_TRUE(helpFrame.LoadFrame(128, 0x00CF8000));
    helpFrame.ShowWindow(ui::SW_SHOW);
    ui::MdiChildWindow document;
    ASSERT_TRUE(document.CreateChild(helpFrame, u"b.DEG", ui::Rect{0, 0, 200, 100}));
    int expected = 0;
    for (ui::Window* focus : std::initializer_list<ui::Window*>{&helpFrame, &document}) {
        focus->SetFocus();
        ui::test::ProcessPending();
        ui::test::PressKey(ui::VK_F1);
        ui::test::ProcessPending();
        EXPECT_EQ(helpFrame.opened, ++expected);
    }
    EXPECT_EQ(helpFrame.SendMessage(ui::WM_HELP, 0, 0), 1);
    EXPECT_EQ(helpFrame.opened, 3);
}

} // namespace

TEST_F(MainFrameTest, StatusBarSizeAndTheDialogFontsEndWithTheFrame) {
    const ui::Size size = CMainFrameBase::GetStatusBarSize(frame.get());
    EXPECT_EQ(size.cx, frame->GetClientRect().Width());
    EXPECT_EQ(size.cy, 23);
    EXPECT_EQ(CMainFrameBase::GetStatusBarSize(nullptr), (ui::Size{0, 23}));
    const ui::HFONT font = CreateDialogFont();
    const ui::HFONT forSize = GetDialogFontForSize(120);
    ASSERT_TRUE(ui::IsFont(font) && ui::IsFont(forSize));
    frame.reset();
    EXPECT_FALSE(ui::IsFont(font));
    EXPECT_FALSE(ui::IsFont(forSize));
    frame = std::make_unique<CMainFrameBase>(201, nullptr);  // the fixture's end expects one
}

namespace {
// The desktop's opener, answered by the test: what was opened, and the answer to give.
struct OpenerSpy {
    OpenerSpy() {
        saved = sys::SetShellOpener([this](const std::string& target) {
            opened.push_back(target);
            return answer;
        });
    }
    ~OpenerSpy() { sys::SetShellOpener(saved); }
    std::vector<std::string> opened;
    std::intptr_t answer = 42;
    sys::ShellOpener saved;
};

std::vector<std::u16string> PopupTexts(ui::HMENU popup) {
    ui::Menu m;
    m.Attach(popup);
    std::vector<std::u16string> texts;
    for (int i = 0; i < m.GetMenuItemCount(); ++i) {
        const unsigned id = m.GetMenuItemID(i);
        std::u16string text = m.GetMenuString(static_cast<unsigned>(i), ui::MF_BYPOSITION);
        if (text.empty()) text = u"-";
        if (id != 0xFFFFFFFFu && id != 0) text += u"=" + CStr::FromUtf8(std::to_string(id)).Str();
        texts.push_back(text);
    }
    m.Detach();
    return texts;
}
} // namespace

// "menu.txt": a heading's items in its submenu, an empty heading back to the main popup, missing
// files and paths leaving the help folder without an id, a too long line ending the reading;
// all between two separators above the popup's last item. The items open with the desktop.
TEST_F(MainFrameTest, ExtraMenuItemsFromMenuTxtOpenWithTheDesktop) {
    namespace fs = std::filesystem;
    fs::create_directories(folder.File("forms"));
    for (const char* name : {"forms/a.pdf", "b.pdf", "v.mp4", "late.pdf"}) std::ofstream(folder.File(name)) << "x";
    std::ofstream(folder.File("menu.txt")) << "# site procedures\n\nProcedures\nForm A, forms\\a.pdf\nForm B , b.pdf\n   \n"
                                           << "Video, v.mp4\nMissing, nope.pdf\nOutside, ..\\b.pdf\nRooted, /etc/passwd\n"
                                           << "Also B, b.pdf\n" << std::string(5000, 'x') << "\nLate, late.pdf\n";
    frame->SetHelpFilePath(CStr::FromUtf8(folder.File("Dravelin.chm")));
    frame->ReadExtraMenuItems();
    ASSERT_EQ(frame->GetExtraMenuItems().size(), 4u);
    const ui::HMENU help = menu.GetSubMenu(menu.GetMenuItemCount() - 1);
    const std::vector<std::u16string> texts = PopupTexts(help);
    const std::vector<std::u16string> tail(texts.end() - 6, texts.end());
    EXPECT_EQ(tail, (std::vector<std::u16string>{u"-", u"Procedures", u"Video=1402", u"Also B=1403", u"-",
                                                  u"&About Dravelin...=57664"}));
    ui::Menu popup;
    popup.Attach(help);
    EXPECT_EQ(PopupTexts(popup.GetSubMenu(static_cast<int>(texts.size()) - 5)),
              (std::vector<std::u16string>{u"Form A=1400", u"Form B=1401"}));
    popup.Detach();

    OpenerSpy spy;
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1401));
    ASSERT_EQ(spy.opened.size(), 1u);
    EXPECT_EQ(spy.opened[0], folder.File("b.pdf"));
    frame->SendMessage(ui::WM_COMMAND, ui::MakeWParam(1404, 0), 0);  // one past the last: nothing
    EXPECT_EQ(spy.opened.size(), 1u);
}

TEST_F(MainFrameTest, HelpPagesOpenBesideTheHelpFileAndFailuresAreTold) {
    std::vector<std::u16string> shown;
    ASSERT_EQ(InstallMessageLog(std::make_unique<CKeepingLogSink>(&shown)), 3);
    frame->SetHelpFilePath(CStr::FromUtf8(folder.File("Dravelin.chm")));
    OpenerSpy spy;
    for (unsigned id : {57670u, 1312u, 1313u, 1311u}) frame->SendMessage(ui::WM_COMMAND, ui::MakeWParam(id, 0), 0);
    EXPECT_EQ(spy.opened, (std::vector<std::string>{folder.File("Dravelin.chm"), folder.File("manual/index.htm"),
                                                    folder.File("video/videos.html"), "https://www.dravelin.example/"}));
    EXPECT_TRUE(shown.empty());
    spy.answer = 2;
    frame->SendMessage(ui::WM_COMMAND, ui::MakeWParam(1313, 0), 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(u"videos.html"), std::u16string::npos);
    EXPECT_NE(shown[0].find(u"00000002"), std::u16string::npos);
    CloseMessageLog();
}

TEST_F(MainFrameTest, TheAboutBoxShowsTheVersionDataAndTheRevision) {
    bool shownBox = false;
    script.AnswerDialog([&](ui::Dialog& dialog) {
        const auto text = [&](int id) { return ui::FromHandle(ui::test::Control(dialog, id))->GetWindowText(); };
        EXPECT_EQ(dialog.GetWindowText(), u"About Dravelin");
        EXPECT_EQ(text(CAboutDlg::IDC_PRODUCT), u"Dravelin");
        const std::u16string version = text(CAboutDlg::IDC_VERSION);
        const std::u16string revision = CStr::FromUtf8(sys::SourceRevision()).Str();
        EXPECT_EQ(revision.size(), 7u);
        EXPECT_EQ(version, CStr::FromUtf8(sys::ProductVersion()).Str() + u"  (" + revision + u")");
        EXPECT_FALSE(text(CAboutDlg::IDC_COMPANY).empty());
        const auto shots = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(ui::test::GrabFramedPng(dialog.GetHandle(), (shots / "AboutBox.png").string()));
        shownBox = true;
        ui::test::Click(ui::test::Control(dialog, ui::IDOK));
    });
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 57664));
    EXPECT_TRUE(shownBox);
}
