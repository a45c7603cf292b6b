#pragma once
// The schematic of one degassing unit: valves, servo valve, six port heaters, the two
// pressure readouts and two titles, placed from a fixed layout text. It follows the unit's
// manual status and, while the unit configuration is active, sends the operator's valve, servo
// and heater commands through the unit's manual source.

#include "foundation/COptionKeyNotify.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "instrument/CInstConfigNotify.h"
#include "instrument/manualcontrol/CManualControlGraph.h"
#include "link/CManualDVLSrc.h"

#include <cstdint>
#include <memory>

class CInstConfigBase;
class CMCCtrlBorderText;
class CMCCtrlDVLHeater;
class CMCCtrlServoValve412;
class CMCCtrlValve412;

class CManualControlViewDVL : public CManualControlViewGraph,
                              public CManualDVLSnk,
                              public COptionKeyNotify,
                              public CUnitSelectionChangeNotify,
                              public CInstConfigNotify {
public:
    static constexpr int kLayoutLines = 39;
    static constexpr int kLayoutColumns = 78;
    // The record's pressures (torr) under which the second pressure is worth showing.
    static constexpr float kSecondPressureLimit = 950.0f;
    static constexpr float kGaugePressureLimit = 2.0f;

    CManualControlViewDVL(ui::Window* parent, CManualDVLSrc* source, std::shared_ptr<CInstConfigBase> config, int left, int top,
                          int right, int bottom);
    ~CManualControlViewDVL() override;

    void OnPressures(float secondPressure, float gaugePressure) override;
    void OnGaugePressure(float pressure) override;
    void OnServo(const SServo* servo) override;
    void OnValve(int valve, bool open) override;
    void OnPortHeater(int port, bool on, double setPoint, double rate, double reading) override;
    void OnChangesDone() override { RedrawInvalidControls(); }
    void OnOptionChanged(int position, int value) override;
    void OnUnitSelectionChanged() override;
    void OnActiveChanged(bool active) override;

    // The layout text, 39 lines of 78 characters and a null entry.
    static const char* const* Layout();

    // The placed widgets by role; null when the layout placed none.
    CMCCtrlValve412* GetValve(int key) const;
    CMCCtrlDVLHeater* GetHeater(int key) const;
    CMCCtrlServoValve412* GetServo() const;
    CMCCtrlBorderText* GetReadout(int key) const;
    CMCCtrlBorderText* GetTitle(int key) const;
    bool IsServiceMode() const { return m_bServiceMode; }

private:
    void ShowSecondPressure(bool show);

    std::unique_ptr<CMCCtrlValve412> m_pValveTemplate;
    std::unique_ptr<CMCCtrlServoValve412> m_pServoTemplate;
    std::unique_ptr<CMCCtrlDVLHeater> m_pHeaterTemplate;
    std::unique_ptr<CMCCtrlBorderText> m_pReadoutTemplate;
    std::unique_ptr<CMCCtrlBorderText> m_pTitleTemplate;
    CManualDVLSrc* m_pManualSource;
    bool m_bServiceMode = false;
    float m_LastSecondPressure = 0.0f;
};
