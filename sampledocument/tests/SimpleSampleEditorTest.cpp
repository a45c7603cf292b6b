// The simple sample and method pages (the document window's second view) on real forms: which
// pickers the feature set and the degas setting leave, the file-state masks, the buttons, a
// method taken over on 1169, the method's numbering, the hold of the conditions' file; end to
// end, conditions picked from an "*.ANC" file are what the saved and reopened sample holds.

#include "sampledocument/tests/SampleEditorsFixture.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/CGasAdsAnalysisCond.h"
#include "datafiles/CSampleLog.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CVHIHub.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/lists/CComboAddBrowseCtrl.h"
#include "editor/lists/CMethodCombo.h"
#include "foundation/CEventServer.h"
#include "resources/ids/SampleInfoEditors.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sampledocument/editors/CGasAdsSimpleMethodEditor.h"
#include "sampledocument/editors/CGasAdsSimpleSampleEditor.h"
#include "sampledocument/editors/CSimpleSmpInfoSubEditor.h"

#include <gtest/gtest.h>

namespace {

class SimpleSampleEditorTest : public SampleEditorsFixture {
protected:
    void SetUp() override {
        SampleEditorsFixture::SetUp();
        manager_->RegisterApplicationName(338, u"Dravelin");
    }

    // A sample (or method) file saved with `prepare` applied, opened in its window and switched
    // to the second view through the window's view selector.
    CGasAdsSimpleSampleEditor& Open(bool method = false, const std::function<void(CGasAdsSample&)>& prepare = {},
                                    const std::string& name = "") {
        const std::string file = name.empty() ? (method ? "m.MTH" : "s.SMP") : name;
        const CFileSpec spec = SpecOf(DataFolder() / file);
        sample_ = static_cast<CGasAdsSample*>(method ? CreateGasAdsMethod(spec, VHI_EXCLUSIVE)
                                                     : CreateGasAdsSample(spec, VHI_EXCLUSIVE));
        if (prepare) prepare(*sample_);
        EXPECT_NE(sample_->SaveAs(CFileSpec()), 0);
        OpenWindow(sample_);
        ui::test::SelectItem(container->GetViewSelector()->GetHandle(), 1);
        ui::test::ProcessPending();
        EXPECT_EQ(container->GetViewIndex(), 1);
        EXPECT_EQ(container->GetEditors().size(), 1u);
        auto* page = dynamic_cast<CGasAdsSimpleSampleEditor*>(container->GetEditors().at(0));
        EXPECT_NE(page, nullptr);
        return *page;
    }
    void Close() {
        container.reset();
        ui::test::ProcessPending();
    }
    void Press(CVHEditor& page, int id) {
        ui::test::Click(Item(page, id)->GetHandle());
        ui::test::ProcessPending();
    }
    template <class Field>
    Field* FieldOf(CVHEditor& page, int id) const {
        return dynamic_cast<Field*>(page.FindFieldById(id));
    }
    // An "*.ANC" document of the conditions folder with `title`, the absolute-pressure switch
    // on and `gas` as adsorptive.
    std::filesystem::path WriteConditions(const std::string& name, const char16_t* title, const char16_t* gas) {
        const auto folder = std::filesystem::path(files_->GetDirectoryForType(FindPatternType(u"*.ANC").kind).ToUtf8());
        std::filesystem::create_directories(folder);
        CGasAdsAnalysisCond doc(SpecOf(folder / name), VHI_EXCLUSIVE);
        doc.SetComment(title);
        doc.m_absolutePressures = 1;
        doc.GetAnalysisAdsorptive().SetName(gas);
        EXPECT_EQ(doc.SaveAs(CFileSpec()), 1);
        return folder / name;
    }

    CGasAdsSample* sample_ = nullptr;
};

// A sample's second view is its simple page on 5431, a method's the method page on 5541; both
// hold the conditions' file (302) while they stand. Without a window nothing is made.
TEST_F(SimpleSampleEditorTest, SecondViewIsTheSimplePage) {
    UseFeatures({});
    CVHIHub* hub = CVHIHub::GetInstance();
    ASSERT_NE(hub, nullptr);
    for (bool method : {false, true}) {
        SCOPED_TRACE(method);
        CGasAdsSimpleSampleEditor& page = Open(method);
        EXPECT_EQ(page.GetTemplateId(), static_cast<int>(method ? res::IDD_MTH_SIMPLE : res::IDD_SMP_SIMPLE));
        EXPECT_EQ(dynamic_cast<CGasAdsSimpleMethodEditor*>(&page) != nullptr, method);
        EXPECT_EQ(page.GetDocument(), sample_);
        EXPECT_NE(page.GetInformationFields(), nullptr);
        for (int id : {res::IDC_SMP_CONDITIONS_FILE, res::IDC_SMP_ADSORPTIVE_FILE, res::IDC_SMP_REPORTS_FILE,
                       res::IDC_SMP_DEGAS_FILE})
            EXPECT_NE(FieldOf<CFileSelectComboField>(page, id), nullptr) << id;
        EXPECT_EQ(page.GetMethodField() != nullptr, !method);
        for (int id : {res::IDC_SMP_LOAD_FROM_SAMPLE, res::IDC_SMP_ADD_LOG_ENTRY, res::IDC_SMP_USER_VALUE1,
                       res::IDC_SMP_USER_VALUE2})
            EXPECT_NE(page.FindFieldById(id), nullptr) << id;

        const SFileKey key = page.GetConditionsKey();
        EXPECT_EQ(key.type, CGasAdsAnalysisCond::kSectionId);
        EXPECT_EQ(key.file, sample_->GetFileSpec());
        EXPECT_TRUE(hub->Holds(&page, key));
        EXPECT_EQ(hub->GetAccessMode(&page, key), VHI_NORMAL);
        // Back to the first view: the simple page and its hold go.
        ASSERT_TRUE(container->SelectView(0));
        std::vector<SFileKey> keys;
        for (CVHEditor* editor : container->GetEditors()) {
            EXPECT_EQ(dynamic_cast<CGasAdsSimpleSampleEditor*>(editor), nullptr);
            hub->GetKeysOf(editor, keys);
        }
        EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 0);

        EXPECT_EQ(sample_->OpenSimpleEditor(nullptr), 0);
        EXPECT_EQ(sample_->OpenSimpleEditor(&main), 0);
        Close();
    }
}

// Feature 1035 decides the tube picker (10000, 10001), the "ShowDegasConditions" setting the
// degas picker (10002, 10003); the other pickers always stand.
TEST_F(SimpleSampleEditorTest, FeatureAndSettingDecideTheTubeAndDegasPickers) {
    struct Case {
        bool tubeFeature;
        bool degasShown;
    };
    int made = 0;
    for (const Case c : {Case{false, true}, Case{true, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << c.tubeFeature << c.degasShown);
        if (c.tubeFeature) UseFeatures({CGasAdsSimpleSampleEditor::kFeatureTubePicker});
        else UseFeatures({});
        if (files_->IsShowDegasConditions() != c.degasShown) {
            zEvent toggle;
            toggle.id = CFileSubsystem::CMD_SHOW_DEGAS_CONDITIONS;
            files_->OnToggleCommand(&toggle);
        }
        ASSERT_EQ(files_->IsShowDegasConditions(), c.degasShown);
        // A new file each time: an existing one keeps the feature set it was written under.
        CGasAdsSimpleSampleEditor& page = Open(false, {}, "s" + std::to_string(++made) + ".SMP");
        for (int id : {res::IDC_SMP_TUBE_AREA, res::IDC_SMP_TUBE_FILE}) EXPECT_EQ(Visible(page, id), c.tubeFeature) << id;
        EXPECT_EQ(page.FindFieldById(res::IDC_SMP_TUBE_FILE) != nullptr, c.tubeFeature);
        for (int id : {res::IDC_SMP_DEGAS_AREA, res::IDC_SMP_DEGAS_FILE}) EXPECT_EQ(Visible(page, id), c.degasShown) << id;
        EXPECT_EQ(page.FindFieldById(res::IDC_SMP_DEGAS_FILE) != nullptr, c.degasShown);
        for (int id : {res::IDC_SMP_CONDITIONS_FILE, res::IDC_SMP_REPORTS_FILE, res::IDC_SMP_LOAD_FROM_SAMPLE})
            EXPECT_TRUE(Visible(page, id)) << id;
        Close();
    }
}

// The file's state word: button 500 by mask 7, the method picker by 39, the conditions picker by
// 3; button 501 never locked.
TEST_F(SimpleSampleEditorTest, FileStateLocksTheLoadButtonNeverTheLogButton) {
    UseFeatures({});
    CGasAdsSimpleSampleEditor& page = Open();
    for (std::uint16_t status : {0, 1, 2, 4, 8, 32, 64}) {
        SCOPED_TRACE(status);
        page.ApplyFileStateLock(status, false);
        EXPECT_EQ(Enabled(page, res::IDC_SMP_LOAD_FROM_SAMPLE), (status & 7) == 0);
        EXPECT_EQ(Enabled(page, res::IDC_SMP_METHOD_FILE), (status & 39) == 0);
        EXPECT_EQ(Enabled(page, res::IDC_SMP_CONDITIONS_FILE), (status & 3) == 0);
        EXPECT_TRUE(Enabled(page, res::IDC_SMP_ADD_LOG_ENTRY));
    }
}

// Button 500: no file chosen changes nothing; a file that cannot be read, whole or in part,
// reports its error and changes or marks nothing; a sample file's sections come over and mark the page. Button 501's note marks
// the page and the handler answers 0.
TEST_F(SimpleSampleEditorTest, ButtonsLoadConditionsAndAddALogNote) {
    UseFeatures({CGasAdsSimpleSampleEditor::kFeatureTubePicker});
    const auto other = DataFolder() / "other.SMP";
    {
        std::unique_ptr<CCoordSubset> made(CreateGasAdsSample(SpecOf(other), VHI_EXCLUSIVE));
        auto* source = static_cast<CGasAdsSample*>(made.get());
        source->GetSampleTube()->SetComment(u"From the other sample");
        source->GetAnalysisConditions()->SetComment(u"Other conditions");
        source->GetGasAdsSampleInformation()->userLabel[1] = u"Batch";
        source->GetAdsorptiveData()->GetData().Name = u"Other gas";
        ASSERT_EQ(source->SaveAs(CFileSpec()), 1);
    }
    std::ofstream(DataFolder() / "broken.SMP") << "not a container file";
    // A sample whose degas section no reader knows: the load stops after the tube.
    const auto half = DataFolder() / "half.SMP";
    std::filesystem::copy_file(other, half);
    {
        CSubsetFile f(SpecOf(half), SFileKey{0, SpecOf(half)}, 2);
        struct NewerDegas : TestObject {
            NewerDegas() : TestObject(CGasAdsSample::kDegasSectionId, CFileSpec(), 0) {}
            std::uint8_t GetVersion() const override { return 250; }
        } damaged;
        ASSERT_TRUE(f.WriteSubset(damaged));
    }
    // One whose analysis adsorptive record no reader knows: the load fails after the
    // conditions' own record was read.
    const auto late = DataFolder() / "late.SMP";
    std::filesystem::copy_file(other, late);
    {
        CSubsetFile f(SpecOf(late), SFileKey{0, SpecOf(late)}, 2);
        struct NewerAdsorptive : TestObject {
            NewerAdsorptive() : TestObject(CGasAdsAdsorptiveData::kAnalysisGasId, CFileSpec(), 0) {}
            std::uint8_t GetVersion() const override { return 250; }
        } damaged;
        ASSERT_TRUE(f.WriteSubset(damaged));
    }
    CGasAdsSimpleSampleEditor& page = Open(false, [](CGasAdsSample& s) {
        s.GetSampleTube()->SetComment(u"Own tube");
        s.GetAnalysisConditions()->SetComment(u"Own conditions");
        s.GetAdsorptiveData()->GetData().Name = u"Own gas";
    });
    ASSERT_FALSE(page.IsModified());

    script_.AnswerFileDialog({});
    Press(page, res::IDC_SMP_LOAD_FROM_SAMPLE);
    EXPECT_FALSE(page.IsModified());
    EXPECT_EQ(sample_->GetSampleTube()->GetComment(), u"Own tube");

    script_.AnswerFileDialog({SpecOf(DataFolder() / "broken.SMP").GetFullPath().Str()});
    Press(page, res::IDC_SMP_LOAD_FROM_SAMPLE);
    EXPECT_TRUE(Reported(u"broken.SMP"));
    EXPECT_FALSE(page.IsModified());
    EXPECT_EQ(sample_->GetAnalysisConditions()->GetComment(), u"Own conditions");

    // Half read: what was read before the failure is put back.
    script_.AnswerFileDialog({SpecOf(half).GetFullPath().Str()});
    Press(page, res::IDC_SMP_LOAD_FROM_SAMPLE);
    EXPECT_TRUE(Reported(u"half.SMP"));
    EXPECT_FALSE(page.IsModified());
    EXPECT_EQ(sample_->GetSampleTube()->GetComment(), u"Own tube");

    // Failed at the analysis adsorptive, after the conditions were read: all of it is put back.
    script_.AnswerFileDialog({SpecOf(late).GetFullPath().Str()});
    Press(page, res::IDC_SMP_LOAD_FROM_SAMPLE);
    EXPECT_TRUE(Reported(u"late.SMP"));
    EXPECT_FALSE(page.IsModified());
    EXPECT_EQ(sample_->GetAnalysisConditions()->GetComment(), u"Own conditions");
    EXPECT_EQ(sample_->GetAdsorptiveData()->GetData().Name, u"Own gas");
    EXPECT_EQ(sample_->GetSampleTube()->GetComment(), u"Own tube");

    script_.AnswerFileDialog({SpecOf(other).GetFullPath().Str()});
    Press(page, res::IDC_SMP_LOAD_FROM_SAMPLE);
    EXPECT_TRUE(page.IsModified());
    EXPECT_EQ(sample_->GetSampleTube()->GetComment(), u"From the other sample");
    EXPECT_EQ(sample_->GetAnalysisConditions()->GetComment(), u"Other conditions");
    EXPECT_EQ(CStr(Item(page, res::IDC_SMP_USER_LABEL1)->GetWindowText()), u"Batch");
    EXPECT_TRUE(script_.Done());

    page.SetModified(false);
    CSampleLog::SetNotePrompt([](ui::Window*) { return std::optional<CStr>(u"Pellets crushed"); });
    const std::size_t entries = sample_->GetSampleLog()->GetEntryCount();
    Press(page, res::IDC_SMP_ADD_LOG_ENTRY);
    EXPECT_EQ(sample_->GetSampleLog()->GetEntryCount(), entries + 1);
    EXPECT_TRUE(page.IsModified());
    CSampleLog::SetNotePrompt([](ui::Window*) { return std::optional<CStr>(); });
    EXPECT_EQ(page.OnAddLogEntry(nullptr), 0);
    CSampleLog::SetNotePrompt({});
}

// A sample whose analysis has run refuses other conditions: the error, nothing marked.
TEST_F(SimpleSampleEditorTest, ConditionsRefusedAfterTheRun) {
    UseFeatures({});
    const auto other = DataFolder() / "other.SMP";
    {
        std::unique_ptr<CCoordSubset> made(CreateGasAdsSample(SpecOf(other), VHI_EXCLUSIVE));
        ASSERT_EQ(made->SaveAs(CFileSpec()), 1);
    }
    CGasAdsSimpleSampleEditor& page = Open(false, [](CGasAdsSample& s) { s.SetStatus(1); });
    recorded.clear();
    shown.clear();
    script_.AnswerFileDialog({SpecOf(other).GetFullPath().Str()});
    EXPECT_EQ(page.OnLoadConditions(nullptr), 1);
    EXPECT_TRUE(Reported(u"other.SMP"));
    EXPECT_FALSE(page.IsModified());
}

// A method chosen on 1169: its conditions and labels come over, the labels show on 1000 and
// 1031, the page is modified.
TEST_F(SimpleSampleEditorTest, MethodChosenShowsItsLabels) {
    UseFeatures({});
    const auto methods = std::filesystem::path(files_->FindDirectoryInfoForFileType(2).GetFolder().ToUtf8());
    std::filesystem::create_directories(methods);
    {
        std::unique_ptr<CCoordSubset> made(CreateGasAdsMethod(SpecOf(methods / "bet.MTH"), VHI_EXCLUSIVE));
        auto* method = static_cast<CGasAdsSample*>(made.get());
        CGasAdsSmpInfo& info = *method->GetGasAdsSampleInformation();
        info.SetComment(u"BET five points");
        info.userLabel[1] = u"Material";
        info.userLabel[2] = u"Analyst";
        method->GetAnalysisConditions()->SetComment(u"Method conditions");
        ASSERT_EQ(made->SaveAs(CFileSpec()), 1);
    }
    CGasAdsSimpleSampleEditor& page = Open();
    ASSERT_NE(page.GetMethodField(), nullptr);
    ChooseLine(*page.GetMethodField(), u"BET five points");
    EXPECT_EQ(sample_->GetAnalysisConditions()->GetComment(), u"Method conditions");
    EXPECT_EQ(CStr(Item(page, res::IDC_SMP_USER_LABEL1)->GetWindowText()), u"Material");
    EXPECT_EQ(CStr(Item(page, res::IDC_SMP_USER_LABEL2)->GetWindowText()), u"Analyst");
    EXPECT_TRUE(page.IsModified());
}

// The method page's numbering: the next ID focused on 1164, the name template on 1165, the
// own-folder switch (2400) enabling the folder (2401) and the own-numbering switch (2403).
TEST_F(SimpleSampleEditorTest, MethodPageEditsTheNumbering) {
    UseFeatures({});
    CGasAdsSimpleSampleEditor& page = Open(true, [](CGasAdsSample& m) {
        m.GetNumbering().useOwnFolder = 0;
        m.GetNumbering().folder = u"/lab/samples";
    });
    for (int id : {res::IDC_MTH_NEXT_ID, res::IDC_MTH_FILE_NAME, res::IDC_MTH_OWN_FOLDER, res::IDC_MTH_FOLDER,
                   res::IDC_MTH_OWN_NUMBERING})
        EXPECT_NE(page.FindFieldById(id), nullptr) << id;
    EXPECT_EQ(CStr(Item(page, res::IDC_MTH_FOLDER)->GetWindowText()), u"/lab/samples");
    EXPECT_FALSE(Enabled(page, res::IDC_MTH_FOLDER));
    EXPECT_FALSE(Enabled(page, res::IDC_MTH_OWN_NUMBERING));
    Press(page, res::IDC_MTH_OWN_FOLDER);
    EXPECT_EQ(sample_->GetNumbering().useOwnFolder, 1);
    EXPECT_TRUE(Enabled(page, res::IDC_MTH_FOLDER));
    EXPECT_TRUE(Enabled(page, res::IDC_MTH_OWN_NUMBERING));
    EXPECT_TRUE(page.IsModified());
}

// End to end: an "*.ANC" file written here is picked in 10005 of a sample's simple page; the
// sample, saved and reopened from its file, holds the file's conditions.
TEST_F(SimpleSampleEditorTest, ConditionsPickedOnTheSimplePageAreSavedWithTheSample) {
    RegisterApplicationFeatureSets(u"6157");
    WriteConditions("argon.ANC", u"Argon at 87 K", u"Argon");
    WriteTube("quartz.STB", u"Quartz 12 mm", 38.5, 14.25);
    CGasAdsSimpleSampleEditor& page = Open(false, [](CGasAdsSample& s) {
        CGasAdsSmpInfo& info = *s.GetGasAdsSampleInformation();
        info.SetComment(u"Zeolite 13X, batch 4");
        info.userValue[2] = u"R. Imhof";
    }, "zeolite.SMP");
    auto* picker = FieldOf<CFileSelectComboField>(page, res::IDC_SMP_CONDITIONS_FILE);
    ASSERT_NE(picker, nullptr);
    ChooseLine(*picker, u"Argon at 87 K");
    EXPECT_TRUE(page.IsModified());
    ChooseLine(*FieldOf<CFileSelectComboField>(page, res::IDC_SMP_TUBE_FILE), u"Quartz 12 mm");
    container->MoveWindow({0, 0, 620, 736});
    ui::test::ProcessPending();
    Screenshot("SimpleSampleEditor.png");
    ASSERT_EQ(sample_->SaveAs(CFileSpec()), 1);
    const CFileSpec spec = sample_->GetFileSpec();
    Close();

    std::unique_ptr<CCoordSubset> reopened(CreateObjectFromFile(spec, VHI_EXCLUSIVE, false));
    auto* sample = dynamic_cast<CGasAdsSample*>(reopened.get());
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->GetAnalysisConditions()->GetComment(), u"Argon at 87 K");
    EXPECT_EQ(sample->GetAnalysisConditions()->m_absolutePressures, 1);
    EXPECT_EQ(sample->GetAnalysisConditions()->GetAnalysisAdsorptive().GetComment(), u"Argon");
    EXPECT_EQ(sample->GetSampleTube()->GetComment(), u"Quartz 12 mm");
    EXPECT_EQ(sample->GetGasAdsSampleInformation()->userValue[2], u"R. Imhof");
}

// The simple page shows the user parameters' values: the names in use as labels beside their
// values, one not in use hidden; the heading stands while one is in use.
TEST_F(SimpleSampleEditorTest, UserParameterValuesOnTheSimplePage) {
    UseFeatures({});
    CGasAdsSimpleSampleEditor& page = Open(false, [](CGasAdsSample& s) {
        CGasAdsSmpInfo& info = *s.GetGasAdsSampleInformation();
        info.SetComment(u"Silica gel, batch 9");
        CUserParameterList& parameters = info.GetUserParameters();
        parameters[0].name = u"Activation (h)";
        parameters[0].value = 12.0;
        parameters[0].notUsed = 0;
        parameters[2].name = u"Lot";
        parameters[2].value = 407.0;
        parameters[2].notUsed = 0;
    }, "silica.SMP");
    for (int i = 0; i < 3; ++i) {
        const bool shown = i != 1;
        EXPECT_EQ(Item(page, res::IDC_PARAM_NAME_FIRST + i)->IsWindowVisible(), shown) << i;
        EXPECT_EQ(Item(page, res::IDC_PARAM_VALUE_FIRST + i)->IsWindowVisible(), shown) << i;
    }
    EXPECT_EQ(CStr(Item(page, res::IDC_PARAM_NAME_FIRST)->GetWindowText()), u"Activation (h)");
    EXPECT_EQ(CStr(Item(page, res::IDC_PARAM_NAME_FIRST + 2)->GetWindowText()), u"Lot");
    EXPECT_TRUE(Item(page, res::IDC_PARAM_HEADING)->IsWindowVisible());
    container->MoveWindow({0, 0, 620, 900});
    ui::test::ProcessPending();
    Screenshot("UserParameterValues.png");
}

} // namespace
