// The collected data's report items: the header table, the Po/T and free-space tables of the
// collection and the points.

#include "conditions/CFreeSpace.h"
#include "conditions/CGasCollFreespace.h"
#include "conditions/CGasCollPoAndT.h"
#include "conditions/CGasCollPressTable.h"
#include "conditions/CPoAndT.h"
#include "datafiles/CSampleInformationBase.h"
#include "datafiles/CSubsetOptions.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "report/model/CExportOptions.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "resources/ids/FreeSpace.h"
#include "resources/ids/SampleReport.h"
#include "sample/CReportOptionsSubset.h"
#include "sampledocument/CGasAdsCollectedData.h"

namespace {

constexpr std::int32_t kCdRptFeaturePortVolume = 8210;

} // namespace

// Both results are set to 0 before anything can return, so a caller without a free-space model
// gets zeros, which the free-space table then shows as volumes.
void CGasAdsCollectedData::GetFreeSpaceValues(double& warm, double& cold, bool withCorrection) const {
    warm = 0.0;
    cold = 0.0;
    const std::shared_ptr<CPoAndT> source = GetPoAndTSource();
    const std::shared_ptr<CFreeSpace> model = GetFreeSpaceModel(source.get());
    if (!model) return;
    warm = model->GetWarmFreeSpace(withCorrection);
    cold = model->GetColdFreeSpace(withCorrection);
}

// Chains the items in the order header, Po and temperature, free space, points: each part receives
// the item before it and hands on its own last one. Without a page the first three are skipped,
// but the recalculation and the call for the points still take place.
CReportDataItemBase* CGasAdsCollectedData::AddReportItems(CReportPageData* page, CReportModel* model,
                                                          const CExportOptions& options, CReportDataItemBase* previous) {
    const bool labels = options.withHeadings != 0;
    CReportDataItemBase* last = previous;
    if (page && options.withContents != 0) {
        CLabelValueTable table = CLabelValueTable::Create(labels, page, CTableCellText(), 75, 775);
        table.AddRowById(res::IDS_CD_RPT_STARTED, GetStartTimeText());
        table.AddRowById(res::IDS_CD_RPT_COMPLETED, GetEndTimeText());
        const char16_t code = GetModelCode();
        // A model code of 0 gives an empty cell instead of a text holding a null character.
        table.AddRowById(res::IDS_CD_RPT_MODEL, code ? CStr(std::u16string(1, code)) : CStr());
        table.AddNumericRowById(res::IDS_CD_RPT_INSTRUMENT, 0, GetInstrumentNumber(), nullptr);
        table.AddRowById(res::IDS_CD_RPT_SERIAL, GetSerialNumber());
        table.AddYesNoRow(res::IDS_CD_RPT_OPTION, GetOptionFlag() != 0);
        last = table.GetItem(last);
    }
    if (page && options.withDetailsB != 0) {
        last = m_poAndT->AddReportItems(page, m_pressureTable->GetPoints().OmitsRelativeColumn(), last, 0,
                                        options.withHeadings);
        last = AddFreeSpaceTable(page, model, last, labels);
    }
    // Writes the calculated columns into the stored rows, so it has to run before the points table
    // is made from them. It also means that producing a report changes the collected data.
    Recalculate(m_reportOptions ? static_cast<std::uint8_t>(m_reportOptions->GetThermalTranspiration() != 0) : 0);
    const bool entered = m_information && m_information->collectedDataType != 0;
    CReportDataItemBase* points = m_pressureTable->AddReportItems(page, last, entered, &options);
    // When the points add no item, the last one before them is returned, so the caller's chain
    // does not break.
    return points ? points : last;
}

// Both volumes are taken with the correction applied, and the free-space type decides which of
// them get a row. Without a page nothing is added and the previous item comes back.
CReportDataItemBase* CGasAdsCollectedData::AddFreeSpaceTable(CReportPageData* page, CReportModel*,
                                                             CReportDataItemBase* previous, bool showLabels) const {
    if (!page) return previous;
    const bool refProp = UsesRefProp();
    const bool corrected = FeatureOn(kFeatureOldConversions);
    const CStr warmLabel(refProp ? res::IDS_FSR_WARM_SYSTEM : res::IDS_FSR_WARM);
    // RefProp decides first: with it and the old conversions both on, the cold volume carries the
    // system label, not the corrected one.
    const CStr coldLabel(refProp ? res::IDS_FSR_COLD_SYSTEM : corrected ? res::IDS_CD_RPT_CORRECTED_COLD : res::IDS_FSR_COLD);
    double warmValue = 0.0;
    double coldValue = 0.0;
    GetFreeSpaceValues(warmValue, coldValue, true);
    const CStr warm = DFreespaceVolume(warmValue).FormatWithUnit();
    const CStr cold = DFreespaceVolume(coldValue).FormatWithUnit();

    CLabelValueTable table =
        CLabelValueTable::Create(showLabels, page, CTableCellText(CStr(res::IDS_FSR_TITLE), {}), 75, 775);
    const std::uint16_t mode = m_freeSpace->m_type;
    // Writes the mode text in a row without label, then the warm volume if asked for, then the
    // cold one.
    auto modeRows = [&](unsigned modeText, bool warmRow) {
        table.AddRow(CStr(), CStr(modeText));
        if (warmRow) table.AddRow(warmLabel, warm);
        table.AddRow(coldLabel, cold);
    };
    switch (mode) {
    // With the old conversions on, the measured, entered and calculated modes show the cold volume
    // alone; the second method keeps its warm row either way.
    case FreeSpaceMeasured: modeRows(res::IDS_FSR_MEASURED, !corrected); break;
    case FreeSpaceMeasuredSecondMethod: modeRows(res::IDS_FSR_SECOND_METHOD, true); break;
    case FreeSpaceEntered: modeRows(res::IDS_FSR_ENTERED, !corrected); break;
    case FreeSpaceEnteredCorrected: table.AddRowById(res::IDS_FSR_CORRECTED, cold); break;
    case FreeSpaceFromTube:
    case FreeSpaceFromBlank: modeRows(res::IDS_FSR_CALCULATED, !corrected); break;
    case FreeSpaceMeasuredAfter:
        table.AddRow(CStr(), CStr(res::IDS_FSR_MEASURED_AFTER));
        table.AddRowById(res::IDS_CD_RPT_CORRECTED_COLD, cold);
        break;
    case FreeSpaceNone: table.AddRow(CStr(), CStr(res::IDS_FSR_NONE)); break;
    default: break;
    }
    if (FeatureOn(kCdRptFeaturePortVolume))
        table.AddRowById(res::IDS_CD_RPT_PORT_VOLUME, m_freeSpace->m_portVolume.FormatWithUnit());
    CReportDataItemBase* item = table.GetItem(previous);
    // Only an entered corrected free space adds a report of its own, placed after this table; if
    // it yields no item, this table stays the last one.
    if (mode != FreeSpaceEnteredCorrected) return item;
    CReportDataItemBase* own = m_freeSpace->AppendReport(page, item, showLabels);
    return own ? own : item;
}
