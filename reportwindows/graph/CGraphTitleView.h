#pragma once
// The title block above the plot: the graph's title, wrapped into three quarters of the window
// width, and its subtitle lines.

class CReportTextData;
namespace ui {
class DC;
}

class CGraphTitleView {
public:
    // The window's client width is read at each measuring.
    CGraphTitleView(const CReportTextData& title, const CReportTextData& subtitle, const int& clientWidth);

    void Measure(ui::DC& dc, bool* heightChanged = nullptr, bool* widthChanged = nullptr);
    void SetPlotRect(int left, int bottom, int right, int top);
    // Above the plot, beyond an extra top margin (top axes and a legend above).
    void Draw(ui::DC& dc, int extraTopMargin) const;

    int GetTotalHeight() const { return totalHeight_; }
    int GetWidth() const { return width_; }
    int GetTitleHeight() const { return titleHeight_; }
    int GetAvailableWidth() const { return availableWidth_; }

private:
    const CReportTextData& title_;
    const CReportTextData& subtitle_;
    const int& clientWidth_;
    int totalHeight_ = 0;
    int width_ = 0;
    int titleHeight_ = 0;
    int availableWidth_ = 0;
    int subtitleWidth_ = 0;
    int left_ = 0;
    int bottom_ = 0;
    int right_ = 0;
    int top_ = 0;
};
