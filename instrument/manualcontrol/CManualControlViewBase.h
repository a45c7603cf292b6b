#pragma once
// The base of the schematic manual-control views: a drawn child view of widgets with one
// current widget, chosen by mouse or keys, activated by double-click or Space, with the
// widget's context menu on the right button or Shift+F9. The derived view owns the widgets and
// answers the list and the navigation. The drawing is kept in a screen bitmap: a full paint
// rebuilds it from white, a partial repaint draws only the queued widgets over it.

#include "editor/views/CVHDrawView.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class CMCControl;
class CManualControlViewBase;

namespace ui {
class Bitmap;
class Menu;
}

// Told whenever the view's current widget changes.
class CManualControlObserver {
public:
    CManualControlObserver() = default;
    virtual ~CManualControlObserver();
    CManualControlObserver(const CManualControlObserver&) = delete;
    CManualControlObserver& operator=(const CManualControlObserver&) = delete;

    virtual void DetachFromView(CManualControlViewBase* view);
    virtual void OnCurrentControlChanged(std::int32_t index) { (void)index; }

    void AttachToView(CManualControlViewBase* view);
    CManualControlViewBase* GetObservedView() const { return m_pView; }

private:
    CManualControlViewBase* m_pView = nullptr;
};

class CManualControlViewBase : public CVHDrawView {
public:
    static constexpr unsigned kWhite = 0xFFFFFF;
    static constexpr unsigned kShowMenuKey = 0x78;  // F9, with Shift

    CManualControlViewBase(ui::Window* parent, int left, int top, int right, int bottom);
    ~CManualControlViewBase() override;

    virtual void SetActive(bool active);
    virtual void SetOperable(bool operable) { m_bOperable = operable; }
    virtual bool IsActive() const { return m_bActive; }
    virtual void SetFocusToView();
    virtual std::int32_t NavigateUp(std::int32_t index) = 0;
    virtual std::int32_t NavigateDown(std::int32_t index) = 0;
    virtual std::int32_t NavigateLeft(std::int32_t index) = 0;
    virtual std::int32_t NavigateRight(std::int32_t index) = 0;
    virtual std::int32_t NavigateNext(std::int32_t index) = 0;
    virtual std::int32_t NavigatePrevious(std::int32_t index) = 0;
    virtual CMCControl* GetControl(std::int32_t index) const = 0;
    virtual std::int32_t GetControlCount() const = 0;
    virtual const std::vector<CMCControl*>& GetTabOrder() const = 0;
    virtual void SetCurrentControl(std::int32_t oldIndex, std::int32_t newIndex);
    virtual void OnMouseMove(unsigned flags, ui::Point point);
    virtual void OnRButtonUp(unsigned flags, ui::Point point);
    virtual void OnLButtonDown(unsigned flags, ui::Point point);
    virtual void OnLButtonDblClk(unsigned flags, ui::Point point);
    virtual void OnKeyUp(unsigned key, unsigned repeat, unsigned flags) { (void)key, (void)repeat, (void)flags; }
    virtual void OnKeyDown(unsigned key, unsigned repeat, unsigned flags);

    // The whole drawing, from white, into the screen bitmap and then onto `dc`.
    virtual void OnDraw(ui::DC& dc);
    virtual bool OnCommand(ui::WParam wParam, ui::LParam lParam);

    void DrawContent(ui::DC& dc) override;
    bool EraseBackground(ui::DC& dc) override;
    bool CanActivate() override { return true; }
    void Activate() override { SetFocusToView(); }
    void PrepareFocusFirst() override { FocusFirstControl(); }
    void PrepareFocusLast() override { FocusLastControl(); }
    void OnSizeHook(unsigned type, int cx, int cy) override;

    void ActivateControl(std::int32_t index);
    void InvalidateControl(CMCControl* control);
    // Draws the queued widgets over what the screen shows; answers how many.
    int RedrawInvalidControls();
    void ResetCurrentControl();
    void SetFocusState(bool focus);
    std::int32_t HitTestControl(ui::Point point) const;
    void ShowControlMenu(ui::Point point);
    void ActivateCurrentControl();
    // `dc` null: the screen bitmap, shown afterwards.
    void DrawControlFocus(std::int32_t index, bool on, ui::DC* dc);
    void FocusFirstControl();
    void FocusLastControl();
    // Makes a visible, selectable control of the tab order current; false for any other.
    bool FocusOrderedControl(CMCControl* control);
    void ActivateView();
    // The whole window is painted anew at the next paint.
    void InvalidateAll(bool erase);

    bool IsOperable() const { return m_bOperable; }
    bool HasViewFocus() const { return m_bHasFocus; }
    std::int32_t GetCurrentIndex() const { return m_nCurrent; }
    std::size_t GetInvalidCount() const { return m_InvalidControls.size(); }
    std::size_t GetObserverCount() const { return m_Observers.size(); }
    unsigned long GetViewBackground() const { return m_Background; }
    // Widgets drawn since construction (full paints and partial repaints), for tests.
    std::uint64_t GetDrawCount() const { return m_uiDrawCount; }
    // The popup of the last context menu shown (it stays loaded until the next one), 0 before.
    ui::HMENU GetShownMenu() const { return m_hShownMenu; }

    static const ui::MessageMap* Map();

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }

private:
    friend class CManualControlObserver;
    void FocusLook(bool on);
    void DrawWidget(CMCControl& control, ui::DC& dc);
    void DrawDottedFrame(const CMCControl& control, bool on, ui::DC& dc);
    ui::DC& ScreenDC();
    ui::LResult OnMouseMoveMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnRButtonUpMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnLButtonDownMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnLButtonDblClkMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnKeyUpMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnKeyDownMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnCommandMessage(ui::WParam wParam, ui::LParam lParam);

    unsigned long m_Background = kWhite;
    bool m_bActive = false;
    bool m_bOperable = false;
    bool m_bHasFocus = false;
    std::int32_t m_nCurrent = -1;
    std::vector<CMCControl*> m_InvalidControls;
    std::set<CManualControlObserver*> m_Observers;

    // What the window shows; stale after InvalidateAll or a size change.
    struct SScreen;
    std::unique_ptr<SScreen> m_pScreen;
    bool m_bScreenCurrent = false;
    std::uint64_t m_uiDrawCount = 0;
    std::unique_ptr<ui::Menu> m_pMenu;
    ui::HMENU m_hShownMenu = 0;
};
