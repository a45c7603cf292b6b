/*
 * Stores two backfill flags and a gas name, reads them from three record layouts and prints them
 * as a small table. The owner's feature set decides whether the report takes the gas from the
 * linked adsorptive record or from the stored name.
 */
#include "conditions/CGasAdsAnalysisBackf.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "foundation/BinaryStream.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "resources/ids/ConditionSectionReports.h"

#include <istream>
#include <ostream>

// The record is kept as a bare pointer and is not deleted here, so it must outlive this section's
// use of it.
CGasAdsAnalysisBackf::CGasAdsAnalysisBackf(CCoordSubset* owner, CTermBackfillAdsorptiveData* adsorptive)
    : CLinkSubsetOptions(owner), m_adsorptive(adsorptive) {}

void CGasAdsAnalysisBackf::Reset() {
    m_backfill = 1;
    m_terminalBackfill = 1;
    m_gasName = u"N2";
}

void CGasAdsAnalysisBackf::SetGasFromSelector(std::uint16_t selector) { m_gasName = selector == 0 ? u"He" : u"N2"; }

// The flags lead in each layout; the gas follows as a selector in version 1, as 16 bytes of narrow
// text in version 2 and as a full string otherwise.
bool CGasAdsAnalysisBackf::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    if (!ReadLE(in, m_backfill) || !ReadLE(in, m_terminalBackfill)) return false;
    if (v == 1) {
        std::uint16_t selector = 0;
        if (!ReadLE(in, selector)) return false;
        SetGasFromSelector(selector);
    } else if (v == 2) {
        m_gasName.ReadNarrowText(in, kNarrowNameBytes);
    } else {
        m_gasName.Read(in);
    }
    return in.good();
}

// Must stay in step with the last branch of ReadBody, which reads this layout back.
bool CGasAdsAnalysisBackf::WriteBody(std::ostream& out) const {
    WriteLE(out, m_backfill);
    WriteLE(out, m_terminalBackfill);
    m_gasName.Write(out);
    return out.good();
}

CReportTableData* CGasAdsAnalysisBackf::AddToReport(CReportPageData* page, CReportDataItemBase* previous,
                                                    bool showLabels) const {
    if (!page) return nullptr;
    // Asked anew for each report, so a change in the owner's features shows in the next one.
    const bool adsorptive = GetOwnerFeatureSet(GetOwner()).IsEnabled(kFeatureAdsorptiveGas);
    const unsigned title = adsorptive ? res::IDS_CSR_BACKF_TITLE_ADSORPTIVE : res::IDS_CSR_BACKF_TITLE;
    CLabelValueTable table = CLabelValueTable::Create(showLabels, page, CTableCellText(CStr(title), {}), 75, 775);
    if (!adsorptive) table.AddYesNoRow(res::IDS_CSR_BACKF_FLAG, m_backfill != 0);
    table.AddYesNoRow(res::IDS_CSR_BACKF_TERMINAL, m_terminalBackfill != 0);
    // The gas row depends on the terminal flag alone; the general backfill flag does not bring it
    // in.
    if (m_terminalBackfill != 0) {
        // Conditions always hand the record over; a section without one shows its stored name.
        const bool full = adsorptive && m_adsorptive != nullptr;
        table.AddRowById(res::IDS_CSR_BACKFILL_GAS, full ? m_adsorptive->GetComment() : m_gasName);
    }
    return table.GetItem(previous);
}
