// The report-options page on real widgets: ticking kinds, their options panes, the options-file
// combo (a good file, a damaged one, one of an unknown or another program), the transpiration
// fields by feature 8212, the simple editor's combo and the page's screenshot.

#include "editor/tests/FileComboWindowTestSupport.h"

#include "ReportOptKinds.h"

#include "datafiles/CSubsetOptions.h"
#include "datafiles/DataObjectRegistry.h"
#include "editor/containers/CEditorPageDialog.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/lists/CFileSelectComboField.h"
#include "editor/lists/CVHCheckListBoxField.h"
#include "foundation/MessageFormat.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/TestKitGTest.h"
#include "resources/ids/ReportOptionsEditor.h"
#include "sampledocument/CGasAdsReportOpt.h"
#include "sampledocument/CGasAdsSample.h"
#include "sampledocument/editors/CGasAdsReportOptEditor.h"
#include "sampledocument/editors/CNoviceReportsSubEditor.h"

#include <boost/format.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Kinds built with this template id have an options pane. Those that leave the field out or at 0
// have none, which is what the edit button's state depends on below.
constexpr unsigned kRoptKindPage = res::IDD_TEST_RO_KIND_PAGE;

// Registers six report kinds for application 300, writes options files into the folder the combo
// lists, and opens one of them in a real window. A test first writes its files, then calls
// OpenPage, then works through the widgets and compares `options` with what the page shows. The
// window lives in the base's `container`; resetting it ends the page, so page and field pointers
// must not be used after that.
class GasAdsReportOptEditorTest : public FileComboWindowTest {
protected:
    // The base comes first because manager_ and files_ are used straight after it. The kinds'
    // order here, 100, 102, 103, 104, 105, 108, is the order the list box shows, and several tests
    // address rows by number, so a new kind in the middle shifts them.
    void SetUp() override {
        FileComboWindowTest::SetUp();
        manager_->RegisterApplicationName(300, u"Dravelin");
        // Set before the first list is registered and cleared in TearDown after the base has
        // finished, so a list released in between still finds its release function.
        CFileSubsystem::SetReportListRelease(RoptReleaseList);
        // 104 is not available (its option flag is never set); 103 and 108 share an options page.
        std::vector<SRoptKindSpec> kinds = {{100}, {102}, {103, false, kRoptKindPage}, {104, false, 0, 40},
                                            {105}, {108, false, kRoptKindPage}};
        // The first three kinds go in with the list and the other three are appended to the
        // registered list. They share one log, so a test can read in one place what the kinds
        // report.
        files_->RegisterReportList(300, RoptMakeList({kinds[0], kinds[1], kinds[2]}, log));
        CReportListBase* list = files_->GetReportList(300);
        list->Append(new RoptKind(nullptr, kinds[3], log));
        for (std::size_t i = 4; i < kinds.size(); ++i) list->Append(new RoptKind(nullptr, kinds[i], log));
        RegisterGasAdsSampleFactories({});
        // The folder for file type 6 is where the combo looks for its entries. It is created here
        // because the helpers below write straight into it.
        folder = std::filesystem::path(files_->FindDirectoryInfoForFileType(6).GetFolder().ToUtf8());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        FileComboWindowTest::TearDown();
        CFileSubsystem::SetReportListRelease(nullptr);
    }
    CFileSpec RpoFile(const std::string& name) { return Spec(folder / name); }
    // An "*.RPO" file of the options folder.
    void WriteRpo(const std::string& name, const char16_t* comment, std::initializer_list<ReportID> ids,
                  std::uint8_t setting = 0) {
        std::unique_ptr<CCoordSubset> made(CreateDataObject(304, RpoFile(name), VHI_EXCLUSIVE, false));
        auto* rpo = dynamic_cast<CGasAdsReportOpt*>(made.get());
        ASSERT_NE(rpo, nullptr);
        rpo->SetComment(comment);
        for (ReportID id : ids) rpo->AddReportId(id);
        // The setting belongs to the kind in this object's own report list, not to the list of
        // selected ids. It can therefore be stored for kind 103 whether or not 103 is among `ids`.
        dynamic_cast<RoptKind*>(rpo->GetReportList().FindById(103))->setting = setting;
        // The empty file spec means the name the object was created with.
        ASSERT_EQ(rpo->SaveAs(CFileSpec()), 1);
    }
    // Another program's "*.RPO" file: attribute 0 in the file and in its folder's database.
    void WriteForeignRpo(const std::filesystem::path& p, const char16_t* application) {
        std::unique_ptr<CCoordSubset> made(CreateDataObject(304, Spec(p), VHI_EXCLUSIVE, false));
        ASSERT_NE(made, nullptr);
        made->SetComment(u"Foreign");
        ASSERT_EQ(made->SaveAs(CFileSpec()), 1);
        // The object holds the file exclusively, so it has to go before CSubsetFile opens the same
        // path to change the attributes.
        made.reset();
        CSubsetFile f(Spec(p), SFileKey{0, Spec(p)}, 2);
        f.SetAttribute(0, application);
        ASSERT_TRUE(f.WriteAttributes());
        manager_->SetFileAttribute(Spec(p), 0, application);
    }
    // A report-options file without its report-options record.
    void WriteBrokenRpo(const std::string& name) {
        CSubsetFile f(RpoFile(name), SFileKey{0, RpoFile(name)}, 2);
        TestObject other(300, CFileSpec(), 0);
        other.body = "x";
        ASSERT_TRUE(f.WriteSubset(other));
        f.SetAttribute(0, u"Dravelin");
        f.SetAttribute(4, u"Broken");
        ASSERT_TRUE(f.WriteAttributes());
    }
    // Chooses the combo's browse entry, which answers `relative` (under the sandbox).
    void Browse(CFileSelectComboField& combo, const std::string& relative) {
        browseAnswer = relative;
        combo.RefreshList();
        const auto n = static_cast<int>(combo.SendMessage(ui::CB_GETCOUNT));
        ui::test::SelectItem(combo.GetHandle(), n - 1);
        ui::test::ProcessPending();
        browseAnswer.reset();
    }
    // The page of an "*.RPO" document in its window.
    CGasAdsReportOptEditor* OpenPage(const std::string& name, std::initializer_list<std::int32_t> features = {}) {
        auto set = std::make_shared<CSubsetOptions>();
        for (std::int32_t id : features) set->options[id] = 1;
        RegisterSubsetOptions(u"Dravelin", set);
        SelectFeatureSet(u"Dravelin");
        auto* doc = CreateDataObject(304, RpoFile(name), VHI_EXCLUSIVE, false);
        options = dynamic_cast<CGasAdsReportOpt*>(doc);
        if (!options) return nullptr;
        options->SetFeatureSetByName(u"Dravelin");
        container = std::make_unique<CContainer>(doc, true);
        if (!container->CreateChildFrame({0, 0, 620, 560})) return nullptr;
        ui::test::ProcessPending();
        return container->GetEditors().empty() ? nullptr : dynamic_cast<CGasAdsReportOptEditor*>(container->GetEditors()[0]);
    }
    // Reads texts and marks back from the widget and not from the options, so a list that was not
    // redrawn shows up as a difference. A ticked kind 103 reads "Kind 103 [x]".
    static std::vector<std::string> Entries(CVHCheckListBoxField& list) {
        std::vector<std::string> out;
        const auto n = static_cast<int>(list.SendMessage(ui::LB_GETCOUNT));
        for (int i = 0; i < n; ++i)
            out.push_back(list.GetItemText(i).ToUtf8() + (list.IsCheckListItemChecked(i) ? " [x]" : " [ ]"));
        return out;
    }
    // The id store can be longer than the selection, so the copy stops at GetSelectedCount(). The
    // ids stay in stored order, which the tests compare as well.
    static std::vector<unsigned> Selected(const CReportOptionsBase& o) {
        return {o.GetSelectedIds().begin(), o.GetSelectedIds().begin() + o.GetSelectedCount()};
    }
    // Matches the start of the entry because Entries adds the mark: "Kind 103" finds "Kind 103
    // [x]". The first match wins, so give the full number. A hidden kind such as 104 gives -1.
    int Position(CVHCheckListBoxField& list, const std::string& name) {
        const std::vector<std::string> e = Entries(list);
        for (std::size_t i = 0; i < e.size(); ++i)
            if (e[i].rfind(name, 0) == 0) return static_cast<int>(i);
        return -1;
    }

    // Shared with the kinds, which add a line such as "page 103" when their options page is built.
    RoptLog log = std::make_shared<std::vector<std::string>>();
    CScopedOptionFlags flags;
    ScopedDataObjectRegistry types_;
    // Points into the document that OpenPage handed to `container`. It is set again by the next
    // OpenPage and must not be used once the container is reset.
    CGasAdsReportOpt* options = nullptr;
    std::filesystem::path folder;
};

TEST_F(GasAdsReportOptEditorTest, TickingKindsChangesTheSelection) {
    WriteRpo("page.RPO", u"Page", {103});
    CGasAdsReportOptEditor* page = OpenPage("page.RPO");
    ASSERT_NE(page, nullptr);
    CVHCheckListBoxField& list = *page->GetReportListField();
    // The unavailable kind is left out; the others keep their order and marks.
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"Kind 100 [ ]", "Kind 102 [ ]", "Kind 103 [x]",
                                                       "Kind 105 [ ]", "Kind 108 [ ]"}));
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_FALSE(page->IsModified());

    // Row 1 is kind 102. A newly ticked kind goes to the end of the selection, so the result is
    // {103, 102} although 102 stands higher in the list.
    ui::test::ToggleCheck(list.GetHandle(), 1);
    EXPECT_EQ(Selected(*options), (std::vector<unsigned>{103, 102}));
    EXPECT_TRUE(page->IsModified());
    ui::test::ToggleCheck(list.GetHandle(), 1);
    EXPECT_EQ(Selected(*options), (std::vector<unsigned>{103}));
    // An entry after the missing kind changes its own kind, not its list neighbour.
    ui::test::ToggleCheck(list.GetHandle(), 3);
    EXPECT_EQ(Selected(*options), (std::vector<unsigned>{103, 105}));
    // A mark that already matches the selection changes nothing.
    page->SetModified(false);
    page->OnReportChecked(nullptr);
    EXPECT_EQ(Selected(*options), (std::vector<unsigned>{103, 105}));
    EXPECT_FALSE(page->IsModified());

    // A refresh keeps the entry selected.
    list.SetCurSel(2, true);
    // The refresh must bring back both the current row and the marks, as the edit button and the
    // check handler go by the current entry.
    page->RefreshFields();
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(Entries(list)[2], "Kind 103 [x]");
}

// Panes are told apart by kind and not by template: 103 and 108 share a template, yet opening both
// gives two panes, while opening 103 twice gives one.
TEST_F(GasAdsReportOptEditorTest, KindPanesOpenOncePerKind) {
    WriteRpo("panes.RPO", u"Panes", {});
    CGasAdsReportOptEditor* page = OpenPage("panes.RPO");
    ASSERT_NE(page, nullptr);
    CVHCheckListBoxField& list = *page->GetReportListField();
    CVHButtonField& edit = *page->GetEditButton();
    // Entry 0, a kind without options: the button stays off and opens nothing.
    EXPECT_FALSE(edit.IsEnabled());
    // A disabled button takes no click, so the handler is called directly to show that it checks
    // the kind itself. It accepts a null sender.
    page->OnEditReportOptions(nullptr);
    EXPECT_EQ(container->GetPaneCount(), 0);

    ui::test::SelectItem(list.GetHandle(), Position(list, "Kind 103"));
    EXPECT_TRUE(edit.IsEnabled());
    ui::test::Click(edit.GetHandle());
    ui::test::ProcessPending();
    ASSERT_EQ(container->GetPaneCount(), 1);
    ui::test::Click(edit.GetHandle());
    ui::test::ProcessPending();
    EXPECT_EQ(container->GetPaneCount(), 1);
    // One log line after two clicks: the second click found the existing pane and did not build
    // the page again.
    EXPECT_EQ(*log, (std::vector<std::string>{"page 103"}));
    // Another kind on the same template gets a pane of its own.
    ui::test::SelectItem(list.GetHandle(), Position(list, "Kind 108"));
    page->OnEditReportOptions(nullptr);
    ui::test::ProcessPending();
    EXPECT_EQ(container->GetPaneCount(), 2);
    // The button follows the current entry, so it goes off again for a kind without a template
    // even while two panes are open.
    ui::test::SelectItem(list.GetHandle(), Position(list, "Kind 105"));
    EXPECT_FALSE(edit.IsEnabled());
}

// The damaged file is chosen first, while the options still hold their own values, so a partial
// takeover would be seen. The good file then has to replace everything at once: selection, comment
// and kind settings.
TEST_F(GasAdsReportOptEditorTest, OptionsFilesTakenOverOrRefused) {
    WriteRpo("own.RPO", u"Own", {102});
    WriteRpo("weekly.RPO", u"Weekly BET", {103, 100}, 7);
    WriteBrokenRpo("broken.RPO");
    CGasAdsReportOptEditor* page = OpenPage("own.RPO");
    ASSERT_NE(page, nullptr);
    // 3 is in neither file: own.RPO stores 0 and weekly.RPO stores 7. After the refused file a 3
    // proves that the kinds were left alone, after the good one a 7 proves that they were read.
    dynamic_cast<RoptKind*>(options->GetReportList().FindById(103))->setting = 3;
    CFileSelectComboField& combo = *page->GetOptionsFileField();
    EXPECT_EQ(combo.GetPattern(), u"*.RPO");

    ChooseLine(combo, u"Broken");
    EXPECT_TRUE(Reported(u"broken.RPO"));
    EXPECT_EQ(Selected(*options), (std::vector<unsigned>{102}));
    EXPECT_EQ(options->GetComment(), u"Own");
    EXPECT_EQ(dynamic_cast<RoptKind*>(options->GetReportList().FindById(103))->setting, 3);
    EXPECT_FALSE(page->IsModified());

    ChooseLine(combo, u"Weekly BET");
    // The file's selection replaces the old one and is not merged with it: 102 is gone, and 103
    // and 100 come in the order the file stores them.
    EXPECT_EQ(Selected(*options), (std::vector<unsigned>{103, 100}));
    EXPECT_EQ(options->GetComment(), u"Weekly BET");
    EXPECT_EQ(dynamic_cast<RoptKind*>(options->GetReportList().FindById(103))->setting, 7);
    EXPECT_EQ(Entries(*page->GetReportListField())[2], "Kind 103 [x]");
    EXPECT_TRUE(page->IsModified());
}

// Two refusals with different messages. "Brand Q" is not a registered application name, so the
// message can name just the program that was expected; "Porometer" is registered as 501, so the
// message gives the file and the program it belongs to. Both files lie outside the options folder
// and are reached through the browse entry.
TEST_F(GasAdsReportOptEditorTest, FilesOfUnknownOrOtherProgramsAreRefused) {
    WriteRpo("own.RPO", u"Own", {102});
    WriteForeignRpo(root_ / "ini/elsewhere/alien.RPO", u"Brand Q");
    manager_->RegisterApplicationName(501, u"Porometer");
    WriteForeignRpo(root_ / "ini/elsewhere/other.RPO", u"Porometer");
    CGasAdsReportOptEditor* page = OpenPage("own.RPO");
    ASSERT_NE(page, nullptr);
    Browse(*page->GetOptionsFileField(), "ini/elsewhere/alien.RPO");
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), CStr(FormatFromResource(1401) % CStr(u"Dravelin")));
    Browse(*page->GetOptionsFileField(), "ini/elsewhere/other.RPO");
    // The two texts differ, so a message left over from the first file cannot satisfy this
    // comparison.
    EXPECT_EQ(shown.back(), CStr(FormatFromResource(1418) % Spec(root_ / "ini/elsewhere/other.RPO").GetFullPath() %
                                 CStr(u"Porometer")));
    EXPECT_EQ(Selected(*options), (std::vector<unsigned>{102}));
    EXPECT_EQ(options->GetComment(), u"Own");
    EXPECT_FALSE(page->IsModified());
}

TEST_F(GasAdsReportOptEditorTest, TranspirationFieldsFollowFeature8212) {
    WriteRpo("t.RPO", u"T", {});
    {
        CGasAdsReportOptEditor* page = OpenPage("t.RPO");
        ASSERT_NE(page, nullptr);
        for (int id : {res::IDC_RO_TRANSPIRATION, res::IDC_RO_DIAMETER, res::IDC_RO_DIAMETER_LABEL})
            EXPECT_FALSE(page->GetDlgItem(id)->IsWindowVisible()) << id;
        // The page has its overlay button, which picks the overlay files.
        ASSERT_NE(page->GetOverlayButton(), nullptr);
        EXPECT_TRUE(page->GetOverlayButton()->IsEnabled());
        // The window and its document must be gone before the second OpenPage, which opens the
        // same file exclusively. The inner scope keeps the first page's pointer from being used
        // afterwards.
        container.reset();
        ui::test::ProcessPending();
    }
    CGasAdsReportOptEditor* page = OpenPage("t.RPO", {8212});
    ASSERT_NE(page, nullptr);
    for (int id : {res::IDC_RO_TRANSPIRATION, res::IDC_RO_DIAMETER, res::IDC_RO_DIAMETER_LABEL})
        EXPECT_TRUE(page->GetDlgItem(id)->IsWindowVisible()) << id;
    CVHNumericEditField& diameter = *page->GetDiameterField();
    // Feature 8212 shows the field, but the tick enables it: two separate conditions.
    EXPECT_FALSE(diameter.IsEnabled());
    ui::test::Click(page->GetDlgItem(res::IDC_RO_TRANSPIRATION)->GetHandle());
    ui::test::ProcessPending();
    // The click reaches the options at once, without a save or a refresh.
    EXPECT_EQ(options->GetThermalTranspiration(), 1);
    EXPECT_TRUE(diameter.IsEnabled());
    EXPECT_EQ(diameter.GetMinimum(), 1.0);
    EXPECT_EQ(diameter.GetMaximum(), 12.0);
}

// The overlay button picks the overlay files: a confirmed choice is kept, marks the page and
// tells the listeners; a cancelled one changes nothing.
TEST_F(GasAdsReportOptEditorTest, TheOverlayButtonPicksTheOverlaysAndKeepsTheChoice) {
    WriteRpo("over.RPO", u"Over", {});
    CGasAdsReportOptEditor* page = OpenPage("over.RPO");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetOverlayButton(), nullptr);
    int told = 0;
    page->AddOverlayListener([&told] { ++told; });
    struct Case {
        bool confirm;
        std::vector<CStr> chosen;
        std::vector<CStr> kept;
    };
    // The second case also writes "c.SMP" into the list before it answers false. The kept names
    // must still be a.SMP and b.SMP, so the page may copy the chooser's list back after a true
    // answer and not before.
    const Case cases[] = {{true, {u"a.SMP", u"b.SMP"}, {u"a.SMP", u"b.SMP"}}, {false, {u"c.SMP"}, {u"a.SMP", u"b.SMP"}}};
    int asked = 0;
    for (const Case& c : cases) {
        // Stands in for the file dialog. It captures the loop's case and local counters by
        // reference, so it is set anew in each round and removed before the test returns.
        OverlayList::SetChooser([&](const OverlayList&, std::vector<CStr>& files) {
            ++asked;
            files = c.chosen;
            return c.confirm;
        });
        ui::test::Click(page->GetDlgItem(res::IDC_RO_OVERLAYS)->GetHandle());
        ui::test::ProcessPending();
        std::vector<CStr> kept;
        // The names sit in 25 numbered slots; empty ones are skipped, so the comparison covers the
        // names and their order but not their slots.
        for (std::size_t i = 0; i < 25; ++i)
            if (!options->GetOverlayName(i).IsEmpty()) kept.push_back(options->GetOverlayName(i));
        EXPECT_EQ(kept, c.kept) << c.confirm;
    }
    OverlayList::SetChooser(nullptr);
    EXPECT_EQ(asked, 2);
    // Asked twice but told once: the cancelled round does not reach the listeners.
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(page->IsModified());
}

TEST_F(GasAdsReportOptEditorTest, PagesWithoutTheOverlayButtonAndInSpcDocuments) {
    WriteRpo("plain.RPO", u"Plain", {});
    CGasAdsReportOptEditor* page = OpenPage("plain.RPO");
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->GetOverlayButton(), nullptr);
    EXPECT_EQ(page->GetOptionsFileField()->GetPattern(), u"*.RPO");
    // The base editor on a template that lacks the overlay control must come up all the same and
    // answer null for the button, so code using GetOverlayButton has to check it.
    auto* bare = new CROBaseEditor(res::IDD_TEST_RO_NO_OVERLAYS, options, container.get());
    ui::test::ProcessPending();
    ASSERT_TRUE(bare->Exists());
    EXPECT_EQ(bare->GetOverlayButton(), nullptr);
    // Ends both editors and the first document before `container` is used for the next one;
    // `page`, `bare` and `options` are dead from here on.
    container.reset();
    ui::test::ProcessPending();

    // Options kept in an SPC-report document pick SPC documents.
    CCoordSubset* spc = CreateGasAdsReportOpt(Spec(folder / "control.SPC"), VHI_EXCLUSIVE);
    ASSERT_NE(spc, nullptr);
    container = std::make_unique<CContainer>(spc, true);
    ASSERT_TRUE(container->CreateChildFrame({0, 0, 620, 560}));
    ui::test::ProcessPending();
    ASSERT_FALSE(container->GetEditors().empty());
    // Cast to the base editor, because the pattern is decided there and the SPC page need not be a
    // CGasAdsReportOptEditor.
    auto* spcPage = dynamic_cast<CROBaseEditor*>(container->GetEditors()[0]);
    ASSERT_NE(spcPage, nullptr);
    EXPECT_EQ(spcPage->GetOptionsFileField()->GetPattern(), u"*.SPC");
}

// Here the options are a section of a sample, edited in a plain dialog without the page.
// Declaration order matters: the dialog uses the section and the section refers to the sample, so
// they are destroyed in the reverse order.
TEST_F(GasAdsReportOptEditorTest, TheSimpleEditorsComboReadsTheChosenFile) {
    WriteRpo("daily.RPO", u"Daily", {102, 105});
    WriteBrokenRpo("broken.RPO");
    TestObject sample(300, Spec(folder / "s.SMP"), VHI_EXCLUSIVE);
    CGasAdsReportOpt section(*files_->GetReportList(300), &sample);
    section.AddReportId(103);
    // Filled in by the dialog's callback, so it is read after Open() has succeeded.
    CNoviceReportsSubEditor* novice = nullptr;
    RecordingDialog dialog(res::IDD_TEST_RO_NO_OVERLAYS, [&](RecordingDialog& d) {
        novice = new CNoviceReportsSubEditor(&d, &section, res::IDC_RO_OPTIONS_FILE);
    });
    ASSERT_TRUE(dialog.Open());
    ASSERT_NE(novice->GetCombo(), nullptr);
    ChooseLine(*novice->GetCombo(), u"Broken");
    EXPECT_TRUE(Reported(u"broken.RPO"));
    EXPECT_EQ(Selected(section), (std::vector<unsigned>{103}));
    EXPECT_FALSE(dialog.IsModified());
    ChooseLine(*novice->GetCombo(), u"Daily");
    // As on the full page, the file's kinds replace the section's own 103.
    EXPECT_EQ(Selected(section), (std::vector<unsigned>{102, 105}));
    EXPECT_EQ(section.GetComment(), u"Daily");
    EXPECT_TRUE(dialog.IsModified());
}

// A sample's report options in their modal dialog (a report of one file offers it): OK keeps
// the edits, Cancel puts the options and their kinds' settings back byte for byte. The kinds'
// own panes need a document window, so the dialog offers none.
TEST_F(GasAdsReportOptEditorTest, TheModalDialogKeepsOkAndPutsBackCancel) {
    WriteRpo("weekly.RPO", u"Weekly BET", {103, 100}, 7);
    std::unique_ptr<CGasAdsSample> sample(static_cast<CGasAdsSample*>(CreateGasAdsSample(Spec(folder / "s.SMP"), VHI_EXCLUSIVE)));
    ASSERT_NE(sample, nullptr);
    auto* section = dynamic_cast<CGasAdsReportOpt*>(sample->GetReportOptions());
    ASSERT_NE(section, nullptr);
    section->AddReportId(102);
    auto* kind103 = dynamic_cast<RoptKind*>(section->GetReportList().FindById(103));
    ASSERT_NE(kind103, nullptr);
    kind103->setting = 3;
    // The kinds' settings are stored in the kinds and not in the section's body, so both are
    // written out; comparing the section alone would miss a setting that Cancel failed to restore.
    const auto bytes = [section] {
        std::ostringstream out;
        section->WriteBody(out);
        for (std::uint16_t i = 0; i < section->GetReportList().GetCount(); ++i) section->GetReportList().GetAt(i)->WriteBody(out);
        return out.str();
    };
    // Cancel goes first, so the OK round starts from the untouched section with kind 102 and
    // setting 3, and its result cannot owe anything to the earlier round.
    for (const bool ok : {false, true}) {
        const std::string before = bytes();
        ui::test::ModalScript script{ui::test::FailTest};
        // EditReportOptions does not return until the dialog closes, so the answers are set up
        // beforehand and run inside that call. A missing page is reported without leaving the
        // callback, because the button at its end must still be clicked.
        script.AnswerDialog([&](ui::Dialog& d) {
            auto* page = dynamic_cast<CGasAdsReportOptEditor*>(dynamic_cast<CEditorPageDialog&>(d).GetPage());
            EXPECT_EQ(d.GetWindowText(), u"Report Options");
            if (page) {
                CVHCheckListBoxField& list = *page->GetReportListField();
                ui::test::SelectItem(list.GetHandle(), Position(list, "Kind 103"));
                EXPECT_FALSE(page->GetEditButton()->IsEnabled());
                ChooseLine(*page->GetOptionsFileField(), u"Weekly BET");
                // Ticked after the file was taken over, so 105 joins the file's 103 and 100 at the
                // end of the selection.
                ui::test::ToggleCheck(list.GetHandle(), Position(list, "Kind 105"));
                if (ok) {
                    ui::test::ProcessPending();
                    const auto shots = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
                    std::filesystem::create_directories(shots);
                    EXPECT_TRUE(ui::test::GrabPng(d.GetHandle(), (shots / "ReportOptionsDialog.png").string()));
                }
            } else {
                ADD_FAILURE() << "no page";
            }
            ui::test::Click(d.GetDlgItemHandle(ok ? ui::IDOK : ui::IDCANCEL));
        });
        EXPECT_EQ(sample->EditReportOptions(), ok);
        EXPECT_TRUE(script.Done());
        if (!ok) {
            EXPECT_EQ(bytes(), before);
            continue;
        }
        EXPECT_EQ(Selected(*section), (std::vector<unsigned>{103, 100, 105}));
        EXPECT_EQ(section->GetComment(), u"Weekly BET");
        // kind103 was fetched before the dialog opened, so this also relies on the kinds being
        // updated in place and not replaced by new objects.
        EXPECT_EQ(kind103->setting, 7);
    }
}

TEST_F(GasAdsReportOptEditorTest, Screenshot) {
    WriteRpo("weekly.RPO", u"Weekly BET and isotherm", {102, 103});
    CGasAdsReportOptEditor* page = OpenPage("weekly.RPO", {8212});
    ASSERT_NE(page, nullptr);
    options->SetThermalTranspiration(1);
    options->SetTubeDiameter(6.0);
    // The values were set in the options behind the page's back; the refresh carries them into the
    // fields before the picture is taken.
    page->RefreshFields();
    ui::test::ProcessPending();
    const auto shots = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(shots);
    const auto path = shots / "GasAdsReportOptEditor.png";
    // An old picture must go first, or the size check could pass on a file this run did not write.
    std::filesystem::remove(path);
    ASSERT_TRUE(ui::test::GrabPng(main.GetHandle(), path.string()));
    // A lower bound on the file size, nothing more: the picture's content is not compared.
    EXPECT_GT(std::filesystem::file_size(path), 3000u);
}

} // namespace
