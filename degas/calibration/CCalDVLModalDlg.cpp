/*
 * Lets the operator take the unit's present reading into a field and send a calibration from it. A
 * click on the read button asks the operation channel for the value; the answer comes back through
 * OnAnswer105 or OnAnswer106, and TakeReading rounds it and either fills the field or logs a
 * refusal. OK runs ApplyCalibration, which sends the new values stamped with the present time and
 * marks the calibration as pending, then requests the unit's record, whose arrival makes the
 * calibration system log it. The base class listens on the channel from construction to
 * destruction.
 */
#include "degas/calibration/CCalDVLModalDlg.h"

#include "degas/CInstConfig412.h"
#include "degas/calibration/CCalSystemDVL.h"
#include "degas/calibration/SCalibrationRecord.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "foundation/CEventServer.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "link/LinkFrame.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "resources/ids/DegasCalibration.h"

#include <boost/format.hpp>

#include <bit>

namespace {

ui::Window* CalDialogParent() { return ui::FromHandle(ui::Application::Instance().GetMainWindow()); }

std::uint32_t CalDialogNow() { return static_cast<std::uint32_t>(sys::CurrentClock().WallTime()); }

// The value is narrowed to single precision first, since the link carries a float's bits in a
// long: 760.0 goes out as 0x443E0000.
std::uint32_t CalDialogBits(double value) { return std::bit_cast<std::uint32_t>(static_cast<float>(value)); }

// The decimals the value's entry format shows for its present value in the display unit.
int CalDialogDecimals(const TFormattedNumeric<double>& value) {
    const SNumericFormat& format = value.GetDesc().format;
    const SNumberStyle planned = format.PlanDigits(format.entryStyle);
    // The decimals follow from the value held before the new reading, not from the reading itself.
    return format.MakeStreamFormat(planned, format.units.ToDisplay(value.Get())).decimals;
}

} // namespace

CCalDVLModalDlg::CCalDVLModalDlg(CCalSystemDVL& system, int templateId, unsigned titleId)
    : CMessageFormDlg(CalDialogParent(), templateId, false, true), m_System(system), m_uiTitleId(titleId) {
    if (CVHButtonField* read = AddButtonField(kReadButton))
        read->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CCalDVLModalDlg::OnReadClicked);
    // The channel is kept so that the destructor takes the listener off the same one, even if the
    // system has since moved to another unit.
    m_pChannel = system.GetOperationChannel();
    if (m_pChannel) m_pChannel->AddListener(this);
}

CCalDVLModalDlg::~CCalDVLModalDlg() {
    if (m_pChannel) m_pChannel->RemoveListener(this);
}

bool CCalDVLModalDlg::OnInitDialog() {
    const bool result = CMessageFormDlg::OnInitDialog();
    const auto& config = m_System.GetUnitConfig();
    SetWindowText(CStr(FormatFromResource(m_uiTitleId) % (config ? config->GetDisplayName() : CStr())).Str());
    return result;
}

int CCalDVLModalDlg::OnReadClicked(zEvent*) {
    if (CComDVLOpFE* channel = m_System.GetOperationChannel()) RequestReading(*channel);
    return 1;
}

bool CCalDVLModalDlg::CanOk() {
    if (!CMessageFormDlg::CanOk()) return false;
    // The calibration must go out before the record is requested, or the block read back could
    // still hold the old values.
    ApplyCalibration(m_System);
    m_System.RequestRecord();
    return true;
}

void CCalDVLModalDlg::TakeReading(const std::uint8_t* payload, TFormattedNumeric<double>& value, unsigned refusedId) {
    const double x = static_cast<double>(std::bit_cast<float>(ReadLong(payload)));
    // Rounded as the field would show it, in the operator's unit.
    const TNumericDesc<double>& desc = value.GetDesc();
    // The rounding is done in the display unit and the result converted back: with two decimals,
    // 759.996 gives floor(75999.6 + 0.5) / 100 = 760.00.
    const double rounded =
        desc.format.units.ToInternal(RoundCalibrationReading(desc.format.units.ToDisplay(x), CalDialogDecimals(value)));
    // The limits are tested on the rounded value, so a reading just outside passes if rounding
    // brings it onto the limit. A refused one leaves the field as it was.
    if (desc.IsWithinLimits(rounded)) {
        value.Set(rounded);
        RefreshFields();
        return;
    }
    const TFormattedNumeric<double> shown(desc, rounded);
    LogError(CStr(FormatFromResource(refusedId) % shown.Format() % shown.GetUnitLabel()));
}

// --- Pressure scale -------------------------------------------------------------------------

CCalDVLPressScale::CCalDVLPressScale(CCalSystemDVL& system)
    : CCalDVLModalDlg(system, kTemplate, res::IDS_CAL_SCALE_TITLE) {
    m_pChoice = AddRadioField(&m_nChoice, kRestoreButton, kScaleButton);
    m_pField = AddTypedField(new CVHNumericEditField(kScaleField, &m_Value, kScaleLabel, kScaleUnit));
    // The field follows the scale button, because restoring the default takes no entered value.
    if (m_pChoice && m_pField) m_pChoice->EnableWhenSelected(m_pField, kScaleButton, false);
}

bool CCalDVLPressScale::RequestReading(CComDVLOpFE& channel) { return channel.RequestAnswer8(this); }

void CCalDVLPressScale::OnAnswer106(const std::uint8_t* payload) {
    TakeReading(payload, m_Value, res::IDS_CAL_SCALE_REFUSED);
}

void CCalDVLPressScale::ApplyCalibration(CCalSystemDVL& system) {
    CComDVLOpFE* channel = system.GetOperationChannel();
    if (!channel) return;
    // 1 is the second radio button, the scale, and also the initial choice; any other value
    // restores the default.
    if (m_nChoice == 1) {
        channel->SendPair4(&system, CalDialogBits(m_Value.Get()), CalDialogNow());
        system.SetPending(CCalSystemDVL::PendingPressureScale, m_Value.Get());
        return;
    }
    // The default: the nominal offset and scale, both stamped now; everything else zero.
    std::string bytes(SCalibrationRecord::kSize, '\0');
    auto* p = reinterpret_cast<std::uint8_t*>(bytes.data());
    WriteLong(p, CalDialogNow());
    WriteLong(p + 4, CalDialogNow());
    WriteLong(p + 8, CCalSystemDVL::kDefaultOffsetBits);
    WriteLong(p + 12, CCalSystemDVL::kDefaultScaleBits);
    // The record's kind travels behind the block. OnCalibrationRecord takes a record of this kind
    // whole instead of comparing times point by point.
    std::uint8_t record[CComDVLOpFE::kRecordSize];
    BuildCalibrationRecord(bytes, CCalSystemDVL::kKindDefaultPressure, record);
    channel->WriteRecord(&system, record);
    // The value is 0 because the log texts for a default restore show none.
    system.SetPending(CCalSystemDVL::PendingDefaultPressure, 0);
}

// --- Vacuum level ---------------------------------------------------------------------------

CCalDVLVacLevel::CCalDVLVacLevel(CCalSystemDVL& system) : CCalDVLModalDlg(system, kTemplate, res::IDS_CAL_VACUUM_TITLE) {
    m_pField = AddTypedField(new CVHNumericEditField(kLevelField, &m_Value, kLevelLabel, kLevelUnit));
}

bool CCalDVLVacLevel::RequestReading(CComDVLOpFE& channel) { return channel.RequestAnswer7(this); }

void CCalDVLVacLevel::OnAnswer105(const std::uint8_t* payload) {
    TakeReading(payload, m_Value, res::IDS_CAL_VACUUM_REFUSED);
}

void CCalDVLVacLevel::ApplyCalibration(CCalSystemDVL& system) {
    CComDVLOpFE* channel = system.GetOperationChannel();
    if (!channel) return;
    channel->SendPair5(&system, CalDialogBits(m_Value.Get()), CalDialogNow());
    // The system keeps the entered value for its log text, so the text shows it as entered and not
    // as the unit returns it.
    system.SetPending(CCalSystemDVL::PendingVacuumLevel, m_Value.Get());
}
