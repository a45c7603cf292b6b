// The main frame's document kinds and commands, driven through menu 128 with test families:
// the kind choice, opening (new names, open files, failures), Save As in place and into
// another kind, and the File menu's state.
#include "app/fileselector/CFileSelector.h"
#include "app/mainframe/CApplicationTypeChoice.h"
#include "app/mainframe/CMainFrameBase.h"
#include "app/mainframe/CreateDirectoryDlg.h"
#include "foundation/MessageFormat.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSubsetFile.h"
#include "foundation/ErrorNumberText.h"
#include "platform/sys/ProgramFolder.h"
#include "app/shell/ShellHooks.h"
#include "app/tests/ShellTestSupport.h"
#include "datafiles/DataObjectRegistry.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "editor/CVHMenu.h"
#include "editor/containers/CContainer.h"
#include "editor/containers/CVHEditor.h"
#include "editor/fields/CVHTextEditField.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestKitGTest.h"
#include "resources/ids/Editor.h"

#include <gtest/gtest.h>

#include <boost/format.hpp>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Kinds A and B share family 9000, while C sits alone in 9100. A pattern held by both families
// therefore gives two candidates, and a pattern only A or B holds gives one. The kind numbers fit
// 16 bits, which the casts to std::uint16_t rely on.
constexpr std::int32_t kFamilyA = 9000, kKindA = 9001, kKindB = 9002, kFamilyC = 9100, kKindC = 9101;

// A document of kind A or B with one page; kind A converts into B and back.
class KindDocument : public TestObject {
public:
    KindDocument(std::uint16_t id, const CFileSpec& spec, std::int32_t mode) : TestObject(id, spec, mode) {}
    int CreateEditors(CContainer* container) override;
    // One class serves three registered kinds, so each object answers only for the number it was
    // created with. A and B stay distinct kinds although their code is the same.
    bool SupportsDocumentKind(std::int32_t kind) const override { return kind == id; }
    // Gives null for a kind other than A or B, so kind C has no conversion. Otherwise the result
    // is a new object that the caller receives as a raw pointer; this document is left as it was.
    CCoordSubset* ConvertToKind(std::int32_t kind) override {
        if (kind != kKindA && kind != kKindB) return nullptr;
        // Opened beside the document (shared), holding its data.
        auto* other = new KindDocument(static_cast<std::uint16_t>(kind), GetFileSpec(), 6);
        // Reload comes before the copy so that the data held in memory has the last word over
        // anything read from the file. The name field is not copied here.
        other->Reload();
        other->body = body;
        return other;
    }
    CStr name{u"doc"};
};

class KindPage : public CVHEditor {
public:
    KindPage(CContainer* container, KindDocument* doc)
        : CVHEditor(static_cast<int>(res::IDD_TEST_VIEW_FORM), container, doc, doc->GetFileSpec()) {
        // The field gets the address of the document's own string, not a copy, so the document has
        // to outlive its page.
        AddTextEditField(&doc->name, 40, 0, 1311);
        AttachFields();
    }
};

// Defined after KindPage because it needs the complete type. The 1 returned matches the single
// page created.
int KindDocument::CreateEditors(CContainer* container) {
    new KindPage(container, this);
    return 1;
}

// Message log that writes into two lists owned by the fixture. ShowEntry fills both lists,
// RecordEntry only popups and only for errors and warnings. An entry that passes through both
// methods is therefore counted twice in popups, which is how a test notices a failure reported by
// two boxes.
class Sink : public CLogUIInterface {
public:
    explicit Sink(std::vector<CStr>* shown) : shown_(shown) {}
    bool Open() override { return true; }
    bool OpenDatabase() override { return true; }
    std::vector<SLogEntry> Query(const CStr&, std::int64_t, std::int64_t, const std::vector<std::int32_t>&) override { return {}; }
    bool WasClosedAbnormally() override { return false; }
    // Errors and warnings pop up as well: each counts as a box the user sees.
    bool RecordEntry(const SLogEntry& entry) override {
        if (popups_ && (entry.kind == ELogKind::Error || entry.kind == ELogKind::Warning)) popups_->push_back(entry.text);
        return true;
    }
    // The answer is Cancel whatever the entry asks, so no test goes on past a question because of
    // a yes.
    SLogAnswer ShowEntry(const SLogEntry& entry, ui::Window*) override {
        shown_->push_back(entry.text);
        if (popups_) popups_->push_back(entry.text);
        return kAnswerCancel;
    }
    // Null until the fixture sets it; both methods test it before use.
    std::vector<CStr>* popups_ = nullptr;

private:
    std::vector<CStr>* shown_;
};

// Fixture that opens a real main frame and replaces what would wait for a user: the file dialog
// takes its replies from answers, the family chooser returns chooserAnswer, and messages land in
// shown and popups. Tests choose menu commands and then read these members.
class DocumentKinds : public DataObjectTest {
protected:
    void SetUp() override {
        DataObjectTest::SetUp();
        ui::Application::Instance();
        // The closing state belongs to the class, not to a frame, so it is cleared before the
        // frame opens and again in TearDown; otherwise one test could pass it on to the next.
        CMainFrameBase::ResetClosing();
        // Each factory captures its kind by value, so it keeps its own number after the loop has
        // ended.
        for (std::int32_t kind : {kKindA, kKindB, kKindC})
            RegisterDataObjectType(static_cast<std::uint16_t>(kind), [kind](const CFileSpec& spec, std::int32_t mode) -> CCoordSubset* {
                auto* doc = new KindDocument(static_cast<std::uint16_t>(kind), spec, mode);
                // The document is loaded before it is handed out, so whoever opens it through the
                // registry gets it with its data.
                doc->Reload();
                return doc;
            }, 3);
        auto sink = std::make_unique<Sink>(&shown);
        // Has to be set before the sink is moved into the log on the next line, after which this
        // pointer is empty. The sink keeps plain pointers to fixture members, so the log must be
        // closed before those members go.
        sink->popups_ = &popups;
        ASSERT_EQ(InstallMessageLog(std::move(sink)), 3);
        SetAppDefaults(&defaults);
        OpenProgramMainFrame(frame, menu, previousMain);
        // A fatal assertion inside a helper leaves only that helper. Without this check the setup
        // would go on and use a frame that may not exist.
        if (HasFatalFailure()) return;
        savedRunner = CFileSelector::ShellRunner();
        // Takes the place of the shell's file dialog. Each call notes the request kind and uses up
        // one answer: a name gives 1, an empty string gives 2 for cancel. An exhausted queue
        // cancels as well, so an unplanned dialog ends at once and still shows up in requests.
        CFileSelector::ShellRunner() = [this](CFileSelector& selector, CFileSpec&, CStr& result) {
            requests.push_back(selector.GetRequest().kind);
            if (answers.empty() || answers.front().empty()) {
                if (!answers.empty()) answers.pop_front();
                return 2;
            }
            result = CStr::FromUtf8((dir / answers.front()).string());
            answers.pop_front();
            // The chosen path is reported both through result and as the selector's only selected
            // file.
            selector.SelectedFiles() = {result};
            return 1;
        };
        // The chooser answers with a family, not a kind, and 0 counts as cancelled. The candidates
        // are stored so that a test can check both how often it was asked and what was offered.
        frame->SetApplicationTypeChooser([this](const std::vector<std::int32_t>& candidates, unsigned) {
            asked.push_back(candidates);
            return chooserAnswer;
        });
    }
    // The frame is closed while the defaults and the message log are still installed, so anything
    // it needs or reports on closing finds them. The runner goes first because the lambda refers
    // to this fixture.
    void TearDown() override {
        CFileSelector::ShellRunner() = savedRunner;
        CloseProgramMainFrame(frame, previousMain);
        SetAppDefaults(nullptr);
        CMainFrameBase::ResetClosing();
        CloseMessageLog();
        DataObjectTest::TearDown();
    }
    // One family with two patterns: the extension alone decides between kind A and kind B, and the
    // chooser has nothing to ask.
    void RegisterAB() {
        frame->RegisterDocumentKind(kFamilyA, kKindA, u"*.AAA", false, false);
        frame->RegisterDocumentKind(kFamilyA, kKindB, u"*.BBB", false, false);
    }
    CFileSpec File(const std::string& name) const { return CFileSpec(CStr::FromUtf8((dir / name).string())); }
    // Null when the file has no window, and also when its window is not a CContainer.
    CContainer* ContainerOf(const CFileSpec& file) { return dynamic_cast<CContainer*>(frame->FindEditorByFile(file)); }

    ScopedDataObjectRegistry types;
    CTempFolder folder;
    // Must stay below folder, since members are built in order of declaration and this initializer
    // already asks folder for a path.
    CTestDefaults defaults{folder.File("Dravelin.INI"), true};
    ScopedShellHooks hooks;
    ui::test::ModalScript script{ui::test::FailTest};
    CVHMenu menu;
    std::unique_ptr<CMainFrameBase> frame;
    ui::HWND previousMain = 0;
    CFileSelector::Runner savedRunner;
    std::deque<std::string> answers;  // file names the file dialog answers; "" cancels
    std::vector<std::int32_t> requests;
    std::vector<std::vector<std::int32_t>> asked;
    std::int32_t chooserAnswer = 0;
    std::vector<CStr> shown;
    std::vector<CStr> popups;  // every box: messages, questions, errors and warnings
};

} // namespace

TEST_F(DocumentKinds, TheKindChoiceAsksOnlyWhenSeveralFamiliesFit) {
    frame->RegisterDocumentKind(300, 725, u"*.DEG", false, false);
    bool chosen = true;
    // One family: never asked, taken even for another extension, whose pattern it lacks.
    EXPECT_EQ(frame->ChooseKindForFile(File("x.DEG"), false, chosen), 725);
    EXPECT_TRUE(chosen);
    // The flag is still true from the call above, so reading false afterwards proves that this
    // call wrote it.
    EXPECT_EQ(frame->ChooseKindForFile(File("x.AAA"), false, chosen), 0);
    EXPECT_FALSE(chosen);
    // New makes nothing until a family holds "*.SMP".
    EXPECT_EQ(frame->ChooseDocumentKind(chosen), 0);

    RegisterAB();
    // From here "*.DEG" belongs to families 300 and 9100, and "*.AAA" to 9000 and 9100, while
    // "*.BBB" has only 9000.
    frame->RegisterDocumentKind(kFamilyC, kKindC, u"*.DEG", false, false);
    frame->RegisterDocumentKind(kFamilyC, kKindC, u"*.AAA", false, false);
    struct Case {
        const char* file;
        std::int32_t answer;      // the chooser's
        std::int32_t kind;
        // A running total, because asked is not emptied between rows: it goes 0, 0, 1, 2, 2.
        std::size_t questions;    // questions asked so far
    };
    // The last row sets a valid chooser answer although no family fits "x.ZZZ". Had the chooser
    // been called, the total would be 3 instead of 2.
    const Case cases[] = {
        {"x.BBB", 0, kKindB, 0},         // one candidate
        {"x.deg", 0, 725, 0},            // "*.DEG" with 300 among the candidates
        {"x.AAA", kFamilyC, kKindC, 1},  // two candidates: asked
        {"x.AAA", 0, 0, 2},              // cancelled
        {"x.ZZZ", kFamilyA, 0, 2},       // no candidate: nothing asked
    };
    for (const Case& c : cases) {
        chooserAnswer = c.answer;
        // The chooser names family 9100 for "x.AAA", and the frame turns that into kind 9101
        // through the family's own pattern.
        EXPECT_EQ(frame->ChooseKindForFile(File(c.file), true, chosen), c.kind) << c.file;
        EXPECT_EQ(asked.size(), c.questions) << c.file;
    }
    // The last question was the cancelled "x.AAA". Family 300 is not offered, since it holds only
    // "*.DEG".
    EXPECT_EQ(asked.back(), (std::vector<std::int32_t>{kFamilyA, kFamilyC}));
    std::int32_t kind = 0;
    // The lower-case extension finds the pattern "*.BBB", so letter case does not matter here.
    ASSERT_TRUE(frame->FindKindByExtension(File("y.bbb"), nullptr, kind));
    EXPECT_EQ(kind, kKindB);
    EXPECT_EQ(frame->FamilyOfKind(kKindB), kFamilyA);
    // A kind that was not registered comes back as its own family.
    EXPECT_EQ(frame->FamilyOfKind(42), 42);
}

// File > New with no kind of sample file registered says why; a cancelled choice between two
// says nothing.
TEST_F(DocumentKinds, NewWithNothingToMakeSaysWhyACancelledChoiceNothing) {
    frame->RegisterDocumentKind(300, 725, u"*.DEG", false, false);
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1293));
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_NE(popups[0].Str().find(u"*.SMP"), std::u16string::npos) << popups[0].ToUtf8();

    // Two families now hold "*.SMP", so New has to ask which one is meant, and the chooser's 0
    // cancels it.
    frame->RegisterDocumentKind(kFamilyA, kKindA, u"*.SMP", true, false);
    frame->RegisterDocumentKind(kFamilyC, kKindC, u"*.SMP", true, false);
    chooserAnswer = 0;
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1293));
    EXPECT_EQ(asked.size(), 1u);
    // Still the one box from the first attempt: the cancelled choice added none.
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_TRUE(frame->GetContainers().empty());
}

TEST_F(DocumentKinds, OpenMakesNewDocumentsActivatesOpenOnesAndStopsAtAFailure) {
    RegisterAB();
    // File > Open of a name that does not exist makes the document.
    answers = {"new.AAA"};
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1035));
    ui::test::ProcessPending();
    // Open asks the file dialog with request kind 3; Save As in a later test uses 15.
    EXPECT_EQ(requests, std::vector<std::int32_t>{3});
    CContainer* made = ContainerOf(File("new.AAA"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetDocumentTypeId(), static_cast<std::uint32_t>(kKindA));
    EXPECT_TRUE(frame->HasPendingAttributes(File("new.AAA")));

    // Open again: the window comes to the front, no second one.
    MakeDocument("b.BBB", {{kKindB, "stored"}});
    // One name is already open and one is not, so a single call covers both activating and
    // opening.
    std::vector<CFileSpec> list{File("new.AAA"), File("b.BBB")};
    frame->OpenFiles(list);
    ui::test::ProcessPending();
    // One window for each file. Three would mean that "new.AAA" had been opened a second time.
    EXPECT_EQ(frame->GetContainers().size(), 2u);
    EXPECT_NE(ContainerOf(File("b.BBB")), nullptr);

    // A file that is no data file stops the list: 2719, and the files after it stay shut.
    Spit(dir / "broken.AAA", "not a data file");
    MakeDocument("c.BBB", {{kKindB, "stored"}});
    // The damaged file comes first and "c.BBB" is a sound one, so its missing window can only come
    // from the list having stopped.
    frame->OpenFiles({File("broken.AAA"), File("c.BBB")});
    ui::test::ProcessPending();
    EXPECT_EQ(ContainerOf(File("c.BBB")), nullptr);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().Str().find(u"broken.AAA"), std::u16string::npos);
    EXPECT_EQ(frame->GetContainers().size(), 2u);
}

// A data file cut short is reported by one box: 2719 with the data layer's reason, not the
// system's text for an input/output error.
TEST_F(DocumentKinds, ACutFileIsReportedOnceWithItsReason) {
    RegisterAB();
    // The body is one long run of the same letter, so that it can be found again among the raw
    // bytes of the file.
    const std::filesystem::path cut = MakeDocument("cut.AAA", {{kKindA, std::string(4000, 'x')}});
    // Cut in the middle of the document's section: its entry and header stand, its data end early.
    std::ifstream in(cut, std::ios::binary);
    // The extra parentheses around the first argument keep the line from being read as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::size_t body = bytes.find(std::string(4000, 'x'));
    // Guards the arithmetic below: with npos the new size would be nonsense.
    ASSERT_NE(body, std::string::npos);
    // Keeps everything before the body and 2000 of its 4000 bytes.
    std::filesystem::resize_file(cut, body + 2000);
    // Boxes from the preparation must not count towards the single one expected.
    popups.clear();
    frame->OpenFiles({File("cut.AAA")});
    ui::test::ProcessPending();
    EXPECT_EQ(ContainerOf(File("cut.AAA")), nullptr);
    ASSERT_EQ(popups.size(), 1u);
    const std::u16string& text = popups.front().Str();
    const CStr opening(FormatFromResource(2719) % File("cut.AAA").GetCompactPath(54));
    // A reverse search limited to position 0 succeeds only when the text starts with the opening,
    // so this is a prefix test. What follows the opening is left to the check below.
    EXPECT_EQ(text.rfind(opening.Str(), 0), 0u) << popups.front().ToUtf8();
    bool dataReason = false;
    // Any one of the five reasons will do: the test asks for an explanation from the data layer,
    // not for a particular one.
    for (int code : {subseterror::kSectionMissing, subseterror::kSeekFailed, subseterror::kHeaderMismatch,
                     subseterror::kFileCut, subseterror::kSectionDamaged})
        dataReason = dataReason || text.find(ErrorNumberText(code).Str()) != std::u16string::npos;
    EXPECT_TRUE(dataReason) << popups.front().ToUtf8();
}

// A file of another kind whose status reads 0 is stamped as new (8) when opened; a sample
// file's status is its own.
TEST_F(DocumentKinds, OpeningAStatusZeroFileOfAnotherKindStampsItNew) {
    RegisterAB();
    frame->RegisterDocumentKind(kFamilyC, kKindC, u"*.SMP", false, false);
    struct Case {
        const char* name;
        std::int32_t kind;
        const char16_t* status;
        const char16_t* after;
    };
    // Only the first row changes, from 0 to 8. The second shows that a status other than 0 is
    // kept, the third that a kind registered for "*.SMP" keeps its 0.
    const Case cases[] = {
        {"zero.AAA", kKindA, u"0", u"8"},
        {"one.BBB", kKindB, u"1", u"1"},
        {"zero.SMP", kKindC, u"0", u"0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeDocument(c.name, {{static_cast<std::uint16_t>(c.kind), "stored"}}, c.status);
        frame->OpenFiles({File(c.name)});
        ui::test::ProcessPending();
        ASSERT_NE(ContainerOf(File(c.name)), nullptr);
        // The window is closed and pending work is done before the file is opened again below, so
        // the status is read from disk and not from the open document.
        ContainerOf(File(c.name))->CloseFrame(0);
        ui::test::ProcessPending();
        CSubsetFile file(File(c.name), SFileKey{0, File(c.name)}, 3);
        EXPECT_EQ(file.GetAttribute(3), CStr(c.after));
    }
}

TEST_F(DocumentKinds, SaveAsInPlaceKeepsTheWindowIntoAnotherKindReplacesIt) {
    RegisterAB();
    MakeDocument("a.AAA", {{kKindA, "stored"}});
    frame->OpenFiles({File("a.AAA")});
    ui::test::ProcessPending();
    CContainer* first = ContainerOf(File("a.AAA"));
    ASSERT_NE(first, nullptr);
    // An explicit place, so that finding the new window there later cannot be explained by a
    // default position.
    first->MoveWindow({30, 20, 430, 320});
    // Window rectangles are in screen coordinates. Mapping them into the frame gives before and
    // after the same origin.
    const ui::Rect before = ui::MapWindowPoints(0, frame->GetHandle(), first->GetWindowRect());

    // The same name: saved in place, the window stays.
    answers = {"a.AAA"};
    // Brings the menu up to date with the active document; Save As is grayed without one.
    frame->UpdateFileMenu(false);
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1000));
    ui::test::ProcessPending();
    // The same container object as before, so the window was neither closed nor rebuilt.
    EXPECT_EQ(ContainerOf(File("a.AAA")), first);
    EXPECT_EQ(requests.back(), 15);

    // Another kind of the family: converted; the new window takes the old one's place.
    answers = {"a.BBB"};
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1000));
    ui::test::ProcessPending();
    EXPECT_EQ(ContainerOf(File("a.AAA")), nullptr);
    CContainer* second = ContainerOf(File("a.BBB"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetDocumentTypeId(), static_cast<std::uint32_t>(kKindB));
    const ui::Rect after = ui::MapWindowPoints(0, frame->GetHandle(), second->GetWindowRect());
    // Only the top left corner is compared; the size is not checked here.
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_TRUE(std::filesystem::exists(dir / "a.BBB"));

    // A name no kind has: 1406, nothing saved.
    answers = {"a.QQQ"};
    const std::size_t asks = requests.size();
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1000));
    // Exactly one more request: the bad name is reported and the dialog does not come back. A
    // repeat would find the answer queue empty and cancel unseen, but it would still be counted.
    EXPECT_EQ(requests.size(), asks + 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "a.QQQ"));
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().Str().find(u"a.QQQ"), std::u16string::npos);
}

TEST_F(DocumentKinds, TheFileMenuFollowsTheActiveDocument) {
    struct Case {
        bool withDocument;
        bool locked;
        bool saveAs;
        bool save;
    };
    RegisterAB();
    MakeDocument("m.AAA", {{kKindA, "stored"}});
    // The order matters because all rows share one frame. The row without a document has to run
    // first, and the last row reuses the window the second one opened.
    for (const Case& c : {Case{false, false, false, false}, Case{true, false, true, true}, Case{true, true, false, true}}) {
        if (c.withDocument && !ContainerOf(File("m.AAA"))) {
            frame->OpenFiles({File("m.AAA")});
            ui::test::ProcessPending();
        }
        frame->UpdateFileMenu(c.locked);
        // True when the command is not grayed.
        const auto state = [&](unsigned id) { return (ui::GetMenuState(menu.GetHandle(), id, ui::MF_BYCOMMAND) & ui::MF_GRAYED) == 0; };
        // Locking grays command 1000 alone. Commands 1002 and 1001 depend only on whether a
        // document is open.
        EXPECT_EQ(state(1000), c.saveAs) << c.withDocument << c.locked;
        EXPECT_EQ(state(1002), c.save) << c.withDocument << c.locked;
        EXPECT_EQ(state(1001), c.withDocument) << c.withDocument << c.locked;
    }
}

TEST_F(DocumentKinds, TheApplicationChoiceShowsOneButtonPerCandidateAndChooses) {
    struct Row {
        std::int32_t category;
        unsigned icon;
        unsigned caption;
        std::int32_t headerIcon;
    };
    // Categories 3 and 8 have no button icon or caption but do have a header icon, so the two
    // lookups are checked separately.
    for (const Row& r : {Row{1, 202, 3105, 202}, Row{2, 201, 3104, 201}, Row{3, 0, 0, 200}, Row{7, 221, 3108, 221},
                         Row{8, 0, 0, 222}}) {
        EXPECT_EQ(CategoryIconAndCaption(r.category).iconId, r.icon) << r.category;
        EXPECT_EQ(CategoryIconAndCaption(r.category).captionId, r.caption) << r.category;
        EXPECT_EQ(MapKindToResourceId(r.category), r.headerIcon) << r.category;
    }
    RegisterAB();
    frame->RegisterDocumentKind(kFamilyC, kKindC, u"*.AAA", false, false);
    // Without a chooser the frame shows its own dialog, which the script below answers.
    frame->SetApplicationTypeChooser(nullptr);
    // The last number is the category that selects the button's caption: 2 gives 3104, as in the
    // table above, and 4 gives 3106.
    manager->SetApplicationItems({{0, u"Dravelin", 2}, {0, u"Porometer", 4}});
    manager->RegisterApplicationName(kFamilyA, u"Dravelin");
    manager->RegisterApplicationName(kFamilyC, u"Porometer");
    bool checked = false;
    // Set up before ChooseKindForFile, because that call does not return until the modal dialog
    // has been closed.
    script.AnswerDialog([&](ui::Dialog& dialog) {
        // Six buttons exist, 100 to 105. With two candidates only 100 and 101 show.
        for (int id = 100; id <= 105; ++id)
            EXPECT_EQ(ui::FromHandle(ui::test::Control(dialog, id))->IsWindowVisible(), id < 102) << id;
        const ui::Rect client = dialog.GetClientRect();
        const ui::Rect button = ui::MapWindowPoints(0, dialog.GetHandle(), ui::FromHandle(ui::test::Control(dialog, 101))->GetWindowRect());
        EXPECT_GE(client.bottom, button.bottom);  // two rows: the second button still shows
        // Less than two button heights remain below the second button, so the dialog has shrunk to
        // its two rows.
        EXPECT_LT(client.bottom, button.bottom + (button.bottom - button.top) * 2);
        const auto shots = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(ui::test::GrabFramedPng(dialog.GetHandle(), (shots / "ApplicationTypeChoice.png").string()));
        EXPECT_EQ(ui::FromHandle(ui::test::Control(dialog, 100))->GetWindowText(), CStr(3104u).Str());
        EXPECT_EQ(ui::FromHandle(ui::test::Control(dialog, 101))->GetWindowText(), CStr(3106u).Str());
        checked = true;
        ui::test::Click(ui::test::Control(dialog, 101));
    });
    bool chosen = false;
    EXPECT_EQ(frame->ChooseKindForFile(File("x.AAA"), true, chosen), kKindC);
    EXPECT_TRUE(chosen);
    // The checks above run only if the dialog appears; this fails the test when it did not.
    EXPECT_TRUE(checked);
    EXPECT_EQ(CApplicationTypeChoice::ClientHeightFor(2, 244), 84);
}

TEST_F(DocumentKinds, NewFolderMakesTheFolderUnderTheSettingsFolderAndTellsHowItWent) {
    RegisterAB();
    struct Case {
        const char16_t* typed;
        const char* made;
    };
    const Case cases[] = {
        {u"procedures", "procedures"},
        {u"procedures", "procedures"},                         // already there: still ready
        {u"abcdefghijklmnopqrstu", "abcdefghijklmnopqrst"},    // 21 characters: 20 taken
    };
    for (const Case& c : cases) {
        // Messages add up over the cases, so each one is measured against the count before it.
        const std::size_t before = shown.size();
        script.AnswerDialog([&](ui::Dialog& dialog) {
            // The parent shown is the folder that holds the settings file, with a slash at the
            // end.
            EXPECT_EQ(ui::FromHandle(ui::test::Control(dialog, CreateDirectoryDlg::IDC_PARENT))->GetWindowText(),
                      CStr::FromUtf8(folder.Path() + "/").Str());
            ui::test::Focus(ui::test::Control(dialog, CreateDirectoryDlg::IDC_NAME));
            ui::test::Type(ui::test::Control(dialog, CreateDirectoryDlg::IDC_NAME), c.typed);
            ui::test::Click(ui::test::Control(dialog, 2124));
        });
        ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1294));
        EXPECT_TRUE(std::filesystem::is_directory(folder.File(c.made))) << c.made;
        // Exactly one message per attempt, also when the folder was already there.
        ASSERT_EQ(shown.size(), before + 1);
        // The message names the folder really made, so for the third case it carries the 20
        // letters and not the 21 typed.
        EXPECT_EQ(shown.back(), CStr(boost::wformat(FormatFromResource(3660)) % CStr::FromUtf8(folder.File(c.made) + "/")));
    }
}

TEST_F(DocumentKinds, OverSixCandidatesAreOfferedAsAListOfAll) {
    frame->SetApplicationTypeChooser(nullptr);
    // Seven families, 9200 to 9206, each with the kind 50 above it. That is one more than the six
    // buttons can offer.
    for (std::int32_t family = 9200; family < 9207; ++family)
        frame->RegisterDocumentKind(family, family + 50, u"*.ZZQ", false, false);
    bool listed = false;
    script.AnswerDialog([&](ui::Dialog& dialog) {
        for (int id = 100; id <= 105; ++id) EXPECT_FALSE(ui::FromHandle(ui::test::Control(dialog, id))->IsWindowVisible()) << id;
        const ui::HWND list = ui::test::Control(dialog, CApplicationTypeChoice::kListId);
        EXPECT_TRUE(ui::FromHandle(list)->IsWindowVisible());
        EXPECT_EQ(ui::SendMessage(list, ui::LB_GETCOUNT), 7);
        listed = true;
        // Index 6 is the seventh and last entry, family 9206, which leads to kind 9256 below.
        ui::SendMessage(list, ui::LB_SETCURSEL, 6, 0);
        ui::SendMessage(dialog.GetHandle(), ui::WM_COMMAND, ui::IDOK, 0);
    });
    bool chosen = false;
    EXPECT_EQ(frame->ChooseKindForFile(File("x.ZZQ"), true, chosen), 9256);
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(listed);
}
