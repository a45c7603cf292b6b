/*
 * Lets the user switch one port's heater and shows what the unit reports about it. Clicks and menu
 * entries both go through OnCommand, which either sends the off command or opens the dialog whose
 * OK leads to TurnOn. Neither command touches the stored state; ShowStatus alone among these
 * methods replaces state, temperatures and rate together, and GetRowText and GetColour read them
 * for display. The control's key selects the port, so a control without one sends nothing.
 */
#include "degas/views/CMCCtrlDVLHeater.h"

#include "degas/DegasQuantityTypes.h"
#include "editor/fields/CMessageFormDlg.h"
#include "editor/fields/CVHNumericEditField.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "instrument/manualcontrol/DialogLogFont.h"
#include "link/CManualDVLSrc.h"
#include "platform/ui/DC.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "resources/ids/DegasViews.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

constexpr int kHeaterRateEdit = 149, kHeaterRateLabel = 151, kHeaterTargetLabel = 152, kHeaterTargetEdit = 153,
              kHeaterTargetUnit = 154;
// Below this a stored rate is taken for none and the dialog offers the fastest.
constexpr double kHeaterSlowestRate = 0.15;
// Offsets from the control's position. The first row begins 8 above the picture's lower edge and
// so overlaps it.
constexpr int kHeaterRowTop = -8, kHeaterRowHeight = 14, kHeaterBoxLeft = -5, kHeaterBoxRight = 48,
              kHeaterCaptionLeft = -90;

CStr HeaterFormatted(unsigned id, const CStr& argument) {
    return CStr().AssignFormat(FormatFromResource(id) % argument);
}

} // namespace

// The descriptor is built on the first call and shared afterwards. Both styles use no decimals, so
// 149.6 is drawn as a whole number.
const TNumericDesc<double>& DDVLHeaterTemp::Descriptor() {
    SNumberStyle entry;
    entry.width = 3;
    entry.decimals = 0;
    SNumberStyle text;
    text.decimals = 0;
    static const TNumericDesc<double> desc{SNumericFormat(UT_AbsTempInternalC(), entry, text), 20.0, 999.9, 30.0};
    return desc;
}

// 149.5 becomes 150, -3 becomes 0 and 70000 becomes 65535. The range checks come before the cast
// because converting an out-of-range double to an integer is undefined; NaN needs its own test, as
// it fails both comparisons.
std::uint16_t HeaterTemperatureWord(double value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::floor(value + 0.5);
    if (rounded <= 0.0) return 0;
    if (rounded >= std::numeric_limits<std::uint16_t>::max()) return std::numeric_limits<std::uint16_t>::max();
    return static_cast<std::uint16_t>(rounded);
}

CMCCtrlDVLHeater::CMCCtrlDVLHeater(CManualDVLSrc* sender, char layoutChar)
    : CMCCtrlBitmap(static_cast<std::uint16_t>(res::IDB_DVL_HEATER), 2, true, static_cast<std::uint16_t>(res::IDR_DVL_HEATER_MENU),
                    static_cast<std::uint16_t>(res::IDC_DVL_HEATER), true, 0),
      m_pSender(sender) {
    m_cLayoutChar = layoutChar;
    m_bKeyed = 1;
}

// Key 1 is port 0. On false the caller's port is left unchanged.
bool CMCCtrlDVLHeater::GetPort(std::uint32_t& port) const {
    const std::uint16_t key = GetKey();
    if (key == 0 || key == kNoKey) return false;
    port = key - 1u;
    return true;
}

void CMCCtrlDVLHeater::TurnOn(double rate, std::uint16_t target) {
    std::uint32_t port = 0;
    if (m_pSender && GetPort(port)) m_pSender->SetPortHeater(port, true, static_cast<float>(target), static_cast<float>(rate));
}

// The off command also carries a target and a rate, taken from the last values stored here.
void CMCCtrlDVLHeater::TurnOff() {
    std::uint32_t port = 0;
    if (m_pSender && GetPort(port))
        m_pSender->SetPortHeater(port, false, static_cast<float>(m_uiTarget), static_cast<float>(m_Rate));
}

// Offers the stored values, brought within the limits of the fields. True means that OK was
// pressed, even if TurnOn had no sender or port to send to.
bool CMCCtrlDVLHeater::EditHeater(ui::Window* parent) {
    const TNumericDesc<double>& targetDesc = DDVTempTarget::Descriptor();
    const TNumericDesc<double>& rateDesc = DHeaterRate::Descriptor();
    DDVTempTarget target(std::clamp(static_cast<double>(m_uiTarget), targetDesc.lowerLimit, targetDesc.upperLimit));
    double offered = std::clamp(m_Rate, rateDesc.lowerLimit, rateDesc.upperLimit);
    // Written as a negation so that NaN, which std::clamp passes through, also ends up as the
    // fastest rate.
    if (!(offered >= kHeaterSlowestRate)) offered = rateDesc.upperLimit;
    DHeaterRate rate(offered);

    CMessageFormDlg dialog(parent, static_cast<int>(res::IDD_DVL_HEATER));
    dialog.SetTitle(HeaterFormatted(res::IDS_DVL_HEATER_TITLE, CStr::FromUtf8(std::to_string(GetKey()))));
    // The fields work on the addresses of target and rate, which are declared before the dialog
    // and therefore outlive it.
    dialog.AddTypedField(CreateNumericEditField(kHeaterTargetEdit, &target, kHeaterTargetLabel, kHeaterTargetUnit).release());
    dialog.AddTypedField(CreateNumericEditField(kHeaterRateEdit, &rate, 0, 0).release());
    const CStr rateLabel = HeaterFormatted(res::IDS_DVL_HEATER_RATE_LABEL, target.GetUnitLabel());
    // The label is a control of the dialog window, so its text can be set only once that window is
    // being initialised.
    dialog.SetOnInit([&dialog, &rateLabel] {
        if (ui::Window* text = dialog.GetDlgItem(kHeaterRateLabel)) text->SetWindowText(rateLabel.Str());
    });
    if (!dialog.RunModal()) return false;
    TurnOn(rate.Get(), HeaterTemperatureWord(target.Get()));
    return true;
}

// The reading is rounded before GetRowText compares it with the sensor limit, so 899.5 is stored
// as 900 and already shows as no sensor.
void CMCCtrlDVLHeater::ShowStatus(bool on, double setPoint, double rate, double reading) {
    SetState(on ? 1 : 0);
    m_uiTarget = HeaterTemperatureWord(setPoint);
    m_uiCurrent = HeaterTemperatureWord(reading);
    m_Rate = rate;
}

// The measured row is filled whether the heater is on or off; the set temperature and the rate
// appear only while it is on.
CStr CMCCtrlDVLHeater::GetRowText(int row) const {
    const bool on = GetState() == 1;
    switch (row) {
    case 0:
        if (m_uiCurrent >= kNoSensorReading) return CStr(res::IDS_DVL_HEATER_NO_SENSOR);
        return DDVLHeaterTemp(static_cast<double>(m_uiCurrent)).Format();
    case 1: return on ? DDVLHeaterTemp(static_cast<double>(m_uiTarget)).Format() : CStr();
    case 2: {
        if (!on) return CStr();
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", m_Rate);
        return CStr::FromUtf8(text);
    }
    default: return CStr();
    }
}

// Being on takes precedence over being operable.
std::uint32_t CMCCtrlDVLHeater::GetColour() const {
    if (GetState() == 1) return kOnColour;
    return IsOperable() ? kOperableColour : kWhite;
}

void CMCCtrlDVLHeater::Activate(ui::Window* view) {
    OnCommand(GetState() == 1 ? res::ID_DVL_HEATER_OFF : res::ID_DVL_HEATER_ON, view);
}

void CMCCtrlDVLHeater::OnCommand(unsigned commandId, ui::Window* view) {
    switch (commandId) {
    case res::ID_DVL_HEATER_ON: EditHeater(view); break;
    case res::ID_DVL_HEATER_OFF: TurnOff(); break;
    default: CMCCtrlBitmap::OnCommand(commandId, view); break;
    }
}

// Only the off entry depends on the state. The on entry is not touched here, and choosing it for a
// running heater opens the dialog to change its settings.
void CMCCtrlDVLHeater::PrepareMenu(ui::Menu& menu) {
    menu.EnableMenuItem(res::ID_DVL_HEATER_OFF, ui::MF_BYCOMMAND | (GetState() == 1 ? ui::MF_ENABLED : ui::MF_GRAYED));
}

void CMCCtrlDVLHeater::Draw(ui::DC* dc) {
    if (!dc) return;
    dc->SaveDC();
    CMCCtrlBitmap::Draw(dc);
    const unsigned long background = dc->GetBkColor();
    // A null pen leaves Rectangle without a border, so it only fills the box. This wipes the
    // previous value even when the new text is empty.
    dc->SelectPen({ui::PS_NULL, 1, background});
    dc->SelectBrush({ui::Brush::Solid, 0, background});
    dc->SelectFont(DialogLogFont());
    dc->SetBkMode(ui::TRANSPARENT);
    dc->SetTextColor(0);

    const CStr unit = DDVLHeaterTemp().GetUnitLabel();
    const unsigned captions[3] = {res::IDS_DVL_HEATER_CURRENT, res::IDS_DVL_HEATER_SET, res::IDS_DVL_HEATER_RATE};
    for (int row = 0; row < 3; ++row) {
        // With m_y = 100 and m_cy = 40 the rows start at 132, 146 and 160.
        const int top = m_y + m_cy + kHeaterRowTop + row * kHeaterRowHeight;
        ui::Rect box{m_x + kHeaterBoxLeft, top, m_x + kHeaterBoxRight, top + kHeaterRowHeight};
        dc->Rectangle(box);
        const CStr value = GetRowText(row);
        if (!value.IsEmpty()) dc->DrawText(value.Str(), box, ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE);
        // Only the first mantle labels the rows; the others stand beside it.
        if (GetKey() == 1) {
            ui::Rect caption{m_x + kHeaterCaptionLeft, top, m_x, top + kHeaterRowHeight};
            dc->DrawText(HeaterFormatted(captions[row], unit).Str(), caption, ui::DT_VCENTER | ui::DT_SINGLELINE);
        }
    }
    dc->RestoreDC(-1);
}

// The copy shares the sender, which this class never deletes. Target, rate and reading are not
// passed on here; the new object starts from its initial values.
CMCControl* CMCCtrlDVLHeater::Clone(ui::Point point, char suffix) {
    auto* copy = new CMCCtrlDVLHeater(m_pSender, 'F');
    PlaceCopy(copy, point, suffix);
    return copy;
}
