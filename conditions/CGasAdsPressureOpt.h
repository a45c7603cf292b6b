#pragma once
// The pressure options of the analysis conditions: two low-pressure dose groups (the second
// with its pressure range), the maximum volume increment, the pressure tolerances, the maximum
// number of decants and the high-pressure equilibration delay.

#include "datafiles/CLinkSubsetOptions.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CDataContainer.h"

#include <cstdint>

class CReportDataItemBase;
class CReportPageData;
class CReportTableData;

class CGasAdsPressureOpt : public CDataContainer, public CLinkSubsetOptions {
public:
    static constexpr std::uint8_t kVersion = 5;
    static constexpr double kDefaultDoseAmount = 0.01;
    static constexpr std::int32_t kFeatureRanges = 1046;
    static constexpr std::int32_t kFeatureLowPressureGroup = 1034;

    explicit CGasAdsPressureOpt(CCoordSubset* owner) : CLinkSubsetOptions(owner) { CGasAdsPressureOpt::Reset(); }

    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    // The stream order is the second dose group, the first, the volume increment and
    // tolerances, then the decants (from version 5) and the delay (from version 4).
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The settings as one table on `page` below `previous`; `absolute` is the conditions'
    // absolute-pressure flag, which leaves out the high-pressure delay. The table's item, or
    // null without a page.
    CReportTableData* AppendReportSettings(CReportPageData* page, CReportDataItemBase* previous, bool showLabels,
                                           bool absolute) const;

    // First low-pressure dose group.
    std::int16_t m_firstDoseOn = 0;
    double m_firstDoseAmount = kDefaultDoseAmount;
    // Maximum volume increment and the tolerances.
    std::int16_t m_maxVolumeIncOn = 0;
    double m_maxVolumeInc = 25.0;
    double m_absTolerance = 5.0;
    double m_relTolerancePercent = 5.0;
    // Second low-pressure dose group with its range.
    std::int16_t m_secondDoseOn = 0;
    double m_secondDoseAmount = kDefaultDoseAmount;
    double m_rangeMin = 0.0;
    double m_rangeMax = 999.0;
    DMaxDecants m_maxDecants;
    DHighPressureEquilDelay m_highPressureDelay;
};
