// The preparation page on real widgets: the members its rate field edits by feature, the fields
// feature 1030 leaves out, the target vacuum's limits following the extended-limit switch (error
// 2 at once, status text 1713), heating switching the step grid and its values, the controls
// features 1040 and 1039 hide, Cancel refreshing the backfill selector; the page's screenshot.

#include "conditions/tests/PoAndTEditorsFixture.h"

#include "conditions/CGasAdsAnalysisPrep.h"
#include "conditions/editors/CErrorDoubleField.h"
#include "conditions/editors/CGasAdsAnalysisPrepEditor.h"
#include "degas/editors/CDegasTableEditor.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/lists/CLocalAdsorptiveCombo.h"
#include "resources/ids/ConditionsEditors.h"

namespace {

class PrepDocument : public TestObject {
public:
    PrepDocument(const CFileSpec& spec, int templateId)
        : TestObject(300, spec, VHI_NORMAL), adsorptive(this, u"N2"), section(this, &adsorptive), templateId(templateId) {}
    int CreateEditors(CContainer* container) override {
        page = new CGasAdsAnalysisPrepEditor(templateId, &section, container);
        return 1;
    }
    CPrepBackfillAdsorptiveData adsorptive;
    CGasAdsAnalysisPrep section;
    int templateId;
    CGasAdsAnalysisPrepEditor* page = nullptr;
};

class PrepEditorTest : public PoTEditorTest {
protected:
    CGasAdsAnalysisPrepEditor& OpenPrep(int templateId, const std::function<void(CGasAdsAnalysisPrep&)>& prepare = {}) {
        prep = new PrepDocument(Spec(NewSample()), templateId);
        if (prepare) prepare(prep->section);
        Show(prep);
        return *prep->page;
    }
    ui::Window* PrepItem(int id) const { return prep->page->GetWindow()->GetDlgItem(id); }
    bool PrepVisible(int id) const { return PrepItem(id) && PrepItem(id)->IsWindowVisible(); }
    bool PrepEnabled(int id) const { return PrepItem(id) && PrepItem(id)->IsWindowEnabled(); }
    void PrepClick(int id) {
        ASSERT_NE(PrepItem(id), nullptr) << id;
        ui::test::Click(PrepItem(id)->GetHandle());
        ui::test::ProcessPending();
    }
    CStr StatusText() { return CStr(container->GetStatusBar().GetWindowText()); }

    PrepDocument* prep = nullptr;
};

TEST_F(PrepEditorTest, FeaturesChooseTheRateMemberAndTheFieldsThatExist) {
    struct Case {
        bool perMinute;
        double* (*member)(CGasAdsAnalysisPrep&);
        double maximum;
    };
    const Case cases[] = {
        {false, [](CGasAdsAnalysisPrep& s) { return &s.m_evacuationRate; }, 50.0},
        {true, [](CGasAdsAnalysisPrep& s) { return &s.m_evacuationRatePerMinute; }, 1000.0},
    };
    for (const Case& c : cases) {
        c.perMinute ? Features({1030, 1040, 1039}) : Features({1040, 1039});
        CGasAdsAnalysisPrepEditor& page = OpenPrep(res::IDD_PREP);
        ASSERT_NE(page.GetRateField(), nullptr);
        EXPECT_EQ(page.GetRateField()->GetBoundData(), c.member(prep->section)) << c.perMinute;
        EXPECT_DOUBLE_EQ(page.GetRateField()->GetMaximum(), c.maximum);
        EXPECT_DOUBLE_EQ(page.GetRateField()->GetMinimum(), 1.0);
        for (int id : {res::IDC_PREP_TIMED, res::IDC_PREP_TIMED_DURATION, res::IDC_PREP_VACUUM, res::IDC_PREP_EXTENDED,
                       res::IDC_PREP_EXTRA})
            EXPECT_EQ(page.FindFieldById(id) != nullptr, !c.perMinute) << c.perMinute << " " << id;
    }
    // Per minute: the default 300 shows.
    EXPECT_DOUBLE_EQ(prep->section.m_evacuationRatePerMinute, 300.0);
    // Fast evacuation disables rate and pressure; the timed step enables its duration.
    Features({1040, 1039});
    OpenPrep(res::IDD_PREP);
    EXPECT_TRUE(PrepEnabled(res::IDC_PREP_RATE));
    PrepClick(res::IDC_PREP_FAST);
    EXPECT_FALSE(PrepEnabled(res::IDC_PREP_RATE));
    EXPECT_FALSE(PrepEnabled(res::IDC_PREP_PRESSURE));
    EXPECT_FALSE(PrepEnabled(res::IDC_PREP_TIMED_DURATION));
    PrepClick(res::IDC_PREP_TIMED);
    EXPECT_TRUE(PrepEnabled(res::IDC_PREP_TIMED_DURATION));
}

TEST_F(PrepEditorTest, TheTargetVacuumLimitsFollowTheExtendedSwitch) {
    Features({1040, 1039});
    CGasAdsAnalysisPrepEditor& page = OpenPrep(res::IDD_PREP);
    CErrorDoubleField* field = page.GetErrorVacuumField();
    ASSERT_NE(field, nullptr);
    const TNumericDesc<double>& desc = prep->section.m_targetVacuum.GetDesc();
    ASSERT_LT(desc.upperLimit, CGasAdsAnalysisPrepEditor::kExtendedVacuumLimit);
    EXPECT_DOUBLE_EQ(field->GetMaximum(), desc.upperLimit);
    EXPECT_DOUBLE_EQ(field->GetMinimum(), desc.lowerLimit);
    PrepClick(res::IDC_PREP_EXTENDED);
    EXPECT_DOUBLE_EQ(field->GetMaximum(), CGasAdsAnalysisPrepEditor::kExtendedVacuumLimit);
    EXPECT_TRUE(page.IsModified());
    // A value only the extended limit allows turns into error 2 as soon as the switch clears.
    prep->section.m_targetVacuum.Set(25.0);
    field->LoadControl();
    EXPECT_EQ(field->GetErrorCode(), CVHField::kValid);
    PrepClick(res::IDC_PREP_EXTENDED);
    EXPECT_EQ(field->GetErrorCode(), CVHField::kNotAcceptable);
    EXPECT_EQ(StatusText(), CStr(res::IDS_PREP_INVALID_ENTRY));
    PrepClick(res::IDC_PREP_EXTENDED);
    EXPECT_EQ(field->GetErrorCode(), CVHField::kValid);
    // With feature 1049 the set point is edited, limited by the same descriptor.
    Features({1040, 1039, 1049});
    CGasAdsAnalysisPrepEditor& setPoint = OpenPrep(res::IDD_PREP);
    EXPECT_EQ(setPoint.GetErrorVacuumField(), nullptr);
    ASSERT_NE(setPoint.GetVacuumField(), nullptr);
    EXPECT_EQ(setPoint.GetVacuumField()->GetBoundData(), static_cast<void*>(&prep->section.m_vacuumSetPoint));
    EXPECT_DOUBLE_EQ(setPoint.GetVacuumField()->GetMaximum(), prep->section.m_targetVacuum.GetDesc().upperLimit);
}

TEST_F(PrepEditorTest, HeatingSwitchesTheStepGridAndItsValues) {
    Features({1041, 1040, 1039});
    CGasAdsAnalysisPrepEditor& page = OpenPrep(res::IDD_PREP_HEATING);
    ASSERT_NE(page.GetStepTable(), nullptr);
    for (bool on : {false, true, false}) {
        if (on != (prep->section.m_heating != 0)) PrepClick(res::IDC_PREP_HEATING);
        EXPECT_EQ(page.GetStepTable()->IsReadOnly(), !on);
        EXPECT_EQ(PrepEnabled(res::IDC_GRID_APPEND), on);
        for (int id : {res::IDC_PREP_TARGET, res::IDC_PREP_RAMP, res::IDC_PREP_HOLD}) EXPECT_EQ(PrepEnabled(id), on) << id;
    }
}

TEST_F(PrepEditorTest, FeaturesHideRateAndVacuumControlsAndCancelRefreshesTheSelector) {
    struct Case {
        std::initializer_list<std::int32_t> features;
        bool rateShown;
        bool vacuumShown;
    };
    const Case cases[] = {{{1040, 1039}, true, true}, {{1039}, false, true}, {{1040}, true, false}};
    for (const Case& c : cases) {
        Features(c.features);
        CGasAdsAnalysisPrepEditor& page = OpenPrep(res::IDD_PREP);
        EXPECT_NE(page.GetRateField(), nullptr);
        for (int id : {res::IDC_PREP_RATE, res::IDC_PREP_RATE_LABEL, res::IDC_PREP_RATE_UNIT})
            EXPECT_EQ(PrepVisible(id), c.rateShown) << id;
        for (int id : {res::IDC_PREP_VACUUM, res::IDC_PREP_VACUUM_LABEL, res::IDC_PREP_VACUUM_UNIT})
            EXPECT_EQ(PrepVisible(id), c.vacuumShown) << id;
    }
    Features({1041, 1040, 1039});
    CGasAdsAnalysisPrepEditor& page = OpenPrep(res::IDD_PREP_HEATING);
    ASSERT_NE(page.GetSelector(), nullptr);
    prep->adsorptive.SetName(u"Krypton");
    page.RestoreTrackedData();
    EXPECT_EQ(CStr(PrepItem(res::IDC_PREP_ADSORPTIVE)->GetWindowText()), CStr(u"Krypton"));
}

// The heating form with heating on, as "screenshots/PreparationEditor.png".
TEST_F(PrepEditorTest, ScreenshotOfTheHeatingForm) {
    Features({1041, 1040, 1039});
    // An extended limit with a vacuum whose text has no minus sign: the tests' "C" locale has no
    // negative sign among its number characters, so the edit would refuse "e-03".
    CGasAdsAnalysisPrepEditor& page = OpenPrep(res::IDD_PREP_HEATING, [](CGasAdsAnalysisPrep& s) {
        s.m_heating = 1;
        s.m_extendedVacuumLimit = 1;
        s.m_targetVacuum.Set(10.0);
    });
    EXPECT_EQ(page.GetErrorVacuumField()->GetErrorCode(), CVHField::kValid);
    Screenshot("PreparationEditor.png");
}

// The separate Po and T page on Po from the tube, as "screenshots/PoAndTSeparateEditor.png".
TEST_F(PoTEditorTest, ScreenshotOfTheSeparatePage) {
    Features({1048, 1050});
    SaveTubeGas("argon.ADP", u"Argon", u"Ar", 850.0, 11.0);
    Separate(res::IDD_POT_SEPARATE, TempEntered, PoFromPsatTube);
    Screenshot("PoAndTSeparateEditor.png");
}

} // namespace
