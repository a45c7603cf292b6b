/*
 * Turns the operator's actions on a placed valve or servo valve into calls on the unit's manual
 * source. An action first checks that there is a sender; a valve also turns its key into the
 * unit's valve number, and the action ends silently if either is missing. The shown state stays as
 * it was until the view passes on the unit's status. Copies share the template's sender pointer,
 * which neither class here deletes.
 */
#include "degas/views/CMCCtrlValve412.h"

#include "link/CManualDVLSrc.h"

namespace {

// The unit counts valves from 0, the schematic from 1; a widget without a number sends nothing.
bool Valve412Index(std::uint16_t key, std::uint32_t& index) {
    // Without this test key 0 would wrap to 4294967295 in the unsigned subtraction; key 7 gives
    // valve 6.
    if (key == 0 || key == CMCCtrlBitmap::kNoKey) return false;
    index = key - 1u;
    return true;
}

} // namespace

CMCCtrlValve412::CMCCtrlValve412(CManualDVLSrc* sender, bool openVariant, char layoutChar, std::uint8_t setting)
    : CMCCtrlValve(openVariant, true, layoutChar), m_pSender(sender), m_uiSetting(setting) {}

void CMCCtrlValve412::Open() {
    std::uint32_t valve = 0;
    if (m_pSender && Valve412Index(GetKey(), valve)) m_pSender->OpenValve(valve);
}

void CMCCtrlValve412::Close() {
    std::uint32_t valve = 0;
    if (m_pSender && Valve412Index(GetKey(), valve)) m_pSender->CloseValve(valve);
}

void CMCCtrlValve412::ValveAction3() {
    std::uint32_t valve = 0;
    if (m_pSender && Valve412Index(GetKey(), valve)) m_pSender->ThirdListValve(valve);
}

CMCControl* CMCCtrlValve412::Clone(ui::Point point, char suffix) {
    auto* copy = new CMCCtrlValve412(m_pSender, IsOpenVariant(), m_cLayoutChar, m_uiSetting);
    PlaceCopy(copy, point, suffix);
    return copy;
}

CMCCtrlServoValve412::CMCCtrlServoValve412(CManualDVLSrc* sender, char layoutChar, int labelPosition, int bitmapType,
                                           std::uint8_t dialogVariant)
    : CMCCtrlStdServoValve(layoutChar, labelPosition, bitmapType, dialogVariant),
      m_pSender(sender),
      m_nLabelPosition(labelPosition),
      m_nBitmapType(bitmapType),
      m_uiDialogVariant(dialogVariant) {}

void CMCCtrlServoValve412::SendTarget(double target) {
    if (m_pSender) m_pSender->SetServo(true, static_cast<float>(target));
}

void CMCCtrlServoValve412::TurnOff() {
    // The call takes a value even when switching off, so the shown target goes along.
    if (m_pSender) m_pSender->SetServo(false, static_cast<float>(GetTarget()));
}

void CMCCtrlServoValve412::OpenFully() {
    if (m_pSender) m_pSender->SetServo(true, static_cast<float>(kFullyOpen));
}

// The mode makes no difference: whichever one is passed, the value goes out as an enabling
// command.
void CMCCtrlServoValve412::SetServoTarget(int mode, double value) {
    (void)mode;
    SendTarget(value);
}

CMCControl* CMCCtrlServoValve412::Clone(ui::Point point, char suffix) {
    auto* copy = new CMCCtrlServoValve412(m_pSender, m_cLayoutChar, m_nLabelPosition, m_nBitmapType, m_uiDialogVariant);
    PlaceCopy(copy, point, suffix);
    return copy;
}
