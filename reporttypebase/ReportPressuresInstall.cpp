/*
 * Turns a report kind's request to edit its pressures into one of two modal dialogs. The data set,
 * when there is one, is wrapped in an adapter that gives the dialog its points table and tells
 * whether its pressures run high. Installing hands the runner to the report kinds as a plain
 * function.
 */
#include "reporttypebase/ReportPressuresInstall.h"

#include "conditions/editors/CReportPressuresDialog.h"
#include "conditions/editors/IReportPressureOptions.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "reporttypebase/CReportType.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/IGADSample.h"
#include "resources/ids/ConditionsEditors.h"

namespace {
constexpr std::int32_t kReportPressuresHighRangeFeature = 8208;

// The report options of one data set: its copy of the collected points, which the report kind
// commits to the sample once the dialog is confirmed.
class CDataSetReportPressureOptions : public IReportPressureOptions {
public:
    // Holds a reference only, so the data set must outlive the adapter; edits of the table reach
    // the data set's own points.
    explicit CDataSetReportPressureOptions(GAD& dataSet) : m_dataSet(dataSet) {}
    CPressureTableBase* GetReportPressureTable() override { return &m_dataSet.points; }
    bool IsHighRange() const override {
        const IGADSample* sample = m_dataSet.GetSample();
        if (!sample) return false;
        // Either sign is enough: the feature switched on for the section's owner, or the kind of
        // the collected data.
        return GetOwnerFeatureSet(sample->GetReportOptionsSection()).IsEnabled(kReportPressuresHighRangeFeature) ||
               sample->IsFluidLibraryDataKind();
    }

private:
    GAD& m_dataSet;
};
} // namespace

bool RunReportPressuresDialog(SReportPressuresRequest& request) {
    if (!request.range) return false;
    // Declared before the dialogs, which get a bare pointer to it; it stays null for a request
    // without a data set.
    std::unique_ptr<CDataSetReportPressureOptions> options;
    if (request.dataSet) options = std::make_unique<CDataSetReportPressureOptions>(*request.dataSet);
    // Null when the second table is of another type, and the plain dialog then runs.
    auto* interpTable = dynamic_cast<CPressureTableBase*>(request.second);
    if (interpTable && request.value) {
        CReportPressuresDialogBET dialog(request.parent, res::IDD_REPORT_PRESSURES_BET, options.get(), request.reportId,
                                         request.reportName, request.range, interpTable, request.value);
        return dialog.RunModal();
    }
    CReportPressuresDialog dialog(request.parent, res::IDD_REPORT_PRESSURES, options.get(), request.reportId,
                                  request.reportName, request.range);
    return dialog.RunModal();
}

void InstallReportPressuresDialogs() { CReportType::SetReportPressuresDialog(&RunReportPressuresDialog); }
