#pragma once
// Draws one curve of a graph: lines (straight or smooth), bars, markers or lines with markers,
// against two axis views, inside the plot rectangle. Points a logarithmic axis cannot show are
// dropped when the view is made, and the curve's breaks move with them. A curve's fit line is
// drawn by a line view the curve view owns.

#include "foundation/CTableCellText.h"
#include "platform/ui/Types.h"

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <vector>

class CDataSetColumn;
class CGraphAxisView;
class CGraphLineView;
class CInterpolationTable;
class CModalDlgManager;
class CReportGraphCurve;
namespace ui {
class DC;
}

// Delivers the window messages waiting now, without blocking; a quit stays posted for the main
// loop.
void PumpMessages();

class CGraphCurveView {
public:
    // A view made again for a graph's new data may take over the working room of the one it
    // replaces (`previous`, down its chain): the same view as a fresh one, without allocating.
    CGraphCurveView(CReportGraphCurve& curve, CGraphAxisView& xAxis, CGraphAxisView& yAxis,
                    CGraphCurveView* previous = nullptr);
    ~CGraphCurveView();
    CGraphCurveView(const CGraphCurveView&) = delete;
    CGraphCurveView& operator=(const CGraphCurveView&) = delete;

    void SetPlotRect(int left, int bottom, int right, int top);
    void Draw(ui::DC& dc);

    // The parts of Draw.
    void SplitSmoothRuns();
    void DrawLines(ui::DC& dc);
    // Straight segments point to point, with breaks, clipping and dropped repeats.
    void DrawStraightLines(ui::DC& dc);
    // Draws from (xa, ya), the current position, to (xb, yb) clipped to the plot rectangle
    // inset by half the line width; a pen-up segment only moves.
    void ClipSegment(ui::DC& dc, int xa, int ya, int xb, int yb, bool penUp);
    void DrawBars(ui::DC& dc);
    void DrawMarkers(ui::DC& dc, bool filledPass);
    // Each point's label text beside it, placed by the curve's label position (0 to 8).
    void DrawPointLabels(ui::DC& dc);

    // On this view and down its chain of linked views.
    void SetPumpMessages(bool pump);
    // The curve style dialog over the main window, held by `manager` while open; on OK the
    // curve's setters take the choices. Answers the dialog's result.
    int EditStyle(CModalDlgManager& manager);
    void SetMarkThreePoints(bool mark, int markerOverride);

    // Title, axis titles and the points in display units, tab-separated; then the linked curve.
    void WriteText(std::wostream& out) const;
    bool IsTitleEmpty() const;
    bool HasSameStyle(const CGraphCurveView& other) const;

    // The legend entry in the current font: title, a sample of the style, then the linked
    // curve's entry on the same line. The flags, when given, are set when the sizes may have
    // changed.
    void MeasureLegendEntry(ui::DC& dc, bool* titleChanged = nullptr, bool* sizeChanged = nullptr);
    void DrawLegendEntry(ui::DC& dc, int left, int top) const;
    int GetLegendEntryHeight() const { return entryHeight_; }
    int GetLegendTotalWidth() const { return totalWidth_; }

    CReportGraphCurve& GetCurve() const { return curve_; }
    int GetCount() const { return static_cast<int>(x_.size()); }
    const std::vector<double>& GetX() const { return x_; }
    const std::vector<double>& GetY() const { return y_; }
    const std::vector<unsigned>& GetBreaks() const { return breaks_; }
    // The smooth runs' tables: their x values in plot units.
    std::vector<std::vector<double>> GetRunXs();
    CGraphCurveView* GetLinked() const { return linked_.get(); }
    // How many times smooth lines have evaluated their splines, over all draws so far.
    std::size_t GetSplineEvaluations() const { return splineEvaluations_; }

private:
    struct SBusy;
    int PenWidth(ui::DC& dc) const;
    bool Inside(int px, int py) const;

    CReportGraphCurve& curve_;
    CGraphAxisView& xAxis_;
    CGraphAxisView& yAxis_;
    std::vector<double> x_;
    std::vector<double> y_;
    std::shared_ptr<CDataSetColumn> xData_;
    std::shared_ptr<CDataSetColumn> yData_;
    std::vector<unsigned> breaks_;
    std::vector<CTableCellText> labels_;
    std::vector<double> fillFlags_;
    bool hasFillFlags_ = false;
    int left_ = 0;
    int bottom_ = 0;
    int right_ = 0;
    int top_ = 0;
    bool pumpMessages_ = false;
    bool busy_ = false;
    std::vector<std::unique_ptr<CInterpolationTable>> runs_;
    std::size_t splineEvaluations_ = 0;
    bool markThreePoints_ = false;
    int markerOverride_ = 11;
    int textHeight_ = 0;
    int entryWidth_ = 0;
    int sampleWidth_ = 0;
    int entryHeight_ = 0;
    int totalWidth_ = 0;
    std::unique_ptr<CGraphCurveView> linked_;
    // The curve's fit line, drawn over the curve and its linked chain.
    std::unique_ptr<CGraphLineView> line_;
    // Working room of straight lines, kept from one draw to the next.
    std::vector<int> pixelsX_;
    std::vector<int> pixelsY_;
    std::vector<ui::Point> run_;
    // The markers' centres, kept likewise.
    std::vector<ui::Point> centres_;
};
