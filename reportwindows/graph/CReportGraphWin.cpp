/*
 * Turns a graph item into views and takes them through layout, drawing, printing and text output.
 * RebuildViews creates the views from the item, LayoutFor gives them their places, and DrawGraph
 * paints them into a bitmap that OnPaint copies to the window. A change of content needs these
 * steps in that order, followed by Repaint, which marks the bitmap as stale. m_layoutRunning stops
 * a layout from starting inside a rebuild or another layout. Printing borrows the same views and
 * layout fields and afterwards restores the window's layout.
 */
#include "reportwindows/graph/CReportGraphWin.h"

#include "platform/sys/CodePage.h"
#include "platform/ui/DC.h"
#include "platform/ui/Menu.h"
#include "report/model/CReportCurveFunction.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportSeriesBlock.h"
#include "report/model/CReportTextData.h"
#include "report/model/ReportStyle.h"
#include "reportwindows/graph/CDensityGraphView.h"
#include "reportwindows/graph/CGraphAxisView.h"
#include "reportwindows/graph/CGraphCurveView.h"
#include "reportwindows/graph/CGraphLegendView.h"
#include "reportwindows/graph/CGraphLineView.h"
#include "reportwindows/graph/CGraphTitleView.h"
#include "reportwindows/graph/CSurfaceGraphView.h"
#include "reportwindows/graph/GraphLayout.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <utility>


CReportGraphWin::CReportGraphWin() = default;

CReportGraphWin::~CReportGraphWin() {
    DeleteViews();
    m_titleView.reset();
}

// Views go before the things they were built on: legend, lines and strips first, then the curves,
// and the axis views last. m_depthAxis points into m_axisViews and is cleared before that list.
// The title view is left alone, as RebuildViews replaces it, so the destructor resets it
// separately.
void CReportGraphWin::DeleteViews() {
    m_legendView.reset();
    m_lineViews.clear();
    m_strips.clear();
    m_curvePointers.clear();
    m_curveViews.clear();
    m_density.reset();
    m_surface.reset();
    m_depthAxis = nullptr;
    m_axisViews.clear();
    m_axisIds.clear();
}

// Without a graph the answer is false, so the window takes no focus until a graph item is
// attached.
bool CReportGraphWin::IsInteractive() const { return m_graph && m_graph->IsInteractive(); }

bool CReportGraphWin::CanFocus() const { return IsInteractive(); }

void CReportGraphWin::AttachItem(CReportDataItemBase* item) {
    CReportItemWnd::AttachItem(item);
    // An item of another type leaves m_graph null, which the layout, drawing and text methods
    // check before they use it.
    m_graph = dynamic_cast<CReportGraphData*>(item);
    if (m_graph) RebuildViews(true);
}

void CReportGraphWin::OnItemUpdate(int code) {
    if (AreUpdatesSuspended()) {
        QueueItemUpdate(code);
        return;
    }
    if (!GetItem()) return;
    m_graph = dynamic_cast<CReportGraphData*>(GetItem());
    // Codes in this range need no new views and go straight to the common handling. Only a change
    // of content or of the graph's range takes the costly path below.
    if (code >= REPORT_UPDATE_MOVED && code <= REPORT_UPDATE_PLACEMENT) {
        DispatchItemUpdate(code);
        return;
    }
    if (code == REPORT_UPDATE_CONTENT || code == kGraphRangeUpdate) {
        // Fresh views have no places yet, so the layout must follow the rebuild before anything is
        // painted. The cursor lines are stored as window pixels and would point at other values
        // once the scale has changed.
        RebuildViews(true);
        ClearCursorLines();
        Relayout();
        Repaint();
    }
}

bool CReportGraphWin::CreateItemWindow(CReportDataItemBase* item, ui::Window* parent) {
    return CreateItemWindowWithStyle(item, parent, ui::WS_CLIPCHILDREN | ui::WS_BORDER | ui::WS_TABSTOP);
}

// Screen layouts count in 96 dpi whatever the screen; printing lays out at the printer's own.
void CReportGraphWin::ReadScreenResolution(ui::Window*) { SetScreenResolution(96, 96); }

CGraphAxisView* CReportGraphWin::AxisViewFor(std::int32_t id, bool own, std::map<std::int32_t, CGraphAxisView*>& byId) {
    // With own set, each call makes a separate view and leaves byId untouched. Stacked strips need
    // this, because one axis is then placed and drawn once for each strip.
    if (!own) {
        auto it = byId.find(id);
        if (it != byId.end()) return it->second;
    }
    CReportGraphAxis* axis = m_graph->FindAxis(id);
    // A hidden axis gives null just like an unknown id, and callers skip what depends on it.
    if (!axis || !axis->visible) return nullptr;
    // The views are held by unique_ptr, so the bare pointers given out stay good while the vector
    // grows. m_axisIds gets its entry at the same index.
    m_axisViews.push_back(std::make_unique<CGraphAxisView>(*axis));
    m_axisIds.push_back(id);
    CGraphAxisView* view = m_axisViews.back().get();
    if (!own) byId[id] = view;
    return view;
}

// Several axis views can share a position, as in stacked strips; the one created first is
// returned.
CGraphAxisView* CReportGraphWin::FindAxisView(std::int32_t position) const {
    for (const auto& view : m_axisViews) {
        if (view->GetAxis().position == position) return view.get();
    }
    return nullptr;
}

void CReportGraphWin::RebuildViews(bool rescale) {
    // With m_frozenDraw set, a rebuild asked for during a draw or a layout is dropped, since it
    // would delete the views in use.
    if (!m_graph || (m_frozenDraw && (m_drawing || m_layoutRunning))) return;
    m_layoutRunning = true;
    // The old curve views hand their working room to the new ones: a drag rebuilds every step,
    // and megabytes freed and taken again come back from the system page by page.
    std::vector<std::unique_ptr<CGraphCurveView>> previous = std::move(m_curveViews);
    m_curveViews.clear();
    // The curve views moved into previous outlive the axis views deleted here, so from now on only
    // their working room may be used.
    DeleteViews();
    std::map<std::int32_t, CGraphAxisView*> byId;
    for (const auto& curve : m_graph->GetCurves()) {
        if (!curve->visible) continue;
        CGraphAxisView* x = AxisViewFor(curve->GetSlot(CURVE_SLOT_X).axisId, m_stackedStrips, byId);
        CGraphAxisView* y = AxisViewFor(curve->GetSlot(CURVE_SLOT_Y).axisId, m_stackedStrips, byId);
        if (!x || !y) continue;
        // Room is matched by place among the curves shown, not by curve. If the first of three
        // curves has just been hidden, the second one takes over the first one's room, and a curve
        // beyond the old count starts without any.
        CGraphCurveView* room = m_curveViews.size() < previous.size() ? previous[m_curveViews.size()].get() : nullptr;
        m_curveViews.push_back(std::make_unique<CGraphCurveView>(*curve, *x, *y, room));
        m_curvePointers.push_back(m_curveViews.back().get());
        if (m_stackedStrips) m_strips.push_back({m_curveViews.back().get(), x, y});
    }
    if (const CReportSeriesBlock* block = m_graph->GetSeriesBlock(); block && block->yData.size() >= 2) {
        CGraphAxisView* x = AxisViewFor(block->xAxisId, false, byId);
        if (x) {
            CGraphAxisView* value = AxisViewFor(block->yAxisId, false, byId);
            CGraphAxisView* position = AxisViewFor(block->thirdAxisId, false, byId);
            // Which picture the block gets depends on its value axis. With all three axes visible
            // it becomes a surface with a depth axis. If the value axis exists but is hidden,
            // AxisViewFor returned null, and FindAxis below still finds the axis for the density
            // view. If the position axis is missing or hidden, neither is made.
            if (value && position) {
                m_depthAxis = position;
                m_surface = std::make_unique<CSurfaceGraphView>(*block, *x, *value, *position);
            } else if (position) {
                if (const CReportGraphAxis* valueAxis = m_graph->FindAxis(block->yAxisId)) {
                    m_density = std::make_unique<CDensityGraphView>(*block, x, position, *valueAxis);
                }
            }
        }
    }
    // Overlays and reference lines only look up axis views that are already in byId and create
    // none. In stacked strips the curves' axes are not entered there, so a line appears only if
    // the series block has entered both of its axes.
    for (const auto& overlay : m_graph->GetFunctionOverlays()) {
        if (!overlay->IsVisible()) continue;
        auto x = byId.find(overlay->GetXAxisId());
        auto y = byId.find(overlay->GetYAxisId());
        if (x != byId.end() && y != byId.end()) {
            m_lineViews.push_back(std::make_unique<CGraphLineView>(*overlay, *x->second, *y->second));
        }
    }
    for (const CReportGraphLine& line : m_graph->GetReferenceLines()) {
        if (!line.visible) continue;
        auto x = byId.find(line.xAxisId);
        auto y = byId.find(line.yAxisId);
        if (x != byId.end() && y != byId.end()) {
            m_lineViews.push_back(std::make_unique<CGraphLineView>(line, *x->second, *y->second));
        }
    }
    m_titleView = std::make_unique<CGraphTitleView>(*m_graph->GetTitleItem(), *m_graph->GetSubtitleItem(), m_clientWidth);
    // The legend is made after the loops because it is given the finished list of curve views.
    m_legendView = std::make_unique<CGraphLegendView>(m_legendPosition, m_curvePointers);
    // m_layoutRunning is still set here, so a LayoutFor call made while rescaling returns at once.
    if (rescale) Rescale();
    m_layoutRunning = false;
}

void CReportGraphWin::SetStackedStrips(bool strips) {
    if (m_stackedStrips == strips) return;
    m_stackedStrips = strips;
    // Switching the mode takes a full rebuild and not just a new layout, because curves share axis
    // views in one mode and have their own in the other.
    RebuildViews(true);
    Relayout();
    Repaint();
}

// Layout

void CReportGraphWin::Relayout() {
    if (m_clientWidth <= 0 || m_clientHeight <= 0) return;
    // Nothing is drawn on this bitmap. It only provides a device context in which text can be
    // measured.
    ui::Bitmap measure(1, 1);
    ui::DC dc(measure);
    LayoutFor(dc, {0, 0, m_clientWidth, m_clientHeight});
}

void CReportGraphWin::LayoutFor(ui::DC& dc, const ui::Rect& rect) {
    if (!m_graph || m_layoutRunning || (m_frozenDraw && m_drawing)) return;
    m_layoutRunning = true;
    m_legendPosition = m_graph->GetGraphMode();
    if (m_stackedStrips) {
        LayoutStrips(dc, rect);
    } else {
        SGraphLayoutViews views;
        for (const auto& a : m_axisViews) {
            // The depth axis is handed over separately below, so that it is not also placed among
            // the ordinary axes.
            if (a.get() != m_depthAxis) views.axes.push_back(a.get());
        }
        views.curves = m_curvePointers;
        for (const auto& l : m_lineViews) views.lines.push_back(l.get());
        views.legend = m_legendView.get();
        views.legendPosition = m_graph->GetGraphMode();
        views.title = m_titleView.get();
        views.depthAxis = m_depthAxis;
        const SGraphLayout layout = LayoutGraph(&dc, rect, views);
        m_plotLeft = layout.left, m_plotBottom = layout.bottom, m_plotRight = layout.right, m_plotTop = layout.top;
        m_legendX = layout.legendX, m_legendY = layout.legendY;
        m_titleTopMargin = layout.extraTopMargin;
        if (m_surface) m_surface->SetPlotRect(layout.left, layout.bottom, layout.right, layout.top);
    }
    m_layoutRunning = false;
}

void CReportGraphWin::LayoutStrips(ui::DC& dc, const ui::Rect& rect) {
    const int leftMargin = 35, gap = 15;
    // Counting at least one strip avoids a division by zero when no curve is shown.
    const int n = std::max<int>(1, static_cast<int>(m_strips.size()));
    const int height = rect.bottom - rect.top;
    // With a height of 600 and three strips this gives (600 - 45 - 50) / 3 = 168. Ten strips would
    // get only 40 each, so the minimum of 80 applies and the strips run on past the bottom of the
    // rectangle.
    const int stripHeight = std::max(80, (height - gap * n - 50) / n);
    int labelWidth = 0;
    // The widest curve title sets the space to the left of all strips, so that they start at the
    // same x.
    for (const SGraphStrip& strip : m_strips) {
        const CStr title = strip.curve->GetCurve().GetTitleText();
        labelWidth = std::max(labelWidth, dc.GetTextExtent(title.Str()).cx);
    }
    labelWidth += 5;
    // The first pass measures each y axis by itself. Its widest label is then given to all of
    // them, and the second pass places the strips with that common extent and stores their final
    // rectangles.
    for (int pass = 0; pass < 2; ++pass) {
        int top = rect.top + gap;
        std::vector<CGraphAxisView*> yAxes;
        for (SGraphStrip& strip : m_strips) {
            const int left = rect.left + leftMargin + labelWidth;
            const int right = rect.right - gap;
            const int bottom = top + stripHeight;
            strip.xAxis->Measure(dc, right - left, stripHeight, right - left);
            strip.yAxis->Measure(dc, right - left, stripHeight, stripHeight);
            const int plotLeft = left + strip.yAxis->GetMargin();
            strip.xAxis->SetRect(plotLeft, bottom, right, top, pass == 1);
            strip.yAxis->SetRect(plotLeft, bottom, right, top, pass == 1);
            strip.curve->SetPlotRect(plotLeft, bottom, right, top);
            yAxes.push_back(strip.yAxis);
            if (pass == 1) {
                strip.left = plotLeft, strip.bottom = bottom, strip.right = right, strip.top = top;
                m_stripsBottom = std::max(m_stripsBottom, bottom);
            }
            top = bottom + gap + strip.xAxis->GetMargin();
        }
        if (pass == 0) {
            const int common = CGraphAxisView::MaxLabelExtent(yAxes);
            for (CGraphAxisView* y : yAxes) y->SetLabelExtent(common);
        }
    }
}

// Drawing

int CReportGraphWin::PickMarkerShape(int ownShape, const std::vector<std::pair<int, int>>& othersModeAndShape) {
    // Shape 11 is kept as it is, and any other own shape is ignored in favour of the lowest free
    // number. With 0 and 1 taken by curves drawn with lines or markers, the result is 2. Curves in
    // other modes block nothing, and when all twelve shapes are taken the result is 0.
    if (ownShape == 11) return 11;
    for (int shape = 0; shape <= 11; ++shape) {
        bool blocked = false;
        for (const auto& [mode, other] : othersModeAndShape) {
            if (other == shape && (mode == CURVE_LINE || mode == CURVE_MARKERS || mode == CURVE_LINE_AND_MARKERS)) {
                blocked = true;
            }
        }
        if (!blocked) return shape;
    }
    return 0;
}

void CReportGraphWin::DrawGraph(ui::DC& dc) {
    if (!m_graph || (m_frozenDraw && m_drawing)) return;
    m_drawing = true;
    dc.SetBkMode(ui::TRANSPARENT);
    if (m_stackedStrips) {
        DrawStrips(dc);
    } else {
        DrawSingle(dc);
    }
    // The cursor lines invert what lies beneath them, so they come after everything else in the
    // picture.
    DrawCursorLines(dc);
    m_drawing = false;
}

// Draws the plot's outline, once before the curves and once after them. With a depth axis the
// first pass draws the frame at the low end of the depth range and the second the one at the high
// end. Without one, both passes draw the same rectangle, and the second restores border pixels
// that curves have painted over.
void CReportGraphWin::DrawFrame(ui::DC& dc, bool secondPass) const {
    SCurveStyleDefaults defaults;
    GetCurveStyleDefaults(defaults);
    const ui::Pen previous = dc.SelectPen({ui::PS_SOLID, std::max<int>(1, defaults.frameLineWidth), m_graph->GetFrameColor()});
    int dx = 0, dy = 0;
    if (m_depthAxis) {
        double lo = 0.0, hi = 0.0;
        m_depthAxis->GetRange(lo, hi);
        const double at = secondPass ? hi : lo;
        dx = m_depthAxis->DepthOffsetX(at), dy = m_depthAxis->DepthOffsetY(at);
    }
    // The vertical offset is subtracted because pixel rows count downwards, so a positive offset
    // moves the frame up.
    const ui::Point corners[5] = {{m_plotLeft + dx, m_plotTop - dy},
                                  {m_plotRight + dx, m_plotTop - dy},
                                  {m_plotRight + dx, m_plotBottom - dy},
                                  {m_plotLeft + dx, m_plotBottom - dy},
                                  {m_plotLeft + dx, m_plotTop - dy}};
    dc.Polyline(corners, 5);
    if (m_depthAxis) {
        // The edges joining the near and the far frame.
        double lo = 0.0, hi = 0.0;
        m_depthAxis->GetRange(lo, hi);
        const double other = secondPass ? lo : hi;
        const int ox = m_depthAxis->DepthOffsetX(other), oy = m_depthAxis->DepthOffsetY(other);
        // Each pass draws two of the four joining edges: the first those on the left, the second
        // those on the right.
        const int x = secondPass ? m_plotRight : m_plotLeft;
        for (int y : {m_plotTop, m_plotBottom}) {
            dc.MoveTo(x + dx, y - dy);
            dc.LineTo(x + ox, y - oy);
        }
    }
    dc.SelectPen(previous);
}

void CReportGraphWin::DrawSingle(ui::DC& dc) {
    for (const auto& axis : m_axisViews) {
        if (axis.get() == m_depthAxis) continue;
        axis->DrawFull(dc);
        axis->DrawGrid(dc);
    }
    if (m_depthAxis) m_depthAxis->DrawFull(dc);
    if (m_titleView) m_titleView->Draw(dc, m_titleTopMargin);
    DrawFrame(dc, false);
    std::vector<CGraphCurveView*> order = m_curvePointers;
    // What is drawn later covers what came before. Unless the graph asks for list order, the list
    // is reversed so that its first curve ends up on top.
    if (!m_graph->IsDrawInListOrder()) std::reverse(order.begin(), order.end());
    // A two-colour printer tells line curves apart by markers on three of their points.
    const int colours = dc.GetDeviceCaps(ui::NUMCOLORS);
    // Devices with many colours report -1 here, so the count must also be above zero to mean a
    // two-colour device.
    const bool monochrome = colours > 0 && colours <= 2;
    std::vector<std::pair<int, int>> given;
    // The shapes of all marker curves are collected before any line curve picks one, so a line
    // also avoids the shape of a marker curve that comes later in the order.
    for (CGraphCurveView* view : order) {
        const CReportGraphCurve& curve = view->GetCurve();
        if (curve.drawMode == CURVE_MARKERS || curve.drawMode == CURVE_LINE_AND_MARKERS) {
            given.emplace_back(curve.drawMode, curve.markerShape);
        }
    }
    for (CGraphCurveView* view : order) {
        const CReportGraphCurve& curve = view->GetCurve();
        if (monochrome && curve.drawMode == CURVE_LINE) {
            const int shape = PickMarkerShape(curve.markerShape, given);
            view->SetMarkThreePoints(true, shape);
            // Each choice counts as taken for the next line. With one marker curve using shape 0,
            // the first line gets 1 and the second gets 2.
            given.emplace_back(curve.drawMode, shape);
        } else {
            // The same views serve screen and printer, so marks set for a two-colour printout must
            // be switched off again in the next draw.
            view->SetMarkThreePoints(false, 11);
        }
    }
    for (CGraphCurveView* view : order) view->Draw(dc);
    for (const auto& line : m_lineViews) line->Draw(dc);
    if (m_surface) m_surface->Draw(dc);
    if (m_density) m_density->Draw(dc);
    if (m_legendView) m_legendView->Draw(dc, m_legendX, m_legendY);
    DrawFrame(dc, true);
}

void CReportGraphWin::DrawStrips(ui::DC& dc) {
    SCurveStyleDefaults defaults;
    GetCurveStyleDefaults(defaults);
    for (std::size_t i = 0; i < m_strips.size(); ++i) {
        const SGraphStrip& strip = m_strips[i];
        strip.curve->SetMarkThreePoints(false, 11);
        CReportGraphAxis& xAxis = strip.xAxis->GetAxis();
        const bool bottomStrip = i + 1 == m_strips.size();
        if (bottomStrip) {
            if (!m_keepStripTitle) xAxis.titleColor = 0;
            strip.xAxis->DrawAtOffset(dc, strip.bottom, true);
        } else {
            // White hides the x axis title against the white background in each strip but the
            // bottom one. The axis object keeps the colour after the draw, so it is set again
            // before each strip is drawn.
            xAxis.titleColor = ui::Rgb(255, 255, 255);
            strip.xAxis->DrawAtOffset(dc, strip.bottom, false);
        }
        strip.xAxis->DrawGrid(dc, strip.bottom, strip.top);
        strip.yAxis->DrawInStrip(dc, static_cast<int>(i));
        strip.yAxis->DrawGrid(dc);
        strip.curve->Draw(dc);
        const ui::Pen previous =
            dc.SelectPen({ui::PS_SOLID, std::max<int>(1, defaults.frameLineWidth), m_graph->GetFrameColor()});
        const ui::Point corners[5] = {{strip.left, strip.top}, {strip.right, strip.top}, {strip.right, strip.bottom},
                                      {strip.left, strip.bottom}, {strip.left, strip.top}};
        dc.Polyline(corners, 5);
        dc.SelectPen(previous);
    }
}

void CReportGraphWin::InvertBand(ui::DC& dc) const {
    const int previous = dc.SetROP2(ui::R2_NOT);
    // The band can be pulled in any direction, so its corners are put in order first.
    const int x0 = std::min(m_bandX0, m_bandX1), x1 = std::max(m_bandX0, m_bandX1);
    const int y0 = std::min(m_bandY0, m_bandY1), y1 = std::max(m_bandY0, m_bandY1);
    // Each side leaves out its end pixel, so every pixel of the outline is inverted once.
    dc.MoveTo(x0, y0);
    // A band without width or height would be traced there and back, and the second inversion
    // would undo the first. It is drawn as a single line instead, one pixel longer because LineTo
    // leaves out its end: from x 10 to 20 the line goes to 21. For a single point that first line
    // is empty, and the next one inverts the one pixel.
    if (x0 == x1 || y0 == y1) {
        dc.LineTo(x1 + (x0 == x1 ? 0 : 1), y1 + (y0 == y1 ? 0 : 1));
        if (x0 == x1 && y0 == y1) dc.LineTo(x0 + 1, y0);
    } else {
        dc.LineTo(x1, y0);
        dc.LineTo(x1, y1);
        dc.LineTo(x0, y1);
        dc.LineTo(x0, y0);
    }
    dc.SetROP2(previous);
}

void CReportGraphWin::InvertCursorLine(ui::DC& dc, int index) const {
    if (!m_cursorShown[index & 1]) return;
    const int x = m_cursorX[index & 1], y = m_cursorY[index & 1];
    const int previous = dc.SetROP2(ui::R2_NOT);
    const ui::Pen pen = dc.SelectPen({ui::PS_SOLID, 1, 0});
    dc.MoveTo(m_plotLeft, y);
    dc.LineTo(m_plotRight + 1, y);
    // The upright line skips the crossing, which the level line inverted already.
    if (y > m_plotTop) {
        dc.MoveTo(x, m_plotTop);
        dc.LineTo(x, y);
    }
    if (y < m_plotBottom) {
        dc.MoveTo(x, y + 1);
        dc.LineTo(x, m_plotBottom + 1);
    }
    dc.SelectPen(pen);
    dc.SetROP2(previous);
}

void CReportGraphWin::DrawCursorLines(ui::DC& dc) const {
    for (int i = 0; i < 2; ++i) InvertCursorLine(dc, i);
}

// Painting

void CReportGraphWin::Repaint() {
    // The bitmap is marked stale even when there is no window yet, so the first paint draws the
    // current state.
    m_bufferValid = false;
    if (Exists()) Invalidate(false);
}

void CReportGraphWin::EnsureBuffer() {
    // The size is compared with at least one pixel each way, so an empty client area does not ask
    // for an empty bitmap.
    if (m_bufferValid && m_buffer && m_buffer->GetSize() == ui::Size{std::max(m_clientWidth, 1), std::max(m_clientHeight, 1)}) {
        return;
    }
    // During a frozen draw the bitmap is left as it is, and OnPaint copies the older picture if
    // there is one.
    if (m_frozenDraw && m_drawing) return;
    // A buffer of the right size is painted over whole: a new one a drag step costs more than the drawing.
    if (!m_buffer || m_buffer->GetSize() != ui::Size{std::max(m_clientWidth, 1), std::max(m_clientHeight, 1)})
        m_buffer = std::make_unique<ui::Bitmap>(m_clientWidth, m_clientHeight);
    ui::DC dc(*m_buffer);
    dc.FillSolidRect({0, 0, std::max(m_clientWidth, 1), std::max(m_clientHeight, 1)}, ui::Rgb(255, 255, 255));
    DrawGraph(dc);
    // The band is added here and not in DrawGraph, which keeps it out of printed pages.
    if (m_bandActive) InvertBand(dc);
    m_bufferValid = true;
}

void CReportGraphWin::OnPaint(ui::DC& dc) {
    EnsureBuffer();
    if (m_buffer) dc.DrawBitmap(0, 0, *m_buffer);
}

// Printing and text

ui::Rect CReportGraphWin::PrintPage(ui::DC& dc, int page, const ui::Rect&) {
    // An empty rectangle tells the caller that nothing was drawn on this page.
    if (!HasSliceOnPage(page) || !m_graph) return {};
    const ui::Rect slice = GetSliceRect(page);
    const std::array<bool, 2> shown = m_cursorShown;
    // The cursor positions belong to the window's layout and would make no sense on paper, so the
    // lines are hidden while the page is drawn.
    m_cursorShown = {false, false};
    const int width = m_clientWidth;
    m_clientWidth = slice.right - slice.left;
    // This overwrites the plot rectangle and the places of the views with page coordinates, which
    // is why the window's layout has to be worked out again afterwards.
    LayoutFor(dc, slice);
    DrawGraph(dc);
    // The width must be back before the layout below, which takes its size from the client fields.
    m_clientWidth = width;
    m_cursorShown = shown;
    // Back to the screen's layout for the window.
    Relayout();
    return slice;
}

std::wstring CReportGraphWin::GetGraphText() const {
    std::wostringstream out;
    if (!m_graph) return {};
    out << sys::Utf16ToWide(m_graph->GetTitleItem()->GetDisplayText().Str()) << L"\n\n";
    // The text follows the order of the graph's curve list, whatever the drawing order. Curves
    // that are hidden or lack a visible axis have no view and so do not appear.
    for (const auto& curve : m_curveViews) {
        curve->WriteText(out);
        out << L"\n";
    }
    if (m_surface) {
        m_surface->WriteText(out);
        out << L"\n";
    }
    if (m_density) {
        m_density->WriteText(out);
        out << L"\n";
    }
    return out.str();
}

// Differs from GetGraphText in its parts: the subtitle is written here, while the density view's
// text is only in the other.
void CReportGraphWin::WriteText(std::wostream& out) {
    if (!m_graph) return;
    out << sys::Utf16ToWide(m_graph->GetTitleItem()->GetDisplayText().Str()) << L"\n";
    out << sys::Utf16ToWide(m_graph->GetSubtitleItem()->GetDisplayText().Str()) << L"\n\n";
    for (const auto& curve : m_curveViews) {
        curve->WriteText(out);
        out << L"\n";
    }
    if (m_surface) {
        m_surface->WriteText(out);
        out << L"\n";
    }
}
