#pragma once
// The scale of one graph axis: the mapping between display values and device pixels, the axis
// range and the choice and placement of ticks. Plot units are what the mapping takes: the display
// value on a linear axis, its log10 on a logarithmic one. Pixels are device units, y downwards.

#include "foundation/CStr.h"
#include "platform/ui/Types.h"

#include <array>
#include <cstddef>
#include <vector>

class CReportGraphAxis;
namespace ui {
class DC;
class Window;
}

// Step rounding with a relative tolerance, so a value a hair beside a step counts as on it.
double RoundDownToStep(double value, double step);
double RoundUpToStep(double value, double step);
// The same on the mantissa of a logarithmic axis value (the power of ten is kept).
double LogRoundDown(double value, double step);
double LogRoundUp(double value, double step);
// Whether range ends or step lie outside the plain number form (magnitudes 1e-5 up to 1e9).
bool IsExponentFormat(double min, double max, double step);

class CGraphAxisView {
public:
    using TickCallback = void (*)(double value, void* context);

    explicit CGraphAxisView(CReportGraphAxis& axis);

    CReportGraphAxis& GetAxis() const { return axis_; }
    double ToDisplayUnits(double internal) const;
    double ToInternalUnits(double display) const;

    // Plot-unit value to pixel, saturated at +-2^28 so callers may still compute with it.
    int DataToPixel(double plotValue) const;
    // DataToPixel of `count` values at once, with the spans looked up once.
    void DataToPixels(const double* plotValues, std::size_t count, int* pixels) const;
    // Display value to pixel; 0 and out of range outside the axis range (on a logarithmic axis
    // also at or below 0).
    int DataToPixelChecked(double display, bool& inRange) const;
    double PixelToData(int pixel) const;
    // Depth axes: a display value as an offset from the plot corner towards the upper right.
    int DepthOffsetX(double display) const;
    int DepthOffsetY(double display) const;

    // The range to be scaled, in display units; never empty, never non-finite.
    void GetRange(double& lo, double& hi) const;
    // Stores the automatic range for data from dataMin to dataMax (display units), widened to the
    // axis' minimum span.
    void SetAutoRange(double dataMin, double dataMax);
    // Chooses the steps for at most `budget` labels (never fewer than two ticks when any step
    // gives two); returns the number of major ticks.
    int ChooseTicks(int budget);
    int SetTicks(double majorStep, double minorStep, double lo, double hi);
    // Visits the tick values from start to end; returns how many were visited. A step that does
    // not advance, or a non-finite end, visits nothing.
    int ForEachTick(double start, double end, double step, TickCallback callback, void* context) const;

    // Measures title, tick labels and the tick length for an item of width x height whose axis
    // is `length` long; the flags, when given, tell whether title or labels, and overhangs,
    // changed.
    void Measure(ui::DC& dc, int itemWidth, int itemHeight, int length, bool* labelsChanged = nullptr,
                 bool* overhangsChanged = nullptr);
    void MeasureTitle(ui::DC& dc, int length);
    void MeasureTickLabels(ui::DC& dc);
    // Room the axis takes beside the plot: tick, labels and one and a half title heights.
    int GetMargin() const;
    // Stacked strips give the y axes of all strips one label width: the largest of a list (-1
    // for none), set on each.
    static int MaxLabelExtent(const std::vector<CGraphAxisView*>& axes);
    void SetLabelExtent(int extent) { labelExtent_ = extent; }
    void SetOffset(int offset) { offset_ = offset; }
    int GetOffset() const { return offset_; }

    // Title and axis; nothing for an axis that is not visible. A depth axis at 4 draws no title.
    void DrawFull(ui::DC& dc);
    // In a stack of strips: a left axis of an even strip puts its title 20 further out.
    void DrawInStrip(ui::DC& dc, int stripIndex);
    // A bottom or top axis drawn at another bottom or top (kUnchanged: where it is); other axes
    // draw their title and, when asked, the axis.
    static constexpr int kUnchanged = -99;
    void DrawAtOffset(ui::DC& dc, int at, bool drawAxis);
    void DrawAtOffsetDefault(ui::DC& dc) { DrawAtOffset(dc, kUnchanged, true); }
    void DrawAxis(ui::DC& dc);
    void DrawTitle(ui::DC& dc, int stripIndex = -1);
    // Grid lines across the plot for the bottom and the left axis, when the axis asks for them;
    // the lines of a bottom axis may span another bottom and top.
    void DrawGrid(ui::DC& dc, int newBottom = kUnchanged, int newTop = kUnchanged);
    // A small box beside the axis with the value under the cursor (slots 0 and 1; not on depth
    // axes). The window, when given, is invalidated where a box was and will be.
    void ShowCursorValue(ui::Window* window, int slot, bool show, int x, int y);
    void DrawCursorValues(ui::DC& dc);
    bool IsCursorValuePending(int slot) const { return slot >= 0 && slot < 2 && cursor_[slot].pending; }
    ui::Rect GetCursorValueRect(int slot) const { return slot >= 0 && slot < 2 ? cursor_[slot].rect : ui::Rect{}; }

    // The plot rectangle; until it is set the ticks are chosen for measuring only.
    void SetRect(int left, int bottom, int right, int top, bool finalPass);
    void SetDepthSize(int width, int height);

    bool IsLinear() const;
    double GetMin() const { return min_; }
    double GetMax() const { return max_; }
    double GetLogMin() const { return logMin_; }
    double GetLogMax() const { return logMax_; }
    double GetFirstTick() const { return firstTick_; }
    double GetMajorStep() const { return majorStep_; }
    double GetMinorStep() const { return minorStep_; }
    bool HasExponentLabels() const { return exponentLabels_; }
    bool HasMantissaLabels() const { return mantissaLabels_; }
    int GetOverhangBefore() const { return overhangBefore_; }
    int GetOverhangAfter() const { return overhangAfter_; }
    int GetTitleHeight() const { return titleHeight_; }
    int GetTitleWidth() const { return titleWidth_; }
    int GetTitleLines() const { return titleLines_; }
    int GetLabelExtent() const { return labelExtent_; }
    int GetCharWidth() const { return charWidth_; }
    int GetDepthWidth() const { return depthWidth_; }
    int GetDepthHeight() const { return depthHeight_; }

private:
    // The pixel span and the plot-unit span of the mapping (reversed axes swap the latter).
    void GetSpans(double& pa, double& pb, double& va, double& vb) const;
    double ToPlot(double display) const;
    std::vector<double> Ticks(double start, double step) const;

    CReportGraphAxis& axis_;
    double min_ = 0.0;
    double max_ = 0.0;
    double logMin_ = 0.0;
    double logMax_ = 0.0;
    bool exponentLabels_ = false;
    bool mantissaLabels_ = false;
    double firstTick_ = 0.0;
    double majorStep_ = 0.0;
    double minorStep_ = 0.0;
    int titleHeight_ = 0;
    int titleWidth_ = 0;
    int titleLines_ = 0;
    int labelExtent_ = 0;
    int charWidth_ = 0;
    int offset_ = 0;
    int overhangBefore_ = 0;
    int overhangAfter_ = 0;
    bool rectSet_ = false;
    int left_ = 0;
    int bottom_ = 0;
    int right_ = 0;
    int top_ = 0;
    int depthWidth_ = 0;
    int depthHeight_ = 0;
    struct SCursorValue {
        CStr base;
        CStr exponent;
        bool shown = false;
        bool pending = false;
        ui::Rect rect;
    };
    std::array<SCursorValue, 2> cursor_;
};

// A title of several lines cut into `lines` lines of at most length / lines characters: whole
// words while they fit, fixed slices when some word is longer.
std::vector<CStr> SplitTitleLines(const CStr& title, int lines);
