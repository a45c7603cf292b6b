#pragma once
// The strip at the top of a report view (template 1065): a row of page tabs drawn by the strip
// itself above six image buttons (PDF, spreadsheet and text export, print, report style, and
// reopening the last closed tab). Tabs scroll when they do not fit, close with their box and
// come back last closed first; the hover highlights follow the pointer through a 10 ms
// software timer.

#include "foundation/CSoftTimer.h"
#include "platform/ui/DC.h"
#include "platform/ui/FormView.h"
#include "platform/ui/ToolTip.h"

#include <array>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

class CBitmapButtonCustom;
class CReportModelView;
class CReportPageData;

struct STabHitArea {
    static constexpr int kScrollLeft = 0, kScrollRight = 1, kCloseTab = 3, kSelectTab = 4;
    int tab = -1;
    int kind = kSelectTab;
    ui::Rect rect;
};

class CReportModelViewToolBar : public ui::FormView {
public:
    static constexpr int kScrollAreaWidth = 18;
    // Right of the tabs: room for the reopen button.
    static constexpr int kTabsRightReserve = 63;
    static constexpr unsigned kHoverInterval = 10;

    explicit CReportModelViewToolBar(CReportModelView& view);
    ~CReportModelViewToolBar() override;

    bool CreateToolBar();
    void AddPageTab(CReportPageData* page) { m_tabs.push_back(page); }
    const std::vector<CReportPageData*>& GetPageTabs() const { return m_tabs; }
    int GetCurrentTab() const { return m_currentTab; }
    void SetCurrentTab(int tab) { m_currentTab = tab; }
    int GetFirstVisibleTab() const { return m_firstVisibleTab; }
    bool AreAllTabsShown() const { return m_allTabsShown; }
    // Makes `tab` current and shows its page; nothing for a tab that is not there.
    void SelectTab(int tab);
    void CloseTab(CReportPageData* page);
    void ReopenTab();
    const std::deque<std::pair<int, CReportPageData*>>& GetClosedTabs() const { return m_closedTabs; }
    void EnableButton(int id, bool enable);
    bool IsButtonEnabled(int id) const;
    CBitmapButtonCustom* GetButton(int slot) const;
    const std::vector<STabHitArea>& GetHitAreas() const { return m_hitAreas; }
    // The first hit area holding the point, null for none.
    const STabHitArea* HitAreaAt(ui::Point at) const;
    // The tab under a point of the client area, -1 when none.
    int TabAt(ui::Point at) const;
    const ui::ToolTipCtrl& GetToolTip() const { return m_toolTip; }
    // The height of the tab strip: above the buttons.
    int GetStripHeight() const;
    void LayoutButtons(int cx);
    // Paints the strip (WM_PAINT); public for drawing into a bitmap.
    void PaintTabs(ui::DC& dc);

    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override;
    bool PreTranslateMessage(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override;

protected:
    void OnPaint(ui::DC& dc) override;

private:
    void InitButtons();
    void OnLeftButtonDown(ui::Point at);
    void PlaceReopenButton();
    bool MouseIn(const ui::Rect& r) const;

    CReportModelView& m_view;
    std::vector<CReportPageData*> m_tabs;
    int m_currentTab = -1;
    int m_firstVisibleTab = 0;
    bool m_allTabsShown = false;
    std::vector<STabHitArea> m_hitAreas;
    std::deque<std::pair<int, CReportPageData*>> m_closedTabs;
    std::array<std::unique_ptr<CBitmapButtonCustom>, 6> m_buttons;
    ui::LogFont m_tabFont;
    ui::LogFont m_currentTabFont;
    ui::Point m_mouse;
    CSoftTimer m_hoverTimer;
    bool m_tracking = false;
    bool m_erasePending = true;
    ui::ToolTipCtrl m_toolTip;
};
