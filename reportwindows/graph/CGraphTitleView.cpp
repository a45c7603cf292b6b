/*
 * Measures and draws the title block, a wrapped title with centred subtitle lines under it.
 * Measure computes the widths and heights from the current texts and window width; Draw reuses
 * them, so it must follow Measure and also SetPlotRect, whose edges it centres between and stacks
 * above. The texts and the client width are held by reference and must outlive the view.
 */
#include "reportwindows/graph/CGraphTitleView.h"

#include "report/model/CReportTextData.h"
#include "report/model/ReportStyleFont.h"

#include "foundation/CStr.h"
#include "platform/ui/DC.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Splits at line feeds and drops a carriage return before each. Empty lines are kept, so a blank
// line takes part in the layout, but an empty text gives no lines at all.
std::vector<std::u16string> SubtitleLines(const CStr& text) {
    std::vector<std::u16string> lines;
    if (text.IsEmpty()) return lines;
    const std::u16string& s = text.Str();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = s.find(u'\n', start);
        std::u16string line = s.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
        if (!line.empty() && line.back() == u'\r') line.pop_back();
        lines.push_back(line);
        if (end == std::u16string::npos) break;
        start = end + 1;
    }
    return lines;
}

} // namespace

CGraphTitleView::CGraphTitleView(const CReportTextData& title, const CReportTextData& subtitle, const int& clientWidth)
    : title_(title), subtitle_(subtitle), clientWidth_(clientWidth) {}

void CGraphTitleView::Measure(ui::DC& dc, bool* heightChanged, bool* widthChanged) {
    const int oldHeight = totalHeight_, oldWidth = width_;
    availableWidth_ = static_cast<int>(std::trunc(0.75 * clientWidth_));
    SStyleFontSelection font;
    SelectReportStyleFont(font, title_.GetStyleSlot(), dc);
    const ui::Size title = dc.GetTextExtent(title_.GetDisplayText().Str());
    RestoreReportStyleFont(font);
    // Rounds up to whole lines: a title 1300 wide in 600 takes 3. An empty title still counts as
    // one line, and a width of zero or less skips the division.
    const int lines = availableWidth_ > 0 ? std::max(1, (title.cx + availableWidth_ - 1) / availableWidth_) : 1;
    // One and a half text heights per line in whole numbers: a height of 15 gives 22.
    titleHeight_ = lines * (title.cy * 6 / 4);
    totalHeight_ = titleHeight_;
    subtitleWidth_ = 0;
    SelectReportStyleFont(font, subtitle_.GetStyleSlot(), dc);
    for (const std::u16string& line : SubtitleLines(subtitle_.GetDisplayText())) {
        const ui::Size size = dc.GetTextExtent(line);
        totalHeight_ += size.cy;
        subtitleWidth_ = std::max(subtitleWidth_, size.cx);
    }
    RestoreReportStyleFont(font);
    // Subtitle lines are not wrapped, so a long one can make the block wider than the title's
    // share.
    width_ = std::max(availableWidth_, subtitleWidth_);
    // The flags are only ever set to true, so the caller must clear them beforehand and can
    // collect several measurings in one flag.
    if (heightChanged != nullptr && totalHeight_ != oldHeight) *heightChanged = true;
    if (widthChanged != nullptr && width_ != oldWidth) *widthChanged = true;
}

void CGraphTitleView::SetPlotRect(int left, int bottom, int right, int top) {
    left_ = left;
    bottom_ = bottom;
    right_ = right;
    top_ = top;
}

void CGraphTitleView::Draw(ui::DC& dc, int extraTopMargin) const {
    const int a = availableWidth_;
    const int left = (left_ + right_ - a) / 2;
    // With the plot top at 200, a block of 60 and a margin of 20, drawing starts at 120 and ends
    // at 180.
    int y = top_ - (totalHeight_ + extraTopMargin);
    SStyleFontSelection font;
    SelectReportStyleFont(font, title_.GetStyleSlot(), dc);
    ui::Rect rect{left, y, left + a, y + titleHeight_};
    dc.DrawText(title_.GetDisplayText().Str(), rect, ui::DT_CENTER | ui::DT_WORDBREAK | ui::DT_NOPREFIX);
    RestoreReportStyleFont(font);
    y += titleHeight_;
    SelectReportStyleFont(font, subtitle_.GetStyleSlot(), dc);
    for (const std::u16string& line : SubtitleLines(subtitle_.GetDisplayText())) {
        const ui::Size size = dc.GetTextExtent(line);
        dc.TextOut((left_ + right_ - size.cx) / 2, y, line);
        y += size.cy;
    }
    RestoreReportStyleFont(font);
}
