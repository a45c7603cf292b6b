/*
 * Implements a servo valve widget on top of the bitmap strip: its colour, menu, commands, target
 * dialog and a pressure label beside the picture. Activation and menu picks both go through
 * OnCommand, which leads to the dialog or to virtual hooks that do nothing here. An accepted
 * dialog hands its values to SetServoTarget; the target that Draw shows changes only through
 * SetTarget. Draw remembers where it put the label so that the next call can erase it.
 */
#include "instrument/manualcontrol/CMCCtrlStdServoValve.h"

#include "editor/fields/CMessageFormDlg.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "foundation/QuantityTypes.h"
#include "foundation/UnitCatalogue.h"
#include "instrument/manualcontrol/CMCCtrlValve.h"
#include "instrument/manualcontrol/DialogLogFont.h"
#include "platform/ui/DC.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "resources/ids/Instrument.h"

#include <algorithm>

namespace {

constexpr int kServoModeFirst = 1025, kServoModeLast = 1026, kServoTargetEdit = 1037, kServoTargetUnit = 1052;

// One mutable object serves all servo valves: Descriptor() hands out a reference to it and
// ResetDescriptor() overwrites it in place.
TNumericDesc<double>& ServoDisplayDesc() {
    static TNumericDesc<double> desc = DServoTarget3::Descriptor();
    return desc;
}

// Type 1 and any unknown type share the default bitmap.
std::uint16_t ServoBitmapOf(int bitmapType) {
    switch (bitmapType) {
    case 0: return static_cast<std::uint16_t>(res::IDB_MC_SERVO_0);
    case 2: return static_cast<std::uint16_t>(res::IDB_MC_SERVO_2);
    case 3: return static_cast<std::uint16_t>(res::IDB_MC_SERVO_3);
    default: return static_cast<std::uint16_t>(res::IDB_MC_SERVO_1);
    }
}

} // namespace

const TNumericDesc<double>& CMCCtrlStdServoValve::DDispServoTarget::Descriptor() { return ServoDisplayDesc(); }

void CMCCtrlStdServoValve::DDispServoTarget::ResetDescriptor() {
    SNumberStyle entry;
    entry.width = 6;
    entry.decimals = 1;
    SNumberStyle text;
    text.decimals = 1;
    ServoDisplayDesc() = TNumericDesc<double>{SNumericFormat(UT_GasPressure(), entry, text), 0.0, 1050.0, 925.0};
}

CMCCtrlStdServoValve::CMCCtrlStdServoValve(char layoutChar, int labelPosition, int bitmapType, std::uint8_t dialogVariant)
    : CMCCtrlBitmap(ServoBitmapOf(bitmapType), 3, true, static_cast<std::uint16_t>(res::IDR_MC_SERVO_MENU),
                    static_cast<std::uint16_t>(res::IDC_MC_HAND), true, 0),
      m_uiDialogVariant(dialogVariant),
      m_nBitmapType(bitmapType),
      m_nLabelPosition(labelPosition) {
    m_cLayoutChar = layoutChar;
    m_bKeyed = 1;
    DDispServoTarget::ResetDescriptor();
}

// A state other than 0 wins over operability, so a running valve keeps the open colour even while
// it may not be operated.
std::uint32_t CMCCtrlStdServoValve::GetColour() const {
    if (GetState() != 0) return CMCCtrlValve::kOpenColour;
    return IsOperable() ? CMCCtrlValve::kOperableColour : kWhite;
}

void CMCCtrlStdServoValve::Activate(ui::Window* view) {
    OnCommand(GetState() == 0 ? res::ID_MC_SERVO_TARGET : res::ID_MC_SERVO_STOP, view);
}

void CMCCtrlStdServoValve::OnCommand(unsigned commandId, ui::Window* view) {
    switch (commandId) {
    case res::ID_MC_SERVO_TARGET: RunTargetDialog(view); break;
    case res::ID_MC_SERVO_STOP: StopServo(); break;
    case res::ID_MC_SERVO_ACTION3: ServoAction3(); break;
    default: break;
    }
}

void CMCCtrlStdServoValve::PrepareMenu(ui::Menu& menu) {
    // Only the stop entry depends on the state; the other entries stay as the menu resource has
    // them.
    menu.EnableMenuItem(res::ID_MC_SERVO_STOP, ui::MF_BYCOMMAND | (GetState() == 0 ? ui::MF_GRAYED : ui::MF_ENABLED));
}

// Works on local copies, so a cancelled dialog changes nothing. The start value is clamped to the
// permitted range: a stored 1000 opens as 925, a stored -5 as 0.
bool CMCCtrlStdServoValve::RunTargetDialog(ui::Window* parent) {
    const double start = std::clamp(m_Target, 0.0, kMaxTarget);
    DMCServoTarget withMode(start);
    DMCServoTarget0 plain(start);
    TFormattedNumeric<double>& value = m_uiDialogVariant == 0 ? static_cast<TFormattedNumeric<double>&>(withMode) : plain;
    // The fields receive pointers to mode and value, which therefore have to outlive the modal
    // run. Without the radio field of variant 0, mode comes back as it was.
    std::int16_t mode = m_uiMode;
    CMessageFormDlg dialog(parent, static_cast<int>(m_uiDialogVariant == 0 ? res::IDD_MC_SERVO_TARGET : res::IDD_MC_SERVO_TARGET0));
    if (m_uiDialogVariant == 0) dialog.AddTypedField(new CVHRadioField(kServoModeFirst, kServoModeLast, &mode));
    dialog.AddTypedField(CreateNumericEditField(kServoTargetEdit, &value, 0, kServoTargetUnit).release());
    if (!dialog.RunModal()) return false;
    // The hook runs before the new mode is stored, so an override that asks GetMode() still sees
    // the old one and must use its argument.
    SetServoTarget(mode, value.Get());
    m_uiMode = mode != 0 ? 1 : 0;
    return true;
}

void CMCCtrlStdServoValve::Draw(ui::DC* dc) {
    CMCCtrlBitmap::Draw(dc);
    if (!dc) return;
    const CStr text = GetState() != 0 ? DDispServoTarget(m_Target).FormatWithUnit() : CStr();
    dc->SaveDC();
    // The label lies outside the widget's own frame, so drawing the strip does not cover it. The
    // old one is erased even when no new text follows, which is how it disappears after a stop.
    if (!m_LabelRect.IsEmpty()) {
        const unsigned long background = dc->GetBkColor();
        dc->SelectPen({ui::PS_NULL, 1, background});
        dc->SelectBrush({ui::Brush::Solid, 0, background});
        // Right and bottom edges included.
        dc->Rectangle({m_LabelRect.left, m_LabelRect.top, m_LabelRect.right + 2, m_LabelRect.bottom + 2});
    }
    dc->SetBkMode(ui::TRANSPARENT);
    dc->SelectFont(DialogLogFont());
    m_LabelRect = {};
    if (!text.IsEmpty()) {
        const ui::Size extent = dc->GetTextExtent(text.Str());
        ui::Point at;
        unsigned flags = ui::DT_RIGHT | ui::DT_VCENTER;
        // Offsets are relative to the widget's corner. For a 20 x 20 widget and a 40 x 12 text,
        // case 0 gives (-10, -14) above, case 1 (-10, 22) below, case 2 (-42, 4) to the left, and
        // the default (22, 4) to the right.
        switch (m_nLabelPosition) {
        case 0: at = {(m_cx - extent.cx) / 2, -extent.cy - 2}; break;
        case 1: at = {(m_cx - extent.cx) / 2, m_cy + 2}; break;
        case 2: at = {-extent.cx - 2, (m_cy - extent.cy) / 2}; break;
        default:
            at = {m_cx + 2, (m_cy - extent.cy) / 2};
            flags = ui::DT_VCENTER;
            break;
        }
        ui::Rect r{m_x + at.x, m_y + at.y, m_x + at.x + extent.cx, m_y + at.y + extent.cy};
        dc->SetTextColor(0);
        dc->DrawText(text.Str(), r, flags);
        m_LabelRect = r;
    }
    dc->RestoreDC(-1);
}

// The copy starts with mode 1 and target 0.0 from the member initialisers; neither is taken from
// the template.
CMCControl* CMCCtrlStdServoValve::Clone(ui::Point point, char suffix) {
    auto* copy = new CMCCtrlStdServoValve(m_cLayoutChar, m_nLabelPosition, m_nBitmapType, m_uiDialogVariant);
    PlaceCopy(copy, point, suffix);
    return copy;
}
