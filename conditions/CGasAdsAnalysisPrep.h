#pragma once
// The preparation section of the analysis conditions: how the sample is made ready on the
// analysis port (evacuation, target vacuum and time, an optional timed step, heating with its
// step table, the elevator) and which gas backfills it. The stream carries every member
// whatever the instrument family shows.

#include "datafiles/CLinkSubsetOptions.h"
#include "degas/CDegasTable.h"
#include "degas/DegasQuantityTypes.h"
#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "foundation/QuantityTypes.h"

#include <cstdint>

class CPrepBackfillAdsorptiveData;
class CReportDataItemBase;
class CReportPageData;
class CReportTableData;

class CGasAdsAnalysisPrep : public CDataContainer, public CLinkSubsetOptions {
public:
    enum EElevatorOperation : std::int32_t {
        ElevatorOperation0 = 0,
        ElevatorOperation1 = 1,
        ElevatorOperation2 = 2,
    };
    static constexpr std::uint8_t kVersion = 8;
    // The narrow target-vacuum limits of the families that have it.
    static constexpr std::int32_t kFeatureNarrowTargetVacuum = 1058;
    static constexpr std::uint16_t kStepTableKind = 3;
    // The features that choose the report's rows.
    static constexpr std::int32_t kFeaturePerMinuteRate = 1030;
    static constexpr std::int32_t kFeatureTimedStep = 1033;
    static constexpr std::int32_t kFeatureEvacuationRate = 1036;
    static constexpr std::int32_t kFeatureExtraOption = 1037;
    static constexpr std::int32_t kFeatureEvacuationPressure = 1039;
    static constexpr std::int32_t kFeaturePortHeating = 1041;

    // The target vacuum's descriptor follows the owner's feature set now and for the object's life.
    CGasAdsAnalysisPrep(CCoordSubset* owner, CPrepBackfillAdsorptiveData* adsorptive);

    // Every member to its default, the step table emptied; the adsorptive record stays.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    CPrepBackfillAdsorptiveData* GetAdsorptive() const { return m_adsorptive; }

    // Two tables on `page` below `previous` (with heating on, the step table between them):
    // the evacuation, vacuum, time and heating rows the features choose, then the timed step,
    // extra option and elevator. The second table's item, or null without a page.
    CReportTableData* AddToReport(CReportPageData* page, CReportDataItemBase* previous, bool showLabels) const;

    std::int16_t m_fastEvacuation = 0;
    double m_evacuationRate = 5.0;
    double m_evacuationPressure = 5.0;
    double m_evacuationTime = 0.1;
    std::int16_t m_extendedVacuumLimit = 0;
    std::int16_t m_timedStep = 0;
    std::uint16_t m_timedStepDuration = 120;
    DVacSet m_vacuumSetPoint;
    TFormattedNumeric<double> m_targetVacuum;
    std::int16_t m_extraOption = 0;
    double m_evacuationRatePerMinute = 300.0;
    std::int16_t m_heating = 0;
    DDVTempTarget m_heatTarget;
    DHeatingMantleRampRate m_heatRampRate;
    DDVHoldPress m_holdPressure;
    CDegasTable m_stepTable{kStepTableKind};
    EElevatorOperation m_elevator = ElevatorOperation0;

private:
    void ResetHeating();

    CPrepBackfillAdsorptiveData* m_adsorptive;
};

// Texts 3454, 3456, 3457, else 3433.
CStr EElevatorOperationName(std::int32_t value);
// The report's texts 8256 to 8258, else empty.
CStr EElevatorOperationReportText(std::int32_t value);
