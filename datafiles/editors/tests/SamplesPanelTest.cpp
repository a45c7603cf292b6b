/*
 * Drives the samples panel inside a real dialog and checks its controls together with the list
 * behind it. The fixture registers a maker for type 300 and builds a two-slot list whose new file
 * names are predictable and whose method take-overs are recorded. A test prepares the list, calls
 * Open to build the dialog around the panel, then clicks controls and runs the pending messages
 * before looking at the outcome. Fixture and panel share the one list, so what a click changes in
 * it can be read directly.
 */
#include "datafiles/CAnalysisSamplesData.h"
#include "datafiles/DataObjectRegistry.h"
#include "datafiles/editors/CAnalysisSamplesSubEditor.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "datafiles/tests/SmallSample.h"
#include "editor/tests/FieldTestSupport.h"
#include "resources/ids/DataFiles.h"

#include <filesystem>

namespace {

using Panel = CAnalysisSamplesSubEditor;

class PanelSample : public SmallSample {
public:
    using SmallSample::SmallSample;
    // Both base saves run whatever the first one answers, because the results are joined with `&`
    // and not `&&`. A result of 1 and 0 gives 0, so one failed part makes the whole save fail.
    int SaveToFile(CSubsetFile* file) override {
        if (!file || !IsOpen()) return 0;
        const int ok = CCoordSubset::SaveToFile(file);
        return CSampleBase::SaveToFile(file) & ok;
    }
};

// New samples are named in the scratch folder; a method's take-over is recorded with whether
// the files the slots held before were still on disk then.
class PanelList : public CAnalysisSamplesData {
public:
    // The 8 is the mask of accepted statuses; a sample without a status, such as the ones made
    // here, passes it.
    PanelList(std::filesystem::path folder, std::int32_t count) : CAnalysisSamplesData(300, count, 1, 8), folder(std::move(folder)) {}
    // The counter goes up before it is used, so the first name is new1.SMP and the second
    // new2.SMP. It is mutable because the override is const.
    CFileSpec NewSampleFileName() const override { return Spec(folder / ("new" + std::to_string(++made) + ".SMP")); }
    // Changes nothing in the sample. It notes the target and whether one or more files in `old`
    // still exist at this moment; with `old` left empty it notes false.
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

class SamplesPanelTest : public DataObjectTest {
protected:
    void SetUp() override {
        DataObjectTest::SetUp();
        ui::Application::Instance();
        RegisterDataObjectType(
            300,
            [](const CFileSpec& spec, std::int32_t mode) -> CCoordSubset* {
                auto* sample = new PanelSample(spec, mode);
                sample->Reload();
                return sample;
            },
            2);
        // Two slots give two rows. A row's control is the base id plus the slot, so kClearButton +
        // 1 clears slot 1.
        list = std::make_shared<PanelList>(dir, 2);
    }
    // The dialog goes first and the messages still queued are run after it, while the list and the
    // base fixture are still there.
    void TearDown() override {
        dialog.reset();
        ui::test::ProcessPending();
        DataObjectTest::TearDown();
    }
    CFileSpec Sample(const std::string& name) { return Spec(MakeDocument(name, {{300, ""}})); }
    // Slots filled before this call are there when the panel is made. `panel` is null until the
    // dialog's set-up callback has run.
    void Open() {
        dialog = std::make_unique<RecordingDialog>(res::IDD_TEST_SAMPLES_PANEL, [this](RecordingDialog& d) {
            panel = new Panel(&d, list);
            d.AddSubEditor(panel);
        });
        ASSERT_TRUE(dialog->Open());
    }
    bool Enabled(int id) const { return ui::FromHandle(dialog->Item(id))->IsWindowEnabled(); }
    CStr Text(int id) const { return CStr(ui::FromHandle(dialog->Item(id))->GetWindowText()); }

    ScopedDataObjectRegistry registry;
    ui::test::ModalScript script{ui::test::FailTest};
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

    // Slot 1 still holds p2.SMP, so the method copy must survive this first clear and its button
    // must stay on.
    ui::test::Click(dialog->Item(Panel::kClearButton));
    ui::test::ProcessPending();
    EXPECT_TRUE(Text(Panel::kPathText).IsEmpty());
    EXPECT_FALSE(Enabled(Panel::kClearButton));
    EXPECT_TRUE(std::filesystem::exists(method));
    EXPECT_TRUE(Enabled(Panel::kOpenMethodButton));
    // The sample file stays: only the list lets it go.
    EXPECT_TRUE(std::filesystem::exists(dir / "p1.SMP"));

    // Now no slot holds a sample: the method copy goes from the disk, and the buttons that need it
    // go off.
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
    list->old = {dir / "m1.SMP", dir / "m2.SMP"};
    Open();
    const CFileSpec method = Sample("Standard.MTH");
    EXPECT_TRUE(panel->OnMethodChosen(method));
    ASSERT_EQ(list->applied.size(), 2u);
    // One entry for each take-over. Were the files deleted slot by slot, m2.SMP would still exist
    // when slot 0 took the method and the first entry would be true; two false entries show that
    // both were gone before.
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
    // The hooks are shared by the whole program and this fixture does not restore them, so the
    // test saves them and puts them back itself.
    const SAnalysisSamplesHooks saved = AnalysisSamplesHooks();
    AnalysisSamplesHooks().browse = [a, b](const SSampleBrowseRequest& r) -> std::optional<std::vector<CFileSpec>> {
        EXPECT_TRUE(r.multiSelect);
        return std::vector<CFileSpec>{a, b};
    };
    Open();
    ui::test::Click(dialog->Item(Panel::kBrowseButton));
    ui::test::ProcessPending();
    AnalysisSamplesHooks() = saved;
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
    EXPECT_FALSE(Enabled(Panel::kEditButton + 1));
    ui::test::Click(dialog->Item(Panel::kNewButton + 1));
    ui::test::ProcessPending();
    EXPECT_EQ(list->GetSlotFile(1), Spec(dir / "new1.SMP"));
    EXPECT_TRUE(std::filesystem::exists(dir / "new1.SMP"));
    // The new sample goes to the row that was clicked, not to the first empty slot.
    EXPECT_TRUE(list->GetSlotFile(0).IsEmpty());
    ASSERT_TRUE(Enabled(Panel::kDescriptionText + 1));
    EXPECT_EQ(list->GetReadyFlag(), 1);
    EXPECT_EQ(list->applied, (std::vector<CFileSpec>{Spec(dir / "new1.SMP")}));  // the list's method

    // Typing alone is not checked; the text has to be in the sample once the edit button is
    // pressed.
    ui::test::Type(dialog->Item(Panel::kDescriptionText + 1), u"Alumina pellets");
    ui::test::Click(dialog->Item(Panel::kEditButton + 1));
    ui::test::ProcessPending();
    const std::shared_ptr<CSampleBase> sample = list->LockSlotSample(1);
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->GetSampleInformation()->GetComment(), CStr(u"Alumina pellets"));
    // Being edited: the row's new and browse buttons wait.
    EXPECT_FALSE(Enabled(Panel::kNewButton + 1));
    EXPECT_FALSE(Enabled(Panel::kBrowseButton + 1));
    EXPECT_TRUE(Enabled(Panel::kNewButton));
}
