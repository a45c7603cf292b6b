/*
 * Turns a sample into a report model and hands it to the installed presenter. ProcessSampleFile
 * opens a file and passes the sample on to ReportSampleFile, which settles the refusals first,
 * then has the sample fill the model, and calls the presenter last. The presenter is process-wide
 * state, so it has to be installed before the first report that should be seen.
 */
#include "samplereport/SampleReport.h"

#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSampleBase.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/DataObjectRegistry.h"
#include "datafiles/IMainFrame.h"
#include "datafiles/SampleStatus.h"
#include "datafiles/SFileKey.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/Application.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTextData.h"
#include "resources/ids/DataFiles.h"

#include <boost/format.hpp>

#include <utility>

namespace {

constexpr int kReportAuditOption = 7; // user rights checked: reports of unfinished samples are marked

// Built on first use, so a presenter can be installed even while other statics are still being
// initialised.
ReportPresenter& Presenter() {
    static ReportPresenter presenter;
    return presenter;
}

// The wait cursor for the scope of a report.
class ScopedWaitCursor {
public:
    ScopedWaitCursor() { ui::Application::Instance().BeginWaitCursor(); }
    ~ScopedWaitCursor() { ui::Application::Instance().EndWaitCursor(); }
    ScopedWaitCursor(const ScopedWaitCursor&) = delete;
    ScopedWaitCursor& operator=(const ScopedWaitCursor&) = delete;
};

// Attribute 8 stands in when attribute 0 is empty. The result is a reference, so the empty text
// for a null file has to be static.
const CStr& ApplicationName(const CSubsetFile* file) {
    static const CStr none;
    if (!file) return none;
    return file->GetAttribute(0).IsEmpty() ? file->GetAttribute(8) : file->GetAttribute(0);
}

// A status that converts to 2 or 8 marks the sample. Otherwise, or without a subset file, the main
// frame decides by whether the file is modified in an editor.
bool IsMarked(const CSampleBase& sample) {
    const CSubsetFile* file = sample.GetSubsetFile();
    if (file) {
        const int status = ConvertSampleStatus(file->GetAttribute(0), file->GetAttribute(3));
        if (status == 2 || status == 8) return true;
    }
    const IMainFrame* frame = IMainFrame::Get();
    return frame && frame->IsFileModifiedInEditor(sample.GetFileSpec());
}

} // namespace

void SetReportPresenter(ReportPresenter presenter) { Presenter() = std::move(presenter); }

CReportTextData* AddReportHeading(unsigned stringId, CReportPageData* page, CReportModel*, CReportDataItemBase* follow) {
    if (!page) return nullptr;
    CReportTextData* item = page->AddTextItem();
    item->SetText(CTableCellText(CStr(stringId), {}));
    item->SetStyleSlot(2);
    item->SetRect(MakeItemRect(30, 25, 775, 20), true);
    if (follow) item->PlaceBelow(follow, 6);
    else item->ResetPlacement();
    return item;
}

void ProcessSampleFile(const CFileSpec& spec, const SReportDestination& destination, bool check) {
    std::unique_ptr<CCoordSubset> object(CreateObjectFromFile(spec, VHI_SHARE, false));
    auto* sample = dynamic_cast<CSampleBase*>(object.get());
    if (!sample || !sample->IsOpen()) {
        object.reset();
        LogError(CStr(FormatFromResource(res::IDS_SAMPLE_NOT_REPORTABLE) % spec.GetFileName()));
        return;
    }
    // The base pointer must let go before the sample pointer takes over, or both would delete the
    // same object.
    object.release();
    ReportSampleFile(std::unique_ptr<CSampleBase>(sample), destination, check);
}

void ReportSampleFile(std::unique_ptr<CSampleBase> sample, const SReportDestination& destination, bool check) {
    if (!sample) return;
    // CanReport comes first, so a sample that is not ready is not asked for its options.
    if (check && (!sample->CanReport() || !sample->EditReportOptions())) return;
    const bool audited = GetOptionFlag(kReportAuditOption) != 0;
    const CFileSpec spec = sample->GetFileSpec();
    // With the audit option on, this test is passed over and an empty model is what stops the
    // report.
    if (!audited && !sample->HasReportData()) {
        // Nothing went wrong: a box with the information icon, not an error.
        ShowMessage(CStr(FormatFromResource(sample->GetNothingToReportText()) % spec.GetFileName()));
        return;
    }
    // Starts after the options and the box above, so they run without the wait cursor.
    ScopedWaitCursor wait;
    const bool marked = audited && IsMarked(*sample);
    const CStr title = CStr(marked ? res::IDS_SAMPLE_REPORT_TITLE_MARKED : res::IDS_SAMPLE_REPORT_TITLE) +
                       spec.GetCompactPath(54);
    std::shared_ptr<CReportModel> model = MakeReportModel(title);
    if (marked) model->SetFromDataFile();
    sample->FillReport(*model);
    if (model->IsEmpty()) {
        ShowMessage(CStr(FormatFromResource(res::IDS_SAMPLE_REPORT_EMPTY) % spec.GetFullPath()));
        return;
    }
    CFileSpec output = spec;
    // s.SMP becomes s plus the suffix, with .SMP kept.
    if (destination.kind == 2) output.SetBaseName(output.GetName() + CStr(res::IDS_SAMPLE_REPORT_FILE_SUFFIX));
    const std::int32_t tag = CFileSubsystem::GetApplicationTag(ApplicationName(sample->GetSubsetFile()));
    // Calling an empty std::function throws, hence the test.
    if (const ReportPresenter& present = Presenter())
        present(MapKindToResourceId(tag), model, title, destination, output);
}
