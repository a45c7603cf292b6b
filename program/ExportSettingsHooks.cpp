// File > Export's settings of whole documents: each document kind the export can open puts its
// own settings report on the page, under its heading when headings are asked for.

#include "program/InstallSubsystems.h"

#include "adsorptive/CAdsorptiveDataSubset.h"
#include "conditions/CGasAdsAnalysisCond.h"
#include "degas/CDegasCond.h"
#include "report/model/CExportOptions.h"
#include "report/model/CReportOptionsBase.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTextData.h"
#include "reporteditors/CExportOptionsEditor.h"
#include "resources/ids/Degas.h"
#include "resources/ids/ReportModel.h"
#include "resources/ids/Sample.h"
#include "resources/ids/SampleReport.h"
#include "sample/CSampleTube.h"
#include "sampledocument/CGasAdsSample.h"
#include "samplereport/SampleReport.h"

namespace {

// Null when headings are off. The document kinds below receive the result as the item their rows
// follow, so they have to accept null.
CReportDataItemBase* ExportHeading(const CExportOptions& options, unsigned id, CReportPageData& page, CReportModel& model) {
    return options.withHeadings != 0 ? AddReportHeading(id, &page, &model, nullptr) : nullptr;
}

} // namespace

// Tries the kinds in turn and the first cast that fits does the whole job; the early returns keep
// a document from being reported twice.
void ReportDocumentSettings(CCoordSubset& document, CReportModel& model, CReportPageData& page,
                            const CExportOptions& options) {
    // The sample (and the method, its kind) decides per flag which of its sections go.
    if (auto* sample = dynamic_cast<CGasAdsSample*>(&document)) {
        // Gets no heading from here, only the options, from which it works out its own sections.
        sample->AddToReport(&page, &model, options, nullptr);
        return;
    }
    if (auto* conditions = dynamic_cast<CGasAdsAnalysisCond*>(&document)) {
        // The heading is an argument, so it is on the page before the conditions add their first
        // row.
        conditions->AddToReport(&page, &model, options, ExportHeading(options, res::IDS_SMP_RPT_CONDITIONS, page, model));
        return;
    }
    if (auto* degas = dynamic_cast<CDegasCond*>(&document)) {
        degas->AddToReport(page, options.withHeadings != 0,
                           ExportHeading(options, res::IDS_DEGAS_DEFAULT_COMMENT, page, model));
        return;
    }
    if (auto* tube = dynamic_cast<CSampleTube*>(&document)) {
        tube->AddReportLines(&page, ExportHeading(options, res::IDS_TUBE_DEFAULT_NAME, page, model));
        return;
    }
    // 0 means no heading is known for this kind. Such a document still gets its rows, only without
    // a title, so a new kind works here before it has a case of its own.
    unsigned heading = 0;
    if (dynamic_cast<CAdsorptiveDataSubset*>(&document)) heading = res::IDS_SMP_RPT_ADSORPTIVE;
    else if (dynamic_cast<CReportOptionsBase*>(&document)) heading = res::IDS_REPORT_OPTIONS_DEFAULT_COMMENT;
    CReportDataItemBase* previous = heading != 0 ? ExportHeading(options, heading, page, model) : nullptr;
    // The general way, through the base class: adsorptive data and report options arrive here with
    // their heading as the previous item.
    document.AddReportRows(&page, 0, nullptr, previous);
}

void InstallExportSettingsReporter() { SetExportSettingsReporter(ReportDocumentSettings); }
