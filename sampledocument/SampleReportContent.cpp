// The sample's report side: its sections in a report or export, its conditions in the options
// report, its own report through the generator and the flat list of its report kinds' parts.

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/EnumFreeSpaceType.h"
#include "datafiles/CSubsetOptions.h"
#include "samplereport/SampleLogReport.h"
#include "samplereport/SampleReport.h"
#include "editor/containers/CContainer.h"
#include "degas/CDegasCond.h"
#include "report/model/CBaseReport.h"
#include "report/model/CExportOptions.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "reporttypebase/CInteractiveReport.h"
#include "reporttypebase/CReportType.h"
#include "resources/ids/Degas.h"
#include "resources/ids/ReportModel.h"
#include "resources/ids/Sample.h"
#include "resources/ids/SampleReport.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sample/CReportOptionsSubset.h"
#include "sample/CSampleTube.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsReportGen.h"
#include "sampledocument/CGasAdsSample.h"

#include <cstdio>
#include <memory>

namespace {

// Builds the sample's report content as a chain: `last` is the item added most recently, each
// section is added after it, and the end of the chain goes back to the caller. A section is
// written only if the sample has the subset behind it. The second half numbers the interactive
// parts of the report kinds as one flat list. Counting, naming and running a part walk the kinds
// in the same order, so an index means the same part in each, and the extra view methods pass that
// index straight on.
constexpr std::int32_t kSmpRptFeatureTube = 1035;
constexpr std::int32_t kSmpRptFeatureTranspiration = 8212;
constexpr ReportID kSmpRptIsothermId = 102;

// The heading when headings are shown; `last` otherwise.
CReportDataItemBase* SmpRptHeading(bool show, unsigned id, CReportPageData* page, CReportModel* model,
                                   CReportDataItemBase* last) {
    if (!show) return last;
    CReportDataItemBase* heading = AddReportHeading(id, page, model, last);
    // A null heading must not cut the chain, so the earlier item stays the one to follow.
    return heading ? heading : last;
}

// Keeps the chain whole when a section returns null: without it the next section would lose its
// place after the items already added.
CReportDataItemBase* SmpRptKeep(CReportDataItemBase* added, CReportDataItemBase* last) { return added ? added : last; }

// The settings list one set of free spaces, the one an analysis takes: the analysis conditions
// list theirs, the tube's own are taken only for free space from tube data.
bool SmpRptTubeFreeSpacesInForce(const CGasAdsAnalysisCond* conditions) {
    // With no conditions there is no other list of free spaces, so the tube's own are shown.
    return !conditions || conditions->m_freeSpace.m_type == FreeSpaceFromTube;
}

} // namespace

// The generator is only constructed and destroyed here; those two steps do all the work, so the
// otherwise unused local must stay.
void CGasAdsSample::GenerateReports(CReportModel& model) {
    CGasAdsReportGen generator(*this, &model);
}

// Three groups have their own switches: the sample's settings under withContents, the collected
// data under either detail flag, and the sample log. Their order in the report is the order of the
// code. With all of them off, `previous` comes back unchanged.
CReportDataItemBase* CGasAdsSample::AddToReport(CReportPageData* page, CReportModel* model,
                                                const CExportOptions& options, CReportDataItemBase* previous) {
    const bool headings = options.withHeadings != 0;
    CReportDataItemBase* last = previous;
    if (options.withContents != 0) {
        if (m_information) {
            last = SmpRptHeading(headings, res::IDS_SMP_RPT_INFORMATION, page, model, last);
            last = SmpRptKeep(m_information->AddReportRows(page, 0, nullptr, last), last);
        }
        // The tube needs its feature here, whereas AddConditionsToOptionsReport lists it whenever
        // there is one.
        if (m_tube && GetFeatureSet().IsEnabled(kSmpRptFeatureTube)) {
            last = SmpRptHeading(headings, res::IDS_TUBE_DEFAULT_NAME, page, model, last);
            last = SmpRptKeep(m_tube->AddReportLines(page, last, SmpRptTubeFreeSpacesInForce(m_conditions)), last);
        }
        // The degas section takes the page by reference, so a null page has to be ruled out before
        // the dereference.
        if (m_degas && page) {
            last = SmpRptHeading(headings, res::IDS_DEGAS_DEFAULT_COMMENT, page, model, last);
            last = SmpRptKeep(m_degas->AddToReport(*page, headings, last), last);
        }
        if (m_conditions) {
            last = SmpRptHeading(headings, res::IDS_SMP_RPT_CONDITIONS, page, model, last);
            // A data type of 0, or no information to tell the type, asks for the title row; the
            // heading of the data section below draws the same line between collected and entered.
            const bool titleRow = !m_information || m_information->collectedDataType == 0;
            last = SmpRptKeep(m_conditions->BuildReportTable(page, model, options, last, titleRow), last);
        }
        if (m_adsorptive) {
            last = SmpRptHeading(headings, res::IDS_SMP_RPT_ADSORPTIVE, page, model, last);
            last = SmpRptKeep(m_adsorptive->AddReportRows(page, 0, nullptr, last), last);
        }
        if (m_reportOptions) {
            last = SmpRptHeading(headings, res::IDS_REPORT_OPTIONS_DEFAULT_COMMENT, page, model, last);
            // Flag 1 shows the listing's labels as it shows the headings.
            CBaseReport listing;
            listing.SetEnabled(headings);
            last = SmpRptKeep(m_reportOptions->AddReportRows(page, 0, &listing, last), last);
        }
    }
    const std::uint16_t status = GetStatus();
    // Only status 1, 2 or 4 lets the data in: status 3 lists none even with both detail flags set.
    // One flag is enough to enter, and the options go along so that AddReportItems can still tell
    // the two apart.
    if ((status == 1 || status == 2 || status == 4) && (options.withDetailsA != 0 || options.withDetailsB != 0) &&
        m_collected) {
        const bool entered = m_information && m_information->collectedDataType != 0;
        last = SmpRptHeading(headings, entered ? res::IDS_SMP_RPT_ENTERED : res::IDS_SMP_RPT_COLLECTED, page, model, last);
        last = SmpRptKeep(m_collected->AddReportItems(page, model, options, last), last);
    }
    if (options.withSampleLog != 0) {
        // The title is added before the log is fetched, so with headings on it appears even when
        // there is no log to list.
        last = SmpRptHeading(headings, GetSampleLogTitleId(), page, model, last);
        // The shared pointer keeps the log alive while its table is built.
        if (const std::shared_ptr<CSampleLog> log = GetSampleLog(); log && page)
            last = SmpRptKeep(AddSampleLogTable(*log, page, last), last);
    }
    return last;
}

// Sets headings and both detail flags, leaves the other options at their defaults, and starts a
// new chain, as there is no previous item.
CReportDataItemBase* CGasAdsSample::AddToReportDefault(CReportPageData* page, CReportModel* model) {
    CExportOptions options;
    options.withHeadings = 1;
    options.withDetailsA = 1;
    options.withDetailsB = 1;
    return AddToReport(page, model, options, nullptr);
}

// Follows the same chain as AddToReport, but headings are always shown and neither collected data
// nor the log is listed. The options made here reach only the analysis conditions; they don't
// steer the other sections.
CReportDataItemBase* CGasAdsSample::AddConditionsToOptionsReport(CReportPageData* page, CReportModel* model,
                                                                 CReportDataItemBase* previous) {
    CExportOptions options;
    options.withHeadings = 1;
    options.withContents = 1;
    options.withContentsExtra = 1;
    CReportDataItemBase* last = previous;
    if (m_information) {
        last = SmpRptHeading(true, res::IDS_SMP_RPT_INFORMATION, page, model, last);
        last = SmpRptKeep(m_information->AddReportRows(page, 0, nullptr, last), last);
    }
    if (m_tube) {
        last = SmpRptHeading(true, res::IDS_TUBE_DEFAULT_NAME, page, model, last);
        last = SmpRptKeep(m_tube->AddReportLines(page, last, SmpRptTubeFreeSpacesInForce(m_conditions)), last);
    }
    if (m_degas && page) {
        last = SmpRptHeading(true, res::IDS_DEGAS_DEFAULT_COMMENT, page, model, last);
        last = SmpRptKeep(m_degas->AddToReport(*page, true, last), last);
    }
    if (m_conditions) {
        last = SmpRptHeading(true, res::IDS_SMP_RPT_CONDITIONS, page, model, last);
        last = SmpRptKeep(m_conditions->AddToReport(page, model, options, last), last);
    }
    if (m_adsorptive) {
        last = SmpRptHeading(true, res::IDS_SMP_RPT_ADSORPTIVE, page, model, last);
        last = SmpRptKeep(m_adsorptive->AddReportRows(page, 0, nullptr, last), last);
    }
    // Of the report options only the tube diameter is listed, and only with the feature enabled
    // and the correction switched on; otherwise the heading is left out too.
    if (page && m_reportOptions && GetFeatureSet().IsEnabled(kSmpRptFeatureTranspiration) &&
        m_reportOptions->GetThermalTranspiration() != 0) {
        last = SmpRptHeading(true, res::IDS_REPORT_OPTIONS_DEFAULT_COMMENT, page, model, last);
        CLabelValueTable table = CLabelValueTable::Create(
            true, page, CTableCellText(CStr(res::IDS_SMP_RPT_TRANSPIRATION), {}), 75, 775);
        // The trailing space in the format separates number and unit: a diameter of 9.53 gives
        // "9.53 " before the unit text is joined on.
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%.2f ", m_reportOptions->GetTubeDiameter());
        table.AddRowById(res::IDS_SMP_RPT_TUBE_DIAMETER, CStr::FromUtf8(buffer) + CStr(res::IDS_SMP_RPT_MM));
        last = table.GetItem(last);
    }
    return last;
}

// Entries that are not a CReportType add nothing. SmpRptFindPart skips them too, which keeps this
// total equal to the number of parts it can find.
int CGasAdsSample::GetReportPartCount() const {
    if (!m_reportOptions) return 0;
    const CReportListBase& kinds = m_reportOptions->GetReportList();
    int count = 0;
    for (std::uint16_t i = 0; i < kinds.GetCount(); ++i)
        if (const auto* kind = dynamic_cast<const CReportType*>(kinds.GetAt(i))) count += kind->GetInteractiveCount();
    return count;
}

namespace {

// The report kind that holds flat part `part`, and the part's index within it.
CReportType* SmpRptFindPart(const CReportListBase& kinds, int part, int& local) {
    // Holds the number of parts in the kinds already passed. With kinds of 2, 0 and 3 parts, part
    // 3 passes the first two and matches the third, since 3 >= 2 and 3 < 5, with local index 1. A
    // kind without parts can't match.
    int before = 0;
    for (std::uint16_t i = 0; i < kinds.GetCount(); ++i) {
        auto* kind = dynamic_cast<CReportType*>(kinds.GetAt(i));
        if (!kind) continue;
        const int parts = kind->GetInteractiveCount();
        if (part >= before && part < before + parts) {
            local = part - before;
            return kind;
        }
        before += parts;
    }
    // The index lies past the last part; `local` keeps the caller's value.
    return nullptr;
}

} // namespace

// The text is emptied first, so a negative or too large index, or missing report options, gives an
// empty name and not the caller's old string.
void CGasAdsSample::GetReportPartName(CStr& text, int part) const {
    text.Empty();
    if (!m_reportOptions || part < 0) return;
    int local = 0;
    if (const CReportType* kind = SmpRptFindPart(m_reportOptions->GetReportList(), part, local))
        text = kind->GetInteractiveCaption(local);
}

// Returns 1 if an editor was made and 0 otherwise. The isotherm kind must be in the list even when
// the part belongs to another kind, because it is handed to the editor as well.
std::uint16_t CGasAdsSample::RunReportPart(ui::Window* parent, int part) {
    if (!m_reportOptions || part < 0) return 0;
    const CReportListBase& kinds = m_reportOptions->GetReportList();
    auto* isotherm = dynamic_cast<CReportType*>(kinds.FindById(kSmpRptIsothermId));
    if (!isotherm) return 0;
    // Shared, so that an editor can hold the generator beyond this call; unlike in
    // GenerateReports, it gets no report model.
    auto generator = std::make_shared<CGasAdsReportGen>(*this, nullptr);
    int local = 0;
    CReportType* kind = SmpRptFindPart(kinds, part, local);
    if (!kind) return 0;
    return kind->CreateInteractiveEditor(parent, isotherm, generator, local) ? 1 : 0;
}

// Without the isotherm kind RunReportPart refuses every part, so none are offered.
int CGasAdsSample::GetExtraViewCount() const {
    if (!m_reportOptions || !m_reportOptions->GetReportList().FindById(kSmpRptIsothermId)) return 0;
    return GetReportPartCount();
}

CStr CGasAdsSample::GetExtraViewName(int index) const {
    CStr name;
    GetReportPartName(name, index);
    return name;
}

// Takes the same flat index as GetExtraViewName and makes the container the editor's parent
// window.
int CGasAdsSample::CreateExtraViewEditors(CContainer* container, int index) {
    return RunReportPart(container, index);
}

// Registers a chooser that works only for a CGasAdsSample with report options; for another sample,
// or when Select returns false, it returns false and leaves overlayCount untouched.
void InstallInteractiveOverlayChooser() {
    CInteractiveReport::SetOverlayChooser([](IGADSample& sample, int& overlayCount) {
        auto* document = dynamic_cast<CGasAdsSample*>(&sample);
        CReportOptionsSubset* options = document ? document->GetReportOptions() : nullptr;
        if (!options || !options->GetOverlayList().Select()) return false;
        overlayCount = 0;
        // Empty slots don't count: the names A, empty and B give 2.
        for (const CStr& name : options->GetOverlayList().files) overlayCount += name.IsEmpty() ? 0 : 1;
        return true;
    });
}
