// The report kinds' report-pressures edit, once start-up has installed the conditions' dialogs:
// the plain form over the sample's points, committed on OK, and the BET form with its
// interpolation switch put back on Cancel.
#include "reporttypebase/ReportPressuresInstall.h"

#include "SurfaceTestSupport.h"
#include "editor/fields/CVHEditorBase.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestKitGTest.h"
#include "platform/ui/Window.h"
#include "resources/ids/ConditionsEditors.h"

#include <gtest/gtest.h>

namespace {

class InstallPressuresEditor : public CVHEditorBase {
public:
    ui::Window* GetWindow() const override { return window; }
    void SetModified(bool on) override { modified = on; }
    ui::Window* window = nullptr;
    bool modified = false;
};

struct ScopedPressuresDialogs {
    ScopedPressuresDialogs() { InstallReportPressuresDialogs(); }
    ~ScopedPressuresDialogs() { CReportType::SetReportPressuresDialog({}); }
};

TEST(ReportPressuresInstallTest, KindsOpenThePlainOrTheBETDialogOnTheirSample) {
    ui::Application::Instance();
    ui::test::ModalScript script{ui::test::FailTest};
    ScopedPressuresDialogs installed;
    TestSample sample({{103, true}, {105, true}});
    sample.SetRows({{0.1, 1.0}, {0.2, 2.0}, {0.3, 3.0}});
    sample.adsorptionCount = 3;
    TestKind& kind = sample.Kind(103);
    kind.range.Set(0.05, 0.3, 1);
    ui::Window window;
    InstallPressuresEditor editor;
    editor.window = &window;

    // Plain: every point selected for this kind, confirmed into the collected table.
    script.AnswerDialog([](ui::Dialog& d) {
        EXPECT_EQ(d.GetWindowText(), u"Test report Report Pressures");
        EXPECT_EQ(d.GetDlgItemHandle(res::IDC_INTERP_GRID), ui::HWND{});
        ASSERT_TRUE(ui::FromHandle(d.GetDlgItemHandle(res::IDC_REPORT_POINTS_GRID))->IsWindowEnabled());
        ui::test::Click(d.GetDlgItemHandle(res::IDC_REPORT_POINTS_SET));
        ui::test::Click(d.GetDlgItemHandle(ui::IDOK));
    });
    kind.EditReportPressures(&editor, nullptr, nullptr);
    EXPECT_TRUE(editor.modified);
    for (std::uint16_t r = 0; r < 3; ++r) EXPECT_EQ(sample.collected->GetRow(r).AssignedMask, 0b01u) << r;

    // BET: the switch turned on, then Cancel: switch, range and points as they were.
    CPressureTable interpolation(sample.kinds);
    std::uint16_t use = 0;
    editor.modified = false;
    script.AnswerDialog([](ui::Dialog& d) {
        ASSERT_NE(d.GetDlgItemHandle(res::IDC_INTERP_GRID), ui::HWND{});
        ui::test::Click(d.GetDlgItemHandle(res::IDC_INTERPOLATE));
        ui::test::Click(d.GetDlgItemHandle(res::IDC_REPORT_POINTS_CLEAR));
        ui::test::Click(d.GetDlgItemHandle(ui::IDCANCEL));
    });
    kind.EditReportPressures(&editor, &interpolation, &use);
    EXPECT_EQ(use, 0);
    EXPECT_FALSE(editor.modified);
    EXPECT_EQ(kind.range.GetUpperLimit(), 0.3);
    for (std::uint16_t r = 0; r < 3; ++r) EXPECT_EQ(sample.collected->GetRow(r).AssignedMask, 0b01u) << r;
    EXPECT_TRUE(script.Done());
}

} // namespace
