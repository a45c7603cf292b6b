#pragma once
// The holder of the current wizard state's page: not a window itself, it installs the page as
// a client of the frame, places it in the frame's view rectangle and ends it when the state
// changes (while its pages follow the states).

#include "editor/views/CVHFrameInterface.h"

#include <cstdint>

class CInstrumentSystemFrame;
class CWizzardHandler;

class CWizzardView : public CVHFrameInterface {
public:
    CWizzardView(CInstrumentSystemFrame* frame, CWizzardHandler* wizard);
    // The page goes with its window; the wizard is told.
    ~CWizzardView() override;

    bool ReservedFrameOperation1() override { return false; }
    ui::Window* GetWnd() const override;
    bool CanActivate() override;
    bool HandleMnemonic(char16_t) override { return false; }
    // While pages follow the states, or with no page shown: the current state's page.
    virtual void RefreshPage();

    // Replaces the page: the old one leaves the frame and is deleted with its window; the view
    // owns the new one.
    void SetPage(CVHFrameInterface* page);
    void MovePage(const ui::Rect& rect, bool repaint);

    CVHFrameInterface* GetPage() const { return m_pPage; }
    ui::Window* GetPageWindow() const;
    bool GetStatePage() const { return m_bStatePage != 0; }
    void SetStatePage(std::uint8_t flag) { m_bStatePage = flag; }
    CWizzardHandler* GetWizard() const { return m_pWizard; }
    void DetachWizard() { m_pWizard = nullptr; }

private:
    CInstrumentSystemFrame* Frame() const;

    CWizzardHandler* m_pWizard;
    CVHFrameInterface* m_pPage = nullptr;
    ui::HWND m_hPageWnd = 0;
    std::uint8_t m_bStatePage = 1;
};
