// The manufacturer isotherm report (graph 0 with the tightest feature's bands, graph 3) and the
// validation report in the real report frame, as "screenshots/ManuIsothermReport.png" and
// "screenshots/ValidationReport.png".
#include "datafiles/CSubsetOptions.h"
#include "reporttypes/isotherm/CManuIsothermReport.h"
#include "reporttypes/isotherm/tests/IsothermTestSupport.h"
#include "reporttypes/summary/CValidationReportType.h"
#include "reporttypes/surface/tests/ReportFrameFixture.h"

#include <cmath>
#include <vector>

namespace {

// Builds reports from made-up samples, shows each in a real frame and saves the window as a PNG.
// Each test fills a data set list, has KindReport turn a report kind and that list into a model,
// and checks the page count before anything is shown. The frame is checked next, because the grab
// needs its handle.
class PeripheryScreenshotTest : public ReportFrameFixture {};

// A kind with a check that passes or fails, named as the kind of its id is named.
class ShotKind : public TestKind {
public:
    ShotKind(CCoordSubset* owner, ReportID id, bool fails) : TestKind(owner, id) { checkFails = fails; }
    bool HasValidation() const override { return true; }
    CStr GetInteractiveCaptionText() const override { return CStr(GetReportKindTitleId(id)); }
};

TEST_F(PeripheryScreenshotTest, ManufacturerGraphsWithTheirBands) {
    ScopedSubsetOptionsRegistry registry;
    auto features = std::make_shared<CSubsetOptions>();
    features->options[CManuIsothermReport::kFeatureTight] = 1;
    // Registered before SetFeatureSetByName is called, since the sample picks its feature set by
    // this name.
    RegisterSubsetOptions(u"manu-shot", features);
    IsothermSample sample(false, u"/data/reference-carbon.SMP");
    sample.SetFeatureSetByName(u"manu-shot");
    IsothermSample second(false, u"/data/reference-carbon-2.SMP");
    // Two runs of the reference material a little apart, with their desorption folded right of 1.
    const auto branch = [](double shift, bool up) {
        std::vector<std::pair<double, double>> rows;
        for (int k = 0; k <= 12; ++k) {
            // Adsorption climbs from 0.02 to 0.98 and desorption runs back down over the same 13
            // pressures. At k = 6 both give x = 0.5, where a shift of 0.004 yields 0.01 * sin(1.5)
            // + 0.002, about 0.012.
            const double x = up ? 0.02 + 0.08 * k : 0.98 - 0.08 * k;
            rows.emplace_back(x, 0.01 * std::sin(3.0 * x) + shift * x);
        }
        return rows;
    };
    GADList list;
    list.Append(sample.MakeDataSet(branch(0.004, true), branch(0.006, false)));
    list.Append(second.MakeDataSet(branch(-0.003, true), branch(-0.002, false)));
    CManuIsothermReport kind(&sample.options);
    // Built on the first sample's options, the only sample given the feature set.
    kind.ShowGraph = {1, 0, 0, 1};
    const auto model = KindReport(kind, list, CStr(u"Reference material check"));
    // Two of the four graphs are switched on, and each is expected to take one page.
    ASSERT_EQ(model->GetPageCount(), 2u);
    CReportModelFrame* frame = Show(model, 1000, 900);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(ui::test::GrabFramedPng(frame->GetHandle(), (ScreenshotFolder() / "ManuIsothermReport.png").string()));
}

TEST_F(PeripheryScreenshotTest, ValidationPageWithOneFailingKind) {
    TestSample sample({});
    // Only the middle kind is told to fail, so the page shows both outcomes.
    ShotKind bet(&sample.options, 103, false), langmuir(&sample.options, 104, true), tplot(&sample.options, 105, false);
    for (ShotKind* kind : {&bet, &langmuir, &tplot}) sample.kinds.Append(kind);
    CValidationReportType validation(&sample.options);
    sample.kinds.Append(&validation);
    validation.flags.fill(0);
    // Flags are indexed by report id less 100, so 103 sets flag 3. Id 102 is ticked although no
    // kind with that id was appended here.
    for (ReportID id : {102, 103, 104, 105, 110}) validation.flags[static_cast<std::size_t>(id - 100)] = 1;
    GADList list;
    list.Append(std::make_unique<GAD>(&sample));
    const auto model = KindReport(validation, list, CStr(u"Sample 7: alumina"));
    ASSERT_EQ(model->GetPageCount(), 1u);
    CReportModelFrame* frame = Show(model, 1000, 700);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(ui::test::GrabFramedPng(frame->GetHandle(), (ScreenshotFolder() / "ValidationReport.png").string()));
}

} // namespace
