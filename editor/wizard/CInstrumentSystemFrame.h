#pragma once
// The frame of a unit's window: a header view across the top, the page view in the middle, and
// along the bottom a status view, the button row and, above the row, the frame's status bar.
// The instrument framework's controller gives it its caption and keeps its placement.

#include "editor/views/CVHViewFrame.h"

#include <memory>
#include <vector>

class CVHFrameInterface;
class CWizzardButtonView;

// What a frame asks of the controller that opened it.
class CInstrumentController {
public:
    virtual ~CInstrumentController() = default;
    virtual void UpdateCaption() = 0;
    // The frame's window went; `byOperator` when the operator closed it (it is not reopened at
    // the next start).
    virtual void OnFrameClosed(bool byOperator) = 0;
};

class CInstrumentSystemFrame : public CVHViewFrame {
public:
    explicit CInstrumentSystemFrame(CInstrumentController* controller = nullptr, bool flag = false);
    // The views the frame was given go with it.
    ~CInstrumentSystemFrame() override;

    CVHFrameInterface* GetHeaderView() const { return m_pHeaderView; }
    void SetHeaderView(CVHFrameInterface* view) { m_pHeaderView = view; }
    CVHFrameInterface* GetMainView() const { return m_pMainView; }
    // Keeps the page view and lays it out.
    void SetMainView(CVHFrameInterface* view);
    CVHFrameInterface* GetStatusView() const { return m_pStatusView; }
    // The frame deletes the status view when its window goes.
    void SetStatusView(CVHFrameInterface* view);
    CWizzardButtonView* GetButtonView() const { return m_pButtonView; }
    void SetButtonView(CWizzardButtonView* view);
    // The rectangle of the page view; all zero before the first layout.
    ui::Rect GetFrameViewRect() const { return m_ViewRect; }
    // The frame deletes the view object when the frame object goes.
    void AdoptView(CVHFrameInterface* view);
    // A page view that goes by itself leaves the frame.
    void ForgetView(CVHFrameInterface* view);

    virtual int GetPreferredWidth() { return 0; }
    virtual int GetPreferredHeight() { return 0; }
    virtual void ModeHook() {}
    // The client size a frame without a saved placement gets.
    virtual int GetDefaultHeight() const { return 0; }
    virtual int GetDefaultWidth() const { return 0; }
    virtual void SetBottomHeight(int height) { (void)height; }
    // Two values for the button row's wizard.
    virtual void ForwardToHandler(int first, int second);
    // The frame got the focus: its first client that takes it.
    virtual void OnFocus(bool gained);

    void OnSizeFrame(unsigned type, int cx, int cy) override;
    // With the row's button 2 (else 3) active, clicks it instead of closing.
    bool CanClose() override;
    void OnCloseCleanup() override;
    void OnDestroyFrame() override;
    // The layout for a size change of `type` (restored and maximized lay out; minimized only
    // records it).
    virtual void LayoutViews(unsigned type, int width, int height);
    // The layout for the current client size.
    void LayoutViews();

    CInstrumentController* GetController() const { return m_pController; }
    bool IsMinimized() const { return m_bMinimized; }
    // The status bar's height and the preferred height of the status view, as last laid out.
    int GetStatusBarHeight() const { return m_nStatusBarHeight; }

protected:
    // Header and button row heights: two lines of the dialog font, the header 10 pixels more.
    static int RowHeight();

    CInstrumentController* m_pController;
    bool m_bFlag;
    bool m_bMinimized = false;
    bool m_bClosedByOperator = false;
    CVHFrameInterface* m_pHeaderView = nullptr;
    CVHFrameInterface* m_pMainView = nullptr;
    CVHFrameInterface* m_pStatusView = nullptr;
    CWizzardButtonView* m_pButtonView = nullptr;
    ui::Rect m_ViewRect;
    int m_nStatusBarHeight = 0;
    std::vector<std::unique_ptr<CVHFrameInterface>> m_OwnedViews;
};
