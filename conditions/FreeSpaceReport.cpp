// The analysis conditions' free-space settings in the conditions report.

#include "conditions/CGasAdsFreespace.h"

#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "resources/ids/FreeSpace.h"

namespace {

// The cold free space holds a correction of -10 to 10 instead of a volume; no measuring settings.
constexpr std::int32_t kFsReportFeatureCorrectedCold = 1031;
// The instrument reports system free spaces.
constexpr std::int32_t kFsReportFeatureSystem = 8208;

} // namespace

// Writes one table: a row naming the free-space type, followed by the settings that matter for
// that type. The table's item is linked after previous and returned; without a page nothing is
// built and previous is returned.
CReportDataItemBase* CGasAdsFreespace::AppendReport(CReportPageData* page, CReportDataItemBase* previous,
                                                    bool showLabels) const
{
    if (!page) return previous;
    // The features are those of the owner, so equal settings can give different rows under
    // different owners.
    const CSubsetOptions& features = GetOwnerFeatureSet(GetOwner());
    const bool corrected = features.IsEnabled(kFsReportFeatureCorrectedCold);
    const bool system = features.IsEnabled(kFsReportFeatureSystem);
    CLabelValueTable table =
        CLabelValueTable::Create(showLabels, page, CTableCellText(CStr(res::IDS_FSR_TITLE), {}), 75, 775);
    switch (m_type) {
    case FreeSpaceMeasured:
        table.AddRowById(res::IDS_FSR_MEASURED, CStr());
        // With a corrected cold value just the type's name is written.
        if (!corrected) {
            table.AddYesNoRow(res::IDS_FSR_MEASURE_OPTION, m_measure != 0);
            table.AddQuantityRowById(res::IDS_FSR_EVAC_TIME, m_evacuationTime, nullptr);
            table.AddYesNoRow(res::IDS_FSR_OUTGAS_TEST, m_outgasTest != 0);
            // The duration has a meaning only while the test is on.
            if (m_outgasTest != 0) table.AddQuantityRowById(res::IDS_FSR_OUTGAS_DURATION, m_outgasDuration, nullptr);
        }
        break;
    case FreeSpaceMeasuredSecondMethod:
        table.AddRowById(res::IDS_FSR_SECOND_METHOD, CStr());
        table.AddQuantityRowById(res::IDS_FSR_EVAC_TIME, m_secondEvacuationTime, nullptr);
        table.AddQuantityRowById(res::IDS_FSR_SECOND_WARM, m_secondWarm, nullptr);
        table.AddQuantityRowById(res::IDS_FSR_SECOND_COLD, m_secondCold, nullptr);
        break;
    case FreeSpaceEntered:
        table.AddRowById(res::IDS_FSR_ENTERED, CStr());
        // A correction has no warm part, so the warm row is left out and the cold row carries the
        // correction.
        if (!corrected)
            table.AddQuantityRowById(system ? res::IDS_FSR_WARM_SYSTEM : res::IDS_FSR_WARM, m_warm, nullptr);
        // The system feature changes the label alone; the value printed is the same member.
        table.AddQuantityRowById(system ? res::IDS_FSR_COLD_SYSTEM : res::IDS_FSR_COLD, m_cold, nullptr);
        break;
    // Only the type is named; the values entered for it are not printed here.
    case FreeSpaceEnteredCorrected:
        table.AddRowById(res::IDS_FSR_CORRECTED, CStr());
        break;
    // Both types share one text, so the report does not tell a tube from a blank.
    case FreeSpaceFromTube:
    case FreeSpaceFromBlank:
        table.AddRowById(res::IDS_FSR_CALCULATED, CStr());
        break;
    case FreeSpaceMeasuredAfter:
        table.AddRowById(res::IDS_FSR_MEASURED_AFTER, CStr());
        break;
    case FreeSpaceNone:
        table.AddRowById(res::IDS_FSR_NONE, CStr());
        break;
    // An unknown type leaves a table with its title and no rows.
    default:
        break;
    }
    return table.GetItem(previous);
}
