#pragma once
// The backfill section of the analysis conditions: whether the sample is backfilled, whether
// at the end of the analysis, and with which gas. Families that describe the gas in full use
// the terminal backfill adsorptive record instead of the name; the conditions own that record.

#include "datafiles/CLinkSubsetOptions.h"
#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

#include <cstdint>

class CReportDataItemBase;
class CReportPageData;
class CReportTableData;
class CTermBackfillAdsorptiveData;

class CGasAdsAnalysisBackf : public CDataContainer, public CLinkSubsetOptions {
public:
    static constexpr std::uint8_t kVersion = 3;
    static constexpr int kNarrowNameBytes = 16;
    static constexpr std::int32_t kFeatureAdsorptiveGas = 1046;

    CGasAdsAnalysisBackf(CCoordSubset* owner, CTermBackfillAdsorptiveData* adsorptive);

    // Both flags 1, the name "N2"; the adsorptive record stays.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // Selector 0 is helium, anything else nitrogen (the oldest records and the conditions'
    // old layout store the gas so).
    void SetGasFromSelector(std::uint16_t selector);
    CTermBackfillAdsorptiveData* GetAdsorptive() const { return m_adsorptive; }

    // The flags and, while the terminal backfill is on, the gas: with feature 1046 the full
    // name of the terminal backfill adsorptive and no backfill-flag row. The table's item, or
    // null without a page.
    CReportTableData* AddToReport(CReportPageData* page, CReportDataItemBase* previous, bool showLabels) const;

    std::int16_t m_backfill = 1;
    std::int16_t m_terminalBackfill = 1;
    CStr m_gasName = u"N2";

private:
    CTermBackfillAdsorptiveData* m_adsorptive;
};
