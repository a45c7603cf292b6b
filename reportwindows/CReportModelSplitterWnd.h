#pragma once
// The current page of a report view: the header pane above a five-pixel bar, the body pane
// below. Dragging the bar moves it on release and keeps the new ratio for the next report.

#include "platform/ui/Window.h"

#include <memory>

class CReportPageData;
class CReportPageWin;

class CReportModelSplitterWnd : public ui::Window {
public:
    static constexpr int kSplitterId = 21400;
    static constexpr int kBarHeight = 5;

    // Makes the splitter window, a visible child of `view` with an empty rectangle.
    explicit CReportModelSplitterWnd(ui::Window* view);
    ~CReportModelSplitterWnd() override;

    // New panes for `page`: a header pane when it has a header item, always a body pane.
    void Attach(CReportPageData* page);
    void Layout();

    double GetSplitRatio() const { return m_ratio; }
    int GetBarTop() const;
    CReportPageWin* GetHeaderPane() const { return m_headerPane.get(); }
    CReportPageWin* GetBodyPane() const { return m_bodyPane.get(); }
    bool IsDragging() const { return m_dragging; }

    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override;

protected:
    void OnPaint(ui::DC& dc) override;

private:
    void OnButtonDown(int x, int y);
    void OnButtonUp(int x, int y);

    double m_ratio;
    int m_width = 1;
    int m_height = 5;
    bool m_dragging = false;
    int m_dragX = 0;
    int m_dragY = 0;
    std::unique_ptr<CReportPageWin> m_headerPane;
    std::unique_ptr<CReportPageWin> m_bodyPane;
};
