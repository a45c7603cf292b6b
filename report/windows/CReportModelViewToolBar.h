#pragma once
// The strip at the top of a report view: a tab per page (the current one marked) above the
// export, print and style buttons (template 1065). Choosing a tab shows its page.

#include "platform/ui/FormView.h"

#include <vector>

class CReportModelView;
class CReportPageData;

class CReportModelViewToolBar : public ui::FormView {
public:
    explicit CReportModelViewToolBar(CReportModelView& view);
    ~CReportModelViewToolBar() override;

    bool CreateToolBar();
    void AddPageTab(CReportPageData* page) { m_tabs.push_back(page); }
    const std::vector<CReportPageData*>& GetPageTabs() const { return m_tabs; }
    int GetCurrentTab() const { return m_currentTab; }
    void SetCurrentTab(int tab) { m_currentTab = tab; }
    // Makes `tab` current and shows its page; nothing for a tab that is not there.
    void SelectTab(int tab);
    void EnableButton(int id, bool enable);
    bool IsButtonEnabled(int id) const;
    // The tab under a point of the client area, -1 when none.
    int TabAt(ui::Point at) const;

    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override;

protected:
    void OnPaint(ui::DC& dc) override;

private:
    CReportModelView& m_view;
    std::vector<CReportPageData*> m_tabs;
    int m_currentTab = -1;
    std::vector<ui::Rect> m_tabAreas;
};
