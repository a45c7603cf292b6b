#pragma once
// The heating mantle of the unit's schematic: a click turns a heater that is on off at once and
// opens the heater dialog for one that is off; the dialog's OK sends the heater command. Below
// the picture it shows the measured and set temperatures and the ramp rate. The shown state
// and values come from the unit's manual status only (`ShowStatus`), never from a command.

#include "foundation/QuantityTypes.h"
#include "instrument/manualcontrol/CMCCtrlBitmap.h"

#include <cstdint>

class CManualDVLSrc;

// The heater's temperatures as drawn: 20 to 999.9 degrees C, placed unclamped.
class DDVLHeaterTemp : public TQuantityType<DDVLHeaterTemp> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// A temperature as the unit's 16-bit word: rounded half up, saturated to 0..65535, NaN as 0.
std::uint16_t HeaterTemperatureWord(double value);

class CMCCtrlDVLHeater : public CMCCtrlBitmap {
public:
    static constexpr std::uint32_t kOnColour = 0x00C000;
    static constexpr std::uint32_t kOperableColour = 0x80FFFF;
    static constexpr std::uint16_t kInitialTarget = 10;
    static constexpr double kInitialRate = 10.0;
    // Readings from here on mean the thermocouple is missing.
    static constexpr std::uint16_t kNoSensorReading = 900;

    CMCCtrlDVLHeater(CManualDVLSrc* sender, char layoutChar);

    // The unit's port of this mantle (number - 1); false for a widget without a number.
    bool GetPort(std::uint32_t& port) const;
    void TurnOn(double rate, std::uint16_t target);
    void TurnOff();
    // The heater dialog; answers whether OK ended it.
    bool EditHeater(ui::Window* parent);
    // What the unit's manual status says of this mantle.
    void ShowStatus(bool on, double setPoint, double rate, double reading);
    // The texts of the three rows below the picture (measured, set, rate); empty when not shown.
    CStr GetRowText(int row) const;

    std::uint32_t GetColour() const override;
    void Activate(ui::Window* view) override;
    void OnCommand(unsigned commandId, ui::Window* view) override;
    void PrepareMenu(ui::Menu& menu) override;
    void Draw(ui::DC* dc) override;
    CMCControl* Clone(ui::Point point, char suffix) override;

    std::uint16_t GetTarget() const { return m_uiTarget; }
    void SetTarget(std::uint16_t target) { m_uiTarget = target; }
    std::uint16_t GetCurrent() const { return m_uiCurrent; }
    void SetCurrent(std::uint16_t current) { m_uiCurrent = current; }
    double GetRate() const { return m_Rate; }
    void SetRate(double rate) { m_Rate = rate; }
    CManualDVLSrc* GetSender() const { return m_pSender; }

private:
    std::uint16_t m_uiTarget = kInitialTarget;
    std::uint16_t m_uiCurrent = 0;
    double m_Rate = kInitialRate;
    CManualDVLSrc* m_pSender;
};
