/*
 * Gathers the schedule channel's callbacks into two label and value pairs and a progress bar,
 * which the view paints from the getters. The callbacks mostly just store what they receive;
 * Recompute then derives the step line and the bar from state, script, step and step count. While
 * a step waits a fixed time, a 500 ms timer rewrites the step line alone, using the stopwatch and
 * the wait length. The script is a plain pointer that must stay valid until SetScript replaces it.
 */
#include "schedule/run/CScrWndStatus.h"

#include "datafiles/CDefaults.h"
#include "editor/views/DialogFont.h"
#include "instrument/manualcontrol/DialogLogFont.h"
#include "foundation/MessageFormat.h"
#include "instrument/CInstConfigBase.h"
#include "platform/ui/DC.h"
#include "resources/ids/Schedule.h"
#include "schedule/CScrAnlScript.h"
#include "schedule/CScrAnlStep.h"

#include <boost/format.hpp>

#include <algorithm>

namespace {

int StatusLineHeight() {
    const ui::TextMetrics& font = GetCurrentDialogFontMetrics();
    return font.height + font.externalLeading;
}

bool StatusServiceMode() {
    const CDefaults* defaults = GetDefaults();
    return defaults && defaults->IsServiceMode();
}

} // namespace

// ---- the view ----

CScrStatusView::CScrStatusView(CScrWndStatus& status, ui::Window* parent, const ui::Rect& rect, std::uint32_t foreground,
                               std::uint32_t background)
    : CVHDrawView(parent, rect.left, rect.top, rect.right, rect.bottom, background), m_Status(status),
      m_Foreground(foreground), m_Background(background) {}

CScrStatusView::~CScrStatusView() = default;

int CScrStatusView::PreferredWidth() { return 86 * GetCurrentDialogFontMetrics().aveCharWidth; }

// A line height of 16 gives 16 × 6 × 0.8 = 76.8, cut to 76.
int CScrStatusView::PreferredHeight() { return static_cast<int>(StatusLineHeight() * 6 * 0.8); }

// The second label depends on service mode, so a change of that option needs a repaint.
void CScrStatusView::OnOptionChanged(int position, int) {
    if (position == OPTION_SERVICE_MODE && GetHandle()) Invalidate(false);
}

void CScrStatusView::DrawContent(ui::DC& dc) {
    const ui::Rect client = GetClientRect();
    // The lower bounds keep the bitmap from having a zero size when the client area is empty.
    const int width = std::max(client.Width(), 1);
    const int height = std::max(client.Height(), PreferredHeight());
    const int cw = GetCurrentDialogFontMetrics().aveCharWidth;
    const int lh = StatusLineHeight();
    const int saved = dc.SaveDC();
    // Everything is painted into a bitmap and copied in one go, so no half-drawn strip shows. The
    // inner block ends the memory DC before the bitmap is copied.
    ui::Bitmap bitmap(width, height);
    {
        ui::DC memory(bitmap);
        memory.FillSolidRect({0, 0, width, height}, m_Background);
        memory.SetPenColor(m_Foreground);
        memory.Rectangle({0, 0, width, height});
        memory.SetTextColor(m_Foreground);
        memory.SetBkMode(ui::TRANSPARENT);
        memory.SelectFont(DialogLogFont());
        // Leaves two characters of margin on each side. With width 688 and cw 8, c is 656 and f is
        // 65, so the cells start at 16, 48, 308 and 340; the last one reaches 990 and is cut off
        // at the bitmap's edge.
        const int c = width - 4 * cw;
        const int f = c / 10;
        const int top = lh / 2, bottom = 3 * lh / 2;
        int x = 2 * cw;
        const std::pair<CStr, int> line[] = {
            {m_Status.GetLabel(0), f / 2}, {m_Status.GetValue(0), 4 * f}, {m_Status.GetLabel(1), f / 2}, {m_Status.GetValue(1), 10 * f}};
        for (const auto& [text, w] : line) {
            ui::Rect cell{x, top, x + w, bottom};
            memory.DrawText(text.Str(), cell, ui::DT_VCENTER | ui::DT_SINGLELINE | ui::DT_NOPREFIX);
            x += w;
        }
        DrawPercentBar(memory, 2 * cw, 2 * lh, 2 * cw + c, 4 * lh, m_Status.IsPaused() ? 0x0000C0u : 0x00820000u,
                       m_Status.GetBarText(), m_Status.GetBarPercent());
    }
    dc.BitBlt(0, 0, width, height, bitmap, 0, 0, ui::SRCCOPY);
    dc.RestoreDC(saved);
}

// ---- the strip's state ----

CScrWndStatus::CScrWndStatus(CScrCommTransport* transport, std::shared_ptr<CInstConfigBase> config)
    : m_pConfig(std::move(config)) {
    m_Labels[0].LoadString(res::IDS_SCR_STATUS_RUN_LABEL);
    m_Labels[1].LoadString(res::IDS_SCR_STATUS_STEP_LABEL);
    m_Elapsed.Start();
    m_Refresh.SetCallback([this] { OnRefresh(); });
    // Attached last, so that a callback finds the labels, stopwatch and timer ready.
    Attach(transport);
}

// The timer and the channel are silenced first, so that neither can call in while the view is
// being destroyed.
CScrWndStatus::~CScrWndStatus() {
    m_Refresh.Stop();
    Detach();
    m_pView.reset();
}

// This object owns the view; a second call destroys the earlier one. Without a configuration the
// strip is black on white.
CScrStatusView* CScrWndStatus::CreateView(ui::Window* parent, const ui::Rect& rect) {
    m_pView = std::make_unique<CScrStatusView>(*this, parent, rect, m_pConfig ? m_pConfig->GetForeColor() : 0,
                                               m_pConfig ? m_pConfig->GetBackColor() : 0xFFFFFF);
    return m_pView.get();
}

CStr CScrWndStatus::GetLabel(int i) const {
    if (i == 0) return m_Labels[0];
    if (i == 1 && StatusServiceMode()) return m_Labels[1];
    return CStr();
}

CStr CScrWndStatus::GetValue(int i) const { return i == 0 || i == 1 ? m_Values[i] : CStr(); }

void CScrWndStatus::SetScript(const CScrAnlScript* script) {
    m_pScript = script;
    Recompute();
}

void CScrWndStatus::Redraw() {
    if (m_pView && m_pView->GetHandle()) m_pView->Invalidate(false);
}

bool CScrWndStatus::IsTimedWait(std::uint16_t position) const {
    return m_pScript && position < m_pScript->GetStepCount() && m_pScript->HasTimedWait(position);
}

// Only stored; the texts follow at the next Recompute.
void CScrWndStatus::OnStateCode(std::int8_t code) { m_nState = code; }

void CScrWndStatus::OnPausedChanged(bool paused) {
    m_bPaused = paused ? 1 : 0;
    if (paused) m_Elapsed.Stop();
    else m_Elapsed.Resume();
}

// Steps count from 0. The stopwatch restarts with each reported step, since it measures the time
// spent in that step.
void CScrWndStatus::OnStep(std::uint16_t step, std::uint16_t) {
    m_Step = step;
    m_Elapsed.Start();
    if (m_bPaused) m_Elapsed.Stop();
    if (!m_pScript || step >= m_pScript->GetStepCount()) return;
    if (IsTimedWait(step) && m_nState == 1) {
        m_Refresh.Start(kRefresh);
        m_Elapsed.Start();
    }
    TakeWaitLength(step);
}

// Keeps the low 16 bits. Until a count arrives, the initial 65535 keeps a run from looking
// complete.
void CScrWndStatus::OnScriptValue(std::int32_t count) { m_StepCount = static_cast<std::uint16_t>(count); }

// Restarts the wait's clock, so that elapsed time counts from this report rather than from the
// step's own.
void CScrWndStatus::OnGroup1(bool active, std::uint8_t, std::uint16_t) {
    if (active && m_nState == 1 && IsTimedWait(m_Step)) {
        m_Refresh.Start(kRefresh);
        m_Elapsed.Start();
    }
}

void CScrWndStatus::OnText(const CStr& text, std::int32_t) {
    m_Values[0] = text;
    Redraw();
    Recompute();
}

void CScrWndStatus::OnStatusDone() { Recompute(); }

// Sets the total for BuildWaitText and starts the refresh timer; a step without a fixed wait
// leaves both alone. A wait of 2.5 minutes becomes 150000 ms.
void CScrWndStatus::TakeWaitLength(std::uint16_t position) {
    const CScrAnlStep* step = m_pScript ? m_pScript->GetStep(position) : nullptr;
    if (!step) return;
    double seconds = 0, minutes = 0;
    const bool inSeconds = step->GetWaitSeconds(&seconds);
    const bool inMinutes = step->GetWaitMinutes(&minutes);
    if (!inSeconds && !inMinutes) return;
    m_Refresh.Start(kRefresh);
    double ms = 0;
    if (inSeconds && seconds > 0) ms = seconds * 1000;
    else if (inMinutes && minutes > 0) ms = minutes * 60000;
    // Converting a double beyond the 32-bit range would be undefined, so longer waits are capped.
    m_WaitLength = ms >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(ms);
}

// Relies on TakeWaitLength having run for this step. For step index 2 waiting 1.5 minutes with
// 45000 ms elapsed, the format receives 3, 0.75 and 1.5. Elapsed time is capped at the total.
CStr CScrWndStatus::BuildWaitText() {
    const CScrAnlStep* step = m_pScript ? m_pScript->GetStep(m_Step) : nullptr;
    if (!step) return CStr();
    double seconds = 0, minutes = 0;
    unsigned id = 0;
    double unit = 0;
    if (step->GetWaitSeconds(&seconds)) id = res::IDS_SCR_WAIT_SECONDS, unit = 1000;
    else if (step->GetWaitMinutes(&minutes)) id = res::IDS_SCR_WAIT_MINUTES, unit = 60000;
    if (!id) return CStr();
    const std::uint32_t elapsed = std::min(m_Elapsed.GetElapsed(), m_WaitLength);
    return CStr(FormatFromResource(id) % (m_Step + 1) % (elapsed / unit) % (m_WaitLength / unit));
}

// Rearms the timer before looking at the text, so ticks continue until Recompute stops them.
void CScrWndStatus::OnRefresh() {
    if (m_bPaused) return;
    m_Refresh.Start(kRefresh);
    const CStr text = BuildWaitText();
    if (text.IsEmpty()) return;
    m_Values[1] = text;
    Redraw();
}

void CScrWndStatus::Recompute() {
    // Stopped in every case; only a running step with a fixed wait starts it again, through
    // TakeWaitLength.
    m_Refresh.Stop();
    // A count of 0 (no steps reported) is no progress rather than a run already complete.
    if (m_nState == 1 && m_pScript && m_StepCount != 0 && m_Step >= m_StepCount) {
        // Steps count from 0, so a step equal to the count means that all are done. State 2 makes
        // this a single result: the next Recompute clears the strip unless OnStateCode has set 1
        // again.
        m_Step = 0;
        m_BarText = CStr(FormatFromResource(res::IDS_SCR_STEPS_COMPLETE) % 100);
        m_Values[1] = m_LastStepLine;
        m_BarPercent = 100;
        m_nState = 2;
    } else if (m_nState == 1 && m_pScript) {
        // Step 3 of 8 gives 37.5, cut to 37.
        const float share = m_StepCount == 0 ? 0.0f : static_cast<float>(m_Step) / static_cast<float>(m_StepCount) * 100.0f;
        const auto percent = static_cast<std::uint16_t>(std::clamp(share, 0.0f, 100.0f));
        m_BarText = CStr(FormatFromResource(res::IDS_SCR_STEPS_COMPLETE) % percent);
        // Kept in a member because the completed branch shows it again, when m_Step no longer
        // names a step.
        m_LastStepLine = m_pScript->GetStatusText(m_Step);
        if (m_pScript->GetStep(m_Step)) {
            TakeWaitLength(m_Step);
            const CStr wait = BuildWaitText();
            if (!wait.IsEmpty()) m_LastStepLine = wait;
        }
        m_Values[1] = m_LastStepLine;
        m_BarPercent = percent;
    } else {
        // Not running or no script: the step line, bar and pause mark are cleared, while the run's
        // name stays.
        m_Values[1].Empty();
        m_BarPercent = 0;
        m_BarText.Empty();
        m_bPaused = 0;
    }
    Redraw();
}
