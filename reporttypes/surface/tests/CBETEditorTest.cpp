// The BET dialog on real widgets: the enable rules of its checks by table, the report-pressures
// button on the kind's own table and switch, Cancel putting the settings back, and the kind
// running it for the interactive editors.
#include "datafiles/tests/DefaultsFixture.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "reporttypes/surface/editors/CBETEditor.h"
#include "reporttypes/surface/tests/BETTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class BETEditorTest : public DefaultsFixture {
protected:
    void TearDown() override {
        CReportType::SetReportPressuresDialog(nullptr);
        sample_.reset();
        ui::test::ProcessPending();
        DefaultsFixture::TearDown();
    }
    std::unique_ptr<BETSample> sample_ = std::make_unique<BETSample>();
};

TEST_F(BETEditorTest, ChecksEnableTheirDependentsByTable) {
    struct Case {
        const char* name;
        std::int16_t plot, xAuto, yAuto;
        std::map<int, bool> enabled;  // BET plot controls, then the isotherm plot's (+8 ids)
    };
    const Case cases[] = {
        {"automatic axes", 1, 1, 1, {{11046, true}, {11032, true}, {11033, true}, {11034, false}, {11035, false}, {11036, false}, {11037, false}}},
        {"fixed x axis", 1, 0, 1, {{11032, true}, {11034, true}, {11035, true}, {11036, false}, {11037, false}}},
        {"fixed y axis", 1, 1, 0, {{11034, false}, {11035, false}, {11036, true}, {11037, true}}},
        {"no plot", 0, 1, 1, {{11046, false}, {11032, false}, {11033, false}}},
    };
    // The isotherm plot's controls in the same roles.
    const std::map<int, int> isotherm{{11046, 11047}, {11032, 11040}, {11033, 11041}, {11034, 11042},
                                      {11035, 11043}, {11036, 11044}, {11037, 11045}};
    for (const Case& c : cases) {
        CBETReportType& bet = *sample_->bet;
        bet.m_PartSwitches[CBETReportType::PART_BET_PLOT] = c.plot;
        bet.m_PartSwitches[CBETReportType::PART_ISOTHERM_PLOT] = c.plot;
        bet.m_GraphFlags[CBETReportType::FLAG_BET_X_AUTO] = c.xAuto;
        bet.m_GraphFlags[CBETReportType::FLAG_ISOTHERM_X_AUTO] = c.xAuto;
        bet.m_GraphFlags[CBETReportType::FLAG_BET_Y_AUTO] = c.yAuto;
        bet.m_GraphFlags[CBETReportType::FLAG_ISOTHERM_Y_AUTO] = c.yAuto;
        CBETDlg dialog(nullptr, &bet);
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        script.AnswerDialog([&](ui::Dialog& d) {
            for (const auto& [id, on] : c.enabled) {
                for (int control : {id, isotherm.at(id)}) {
                    ui::Window* item = d.GetDlgItem(control);
                    ASSERT_NE(item, nullptr) << control;
                    EXPECT_EQ(item->IsWindowEnabled(), on) << c.name << " " << control;
                }
            }
            d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
        });
        EXPECT_FALSE(dialog.RunModal()) << c.name;
        EXPECT_TRUE(script.Done()) << c.name;
    }
}

TEST_F(BETEditorTest, ReportPressuresButtonOpensTheKindsOwnTableAndCancelRestores) {
    CBETReportType& bet = *sample_->bet;
    bet.m_BETFrom = 0.05;
    bet.m_BETTo = 0.3;
    SReportPressuresRequest seen;
    int opened = 0;
    CReportType::SetReportPressuresDialog([&](SReportPressuresRequest& request) {
        seen = request;
        ++opened;
        return false;
    });
    CBETDlg dialog(nullptr, &bet);
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    script.AnswerDialog([&](ui::Dialog& d) {
        d.SendMessage(ui::WM_COMMAND, 11017, 0);
        bet.m_BETFrom = 0.2;  // as a field commit would
        d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
    });
    EXPECT_FALSE(dialog.RunModal());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(seen.second, &bet.m_ReportPressures);
    EXPECT_EQ(static_cast<void*>(seen.value), static_cast<void*>(&bet.m_UseReportPressures));
    EXPECT_EQ(seen.reportId, CBETReportType::kReportId);
    EXPECT_EQ(bet.m_BETFrom, 0.05) << "Cancel puts the tracked settings back";

    // The kind runs the same dialog and answers OK.
    ui::test::ModalScript ok([](const std::string& m) { ADD_FAILURE() << m; });
    ok.AnswerDialog([&](ui::Dialog& d) { d.SendMessage(ui::WM_COMMAND, ui::IDOK, 0); });
    EXPECT_TRUE(bet.RunInteractiveDialog(nullptr, 0));
    EXPECT_TRUE(ok.Done());
}

} // namespace
