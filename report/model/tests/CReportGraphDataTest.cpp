/*
 * Builds graphs in memory and checks what their axes, curves, overlays and series block hold,
 * without drawing anything. A graph creates its own parts and hands out pointers to them, and
 * adding an axis with an id in use or setting the series block again puts a new part in place of
 * the earlier one. Curves keep their data in columns, refer to axes by id and can carry a chain of
 * linked curves, through which style changes pass under certain conditions. Axes store internal
 * values and convert them for display by the current unit choice, including a reversed scale.
 */
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportCurveFunction.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportSeriesBlock.h"
#include "report/model/CReportTextData.h"
#include "report/model/ReportColor.h"
#include "report/model/tests/CStrPrinter.h"
#include "report/model/tests/RecordingView.h"

#include "foundation/CUnitSelection.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Codes = std::vector<std::int32_t>;

TEST(CReportGraphData, ACreatedAndClearedGraphIsEmptyInLegendMode) {
    CReportPageData page(u"Page");
    CReportGraphData* graph = page.AddGraphItem(nullptr, 75, 775);
    EXPECT_EQ(graph->GetGraphMode(), 2);
    EXPECT_EQ(graph->GetTitleItem()->GetStyleSlot(), 5);
    EXPECT_EQ(graph->GetSubtitleItem()->GetStyleSlot(), 1);
    // One part of each kind is added, and mode and drawing order are changed, so that Clear has
    // something to remove everywhere.
    graph->AddAxis(AXIS_BOTTOM, 1, u"x");
    graph->AddCurve(u"c", 1, 2, 0);
    graph->AddFunctionOverlay(2.0, 1, 2);
    graph->SetSeriesBlock(1, 2, 0);
    graph->GetReferenceLines().push_back(CReportGraphLine{});
    graph->SetGraphMode(0);
    graph->SetDrawInListOrder(true);
    graph->Clear();
    // Clearing does not bring back the 2 of a new graph: the mode is still the 0 set above. The
    // drawing order, by contrast, does return to false.
    EXPECT_EQ(graph->GetGraphMode(), 0);
    EXPECT_TRUE(graph->GetAxes().empty());
    EXPECT_TRUE(graph->GetCurves().empty());
    EXPECT_TRUE(graph->GetFunctionOverlays().empty());
    EXPECT_TRUE(graph->GetReferenceLines().empty());
    EXPECT_EQ(graph->GetSeriesBlock(), nullptr);
    EXPECT_FALSE(graph->IsDrawInListOrder());
}

TEST(CReportGraphData, AnAxisOfAnExistingIdReplacesIt) {
    CReportGraphData graph;
    CReportGraphAxis* old = graph.AddAxis(AXIS_LEFT, 2, u"Quantity");
    // Changed from its default so that the check below can tell a fresh axis from a relabelled
    // one: the replacement has linear 1 again.
    old->linear = 0;
    CReportGraphAxis* replaced = graph.AddAxis(AXIS_RIGHT, 2, u"Volume");
    EXPECT_EQ(graph.GetAxes().size(), 1u);
    // Lookups by id now give the new axis, so a pointer kept from the first AddAxis no longer
    // stands for axis 2.
    EXPECT_EQ(graph.FindAxis(2), replaced);
    EXPECT_EQ(replaced->linear, 1);
    EXPECT_EQ(replaced->GetTextAngle(), 2700);
    EXPECT_EQ(replaced->GetTitleText(true), u"Volume");
    EXPECT_FALSE(graph.HasAxis(3));
}

TEST(CReportGraphData, CurvesGetColumnsSlotsAndNotices) {
    CReportGraphData graph;
    RecordingView<CReportDataItemBase> view;
    view.Attach(&graph);
    CReportGraphCurve* plain = graph.AddCurve(u"Adsorption", 1, 2, 0);
    // The last argument is the axis of the third slot. With 0, as for the first curve, that slot
    // stays unused.
    CReportGraphCurve* third = graph.AddCurve(u"Three", 1, 3, 4);
    auto x = CDataSetColumn::Create();
    // The y column is null, so its slot counts as unused even though axis 2 is named for it.
    CReportGraphCurve* given = graph.AddCurveWithData(u"Given", x, 1, nullptr, 2, nullptr, 0, {7, 8});
    // One code 0 for each curve added, whether the graph made the columns or was given them.
    EXPECT_EQ(view.codes, (Codes{0, 0, 0}));
    EXPECT_TRUE(plain->GetSlot(CURVE_SLOT_Y).used);
    EXPECT_EQ(plain->GetSlot(CURVE_SLOT_Y).axisId, 2);
    EXPECT_FALSE(plain->GetSlot(CURVE_SLOT_THIRD).used);
    EXPECT_EQ(third->GetSlot(CURVE_SLOT_THIRD).axisId, 4);
    EXPECT_EQ(given->GetXData(), x);
    EXPECT_FALSE(given->GetSlot(CURVE_SLOT_Y).used);
    EXPECT_EQ(given->extraValues, (std::vector<std::int32_t>{7, 8}));
    EXPECT_EQ(graph.GetCurve(2), given);
    // Three curves have indexes 0 to 2; an index past the end gives null.
    EXPECT_EQ(graph.GetCurve(3), nullptr);
    EXPECT_EQ(plain->GetTitleText(), u"Adsorption");

    // Three x values against two y values: the surplus x is dropped so both columns keep the same
    // number of rows.
    plain->SetPoints(std::vector<double>{1, 2, 3}, std::vector<double>{4, 5});
    EXPECT_EQ(plain->GetXData()->GetRowCount(), 2u);
    plain->AppendPoint(9, 9);
    EXPECT_EQ(plain->GetYData()->GetValues().back(), 9.0);
    given->AppendPoint(1, 1);  // no y column: nothing
    EXPECT_EQ(x->GetRowCount(), 0u);
    plain->SetSlotData(7, x, 1);
    // A null column clears the slot, so the axis number 5 passed with it is not kept and the id
    // reads 0.
    plain->SetSlotData(CURVE_SLOT_LABELS, nullptr, 5);
    EXPECT_EQ(plain->GetSlot(CURVE_SLOT_LABELS).axisId, 0);
}

TEST(CReportGraphCurve, EmptinessLooksAtTheXColumnAndTheChain) {
    CReportGraphData graph;
    CReportGraphCurve* curve = graph.AddCurve(u"c", 1, 2, 0);
    // The argument says whether linked curves count. Once the linked curve has a point, the owner
    // is empty on its own but not together with its chain.
    EXPECT_TRUE(curve->IsEmpty(true));
    CReportGraphCurve* linked = CreateLinkedCurve(*curve, u"l");
    linked->AppendPoint(1, 2);
    EXPECT_TRUE(curve->IsEmpty(false));
    EXPECT_FALSE(curve->IsEmpty(true));
    // Empty means an x column without rows. With no x column at all the curve is not reported as
    // empty.
    curve->SetSlotData(CURVE_SLOT_X, nullptr, 0);
    EXPECT_FALSE(curve->IsEmpty(false));
    // Clearing removes the rows but keeps the columns, so the x column can still be asked for its
    // type.
    linked->ClearPoints();
    EXPECT_TRUE(linked->IsEmpty(false));
    EXPECT_TRUE(linked->GetXData()->IsNumeric());
}

TEST(SeriesStyle, PaletteAndMarkersRepeatAtTheirOwnLengths) {
    // The colours repeat after 10 and the markers after 11. Index 10 has the first colour with
    // marker 10, and index 11 the second colour with marker 0, so a pair does not come round until
    // index 110.
    const struct {
        std::uint16_t index;
        COLORREF color;
        std::int32_t marker;
    } cases[] = {
        {0, MakeReportColor(31, 119, 180), 0}, {10, MakeReportColor(31, 119, 180), 10},
        {11, MakeReportColor(255, 127, 14), 0}, {9, MakeReportColor(23, 190, 207), 9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CReportGraphData::GetCurveColor(c.index), c.color) << c.index;
        EXPECT_EQ(GetMarkerIndex(c.index), c.marker) << c.index;
        CReportGraphData graph;
        CReportGraphCurve* curve = graph.AddCurve(u"c", 1, 2, 0);
        // Hidden first, so that the visible check below proves that setting a series style also
        // shows the curve.
        HideCurve(*curve);
        SetCurveSeriesStyle(*curve, CURVE_MARKERS, c.index, 0);
        EXPECT_EQ(curve->markerShape, c.marker);
        EXPECT_EQ(curve->lineColor, c.color);
        EXPECT_EQ(curve->fillColor, c.color);
        EXPECT_EQ(curve->drawMode, CURVE_MARKERS);
        EXPECT_EQ(curve->visible, 1);
    }
}

// Expected colours from numpy in float32: f = max(0.1, 0.5 - 0.1 s), m = (r + g + b) // 3,
// round-half-away((c - m) * f + m).
TEST(SeriesStyle, ShadesArePalerVersionsOfTheSeriesColour) {
    EXPECT_FLOAT_EQ(ShadeFactor(1), 0.4f);
    // 0.5 - 0.1 * 4 reaches the floor of 0.1 exactly. Shade 9 would give -0.4 and is held there.
    EXPECT_FLOAT_EQ(ShadeFactor(4), 0.1f);
    EXPECT_FLOAT_EQ(ShadeFactor(9), 0.1f);
    // First row: the colour (31, 119, 180) has the mean 110 and shade 1 the factor 0.4. Red is -79
    // * 0.4 + 110 = 78.4, so 78; green is 113.6, so 114; blue is 138.
    const struct {
        std::uint16_t index, shade;
        COLORREF color;
    } cases[] = {
        {0, 1, MakeReportColor(78, 114, 138)}, {1, 2, MakeReportColor(169, 131, 97)}, {3, 4, MakeReportColor(110, 92, 92)},
        {9, 7, MakeReportColor(128, 145, 147)}, {6, 3, MakeReportColor(189, 168, 183)},
    };
    for (const auto& c : cases) {
        CReportGraphData graph;
        CReportGraphCurve* curve = graph.AddCurve(u"c", 1, 2, 0);
        SetCurveSeriesStyle(*curve, CURVE_LINE, c.index, c.shade);
        EXPECT_EQ(curve->lineColor, c.color) << c.index << "/" << c.shade;
        EXPECT_EQ(DesaturateColor(GetSeriesColor(c.index), ShadeFactor(c.shade)), c.color);
    }
    // With the mean 85, a factor of 3 would give 595 for red and -170 for the others. The result
    // has to stay within 0 to 255.
    EXPECT_EQ(DesaturateColor(MakeReportColor(255, 0, 0), 3.0f), MakeReportColor(255, 0, 0));
}

TEST(LinkedCurves, FollowTheirOwnerOnlyWhileTheyMatchIt) {
    CReportGraphData graph;
    CReportGraphCurve* curve = graph.AddCurve(u"c", 1, 3, 0);
    SetCurveColor(*curve, MakeReportColor(1, 2, 3));
    curve->lineWidth = 4;
    // A value unlike the 1 expected on the linked curves, which shows that this field is not
    // copied from the owner although the line width is.
    curve->useStyleLineWidth = 7;
    CReportGraphCurve* first = CreateLinkedCurve(*curve, u"l1");
    // Asked for on the owner but hung at the end of the chain, behind the first linked curve.
    CReportGraphCurve* second = CreateLinkedCurve(*curve, u"l2");
    EXPECT_EQ(curve->linked.get(), first);
    EXPECT_EQ(first->linked.get(), second);
    EXPECT_EQ(second->GetSlot(CURVE_SLOT_Y).axisId, 3);
    // A linked curve shares the axes and the look, but has columns of its own for its points.
    EXPECT_NE(second->GetYData(), curve->GetYData());
    EXPECT_EQ(second->lineColor, MakeReportColor(1, 2, 3));
    EXPECT_EQ(second->lineWidth, 4);
    EXPECT_EQ(second->useStyleLineWidth, 1);

    // All three curves have the same colour at this point, so the change runs through the whole
    // chain.
    SetCurveColor(*curve, MakeReportColor(9, 9, 9));
    EXPECT_EQ(second->lineColor, MakeReportColor(9, 9, 9));
    // The last curve still matches the middle one and turns (5, 5, 5) with it. After that neither
    // matches the owner, so the next change to the owner stays there.
    SetCurveColor(*first, MakeReportColor(5, 5, 5));  // the middle of the chain goes its own way
    SetCurveColor(*curve, MakeReportColor(7, 7, 7));
    EXPECT_EQ(curve->lineColor, MakeReportColor(7, 7, 7));
    EXPECT_EQ(first->lineColor, MakeReportColor(5, 5, 5));
    EXPECT_EQ(second->lineColor, MakeReportColor(5, 5, 5));

    // The marker compares shapes only and sets shape and variant together.
    first->markerVariant = 1;
    // The middle curve has the owner's shape but another variant. It still follows, and its
    // variant is overwritten with 0.
    SetCurveMarker(*curve, 3, 0);
    EXPECT_EQ(first->markerShape, 3);
    EXPECT_EQ(first->markerVariant, 0);

    first->visible = 0;
    ShowCurve(*curve);
    SetCurveFitLine(*second, 2.0, 1.0);
    // Hiding reaches both linked curves although their colour differs from the owner's, and takes
    // the fit line of the last one along.
    HideCurve(*curve);
    for (CReportGraphCurve* c : {curve, first, second}) EXPECT_EQ(c->visible, 0);
    EXPECT_FALSE(second->fitLine->IsVisible());
}

TEST(LinkedCurves, AFitLineIsTheLineOnTheCurvesAxesInItsPen) {
    CReportGraphData graph;
    CReportGraphCurve* curve = graph.AddCurve(u"c", 1, 3, 0);
    SetCurveColor(*curve, MakeReportColor(1, 2, 3));
    SetCurvePenStyle(*curve, 2);
    // Colour and pen are set before the fit line is made, since it takes them from the curve. The
    // arguments are slope and intercept: 2 * 3 + 1 = 7 at x = 3.
    SetCurveFitLine(*curve, 2.0, 1.0);
    ASSERT_NE(curve->fitLine, nullptr);
    EXPECT_DOUBLE_EQ(curve->fitLine->Evaluate(3.0), 7.0);
    EXPECT_EQ(curve->fitLine->GetXAxisId(), 1);
    EXPECT_EQ(curve->fitLine->GetYAxisId(), 3);
    EXPECT_EQ(curve->fitLine->GetColor(), MakeReportColor(1, 2, 3));
    EXPECT_EQ(curve->fitLine->GetPenStyle(), 2);
    EXPECT_TRUE(curve->fitLine->IsVisible());
    // A function of x, not the vertical line of an overlay.
    EXPECT_EQ(curve->fitLine->GetKind(), 0);
    EXPECT_EQ(graph.AddFunctionOverlay(0.5, 1, 3)->GetKind(), 1);
}

TEST(CReportGraphAxis, StateAndRangesInDisplayUnits) {
    CReportGraphAxis axis(AXIS_BOTTOM, 1);
    SetAxisRange(axis, 2.0, 3.0);
    axis.RestoreState();  // never saved: nothing
    EXPECT_EQ(axis.min, 2.0);
    CReportGraphData graph;
    CReportGraphAxis* x = graph.AddAxis(AXIS_BOTTOM, 1, u"x");
    SetAxisRange(*x, 0.5, 4.0);
    SetAxisScaleFlags(*x, false, false);
    // Saves the state of the axes, which is what RestoreState brings back after SetScale has
    // overwritten range and flags.
    graph.UpdateAxes();
    x->SetScale(false, true, true, 9.0, 10.0);
    x->RestoreState();
    EXPECT_EQ(x->min, 0.5);
    EXPECT_EQ(x->max, 4.0);
    EXPECT_EQ(x->autoMin, 0);
    EXPECT_EQ(x->linear, 0);

    // Depth below 10 while choice 1 is current, in a unit twice the internal one.
    auto selection = CUnitSelection::Create(u"TestDepth", {{0, 10003}, {1, 10006}});
    x->units = MakeUnitType("UT_TestDepth", selection, {{0, 10003, 2.0, 0.0}, {1, 10006, 2.0, 0.0}}, true);
    // While choice 1 is current, a value is taken from 10 before the unit factor applies, so a
    // larger internal value shows as a smaller one.
    x->complement = SComplementRule{selection, 1, 10.0};
    x->SetDataRange(1.0, 3.0);
    selection->SetCurrent(0);
    // Choice 0 has no reversal: 0.5 * 2 = 1 and 3 * 2 = 6.
    EXPECT_DOUBLE_EQ(x->GetMinDisplay(), 1.0);
    EXPECT_DOUBLE_EQ(x->GetDataMaxDisplay(), 6.0);
    EXPECT_DOUBLE_EQ(x->ToInternal(x->ToDisplay(2.5)), 2.5);
    // Offsets on top: the conversion read once gives what ToDisplay gives, in either choice.
    x->units = x->units.Combine(MakeUnitType("UT_TestShift", selection, {{0, 10003, 1.0, 0.1}, {1, 10006, 3.0, -0.7}}, true));
    for (const int choice : {0, 1}) {
        selection->SetCurrent(choice);
        // Has to be fetched after the choice is made, because it holds the conversion as it stood
        // when read. The comparison is exact, so both ways must round alike.
        const CReportGraphAxis::SDisplay display = x->GetDisplay();
        for (const double v : {0.0, -1.5, 2.5, 1e-9, 7.3e12}) EXPECT_EQ(display(v), x->ToDisplay(v)) << choice << " " << v;
    }
    x->units = MakeUnitType("UT_TestDepth", selection, {{0, 10003, 2.0, 0.0}, {1, 10006, 2.0, 0.0}}, true);
    selection->SetCurrent(1);
    EXPECT_DOUBLE_EQ(x->GetMinDisplay(), 12.0);  // 2 * (10 - 4)
    EXPECT_DOUBLE_EQ(x->GetMaxDisplay(), 19.0);  // 2 * (10 - 0.5)
    // The reversal swaps the ends: the smallest value shown comes from the largest one stored, 2 *
    // (10 - 3) = 14.
    EXPECT_DOUBLE_EQ(x->GetDataMinDisplay(), 14.0);
    EXPECT_DOUBLE_EQ(x->ToInternal(x->ToDisplay(2.5)), 2.5);
    // The way back swaps them again: 12 / 2 = 6 gives 10 - 6 = 4 as the maximum, and 16 / 2 = 8
    // gives 2 as the minimum, so min stays below max.
    x->SetRangeFromDisplay(12.0, 16.0);
    EXPECT_DOUBLE_EQ(x->min, 2.0);
    EXPECT_DOUBLE_EQ(x->max, 4.0);
    // The unit in brackets is that of the current choice, here 10006; passing false leaves it out.
    EXPECT_EQ(x->GetTitleText(true), CStr(u"x (") + CStr(10006u) + u")");
    EXPECT_EQ(x->GetTitleText(false), u"x");
}

TEST(CReportSeriesBlock, ReplacedByANewEmptyBlock) {
    CReportGraphData graph;
    CReportSeriesBlock* block = graph.SetSeriesBlock(1, 2, 0);
    block->AddYData(CDataSetColumn::Create());
    EXPECT_NE(block->GetYData(0), nullptr);
    EXPECT_EQ(block->GetYData(1), nullptr);
    // Setting the block again starts from nothing: the column added to the earlier block is not
    // carried over, and index 0 gives null once more.
    CReportSeriesBlock* fresh = graph.SetSeriesBlock(1, 3, 0);
    EXPECT_EQ(fresh->yAxisId, 3);
    EXPECT_EQ(fresh->GetYData(0), nullptr);
}

} // namespace
