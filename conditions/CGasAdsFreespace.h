#pragma once
// The free-space section of the analysis conditions: how the free space of an analysis is
// obtained (the type) and the values the types need: evacuation time and outgas test of a
// measurement, warm and cold values entered, and the same for the second method.

#include "conditions/EnumFreeSpaceType.h"
#include "datafiles/CLinkSubsetOptions.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

#include <cstdint>

class CReportDataItemBase;
class CReportPageData;

class CGasAdsFreespace : public CDataContainer, public CLinkSubsetOptions {
public:
    static constexpr std::uint8_t kVersion = 5;
    static constexpr double kDefaultWarm = 16.0;
    static constexpr double kDefaultCold = 45.0;

    explicit CGasAdsFreespace(CCoordSubset* owner) : CLinkSubsetOptions(owner) { CGasAdsFreespace::Reset(); }

    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    // Versions 1 to 3 (the old 32-byte layout) renumber the type; version 1 also replaces a
    // value its format shows outside the limits by the default.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The second method's values for type 1, else the first ones.
    double GetWarmFreeSpaceValue() const;
    double GetColdFreeSpaceValue() const;

    // The settings of the type as a label/value table on `page` below `previous`; answers the
    // table's item (`previous` without a page).
    CReportDataItemBase* AppendReport(CReportPageData* page, CReportDataItemBase* previous, bool showLabels) const;

    EnumFreeSpaceType m_type = FreeSpaceMeasured;
    std::int16_t m_measure = 1;
    DEvacuationTime m_evacuationTime;
    std::int16_t m_outgasTest = 0;
    DOutgasDuration m_outgasDuration;
    DFreespaceVolume m_warm{kDefaultWarm};
    DFreespaceVolume m_cold{kDefaultCold};
    DEvacuationTime m_secondEvacuationTime;
    DFreespaceVolume m_secondWarm{kDefaultWarm};
    DFreespaceVolume m_secondCold{kDefaultCold};
};

// Texts 8710, 8711, 3460, 8712, 3461, "3461 (8714)", 8713; 3433 for any other value.
CStr EnumFreeSpaceTypeName(std::uint16_t value);
