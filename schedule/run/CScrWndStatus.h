#pragma once
// The schedule window's status strip: the run's name, the current step as a numbered line (with
// elapsed and total time while the step waits a fixed time) and a progress bar "n% of Steps
// Complete". CScrWndStatus follows the unit's schedule channel and keeps the texts;
// CScrStatusView draws them.

#include "editor/views/CVHDrawView.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/CSoftTimer.h"
#include "foundation/CStopwatch.h"
#include "foundation/CStr.h"
#include "link/CScrCommTransport.h"

#include <cstdint>
#include <memory>

class CInstConfigBase;
class CScrAnlScript;
class CScrWndStatus;

class CScrStatusView : public CVHDrawView, public COptionKeyNotify {
public:
    CScrStatusView(CScrWndStatus& status, ui::Window* parent, const ui::Rect& rect, std::uint32_t foreground,
                   std::uint32_t background);
    ~CScrStatusView() override;

    void DrawContent(ui::DC& dc) override;
    void OnOptionChanged(int position, int value) override;

    // 86 average characters by int(line height × 6 × 0.8).
    static int PreferredWidth();
    static int PreferredHeight();

private:
    CScrWndStatus& m_Status;
    std::uint32_t m_Foreground, m_Background;
};

class CScrWndStatus : public CScrStateNotify {
public:
    static constexpr std::uint32_t kRefresh = 500;

    CScrWndStatus(CScrCommTransport* transport, std::shared_ptr<CInstConfigBase> config);
    ~CScrWndStatus() override;

    void OnStateCode(std::int8_t code) override;
    void OnPausedChanged(bool paused) override;
    void OnRunValue(std::uint32_t value) override { m_nValue = static_cast<int>(value); }
    void OnStep(std::uint16_t step, std::uint16_t subStep) override;
    void OnScriptValue(std::int32_t count) override;
    void OnGroup1(bool active, std::uint8_t byte, std::uint16_t number) override;
    void OnStatusDone() override;
    // The run's name; the script comes from SetScript (the channel names no script).
    void OnText(const CStr& text, std::int32_t number) override;

    void SetScript(const CScrAnlScript* script);
    CScrStatusView* CreateView(ui::Window* parent, const ui::Rect& rect);
    CScrStatusView* GetView() const { return m_pView.get(); }

    // i = 0 or 1; label 1 is empty outside service mode.
    CStr GetLabel(int i) const;
    CStr GetValue(int i) const;
    const CStr& GetBarText() const { return m_BarText; }
    std::uint16_t GetBarPercent() const { return m_BarPercent; }
    bool IsPaused() const { return m_bPaused != 0; }
    int GetState() const { return m_nState; }
    std::uint32_t GetWaitLength() const { return m_WaitLength; }
    // The wait text of the current step; empty when it waits no fixed time.
    CStr BuildWaitText();

private:
    void Recompute();
    void TakeWaitLength(std::uint16_t position);
    bool IsTimedWait(std::uint16_t position) const;
    void Redraw();
    void OnRefresh();

    CStr m_Labels[2];
    CStr m_Values[2];
    CStr m_BarText;
    std::uint16_t m_BarPercent = 0;
    int m_nState = 0;
    std::uint16_t m_Step = 0, m_StepCount = 65535;
    int m_nValue = 0;
    std::uint8_t m_bPaused = 0;
    CStr m_LastStepLine;
    const CScrAnlScript* m_pScript = nullptr;
    std::uint32_t m_WaitLength = 0;
    CStopwatch m_Elapsed;
    CSoftTimer m_Refresh;
    std::shared_ptr<CInstConfigBase> m_pConfig;
    std::unique_ptr<CScrStatusView> m_pView;
};
