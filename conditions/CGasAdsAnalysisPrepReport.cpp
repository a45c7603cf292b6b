// The preparation section's block of the analysis-conditions report.

#include "conditions/CGasAdsAnalysisPrep.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "resources/ids/ConditionSectionReports.h"

// The heating feature and the m_heating setting are separate: the feature opens the heating rows,
// the setting fills them and adds the step table. Each table gets all its rows before GetItem is
// called, and the item returned becomes the predecessor of the next block.
CReportTableData* CGasAdsAnalysisPrep::AddToReport(CReportPageData* page, CReportDataItemBase* previous,
                                                   bool showLabels) const {
    if (!page) return nullptr;
    const CSubsetOptions& features = GetOwnerFeatureSet(GetOwner());
    const bool perMinute = features.IsEnabled(kFeaturePerMinuteRate);
    const bool heating = features.IsEnabled(kFeaturePortHeating);
    const bool evacPressure = features.IsEnabled(kFeatureEvacuationPressure);

    CLabelValueTable first =
        CLabelValueTable::Create(showLabels, page, CTableCellText(CStr(res::IDS_CSR_PREP_TITLE), {}), 75, 775);
    // A fast evacuation has no rate-limited settings: straight to the vacuum row.
    bool fast = false;
    // Only without both features is this choice offered. Elsewhere a stored nonzero
    // m_fastEvacuation is ignored and the rate and pressure rows stay.
    if (!perMinute && !heating) {
        first.AddYesNoRow(res::IDS_CSR_PREP_FAST_EVAC, m_fastEvacuation != 0);
        fast = m_fastEvacuation != 0;
    }
    if (!fast) {
        // The row stays even without an adsorptive record; its value is then an empty text.
        if (heating)
            first.AddRowById(res::IDS_CSR_BACKFILL_GAS, m_adsorptive != nullptr ? m_adsorptive->GetComment() : CStr());
        // The two rates are separate members and neither is converted into the other here. The
        // per-minute feature wins when both rate features are enabled.
        if (perMinute)
            first.AddQuantityRowById(res::IDS_CSR_PREP_EVAC_RATE, DEvacRateMin(m_evacuationRatePerMinute), nullptr);
        else if (features.IsEnabled(kFeatureEvacuationRate))
            first.AddQuantityRowById(res::IDS_CSR_PREP_EVAC_RATE, DEvacRate(m_evacuationRate), nullptr);
        if (evacPressure)
            first.AddQuantityRowById(res::IDS_CSR_PREP_EVAC_PRESSURE, DEvacPress(m_evacuationPressure), nullptr);
    }
    // Outside the fast test, so a fast evacuation still reports its vacuum set point. Without the
    // heating and pressure features there is no vacuum row.
    if (heating)
        first.AddQuantityRowById(res::IDS_CSR_PREP_TARGET_VACUUM, m_targetVacuum, nullptr);
    else if (evacPressure)
        first.AddQuantityRowById(res::IDS_CSR_PREP_VACUUM_SET_POINT, m_vacuumSetPoint, nullptr);
    // Only the label changes: the same stored number is printed as minutes or as hours, with no
    // conversion.
    const CStr timeUnit(perMinute ? res::IDS_CSR_UNIT_MINUTES : res::IDS_CSR_UNIT_HOURS);
    first.AddNumericRowById(res::IDS_CSR_PREP_EVAC_TIME, 2, m_evacuationTime, timeUnit.GetText());
    const bool steps = heating && m_heating != 0;
    if (heating) {
        first.AddYesNoRow(res::IDS_CSR_PREP_EXTENDED_VACUUM, m_extendedVacuumLimit != 0);
        first.AddYesNoRow(res::IDS_CSR_PREP_HEATING, m_heating != 0);
        if (steps) {
            first.AddQuantityRowById(res::IDS_CSR_PREP_HEAT_TARGET, m_heatTarget, nullptr);
            first.AddQuantityRowById(res::IDS_CSR_PREP_HEAT_RAMP, m_heatRampRate, nullptr);
            first.AddQuantityRowById(res::IDS_CSR_PREP_HOLD_PRESSURE, m_holdPressure, nullptr);
        }
    }
    CReportDataItemBase* last = first.GetItem(previous);
    // The steps stand below the first table, so the second follows them.
    if (steps) last = m_stepTable.AddToReport(*page, last, CStr());

    CLabelValueTable second = CLabelValueTable::Create(showLabels, page, CTableCellText(), 75, 775);
    if (features.IsEnabled(kFeatureTimedStep)) {
        second.AddYesNoRow(res::IDS_CSR_PREP_TIMED_STEP, m_timedStep != 0);
        if (m_timedStep != 0)
            second.AddNumericRowById(res::IDS_CSR_PREP_TIMED_DURATION, 0, m_timedStepDuration,
                                     CStr(res::IDS_CSR_UNIT_SECONDS).GetText());
    }
    // With port heating this row is left out even if its own feature is on.
    if (features.IsEnabled(kFeatureExtraOption) && !heating)
        second.AddYesNoRow(res::IDS_CSR_PREP_EXTRA_OPTION, m_extraOption != 0);
    if (heating) second.AddRowById(res::IDS_CSR_PREP_ELEVATOR, EElevatorOperationReportText(m_elevator));
    return second.GetItem(last);
}

CStr EElevatorOperationReportText(std::int32_t value) {
    // Tested before the cast, so a negative value cannot wrap to a large unsigned offset. The
    // three text ids must stay consecutive: value 2 gives 8256 + 2 = 8258.
    if (value < 0 || value > 2) return CStr();
    return CStr(res::IDS_CSR_PREP_ELEVATOR_0 + static_cast<unsigned>(value));
}
