/*
 * Implements a two-state valve widget on top of the bitmap strip. Activation, menu commands and
 * the P key all end in the virtual Open, Close and ValveAction3, so a derived class can replace
 * the effect without touching the input handling. The state these set decides the colour and which
 * menu entries are enabled. Draw adds a text label to the picture.
 */
#include "instrument/manualcontrol/CMCCtrlValve.h"

#include "instrument/manualcontrol/DialogLogFont.h"
#include "platform/ui/DC.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "resources/ids/Instrument.h"

#include <string>

namespace {

constexpr unsigned kValveKeyP = 0x50;

// The high bit of the key state means held down; the low bit is only the toggle state.
bool ValveModifierDown(int virtualKey) { return (ui::GetKeyState(virtualKey) & 0x8000) != 0; }

} // namespace

CMCCtrlValve::CMCCtrlValve(bool openVariant, bool menuVariant, char layoutChar)
    : CMCCtrlBitmap(static_cast<std::uint16_t>(openVariant ? res::IDB_MC_VALVE_OPEN_VARIANT : res::IDB_MC_VALVE), 2, true,
                    static_cast<std::uint16_t>(menuVariant ? res::IDR_MC_VALVE_MENU_VARIANT : res::IDR_MC_VALVE_MENU),
                    static_cast<std::uint16_t>(res::IDC_MC_HAND), true, 0),
      m_bOpenVariant(openVariant ? 1 : 0),
      m_bMenuVariant(menuVariant ? 1 : 0) {
    m_cLayoutChar = layoutChar;
    m_bKeyed = 1;
}

std::uint32_t CMCCtrlValve::GetColour() const {
    if (GetState() == 1) return kOpenColour;
    return IsOperable() ? kOperableColour : kWhite;
}

// Any state other than 1 counts as not open and leads to Open.
void CMCCtrlValve::Activate(ui::Window*) {
    if (GetState() == 1) Close();
    else Open();
}

void CMCCtrlValve::OnCommand(unsigned commandId, ui::Window*) {
    switch (commandId) {
    case res::ID_MC_VALVE_OPEN: Open(); break;
    case res::ID_MC_VALVE_CLOSE: Close(); break;
    case res::ID_MC_VALVE_ACTION3: ValveAction3(); break;
    default: break;
    }
}

// Shift is not checked, so Shift+P works as well. False tells the caller that the key was not
// used.
bool CMCCtrlValve::OnKey(unsigned virtualKey) {
    if (virtualKey != kValveKeyP || ValveModifierDown(ui::VK_MENU) || ValveModifierDown(ui::VK_CONTROL)) return false;
    ValveAction3();
    return true;
}

void CMCCtrlValve::PrepareMenu(ui::Menu& menu) {
    menu.EnableMenuItem(res::ID_MC_VALVE_CLOSE, ui::MF_BYCOMMAND | (GetState() == 0 ? ui::MF_GRAYED : ui::MF_ENABLED));
    menu.EnableMenuItem(res::ID_MC_VALVE_OPEN, ui::MF_BYCOMMAND | (GetState() != 0 ? ui::MF_GRAYED : ui::MF_ENABLED));
    menu.EnableMenuItem(res::ID_MC_VALVE_ACTION3, ui::MF_BYCOMMAND | ui::MF_ENABLED);
}

// For a width of 30 the label starts at (27, 0) in the open variant, otherwise at (20, -12), above
// the widget's top edge. Multiplying before dividing keeps the rounding small: width 20 gives 13,
// not 12.
ui::Point CMCCtrlValve::GetLabelOffset() const {
    if (m_bOpenVariant) return {m_cx - 3, 0};
    return {2 * m_cx / 3, -12};
}

void CMCCtrlValve::Draw(ui::DC* dc) {
    CMCCtrlBitmap::Draw(dc);
    if (!dc) return;
    // Without a label the key is shown as a number, so a copy placed with suffix 'a' reads 10.
    const std::u16string label = m_Label.IsEmpty() ? CStr::FromUtf8(std::to_string(GetKey())).Str() : m_Label.Str();
    dc->SaveDC();
    dc->SelectFont(DialogLogFont());
    const ui::Point offset = GetLabelOffset();
    dc->ExtTextOut(m_x + offset.x, m_y + offset.y, ui::ETO_OPAQUE, nullptr, label);
    dc->RestoreDC(-1);
}

// The label is not copied; the copy shows its key until SetLabel is called.
CMCControl* CMCCtrlValve::Clone(ui::Point point, char suffix) {
    auto* copy = new CMCCtrlValve(m_bOpenVariant != 0, m_bMenuVariant != 0, m_cLayoutChar);
    PlaceCopy(copy, point, suffix);
    return copy;
}
