// The analysis conditions' report table and the items of their nested sections.

#include "conditions/CGasAdsAnalysisCond.h"

#include "datafiles/CSubsetOptions.h"
#include "report/model/CExportOptions.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "resources/ids/Foundation.h"
#include "resources/ids/SampleReport.h"

namespace {

// These option numbers go to the owner's feature set, and each one switches a row or a nested
// section of the report below.
constexpr std::int32_t kAncRptFeatureAbsolute = 1025;
constexpr std::int32_t kAncRptFeatureSwitch = 1026;
constexpr std::int32_t kAncRptFeatureBackfill = 1027;
constexpr std::int32_t kAncRptFeatureCollectType = 1028;
constexpr std::int32_t kAncRptFeatureRanges = 1046;
constexpr std::int32_t kAncRptFeatureDosing = 8204;

// Keeps `last` when a section had nothing to add.
CReportDataItemBase* AncRptChain(CReportDataItemBase* added, CReportDataItemBase* last) { return added ? added : last; }

} // namespace

// Builds the conditions' own table and then appends the nested sections behind it. Each section
// gets the item before it as its predecessor and hands back its own, so `last` is the tail of the
// chain and the return value. Without a page nothing is built and `previous` comes back.
CReportDataItemBase* CGasAdsAnalysisCond::BuildReportTable(CReportPageData* page, CReportModel*,
                                                           const CExportOptions& options, CReportDataItemBase* previous,
                                                           bool titleRow) const {
    if (!page) return previous;
    CExportOptions working(options);
    // Changed in a copy, since the caller's options are const; the copy is what the pressure table
    // receives further down.
    working.withDetailsB = 0;
    const bool labels = working.withHeadings != 0;
    const CSubsetOptions& features = GetFeatureSet();
    const bool byTable = m_collectType == eCollectByPressureTable;
    const bool absolute = m_absolutePressures != 0;

    CLabelValueTable table = CLabelValueTable::Create(labels, page, CTableCellText(), 75, 775);
    if (titleRow) {
        table.AddRowById(res::IDS_ANC_RPT_TITLE, m_title);
        if (features.IsEnabled(kAncRptFeatureCollectType))
            table.AddRowByIds(res::IDS_ANC_RPT_COLLECT_TYPE, byTable ? res::IDS_ANC_RPT_BY_TABLE : res::IDS_ANC_RPT_BY_DOSING);
        if (features.IsEnabled(kAncRptFeatureAbsolute)) table.AddYesNoRow(res::IDS_ANC_RPT_ABSOLUTE, absolute);
        if (features.IsEnabled(kAncRptFeatureSwitch)) table.AddYesNoRow(res::IDS_ANC_RPT_SWITCH, m_switch8682 != 0);
    } else {
        // Without the title row the table is a bare heading: title, collect type and both flags
        // are left out.
        table.AddRowById(res::IDS_ANC_RPT_HEADING, CStr());
    }
    CReportDataItemBase* last = table.GetItem(previous);

    const bool ranges = features.IsEnabled(kAncRptFeatureRanges);
    // The targets are listed only when the extra contents are asked for and the collection runs by
    // pressure table.
    if (working.withContentsExtra != 0 && byTable)
        last = AncRptChain(m_pressureTable.AddTargetsReportTable(page, last, absolute, ranges, &working), last);
    last = AncRptChain(m_preparation.AddToReport(page, last, labels), last);
    last = AncRptChain(m_freeSpace.AppendReport(page, last, labels), last);
    last = AncRptChain(m_poAndT.AddToReport(page, last, labels), last);
    if (features.IsEnabled(kAncRptFeatureDosing)) {
        // Dosing and pressure options exclude each other: the collect type decides which one is
        // reported.
        if (!byTable) last = AncRptChain(m_dosing.AppendReportSettings(page, last, labels), last);
        else last = AncRptChain(m_pressureOptions.AppendReportSettings(page, last, labels, absolute), last);
    }
    // With the ranges feature on this section is dropped; the same flag has already gone to the
    // pressure table.
    if (!ranges) last = AncRptChain(m_equilibration.AddToReport(page, last, labels, absolute), last);
    if (features.IsEnabled(kAncRptFeatureBackfill)) last = AncRptChain(m_backfill.AddToReport(page, last, labels), last);
    return last;
}

CReportDataItemBase* CGasAdsAnalysisCond::AddToReport(CReportPageData* page, CReportModel* model,
                                                      const CExportOptions& options,
                                                      CReportDataItemBase* previous) const {
    // The public entry asks for the full table, with the title and setting rows.
    return BuildReportTable(page, model, options, previous, true);
}
