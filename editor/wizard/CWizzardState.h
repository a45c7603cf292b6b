#pragma once
// The wizard state machine: a state, and a state that runs a sub-machine of states. The top
// wizard (CWizzardHandler) adds the transition table, the buttons and the views.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

class CStr;
class CVHFrameInterface;
class CWizzardButtonView;
class CWizzardHandler;
class CWizzardView;

class CWizzardState {
public:
    explicit CWizzardState(CWizzardHandler* owner = nullptr) : m_pOwner(owner) {}
    virtual ~CWizzardState();
    CWizzardState(const CWizzardState&) = delete;
    CWizzardState& operator=(const CWizzardState&) = delete;

    virtual bool IsButtonActive(int index);
    // Dispatches to the four button hooks; other indices do nothing.
    virtual void OnButton(int index);
    virtual void OnButton1() {}
    virtual void OnButton0() {}
    virtual void OnButton2() {}
    virtual void OnButton3() {}
    virtual void Enter() { m_nActivity = 3; }
    virtual void Leave() { m_nActivity = 0; }
    virtual void SetButtonEnabled(int index, bool on);
    virtual void SetButtonText(int index, const CStr& text);
    virtual void UpdateButtons();
    // The page this state shows in the wizard view (the view owns it); none in the base.
    virtual CVHFrameInterface* CreatePage(CWizzardView* view);
    virtual CVHFrameInterface* GetPage();
    virtual void ReservedHook(int, int) {}
    virtual void Read(std::istream&) {}
    virtual void Write(std::ostream&) {}
    virtual std::int32_t Finish();
    virtual void OnStateChanged();
    virtual CWizzardButtonView* GetButtonView();

    std::int32_t GetActivity() const { return m_nActivity; }
    CWizzardHandler* GetOwner() const { return m_pOwner; }
    void SetOwner(CWizzardHandler* owner) { m_pOwner = owner; }

protected:
    std::int32_t m_nActivity = 0;
    CWizzardHandler* m_pOwner = nullptr;
};

class CWizzardStateMgr : public CWizzardState {
public:
    using CWizzardState::CWizzardState;
    ~CWizzardStateMgr() override;

    void OnButton(int index) override;
    void Enter() override;
    void Leave() override;
    CVHFrameInterface* CreatePage(CWizzardView* view) override;
    // Drops the state and reads the index (two bytes, little-endian); the caller creates the
    // state for it.
    void Read(std::istream& in) override;
    void Write(std::ostream& out) override;
    std::int32_t Finish() override;
    virtual void GoToState(int key) { (void)key; }

    CWizzardState* GetCurrentState() const { return m_pCurrent.get(); }
    int GetCurrentIndex() const { return m_nCurrentIndex; }

protected:
    // Leaves and deletes the current state. A state whose own button hook brought us here is
    // kept alive until that hook has returned (the hook may still touch its members).
    void DropCurrentState();

    std::int16_t m_nCurrentIndex = -1;
    std::unique_ptr<CWizzardState> m_pCurrent;

private:
    int m_nButtonDepth = 0;
    std::vector<std::unique_ptr<CWizzardState>> m_Dropped;
};
