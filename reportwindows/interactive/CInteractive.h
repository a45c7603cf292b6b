#pragma once
// What the interactive report editors share: up to four graph slots beside the editor's fields
// (each a graph item, its window and an error page), a top page and a second page of tables,
// the small report document holding those pages, and the layout of all of them in the host
// form. It listens to its range windows and plugs into its graph windows' commands.

#include "foundation/CUnitSelectionChangeNotify.h"
#include "platform/ui/Types.h"
#include "report/model/CReportModel.h"
#include "reportwindows/graph/CReportGraphRangeWin.h"

#include <array>
#include <memory>

class CColumnTable;
class CLabelValueTable;
class CReportGraphCurve;
class CReportGraphData;
class CReportPageWin;
class CVHFormView;
namespace ui {
class Window;
}

class CInteractive : public CReportGraphRangeWinNotify, public CContext, public CUnitSelectionChangeNotify {
public:
    static constexpr int kSlotCount = 4;
    static constexpr int kNoSlot = 4;
    // Pixels the area right of the vertical divider keeps at least.
    static constexpr int kMinimumRightWidth = 450;
    // Which divider follows the host's size: 0, 1 the vertical one; 2, 3 the horizontal one;
    // 4 neither; 5 the vertical one at the design width's right.
    enum : int { kLayoutVertical = 1 };

    explicit CInteractive(CVHFormView* host);
    ~CInteractive() override;
    CInteractive(const CInteractive&) = delete;
    CInteractive& operator=(const CInteractive&) = delete;

    // Range window listener: a move goes on while dragging only with the slot's live flag.
    void RangeMoved(int slot, bool final, double low, double high) override;
    void PointMaskChanged(int, const SPointMask*) override {}
    void RangeSelectionChanged(int, bool, double, double, const SPointMask*) override {}

    // Refills the tables and graphs and redraws every window.
    virtual void OnUpdate();
    // The rectangle of quadrant 0 (upper left) to 3 (lower right), scrolled with the host.
    virtual ui::Rect GetSlotRect(int quadrant, int width, int height, int xSplit, int ySplit) const;
    // What the editors supply.
    virtual void OnGraphRangeChanged(int /*slot*/, double /*low*/, double /*high*/) {}
    virtual void PrepareGraph(int /*slot*/, CReportModel& /*model*/, CReportGraphData& /*graph*/) {}
    virtual void FillGraph(int /*slot*/, CReportGraphData& /*graph*/) {}
    virtual void FillTopTable(CLabelValueTable& /*table*/) {}
    virtual void FillSecondTable(CColumnTable& /*table*/) {}
    // The curve's point selection (data set 4): 1 for points from low to high that the mask
    // leaves in, else 0.
    virtual void SelectAll(CReportGraphCurve& curve, const SPointMask* mask);
    virtual void SelectRangeUnmasked(CReportGraphCurve& curve, double low, double high);
    virtual void SelectRange(CReportGraphCurve& curve, double low, double high, const SPointMask* mask);
    // The window of slot 3 when the layout is given none.
    virtual ui::Window* GetFourthWindow() { return nullptr; }
    virtual bool AnswersFurtherQuery() { return false; }
    virtual void RefillSecondTable(CColumnTable& /*table*/) {}

    // Command plug-in of the graph windows: no items, every command taken.
    int AddMenuItems(ui::Menu* popup, int position) override;
    bool HandleCommand(unsigned id, ui::LParam lParam) override;
    void OnUnitSelectionChanged() override;

    // A new graph and window in the slot (a plain one or a range window).
    void CreatePlainGraph(int slot, bool live);
    void CreateRangeGraph(int slot, bool live);
    void InitSlotWindow(int slot);
    // The slot's error page: a page titled by text 3111 and the slot number, emptied or added.
    void CreateErrorPage(int slot, const CStr& title);
    void ShowTopTable(int slot, double labelFraction, const CStr& title);
    // The top table titled by text 1893.
    void ShowDefaultErrorPage(int slot, double labelFraction);
    // The error page takes the slot's place: empty for an empty message, else text 3111 and
    // the message.
    void ShowSlotError(int slot, const CStr& message, const CStr& title);
    void HideSlotError(int slot);
    void SetGraphRange(int slot, double low, double high);
    // Places the slot windows in the quadrants and moves the host's other controls with the
    // dividers. Windows may be null.
    void LayoutInteractiveWindows(int availableWidth, int availableHeight, ui::Window* w0, ui::Window* w1, ui::Window* w2,
                                  ui::Window* w3);

    // The second page, made by the editors.
    void SetSecondPage(int slot, std::shared_ptr<CColumnTable> table, std::shared_ptr<CReportPageWin> window);
    void SetExtraWindow(int slot, std::shared_ptr<ui::Window> window);
    void SetLayoutMode(int mode) { m_layoutMode = mode; }
    void SetSplitFractions(double x, double y) { m_xFraction = x, m_yFraction = y; }
    void SetMinimumRightWidth(int width) { m_minRightWidth = width; }

    CVHFormView* GetHost() const { return m_host; }
    CReportModel& GetReportModel() { return m_model; }
    CReportGraphData* GetGraph(int slot) const;
    CReportGraphWin* GetGraphWindow(int slot) const;
    CLabelValueTable* GetTopTable() const { return m_topTable.get(); }
    CReportPageWin* GetTopPageWindow() const { return m_topPage.get(); }
    int GetTopPageSlot() const { return m_topSlot; }
    CLabelValueTable* GetErrorTable(int slot) const;
    CReportPageWin* GetErrorPageWindow(int slot) const;
    bool IsErrorShown(int slot) const;
    int GetPreviousXSplit() const { return m_prevXSplit; }
    int GetPreviousYSplit() const { return m_prevYSplit; }
    // The splits of the last layout.
    int GetXSplit() const { return m_xSplit; }
    int GetYSplit() const { return m_ySplit; }

private:
    static bool IsSlot(int slot) { return slot >= 0 && slot < kSlotCount; }
    void CreateGraph(int slot, bool live, bool range);
    // The window the slot shows when no error is shown.
    ui::Window* OwnWindow(int slot) const;
    std::shared_ptr<CReportPageWin> MakePageWindow(CReportPageData* page, const CStr& title, const CStr& emptyName,
                                                   const CLabelValueTable& table);

    int m_prevXSplit = 0;
    int m_prevYSplit = 0;
    int m_xSplit = 0;
    int m_ySplit = 0;
    CVHFormView* m_host;
    CReportModel m_model;
    std::array<bool, kSlotCount> m_live{true, true, true, true};
    std::array<std::shared_ptr<CReportGraphData>, kSlotCount> m_graphs;
    std::array<std::shared_ptr<CReportGraphWin>, kSlotCount> m_graphWindows;
    int m_topSlot = kNoSlot;
    std::shared_ptr<CLabelValueTable> m_topTable;
    std::shared_ptr<CReportPageWin> m_topPage;
    int m_secondSlot = kNoSlot;
    std::shared_ptr<CColumnTable> m_secondTable;
    std::shared_ptr<CReportPageWin> m_secondPage;
    std::array<std::shared_ptr<CLabelValueTable>, kSlotCount> m_errorTables;
    std::array<std::shared_ptr<CReportPageWin>, kSlotCount> m_errorPages;
    std::array<bool, kSlotCount> m_errorShown{};
    std::array<std::shared_ptr<ui::Window>, kSlotCount> m_extraWindows;
    double m_xFraction = 0.64;
    double m_yFraction = 0.5;
    int m_minRightWidth = kMinimumRightWidth;
    int m_layoutMode = kLayoutVertical;
};
