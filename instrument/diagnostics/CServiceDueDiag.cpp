/*
 * Counts down the days of a service interval and draws them as a number, or as an overdue mark
 * once the count is below zero. ReloadSettings takes the interval and the start time from the
 * unit's configuration; ResetDiag stores the present time as the new start. Both end in Recompute,
 * which restarts the hourly timer that calls it again and asks the owner for a refresh only when
 * the number changes. Without a configuration neither does anything, and Draw stops after the
 * frame until a first result exists.
 */
#include "instrument/diagnostics/CServiceDueDiag.h"

#include "datafiles/CDefaults.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/manualcontrol/DialogLogFont.h"
#include "platform/sys/Clock.h"
#include "platform/ui/DC.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "resources/ids/Instrument.h"

#include <boost/format.hpp>

#include <cstdlib>
#include <string>

namespace {

constexpr std::uint32_t kServiceHour = 3'600'000;

// The leading integer of a setting ("x" and "" read 0), 64 bits wide.
std::int64_t ServiceLeadingInteger(const CStr& text) {
    // Text after the digits is ignored, so "30 days" reads 30, and a number too large for 64 bits
    // becomes the largest one instead of wrapping.
    const std::string narrow = text.ToUtf8();
    return std::strtoll(narrow.c_str(), nullptr, 10);
}

std::int64_t ServiceNow() { return sys::CurrentClock().WallTime(); }

} // namespace

CServiceDueDiag::CServiceDueDiag(CDiagData* owner, std::shared_ptr<CInstConfigBase> config)
    : CDiag(owner), m_pConfig(std::move(config)) {
    m_HourTimer.SetCallback([this] { Recompute(); });
}

// The timer's callback captures this object, so it must not fire once the object is going.
CServiceDueDiag::~CServiceDueDiag() { m_HourTimer.Stop(); }

bool CServiceDueDiag::ReadBody(std::istream&) {
    ReloadSettings();
    return true;
}

void CServiceDueDiag::ReloadSettings() {
    if (!m_pConfig) return;
    const CStr intervalKey(u"RoughingPumpServiceCycle");
    const CStr resetKey(u"PumpServiceResetTime");
    CStr text;
    m_pConfig->ReadUnitKey(intervalKey, text, CStr::FromUtf8(std::to_string(kMaxInterval)), nullptr, true);
    const std::int64_t interval = ServiceLeadingInteger(text);
    // Zero, negative and too large values all become 365. The range is checked in 64 bits, before
    // narrowing, because 4294967297 would otherwise wrap to 1 and pass.
    m_nInterval = interval <= 0 || interval > kMaxInterval ? kMaxInterval : static_cast<std::int32_t>(interval);
    // 64 bits throughout: stored times after 2038 read back as written.
    m_pConfig->ReadUnitKey(resetKey, text, CStr::FromUtf8(std::to_string(ServiceNow())), nullptr, true);
    const std::int64_t resetTime = ServiceLeadingInteger(text);
    m_ResetTime.SetFromTime64(resetTime);
    // Writes back the number in use, so a start time taken from the clock is kept for the next
    // load instead of moving with each one.
    m_pConfig->WriteUnitKey(resetKey, CStr::FromUtf8(std::to_string(resetTime)));
    Recompute();
}

void CServiceDueDiag::Recompute() {
    // Restarting here puts the next run a full hour after this one, whoever called.
    m_HourTimer.Stop();
    m_HourTimer.Start(kServiceHour);
    const double elapsed = static_cast<double>(ServiceNow() - m_ResetTime.ToTime64());
    // Truncated toward zero: 0.6 days overdue still shows 0.
    const auto days = static_cast<std::int32_t>(m_nInterval - elapsed / 86400.0 + 0.5);
    // The flag lets the first result through even when it equals the initial 0.
    if (days == m_nDaysLeft && m_bComputed) return;
    m_nDaysLeft = days;
    m_bComputed = true;
    if (m_pOwner) m_pOwner->StartRefresh();
}

bool CServiceDueDiag::ResetDiag(bool ask, const CStr&) {
    if (!m_pConfig) return false;
    if (ask) {
        SLogAnswer answer = kAnswerNotAsked;
        if (!AnswerIsFirst(AskYesNoId(answer, res::IDS_DIAG_RESET_SERVICE, nullptr, 2))) return false;
    }
    const std::int64_t now = ServiceNow();
    m_ResetTime.SetFromTime64(now);
    m_pConfig->WriteUnitKey(CStr(u"PumpServiceResetTime"), CStr::FromUtf8(std::to_string(now)));
    Recompute();
    return true;
}

void CServiceDueDiag::ShowMenu(int screenX, int screenY, ui::Window* window) {
    const CDefaults* defaults = GetDefaults();
    // Having no defaults counts as not being in service mode.
    PopUpMenu(screenX, screenY, window, !defaults || !defaults->IsServiceMode());
}

void CServiceDueDiag::Draw(const ui::Rect& r, ui::DC& dc) {
    DrawFrame(r, dc);
    if (!m_bComputed) return;
    CStr label;
    if (m_nDaysLeft < 0) label = CStr(FormatFromResource(res::IDS_DIAG_SERVICE_OVERDUE) % -m_nDaysLeft);
    else label.LoadString(res::IDS_DIAG_SERVICE_DUE);
    dc.SaveDC();
    dc.SetBkMode(ui::TRANSPARENT);
    dc.SelectFont(DialogLogFont(12, 400));
    ui::Rect measure{r.left + 5, r.top + 60, r.right - 5, r.top + 90};
    // DT_CALCRECT only measures, and may change its rectangle, hence the separate one. A label
    // under 31 high gets a box of 30 starting at top + 60; a taller one gets 45 starting at top +
    // 50. The number moves with it, to top + 15 or top + 5.
    const int height = dc.DrawText(label.Str(), measure, ui::DT_WORDBREAK | ui::DT_CALCRECT);
    const int small = height < 31 ? 1 : 0;
    const int labelTop = r.top + 50 + 10 * small;
    ui::Rect labelRect{r.left + 5, labelTop, r.right - 5, labelTop + (small ? 30 : 45)};
    dc.SetTextColor(0);
    dc.DrawText(label.Str(), labelRect, ui::DT_CENTER | ui::DT_VCENTER | ui::DT_WORDBREAK);
    const int numberTop = r.top + 5 + 10 * small;
    ui::Rect numberRect{r.left + 5, numberTop, r.right - 3, numberTop + 45};
    if (m_nDaysLeft < 0) {
        dc.SelectFont(DialogLogFont(20, 700));
        dc.SetTextColor(ui::Rgb(179, 0, 0));
        dc.DrawText(CStr(res::IDS_DIAG_OVERDUE_MARK).Str(), numberRect, ui::DT_CENTER | ui::DT_VCENTER | ui::DT_WORDBREAK);
    } else {
        dc.SelectFont(DialogLogFont(32, 400));
        dc.SetTextColor(ui::Rgb(0, 0, 179));
        dc.DrawText(CStr::FromUtf8(std::to_string(m_nDaysLeft)).Str(), numberRect, ui::DT_CENTER | ui::DT_VCENTER | ui::DT_WORDBREAK);
    }
    dc.RestoreDC(-1);
}
