// The graph window's mouse, keys, commands, context menu and clipboard.
#include "reportwindows/graph/CReportGraphWin.h"

#include "platform/sys/CodePage.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DC.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "reportwindows/ItemViewWindowProc.h"
#include "reportwindows/graph/CGraphAxisView.h"
#include "reportwindows/graph/CGraphCurveView.h"
#include "resources/ids/ReportGraphWindows.h"

#include <algorithm>
#include <cstdint>

namespace {

// Turns window messages into graph actions: mouse gestures become a zoom band or cursor lines, and
// menu commands change the axis and curve records or the clipboard. The band is inverted straight
// into the kept back buffer, so it has to be inverted again with the same corners before they
// change. After a change to the records the views are rebuilt if needed, the cursor lines cleared,
// the layout run and the buffer marked for redrawing, in that order. Menu building and command
// handling count the curves with data in the same order, which lets a command number lead back to
// its curve.
int GraphInputX(ui::LParam lParam) { return static_cast<std::int16_t>(lParam & 0xFFFF); }
// The signed cast matters while the mouse is captured: a point one pixel above the client area
// arrives as 0xFFFF and has to read as -1, not 65535.
int GraphInputY(ui::LParam lParam) { return static_cast<std::int16_t>((lParam >> 16) & 0xFFFF); }

// A curve counts in the menus and commands when it or its linked chain has data.
bool GraphCurveHasData(const CReportGraphCurve& curve) { return curve.GetXData() && !curve.IsEmpty(true); }

// Keeps the window's item updates suspended while a command runs.
// A dialog run by the command may outlive the window: then nothing is resumed.
class CGraphCommandScope {
public:
    CGraphCommandScope(CReportDataItemViewBase& view, std::weak_ptr<void> alive) : view_(view), alive_(std::move(alive)) {
        view_.SetUpdatesSuspended(true);
    }
    ~CGraphCommandScope() {
        if (!alive_.expired()) view_.SetUpdatesSuspended(false);
    }
    // A copy would resume the updates as soon as the first of the two ended, with the command
    // still running.
    CGraphCommandScope(const CGraphCommandScope&) = delete;
    CGraphCommandScope& operator=(const CGraphCommandScope&) = delete;

private:
    CReportDataItemViewBase& view_;
    std::weak_ptr<void> alive_;
};

} // namespace

// Collected anew on each call in the graph's curve order, so the numbering follows the present
// data and visibility.
std::vector<CReportGraphCurve*> CReportGraphWin::CurvesWithData() const {
    std::vector<CReportGraphCurve*> curves;
    if (!m_graph) return curves;
    for (const auto& curve : m_graph->GetCurves()) {
        if (GraphCurveHasData(*curve)) curves.push_back(curve.get());
    }
    return curves;
}

CReportGraphCurve* CReportGraphWin::FindHiddenCurve(int n) const {
    for (CReportGraphCurve* curve : CurvesWithData()) {
        // The count drops only at hidden curves, as && stops at shown ones. With A shown, B and C
        // hidden and n = 1, B lowers n to 0 and C is returned.
        if (!curve->visible && n-- == 0) return curve;
    }
    return nullptr;
}

// Counts like FindHiddenCurve. Hiding or showing a curve renumbers the ones after it, so an index
// holds only until the next such change.
CReportGraphCurve* CReportGraphWin::FindShownCurve(int k) const {
    for (CReportGraphCurve* curve : CurvesWithData()) {
        if (curve->visible && k-- == 0) return curve;
    }
    return nullptr;
}

ui::LResult CReportGraphWin::WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) {
    switch (msg) {
    // Nonzero tells Windows that the background is dealt with; erasing before the back buffer is
    // copied would only flicker.
    case ui::WM_ERASEBKGND: return 1;
    case ui::WM_SIZE: {
        const ui::LResult r = CReportItemWnd::WindowProc(msg, wParam, lParam);
        // The mask undoes the sign extension, since sizes are unsigned: 0x9000 becomes 36864 again
        // instead of -28672.
        const int w = GraphInputX(lParam) & 0xFFFF, h = GraphInputY(lParam) & 0xFFFF;
        if (w != m_clientWidth || h != m_clientHeight) {
            m_clientWidth = w;
            m_clientHeight = h;
            // Cursor lines are kept as pixel positions, which mean other values once the layout
            // changes.
            ClearCursorLines();
            Relayout();
            Repaint();
        }
        return r;
    }
    case ui::WM_LBUTTONDOWN:
        CReportItemWnd::WindowProc(msg, wParam, lParam);
        OnButtonDown(static_cast<unsigned>(wParam), GraphInputX(lParam), GraphInputY(lParam));
        return 0;
    case ui::WM_MOUSEMOVE:
        CReportItemWnd::WindowProc(msg, wParam, lParam);
        OnMouseMove(static_cast<unsigned>(wParam), GraphInputX(lParam), GraphInputY(lParam));
        return 0;
    case ui::WM_LBUTTONUP:
        CReportItemWnd::WindowProc(msg, wParam, lParam);
        OnButtonUp(static_cast<unsigned>(wParam), GraphInputX(lParam), GraphInputY(lParam));
        return 0;
    case ui::WM_RBUTTONUP:
        if (!IsInteractive()) return CReportItemWnd::WindowProc(msg, wParam, lParam);
        CReportItemWnd::WindowProc(msg, wParam, lParam);
        RequestContextMenu(static_cast<unsigned>(wParam), GraphInputX(lParam), GraphInputY(lParam));
        return 0;
    case ui::WM_KEYUP: {
        const ui::LResult r = CReportItemWnd::WindowProc(msg, wParam, lParam);
        // A negative key state means that the key is down.
        const bool ctrl = ui::GetKeyState(ui::VK_CONTROL) < 0, shift = ui::GetKeyState(ui::VK_SHIFT) < 0;
        if ((wParam == 67 || wParam == 99) && ctrl) {
            // Copying needs no interactive item, unlike the menu key below.
            CopyAsPicture();
        } else if (wParam == 120 && shift && IsInteractive()) {
            RequestContextMenu(0, 0, 0);
        }
        return r;
    }
    case ui::WM_COMMAND:
        // A menu choice has 0 in the high word, while an accelerator has 1 and goes to the base
        // class, as does a command that nothing here handles.
        if (((wParam >> 16) & 0xFFFF) == 0 && IsInteractive() && HandleCommand(static_cast<unsigned>(wParam & 0xFFFF), lParam)) {
            return 0;
        }
        return CReportItemWnd::WindowProc(msg, wParam, lParam);
    default: return CReportItemWnd::WindowProc(msg, wParam, lParam);
    }
}

// Rubber band and cursor lines

const SGraphStrip* CReportGraphWin::StripAt(int x, int y) const {
    // The edges count as inside, and a point between strips gives null.
    for (const SGraphStrip& strip : m_strips) {
        if (x >= strip.left && x <= strip.right && y >= strip.top && y <= strip.bottom) return &strip;
    }
    return nullptr;
}

void CReportGraphWin::OnButtonDown(unsigned keys, int x, int y) {
    if (!IsInteractive()) return;
    // Suspension and capture come before the early returns below, because OnButtonUp gives both
    // back whether or not a band was started.
    SetUpdatesSuspended(true);
    ui::SetCapture(GetHandle());
    m_captured = true;
    // With Shift or Ctrl no band starts; OnButtonUp decides what the click does.
    if (keys & (ui::MK_SHIFT | ui::MK_CONTROL)) return;
    if (m_stackedStrips) {
        const SGraphStrip* strip = StripAt(x, y);
        if (!strip) return;
        // Kept by value, so the limits of the drag don't depend on m_strips staying as it is.
        m_bandStrip = *strip;
        if (m_owner) m_owner->PostMessage(res::WM_GRAPH_STRIP_BAND, 0, 0);
    } else if (x < m_plotLeft || x > m_plotRight || y < m_plotTop || y > m_plotBottom) {
        return;
    }
    // Both corners start at the press, so a click without movement is a band of size 0 and ends as
    // a cursor line.
    m_bandX0 = m_bandX1 = x;
    m_bandY0 = m_bandY1 = y;
    m_bandActive = true;
    // The stroke goes into the kept buffer, so that must be up to date first.
    EnsureBuffer();
    if (m_buffer) {
        ui::DC dc(*m_buffer);
        InvertBand(dc);
        Invalidate(false);
    }
}

void CReportGraphWin::OnMouseMove(unsigned, int x, int y) {
    if (!m_bandActive) return;
    EnsureBuffer();
    ui::DC dc(*m_buffer);
    // Takes the old band away; it has to run before the corner moves, or the old stroke would stay
    // in the picture.
    InvertBand(dc);
    const int left = m_stackedStrips ? m_bandStrip.left : m_plotLeft, right = m_stackedStrips ? m_bandStrip.right : m_plotRight;
    const int top = m_stackedStrips ? m_bandStrip.top : m_plotTop, bottom = m_stackedStrips ? m_bandStrip.bottom : m_plotBottom;
    // The band stops at the edge: with a plot from 40 to 300, x = 350 gives 300. The inner max
    // keeps the bounds in order when the area has collapsed, as std::clamp is undefined for a low
    // bound above the high one.
    m_bandX1 = std::clamp(x, left, std::max(left, right));
    m_bandY1 = std::clamp(y, top, std::max(top, bottom));
    InvertBand(dc);
    Invalidate(false);
}

void CReportGraphWin::OnButtonUp(unsigned keys, int x, int y) {
    if (!IsInteractive()) return;
    const bool shift = (keys & ui::MK_SHIFT) != 0, ctrl = (keys & ui::MK_CONTROL) != 0;
    // The keys held at release choose the action. Shift alone sets the second line, Ctrl leaves
    // the lines as they are, a plain release without a band clears both, and a band either zooms
    // or sets the first line.
    if (shift && !ctrl) {
        SetCursorLine(1, true, x, y);
    } else if (ctrl) {
    } else if (!m_bandActive) {
        ClearCursorLines();
    } else {
        // An outdated buffer is drawn again anyway, so only a valid one needs the stroke taken
        // off.
        if (m_buffer && m_bufferValid) {
            ui::DC dc(*m_buffer);
            InvertBand(dc);
            Invalidate(false);
        }
        m_bandActive = false;
        // Both directions need 5 pixels: a drag from (100,100) to (130,103) is 30 by 3 and sets a
        // cursor line instead of zooming.
        const bool zoom = std::abs(m_bandX1 - m_bandX0) >= 5 && std::abs(m_bandY1 - m_bandY0) >= 5;
        if (m_stackedStrips) {
            if (zoom) {
                StripsZoom(m_bandX0, m_bandY0, m_bandX1, m_bandY1);
            } else {
                // The cursor lives in the strip the band was started in.
                ClearCursorLines();
                // SetCursorLine refuses points outside the plot rectangle, so the strip's edges
                // must be put there before the line is set.
                m_plotLeft = m_bandStrip.left, m_plotRight = m_bandStrip.right;
                m_plotTop = m_bandStrip.top, m_plotBottom = m_bandStrip.bottom;
                SetCursorLine(0, true, m_bandX1, m_bandY1);
                SetCursorLine(1, false, 0, 0);
            }
        } else if (zoom) {
            ZoomToBand(m_bandX0, m_bandY0, m_bandX1, m_bandY1);
        } else {
            SetCursorLine(0, true, m_bandX1, m_bandY1);
            SetCursorLine(1, false, 0, 0);
        }
    }
    if (m_captured) ui::ReleaseCapture();
    m_captured = false;
    SetUpdatesSuspended(false);
}

// A point outside the plot turns a show into a hide, so a Shift-click beyond the axes removes the
// second line. Hiding a line that isn't shown returns early and costs no repaint.
void CReportGraphWin::SetCursorLine(int index, bool show, int x, int y) {
    index &= 1;
    if (show && (x < m_plotLeft || x > m_plotRight || y < m_plotTop || y > m_plotBottom)) show = false;
    if (!show && !m_cursorShown[index]) return;
    if (m_buffer && m_bufferValid) {
        ui::DC dc(*m_buffer);
        InvertCursorLine(dc, index);
    }
    for (const auto& axis : m_axisViews) {
        if (axis.get() == m_depthAxis) continue;
        // In strips only the band's strip shows values; the others are told to hide theirs.
        const bool ownStrip = !m_stackedStrips || axis.get() == m_bandStrip.xAxis || axis.get() == m_bandStrip.yAxis;
        axis->ShowCursorValue(this, index, show && ownStrip, x, y);
    }
    m_cursorShown[index] = show;
    m_cursorX[index] = x;
    m_cursorY[index] = y;
    // The value boxes are drawn with the axes: the buffer is drawn again, the lines with it.
    Repaint();
}

void CReportGraphWin::ClearCursorLines() {
    for (int i = 0; i < 2; ++i) {
        if (m_cursorShown[i]) SetCursorLine(i, false, 0, 0);
    }
}

void CReportGraphWin::ZoomToBand(int x0, int y0, int x1, int y1) {
    m_zoomed = true;
    for (const auto& axis : m_axisViews) {
        const int position = axis->GetAxis().position;
        // Positions 0 and 1 are horizontal and take the band's x, 2 and 3 take its y, and higher
        // ones keep their range.
        if (position > 3) continue;
        const bool horizontal = position <= 1;
        // Both corners are converted before the record is touched, so they go by the same scale.
        // Min and max below make the drag direction irrelevant: values 80 and 20 are stored as 20
        // to 80.
        const double a = axis->PixelToData(horizontal ? x0 : y0), b = axis->PixelToData(horizontal ? x1 : y1);
        CReportGraphAxis& record = axis->GetAxis();
        // With the automatic flags left on, a later rescale could replace the zoomed range.
        record.autoMin = 0;
        record.autoMax = 0;
        record.SetRangeFromDisplay(std::min(a, b), std::max(a, b));
        (horizontal ? m_bandX : m_bandY) = {std::min(a, b), std::max(a, b)};
    }
    for (const auto& axis : m_axisViews) {
        if (axis->GetAxis().position <= 3) {
            double lo = 0.0, hi = 0.0;
            // The views aren't rebuilt here, so each one is handed the range it now reports as its
            // automatic range.
            axis->GetRange(lo, hi);
            axis->SetAutoRange(lo, hi);
        }
    }
    ClearCursorLines();
    Relayout();
    Repaint();
}

void CReportGraphWin::StripsZoom(int x0, int y0, int x1, int y1) {
    for (SGraphStrip& strip : m_strips) {
        // m_bandStrip is a copy, so its strip is found again by its top and bottom edges.
        if (strip.bottom != m_bandStrip.bottom || strip.top != m_bandStrip.top) continue;
        const double ya = strip.yAxis->PixelToData(y0), yb = strip.yAxis->PixelToData(y1);
        const double xa = strip.xAxis->PixelToData(x0), xb = strip.xAxis->PixelToData(x1);
        CReportGraphAxis& yr = strip.yAxis->GetAxis();
        yr.autoMin = yr.autoMax = 0;
        yr.SetRangeFromDisplay(std::min(ya, yb), std::max(ya, yb));
        CReportGraphAxis& xr = strip.xAxis->GetAxis();
        xr.autoMin = xr.autoMax = 0;
        xr.SetRangeFromDisplay(std::min(xa, xb), std::max(xa, xb));
    }
    m_zoomed = true;
    AfterChange(true, true);
}

// Shared end of the commands. The rebuild comes first so that the clearing and the layout work on
// the new axis views. Style and legend changes need no rebuild, and a visibility change rebuilds
// without asking for a rescale.
void CReportGraphWin::AfterChange(bool rebuild, bool rescale) {
    if (rebuild) RebuildViews(rescale);
    ClearCursorLines();
    Relayout();
    Repaint();
}

void CReportGraphWin::AutoScale() {
    m_zoomed = false;
    if (m_stackedStrips) {
        StripsAutoScale();
        return;
    }
    // This only sets the flags, on the views' axes of whatever position; the ranges follow from
    // the rescale in AfterChange.
    for (const auto& axis : m_axisViews) axis->GetAxis().autoMin = axis->GetAxis().autoMax = 1;
    AfterChange(true, true);
}

void CReportGraphWin::StripsAutoScale() {
    for (SGraphStrip& strip : m_strips) {
        CReportGraphAxis& xr = strip.xAxis->GetAxis();
        // The x range is fixed to the ends of the curve's own column, with the automatic flags
        // off, while y is left to the rescale. A missing, empty or non-numeric column leaves the x
        // axis as it was.
        if (const auto x = strip.curve->GetCurve().GetXData(); x && x->IsNumeric() && x->GetRowCount() > 0) {
            xr.autoMin = xr.autoMax = 0;
            xr.SetScale(xr.linear != 0, false, false, x->GetMin(), x->GetMax());
        }
        CReportGraphAxis& yr = strip.yAxis->GetAxis();
        yr.autoMin = yr.autoMax = 1;
    }
    RebuildViews(true);
    ClearCursorLines();
    for (int i = 0; i < 3; ++i) Relayout();
    Repaint();
}

void CReportGraphWin::RestoreScaling() {
    m_zoomed = false;
    if (m_graph) {
        // Goes through the graph's records rather than the views, so an axis without a view is
        // restored too.
        for (const auto& [id, axis] : m_graph->GetAxes()) axis->RestoreState();
    }
    if (m_stackedStrips) {
        ClearCursorLines();
        for (int i = 0; i < 3; ++i) Relayout();
        Repaint();
        return;
    }
    AfterChange(true, true);
}

// The offset within a block of 100 is the curve's index: ID_GRAPH_SHOW_CURVE + 3 means the fourth
// hidden curve. An offset with no curve behind it changes nothing.
void CReportGraphWin::OnCurveVisibilityCommand(unsigned id) {
    CReportGraphCurve* curve = nullptr;
    if (id >= res::ID_GRAPH_SHOW_CURVE && id < res::ID_GRAPH_SHOW_CURVE + 100) {
        curve = FindHiddenCurve(static_cast<int>(id - res::ID_GRAPH_SHOW_CURVE));
        if (curve) ShowCurve(*curve);
    } else if (id >= res::ID_GRAPH_HIDE_CURVE && id < res::ID_GRAPH_HIDE_CURVE + 100) {
        curve = FindShownCurve(static_cast<int>(id - res::ID_GRAPH_HIDE_CURVE));
        if (curve) HideCurve(*curve);
    }
    if (curve) AfterChange(true, false);
}

// True means that the command is used up; on false WindowProc passes it to the base class. The
// tests by range rely on the blocks for showing and hiding curves, styles and axes following each
// other in that order.
bool CReportGraphWin::HandleCommand(unsigned id, ui::LParam lParam) {
    if (!IsInteractive()) return false;
    const std::weak_ptr<void> alive = GetLiveness();
    CGraphCommandScope scope(*this, alive);
    switch (id) {
    case res::ID_GRAPH_LEGEND:
        // Any mode other than 0 goes to 0, so a second use doesn't bring back a mode other than 2.
        m_graph->SetGraphMode(m_graph->GetGraphMode() == 0 ? 2 : 0);
        AfterChange(false, false);
        return true;
    case res::ID_GRAPH_AUTOSCALE:
        AutoScale();
        // The plug-ins hear of this command after the window has rescaled, and the first to handle
        // it ends the round.
        for (CContext* plugin : m_plugins) {
            if (plugin->HandleCommand(id, lParam)) break;
        }
        return true;
    case res::ID_GRAPH_RESTORE_SCALE: RestoreScaling(); return true;
    case res::ID_GRAPH_COPY_PICTURE: CopyAsPicture(); return true;
    case res::ID_GRAPH_COPY_TEXT: CopyAsText(); return true;
    default: break;
    }
    if (id >= res::ID_GRAPH_SHOW_CURVE && id < res::ID_GRAPH_CURVE_STYLE) {
        OnCurveVisibilityCommand(id);
        return true;
    }
    if (id >= res::ID_GRAPH_CURVE_STYLE && id < res::ID_GRAPH_AXES) {
        const int k = static_cast<int>(id - res::ID_GRAPH_CURVE_STYLE);
        if (k < static_cast<int>(m_curveViews.size()) && FindShownCurve(k)) {
            // The k-th shown curve with data is the view of that curve.
            CReportGraphCurve* curve = FindShownCurve(k);
            for (const auto& view : m_curveViews) {
                if (&view->GetCurve() != curve) continue;
                // The dialog may take the window with it, so the token is tested before
                // AfterChange. The break is needed for the same reason: the loop must not step on
                // through m_curveViews.
                if (RunCurveStyleDialog(*view) && !alive.expired()) AfterChange(false, false);
                break;
            }
        }
        return true;
    }
    if (id >= res::ID_GRAPH_AXES && id <= res::ID_GRAPH_AXES_LAST) {
        // New axis settings can alter ranges, hence the rebuild and rescale that a style change
        // does without.
        if (RunAxisDialog() && !alive.expired()) AfterChange(true, true);
        return true;
    }
    // Plug-ins come last, in the order they were added, and the first to accept ends the search.
    for (CContext* plugin : m_plugins) {
        if (plugin->HandleCommand(id, lParam)) return true;
    }
    return false;
}

// Context menu

void CReportGraphWin::RequestContextMenu(unsigned flags, int x, int y) {
    if (IsInteractive()) ShowContextMenu(flags, x, y);
}

void CReportGraphWin::ShowContextMenu(unsigned, int x, int y) {
    // No menu opens during a drag, when the band is still drawn in the buffer.
    if (m_bandActive || !m_graph) return;
    ui::Menu bar;
    if (!bar.LoadMenu(res::IDR_REPORT_GRAPH_MENU)) return;
    m_menu = std::make_unique<ui::Menu>();
    m_menu->Attach(bar.GetSubMenu(0));
    BuildContextMenu(*m_menu);
    const ui::Rect window = GetWindowRect();
    // The point is relative to the window and the menu wants screen coordinates: with the window
    // at (200,150), a click at (30,40) opens it at (230,190).
    m_menu->TrackPopupMenu({window.left + x, window.top + y}, this);
    // The menu bar would take its popups with it; the popup lives on with the window.
    bar.Detach();
}

void CReportGraphWin::BuildContextMenu(ui::Menu& popup) {
    int position = 0;
    // Each plug-in starts where the one before stopped. If two add 2 and 1 items, position ends at
    // 3, and the fixed places of the sub-menus below shift by 3.
    for (CContext* plugin : m_plugins) position = plugin->AddMenuItems(&popup, position);
    ui::Menu curves, styles;
    curves.Attach(popup.GetSubMenu(position + res::GRAPH_MENU_CURVES));
    styles.Attach(popup.GetSubMenu(position + res::GRAPH_MENU_CURVE_STYLES));
    popup.CheckMenuItem(res::ID_GRAPH_LEGEND, ui::MF_BYCOMMAND | (m_graph->GetGraphMode() != 0 ? ui::MF_CHECKED : 0));
    const bool interactive = IsInteractive();
    if (interactive) {
        // The first entry of each sub-menu comes from the menu resource and makes way for the
        // curves.
        curves.DeleteMenu(0, ui::MF_BYPOSITION);
        styles.DeleteMenu(0, ui::MF_BYPOSITION);
        const std::vector<CReportGraphCurve*> withData = CurvesWithData();
        if (m_graph->GetCurves().empty()) {
            popup.EnableMenuItem(position + res::GRAPH_MENU_CURVES, ui::MF_BYPOSITION | ui::MF_GRAYED);
            popup.EnableMenuItem(position + res::GRAPH_MENU_CURVE_STYLES, ui::MF_BYPOSITION | ui::MF_GRAYED);
        }
        // Commands stay in their hundred: past 100 curves of a kind the menus list the first 100.
        unsigned hidden = 0, shown = 0;
        // The offsets given here are the indexes FindHiddenCurve and FindShownCurve expect, so
        // order and filter must stay the same. For A shown, B hidden and C shown, B gets show 0, A
        // hide 0 and C hide 1; the style entries count like the hide entries.
        for (CReportGraphCurve* curve : withData) {
            const CStr title = curve->GetTitleText();
            if (!curve->visible) {
                if (hidden < 100) curves.AppendMenu(ui::MF_STRING, res::ID_GRAPH_SHOW_CURVE + hidden, title.Str());
                ++hidden;
            } else {
                if (shown < 100) {
                    styles.AppendMenu(ui::MF_STRING, res::ID_GRAPH_CURVE_STYLE + shown, title.Str());
                    curves.AppendMenu(ui::MF_STRING | ui::MF_CHECKED | (m_stackedStrips ? ui::MF_GRAYED : 0u),
                                      res::ID_GRAPH_HIDE_CURVE + shown, title.Str());
                }
                ++shown;
            }
        }
    }
    if (!interactive || m_axisViews.empty()) {
        popup.EnableMenuItem(position + res::GRAPH_MENU_CURVE_STYLES, ui::MF_BYPOSITION | ui::MF_GRAYED);
    }
    // The two wrappers only borrow handles that belong to the popup; without the detach their
    // destructors would destroy its sub-menus.
    curves.Detach();
    styles.Detach();
}

// Clipboard

void CReportGraphWin::CopyAsPicture() {
    if (!m_graph) return;
    // A window that has no size yet still gives a valid bitmap of 1 by 1.
    const int w = std::max(m_clientWidth, 1), h = std::max(m_clientHeight, 1);
    ui::Bitmap picture(w, h);
    {
        // The inner block ends this context before the bitmap goes to the clipboard, as a bitmap
        // should not still be selected into a context there.
        ui::DC dc(picture);
        dc.FillSolidRect({0, 0, w, h}, ui::Rgb(255, 255, 255));
        const bool keep = m_keepStripTitle;
        m_keepStripTitle = false;
        CReportGraphAxis* firstAxis = m_axisViews.empty() ? nullptr : &m_axisViews.front()->GetAxis();
        const COLORREF titleColor = firstAxis ? firstAxis->titleColor : 0;
        // The colour is changed in the axis record itself, black for the drawing only, and must be
        // put back or the window would show it too.
        if (firstAxis) firstAxis->titleColor = 0;
        // Drawn afresh instead of copied from the back buffer, so that the changed settings take
        // effect.
        DrawGraph(dc);
        if (firstAxis) firstAxis->titleColor = titleColor;
        m_keepStripTitle = keep;
    }
    ui::SetClipboardImage(picture);
}

std::u16string CReportGraphWin::CopyAsText() {
    // The same string goes to the clipboard and to the caller; the menu command ignores the
    // result.
    const std::u16string text = sys::WideToUtf16(GetGraphText());
    ui::SetClipboardText(text);
    return text;
}

// Registration

namespace {

// The item isn't used here: the new window starts with a null graph.
std::shared_ptr<CReportDataItemViewBase> MakeReportGraphWindow(CReportDataItemBase*) {
    return std::make_shared<CReportGraphWin>();
}

} // namespace

// The key is the exact type, since typeid of a derived class would differ.
void RegisterGraphItemView() { SetReportItemViewMaker(typeid(CReportGraphData), MakeReportGraphWindow); }
