// The wizard machine, its views and the wizard frame with its header, on a real frame inside a
// main window: a test wizard of states 1 to 3 whose pages are form views.

#include "FieldTestSupport.h"

#include "editor/lists/CVHComboBoxTypedField.h"
#include "editor/views/CVHFormView.h"
#include "editor/views/DialogFont.h"
#include "editor/wizard/CWizardFrameBase.h"
#include "editor/wizard/CWizardHeaderViewBase.h"
#include "editor/wizard/CWizzardButtonView.h"
#include "editor/wizard/CWizzardHandler.h"
#include "editor/wizard/CWizzardView.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Font.h"
#include "platform/ui/MdiFrameWindow.h"
#include "resources/ids/EditorWizard.h"

#include <filesystem>
#include <sstream>

namespace {

int g_cancelModes = 0;

// A window that counts the WM_CANCELMODE it gets.
class CancelModeWatcher : public ui::Window {
public:
    static const ui::MessageMap* Map() {
        static const ui::MessageMap map(ui::Window::Map(), {ui::OnMessage(ui::WM_CANCELMODE, &CancelModeWatcher::OnCancelMode)});
        return &map;
    }

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }

private:
    ui::LResult OnCancelMode(ui::WParam, ui::LParam) {
        ++g_cancelModes;
        return 0;
    }
};

// A page: the test's form with a watcher inside a watcher.
class TestPage : public CVHFormView {
public:
    TestPage(ui::Window* parent, int number) : CVHFormView(parent, res::IDD_TEST_VIEW_FORM, 0, 0, 0, 0), number(number) {
        AddTextEditField(&name, 40, 0, 1311);
        name = CStr(u"Step ") + CStr(std::u16string(1, char16_t(u'0' + number)));
        AttachFields();
        // Out of sight: only their messages matter.
        outer.Create(ui::WindowKind::Generic, u"", ui::WS_CHILD, {0, 0, 10, 10}, this, 0);
        inner.Create(ui::WindowKind::Generic, u"", ui::WS_CHILD, {0, 0, 5, 5}, &outer, 0);
    }
    int number;
    CStr name;
    CancelModeWatcher outer, inner;
};

class TestWizard;

class TestState : public CWizzardState {
public:
    TestState(CWizzardHandler* owner, int index) : CWizzardState(owner), index(index) {}
    CVHFrameInterface* CreatePage(CWizzardView* view) override {
        ui::Window* frame = view->GetOwnerWindow();
        return frame ? new TestPage(frame, index) : nullptr;
    }
    void Leave() override {
        ++leaves;
        CWizzardState::Leave();
    }
    // The hook acts after the transition, as a careless state might.
    void OnButton1() override {
        GetOwner()->GoToState(1);
        ++afterward;
    }
    void OnButton0() override { GetOwner()->GoToState(0); }
    void OnButton2() override { GetOwner()->GoToState(2); }
    int index;
    int leaves = 0;
    int afterward = 0;
};

class TestWizard : public CWizzardHandler {
public:
    TestWizard() { SetState(nullptr, 0, false); }
    CWizzardState* CreateState(int index) override {
        ++created;
        return index == 9 ? nullptr : new TestState(this, index);
    }
    void Enter() override {
        CWizzardHandler::Enter();
        SetState(CreateState(1), 1, true);
    }
    void OnStateChanged() override { ++stateChanges; }
    int created = 0;
    int stateChanges = 0;
};

// The frame's own page of entry 2.
class OwnPage : public CVHFormView {
public:
    explicit OwnPage(ui::Window* parent) : CVHFormView(parent, res::IDD_TEST_VIEW_FORM, 0, 0, 0, 0) {
        AddTextEditField(&text, 40, 0, 1311);
        AttachFields();
    }
    CStr text{u"Diagnostics"};
};

class WizardTestFrame : public CWizardFrameBase {
public:
    WizardTestFrame(TestWizard* wizard, std::vector<std::pair<int, int>> entries) : wizard(wizard) {
        const char16_t* texts[] = {u"Schedule", u"Pressures", u"Diagnostics"};
        for (size_t i = 0; i < entries.size(); ++i) AddEntry(texts[i % 3], entries[i].first, entries[i].second);
    }
    bool CreateContent() override {
        SetHeaderView(new CWizardHeaderViewBase(this));
        SetButtonView(wizard->CreateButtonView(this));
        wizard->CreateView(this);
        SelectEntry(GetEntries().empty() ? 0 : GetEntries()[0].key);
        return true;
    }
    CVHFrameInterface* CreateEntryView(int key) override {
        ++entryViews;
        const auto it = std::find_if(m_Entries.begin(), m_Entries.end(), [key](const SEntry& e) { return e.key == key; });
        if (it == m_Entries.end()) return nullptr;
        CWizzardView* view = wizard->CreateView(this);
        wizard->SetButtonVisible(3, (it->statePage & 0xFF) != 0);
        if ((it->statePage & 0xFF) == 0) view->SetPage(new OwnPage(this));
        return view;
    }
    TestWizard* wizard;
    int entryViews = 0;
};

class WizardTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        g_cancelModes = 0;
        ASSERT_TRUE(main_.CreateFrame(u"Station", {0, 0, 900, 640}));
        main_.ShowWindow(ui::SW_SHOW);
        previousMain_ = ui::Application::Instance().GetMainWindow();
        ui::Application::Instance().SetMainWindow(main_.GetHandle());
    }
    void TearDown() override {
        wizard_.reset();
        frame_.reset();
        ui::Application::Instance().SetMainWindow(previousMain_);
        FieldTest::TearDown();
    }
    // Keys 10, 20, 30 (the last one the frame's own page) unless told otherwise.
    void OpenFrame(std::vector<std::pair<int, int>> entries = {{10, 1}, {20, 1}, {30, 0}}) {
        wizard_ = std::make_unique<TestWizard>();
        frame_ = std::make_unique<WizardTestFrame>(wizard_.get(), std::move(entries));
        ASSERT_TRUE(frame_->CreateChildFrame({0, 0, 560, 380}));
        wizard_->Enter();
        ui::test::ProcessPending();
    }
    CWizzardButtonView& Row() { return *wizard_->GetButtonView(); }
    CWizardHeaderViewBase& Header() { return *dynamic_cast<CWizardHeaderViewBase*>(frame_->GetHeaderView()); }
    TestPage* Page() { return dynamic_cast<TestPage*>(wizard_->GetPage()); }
    void ClickButton(int index) {
        ui::test::Click(Row().GetButton(index)->GetHandle());
        ui::test::ProcessPending();
    }

    ui::MdiFrameWindow main_;
    ui::HWND previousMain_ = 0;
    std::unique_ptr<TestWizard> wizard_;
    std::unique_ptr<WizardTestFrame> frame_;
};

TEST(WizzardMachine, TheTableIsWalkedInOrderFromTheCurrentIndexOnly) {
    TestWizard wizard;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(wizard.IsButtonActive(i));
        EXPECT_EQ(wizard.GetButtonText(i), CStr(res::IDS_WIZARD_BUTTON_0 + static_cast<unsigned>(i)));
    }
    EXPECT_EQ(wizard.GetCurrentIndex(), 0);
    wizard.GoToState(5);  // an empty table does nothing
    EXPECT_EQ(wizard.GetCurrentIndex(), 0);

    wizard.AddTransition(0, 5, 2);  // reachable only at index 0
    wizard.AddTransition(2, 1, 3);  // the first of two equal rows wins
    wizard.AddTransition(2, 1, 4);
    wizard.GoToState(5);
    EXPECT_EQ(wizard.GetCurrentIndex(), 2);
    wizard.GoToState(5);  // no row (2, 5): it stays
    EXPECT_EQ(wizard.GetCurrentIndex(), 2);
    wizard.GoToState(1);
    EXPECT_EQ(wizard.GetCurrentIndex(), 3);
    ASSERT_NE(wizard.GetCurrentState(), nullptr);
    EXPECT_EQ(wizard.GetCurrentState()->GetActivity(), 3);

    // After Enter the index is -1 until a state is installed, and at -1 nothing matches, not
    // even a row whose from-value reads as 0xFFFF.
    wizard.CWizzardHandler::Enter();
    EXPECT_EQ(wizard.GetCurrentIndex(), -1);
    wizard.AddTransition(-1, 5, 2);
    wizard.GoToState(5);
    EXPECT_EQ(wizard.GetCurrentIndex(), -1);
    EXPECT_EQ(wizard.GetCurrentState(), nullptr);

    // A button index out of range is ignored.
    wizard.SetButtonEnabled(4, false);
    wizard.SetButtonVisible(7, false);
    wizard.SetButtonEnabled(2, false);
    EXPECT_FALSE(wizard.IsButtonActive(2));
    EXPECT_FALSE(wizard.IsButtonActive(4));
}

TEST(WizzardMachine, TheIndexPersistsInTwoBytesAndReadingCreatesNoState) {
    TestWizard wizard;
    wizard.SetState(wizard.CreateState(3), 3, true);
    std::ostringstream out;
    wizard.Write(out);
    EXPECT_EQ(out.str(), std::string("\x03\x00", 2));
    wizard.CWizzardHandler::Leave();
    std::ostringstream none;
    wizard.Write(none);
    EXPECT_EQ(none.str(), std::string("\xFF\xFF", 2));

    std::istringstream in(out.str());
    const int created = wizard.created;
    wizard.Read(in);
    EXPECT_EQ(wizard.GetCurrentIndex(), 3);
    EXPECT_EQ(wizard.GetCurrentState(), nullptr);
    EXPECT_EQ(wizard.created, created);
}

TEST_F(WizardTest, TransitionsReplaceThePageAndARowToZeroClosesTheFrame) {
    OpenFrame();
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Page()->number, 1);
    EXPECT_EQ(frame_->GetClients()[1], Page());
    wizard_->AddTransition(1, 2, 2);
    wizard_->AddTransition(2, 2, 9);  // a state the wizard cannot make
    wizard_->AddTransition(9, 0, 0);

    ClickButton(2);
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Page()->number, 2);
    // The page of the dropped state had both its nested windows told to stop.
    EXPECT_EQ(g_cancelModes, 2);
    EXPECT_EQ(Page()->GetWindowRect().Height(), frame_->GetFrameViewRect().Height());

    ClickButton(2);
    EXPECT_EQ(wizard_->GetCurrentIndex(), 9);
    EXPECT_EQ(wizard_->GetCurrentState(), nullptr);
    EXPECT_EQ(Page(), nullptr);

    // Without a state the wizard's own hooks take the buttons; they do nothing here, so the
    // row to 0 is taken from code.
    wizard_->GoToState(0);
    EXPECT_EQ(frame_->GetButtonView(), nullptr);
    EXPECT_EQ(wizard_->GetCurrentIndex(), -1);
    EXPECT_TRUE(frame_->Exists());
    ui::test::ProcessPending();  // the posted WM_CLOSE
    EXPECT_FALSE(frame_->Exists());
}

TEST_F(WizardTest, AHookWhoseTransitionDropsItsOwnStateReturnsSafely) {
    OpenFrame();
    wizard_->AddTransition(1, 1, 2);
    auto* first = dynamic_cast<TestState*>(wizard_->GetCurrentState());
    ASSERT_NE(first, nullptr);
    ClickButton(1);  // OnButton1 touches its state after GoToState
    EXPECT_EQ(wizard_->GetCurrentIndex(), 2);
    EXPECT_NE(wizard_->GetCurrentState(), first);
}

TEST_F(WizardTest, ButtonRowOrderDefaultsAndFocus) {
    OpenFrame();
    CWizzardButtonView& row = Row();
    const ui::Size text = ui::GetTextExtent(CreateDialogFont(), u"HHHHHHHH");
    EXPECT_EQ(row.GetButton(0)->GetWindowRect().Width(), text.cx + 8);
    EXPECT_EQ(row.GetButton(0)->GetWindowRect().Height(), text.cy + 8);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(row.GetButton(i)->GetControlId(), 500 + i);

    // Default: the first active of 1, 0, 2, 3.
    const struct {
        std::vector<int> off;
        int expected;
    } cases[] = {{{}, 1}, {{1}, 0}, {{1, 0}, 2}, {{1, 0, 2}, 3}};
    for (const auto& c : cases) {
        for (int i = 0; i < 4; ++i) wizard_->SetButtonEnabled(i, true);
        for (int i : c.off) wizard_->SetButtonEnabled(i, false);
        wizard_->UpdateButtons();
        EXPECT_EQ(row.GetFocusedField(), row.GetButton(c.expected)) << c.expected;
    }
    for (int i = 0; i < 4; ++i) wizard_->SetButtonEnabled(i, true);

    // Hiding disables; the order stays 0, 1 left and 2, 3 right whatever is hidden.
    wizard_->SetButtonVisible(2, false);
    wizard_->SetButtonVisible(0, false);
    EXPECT_FALSE(row.GetButton(2)->IsWindowEnabled());
    EXPECT_EQ(row.GetActiveButton(2), nullptr);
    wizard_->SetButtonVisible(0, true);
    wizard_->SetButtonVisible(2, true);
    EXPECT_TRUE(row.GetButton(2)->IsWindowEnabled());
    row.LayoutButtons();
    auto left = [&](int i) { return ui::MapWindowPoints(0, row.GetHandle(), row.GetButton(i)->GetWindowRect()).left; };
    EXPECT_LT(left(0), left(1));
    EXPECT_LT(left(1), left(2));
    EXPECT_LT(left(2), left(3));
    EXPECT_LT(left(1) + row.GetButton(1)->GetWindowRect().Width(), row.GetClientRect().Width() / 2);
    EXPECT_GT(left(2), row.GetClientRect().Width() / 2);

    // Disabling the focused button forgets it: the row's activation focuses its first field.
    ui::test::Focus(row.GetButton(1)->GetHandle());
    ASSERT_EQ(row.GetFocusedField(), row.GetButton(1));
    wizard_->SetButtonEnabled(1, false);
    EXPECT_NE(row.GetFocusedField(), row.GetButton(1));
    row.Activate();
    EXPECT_NE(ui::GetFocus(), row.GetButton(1)->GetHandle());

    // A caption change reaches the button.
    wizard_->SetButtonText(3, u"&Done");
    EXPECT_EQ(row.GetButton(3)->GetWindowText(), u"&Done");
}

TEST_F(WizardTest, TheCloseRequestClicksButtonTwoWhileItIsActive) {
    OpenFrame();
    wizard_->AddTransition(1, 2, 0);
    frame_->SendMessage(ui::WM_CLOSE);
    EXPECT_TRUE(frame_->Exists());
    ui::test::ProcessPending();  // the posted click leads to the row to 0, which closes
    EXPECT_FALSE(frame_->Exists());
}

TEST_F(WizardTest, HeaderEntriesSwitchByKeyAndAnOwnPageIgnoresStates) {
    OpenFrame();
    EXPECT_FALSE(frame_->AddEntry(u"Again", 20, 1));
    EXPECT_EQ(frame_->GetEntries().size(), 3u);
    CWizardHeaderViewBase& header = Header();
    EXPECT_EQ(header.GetWindowRect().Height(), 2 * (GetDialogTextMetrics().height + GetDialogTextMetrics().externalLeading) + 10);
    EXPECT_EQ(header.GetEntryList()->GetCurSel(), 0);
    EXPECT_EQ(header.GetLastApplied(), 10);
    const int views = frame_->entryViews;

    // The user chooses the third entry (key 30, the frame's own page).
    ui::test::SelectItem(header.GetDlgItemHandle(CWizardHeaderViewBase::kEntryListId), 2);
    ui::test::ProcessPending();
    EXPECT_EQ(frame_->GetCurrentKey(), 30);
    EXPECT_EQ(frame_->entryViews, views + 1);
    auto* own = dynamic_cast<OwnPage*>(wizard_->GetPage());
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(wizard_->GetView()->GetStatePage());
    EXPECT_FALSE(wizard_->IsButtonVisible(3));
    // A state change leaves the frame's page alone.
    wizard_->AddTransition(1, 2, 2);
    wizard_->GoToState(2);
    EXPECT_EQ(wizard_->GetPage(), own);
    EXPECT_EQ(g_cancelModes, 0);

    // Choosing it again switches nothing.
    ui::test::SelectItem(header.GetDlgItemHandle(CWizardHeaderViewBase::kEntryListId), 2);
    ui::test::ProcessPending();
    EXPECT_EQ(frame_->entryViews, views + 1);

    // Back to key 20: the states drive the page again.
    ui::test::SelectItem(header.GetDlgItemHandle(CWizardHeaderViewBase::kEntryListId), 1);
    ui::test::ProcessPending();
    EXPECT_EQ(frame_->GetCurrentKey(), 20);
    EXPECT_TRUE(wizard_->GetView()->GetStatePage());
    wizard_->UpdateButtons();
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Page()->number, 2);

    // From code: SyncSelection shows the position of the key without a switch.
    frame_->SelectEntry(10);
    EXPECT_EQ(header.GetEntryList()->GetCurSel(), 0);
    EXPECT_EQ(header.GetSelectedKey(), 10);
    // An unknown key is stored, the list keeps its choice and the state-page flag is 1.
    frame_->SelectEntry(77);
    EXPECT_EQ(frame_->GetCurrentKey(), 77);
    EXPECT_EQ(header.GetEntryList()->GetCurSel(), 0);
}

TEST_F(WizardTest, SavesAScreenshotOfTheWizardFrame) {
    OpenFrame();
    frame_->SetWindowText(u"Unit 1 - Schedule");
    wizard_->SetButtonEnabled(0, false);
    wizard_->UpdateButtons();
    ui::test::ProcessPending();
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / "WizardFrame.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(ui::test::GrabFramedPng(frame_->GetHandle(), path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 3000u);
}

} // namespace
