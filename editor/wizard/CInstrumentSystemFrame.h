#pragma once
// The frame of a unit's window: a header view across the top, the main view's page in the
// middle, the status bar and a button row across the bottom. Only what the wizard frames need
// is here; the instrument framework completes it (controller, icon, caption, unit number).

#include "editor/views/CVHViewFrame.h"

#include <memory>
#include <vector>

class CInstrumentController;
class CVHFrameInterface;
class CWizzardButtonView;

class CInstrumentSystemFrame : public CVHViewFrame {
public:
    explicit CInstrumentSystemFrame(CInstrumentController* controller = nullptr, bool flag = false);
    // The views the frame was given go with it.
    ~CInstrumentSystemFrame() override;

    CVHFrameInterface* GetHeaderView() const { return m_pHeaderView; }
    void SetHeaderView(CVHFrameInterface* view) { m_pHeaderView = view; }
    CVHFrameInterface* GetMainView() const { return m_pMainView; }
    // Keeps the view and lays it out.
    void SetMainView(CVHFrameInterface* view);
    CWizzardButtonView* GetButtonView() const { return m_pButtonView; }
    void SetButtonView(CWizzardButtonView* view);
    // The rectangle of the main view's page; all zero before the first layout.
    ui::Rect GetFrameViewRect() const { return m_ViewRect; }
    // The frame deletes the view object when the frame object goes.
    void AdoptView(CVHFrameInterface* view);

    virtual int GetPreferredWidth() { return 0; }
    virtual int GetPreferredHeight() { return 0; }
    virtual void ModeHook() {}

    void OnSizeFrame(unsigned type, int cx, int cy) override;
    // With the row's button 2 (else 3) active, clicks it instead of closing.
    bool CanClose() override;
    // The layout for the current client size.
    void LayoutViews();

    CInstrumentController* GetController() const { return m_pController; }

protected:
    // Header and button row heights: two lines of the dialog font, the header 10 pixels more.
    static int RowHeight();

    CInstrumentController* m_pController;
    bool m_bFlag;
    CVHFrameInterface* m_pHeaderView = nullptr;
    CVHFrameInterface* m_pMainView = nullptr;
    CWizzardButtonView* m_pButtonView = nullptr;
    ui::Rect m_ViewRect;
    std::vector<std::unique_ptr<CVHFrameInterface>> m_OwnedViews;
};
