// The sample information pages on real forms: a sample's and a method's, with the tube picker
// and the tube editor's pane, the file-state masks, the fixed kind of data, sections taken from
// another file, the simple editor's part and the parameter grid; end to end, a tube file chosen
// in a sample's page is what the saved and reopened sample holds.

#include "sampledocument/tests/SampleEditorsFixture.h"

#include "datafiles/CSubsetFile.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/lists/CFileSelectComboField.h"
#include "foundation/COptionKeyNotify.h"
#include "resources/ids/SampleDocument.h"
#include "resources/ids/SampleInfoEditors.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sampledocument/editors/CGasAdsDefSmpInfoEditor.h"
#include "sampledocument/editors/CGasAdsSmpInfoEditor.h"
#include "sampledocument/editors/CNoviceSampleTubeEditor.h"
#include "sampledocument/editors/CParameterSubEditor.h"
#include "sampledocument/editors/CSampleTubeEditor.h"
#include "sampledocument/editors/CSimpleSmpInfoSubEditor.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class SmpInfoEditorsTest : public SampleEditorsFixture {
protected:
    // A new sample (or method) file opened in its window; `prepare` sets it up first.
    template <class Page>
    Page& Open(bool method, const std::function<void(CGasAdsSample&)>& prepare = {}, const std::string& name = "s.SMP") {
        const CFileSpec spec = SpecOf(DataFolder() / name);
        CCoordSubset* made = method ? CreateGasAdsMethod(spec, VHI_EXCLUSIVE) : CreateGasAdsSample(spec, VHI_EXCLUSIVE);
        sample_ = static_cast<CGasAdsSample*>(made);
        if (prepare) prepare(*sample_);
        // On disk, so the window opens unmodified.
        EXPECT_NE(sample_->SaveAs(CFileSpec()), 0);
        OpenWindow(sample_);
        auto* page = dynamic_cast<Page*>(container->GetEditors().at(0));
        EXPECT_NE(page, nullptr);
        return *page;
    }
    CGasAdsSample* sample_ = nullptr;
};

// With feature 1035 the tube picker and button stand; one pane however often the button is
// clicked; the picker is disabled while the pane is open and shows the tube's new name after.
TEST_F(SmpInfoEditorsTest, TubePaneOpensOnceAndItsCloseGivesThePickerBack) {
    RegisterApplicationFeatureSets(u"6157");
    auto& page = Open<CGasAdsSmpInfoEditor>(false);
    CSmpInfoTubeHost& tube = page.GetTubeHost();
    ASSERT_NE(tube.GetPicker(), nullptr);
    EXPECT_TRUE(Visible(page, res::IDC_SMP_OPEN_TUBE));
    EXPECT_TRUE(Enabled(page, res::IDC_SMP_TUBE_FILE));

    const std::size_t holders = main.registered.size();  // the window itself
    for (int click = 0; click < 2; ++click) {
        ui::test::Click(Item(page, res::IDC_SMP_OPEN_TUBE)->GetHandle());
        ui::test::ProcessPending();
    }
    EXPECT_EQ(container->GetPaneCount(), 1);
    EXPECT_EQ(main.registered.size(), holders + 1);
    ASSERT_NE(tube.GetTubeEditor(), nullptr);
    EXPECT_EQ(tube.GetTubeEditor()->GetTemplateId(), static_cast<int>(sample_->GetSampleTube()->GetEditorTemplate()));
    EXPECT_FALSE(Enabled(page, res::IDC_SMP_TUBE_FILE));

    sample_->GetSampleTube()->SetComment(u"Renamed in the pane");
    container->DestroyPane(0);
    ui::test::ProcessPending();
    EXPECT_EQ(tube.GetTubeEditor(), nullptr);
    EXPECT_EQ(main.registered.size(), holders);
    EXPECT_TRUE(Enabled(page, res::IDC_SMP_TUBE_FILE));
    EXPECT_EQ(CStr(tube.GetPicker()->GetFileField()->GetWindowText()), u"Renamed in the pane");

    // The page may go before its pane: the pane's close no longer calls into it.
    ui::test::Click(Item(page, res::IDC_SMP_OPEN_TUBE)->GetHandle());
    ui::test::ProcessPending();
    ASSERT_EQ(container->GetPaneCount(), 1);
    container.reset();
    ui::test::ProcessPending();
}

// Without feature 1035 neither page shows tube controls, and the button does nothing.
TEST_F(SmpInfoEditorsTest, WithoutTheTubeFeatureNoTubeControlsShow) {
    UseFeatures({});
    for (bool method : {false, true}) {
        SCOPED_TRACE(method);
        CVHEditor& page = method ? static_cast<CVHEditor&>(Open<CGasAdsDefSmpInfoEditor>(true, {}, "m.MTH"))
                                 : static_cast<CVHEditor&>(Open<CGasAdsSmpInfoEditor>(false));
        for (int id : {res::IDC_SMP_TUBE_AREA, res::IDC_SMP_TUBE_FILE, res::IDC_SMP_OPEN_TUBE}) EXPECT_FALSE(Visible(page, id)) << id;
        EXPECT_EQ(page.FindFieldById(res::IDC_SMP_OPEN_TUBE), nullptr);
        container.reset();
        ui::test::ProcessPending();
    }
}

// The file-state masks: the data kind 3 and button 500 39 on a sample's page, button 500 103
// on a method's.
TEST_F(SmpInfoEditorsTest, FileStateMasksLockTheKindAndTheLoadButton) {
    UseFeatures({});
    struct Case {
        std::uint16_t status;
        bool kind;
        bool sampleLoad;
        bool methodLoad;
    };
    const Case cases[] = {{1, false, false, false}, {2, false, false, false}, {4, true, false, false},
                          {8, true, true, true},    {32, true, false, false}, {64, true, true, false}};
    auto& sample = Open<CGasAdsSmpInfoEditor>(false);
    for (const Case& c : cases) {
        sample.ApplyFileStateLock(c.status, false);
        EXPECT_EQ(Enabled(sample, res::IDC_SMP_DATA_MEASURED), c.kind) << c.status;
        EXPECT_EQ(Enabled(sample, res::IDC_SMP_LOAD_FROM_SAMPLE), c.sampleLoad) << c.status;
    }
    container.reset();
    ui::test::ProcessPending();
    auto& method = Open<CGasAdsDefSmpInfoEditor>(true, {}, "m.MTH");
    for (const Case& c : cases) {
        method.ApplyFileStateLock(c.status, false);
        EXPECT_EQ(Enabled(method, res::IDC_SMP_LOAD_FROM_SAMPLE), c.methodLoad) << c.status;
    }
}

// A method's defaults always describe measured data; option flag 7 fixes the kind on a
// sample's page too.
TEST_F(SmpInfoEditorsTest, TheKindIsFixedForMethodsAndUnderOptionFlagSeven) {
    UseFeatures({});
    auto& method = Open<CGasAdsDefSmpInfoEditor>(true, [](CGasAdsSample& m) {
        m.GetGasAdsSampleInformation()->collectedDataType = Entered;
    }, "m.MTH");
    EXPECT_EQ(sample_->GetGasAdsSampleInformation()->collectedDataType, Measured);
    EXPECT_FALSE(Enabled(method, res::IDC_SMP_DATA_MEASURED));
    EXPECT_FALSE(Enabled(method, res::IDC_SMP_DATA_ENTERED));
    container.reset();
    ui::test::ProcessPending();

    auto& free = Open<CGasAdsSmpInfoEditor>(false, {}, "free.SMP");
    EXPECT_TRUE(Enabled(free, res::IDC_SMP_DATA_ENTERED));
    container.reset();
    ui::test::ProcessPending();
    SetOptionFlag(7);
    auto& fixed = Open<CGasAdsSmpInfoEditor>(false, {}, "fixed.SMP");
    EXPECT_FALSE(Enabled(fixed, res::IDC_SMP_DATA_ENTERED));
}

// Button 500's work: a file the sample cannot take its sections from reports its error and
// leaves the page unmodified; a sample file's sections come over.
TEST_F(SmpInfoEditorsTest, SectionsFromAnotherFile) {
    UseFeatures({});
    const auto other = DataFolder() / "other.SMP";
    {
        std::unique_ptr<CCoordSubset> made(CreateGasAdsSample(SpecOf(other), VHI_EXCLUSIVE));
        auto* sample = static_cast<CGasAdsSample*>(made.get());
        sample->GetSampleTube()->SetComment(u"From the other sample");
        ASSERT_EQ(sample->SaveAs(CFileSpec()), 1);
    }
    std::ofstream(DataFolder() / "broken.SMP") << "not a container file";
    auto& page = Open<CGasAdsSmpInfoEditor>(false);
    EXPECT_FALSE(page.IsModified());
    EXPECT_FALSE(TakeSectionsFrom(page, sample_, *page.GetSampleInformation(), SpecOf(DataFolder() / "broken.SMP")));
    EXPECT_TRUE(Reported(u"broken.SMP"));
    EXPECT_FALSE(page.IsModified());
    EXPECT_TRUE(TakeSectionsFrom(page, sample_, *page.GetSampleInformation(), SpecOf(other)));
    EXPECT_TRUE(page.IsModified());
    EXPECT_EQ(sample_->GetSampleTube()->GetComment(), u"From the other sample");

    // Through the button: a cancelled choice changes nothing.
    page.SetModified(false);
    script_.AnswerFileDialog({});
    ui::test::Click(Item(page, res::IDC_SMP_LOAD_FROM_SAMPLE)->GetHandle());
    ui::test::ProcessPending();
    EXPECT_FALSE(page.IsModified());
    script_.AnswerFileDialog({SpecOf(other).GetFullPath().Str()});
    ui::test::Click(Item(page, res::IDC_SMP_LOAD_FROM_SAMPLE)->GetHandle());
    ui::test::ProcessPending();
    EXPECT_TRUE(page.IsModified());
    EXPECT_TRUE(script_.Done());
}

// The simple editor's part: user fields 1 and 2 (51 characters) under their labels, and the
// mass fields.
TEST_F(SmpInfoEditorsTest, SimpleSubEditorHoldsTwoUserFieldsAndTheMass) {
    UseFeatures({});
    std::unique_ptr<CCoordSubset> made(CreateGasAdsSample(SpecOf(DataFolder() / "simple.SMP"), VHI_EXCLUSIVE));
    CGasAdsSmpInfo& info = *static_cast<CGasAdsSample*>(made.get())->GetGasAdsSampleInformation();
    info.userLabel[1] = u"Material";
    info.userLabel[2] = u"Analyst";
    CSubEditor* part = nullptr;
    RecordingDialog dialog(res::IDD_SMP_INFORMATION, [&](RecordingDialog& d) { part = info.MakeSimpleSubEditor(&d); });
    ASSERT_TRUE(dialog.Open());
    auto* simple = dynamic_cast<CSimpleSmpInfoSubEditor*>(part);
    ASSERT_NE(simple, nullptr);
    for (int id : {res::IDC_SMP_USER_VALUE1, res::IDC_SMP_USER_VALUE2}) {
        auto* field = dynamic_cast<CVHTextEditField*>(dialog.FindFieldById(id));
        ASSERT_NE(field, nullptr) << id;
        EXPECT_EQ(field->GetMaxLength(), 51);
    }
    EXPECT_EQ(CStr(ui::FromHandle(dialog.Item(res::IDC_SMP_USER_LABEL1))->GetWindowText()), u"Material");
    EXPECT_EQ(CStr(ui::FromHandle(dialog.Item(res::IDC_SMP_USER_LABEL2))->GetWindowText()), u"Analyst");
    EXPECT_NE(simple->GetMassFields(), nullptr);
    EXPECT_NE(dialog.FindFieldById(4002), nullptr);
}

// The definition layout (a form with the boxes): names of 16 characters, values from -1000 to
// 1000, a parameter's name and value enabled while its box is clear.
TEST_F(SmpInfoEditorsTest, ParameterDefinitionsFollowTheirBoxes) {
    CUserParameterList list;
    list[0].notUsed = 0;
    CParameterSubEditor* grid = nullptr;
    RecordingDialog dialog(res::IDD_SMP_INFORMATION, [&](RecordingDialog& d) { grid = CreateUserParameterFields(list, d); });
    ASSERT_TRUE(dialog.Open());
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->IsValueLayout());
    for (int i = 0; i < 3; ++i) {
        auto* name = dynamic_cast<CVHTextEditField*>(dialog.FindFieldById(res::IDC_PARAM_NAME_FIRST + i));
        auto* value = dynamic_cast<CVHNumericEditField*>(dialog.FindFieldById(res::IDC_PARAM_VALUE_FIRST + i));
        ASSERT_NE(name, nullptr);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(name->GetMaxLength(), 16);
        EXPECT_DOUBLE_EQ(value->GetMinimum(), -1000.0);
        EXPECT_DOUBLE_EQ(value->GetMaximum(), 1000.0);
        EXPECT_NE(dialog.FindFieldById(res::IDC_PARAM_NOT_USED_FIRST + i), nullptr);
        const bool enabled = list[static_cast<std::uint16_t>(i)].notUsed == 0;
        EXPECT_EQ(ui::FromHandle(dialog.Item(res::IDC_PARAM_NAME_FIRST + i))->IsWindowEnabled(), enabled) << i;
        EXPECT_EQ(ui::FromHandle(dialog.Item(res::IDC_PARAM_VALUE_FIRST + i))->IsWindowEnabled(), enabled) << i;
    }
    ui::test::Click(dialog.Item(res::IDC_PARAM_NOT_USED_FIRST + 1));
    ui::test::ProcessPending();
    EXPECT_EQ(list[1].notUsed, 0);
    EXPECT_TRUE(ui::FromHandle(dialog.Item(res::IDC_PARAM_NAME_FIRST + 1))->IsWindowEnabled());

    RecordingDialog none(res::IDD_TUBE_TYPE_TWO);
    EXPECT_EQ(CreateUserParameterFields(list, none), nullptr);
}

// The value layout (a form without the boxes, the sample's simple page): each name a label
// beside its value, parameters not in use hidden, the heading only while one is in use.
TEST_F(SmpInfoEditorsTest, ParameterValuesShowOnlyWhatIsInUse) {
    const struct {
        std::array<std::uint16_t, 3> notUsed;
        std::array<bool, 3> shown;
        bool heading;
    } cases[] = {
        {{0, 1, 0}, {true, false, true}, true},
        {{1, 1, 1}, {false, false, false}, false},
    };
    for (const auto& c : cases) {
        CUserParameterList list;
        for (std::uint16_t i = 0; i < 3; ++i) {
            list[i].notUsed = c.notUsed[i];
            list[i].value = 1.5 * (i + 1);
        }
        list[2].name = u"Batch";
        CParameterSubEditor* grid = nullptr;
        RecordingDialog dialog(res::IDD_SMP_SIMPLE, [&](RecordingDialog& d) { grid = CreateUserParameterFields(list, d); });
        ASSERT_TRUE(dialog.Open());
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(grid->IsValueLayout());
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NE(dynamic_cast<CVHStaticField*>(dialog.FindFieldById(res::IDC_PARAM_NAME_FIRST + i)), nullptr);
            auto* value = dynamic_cast<CVHNumericEditField*>(dialog.FindFieldById(res::IDC_PARAM_VALUE_FIRST + i));
            ASSERT_NE(value, nullptr);
            EXPECT_DOUBLE_EQ(value->GetMaximum(), 1000.0);
            EXPECT_EQ(ui::FromHandle(dialog.Item(res::IDC_PARAM_NAME_FIRST + i))->IsWindowVisible(), c.shown[static_cast<std::size_t>(i)]);
            EXPECT_EQ(ui::FromHandle(dialog.Item(res::IDC_PARAM_VALUE_FIRST + i))->IsWindowVisible(), c.shown[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(CStr(ui::FromHandle(dialog.Item(res::IDC_PARAM_NAME_FIRST + 2))->GetWindowText()), u"Batch");
        EXPECT_EQ(ui::FromHandle(dialog.Item(res::IDC_PARAM_HEADING))->IsWindowVisible(), c.heading);
    }
}

// End to end on "6157": a tube file written here is chosen in a sample's page; the sample,
// saved and reopened from its file, holds that tube.
TEST_F(SmpInfoEditorsTest, TubeChosenInTheSamplePageIsSavedWithTheSample) {
    RegisterApplicationFeatureSets(u"6157");
    WriteTube("quartz.STB", u"Quartz 12 mm", 38.5, 14.25);
    auto& page = Open<CGasAdsSmpInfoEditor>(false, [](CGasAdsSample& s) {
        CGasAdsSmpInfo& info = *s.GetGasAdsSampleInformation();
        info.SetComment(u"Zeolite 13X, batch 4");
        info.userValue[2] = u"R. Imhof";
        CUserParameterList& parameters = info.GetUserParameters();
        parameters[0].name = u"Si/Al ratio";
        parameters[0].value = 1.25;
        parameters[0].notUsed = 0;
    }, "zeolite.SMP");
    ChooseLine(*page.GetTubeHost().GetPicker()->GetFileField(), u"Quartz 12 mm");
    EXPECT_EQ(sample_->GetSampleTube()->GetComment(), u"Quartz 12 mm");
    EXPECT_TRUE(page.IsModified());
    container->MoveWindow({0, 0, 620, 736});
    ui::test::ProcessPending();
    Screenshot("GasAdsSmpInfoEditor.png");
    ASSERT_EQ(sample_->SaveAs(CFileSpec()), 1);
    const CFileSpec spec = sample_->GetFileSpec();
    container.reset();
    ui::test::ProcessPending();

    std::unique_ptr<CCoordSubset> reopened(CreateObjectFromFile(spec, VHI_EXCLUSIVE, false));
    auto* sample = dynamic_cast<CGasAdsSample*>(reopened.get());
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->GetSampleTube()->GetComment(), u"Quartz 12 mm");
    EXPECT_DOUBLE_EQ(sample->GetSampleTube()->GetData().m_warmFreeSpace.Get(), 38.5);
    EXPECT_DOUBLE_EQ(sample->GetSampleTube()->GetData().m_coldFreeSpace.Get(), 14.25);
    // The sample keeps its own file: the tube was read, not linked.
    EXPECT_EQ(sample->GetSampleTube()->GetFileSpec(), spec);
}

} // namespace
