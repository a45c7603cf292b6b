#pragma once
// The top wizard: a transition table {from, key, to} walked by GoToState, the flags and
// captions of the four wizard buttons, and the two views it makes for its frame. A concrete
// wizard derives from it, supplies CreateState and its rows, and reacts to the buttons.

#include "editor/wizard/CWizzardState.h"
#include "foundation/CStr.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CInstrumentSystemFrame;

class CWizzardHandler : public CWizzardStateMgr {
public:
    struct STransition {
        std::uint16_t from = 0;
        std::uint16_t key = 0;
        std::uint16_t to = 0;
    };

    CWizzardHandler();
    ~CWizzardHandler() override;

    bool IsButtonActive(int index) override;
    // Closes the frame: the button row leaves it and the frame gets WM_CLOSE.
    void Leave() override;
    void SetButtonEnabled(int index, bool on) override;
    void SetButtonText(int index, const CStr& text) override;
    void UpdateButtons() override;
    CVHFrameInterface* GetPage() override;
    void OnStateChanged() override {}
    CWizzardButtonView* GetButtonView() override { return m_pButtonView; }
    void GoToState(int key) override;

    virtual void SetButtonVisible(int index, bool on);
    // A new button row on the frame, each call; it becomes the frame's active client.
    virtual CWizzardButtonView* CreateButtonView(CInstrumentSystemFrame* frame);
    // The wizard view, made on the first call.
    virtual CWizzardView* CreateView(CInstrumentSystemFrame* frame);
    virtual CWizzardView* GetView() { return m_pView.get(); }
    virtual CWizzardState* CreateState(int index) { (void)index; return nullptr; }

    void AddTransition(int from, int key, int to);
    // Drops the current state and installs `state` (owned from now on) at `index`.
    void SetState(CWizzardState* state, int index, bool enter);

    bool IsButtonEnabled(int index) const { return index >= 0 && index < 4 && m_Enabled[index] != 0; }
    bool IsButtonVisible(int index) const { return index >= 0 && index < 4 && m_Visible[index] != 0; }
    const CStr& GetButtonText(int index) const { return m_Captions[static_cast<size_t>(index & 3)]; }
    const std::vector<STransition>& GetTransitions() const { return m_Table; }

    // The views tell the wizard that they are gone.
    void ButtonViewGone(CWizzardButtonView* view);
    void ViewGone(CWizzardView* view);

private:
    std::vector<STransition> m_Table;
    std::array<std::uint16_t, 4> m_Visible{1, 1, 1, 1};
    std::array<std::uint16_t, 4> m_Enabled{1, 1, 1, 1};
    std::array<CStr, 4> m_Captions;
    CWizzardButtonView* m_pButtonView = nullptr;
    std::unique_ptr<CWizzardView> m_pView;
};
