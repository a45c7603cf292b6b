// The document window: its editor pages and their file-state locks, the modified and error
// state, saving in place and through Save As, the questions before closing, the hub's share
// request, and the change audit text.
#include "ContainerTestSupport.h"

#include "datafiles/tests/DataObjectFixture.h"
#include "datafiles/tests/SmallSample.h"
#include "datafiles/CSampleBase.h"
#include "datafiles/CSampleInformationBase.h"
#include "datafiles/CSampleLog.h"
#include "datafiles/CUserAccountInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CollectedDataBase.h"
#include "editor/containers/CContainer.h"
#include "editor/containers/CVHEditor.h"
#include "editor/containers/CTabPanel.h"
#include "editor/containers/ChangeAudit.h"
#include "editor/containers/DocumentReports.h"
#include "editor/containers/IContainerHost.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/lists/CVHComboBoxField.h"
#include "editor/views/CVHView.h"
#include "foundation/COptionKeyNotify.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DC.h"
#include "platform/ui/Font.h"
#include "platform/ui/MdiFrameWindow.h"

#include <deque>
#include <filesystem>
#include <memory>

namespace {

// Drives a real document window over small test documents and checks what it shows, writes and
// asks. The fixture writes a file, wraps a document in a CContainer and creates its frame; while
// opening, the container calls back into the document, whose CreateEditors builds the pages. Tests
// then edit the document, set the modified flag themselves and send messages or call the window.
// Answers to questions and dialogs have to be queued before the call that raises them. A closing
// window deletes its document, so results needed afterwards come from the disk, the observer or a
// shared counter.
class ContainerDocument;

// A page of the document: a name (locked under state mask 4) and a check box (mask 7).
class ContainerPage : public CVHEditor {
public:
    ContainerPage(CContainer* container, ContainerDocument* doc, const CFileSpec& file, unsigned templateId = res::IDD_TEST_VIEW_FORM);
    CVHTextEditField* nameField = nullptr;
    CVHCheckField* vacuumField = nullptr;
};

// A document whose editors are `pages` pages; its body is the first page's name.
class ContainerDocument : public TestObject {
public:
    using TestObject::TestObject;
    // The pages are not stored here: each one reaches the container through its constructor, and
    // the tests find it again in GetEditors. A single page takes the constructor's default
    // template; several cycle through the three in the table, so a fourth would use the first
    // template again. Zero pages returns 0.
    int CreateEditors(CContainer* container) override {
        static constexpr unsigned kTemplates[] = {res::IDD_TEST_PAGE_SAMPLE, res::IDD_TEST_PAGE_DEGAS,
                                                  res::IDD_TEST_PAGE_ANALYSIS};
        if (pages == 1)
            new ContainerPage(container, this, lockFile);
        else
            for (int i = 0; i < pages; ++i) new ContainerPage(container, this, lockFile, kTemplates[i % 3]);
        return pages > 0 ? 1 : 0;
    }
    // Counts the attempt before looking at failSave, so a refused save still adds one. A test that
    // expects no save therefore also proves that the document was not even asked to write.
    int SaveToFile(CSubsetFile* file) override {
        ++saves;
        ++counts->saves;
        return failSave ? 0 : TestObject::SaveToFile(file);
    }
    int LoadFromFileSpec(const CFileSpec& spec, std::int32_t mode) override {
        ++rereads;
        ++counts->rereads;
        return TestObject::LoadFromFileSpec(spec, mode);
    }
    // What outlives the document (a closing window deletes it).
    struct Counts {
        int saves = 0;
        int rereads = 0;
    };
    // A test that closes the window copies this pointer first. The copy keeps the numbers readable
    // once the document is gone, while the plain saves and rereads members die with it.
    std::shared_ptr<Counts> counts = std::make_shared<Counts>();
    int pages = 1;
    int saves = 0;
    int rereads = 0;
    // Makes SaveToFile return 0 without calling the base class, so that call leaves the file's
    // contents alone.
    bool failSave = false;
    // Handed to every page as it is built, so it has to be set before the frame is created. Left
    // at its default, the pages get an empty file specification.
    CFileSpec lockFile;
    CStr name{u"BET"};
    short vacuum = 0;
};

// The fields are bound to the document's own members by address, so the document must stay alive
// as long as its pages. The locks take bit masks: 4 tests one bit, 7 tests the bits 1, 2 and 4.
// AttachFields comes last, when both fields and their locks are known.
ContainerPage::ContainerPage(CContainer* container, ContainerDocument* doc, const CFileSpec& file, unsigned templateId)
    : CVHEditor(static_cast<int>(templateId), container, doc, file) {
    nameField = AddTextEditField(&doc->name, 40, 0, 1311);
    vacuumField = AddCheckField(&doc->vacuum, 1313);
    AddFileStateLockedField(nameField, 4);
    AddFileStateLockedField(vacuumField, 7);
    AttachFields();
}

// Keeps the notifications in the order they arrive. Tests compare the whole list, so a missing,
// repeated or unexpected event fails as well as a wrong one.
class Observer : public CContainer::CObserver {
public:
    void OnContainerOpened(CContainer*) override { events.push_back(u"opened"); }
    void OnContainerSaved(CContainer*) override { events.push_back(u"saved"); }
    void OnContainerDestroyed(CContainer*) override { events.push_back(u"destroyed"); }
    std::vector<std::u16string> events;
};

class ContainerTest : public ContainerWindowTest {
protected:
    // Opens a container over `path` (a document on disk unless `onDisk` is false).
    ContainerDocument* Open(const std::string& name, bool onDisk = true, int pages = 1) {
        // With onDisk false only the path is formed and no file is created. The load below is
        // skipped too, which gives the state of a document that has never been saved.
        const auto p = onDisk ? MakeDocument(name, {{300, "stored"}}) : dir / name;
        auto* doc = new ContainerDocument(300, Spec(p), VHI_EXCLUSIVE);
        doc->Reload();
        if (onDisk) doc->LoadFromFile(doc->GetSubsetFile());
        doc->pages = pages;
        // The new container is built first and then replaces the one from an earlier Open, which
        // is destroyed here. A document pointer from that earlier call must not be used any more.
        container = std::make_unique<CContainer>(doc, true);
        // Registered before the frame exists, so that the opened event is caught. The same
        // observer serves every Open in a test and its list is not cleared, so a second Open adds
        // to the events of the first.
        container->AddCloseObserver(&observer);
        EXPECT_TRUE(container->CreateChildFrame({0, 0, 500, 400}));
        ui::test::ProcessPending();
        return doc;
    }
    ContainerPage& PageAt(int i) { return *static_cast<ContainerPage*>(container->GetEditors().at(static_cast<std::size_t>(i))); }
    // The CContainer object stays in the fixture after its window has closed, so it can still be
    // asked. Its document cannot.
    bool Closed() const { return !container->Exists(); }

    Observer observer;
};

TEST_F(ContainerTest, FileStateLockFollowsTheMaskAndTheKeepFlag) {
    const auto p = MakeDocument("lock.SMP", {{300, "x"}});
    auto* doc = new ContainerDocument(300, Spec(p), VHI_EXCLUSIVE);
    doc->Reload();
    doc->lockFile = Spec(p);
    container = std::make_unique<CContainer>(doc, true);
    ASSERT_TRUE(container->CreateChildFrame({0, 0, 500, 400}));
    ContainerPage& page = PageAt(0);
    struct Case {
        std::uint16_t state;
        bool nameEnabled;
        bool vacuumEnabled;
    };
    // A field is enabled exactly when the state shares no bit with its mask. State 2 gives 2 & 4 =
    // 0 and 2 & 7 = 2, so the name stays on and the check box goes off; 8 misses both masks; 12
    // contains bit 4 and locks both.
    for (const Case& c : {Case{1, true, false}, Case{2, true, false}, Case{8, true, true}, Case{4, false, false},
                          Case{5, false, false}, Case{6, false, false}, Case{12, false, false}}) {
        // Without the keep flag each state is applied afresh. That is why 8, coming after 2,
        // switches the check box on again.
        page.ApplyFileStateLock(c.state, false);
        EXPECT_EQ(page.nameField->IsEnabled(), c.nameEnabled) << c.state;
        EXPECT_EQ(page.vacuumField->IsEnabled(), c.vacuumEnabled) << c.state;
    }
    // Keep: a word without the bits leaves the locked fields locked.
    page.ApplyFileStateLock(4, false);
    page.ApplyFileStateLock(8, true);
    EXPECT_FALSE(page.nameField->IsEnabled());

    // The hub's change of the same file unlocks; another file or another type changes nothing.
    TestObject other(300, CFileSpec(), 0);
    CVHIHub* hub = CVHIHub::GetInstance();
    // Both notices carry state 8, which would unlock the name if it were taken as this page's
    // file. The first differs in the path, the second only in the type, 300 instead of 0, so both
    // parts of the key have to match.
    hub->NotifyChanged(&other, SFileKey{0, Spec(dir / "elsewhere.SMP")}, 8);
    hub->NotifyChanged(&other, SFileKey{300, Spec(p)}, 8);
    EXPECT_FALSE(page.nameField->IsEnabled());
    page.OnFileChanged(SFileKey{0, Spec(p)}, 8);
    EXPECT_TRUE(page.nameField->IsEnabled());
}

TEST_F(ContainerTest, EditorCallbackRunsOnceAndTheDefaultStatusStandsInForAnEmptyError) {
    Open("cb.SMP");
    int runs = 0;
    // The counter is captured by reference and read after the pages are gone, so it shows that
    // removing the page runs the callback, and that it ran once in all.
    PageAt(0).SetEditorCallback([&] { ++runs; });
    EXPECT_EQ(PageAt(0).GetDefaultStatusText(), CStr(1713u));
    container->RemoveEditors();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(container->GetEditors().empty());
}

TEST_F(ContainerTest, ANewDocumentOpensModifiedWithSaveEnabled) {
    Open("new.SMP", false);
    EXPECT_TRUE(container->IsModified());
    ASSERT_NE(container->GetSaveButton(), nullptr);
    EXPECT_TRUE(container->GetSaveButton()->IsEnabled());
    EXPECT_EQ(main.registered.size(), 1u);
    // Compared before the second Open below, which would add its own events to the same list.
    EXPECT_EQ(observer.events, (std::vector<std::u16string>{u"opened"}));

    ContainerDocument* doc = Open("old.SMP");
    EXPECT_FALSE(container->IsModified());
    EXPECT_FALSE(container->GetSaveButton()->IsEnabled());
    EXPECT_EQ(doc->body, "stored");
}

// Each round queues one answer and then sends WM_CLOSE. After a round that closes the window the
// document pointer is dead, so the outcome is read from the file, and doc is assigned again by the
// next Open.
TEST_F(ContainerTest, CloseAnswersCancelKeepsNoDiscardsYesSaves) {
    ContainerDocument* doc = Open("close.SMP");
    doc->body = "edited";
    container->SetModified(true);

    answers = {kAnswerCancel};
    container->SendMessage(ui::WM_CLOSE);
    EXPECT_FALSE(Closed());
    EXPECT_TRUE(container->IsModified());
    EXPECT_EQ(doc->saves, 0);

    answers = {kAnswerSecond};  // No: the file is read again, nothing written
    container->SendMessage(ui::WM_CLOSE);
    EXPECT_TRUE(Closed());
    // The file was created with the body "stored", so finding no "edited" in it shows that the
    // discarded text never reached the disk.
    EXPECT_EQ(Slurp(dir / "close.SMP").find("edited"), std::string::npos);

    doc = Open("close2.SMP");
    doc->body = "kept";
    container->SetModified(true);
    answers = {kAnswerFirst};  // Yes: saved, then closed
    container->SendMessage(ui::WM_CLOSE);
    EXPECT_TRUE(Closed());
    EXPECT_NE(Slurp(dir / "close2.SMP").find("kept"), std::string::npos);
}

// Takes the path where the window closes whatever the answer or the outcome of the save. Compare
// the WM_CLOSE tests, where Cancel or a failed save keeps the window open.
TEST_F(ContainerTest, CloseAskingOffersTwoAnswersAndClosesEitherWay) {
    auto counts = Open("asking.SMP")->counts;
    container->SetModified(true);
    answers = {kAnswerSecond};
    container->CloseAsking();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(counts->rereads, 1);
    EXPECT_EQ(counts->saves, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].Str().find(u"Save the changes"), std::u16string::npos);

    // A failed save does not keep the window either: its document is leaving the list.
    ContainerDocument* doc = Open("asking2.SMP");
    // The second document has its own Counts object, so the pointer has to be taken again before
    // the window closes. The count of 1 expected below is the failed attempt.
    counts = doc->counts;
    container->SetModified(true);
    doc->failSave = true;
    answers = {kAnswerFirst};
    container->CloseAsking();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(counts->saves, 1);
}

// A save that fails must leave everything as it was: the modified flag stays, an error is shown
// and no saved event is sent. Because the flag stays, the WM_CLOSE below still has something to
// ask about.
TEST_F(ContainerTest, AFailedSaveKeepsTheEditsAndTheCloseQuestion) {
    ContainerDocument* doc = Open("fail.SMP");
    container->SetModified(true);
    doc->failSave = true;
    EXPECT_FALSE(container->SaveFile(true));
    EXPECT_TRUE(container->IsModified());
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().Str().find(u"cannot be written"), std::u16string::npos);
    EXPECT_EQ(observer.events, (std::vector<std::u16string>{u"opened"}));
    // Yes on close tries again and, failing, keeps the window.
    answers = {kAnswerFirst};
    container->SendMessage(ui::WM_CLOSE);
    EXPECT_FALSE(Closed());
}

TEST_F(ContainerTest, AReadOnlyFileIsRefusedWithItsPath) {
    ContainerDocument* doc = Open("ro.SMP");
    container->SetModified(true);
    const auto path = dir / "ro.SMP";
    // CI runs as root, for whom the mode bits alone do not refuse a write: the check reads them.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                           std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_FALSE(container->SaveFile(true));
    // The refusal comes before the document is asked to write. A count of 1 here would mean the
    // write had been tried on a read-only file.
    EXPECT_EQ(doc->saves, 0);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().Str().find(u"cannot be written"), std::u16string::npos);
    EXPECT_NE(shown.back().Str().find(u"read-only"), std::u16string::npos) << "the cause is not named";
    EXPECT_TRUE(container->IsModified());
    std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

TEST_F(ContainerTest, AnotherApplicationsFileOffersSaveAsAndACancelledOneStillAsks) {
    const auto p = MakeDocument("foreign.SMP", {{300, "x"}});
    {
        // The inner block ends the life of this file object before the document below opens the
        // same path. The attribute has to be on disk by then, because NeedsSaveAs is decided from
        // what the document reads.
        CSubsetFile f(Spec(p), Key(p), 0);
        f.SetAttribute(0, u"Foreign");
        ASSERT_TRUE(f.WriteAttributes());
    }
    auto* doc = new ContainerDocument(300, Spec(p), VHI_EXCLUSIVE);
    doc->Reload();
    container = std::make_unique<CContainer>(doc, true);
    ASSERT_TRUE(container->CreateChildFrame({0, 0, 500, 400}));
    EXPECT_TRUE(container->NeedsSaveAs());
    container->SetModified(true);

    // Cancel in the box: nothing saved, no Save As.
    script.AnswerDialog(ui::IDCANCEL);
    EXPECT_FALSE(container->SaveFile(true));
    // The counter separates the two ways of stopping. Cancel in the first box never reaches the
    // main frame's Save As, while OK does and raises the count to 1, even though the Save As
    // itself is then cancelled.
    EXPECT_EQ(main.saveAsCalls, 0);
    // OK, but the Save As is cancelled: still modified, so closing asks.
    script.AnswerDialog(ui::IDOK);
    EXPECT_FALSE(container->SaveFile(true));
    EXPECT_EQ(main.saveAsCalls, 1);
    EXPECT_TRUE(container->IsModified());
    EXPECT_EQ(doc->saves, 0);
    // A Save As that happens clears the flags and tells the observers.
    main.saveAsAnswer = true;
    // Added only now, after the frame was opened, so the list compared below holds the saved event
    // alone and no opened event.
    container->AddCloseObserver(&observer);
    script.AnswerDialog(ui::IDOK);
    EXPECT_TRUE(container->SaveFile(true));
    EXPECT_FALSE(container->IsModified());
    EXPECT_EQ(observer.events, (std::vector<std::u16string>{u"saved"}));
}

// The same file is asked about with two modes: for the first the window reports that it is not
// concerned, for the second that it has dealt with the request. The close is looked for only after
// pending messages have run, so callers should not count on the window being gone when
// CanShareFile returns.
TEST_F(ContainerTest, AShareRequestWithNothingModifiedClosesWithoutSaving) {
    ContainerDocument* doc = Open("share.SMP");
    const SFileKey key{0, Spec(dir / "share.SMP")};
    EXPECT_EQ(container->CanShareFile(key, VHI_NORMAL), VHI_NOT_CONCERNED);
    EXPECT_EQ(container->CanShareFile(key, VHI_SAMPLE_4), VHI_HANDLED);
    EXPECT_EQ(doc->saves, 0);
    EXPECT_TRUE(shown.empty());
    ui::test::ProcessPending();
    EXPECT_TRUE(Closed());
}

TEST_F(ContainerTest, ChangeLinesCarryTheirSectionsOnceWithTwoSpacesPerLevel) {
    using NMeta::STypeValue;
    auto leaf = [](const char16_t* label, const char16_t* text) {
        return STypeValue(CStr(std::u16string_view(text)), CStr(std::u16string_view(text)), MakeFixedTextSource(label));
    };
    STypeValue before(CStr{}, CStr{}, MakeFixedTextSource(u"Sample"));
    STypeValue info(CStr{}, CStr{}, MakeFixedTextSource(u"Information"));
    info.Values = {leaf(u"Operator", u"Ann"), leaf(u"Mass", u"1.0 g")};
    before.Objects = {info};
    before.Values = {leaf(u"Comment", u"none")};
    // This is an independent copy: the changes made to it below must not show up in the first
    // tree, or there would be no difference left to report.
    STypeValue after = before;
    after.Objects[0].Values[1] = leaf(u"Mass", u"1.5 g");
    after.Values.push_back(leaf(u"Tube", u"9 mm"));

    AuditLabelPath path;
    CStr text;
    DiffTypeValues(before, after, path, text);
    // Mass sits two levels down and gets four spaces. Operator and Comment are equal in both trees
    // and give no line. The added value is reported by its label alone, without its text "9 mm"
    // and without indentation.
    EXPECT_EQ(text.Str(), u"Sample\r\n"
                          u"  Information\r\n"
                          u"    Mass: 1.0 g -> 1.5 g\r\n"
                          u"Added: Tube\r\n");
    // Nothing changed: no text.
    CStr none;
    // The path is an in-out argument shared by both calls, so it is emptied to start the second
    // comparison at the root.
    path.clear();
    DiffTypeValues(before, before, path, none);
    EXPECT_TRUE(none.IsEmpty());
}

// The middle is half the text length, counted from zero. "Free Space Analysis Conditions" has 30
// characters and spaces at 4, 10 and 19, so the break goes to 19, the first one beyond 15. "abcde
// fg h" has 10 characters: the space at 5 is not beyond 5, the one at 8 is. A text with a single
// space is broken there even before the middle, as with "Sample Information", where it is at 6 of
// 18.
TEST(TabPanelText, OneLineBreakPastTheMiddle) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"Sample Information", u"Sample\nInformation"},               // one space: broken there
        {u"Free Space Analysis Conditions", u"Free Space Analysis\nConditions"},  // the first past the middle
        {u"Abcdefgh I J", u"Abcdefgh\nI\nJ"},                         // several: every one from there on
        {u"A B C Conditionsxx", u"A B C Conditionsxx"},                 // spaces only before the middle
        {u"abcde fg h", u"abcde fg\nh"},                               // a space exactly at the half is not past it
        {u"Degas", u"Degas"},                                           // no space
        {u" Leading", u" Leading"},                                     // the first character is the space
        {u"A\nB c", u"A\nB c"},                                       // already broken after one character
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CTabPanel::BreakTabText(CStr(std::u16string_view(in))).Str(), out);
}

TEST_F(ContainerTest, TabsAppearWithASecondPageCentredAndAnErrorPaintsItsTabRed) {
    Open("one.SMP");
    EXPECT_EQ(container->GetTabPanel(), nullptr);
    EXPECT_EQ(container->GetTabBandHeight(), 0);

    Open("three.SMP", true, 3);
    CTabPanel* panel = container->GetTabPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetItemCount(), 3);
    std::u16string text;
    ASSERT_TRUE(panel->GetItem(0, &text, nullptr));
    EXPECT_EQ(text, u"Sample\nInformation");
    // The band reaches 4 pixels below the panel that would hold the first tab as its display area.
    ui::Rect band;
    ASSERT_TRUE(panel->GetItemRect(0, band));
    panel->AdjustRect(true, band);
    EXPECT_EQ(container->GetTabBandHeight(), band.bottom + 4);
    EXPECT_TRUE(panel->IsWindowVisible());
    // One size for all tabs: three text lines high, equal widths over the client width, what
    // is left over split on both sides.
    const int width = container->GetClientRect().Width();
    const int line = ui::GetControlTextExtent(*panel, u"S").cy;
    // The width formula takes one pixel per tab off the client width and then divides by the
    // number of tabs. A client width of 490 gives (490 - 3) / 3 = 162 pixels for each.
    EXPECT_EQ(panel->GetTabSize(), (ui::Size{(width - 3) / 3, 3 * line}));
    ui::Rect first, third;
    panel->GetItemRect(0, first);
    panel->GetItemRect(2, third);
    EXPECT_EQ(first.Width(), (width - 3) / 3);
    EXPECT_EQ(third.Height(), 3 * line);
    // For the same 490 pixels this is 163 - 162 = 1. With three tabs it comes to 1 for any width
    // of at least three pixels, so the panel is expected to start at 0.
    const int leftOver = width / 3 - (width - 3) / 3;
    const ui::Rect at = ui::MapWindowPoints(0, container->GetHandle(), panel->GetWindowRect());
    EXPECT_EQ(at.left, leftOver > 1 ? leftOver * 3 / 2 : 0);
    EXPECT_EQ(at.top, 1);

    // Clicking the second tab selects its page and activates the panel.
    const ui::Rect second = [&] {
        ui::Rect r;
        panel->GetItemRect(1, r);
        return r;
    }();
    ui::test::MouseClick(panel->GetHandle(), {second.left + 4, second.top + 4});
    EXPECT_EQ(container->GetCurrentEditor(), &PageAt(1));
    EXPECT_TRUE(PageAt(1).IsWindowVisible());
    EXPECT_FALSE(PageAt(0).IsWindowVisible());
    EXPECT_EQ(panel->GetCurSel(), 1);
    EXPECT_TRUE(panel->HasFocus());
    EXPECT_EQ(container->GetActiveClient(), panel);

    // Tab moves on to the current page; Shift+Tab from the first client wraps to the button bar.
    ui::test::PressKey(ui::VK_TAB);
    EXPECT_EQ(container->GetActiveClient(), &PageAt(1));
    // The Tab key has just moved the activation to the page, so the panel is made active again
    // before the backward step is tried.
    panel->Activate();
    ui::test::PressKey(ui::VK_TAB, true);
    EXPECT_EQ(container->GetActiveClient(), container->GetButtonBar());

    // The tab's face as painted, away from the text and the focus rectangle.
    auto tabColour = [&](int index) {
        // Painting is done by pending messages, so they have to run before the pixel is read.
        // Otherwise the colour from before the change could be picked up.
        ui::test::ProcessPending();
        ui::Rect r;
        panel->GetItemRect(index, r);
        return ui::test::GrabPixel(panel->GetHandle(), r.left + 2, r.bottom - 2);
    };
    auto marked = [&](int index) {
        std::intptr_t data = 0;
        panel->GetItem(index, nullptr, &data);
        return data;
    };
    EXPECT_EQ(tabColour(1), ui::GetSysColor(ui::COLOR_3DSHADOW));  // selected
    EXPECT_EQ(tabColour(2), ui::GetSysColor(ui::COLOR_BTNFACE));
    // The error is recorded in the tab's item data, 1 for an error and 0 for none, and the red
    // face goes with it. The third tab is used because it is not selected, so it returns to the
    // plain button face and not to the darker colour of the selected tab.
    container->ReportEditorError(&PageAt(2));
    EXPECT_EQ(marked(2), 1);
    EXPECT_EQ(tabColour(2), CTabPanel::kErrorColour);
    EXPECT_FALSE(container->GetSaveButton()->IsEnabled());
    container->UpdateEditorState(&PageAt(2));
    EXPECT_EQ(marked(2), 0);
    EXPECT_EQ(tabColour(2), ui::GetSysColor(ui::COLOR_BTNFACE));

    // With no more pixels of width than tabs, fitting changes nothing.
    const ui::Size fitted = panel->GetTabSize();
    // Three pixels for three tabs would give a width of (3 - 3) / 3 = 0. FitTabWidths is expected
    // to return 0 and leave the earlier size in place.
    panel->MoveWindow({0, 1, 3, container->GetTabBandHeight()});
    EXPECT_EQ(panel->FitTabWidths(), 0);
    EXPECT_EQ(panel->GetTabSize(), fitted);
}

TEST_F(ContainerTest, ALongTitleBecomesACompactedPathThenTheFileName) {
    const auto deep = dir / "laboratory-archive" / "surface-area-measurements" / "spring-campaign";
    std::filesystem::create_directories(deep);
    const auto p = MakeDocument("laboratory-archive/surface-area-measurements/spring-campaign/zeolite-13X.SMP", {{300, "x"}});
    auto* doc = new ContainerDocument(300, Spec(p), VHI_EXCLUSIVE);
    doc->Reload();
    container = std::make_unique<CContainer>(doc, true);
    ASSERT_TRUE(container->CreateChildFrame({0, 0, 500, 400}));
    const CStr full = Spec(p).GetFullPath();
    // The width has to be set before UpdateTitle, as the title is chosen to fit the window's
    // current width. The full path includes the test folder, so the three widths used below depend
    // on how long that folder's path is.
    auto titleAt = [&](int width) {
        container->MoveWindow({0, 0, width, 400});
        container->UpdateTitle(CStr());
        return CStr(container->GetTitleText());
    };
    EXPECT_EQ(titleAt(880).Str(), full.Str());
    const CStr compact = titleAt(330);
    // These three checks pin down the middle form: shorter than the full path, still ending in a
    // recognisable file name, and yet more than the file name alone.
    EXPECT_LT(compact.GetLength(), full.GetLength());
    EXPECT_NE(compact.Str().find(u"zeolite-13X.SMP"), std::u16string::npos);
    EXPECT_NE(compact, CStr(u"zeolite-13X.SMP"));
    EXPECT_EQ(titleAt(140).Str(), u"zeolite-13X.SMP");
}


// A sample whose one page edits its operator, described as a section with one value.
class AuditSample : public SmallSample {
public:
    using SmallSample::SmallSample;
    // The table is indexed without wrapping round, so pages must not exceed three. Only the first
    // page gets a field, bound to operatorName; the others are there to provide tabs.
    int CreateEditors(CContainer* container) override {
        static constexpr unsigned kTemplates[] = {res::IDD_TEST_PAGE_SAMPLE, res::IDD_TEST_PAGE_DEGAS,
                                                  res::IDD_TEST_PAGE_ANALYSIS};
        for (int i = 0; i < pages; ++i) {
            auto* page = new CVHEditor(static_cast<int>(kTemplates[i]), container, this, CFileSpec());
            if (i == 0) page->AddTextEditField(&operatorName, 40, 0, 1311);
            page->AttachFields();
        }
        return 1;
    }
    int pages = 1;
    CStr operatorName{u"BET"};
};

// Describes an AuditSample as a tree the change audit can compare: one section, labelled by the
// row, holding the operator. It has to be registered before the container takes its picture of the
// document, so the audit test calls it first.
void RegisterAuditSample() {
    SMemberEntry row;
    row.Label = MakeFixedTextSource(u"Sample Information");
    row.Describer = [](const NMeta::SMemberDesc& desc, NMeta::STypeValue& node) -> NMeta::STypeValue& {
        const auto* sample = static_cast<const AuditSample*>(desc.Value);
        NMeta::STypeValue section(CStr{}, CStr{}, desc.Label);
        section.Values.emplace_back(sample->operatorName, sample->operatorName, MakeFixedTextSource(u"Operator"));
        node.Objects.push_back(section);
        // Returns the element stored in the node, not the local section, which ends with this
        // function. The reference holds only until Objects grows again.
        return node.Objects.back();
    };
    RegisterTypeDescriptor<AuditSample>(MakeFixedTextSource(u"Sample"), {row});
}

TEST_F(ContainerTest, UnderUserRightsASavedEditBecomesOneSampleLogEntry) {
    CScopedOptionFlags flags;
    SetOptionFlag(OPTION_USER_RIGHTS);
    RegisterAuditSample();
    const auto p = MakeDocument("audit.SMP", {{999, "x"}});
    auto* sample = new AuditSample(Spec(p), VHI_EXCLUSIVE);
    sample->Reload();
    ASSERT_TRUE(sample->CreateSampleLog());
    container = std::make_unique<CContainer>(sample, true);
    ASSERT_TRUE(container->CreateChildFrame({0, 0, 500, 400}));

    // The member is changed directly after the window has opened with "BET", so the save has an
    // old and a new value to compare. The modified flag is set by hand because no field reported
    // the edit.
    sample->operatorName = CStr(u"Ann");
    container->SetModified(true);
    container->SaveFile(true);
    ASSERT_EQ(sample->GetSampleLog()->GetEntryCount(), 1u);
    CStr expected = CStr(u"Changed by ");
    // The text starts at the section, without the type's own label "Sample", so Operator is one
    // level down and has two spaces. There is no line break at the end.
    expected.Append(GetUserDisplayText()).AppendText(u":\r\nSample Information\r\n  Operator: BET -> Ann");
    EXPECT_EQ(sample->GetSampleLog()->GetEntry(0).text.Str(), expected.Str());

    // Saving again without a change adds nothing.
    container->SetModified(true);
    container->SaveFile(true);
    EXPECT_EQ(sample->GetSampleLog()->GetEntryCount(), 1u);
}

TEST_F(ContainerTest, ASampleReportsAndItsFileStatusSwitchesTheReportButton) {
    const auto p = MakeDocument("report.SMP", {{999, "x"}});
    auto* sample = new AuditSample(Spec(p), VHI_EXCLUSIVE);
    sample->Reload();
    container = std::make_unique<CContainer>(sample, true);
    ASSERT_TRUE(container->CreateChildFrame({0, 0, 500, 400}));
    CVHButtonField* report = container->GetReportButton();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->IsEnabled());
    const SFileKey key{0, Spec(p)};
    // The return value says the window is not concerned, yet the button changes all the same.
    // Status 8 switches it off and 4 switches it on again, the reverse of what these values do to
    // the locked fields of a page.
    EXPECT_EQ(container->OnFileStatusChanged(key, 8), VHI_NOT_CONCERNED);
    EXPECT_FALSE(report->IsEnabled());
    container->OnFileStatusChanged(key, 4);
    EXPECT_TRUE(report->IsEnabled());
    // Another file's status changes nothing.
    container->OnFileStatusChanged(SFileKey{0, Spec(dir / "other.SMP")}, 8);
    EXPECT_TRUE(report->IsEnabled());

    // The click previews the sample's file; notebooks and user-defined reports run their own.
    const SDocumentReportHooks saved = DocumentReportHooks();
    std::vector<std::string> ran;
    DocumentReportHooks().previewSampleFile = [&](const CFileSpec& spec) { ran.push_back("preview " + spec.GetFileName().ToUtf8()); };
    DocumentReportHooks().reportNotebook = [&](CCoordSubset&, const CFileSpec& spec) { ran.push_back("notebook " + spec.GetFileName().ToUtf8()); };
    ui::test::Click(report->GetHandle());
    // Documents that are neither samples nor report documents have no Report button.
    Open("plain.SMP");
    EXPECT_EQ(container->GetReportButton(), nullptr);
    // Set before Open, because whether the window gets a Report button is settled while it is
    // being created.
    DocumentReportHooks().isNotebook = [](const CCoordSubset& data) { return dynamic_cast<const ContainerDocument*>(&data) != nullptr; };
    Open("notes.SMP");
    ASSERT_NE(container->GetReportButton(), nullptr);
    EXPECT_TRUE(container->GetReportButton()->IsEnabled());
    ui::test::Click(container->GetReportButton()->GetHandle());
    DocumentReportHooks() = saved;
    EXPECT_EQ(ran, (std::vector<std::string>{"preview report.SMP", "notebook notes.SMP"}));
}

// A sample with two extra views that records which view builds its pages.
class ViewsSample : public AuditSample {
public:
    using AuditSample::AuditSample;
    // When this is 0 the selector drops the extra views, although GetExtraViewCount still returns
    // 2. The cases with canReport false rely on that.
    int CanReport() const override { return canReport ? 1 : 0; }
    int GetExtraViewCount() const override { return 2; }
    CStr GetExtraViewName(int index) const override { return index == 0 ? CStr(u"Isotherm") : CStr(u"BET Surface Area"); }
    // The three builders call AuditSample's version by its qualified name. An unqualified call
    // would end up in the override below and record "first" as well.
    int CreateSecondViewEditors(CContainer* container) override {
        built.push_back(u"second");
        return AuditSample::CreateEditors(container);
    }
    int CreateExtraViewEditors(CContainer* container, int index) override {
        built.push_back(u"extra " + std::u16string(1, static_cast<char16_t>(u'0' + index)));
        return AuditSample::CreateEditors(container);
    }
    int CreateEditors(CContainer* container) override {
        built.push_back(u"first");
        return AuditSample::CreateEditors(container);
    }
    std::vector<std::u16string> built;
    bool canReport = true;
};

TEST_F(ContainerTest, TheViewSelectorListsTheFixedViewsThenTheExtraViewsByMode) {
    // The file subsystem brings its own file manager.
    CFileSubsystem files(u"Dravelin");
    CFileManager::GetInstance()->SetApplicationItems({{0, u"Dravelin", 2}});
    CFileManager::GetInstance()->RegisterApplicationName(300, u"Dravelin");
    CScopedFileSubsystem scoped(&files);
    const auto p = MakeDocument("views.SMP", {{999, "x"}});
    struct Case {
        std::uint16_t shortList;
        std::int32_t defaultView;
        bool canReport;
        int openedView;
        std::u16string openedBy;
        int items;
        int select;
        std::u16string selectedBy;
    };
    // Extra view i is view i + 2 in mode 0 and i + 1 in mode 1; without extra views the
    // default-view option decides.
    for (const Case& c : {Case{0, 0, true, 2, u"extra 0", 4, 1, u"second"}, Case{0, 0, true, 2, u"extra 0", 4, 3, u"extra 1"},
                          Case{1, 0, true, 1, u"extra 0", 3, 2, u"extra 1"}, Case{1, 0, true, 1, u"extra 0", 3, 0, u"first"},
                          Case{0, 1, false, 1, u"second", 2, 0, u"first"}, Case{1, 0, false, 0, u"first", 1, 0, u"first"}}) {
        SCOPED_TRACE(testing::Message() << c.shortList << " " << c.defaultView << " " << c.canReport << " " << c.select);
        files.SetShortViewList(c.shortList);
        files.SetDefaultView(c.defaultView);
        auto* sample = new ViewsSample(Spec(p), VHI_EXCLUSIVE);
        sample->canReport = c.canReport;
        sample->Reload();
        container = std::make_unique<CContainer>(sample, true);
        ASSERT_TRUE(container->CreateChildFrame({0, 0, 500, 400}));
        EXPECT_EQ(container->GetMode(), c.shortList ? 1 : 0);
        EXPECT_EQ(container->GetViewIndex(), c.openedView);
        // Opening must build the pages once, directly in the view it ends up in, and not build the
        // first view only to replace it.
        ASSERT_EQ(sample->built.size(), 1u);
        EXPECT_EQ(sample->built.back(), c.openedBy);
        CVHComboBoxField* selector = container->GetViewSelector();
        ASSERT_NE(selector, nullptr);
        ASSERT_EQ(selector->SendMessage(ui::CB_GETCOUNT), c.items);
        EXPECT_EQ(selector->GetCurSel(), c.openedView);
        EXPECT_EQ(selector->GetItemText(0).Str().find(u'&'), std::u16string::npos);
        if (c.canReport) {
            EXPECT_EQ(selector->GetItemText(c.items - 1).Str(), u"BET Surface Area");
        }

        // Choosing in the list rebuilds the pages; the document's edits stay unsaved.
        container->SetModified(true);
        ui::test::SelectItem(selector->GetHandle(), c.select);
        EXPECT_EQ(sample->built.back(), c.selectedBy);
        EXPECT_EQ(container->GetViewIndex(), c.select);
        EXPECT_TRUE(container->IsModified());
        EXPECT_TRUE(container->GetSaveButton()->IsEnabled());
        // The window goes before the next round opens the same file exclusively, and before the
        // local file subsystem ends with the test. The fixture's container would otherwise outlive
        // it.
        container.reset();
    }
}

TEST_F(ContainerTest, AnEditorErrorDisablesTheViewSelectorAndOnlySamplesHaveOne) {
    const auto p = MakeDocument("err.SMP", {{999, "x"}});
    auto* sample = new AuditSample(Spec(p), VHI_EXCLUSIVE);
    sample->Reload();
    container = std::make_unique<CContainer>(sample, true);
    ASSERT_TRUE(container->CreateChildFrame({0, 0, 500, 400}));
    ASSERT_NE(container->GetViewSelector(), nullptr);
    // The error is reported on the page itself, without an invalid field behind it, so
    // UpdateEditorState finds the page in order and gives the selector back.
    container->ReportEditorError(container->GetEditors().at(0));
    EXPECT_FALSE(container->GetViewSelector()->IsEnabled());
    container->UpdateEditorState(container->GetEditors().at(0));
    EXPECT_TRUE(container->GetViewSelector()->IsEnabled());
    EXPECT_TRUE(container->SelectView(0));
    Open("plain.SMP");
    EXPECT_EQ(container->GetViewSelector(), nullptr);
}

// The document window as the user sees it, in "screenshots/document-window.png": three pages
// with two-line tabs, the third tab red for an invalid entry, a status text, the button bar.
TEST_F(ContainerTest, Screenshot) {
    const auto p = MakeDocument("BET-zeolite-13X.SMP", {{999, "x"}});
    auto* sample = new AuditSample(Spec(p), VHI_EXCLUSIVE);
    sample->Reload();
    sample->pages = 3;
    container = std::make_unique<CContainer>(sample, true);
    ASSERT_TRUE(container->CreateChildFrame({0, 0, 500, 400}));
    container->SetModified(true);
    container->SelectEditor(0, true);
    container->ReportEditorError(container->GetEditors().at(2));
    ui::test::ProcessPending();
    // Set after the earlier messages have run, so it is the last status written before the picture
    // is taken. The second round of messages then paints it.
    container->SetStatusText(CStr(u"Degas Conditions: the target temperature must lie between 25 and 450 \u00B0C"));
    ui::test::ProcessPending();
    // Climbs two levels from the program's folder: from /work/build/bin this gives
    // /work/screenshots.
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / "document-window.png";
    // An old picture is deleted first, so the size check below can only pass on the one taken in
    // this run.
    std::filesystem::remove(path);
    ASSERT_TRUE(ui::test::GrabPng(main.GetHandle(), path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 3000u);
}

} // namespace
