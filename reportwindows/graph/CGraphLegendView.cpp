/*
 * Lays out and paints one legend entry per curve style. Measure chooses a list, row or grid from
 * the position and stores the total size, the columns and the cell size; Draw places the entries
 * from those stored values, so it needs a Measure for the same position and curves first. Both
 * take their entries from Listed, which keeps count and order the same in the two passes. Position
 * and curves are held by reference and must outlive the view.
 */
#include "reportwindows/graph/CGraphLegendView.h"

#include "reportwindows/graph/CGraphCurveView.h"

#include "report/model/ReportStyleFont.h"

#include "platform/ui/DC.h"

#include <algorithm>

namespace {

constexpr int kLegendFont = 9;

bool IsList(std::int32_t position) { return position == 1 || position == 3 || position == 4; }
bool IsRow(std::int32_t position) { return position == 6 || position == 7; }
bool IsGrid(std::int32_t position) { return position == 2 || position == 5; }

} // namespace

CGraphLegendView::CGraphLegendView(const std::int32_t& position, const std::vector<CGraphCurveView*>& curves)
    : position_(position), curves_(curves) {}

// Looks only at earlier curves, so the first of several equals wins: styles A, B, A give true,
// true, false. The index must lie inside the list.
bool CGraphLegendView::IsFirstOfItsStyle(std::size_t index) const {
    for (std::size_t i = 0; i < index && i < curves_.size(); ++i)
        if (curves_[i]->HasSameStyle(*curves_[index])) return false;
    return true;
}

std::vector<CGraphCurveView*> CGraphLegendView::Listed() const {
    std::vector<CGraphCurveView*> listed;
    for (std::size_t i = 0; i < curves_.size(); ++i) {
        CGraphCurveView* curve = curves_[i];
        if (!curve->IsTitleEmpty() && IsFirstOfItsStyle(i) && curve->GetCount() > 0) listed.push_back(curve);
    }
    return listed;
}

bool CGraphLegendView::MeasuresEntries() const { return IsList(position_) || IsRow(position_); }

void CGraphLegendView::Measure(ui::DC& dc, int availableWidth) {
    width_ = height_ = 0;
    const std::int32_t position = position_;
    // A position outside the three groups leaves the size at zero, and Draw returns on the same
    // test.
    if (!IsList(position) && !IsRow(position) && !IsGrid(position)) return;
    const std::vector<CGraphCurveView*> listed = Listed();
    if (IsGrid(position)) {
        // The sizes the layout measured last; the grid does not measure again.
        int cellWidth = 0, cellHeight = 0;
        for (const CGraphCurveView* curve : listed) {
            cellWidth = std::max(cellWidth, curve->GetLegendTotalWidth());
            cellHeight = std::max(cellHeight, curve->GetLegendEntryHeight());
        }
        cellWidth_ = static_cast<std::uint16_t>(std::clamp(cellWidth, 0, 0xFFFF));
        cellHeight_ = static_cast<std::uint16_t>(std::clamp(cellHeight, 0, 0xFFFF));
        // Whole cells that fit: 500 pixels with cells of 120 give 4 columns. At least one column
        // is kept, and a zero cell width is caught before the division.
        columns_ = static_cast<std::uint16_t>(cellWidth_ == 0 ? 1 : std::clamp(availableWidth / cellWidth_, 1, 0xFFFF));
        width_ = columns_ * cellWidth_;
        // Rounds up so that a part-filled last row counts: 7 entries in 3 columns take 3 rows.
        const int rows = (static_cast<int>(listed.size()) + columns_ - 1) / columns_;
        height_ = rows * cellHeight_;
        return;
    }
    SStyleFontSelection font;
    SelectReportStyleFont(font, kLegendFont, dc);
    for (CGraphCurveView* curve : listed) {
        curve->MeasureLegendEntry(dc);
        if (IsList(position)) {
            height_ += curve->GetLegendEntryHeight();
            width_ = std::max(width_, curve->GetLegendTotalWidth());
        } else {
            width_ += curve->GetLegendTotalWidth();
            height_ = std::max(height_, curve->GetLegendEntryHeight());
        }
    }
    // Each entry ends in half a sample's width of space, which keeps a list left of the plot
    // clear of it; a list on the right starts with the same space instead of at the plot's edge.
    gap_ = position == 4 && width_ > 0 ? dc.GetTextExtent(u"XXXX").cx / 2 : 0;
    width_ += gap_;
    RestoreReportStyleFont(font);
}

void CGraphLegendView::Draw(ui::DC& dc, int x, int y) const {
    const std::int32_t position = position_;
    if (!IsList(position) && !IsRow(position) && !IsGrid(position)) return;
    // The stored width includes the gap, so only the entries' own width is taken off: width 110
    // with gap 10 starts at x - 100.
    if (position == 4) x -= width_ - gap_;
    // The given y is the lower edge here, while entries are drawn downwards from the upper one.
    if (position == 1 || position == 2) y -= height_;
    SStyleFontSelection font;
    SelectReportStyleFont(font, kLegendFont, dc);
    int k = 0;
    for (const CGraphCurveView* curve : Listed()) {
        if (IsGrid(position)) {
            // Fills row by row: with 3 columns, entry 4 lands in column 1 of row 1, both counted
            // from 0.
            curve->DrawLegendEntry(dc, x + (k % columns_) * cellWidth_, y + (k / columns_) * cellHeight_);
        } else {
            curve->DrawLegendEntry(dc, x, y);
            if (IsList(position))
                y += curve->GetLegendEntryHeight();
            else
                x += curve->GetLegendTotalWidth();
        }
        ++k;
    }
    RestoreReportStyleFont(font);
}
