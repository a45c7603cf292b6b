#pragma once
// A three-dimensional surface of a graph's block of series: the series stand one behind the other
// along the depth axis, their values as heights on the value axis, each cell coloured by its
// highest corner.

#include <iosfwd>

class CGraphAxisView;
class CReportSeriesBlock;
namespace ui {
class DC;
}

class CSurfaceGraphView {
public:
    CSurfaceGraphView(const CReportSeriesBlock& data, CGraphAxisView& xAxis, CGraphAxisView& valueAxis,
                      CGraphAxisView& depthAxis);

    void SetPlotRect(int left, int bottom, int right, int top);
    void GetPlotRect(int& left, int& bottom, int& right, int& top) const {
        left = left_, bottom = bottom_, right = right_, top = top_;
    }
    void Draw(ui::DC& dc) const;
    // One line per x value: x, then each series' value, tab-separated.
    void WriteText(std::wostream& out) const;

private:
    const CReportSeriesBlock& data_;
    CGraphAxisView& xAxis_;
    CGraphAxisView& valueAxis_;
    CGraphAxisView& depthAxis_;
    int left_ = 0;
    int bottom_ = 0;
    int right_ = 0;
    int top_ = 0;
};
