/*
 * Runs the samples panel in a test dialog on a list of two slots with scratch files, and checks
 * what its buttons do to the list, the files on disk and the controls. A test fills the slots
 * first, then Open builds the panel on that list; a control in the second row has the ID of the
 * first row's plus 1. With UseEditors the hooks lead to one container that plays the editor
 * window, and the tests follow a sample document from its slot to that window and back. Clicks are
 * followed by ProcessPending before the results are read.
 */
#include "dataeditors/CAnalysisSamplesSubEditor.h"
#include "dataeditors/CMassFieldsSubEditor.h"
#include "datafiles/CAnalysisSamplesData.h"
#include "datafiles/DataObjectRegistry.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "datafiles/tests/SmallSample.h"
#include "editor/containers/CVHEditor.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/tests/ContainerTestSupport.h"
#include "foundation/CUnitSelection.h"
#include "foundation/tests/LocaleScope.h"
#include "resources/ids/DataFiles.h"
#include "resources/ids/Editor.h"

#include <filesystem>

namespace {

using Panel = CAnalysisSamplesSubEditor;

// A sample that an editor can show (one plain page).
class PanelSample : public SmallSample {
public:
    using SmallSample::SmallSample;
    // Without a file, or while the sample is not open, nothing is written and the result is 0. The
    // parts are joined with &, which unlike && still writes the others after one has failed.
    int SaveToFile(CSubsetFile* file) override {
        if (!file || !IsOpen()) return 0;
        const int ok = CCoordSubset::SaveToFile(file) & (file->WriteSubset(info) ? 1 : 0);
        return CSampleBase::SaveToFile(file) & ok;
    }
    // The result is that of the base part; the information is read in addition when there is a
    // file.
    int LoadFromFile(CSubsetFile* file) override {
        const int ok = CCoordSubset::LoadFromFile(file);
        if (file) file->ReadSubset(info, this, true);
        return ok;
    }
    int CreateEditors(CContainer* container) override {
        new CVHEditor(static_cast<int>(res::IDD_TEST_VIEW_FORM), container, this, CFileSpec());
        return 1;
    }
};

// New samples are named in the scratch folder; a method's take-over is recorded with whether
// the files the slots held before were still on disk then.
class PanelList : public CAnalysisSamplesData {
public:
    PanelList(std::filesystem::path folder, std::int32_t count) : CAnalysisSamplesData(300, count, 1, 8), folder(std::move(folder)) {}
    // The count goes up before it is used, so the names run new1.SMP, new2.SMP and so on. It is
    // mutable because this method is const.
    CFileSpec NewSampleFileName() const override { return Spec(folder / ("new" + std::to_string(++made) + ".SMP")); }
    // Notes the sample and whether one of the files in `old` still exists at this moment, then
    // reports success without reading the method. The two lists grow together, so entry n of both
    // belongs to the same call.
    bool ApplyMethod(CSampleBase& sample, const CFileSpec& method) override {
        applied.push_back(sample.GetFileSpec());
        bool anyOld = false;
        for (const auto& f : old) anyOld = anyOld || std::filesystem::exists(f);
        oldPresentAtApply.push_back(anyOld);
        (void)method;
        return true;
    }
    std::filesystem::path folder;
    mutable int made = 0;
    std::vector<std::filesystem::path> old;
    std::vector<CFileSpec> applied;
    std::vector<bool> oldPresentAtApply;
};

// The panel's page under the program's main frame, where sample files may be open in editors.
class SamplesPanelTest : public ContainerWindowTest {
protected:
    void SetUp() override {
        ContainerWindowTest::SetUp();
        savedHooks = AnalysisSamplesHooks();
        savedPanelHooks = SamplesPanelHooks();
        // The test files are made with type 300, so opening one through the registry yields a
        // PanelSample, which carries its information along when it is loaded and saved.
        RegisterDataObjectType(
            300,
            [](const CFileSpec& spec, std::int32_t mode) -> CCoordSubset* {
                auto* sample = new PanelSample(spec, mode);
                sample->Reload();
                return sample;
            },
            2);
        list = std::make_shared<PanelList>(dir, 2);
    }
    void TearDown() override {
        // The dialog goes while the hooks of the test are still in place, since the panel may use
        // them until it is destroyed.
        dialog.reset();
        ui::test::ProcessPending();
        AnalysisSamplesHooks() = savedHooks;
        SamplesPanelHooks() = savedPanelHooks;
        ContainerWindowTest::TearDown();
    }
    // The document window of `file`, as the main frame opens one; it owns its sample.
    PanelSample* OpenEditor(const CFileSpec& file) {
        auto* doc = new PanelSample(file, VHI_EXCLUSIVE);
        doc->Reload();
        // A file that does not exist yet has nothing to load.
        if (file.Exists()) doc->LoadFromFile(doc->GetSubsetFile());
        // The container starts as the owner of the document. Assigning it closes the window that
        // was open before, so there is one editor at a time.
        container = std::make_unique<CContainer>(doc, true);
        EXPECT_TRUE(container->CreateChildFrame({0, 0, 400, 300}));
        ui::test::ProcessPending();
        return doc;
    }
    // The program's ties: the one editor window stands for the main frame's list.
    void UseEditors() {
        // Both hooks refer to this fixture, so they must not outlive it; TearDown puts the saved
        // ones back.
        AnalysisSamplesHooks().openEditorOf = [this](const CFileSpec& file) {
            OpenEditor(file);
            return true;
        };
        // Null tells the panel that no editor shows this file, also when the open editor shows
        // another one.
        SamplesPanelHooks().editorOf = [this](const CFileSpec& file) -> CContainer* {
            return container && container->GetDocumentFile() == file ? container.get() : nullptr;
        };
    }
    void CloseEditor() {
        container.reset();
        ui::test::ProcessPending();
    }
    CFileSpec Sample(const std::string& name) { return Spec(MakeDocument(name, {{300, ""}})); }
    // With massFields the rows also get mass editors, which GetMassEditor returns.
    void Open(bool massFields = false) {
        dialog = std::make_unique<RecordingDialog>(res::IDD_TEST_SAMPLES_PANEL, [this, massFields](RecordingDialog& d) {
            panel = new Panel(&d, list, massFields);
            d.AddSubEditor(panel);
        });
        ASSERT_TRUE(dialog->Open());
    }
    bool Enabled(int id) const { return ui::FromHandle(dialog->Item(id))->IsWindowEnabled(); }
    CStr Text(int id) const { return CStr(ui::FromHandle(dialog->Item(id))->GetWindowText()); }

    ScopedDataObjectRegistry registry;
    SAnalysisSamplesHooks savedHooks;
    SSamplesPanelHooks savedPanelHooks;
    std::shared_ptr<PanelList> list;
    std::unique_ptr<RecordingDialog> dialog;
    Panel* panel = nullptr;
};

} // namespace

TEST_F(SamplesPanelTest, RowsShowTheirSamplesAndClearingTheLastDropsTheMethodCopy) {
    ASSERT_TRUE(list->SetSampleFile(0, Sample("p1.SMP")));
    ASSERT_TRUE(list->SetSampleFile(1, Sample("p2.SMP")));
    list->ReleaseAll();  // the panel opens them itself
    const auto method = dir / "list.MTH";
    std::filesystem::copy_file(dir / "p1.SMP", method);
    list->SetMethodFile(Spec(method));
    Open();
    ASSERT_TRUE(panel->HasMethodControls());
    panel->RefreshAll();
    EXPECT_EQ(Text(Panel::kPathText), Spec(dir / "p1.SMP").GetCompactPath(Panel::kPathShown));
    EXPECT_FALSE(Enabled(Panel::kPathText));
    EXPECT_TRUE(Enabled(Panel::kClearButton + 1));
    EXPECT_TRUE(Enabled(Panel::kOpenMethodButton));
    EXPECT_TRUE(Enabled(Panel::kClearAllButton));

    // Slot 1 is still filled after this click, so the method copy has to stay on disk and its
    // button stays on.
    ui::test::Click(dialog->Item(Panel::kClearButton));
    ui::test::ProcessPending();
    EXPECT_TRUE(Text(Panel::kPathText).IsEmpty());
    EXPECT_FALSE(Enabled(Panel::kClearButton));
    EXPECT_TRUE(std::filesystem::exists(method));
    EXPECT_TRUE(Enabled(Panel::kOpenMethodButton));
    // The sample file stays: only the list lets it go.
    EXPECT_TRUE(std::filesystem::exists(dir / "p1.SMP"));

    // Now the last slot is emptied: the list deletes its method copy, the buttons that need one go
    // off and the ready flag falls to 0. Browsing for a new sample is still offered.
    ui::test::Click(dialog->Item(Panel::kClearButton + 1));
    ui::test::ProcessPending();
    EXPECT_FALSE(std::filesystem::exists(method));
    EXPECT_FALSE(Enabled(Panel::kOpenMethodButton));
    EXPECT_FALSE(Enabled(Panel::kClearAllButton));
    EXPECT_EQ(panel->GetMethodText(), CStr(res::IDS_SAMPLES_NO_METHOD));
    EXPECT_EQ(list->GetReadyFlag(), 0);
    EXPECT_TRUE(Enabled(Panel::kBrowseButton + 1));
}

TEST_F(SamplesPanelTest, AMethodChoiceDeletesEverySlotsFileFirst) {
    ASSERT_TRUE(list->SetSampleFile(0, Sample("m1.SMP")));
    ASSERT_TRUE(list->SetSampleFile(1, Sample("m2.SMP")));
    // ApplyMethod looks for these files at the time of its calls.
    list->old = {dir / "m1.SMP", dir / "m2.SMP"};
    Open();
    const CFileSpec method = Sample("Standard.MTH");
    EXPECT_TRUE(panel->OnMethodChosen(method));
    ASSERT_EQ(list->applied.size(), 2u);
    // Neither old file was left at the first call, so the files of both slots are deleted before
    // the first new sample gets the method, not slot by slot.
    EXPECT_EQ(list->oldPresentAtApply, (std::vector<bool>{false, false}));
    EXPECT_EQ(list->GetSlotFile(0), Spec(dir / "new1.SMP"));
    EXPECT_EQ(list->GetSlotFile(1), Spec(dir / "new2.SMP"));
    EXPECT_TRUE(std::filesystem::exists(dir / "new1.SMP"));
    // The list keeps its own copy of the method, and the method buttons come on.
    EXPECT_TRUE(list->GetMethodFile().Exists());
    EXPECT_TRUE(Enabled(Panel::kOpenMethodButton));
    EXPECT_TRUE(Enabled(Panel::kClearAllButton));
    EXPECT_EQ(Text(Panel::kPathText + 1), Spec(dir / "new2.SMP").GetCompactPath(Panel::kPathShown));
}

TEST_F(SamplesPanelTest, BrowsingFillsRowsFromTheSelector) {
    const CFileSpec a = Sample("s1.SMP"), b = Sample("s2.SMP");
    const SAnalysisSamplesHooks saved = AnalysisSamplesHooks();
    // Stands in for the file selector and returns two files for one click. The files are captured
    // by value, so the hook does not depend on the locals of the test.
    AnalysisSamplesHooks().browse = [a, b](const SSampleBrowseRequest& r) -> std::optional<std::vector<CFileSpec>> {
        EXPECT_TRUE(r.multiSelect);
        return std::vector<CFileSpec>{a, b};
    };
    Open();
    ui::test::Click(dialog->Item(Panel::kBrowseButton));
    ui::test::ProcessPending();
    AnalysisSamplesHooks() = saved;
    // The click was on row 0: the first file goes there and the second into the row below.
    EXPECT_EQ(list->GetSlotFile(0), a);
    EXPECT_EQ(list->GetSlotFile(1), b);
    EXPECT_FALSE(list->IsAssigned(1));  // the rows were refreshed
    EXPECT_EQ(Text(Panel::kPathText + 1), b.GetCompactPath(Panel::kPathShown));
    EXPECT_TRUE(Enabled(Panel::kEditButton + 1));
    EXPECT_TRUE(Enabled(Panel::kDescriptionText + 1));
}

TEST_F(SamplesPanelTest, ANewSampleTakesTheTypedDescriptionWhenEdited) {
    // With method controls a row commits only while the list has its method copy.
    const CFileSpec method = Sample("list.MTH");
    list->SetMethodFile(method);
    Open();
    // An empty slot has nothing to edit.
    EXPECT_FALSE(Enabled(Panel::kEditButton + 1));
    ui::test::Click(dialog->Item(Panel::kNewButton + 1));
    ui::test::ProcessPending();
    // The button of row 1 fills slot 1 and leaves slot 0 empty; the file still gets the first
    // name, new1.SMP.
    EXPECT_EQ(list->GetSlotFile(1), Spec(dir / "new1.SMP"));
    EXPECT_TRUE(std::filesystem::exists(dir / "new1.SMP"));
    EXPECT_TRUE(list->GetSlotFile(0).IsEmpty());
    ASSERT_TRUE(Enabled(Panel::kDescriptionText + 1));
    // One filled slot is enough for the ready flag.
    EXPECT_EQ(list->GetReadyFlag(), 1);
    EXPECT_EQ(list->applied, (std::vector<CFileSpec>{Spec(dir / "new1.SMP")}));  // the list's method

    ui::test::Type(dialog->Item(Panel::kDescriptionText + 1), u"Alumina pellets");
    // The focus has not left the description by hand: the click on Edit is what commits the typed
    // text to the sample.
    ui::test::Click(dialog->Item(Panel::kEditButton + 1));
    ui::test::ProcessPending();
    // Without UseEditors the document stays in its slot, so it can be locked here even while the
    // row counts as being edited.
    const std::shared_ptr<CSampleBase> sample = list->LockSlotSample(1);
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->GetSampleInformation()->GetComment(), CStr(u"Alumina pellets"));
    // Being edited: the row's new and browse buttons wait.
    EXPECT_FALSE(Enabled(Panel::kNewButton + 1));
    EXPECT_FALSE(Enabled(Panel::kBrowseButton + 1));
    EXPECT_TRUE(Enabled(Panel::kNewButton));
}

TEST_F(SamplesPanelTest, EditHandsTheFileToAnEditorAndTakesTheDocumentBackWhenItCloses) {
    UseEditors();
    list->SetMethodFile(Sample("list.MTH"));  // with method controls a row commits only then
    ASSERT_TRUE(list->SetSampleFile(0, Sample("e1.SMP")));
    ASSERT_TRUE(list->SetSampleFile(1, Sample("e2.SMP")));
    // Kept for later, because the slot has to go on naming this file while its document is away.
    const CFileSpec file = list->GetSlotFile(0);
    Open();
    ui::test::Type(dialog->Item(Panel::kDescriptionText), u"Zeolite 13X");
    ui::test::Click(dialog->Item(Panel::kEditButton));
    ui::test::ProcessPending();
    // The editor read what the row held; the slot lets its document go and waits.
    ASSERT_TRUE(container);
    auto* shown = dynamic_cast<PanelSample*>(container->GetDataObject());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetSampleInformation()->GetComment(), CStr(u"Zeolite 13X"));
    // The slot has given up its document but not its file name, and the row notes the same file as
    // the one it waits for.
    EXPECT_FALSE(list->LockSlotSample(0));
    EXPECT_EQ(list->GetSlotFile(0), file);
    EXPECT_EQ(panel->GetWaitedFor(0), file);
    // The container no longer owns the document, so closing the window will not delete it and the
    // slot can take it over.
    EXPECT_FALSE(container->GetOwnsData());
    EXPECT_FALSE(Enabled(Panel::kNewButton));
    EXPECT_FALSE(Enabled(Panel::kBrowseButton));
    EXPECT_FALSE(Enabled(Panel::kEditButton));
    EXPECT_TRUE(Enabled(Panel::kNewButton + 1));

    // The test changes the comment in memory and does not save it. The row shows it after the
    // close because the slot gets this very object back.
    shown->GetSampleInformation()->SetComment(CStr(u"Zeolite 13X, sieved"));
    CloseEditor();
    EXPECT_EQ(list->LockSlotSample(0).get(), shown);  // the editor's own document
    EXPECT_TRUE(panel->GetWaitedFor(0).IsEmpty());
    EXPECT_EQ(Text(Panel::kDescriptionText), CStr(u"Zeolite 13X, sieved"));
    EXPECT_TRUE(Enabled(Panel::kNewButton));
    EXPECT_TRUE(Enabled(Panel::kEditButton));
    EXPECT_EQ(list->GetReadyFlag(), 1);
}

TEST_F(SamplesPanelTest, ARowFollowsItsFileSavedUnderANewName) {
    UseEditors();
    ASSERT_TRUE(list->SetSampleFile(0, Sample("w1.SMP")));
    const CFileSpec file = list->GetSlotFile(0);
    // The editor opens the file with VHI_EXCLUSIVE, so the slot lets go of its own document first.
    list->ReleaseAll();
    // An editor already shows the slot's file: the row waits for it rather than open it too.
    PanelSample* doc = OpenEditor(file);
    Open();
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(list->LockSlotSample(0));
    EXPECT_EQ(panel->GetWaitedFor(0), file);
    EXPECT_FALSE(Enabled(Panel::kBrowseButton));

    const CFileSpec renamed = Spec(dir / "w1-renamed.SMP");
    ASSERT_TRUE(doc->SaveToFileSpec(renamed));
    // Tells the panel about the new name. The row stops waiting for the old file and notes the
    // name to take instead; browsing stays off because the document is still in the editor.
    container->NotifyFileChanged();
    EXPECT_EQ(panel->GetNameToTake(0), renamed);
    EXPECT_TRUE(panel->GetWaitedFor(0).IsEmpty());
    EXPECT_FALSE(Enabled(Panel::kBrowseButton));
    const CFileSpec expected = renamed;
    CloseEditor();
    // On closing, the slot takes the editor's document together with its new name, and the noted
    // name is used up.
    EXPECT_EQ(list->LockSlotSample(0).get(), doc);
    EXPECT_EQ(list->GetSlotFile(0), expected);
    EXPECT_TRUE(panel->GetNameToTake(0).IsEmpty());
    EXPECT_EQ(Text(Panel::kPathText), expected.GetCompactPath(Panel::kPathShown));
}

TEST_F(SamplesPanelTest, ARowFollowsANewNameOnlyForSampleAndMethodKinds) {
    ASSERT_TRUE(list->SetSampleFile(1, Sample("k2.SMP")));
    const CFileSpec file = list->GetSlotFile(1);
    Open();
    // The extension decides. A lower-case "mth" is accepted, while "SMPX" is not, although it
    // begins like "SMP".
    struct Case {
        const char* name;
        bool followed;
    } cases[] = {{"k2b.SMP", true}, {"k2b.mth", true}, {"k2b.SRO-412", true}, {"k2b.KRX", true}, {"k2b.TXT", false}, {"k2b.SMPX", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, or a name that is not followed would leave the one from the case
        // before and hide the difference.
        panel->SetRowPendingName(1, CFileSpec());
        const CFileSpec renamed = Spec(dir / c.name);
        // The row is found by the old file name, which slot 1 holds, so row 0 must stay without a
        // name to take.
        panel->OnFileRenamed(file, renamed);
        EXPECT_EQ(panel->GetNameToTake(1), c.followed ? renamed : CFileSpec());
        EXPECT_TRUE(panel->GetNameToTake(0).IsEmpty());
    }
}

TEST_F(SamplesPanelTest, APanelThatGoesFirstLeavesTheEditorItsDocument) {
    UseEditors();
    ASSERT_TRUE(list->SetSampleFile(0, Sample("g1.SMP")));
    Open();
    ui::test::Click(dialog->Item(Panel::kEditButton));
    ui::test::ProcessPending();
    ASSERT_TRUE(container);
    EXPECT_FALSE(container->GetOwnsData());
    // The container gave up the document when the row began to wait. With the panel gone no row
    // can take it back, so the container has to own it again, or nobody would delete it.
    dialog.reset();
    ui::test::ProcessPending();
    EXPECT_TRUE(container->GetOwnsData());
    CloseEditor();  // deletes its document once (the sanitizer checks)
    // With no panel left to take it over, the document does not return to the slot.
    EXPECT_FALSE(list->LockSlotSample(0));
}

TEST_F(SamplesPanelTest, RowMassFieldsShowAndCommitTheSamplesMass) {
    ScopedUnitChoices units;
    LocaleScope locale{"C"};
    list->SetMethodFile(Sample("list.MTH"));
    ASSERT_TRUE(list->SetSampleFile(0, Sample("n1.SMP")));
    ASSERT_TRUE(list->SetSampleFile(1, Sample("n2.SMP")));
    // Set before the panel opens, so the mass shown in row 1 has to come from the sample.
    list->LockSlotSample(1)->GetSampleInformation()->massInfo.sampleMass.Set(0.25);
    Open(true);
    ASSERT_TRUE(panel->GetMassEditor(0) && panel->GetMassEditor(1));
    // The control IDs of a row's mass editor are shifted by the row number, just like the panel's
    // own.
    EXPECT_EQ(panel->GetMassEditor(1)->GetNetField()->GetControlId(), CMassFieldsSubEditor::kNetMass + 1);
    panel->RefreshAll();
    EXPECT_EQ(Text(CMassFieldsSubEditor::kNetMass + 1), CStr(u"0.2500"));
    EXPECT_TRUE(Enabled(CMassFieldsSubEditor::kNetMass + 1));

    ui::test::Type(dialog->Item(CMassFieldsSubEditor::kNetMass), u"0.5000");
    // As with the description, the click on Edit commits the mass that was typed just before.
    ui::test::Click(dialog->Item(Panel::kEditButton));
    ui::test::ProcessPending();
    EXPECT_DOUBLE_EQ(list->LockSlotSample(0)->GetSampleInformation()->massInfo.sampleMass.Get(), 0.5);

    // A cleared row shows an empty mass again.
    ui::test::Click(dialog->Item(Panel::kClearButton + 1));
    ui::test::ProcessPending();
    // The field no longer shows the 0.2500 of the sample that was removed, and it cannot be typed
    // into while the slot is empty.
    EXPECT_EQ(Text(CMassFieldsSubEditor::kNetMass + 1), CStr(u"1.0000"));
    EXPECT_FALSE(Enabled(CMassFieldsSubEditor::kNetMass + 1));
}

TEST_F(SamplesPanelTest, TheRowsWaitWhileTheMethodIsOpenInAnEditor) {
    UseEditors();
    ASSERT_TRUE(list->SetSampleFile(0, Sample("q1.SMP")));
    list->SetMethodFile(Sample("list.MTH"));
    Open();
    ASSERT_TRUE(Enabled(Panel::kOpenMethodButton));
    // The method goes to the same single editor window through the openEditorOf hook.
    ui::test::Click(dialog->Item(Panel::kOpenMethodButton));
    ui::test::ProcessPending();
    ASSERT_TRUE(container);
    EXPECT_EQ(container->GetDocumentFile(), list->GetMethodFile());
    EXPECT_TRUE(container->GetOwnsData());  // no row waits for the method
    // Clearing everything would delete the method file that the editor now shows, so this button
    // waits, and so do the buttons of the rows.
    EXPECT_FALSE(Enabled(Panel::kClearAllButton));
    EXPECT_FALSE(Enabled(Panel::kNewButton));
    EXPECT_FALSE(Enabled(Panel::kClearButton));

    CloseEditor();
    // Closing the editor is enough to bring the buttons back; the test does not refresh the panel
    // itself.
    EXPECT_TRUE(Enabled(Panel::kOpenMethodButton));
    EXPECT_TRUE(Enabled(Panel::kClearAllButton));
    EXPECT_TRUE(Enabled(Panel::kNewButton + 1));
    EXPECT_TRUE(Enabled(Panel::kClearButton));
}
