/*
 * Finds the plot rectangle that leaves room for the axes, title, legend and depth axis, and then
 * places the axes and the legend around it. Sizes and plot depend on each other, so the work goes
 * in passes: margins from the last measures give a plot, the parts are measured against that plot,
 * and their new sizes feed the next pass. Only after the last pass are axis offsets and the
 * legend's position set. Without a device context nothing is measured here, and the sizes the
 * views already hold are used.
 */
#include "reportwindows/graph/GraphLayout.h"

#include "reportwindows/graph/CGraphAxisView.h"
#include "reportwindows/graph/CGraphCurveView.h"
#include "reportwindows/graph/CGraphLegendView.h"
#include "reportwindows/graph/CGraphLineView.h"
#include "reportwindows/graph/CGraphTitleView.h"
#include "reportwindows/graph/CSurfaceGraphView.h"

#include "report/model/CReportGraphAxis.h"

#include "platform/ui/DC.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

SGraphLayout LayoutGraph(ui::DC* dc, const ui::Rect& client, const SGraphLayoutViews& views) {
    SGraphLayout layout;
    // The legend entries hang on the curves' titles and the font only, which no pass changes:
    // measured again only when the font is another, or when the legend measured them in its own.
    std::optional<ui::LogFont> entriesFont;
    const bool legendMeasuresEntries = views.legend != nullptr && views.legend->MeasuresEntries();
    // What the axes need on each side (bottom, top, left, right), from their last measures.
    const auto axisMargins = [&views] {
        std::array<int, 4> margin{0, 0, 0, 0};
        for (const CGraphAxisView* axis : views.axes) {
            const int position = axis->GetAxis().position;
            // Axes sharing a side add up, since they stand one beyond the other.
            if (position >= 0 && position <= 3) margin[position] += axis->GetMargin();
        }
        // Overhangs need the finished sums, hence a second loop. They share the room of the axes
        // on that side instead of adding to it: an overhang of 8 changes nothing beside a margin
        // of 30, but claims 8 where no axis stands.
        for (const CGraphAxisView* axis : views.axes) {
            const int position = axis->GetAxis().position;
            if (position == 2 || position == 3) {
                margin[0] = std::max(margin[0], axis->GetOverhangBefore());
                margin[1] = std::max(margin[1], axis->GetOverhangAfter());
            } else if (position == 0 || position == 1) {
                margin[2] = std::max(margin[2], axis->GetOverhangBefore());
                margin[3] = std::max(margin[3], axis->GetOverhangAfter());
            }
        }
        return margin;
    };
    // The third pass measures the ticks the second chose, which may be wider than those its
    // margins came from: a title would then be drawn beyond the window's edge. Further passes,
    // with the ticks kept, run until the margins hold what was measured.
    constexpr int kPasses = 3, kMostPasses = 6;
    std::array<int, 4> used{};
    for (int pass = 0; pass < kMostPasses; ++pass) {
        const std::array<int, 4> margin = axisMargins();
        // Equal margins mean that the last pass already laid out the plot with what was measured.
        // If they never settle, the plot of the sixth pass stands.
        if (pass >= kPasses && margin == used) break;
        used = margin;
        int bottom = margin[0], top = margin[1], left = margin[2], right = margin[3];
        // The title is measured further down, so a change in its height reaches the plot one pass
        // later.
        if (views.title != nullptr) top += views.title->GetTotalHeight();
        if (views.depthAxis != nullptr) {
            top += views.depthAxis->GetDepthHeight();
            right += views.depthAxis->GetDepthWidth() + views.depthAxis->GetMargin();
        }
        if (views.legend != nullptr) {
            // The legend is measured before its size is taken, for the width the other parts
            // leave; the floor of 0 covers a window narrower than its margins.
            if (dc != nullptr) views.legend->Measure(*dc, std::max(client.Width() - right - left, 0));
            switch (views.legendPosition) {
            case 3: left += views.legend->GetWidth(); break;
            case 4: right += views.legend->GetWidth(); break;
            case 1:
            case 2: top += views.legend->GetHeight(); break;
            case 5: bottom += views.legend->GetHeight(); break;
            default: break;
            }
        }
        layout.left = client.left + left;
        layout.right = client.right - right;
        layout.bottom = client.bottom - bottom;
        layout.top = client.top + top;
        if (dc != nullptr) {
            if (views.title != nullptr) views.title->Measure(*dc);
            for (CGraphAxisView* axis : views.axes) {
                const int position = axis->GetAxis().position;
                // Margins larger than the window make the edges cross, so the length is taken
                // without its sign. Axes at positions 4 and 5 get half the plot's width.
                int length = std::abs(layout.right - layout.left);
                if (position == 2 || position == 3) length = std::abs(layout.top - layout.bottom);
                if (position == 4 || position == 5) length = std::abs(layout.right - layout.left) / 2;
                axis->Measure(*dc, client.Width(), client.Height(), length);
            }
            // No font is remembered in the first pass, so the entries are measured at least once
            // when there is a device context.
            if (ui::LogFont font = dc->GetFont(); legendMeasuresEntries || !entriesFont || *entriesFont != font) {
                for (CGraphCurveView* curve : views.curves) curve->MeasureLegendEntry(*dc);
                entriesFont = std::move(font);
            }
        }
        if (views.title != nullptr) views.title->SetPlotRect(layout.left, layout.bottom, layout.right, layout.top);
        for (CGraphCurveView* curve : views.curves) curve->SetPlotRect(layout.left, layout.bottom, layout.right, layout.top);
        for (CGraphLineView* line : views.lines) line->SetPlotRect(layout.left, layout.bottom, layout.right, layout.top);
        // The last argument is false in the first two passes and true from the third on, when the
        // ticks are to stay as they are.
        for (CGraphAxisView* axis : views.axes) axis->SetRect(layout.left, layout.bottom, layout.right, layout.top, pass >= kPasses - 1);
        if (views.surface != nullptr) views.surface->SetPlotRect(layout.left, layout.bottom, layout.right, layout.top);
    }
    // Axes sharing a side stand one beyond the other; right of the plot the depth axis comes first.
    int stack[4] = {0, 0, 0, 0};
    // These start values match the room reserved for the depth axis in the passes; if one changes,
    // the other must too.
    if (views.depthAxis != nullptr) {
        stack[3] = views.depthAxis->GetDepthWidth() + views.depthAxis->GetMargin();
        stack[1] = views.depthAxis->GetDepthHeight();
    }
    for (CGraphAxisView* axis : views.axes) {
        const int position = axis->GetAxis().position;
        if (position < 0 || position > 3) continue;
        // The offset is taken before the axis's own margin is added: two axes on one side with
        // margins 40 and 30 get offsets 0 and 40. The order of `views.axes` thus decides which one
        // stands next to the plot.
        axis->SetOffset(stack[position]);
        stack[position] += axis->GetMargin();
    }
    if (views.legend != nullptr) {
        const int width = views.legend->GetWidth();
        switch (views.legendPosition) {
        case 3:
            // The legend goes beyond the axes on its side: with the plot's left edge at 100, axes
            // taking 40 and a legend 50 wide, x is 10.
            layout.legendX = layout.left - (stack[2] + width);
            layout.legendY = layout.top;
            break;
        case 4:
            layout.legendX = layout.right + (stack[3] + width);
            layout.legendY = layout.top;
            break;
        case 1:
        case 2:
            layout.legendX = layout.left;
            layout.legendY = layout.top - stack[1];
            // Added after the legend is placed, so that its height counts in the extra top margin
            // but does not shift the legend itself.
            stack[1] += views.legend->GetHeight();
            break;
        case 5:
            // Centred over the plot and its side axes together. With the plot from 100 to 500, 40
            // of axes on the left, none on the right and a width of 100, x is 230.
            layout.legendX = (layout.left - stack[2] + layout.right + stack[3] - width) / 2;
            layout.legendY = layout.bottom + stack[0];
            break;
        default:
            break;
        }
    }
    // Holds what is stacked above the plot: the depth height, the top axes and a legend at the
    // top. The title's height is not included.
    layout.extraTopMargin = stack[1];
    return layout;
}
