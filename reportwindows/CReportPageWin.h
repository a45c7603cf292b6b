#pragma once
// The window of one report page: one item window per item (CreateReportItemView), laid out by the
// items' placement links, the scroll bars over them, and, for printing and export, the page cut
// into printer sheets and written as text.
//
// Modes: 0 the header item only, 1 every item but the header, 2 every item. Layout modes are
// another thing: 0 print (graphs keep their item rectangle), 3 screen.

#include "foundation/CStr.h"
#include "platform/ui/Window.h"
#include "report/model/CReportDefaultsNotify.h"
#include "report/model/CReportPageData.h"
#include "report/model/TUpdateViewBase.h"

#include <iosfwd>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace ui {
class DC;
}

class CReportDataItemViewBase;

class CReportPageWin : public ui::Window, public TUpdateViewBase<CReportPageData>, public CReportDefaultsNotify {
public:
    static constexpr int kPageWindowId = 7453;
    static constexpr int kLayoutPrint = 0;
    static constexpr int kLayoutScreen = 3;

    explicit CReportPageWin(int mode);
    ~CReportPageWin() override;

    bool CreatePageWindow(const CStr& title, const ui::Rect& rect, ui::Window* parent);
    // Drops the item windows, observes `page` instead, rebuilds (once the window exists).
    void Attach(TUpdateDataBase<CReportPageData>* page) override;
    CReportPageData* GetPage() const { return static_cast<CReportPageData*>(GetObserved()); }
    int GetMode() const { return m_mode; }

    // The page's notice; the rebuild entry point of every host.
    void OnUpdate(std::int32_t code) override { Update(code); }
    void Update(int code);
    void OnReportStyleChanged() override { Update(0); }
    virtual void RefreshItems();

    std::shared_ptr<CReportDataItemViewBase> FindItemWindow(const CReportDataItemBase* item) const;
    const std::vector<std::shared_ptr<CReportDataItemViewBase>>& GetItemWindows() const { return m_itemWindows; }
    CReportDataItemViewBase* GetHeaderWindow() const { return m_headerWindow.get(); }

    void ResolveAnchors();
    void LayoutItems(int mode);
    void FitGraph(ui::Size client, CReportDataItemViewBase* w, int mode);
    // (smallest, largest) over the item windows' pixel rectangles; (INT_MAX, 0) without any.
    std::pair<int, int> GetItemsExtent(bool vertical) const;
    void UpdateScrollBars();
    void UpdateVisibleBands();
    void EnsureItemVisible(CReportDataItemViewBase* view);
    // The paging keys, as the page and its item windows take them: Up, Down, Page Up and Page
    // Down scroll a line or a page (sideways while Ctrl is held), Home and End to the top and
    // the bottom. False for any other key.
    bool ScrollByKey(unsigned key);

    // Printing: PreparePrint, Paginate, then PrintSheet for each sheet of the page.
    void PreparePrint(ui::DC& dc, const ui::Rect& printArea);
    int Paginate(ui::DC& dc);
    void PrintSheet(ui::DC& dc, int sheetIndex, int sheetNo, int totalSheets);
    int GetSheetCount() const { return m_sheetCount; }
    const ui::Rect& GetPrintArea() const { return m_printArea; }
    const ui::Rect& GetBodyBand() const { return m_bodyBand; }
    // Export: the items' texts in top order (the header first), each ended by CR LF; the tables
    // tab-separated.
    void WriteText(std::wostream& out);
    void WriteTables(std::wostream& out);

    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override;

protected:
    void OnPaint(ui::DC& dc) override;

private:
    void LayoutItemWindow(CReportDataItemViewBase* w, std::set<CReportDataItemViewBase*>& done,
                          std::set<CReportDataItemViewBase*>& inProgress, ui::Size client, int mode);
    int PaginateItem(ui::DC& dc, CReportDataItemViewBase* w, std::set<CReportDataItemViewBase*>& done,
                     std::set<CReportDataItemViewBase*>& inProgress);
    void PrintSheetHeader(ui::DC& dc, int sheetNo, int totalSheets);
    void DropItemWindows();
    void OnScroll(int bar, unsigned code);
    // Scrolls the content to `target` (clamped), keeps the bar, tells the scroll handler.
    void ScrollVerticallyTo(int target, unsigned code);
    void OnSize(int cx, int cy);
    bool IsHeaderItem(const CReportDataItemBase* item) const;

    std::vector<std::shared_ptr<CReportDataItemViewBase>> m_itemWindows;
    std::shared_ptr<CReportDataItemViewBase> m_headerWindow;
    int m_mode;
    ui::Rect m_printArea;
    ui::Rect m_bodyBand;
    int m_sheetCount = 0;
    int m_printScrollX = 0;
    int m_printScrollY = 0;
    int m_scrollDepth = 0;       // UpdateScrollBars under way: a bar showing sizes the window
    bool m_sizedMeanwhile = false;
};

// Whether `window` is a page window that still exists.
bool IsLivePageWindow(const ui::Window* window);
