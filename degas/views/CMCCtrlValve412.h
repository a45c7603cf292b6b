#pragma once
// The unit's valve and servo valve on the schematic: the framework's widgets whose actions
// become the unit's manual commands. Neither changes its shown state by itself; the manual
// status does.

#include "instrument/manualcontrol/CMCCtrlStdServoValve.h"
#include "instrument/manualcontrol/CMCCtrlValve.h"

#include <cstdint>

class CManualDVLSrc;

class CMCCtrlValve412 : public CMCCtrlValve {
public:
    // `openVariant` chooses the valve picture; the menu is always the unit's (3531).
    CMCCtrlValve412(CManualDVLSrc* sender, bool openVariant, char layoutChar, std::uint8_t setting);

    void Open() override;
    void Close() override;
    // Places the valve in the unit's third valve list.
    void ValveAction3() override;
    CMCControl* Clone(ui::Point point, char suffix) override;

    std::uint8_t GetSetting() const { return m_uiSetting; }
    CManualDVLSrc* GetSender() const { return m_pSender; }

private:
    CManualDVLSrc* m_pSender;
    std::uint8_t m_uiSetting;
};

class CMCCtrlServoValve412 : public CMCCtrlStdServoValve {
public:
    // The unit's full-open target.
    static constexpr double kFullyOpen = -10.0;

    CMCCtrlServoValve412(CManualDVLSrc* sender, char layoutChar, int labelPosition, int bitmapType,
                         std::uint8_t dialogVariant);

    // The base's `SetTarget` sets the shown target; this one sends a new one.
    void SendTarget(double target);
    void TurnOff();
    void OpenFully();

    void SetServoTarget(int mode, double value) override;
    void StopServo() override { TurnOff(); }
    void ServoAction3() override { OpenFully(); }
    CMCControl* Clone(ui::Point point, char suffix) override;

    CManualDVLSrc* GetSender() const { return m_pSender; }

private:
    CManualDVLSrc* m_pSender;
    int m_nLabelPosition;
    int m_nBitmapType;
    std::uint8_t m_uiDialogVariant;
};
