// The Po and temperature table of the collected data's report items.

#include "conditions/CGasCollPoAndT.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/CPoAndT.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "foundation/CUnits.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "resources/ids/SampleReport.h"

#include <boost/format.hpp>

#include <iterator>

namespace {

// With this feature on, the readings of source 1 are left out of the report.
constexpr std::int32_t kPoTRptFeatureNoReadings1 = 1032;

CStr PoTRptFormat(unsigned id, const CStr& unit) { return CStr(FormatFromResource(id) % unit); }

CStr PoTRptSourceText(std::uint16_t source) {
    // Indexed by the Po source code, 0 to 8, so the order is that of the codes and must not be
    // sorted. A code of 9 or more gives an empty text.
    static constexpr unsigned kTexts[] = {6232, 6330, 8260, 6236, 6235, 6331, 8259, 6234, 8261};
    return source < std::size(kTexts) ? CStr(kTexts[source]) : CStr();
}

} // namespace

// Adds the summary table and then, for sources that have them, the readings. Returns the last item
// added, to which the caller links the next one; without a Po and temperature source, previous
// comes back unchanged.
CReportDataItemBase* CGasCollPoAndT::AddReportItems(CReportPageData* page, bool, CReportDataItemBase* previous, int,
                                                    std::uint16_t showLabels) const {
    std::shared_ptr<CPoAndT> source;
    GetPoAndT(source);
    if (!source) return previous;
    const CStr unit = UT_GasPo().GetLabel();
    const bool labels = showLabels != 0;
    CLabelValueTable table =
        CLabelValueTable::Create(labels, page, CTableCellText(PoTRptFormat(res::IDS_POT_RPT_TITLE, unit), {}), 75, 775);
    table.AddRow(PoTRptFormat(res::IDS_POT_RPT_SOURCE, unit), PoTRptSourceText(m_poSource));
    table.AddRow(PoTRptFormat(res::IDS_POT_RPT_VALUE, unit), DPoPress(source->GetPo()).FormatWithUnit());
    // Only this source depends on a tube gas; when none is held the row stays with an empty cell.
    if (m_poSource == PoFromPsatTube)
        table.AddRowById(res::IDS_POT_RPT_ADSORPTIVE, m_psat ? m_psat->GetData().Name : CStr());
    // Other codes leave the text empty, but the row is still written.
    CStr temperatureSource;
    if (m_tempSource == 0) temperatureSource = CStr(6232u);
    else if (m_tempSource == 1) temperatureSource = PoTRptFormat(res::IDS_POT_RPT_TEMP_FROM, unit);
    table.AddRowById(res::IDS_POT_RPT_TEMP_SOURCE, temperatureSource);
    table.AddRowById(res::IDS_POT_RPT_BATH, DBathTemp(source->GetAnalysisTemperature()).FormatWithUnit());
    if (FeatureOn(kFeatureAmbient)) table.AddRowById(res::IDS_POT_RPT_AMBIENT, m_ambient.FormatWithUnit());
    CReportDataItemBase* summary = table.GetItem(previous);

    const PoTable* readings = nullptr;
    // Sources 5 and 6 share one readings table. Sources 0, 4 and 7 have none, so their report ends
    // with the summary.
    switch (m_poSource) {
    case 1: readings = FeatureOn(kPoTRptFeatureNoReadings1) ? nullptr : &m_readings1; break;
    case 2: readings = &m_readings2; break;
    case 3: readings = &m_readings3; break;
    case 5:
    case 6: readings = &m_readings5; break;
    case 8: readings = &m_readings8; break;
    default: break;
    }
    if (!readings) return summary;
    CReportDataItemBase* added = readings->AddToReport(page, summary, labels);
    // When the readings add no item, the summary remains the end of the chain.
    return added ? added : summary;
}
