// The result graph's settings on real widgets: the overlay choices a graph offers, OK storing
// the drawing style and overlay, Cancel putting them back; grabbed as
// "screenshots/DFTResultGraphDlg.png".

#include "platform/sys/ProgramFolder.h"
#include "reporteditors/CReportSelectDlg.h"
#include "report/model/CGraphAxisOptions.h"
#include "report/model/CReportOptionsBase.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "reporttypes/dft/editors/CDFTResultGraphEditor.h"
#include "reporttypes/dft/report/CDFTResultGraph.h"
#include "resources/ids/DFTReport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using G = CDFTResultGraph;

// Vector equality checks the order as well as the members, since a choice's place in the list is
// also its combo item in the dialog. In category 0 the lists differ by type: 7 comes only with the
// cumulative graphs, 5 is absent for cumulative volume, 8 and 2 for cumulative area. Category 1
// keeps just four.
TEST(DFTResultGraphOverlayChoices, OrderPerGraphType) {
    const struct {
        std::int32_t category;
        G::EType type;
        std::vector<int> offered;
    } cases[] = {
        {0, G::eGraphVolumePerLogWidth, {0, 1, 8, 2, 3, 9, 4, 5, 6, 10}},
        {0, G::eGraphCumulativeVolume, {0, 1, 8, 2, 3, 9, 4, 6, 10, 7}},
        {0, G::eGraphCumulativeArea, {0, 1, 3, 9, 4, 5, 6, 10, 7}},
        {1, G::eGraphCumulativeArea, {0, 1, 3, 9}},
    };
    for (const auto& c : cases) {
        const G graph(c.category, c.type);
        EXPECT_EQ(ResultGraphOverlayChoices(graph), c.offered) << c.category << " " << c.type;
    }
}

class DFTResultGraphDlgTest : public ::testing::Test {
protected:
    // The program's axis groups, as start-up installs them.
    void SetUp() override { InstallReportSelectDialog(); }
    // Both hooks are static state that outlives the fixture, so they are cleared here and no later
    // test runs with them.
    void TearDown() override {
        SetGraphAxisSubEditorMaker(nullptr);
        CReportOptionsBase::SetReportSelectDialog(nullptr);
    }
    ui::test::ModalScript script{[](const std::string& m) { ADD_FAILURE() << m; }};
    // One graph serves both dialogs of a test, so the second opens on what the first stored.
    G graph{0, G::eGraphVolumePerLogWidth};
};

TEST_F(DFTResultGraphDlgTest, OkStoresTheChoicesAndCancelPutsThemBack) {
    const std::vector<int> offered = ResultGraphOverlayChoices(graph);
    // The answer is queued before EditSettings, because the modal dialog holds that call until it
    // is closed.
    script.AnswerDialog([&](ui::Dialog& d) {
        EXPECT_EQ(d.GetWindowText(), ResultGraphSettingsTitle(graph).Str());
        const ui::HWND combo = ui::test::Control(d, res::IDC_DFT_GRAPH_OVERLAY);
        EXPECT_EQ(static_cast<std::size_t>(ui::SendMessage(combo, ui::CB_GETCOUNT)), offered.size());
        EXPECT_EQ(ui::SendMessage(combo, ui::CB_GETCURSEL), 1);  // overlay 1, the default
        const auto shots = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(ui::test::GrabFramedPng(d.GetHandle(), (shots / "DFTResultGraphDlg.png").string()));
        // The x range starts automatic, which keeps this control of its group disabled.
        EXPECT_FALSE(ui::FromHandle(ui::test::Control(d, res::IDC_DFT_GRAPH_X_AXIS + 2))->IsWindowEnabled());
        ui::test::Click(ui::test::Control(d, res::IDC_DFT_GRAPH_BARS));
        // Item 2 is a position, not an overlay number: the offered list begins 0, 1, 8, so this
        // picks 8, expected below as eGraphImported.
        ui::test::SelectItem(combo, 2);
        ui::test::Click(ui::test::Control(d, res::IDC_DFT_GRAPH_Y_AXIS));  // a fixed y range
        EXPECT_TRUE(ui::FromHandle(ui::test::Control(d, res::IDC_DFT_GRAPH_Y_AXIS + 2))->IsWindowEnabled());
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    EXPECT_TRUE(graph.EditSettings(nullptr, nullptr));
    EXPECT_EQ(graph.m_plotType, G::ePlotBars);
    EXPECT_EQ(graph.m_overlay, G::eGraphImported);
    EXPECT_EQ(graph.m_yAxisOptions.autoScale, 0);
    // Fixing the y range must leave the x axis automatic.
    EXPECT_EQ(graph.m_xAxisOptions.autoScale, 1);

    script.AnswerDialog([&](ui::Dialog& d) {
        ui::test::Click(ui::test::Control(d, res::IDC_DFT_GRAPH_LINES));
        ui::test::SelectItem(ui::test::Control(d, res::IDC_DFT_GRAPH_OVERLAY), 0);
        // The y range was stored as fixed, so this click would turn it back to automatic;
        // autoScale still 0 afterwards shows that Cancel undid it.
        ui::test::Click(ui::test::Control(d, res::IDC_DFT_GRAPH_Y_AXIS));
        ui::test::Click(ui::test::Control(d, ui::IDCANCEL));
    });
    EXPECT_FALSE(graph.EditSettings(nullptr, nullptr));
    EXPECT_EQ(graph.m_plotType, G::ePlotBars);
    EXPECT_EQ(graph.m_overlay, G::eGraphImported);
    EXPECT_EQ(graph.m_yAxisOptions.autoScale, 0);
    // Confirms that both queued answers were used, so each EditSettings call really opened its
    // dialog.
    EXPECT_TRUE(script.Done());
}

}  // namespace
