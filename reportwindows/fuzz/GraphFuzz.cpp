// Fuzzes the graph renderer with doubles from the bytes: axis scales (linear or logarithmic,
// automatic or fixed ends, minimum span, reversed), a label budget, curve points with breaks in
// each drawing mode, a function line, a surface over a depth axis; everything laid out and drawn small. Then the same
// numbers as a graph item in a graph window (labels, a linked curve, strips or one plot),
// rebuilt, laid out, zoomed and drawn small. Nothing may hang, crash or reach undefined
// behaviour, whatever the numbers (NaN, infinities, huge, tiny).

#include "reportwindows/graph/CGraphAxisView.h"
#include "reportwindows/graph/CGraphCurveView.h"
#include "reportwindows/graph/CGraphLineView.h"
#include "reportwindows/graph/CReportGraphWin.h"
#include "reportwindows/graph/CSurfaceGraphView.h"
#include "reportwindows/graph/GraphLayout.h"
#include "reportwindows/graph/GraphTickLabel.h"

#include "report/model/CReportCurveFunction.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportSeriesBlock.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/ReportStyle.h"

#include "foundation/CNumVector.h"
#include "foundation/CPolynomialCurve.h"
#include "foundation/CStr.h"
#include "platform/ui/DC.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Reads numbers one after another from the input and never fails: once the bytes run out it gives
// zeros. The bytes are not copied, so they must outlive the reader.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    double Double() {
        double value = 0;
        // Copied with memcpy because the position need not be aligned for a double. Any bit
        // pattern gets through, which is how NaN and infinities arise.
        if (at_ + sizeof value <= size_) std::memcpy(&value, data_ + at_, sizeof value);
        // The position moves on even when too few bytes were left. With 3 left the result is 0,
        // More turns false and later reads give 0 as well.
        at_ += sizeof value;
        return value;
    }
    bool More() const { return at_ < size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// One byte picks the options and the doubles after it fill them. A byte of 24 (8 + 16) reverses
// the axis and reads a minimum span; a byte of 0 does neither and leaves that double for the next
// reader.
void Scale(CReportGraphAxis& axis, Bytes& bytes) {
    const std::uint8_t flags = bytes.Byte();
    axis.SetScale((flags & 1) == 0, (flags & 2) != 0, (flags & 4) != 0, bytes.Double(), bytes.Double());
    axis.reversed = (flags & 8) != 0 ? 1 : 0;
    axis.minSpan = (flags & 16) != 0 ? bytes.Double() : 0.0;
}

// The bytes' points as a graph item in a window that is never shown.
void FuzzGraphWindow(Bytes& bytes, const std::shared_ptr<CDataSetColumn>& xs, const std::shared_ptr<CDataSetColumn>& ys) {
    CReportGraphData graph;
    Scale(*graph.AddAxis(0, 1, CStr(u"x")), bytes);
    Scale(*graph.AddAxis(2, 2, CStr(u"y")), bytes);
    const std::uint8_t flags = bytes.Byte();
    CReportGraphCurve* curve = graph.AddCurve(CStr(u"c"), 1, 2, 0);
    curve->SetSlotData(CURVE_SLOT_X, xs, 1);
    curve->SetSlotData(CURVE_SLOT_Y, ys, 2);
    // The low two bits choose the drawing mode and the higher ones switch features. For example,
    // 22 (16 + 4 + 2) gives mode 2 with labels and stacked strips but no linked curve.
    curve->drawMode = flags % 4;
    if ((flags & 4) != 0) {
        auto labels = CDataSetColumn::Create();
        // One label for each x row, so the label column is as long as the points.
        for (std::size_t i = 0; i < xs->GetRowCount(); ++i) labels->AddText(CStr(u"L"));
        curve->SetSlotData(CURVE_SLOT_LABELS, labels, 0);
        curve->labelPosition = bytes.Byte() % 10;
    }
    if ((flags & 8) != 0) {
        // The linked curve uses the same two columns with x and y exchanged, so its values follow
        // the other axis's numbers.
        CReportGraphCurve* linked = CreateLinkedCurve(*curve, CStr(u"d"));
        linked->SetSlotData(CURVE_SLOT_X, ys, 1);
        linked->SetSlotData(CURVE_SLOT_Y, xs, 2);
    }
    // A curve with no data at all, beside the filled ones.
    graph.AddCurve(CStr(u"e"), 1, 2, 0);
    graph.SetGraphMode(bytes.Byte() % 8);
    graph.SetInteractive(true);
    CReportGraphWin window;
    window.SetStackedStrips((flags & 16) != 0);
    window.AttachItem(&graph);
    ui::Bitmap bitmap(64, 48);
    ui::DC dc(bitmap);
    window.LayoutFor(dc, {0, 0, 64, 48});
    window.DrawGraph(dc);
    // Both corners lie inside the 64 by 48 bitmap, but in any order, so the band may be empty or
    // run backwards.
    const int x0 = bytes.Byte() % 64, y0 = bytes.Byte() % 48, x1 = bytes.Byte() % 64, y1 = bytes.Byte() % 48;
    window.ZoomToBand(x0, y0, x1, y1);
    // The views are rebuilt after the zoom and then laid out again before the second drawing.
    window.RebuildViews(true);
    window.LayoutFor(dc, {0, 0, 64, 48});
    window.SetCursorLine(0, true, x0, y0);
    window.DrawGraph(dc);
    window.AutoScale();
    window.DetachItem();
}

} // namespace

// libFuzzer calls this once before the first input. The last argument of 0 leaves a platform
// already set in the environment as it is; otherwise Qt runs without a display.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return 0;
}

// All parts read on from the same bytes, so adding or removing one read changes what a saved input
// means from that point on. The style is static and is made only for the first input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ScopedReportStyle style;
    Bytes bytes(data, size);
    CReportGraphAxis x(AXIS_BOTTOM, 1), y(AXIS_LEFT, 2);
    Scale(x, bytes);
    Scale(y, bytes);
    CGraphAxisView xView(x), yView(y);
    xView.SetAutoRange(bytes.Double(), bytes.Double());
    yView.SetAutoRange(bytes.Double(), bytes.Double());
    // The budget runs from -2 to 29, which takes in negative and zero budgets and ones above the
    // cap of 15 in ChooseTicks.
    xView.ChooseTicks(bytes.Byte() % 32 - 2);

    CStr base, exponent;
    const double value = bytes.Double();
    FormatTickLabel(value, bytes.Double(), base, exponent, (bytes.Byte() & 1) != 0, (bytes.Byte() & 1) != 0,
                    (bytes.Byte() & 1) != 0);
    FormatGroupedNumber(value, bytes.Byte() % 24 - 4);

    CReportGraphCurve curve(CTableCellText(CStr(u"c"), {}));
    std::vector<double> xs, ys;
    std::vector<std::int32_t> breaks;
    const int points = bytes.Byte() % 48;
    // Stops when the input ends, so a short input gives a short curve and not a tail of zero
    // points.
    for (int i = 0; i < points && bytes.More(); ++i) {
        xs.push_back(bytes.Double());
        ys.push_back(bytes.Double());
        // Break positions run from -4 to 251 while there are at most 47 points, so they can lie
        // outside the curve, repeat or be out of order.
        if (bytes.Byte() % 5 == 0) breaks.push_back(static_cast<std::int32_t>(bytes.Byte()) - 4);
    }
    auto xColumn = CDataSetColumn::Create();
    auto yColumn = CDataSetColumn::Create();
    xColumn->AssignValues(xs);
    yColumn->AssignValues(ys);
    curve.SetSlotData(CURVE_SLOT_X, xColumn, 1);
    curve.SetSlotData(CURVE_SLOT_Y, yColumn, 2);
    const std::uint8_t mode = bytes.Byte();
    curve.drawMode = mode % 4;
    curve.split = (mode & 4) != 0 ? 1 : 0;
    curve.markerShape = bytes.Byte() % 14;
    curve.breakIndices = breaks;
    curve.useStyleLineWidth = 0;
    curve.lineWidth = bytes.Byte() % 6;

    CNumVector<double> coefficients(2);
    // Two coefficients, so the function is a straight line at most.
    coefficients[0] = bytes.Double();
    coefficients[1] = bytes.Double();
    CReportCurveFunction function(bytes.Byte() % 2, 1, 2);
    function.Assign(CPolynomialCurve(CPolynomial(coefficients)));
    function.SetValue(bytes.Double());

    CGraphCurveView curveView(curve, xView, yView);
    CGraphLineView lineView(function, xView, yView);
    ui::Bitmap bitmap(64, 48);
    ui::DC dc(bitmap);
    SGraphLayoutViews views;
    views.axes = {&xView, &yView};
    views.curves = {&curveView};
    views.lines = {&lineView};
    // The layout comes before any drawing. Then the grid is drawn first, the curve and the line
    // over it, and the axes on top.
    LayoutGraph(&dc, {0, 0, 64, 48}, views);
    xView.DrawGrid(dc);
    yView.DrawGrid(dc);
    curveView.Draw(dc);
    lineView.Draw(dc);
    xView.DrawFull(dc);
    yView.DrawFull(dc);

    // The curve's values as rows of a surface behind one another, at positions when asked.
    CReportGraphAxis z(4 + bytes.Byte() % 2, 3);
    Scale(z, bytes);
    CGraphAxisView zView(z);
    zView.SetAutoRange(bytes.Double(), bytes.Double());
    zView.SetDepthSize(bytes.Byte() % 32, bytes.Byte() % 32);
    // Passed as the final pass, so SetRect chooses no ticks itself and the budget of 0 to 7 on the
    // next line decides.
    zView.SetRect(8, 40, 56, 8, true);
    zView.ChooseTicks(bytes.Byte() % 8);
    CReportSeriesBlock block(1, 2, 3);
    block.SetXData(xColumn);
    if ((bytes.Byte() & 1) != 0) block.SetThirdData(yColumn);
    const int rows = bytes.Byte() % 6;
    // The two columns take turns as rows, up to five; no rows gives an empty surface.
    for (int r = 0; r < rows; ++r) block.AddYData(r % 2 == 0 ? yColumn : xColumn);
    CSurfaceGraphView surface(block, xView, yView, zView);
    surface.SetPlotRect(8, 40, 56, 8);
    surface.Draw(dc);
    zView.DrawAxis(dc);

    // The window test takes whatever bytes remain. When none do, it still runs, with all its
    // choices zero.
    FuzzGraphWindow(bytes, xColumn, yColumn);
    return 0;
}
