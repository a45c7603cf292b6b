#pragma once
// The degassing unit's configuration: the framework's unit configuration with the unit's
// calibrated flag and one busy flag per port.

#include "instrument/CInstConfigBase.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class CInstConfig412 : public CInstConfigBase {
public:
    static constexpr int kCommandBase = 3100;
    static constexpr int kPorts = 6;

    explicit CInstConfig412(std::uint16_t unitNumber);

    CStr GetDisplayName() const override;
    int GetScriptKind() const override { return 1; }
    void OpenConfiguration() override;

    void SetPortBusy(int port);
    void ClearPortBusy(int port);
    bool IsPortBusy(int port) const;
    bool HasFreePort() const;
    void SetCalibrated(std::uint8_t calibrated) { m_Calibrated = calibrated; }
    bool IsCalibratedOrDemo() const { return m_Calibrated != 0 || IsDemo(); }

    // Who opens the configuration dialog instead of the unit configuration dialog (tests).
    static void SetConfigurationOpener(std::function<void(CInstConfig412&)> opener);

private:
    std::uint8_t m_Calibrated = 0;
    std::array<std::uint8_t, kPorts> m_PortBusy{};
};

std::shared_ptr<CInstConfig412> MakeUnitConfiguration(std::uint16_t unitNumber);
