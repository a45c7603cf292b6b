#pragma once
// A colour map of a graph's block of series: x along the x axis, each series a band between its
// position and the one before on the position axis, the colour showing the value.

#include "report/model/ReportColor.h"

#include <array>
#include <iosfwd>

class CGraphAxisView;
class CReportGraphAxis;
class CReportSeriesBlock;
namespace ui {
class DC;
}

// Blue through cyan, green and yellow to red as v goes from lo to hi (clamped); an empty scale
// gives its lowest colour.
COLORREF DensityColor(double value, double lo, double hi);

class CDensityGraphView {
public:
    // The value axis has no view: it gives only units and title.
    CDensityGraphView(const CReportSeriesBlock& data, CGraphAxisView* xAxis, CGraphAxisView* positionAxis,
                      const CReportGraphAxis& valueAxis);
    virtual ~CDensityGraphView();

    void Draw(ui::DC& dc) const;
    void WriteText(std::wostream& out) const;
    // The values at the corners of cell (x index, series index): series - 1 at x - 1 and x, then
    // the series at x and x - 1; NaN where there is none.
    std::array<double, 4> GetCell(std::size_t xIndex, std::size_t seriesIndex) const;

private:
    const CReportSeriesBlock& data_;
    CGraphAxisView* xAxis_;
    CGraphAxisView* positionAxis_;
    const CReportGraphAxis& valueAxis_;
};
