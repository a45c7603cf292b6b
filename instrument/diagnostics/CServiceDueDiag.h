#pragma once
// Days left until the roughing pump is due for service: the service cycle ("RoughingPumpService
// Cycle", 1 to 365 days) counted from the last service ("PumpServiceResetTime", seconds since
// 1970), both in the unit's .INI section. Recomputed hourly and when reset.

#include "foundation/CTimeStamp.h"
#include "instrument/diagnostics/CDiagData.h"

class CServiceDueDiag : public CDiagData::CDiag {
public:
    static constexpr std::int32_t kMaxInterval = 365;

    CServiceDueDiag(CDiagData* owner, std::shared_ptr<CInstConfigBase> config);
    ~CServiceDueDiag() override;

    int GetWidth() const override { return 140; }
    int GetHeight() const override { return 90; }
    void Draw(const ui::Rect& rect, ui::DC& dc) override;
    void ShowMenu(int screenX, int screenY, ui::Window* window) override;
    bool ResetDiag(bool ask, const CStr& name) override;

    // The container part: version 1, an empty body whose reading reloads the settings.
    void Reset() override { ReloadSettings(); }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream&) const override { return true; }

    void ReloadSettings();
    void Recompute();

    std::int32_t GetInterval() const { return m_nInterval; }
    std::int32_t GetDaysLeft() const { return m_nDaysLeft; }
    bool IsComputed() const { return m_bComputed; }
    std::int64_t GetResetTime() const { return m_ResetTime.ToTime64(); }

private:
    std::shared_ptr<CInstConfigBase> m_pConfig;
    std::int32_t m_nInterval = kMaxInterval;
    CTimeStamp m_ResetTime;
    std::int32_t m_nDaysLeft = 0;
    bool m_bComputed = false;
    CSoftTimer m_HourTimer;
};
