/*
 * Keeps the evacuation, vacuum and heating settings that prepare a sample, and streams them in a
 * record that has grown over several versions. Reading follows the field order of the file, each
 * later field guarded by the version that introduced it. Records too old to carry heating get the
 * same heating defaults as a reset. The range of the target vacuum is chosen once, from the
 * owner's features at construction, and every later reset or read reuses it.
 */
#include "conditions/CGasAdsAnalysisPrep.h"

#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/BinaryStream.h"
#include "resources/ids/Conditions.h"

#include <istream>
#include <ostream>

namespace {

const TNumericDesc<double>& TargetVacuumDesc(const CCoordSubset* owner) {
    return GetOwnerFeatureSet(owner).IsEnabled(CGasAdsAnalysisPrep::kFeatureNarrowTargetVacuum) ? NF_PrepPressureNarrow()
                                                                                               : NF_PrepPressureWide();
}

// The stored form is a bare double; the value's descriptor is not in the file. On a failed read
// the value stays as it was.
bool ReadValue(std::istream& in, TFormattedNumeric<double>& value) {
    double stored = 0;
    if (!ReadLE(in, stored)) return false;
    value.Set(stored);
    return true;
}

// The rows are removed one by one after the reset, so the table ends with none even if its own
// reset leaves some.
void EmptyTable(CDegasTable& table) {
    table.Reset();
    while (table.GetRowCount() > 0) table.RemoveRow(0);
}

} // namespace

// The target vacuum must get its descriptor here, before Reset, which rebuilds the value from the
// descriptor it already has. The qualified call names the version that runs anyway, since virtual
// dispatch in a constructor does not reach a derived class.
CGasAdsAnalysisPrep::CGasAdsAnalysisPrep(CCoordSubset* owner, CPrepBackfillAdsorptiveData* adsorptive)
    : CLinkSubsetOptions(owner), m_targetVacuum(TargetVacuumDesc(owner)), m_adsorptive(adsorptive) {
    CGasAdsAnalysisPrep::Reset();
}

void CGasAdsAnalysisPrep::Reset() {
    m_fastEvacuation = 0;
    m_evacuationRate = 5.0;
    m_evacuationPressure = 5.0;
    m_evacuationTime = 0.1;
    m_extendedVacuumLimit = 0;
    m_timedStep = 0;
    m_timedStepDuration = 120;
    m_vacuumSetPoint = DVacSet();
    m_targetVacuum = TFormattedNumeric<double>(m_targetVacuum.GetDesc());
    m_extraOption = 0;
    m_evacuationRatePerMinute = 300.0;
    ResetHeating();
}

// Separate from Reset because ReadBody needs it alone: the evacuation fields just read from an old
// record must survive.
void CGasAdsAnalysisPrep::ResetHeating() {
    m_heating = 0;
    m_heatTarget = DDVTempTarget();
    m_heatRampRate = DHeatingMantleRampRate();
    m_holdPressure = DDVHoldPress();
    EmptyTable(m_stepTable);
    m_stepTable.SetRampRateKind(kStepTableKind);
    m_elevator = ElevatorOperation0;
}

// The guards are not in version order, as newer fields were placed between older ones. A version 6
// record, for example, has no extended vacuum limit, has the target vacuum, and carries the
// dropped word before the heating fields.
bool CGasAdsAnalysisPrep::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    if (!ReadLE(in, m_fastEvacuation) || !ReadLE(in, m_evacuationRate) || !ReadLE(in, m_evacuationPressure) ||
        !ReadLE(in, m_evacuationTime))
        return false;
    // Without this field the limit keeps its value from before the read, as does the per-minute
    // rate below version 4; the option, set point and target vacuum are given defaults first.
    if (v >= 7 && !ReadLE(in, m_extendedVacuumLimit)) return false;
    if (!ReadLE(in, m_timedStep) || !ReadLE(in, m_timedStepDuration)) return false;
    m_extraOption = 0;
    if (v >= 3 && !ReadLE(in, m_extraOption)) return false;
    m_vacuumSetPoint = DVacSet();
    if (v >= 2 && !ReadValue(in, m_vacuumSetPoint)) return false;
    m_targetVacuum = TFormattedNumeric<double>(m_targetVacuum.GetDesc());
    if (v >= 6 && !ReadValue(in, m_targetVacuum)) return false;
    if (v >= 4 && !ReadLE(in, m_evacuationRatePerMinute)) return false;
    if (v < 5) {
        ResetHeating();
        return in.good();
    }
    if (v <= 7) {
        // The two bytes must still be consumed, or every heating field after them would be read
        // from the wrong offset.
        std::uint16_t dropped = 0;  // a field version 8 no longer has
        if (!ReadLE(in, dropped)) return false;
    }
    if (!ReadLE(in, m_heating) || !ReadValue(in, m_heatTarget) || !ReadValue(in, m_heatRampRate) ||
        !ReadValue(in, m_holdPressure))
        return false;
    if (!m_stepTable.ReadFromStream(in)) return false;
    // Set after the read, so the table ends with this kind whatever the stream held.
    m_stepTable.SetRampRateKind(kStepTableKind);
    std::int32_t elevator = 0;
    if (!ReadLE(in, elevator)) return false;
    m_elevator = static_cast<EElevatorOperation>(elevator);
    return in.good();
}

// Matches the path ReadBody takes from version 8 on, without the dropped word. Single writes go
// unchecked because a stream error persists until the final good(); the step table reports its own
// result.
bool CGasAdsAnalysisPrep::WriteBody(std::ostream& out) const {
    WriteLE(out, m_fastEvacuation);
    WriteLE(out, m_evacuationRate);
    WriteLE(out, m_evacuationPressure);
    WriteLE(out, m_evacuationTime);
    WriteLE(out, m_extendedVacuumLimit);
    WriteLE(out, m_timedStep);
    WriteLE(out, m_timedStepDuration);
    WriteLE(out, m_extraOption);
    WriteLE(out, m_vacuumSetPoint.Get());
    WriteLE(out, m_targetVacuum.Get());
    WriteLE(out, m_evacuationRatePerMinute);
    WriteLE(out, m_heating);
    WriteLE(out, m_heatTarget.Get());
    WriteLE(out, m_heatRampRate.Get());
    WriteLE(out, m_holdPressure.Get());
    if (!m_stepTable.WriteToStream(out)) return false;
    WriteLE(out, static_cast<std::int32_t>(m_elevator));
    return out.good();
}

// Takes the raw number because the elevator value is cast from the file unchecked; a 3, for
// instance, gets the no-value text.
CStr EElevatorOperationName(std::int32_t value) {
    switch (value) {
    case 0:
        return CStr(res::IDS_PREP_ELEVATOR_0);
    case 1:
        return CStr(res::IDS_PREP_ELEVATOR_1);
    case 2:
        return CStr(res::IDS_PREP_ELEVATOR_2);
    default:
        return CStr(res::IDS_COND_NO_VALUE);
    }
}
