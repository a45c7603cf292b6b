// The interactive report controller on a real form view: construction switches, range and
// exclusion write-back (relative and absolute pressures), the context menu and its commands.
#include "datafiles/tests/DefaultsFixture.h"

#include "editor/views/CVHFormView.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/ItemRect.h"
#include "reporttypebase/CInteractiveReport.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/surface/tests/SurfaceTestSupport.h"
#include "reportwindows/graph/CReportGraphRangeWin.h"
#include "resources/ids/Editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

// Drives CInteractiveReport through its public calls and reads the outcome from the objects around
// it: a form view that counts modifications, a sample whose report selection can change, and an
// isotherm kind that records how its graph was asked for. A test makes the sample and controller,
// usually recalculates to get the range window, then sends range notifications or menu commands.
// The controller refers to the view and both kinds, so it has to be destroyed before them.
class HostView : public CVHFormView {
public:
    explicit HostView(ui::Window* parent) : CVHFormView(parent, res::IDD_TEST_VIEW_FORM, 0, 0, 0, 0) { AttachFields(); }
    int modifiedCount = 0;
    // Counts just the calls that set the flag. A flag alone could not show a second change once it
    // is set, whereas a count can be compared before and after a single step.
    void SetModified(bool on) override {
        if (on) ++modifiedCount;
        CVHFormView::SetModified(on);
    }
};

// A sample whose generation list can change, with an isotherm kind (102) that draws one curve.
class EditableSample : public TestSample {
public:
    using TestSample::TestSample;
    // Lets the selection command change the sample, so that the tests can read the result back
    // through IsReportSelected.
    bool SetReportSelected(ReportID id, bool on) override {
        if (on) {
            selected.insert(id);
        } else {
            selected.erase(id);
        }
        return true;
    }
};

// Stands for the kind that supplies the isotherm graph: it counts builds and updates and keeps
// their arguments, so a test can tell which branch and pressure scale the controller asked for.
class IsothermKind : public TestKind {
public:
    explicit IsothermKind(CCoordSubset* owner) : TestKind(owner, 102, false) {}
    int BuildSimpleInteractiveGraph(CReportGraphData& graph, const GADList&, bool adsorptionFirst, bool relative,
                                    bool allSamples) override {
        ++built;
        lastAdsorption = adsorptionFirst;
        lastRelative = relative;
        lastAllSamples = allSamples;
        graph.SetRect(MakeItemRect(0, 0, 500, 300), false);
        graph.AddAxis(0, 1, CStr(u"Pressure"));
        graph.AddAxis(2, 2, CStr(u"Quantity"));
        // The 1 and 2 are the numbers given to the two axes above, tying the curve to pressure for
        // x and quantity for y.
        CReportGraphCurve* c = graph.AddCurve(CStr(u"Isotherm"), 1, 2, 0);
        SetCurveXData(*c, CDataSetColumn::Create(), 1);
        SetCurveYData(*c, CDataSetColumn::Create(), 2);
        // The same four points as the rows in MakeSample, in the same order, so entry r of an
        // exclusion mask means the same point in the curve and in the tables.
        c->SetPoints(std::vector<double>{0.05, 0.1, 0.2, 0.3}, std::vector<double>{40, 48, 57, 66});
        return 1;
    }
    // The method is const, which is why the counter and the last count are mutable.
    int UpdateSimpleInteractiveGraph(CReportGraphData&, const GADList&, bool, int count, bool) const override {
        ++updated;
        lastCount = count;
        return 1;
    }
    int built = 0;
    mutable int updated = 0;
    mutable int lastCount = -1;
    bool lastAdsorption = false, lastRelative = false, lastAllSamples = false;
};

class InteractiveReportTest : public DefaultsFixture {
protected:
    void SetUp() override {
        DefaultsFixture::SetUp();
        ASSERT_TRUE(parent_.Create(ui::WindowKind::Generic, u"editor", ui::WS_VISIBLE, {0, 0, 1200, 800}, nullptr, 0));
        host_ = std::make_unique<HostView>(&parent_);
        ASSERT_TRUE(host_->Exists());
    }
    // Tears down from the user to the used: the controller refers to the kinds and the view, the
    // isotherm kind to the sample's options, and the view to its parent window.
    void TearDown() override {
        controller_.reset();
        isotherm_.reset();
        sample_.reset();
        host_.reset();
        parent_.DestroyWindow();
        ui::test::ProcessPending();
        DefaultsFixture::TearDown();
    }
    // A sample of four adsorption rows with kinds 103, 104 and 106 (all with point selection).
    void MakeSample() {
        // The old controller and isotherm kind point into the old sample, so both must go before
        // the assignment below destroys it.
        controller_.reset();
        isotherm_.reset();
        sample_ = std::make_unique<EditableSample>(std::initializer_list<std::pair<ReportID, bool>>{{103, true}, {104, true}, {106, true}});
        sample_->SetRows({{0.05, 40}, {0.1, 48}, {0.2, 57}, {0.3, 66}});
        isotherm_ = std::make_unique<IsothermKind>(&sample_->options);
    }
    std::shared_ptr<GADList> MakeList(int dataSets) {
        auto list = std::make_shared<GADList>();
        // Set before the data sets are filled and equal to the number of rows in MakeSample; a
        // change to those rows has to be matched here. Every data set is filled from the same
        // sample, so two of them hold the same points.
        sample_->adsorptionCount = 4;
        for (int i = 0; i < dataSets; ++i) {
            auto dataSet = std::make_unique<GAD>(sample_.get());
            sample_->FillDataSet(*dataSet);
            list->Append(std::move(dataSet));
        }
        return list;
    }
    // Keeps an existing sample, so switches changed by an earlier controller carry over to the
    // next; call MakeSample first for a fresh state.
    CInteractiveReport& Make(ReportID id, int dataSets = 1) {
        if (!sample_) MakeSample();
        // The new controller is built before the assignment destroys the old one, whose destructor
        // clears the interactive flags last. A test that reads those flags must therefore reset
        // the old controller before calling Make.
        controller_ = std::make_unique<CInteractiveReport>(host_.get(), nullptr, &sample_->Kind(id), isotherm_.get(),
                                                           MakeList(dataSets));
        return *controller_;
    }

    ScopedUnitChoices units_;
    // Members are destroyed in reverse order, so the controller would go first and the parent
    // window after all that depends on it, even without TearDown.
    ui::Window parent_;
    std::unique_ptr<HostView> host_;
    std::unique_ptr<EditableSample> sample_;
    std::unique_ptr<IsothermKind> isotherm_;
    std::unique_ptr<CInteractiveReport> controller_;
};

TEST_F(InteractiveReportTest, ConstructionSetsTheSwitchesAndDestructionClearsInteractive) {
    MakeSample();
    TestKind& bet = sample_->Kind(103);
    Make(103, 2);
    EXPECT_TRUE(bet.UsesAllSamples()) << "several data sets keep the stored switch";
    EXPECT_FALSE(bet.ShowsImportedOverlays());
    EXPECT_TRUE(bet.IsInteractive());
    EXPECT_TRUE(isotherm_->IsInteractive());
    EXPECT_FALSE(controller_->UsesAbsolutePressures());
    controller_.reset();
    EXPECT_FALSE(bet.IsInteractive());
    EXPECT_FALSE(isotherm_->IsInteractive());

    // The same sample as above, so the switch still on from the two-data-set run is what this
    // construction has to turn off.
    Make(103, 1);
    EXPECT_FALSE(bet.UsesAllSamples()) << "one data set turns use-all-samples off";
    Make(106, 1);
    EXPECT_TRUE(sample_->Kind(106).ShowsImportedOverlays());
    EXPECT_TRUE(controller_->IsPoreDistributionKind());
    EXPECT_TRUE(Make(104).UsesAbsolutePressures());
}

// Sends the same notification twice. Before the first Recalculate it must leave the stored range
// alone and the view unmodified; afterwards it must write the range and count as one modification.
TEST_F(InteractiveReportTest, PlainRangeNotificationsWaitForRecalculate) {
    CInteractiveReport& c = Make(103);
    TestKind& bet = sample_->Kind(103);
    bet.range.Set(0.05, 0.3, 1);
    c.RangeSelectionChanged(0, false, 0.1, 0.2, nullptr);
    EXPECT_EQ(bet.range.GetLowerLimit(), 0.05);
    EXPECT_EQ(host_->modifiedCount, 0);

    c.Recalculate(true);
    EXPECT_EQ(isotherm_->built, 1);
    EXPECT_TRUE(isotherm_->lastAdsorption);
    EXPECT_TRUE(isotherm_->lastRelative);
    EXPECT_EQ(c.GetRangeWindow()->GetLow(), 0.05);
    EXPECT_EQ(c.GetRangeWindow()->GetHigh(), 0.3);
    EXPECT_TRUE(c.GetRangeWindow()->Exists());
    // Read after Recalculate, which may mark the view itself, so that the + 1 below measures the
    // notification alone.
    const int modified = host_->modifiedCount;
    c.RangeSelectionChanged(0, false, 0.1, 0.2, nullptr);
    EXPECT_EQ(bet.range.GetLowerLimit(), 0.1);
    EXPECT_EQ(bet.range.GetUpperLimit(), 0.2);
    // A drag replaces the two limits but keeps the stored mode, which is 1 here and 0 in the
    // absolute-pressure test.
    EXPECT_EQ(bet.range.GetMode(), 1);
    EXPECT_EQ(host_->modifiedCount, modified + 1);
    EXPECT_GT(isotherm_->updated, 0);
}

TEST_F(InteractiveReportTest, AbsoluteLimitsAreShownInTheDisplayUnitAndStoredInMmHg) {
    // Chosen before the range window is made, so that its limits are converted to kPa from the
    // start.
    GetUnitSelectionGasPressure()->SelectByLabel(u"kPa");
    CInteractiveReport& c = Make(104);
    TestKind& langmuir = sample_->Kind(104);
    langmuir.range.Set(75.0, 750.0, 0);
    c.Recalculate(true);
    EXPECT_NEAR(c.GetRangeWindow()->GetLow(), UT_GasPressure().ToDisplay(75.0), 1e-9);
    // Checks the conversion against a known figure, not just against itself: 75 mmHg * 0.133322 is
    // about 9.999 kPa. In the other direction, 50 kPa / 0.133322 is about 375.03 mmHg.
    EXPECT_NEAR(c.GetRangeWindow()->GetLow(), 10.0, 0.01);
    EXPECT_FALSE(isotherm_->lastRelative);
    c.RangeSelectionChanged(0, true, 20.0, 50.0, nullptr);
    EXPECT_NEAR(langmuir.range.GetLowerLimit(), UT_GasPressure().ToInternal(20.0), 1e-9);
    EXPECT_NEAR(langmuir.range.GetUpperLimit(), 375.03, 0.01);
    EXPECT_EQ(langmuir.range.GetMode(), 0);
}

// An exclusion has to reach two places: the point table of the data set on show and the sample's
// collected table. Each kind has its own bit in AssignedMask, 1 for kind 103 and 2 for kind 104,
// so leaving a point out of one report must not drop it from the other.
TEST_F(InteractiveReportTest, AnExclusionWritesThePointTableAndTheCollectedTable) {
    CInteractiveReport& c = Make(103);
    c.Recalculate(true);
    SPointMask mask;
    // A nonzero flag excludes the point at that index, so rows 1 and 3 are left out while 0 and 2
    // stay in.
    mask.flags = {0, 1, 0, 1};
    c.RangeSelectionChanged(0, true, 0.05, 0.3, &mask);
    const GAD& first = c.GetDataSets()->GetAt(0);
    for (std::uint16_t r = 0; r < 4; ++r) {
        const bool excluded = mask.flags[r] != 0;
        EXPECT_EQ((first.points.GetRow(r).AssignedMask & 1u) != 0, excluded) << r;
        EXPECT_EQ((sample_->collected->GetRow(r).AssignedMask & 1u) != 0, excluded) << r;
    }
    // Kind 104's bit stays clear.
    EXPECT_EQ(sample_->collected->GetRow(1).AssignedMask & 2u, 0u);
    ASSERT_EQ(c.GetExclusionFlagVector().GetCount(), 4u);
    EXPECT_EQ(c.GetExclusionFlagVector()[3], 1);
}

TEST_F(InteractiveReportTest, ContextMenusCountTheirEntriesAndCheckTheSwitches) {
    struct Case {
        ReportID id;
        bool selected;
        int count;
        std::vector<unsigned> commands;
    };
    // A 0 in a command list is a separator and is counted too: kind 103 has four commands and two
    // separators, six in all; kind 106 has seven and three, ten in all.
    const Case cases[] = {
        {103, true, 6, {34026, 34025, 0, 34031, 34027, 0}},
        {106, false, 10, {34026, 34025, 0, 34031, 34027, 0, 34028, 34030, 34029, 0}},
    };
    for (const Case& k : cases) {
        MakeSample();
        if (k.selected) sample_->selected.insert(k.id);
        Make(k.id, 2);
        ui::Menu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        ASSERT_TRUE(menu.AppendMenu(ui::MF_STRING, 0x10005, u"Copy"));
        // Inserting at position 0 puts the new entries ahead of the Copy entry, so they take
        // indexes 0 to count - 1 and the menu ends up one longer than the returned count.
        EXPECT_EQ(controller_->AddMenuItems(&menu, 0), k.count) << k.id;
        ASSERT_EQ(menu.GetMenuItemCount(), k.count + 1);
        for (int i = 0; i < k.count; ++i) {
            const unsigned id = menu.GetMenuItemID(i);
            EXPECT_EQ(id, k.commands[static_cast<std::size_t>(i)]) << k.id << " " << i;
        }
        // The check marks mirror state: 34026 follows the report's selection, and 34025 the
        // use-all-samples switch, which two data sets leave on. 34029 follows the imported
        // overlays and appears for the pore kind alone.
        EXPECT_EQ((menu.GetMenuState(34026, ui::MF_BYCOMMAND) & ui::MF_CHECKED) != 0, k.selected) << k.id;
        EXPECT_NE(menu.GetMenuState(34025, ui::MF_BYCOMMAND) & ui::MF_CHECKED, 0) << k.id;
        if (k.id == 106) { EXPECT_NE(menu.GetMenuState(34029, ui::MF_BYCOMMAND) & ui::MF_CHECKED, 0); }
        controller_.reset();
    }
}

TEST_F(InteractiveReportTest, CommandsByTable) {
    struct Case {
        unsigned command;
        ReportID id;
        bool handled;
        bool modifies;
    };
    // 34024 and 34032 lie just outside the command range 34025 to 34031 and must be refused, while
    // ids from 0x10000 up are accepted without effect here. Being handled does not imply a
    // modification: 34025 flips its switch yet leaves the view unmarked, and 34026 is the one row
    // that marks it.
    const Case cases[] = {
        {0x10000, 103, true, false}, {0x10123, 103, true, false}, {34024, 103, false, false},
        {34032, 103, false, false},  {34025, 103, true, false},   {34026, 103, true, true},
        {34027, 103, true, false},   {34028, 103, true, false},   {34029, 103, true, false},
        {34030, 103, true, false},   {34031, 103, true, false},   {34028, 106, true, false},
        {34030, 106, true, false},
    };
    for (const Case& k : cases) {
        MakeSample();
        Make(k.id, 2);
        TestKind& kind = sample_->Kind(k.id);
        // Read after Make, because construction may itself change both switches; the checks below
        // compare against the state just before the command.
        const bool useAll = kind.UsesAllSamples();
        const bool imported = kind.ShowsImportedOverlays();
        const int before = host_->modifiedCount;
        EXPECT_EQ(controller_->HandleCommand(k.command, 0), k.handled) << k.command;
        EXPECT_EQ(host_->modifiedCount > before, k.modifies) << k.command;
        EXPECT_EQ(kind.UsesAllSamples(), k.command == 34025 ? !useAll : useAll) << k.command;
        EXPECT_EQ(kind.ShowsImportedOverlays(), k.command == 34029 ? !imported : imported) << k.command;
        // Each row starts with a fresh, unselected sample, so the report is selected afterwards
        // only if the command was 34026.
        EXPECT_EQ(sample_->IsReportSelected(k.id), k.command == 34026) << k.command;
        controller_.reset();
    }

    // The pore-data seam reaches pore kinds only; an import turns the imported overlays on.
    std::vector<unsigned> seen;
    // The hook is static and captures a local vector by reference, so it has to be cleared before
    // the test ends.
    CInteractiveReport::SetPoreDataCommand([&](CInteractiveReport&, unsigned command) {
        seen.push_back(command);
        return true;
    });
    for (ReportID id : {ReportID(103), ReportID(106)}) {
        MakeSample();
        Make(id, 2);
        // Constructing the controller turns this switch on for kind 106, so it is turned off
        // afterwards to let the import show that it turns it on again.
        sample_->Kind(id).SetShowImportedOverlays(false);
        const int before = host_->modifiedCount;
        // Handled for both kinds, though the hook is reached for 106 alone; that is why a single
        // command is recorded at the end.
        EXPECT_TRUE(controller_->HandleCommand(34028, 0));
        EXPECT_EQ(sample_->Kind(id).ShowsImportedOverlays(), id == 106);
        EXPECT_EQ(host_->modifiedCount > before, id == 106);
        controller_.reset();
    }
    CInteractiveReport::SetPoreDataCommand(nullptr);
    EXPECT_EQ(seen, (std::vector<unsigned>{34028}));

    // A changed overlay choice sets use-all-samples from the new count.
    CInteractiveReport::SetOverlayChooser([](IGADSample&, int& count) {
        // Reports a changed choice with no overlays left. Two data sets had kept use-all-samples
        // on, so finding it off afterwards shows that the new count decides, not the list the
        // controller was built with.
        count = 0;
        return true;
    });
    MakeSample();
    Make(103, 2);
    EXPECT_TRUE(controller_->HandleCommand(34027, 0));
    EXPECT_FALSE(sample_->Kind(103).UsesAllSamples());
    CInteractiveReport::SetOverlayChooser(nullptr);
}

} // namespace
