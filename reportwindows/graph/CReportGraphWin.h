#pragma once
// The window of a graph item: turns the item into renderer views, lays them out in its client
// area and paints them from a kept back buffer. While the item is interactive the user zooms
// with a rubber band, sets two cursor lines, rescales, hides and styles curves, sets the axes
// and copies the graph; otherwise it only shows, prints, exports and copies as a picture.

#include "foundation/CUnitSelectionChangeNotify.h"
#include "reportwindows/CModalDlgManager.h"
#include "reportwindows/CReportDataItemViewBase.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CDensityGraphView;
class CGraphAxisView;
class CGraphCurveView;
class CGraphLegendView;
class CGraphLineView;
class CGraphTitleView;
class CReportGraphCurve;
class CReportGraphData;
class CSurfaceGraphView;
namespace ui {
class Bitmap;
class Menu;
} // namespace ui

// A command handler plugged into a graph window (the interactive report dialogs).
class CContext {
public:
    virtual ~CContext() = default;
    // Inserts items at the top of the popup from `position`; answers the position after them.
    virtual int AddMenuItems(ui::Menu* popup, int position) = 0;
    virtual bool HandleCommand(unsigned id, ui::LParam lParam) = 0;
};

// Stacked-strips mode: one strip a visible curve.
struct SGraphStrip {
    CGraphCurveView* curve = nullptr;
    CGraphAxisView* xAxis = nullptr;
    CGraphAxisView* yAxis = nullptr;
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
};

class CReportGraphWin : public CReportItemWnd, public CModalDlgManager, public CUnitSelectionChangeNotify {
public:
    CReportGraphWin();
    ~CReportGraphWin() override;

    virtual void RequestContextMenu(unsigned flags, int x, int y);
    virtual void ShowContextMenu(unsigned flags, int x, int y);
    // When true, automatic y ranges get 8 % headroom above their largest value.
    virtual bool WantsValueHeadroom() const { return false; }
    virtual void SetStackedStrips(bool strips);
    virtual bool IsStackedStrips() const { return m_stackedStrips; }
    virtual void OnCurveVisibilityCommand(unsigned id);
    // A range the window itself wants included on an axis.
    virtual bool GetAxisRangeHint(CGraphAxisView& axis, double& lo, double& hi);
    virtual void DrawGraph(ui::DC& dc);

    // Item window.
    void OnItemUpdate(int code) override;
    void AttachItem(CReportDataItemBase* item) override;
    void OnRangeChanged() override { Repaint(); }
    bool CreateItemWindow(CReportDataItemBase* item, ui::Window* parent) override;
    bool IsGraphWindow() const override { return true; }
    void ReadScreenResolution(ui::Window* parent) override;
    ui::Rect PrintPage(ui::DC& dc, int page, const ui::Rect& area) override;
    void WriteText(std::wostream& out) override;
    bool CanFocus() const override;
    void OnUnitSelectionChanged() override { OnItemUpdate(kGraphRangeUpdate); }
    static constexpr int kGraphRangeUpdate = 5;  // a graph item's range changed
    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override;

    void SetFrozen(bool frozen) { m_frozenDraw = frozen; }
    void AddCommandPlugin(CContext* plugin) { m_plugins.push_back(plugin); }
    // Lays out for the client rectangle (a 96-dpi measuring context), or for `rect` on `dc`.
    void Relayout();
    void LayoutFor(ui::DC& dc, const ui::Rect& rect);
    void RebuildViews(bool rescale);

    // Interactive functions; the commands act only while the item is interactive.
    bool HandleCommand(unsigned id, ui::LParam lParam = 0);
    void ZoomToBand(int x0, int y0, int x1, int y1);
    void SetCursorLine(int index, bool show, int x, int y);
    void ClearCursorLines();
    void AutoScale();
    void RestoreScaling();
    void CopyAsPicture();
    std::u16string CopyAsText();
    // The text of the copy command: title, curves, surface and density map.
    std::wstring GetGraphText() const;
    // The curves' commands, in curve order, skipping curves without data: the n-th hidden and
    // the k-th shown curve.
    CReportGraphCurve* FindHiddenCurve(int n) const;
    CReportGraphCurve* FindShownCurve(int k) const;

    // The context menu: sub-menu 0 of the graph menu, the plug-ins' items on top, the curves
    // and curve styles below; the last one shown stays with the window.
    void BuildContextMenu(ui::Menu& popup);
    ui::Menu* GetContextMenu() const { return m_menu.get(); }
    // The axis dialog and the curve style dialog over the window; true on OK.
    bool RunAxisDialog();
    bool RunCurveStyleDialog(CGraphCurveView& view);

    // The strokes inverted on `dc` (the kept buffer): drawing one twice takes it away.
    void InvertBand(ui::DC& dc) const;
    void InvertCursorLine(ui::DC& dc, int index) const;

    // The lowest marker shape from 0 to 11 that no other curve blocks (11 for a curve that asks
    // for none): a line curve already given a shape blocks it, a marker curve its own.
    static int PickMarkerShape(int ownShape, const std::vector<std::pair<int, int>>& othersModeAndShape);

    CReportGraphData* GetGraph() const { return m_graph; }
    const std::vector<std::unique_ptr<CGraphAxisView>>& GetAxisViews() const { return m_axisViews; }
    const std::vector<std::unique_ptr<CGraphCurveView>>& GetCurveViews() const { return m_curveViews; }
    const std::vector<SGraphStrip>& GetStrips() const { return m_strips; }
    CGraphAxisView* FindAxisView(std::int32_t position) const;
    bool IsZoomed() const { return m_zoomed; }
    bool IsBandActive() const { return m_bandActive; }
    bool IsCursorShown(int index) const { return m_cursorShown[index & 1]; }
    ui::Point GetCursorPoint(int index) const { return {m_cursorX[index & 1], m_cursorY[index & 1]}; }
    // left, top, right, bottom of the plot (inclusive edges).
    ui::Rect GetPlotRect() const { return {m_plotLeft, m_plotTop, m_plotRight, m_plotBottom}; }
    ui::Point GetLegendPoint() const { return {m_legendX, m_legendY}; }
    int GetStripsBottom() const { return m_stripsBottom; }
    void SetOwnerWindow(ui::Window* owner) { m_owner = owner; }
    void SetDragging(bool dragging) { m_dragging = dragging; }
    const ui::Bitmap* GetBackBuffer() const { return m_buffer.get(); }

protected:
    void OnPaint(ui::DC& dc) override;
    // The buffer drawn again at the next paint.
    void Repaint();
    // Renders the back buffer when it is out of date.
    void EnsureBuffer();
    // The left button and the mouse; the point and range windows take them first.
    virtual void OnButtonDown(unsigned keys, int x, int y);
    virtual void OnMouseMove(unsigned keys, int x, int y);
    virtual void OnButtonUp(unsigned keys, int x, int y);
    bool IsInteractive() const;

private:
    struct SViewsForAxes;
    void DeleteViews();
    CGraphAxisView* AxisViewFor(std::int32_t id, bool own, std::map<std::int32_t, CGraphAxisView*>& byId);
    void Rescale();
    bool CurveExtent(const CReportGraphCurve& curve, const CGraphAxisView& axis, std::int32_t axisId, double& lo,
                     double& hi) const;
    // The least and the greatest finite value of a whole column, found once a rescale: a curve's
    // x values bound the x axis and choose the points that bound its y axis.
    struct SColumnEnds {
        const double* values = nullptr;
        std::size_t count = 0;
        double lo = 0.0;
        double hi = 0.0;
    };
    const SColumnEnds& ColumnEnds(const std::vector<double>& values) const;
    void LayoutStrips(ui::DC& dc, const ui::Rect& rect);
    void DrawSingle(ui::DC& dc);
    void DrawStrips(ui::DC& dc);
    void DrawFrame(ui::DC& dc, bool secondPass) const;
    void DrawCursorLines(ui::DC& dc) const;
    void AfterChange(bool rebuild, bool rescale);
    void StripsZoom(int x0, int y0, int x1, int y1);
    void StripsAutoScale();
    const SGraphStrip* StripAt(int x, int y) const;
    std::vector<CReportGraphCurve*> CurvesWithData() const;

    CReportGraphData* m_graph = nullptr;
    bool m_bandActive = false;
    bool m_zoomed = false;
    std::array<double, 2> m_bandX{};
    std::array<double, 2> m_bandY{};
    int m_plotLeft = 0;
    int m_plotBottom = 0;
    int m_plotRight = 0;
    int m_plotTop = 0;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    SGraphStrip m_bandStrip;
    int m_stripsBottom = 0;
    bool m_stackedStrips = false;
    std::unique_ptr<CGraphTitleView> m_titleView;
    int m_titleTopMargin = 0;
    std::vector<std::unique_ptr<CGraphAxisView>> m_axisViews;
    std::vector<std::int32_t> m_axisIds;  // of each axis view
    CGraphAxisView* m_depthAxis = nullptr;
    std::unique_ptr<CSurfaceGraphView> m_surface;
    std::unique_ptr<CDensityGraphView> m_density;
    std::vector<std::unique_ptr<CGraphCurveView>> m_curveViews;
    mutable std::vector<SColumnEnds> m_columnEnds;  // during Rescale only
    std::vector<SGraphStrip> m_strips;
    std::vector<std::unique_ptr<CGraphLineView>> m_lineViews;
    std::unique_ptr<CGraphLegendView> m_legendView;
    std::vector<CGraphCurveView*> m_curvePointers;  // what the legend lists
    std::int32_t m_legendPosition = 0;  // the graph's, as the legend view reads it
    int m_legendX = 0;
    int m_legendY = 0;
    ui::Window* m_owner = nullptr;
    bool m_dragging = false;
    bool m_frozenDraw = false;
    bool m_drawing = false;
    bool m_layoutRunning = false;
    std::array<bool, 2> m_cursorShown{};
    std::array<int, 2> m_cursorX{};
    std::array<int, 2> m_cursorY{};
    int m_bandX0 = 0, m_bandY0 = 0, m_bandX1 = 0, m_bandY1 = 0;
    bool m_keepStripTitle = false;
    std::vector<CContext*> m_plugins;
    std::unique_ptr<ui::Bitmap> m_buffer;
    bool m_bufferValid = false;
    bool m_captured = false;
    std::unique_ptr<ui::Menu> m_menu;
};

// Gives graph items this window (an explicit start-up call).
void RegisterGraphItemView();
