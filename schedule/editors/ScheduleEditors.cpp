/*
 * Builds the pages for a whole schedule and for report options alone, and moves their data to and
 * from files. A button handler fills in a file request and passes the chosen file to OpenMethod,
 * LoadFrom, AddReportsFrom or SaveAsFile, which do the work and can also be called with a file
 * directly. The pages edit the document objects in place through plain pointers, so those objects
 * must outlive them. The CreateEditors functions at the end check that the dialog template loads
 * before they make a page, and the schedule's one starts those of its parts.
 */
#include "schedule/editors/ScheduleEditors.h"

#include "editor/containers/CContainer.h"
#include "editor/fields/CMessageFormDlg.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHEditField.h"
#include "editor/fields/CVHTextEditField.h"
#include "foundation/LogDispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/DialogTemplate.h"
#include "resources/ids/Schedule.h"
#include "schedule/document/CScrSample.h"
#include "schedule/document/ScheduleDocuments.h"
#include "schedule/document/ScheduleKinds.h"
#include "schedule/editors/CScrRptListField.h"
#include "schedule/editors/CScrRptListSubEdit.h"
#include "schedule/editors/CScrSmpInfoEditor.h"
#include "schedule/editors/ScheduleSubEditors.h"

#include <memory>
#include <new>

namespace {
constexpr std::uint32_t kScrEditLockMask = 7;
constexpr std::uint32_t kScrPartLockMask = 3;
constexpr std::int32_t kScrPartLoadMode = 2;
constexpr std::int32_t kScrMessageSeverity = 2;
constexpr std::int32_t kScrScheduleBrowse = 3;
constexpr std::int32_t kScrScheduleSaveBrowse = 14;
constexpr std::int32_t kScrPartBrowse = 4;
constexpr std::int32_t kScrPartSaveBrowse = 15;

// Save-as of the schedule family's pages: a failure shows 2062 and leaves the page modified.
bool ScrSaveAs(CVHEditor& page, CCoordSubset* part, const CFileSpec& file) {
    // An empty file counts as nothing to save and returns false without a message.
    if (!part || file.IsEmpty()) return false;
    if (part->SaveToFileSpec(file)) return true;
    ShowMessageId(res::IDS_SCHEDULE_SAVE_FAILED, page.GetWindow(), kScrMessageSeverity);
    page.SetModified(true);
    return false;
}
} // namespace

CScrSimpleSampleEditor::CScrSimpleSampleEditor(CScrSample* schedule, CContainer* container)
    : CVHEditor(res::IDD_SCR_SCHEDULE, container, schedule, schedule ? schedule->GetFileSpec() : CFileSpec()),
      m_schedule(schedule) {
    // Without a schedule the page gets no fields, and the methods that use m_schedule test it
    // again for this case.
    if (!m_schedule) return;
    new CScrSampleInfoSubEditor(this, m_schedule->GetScrSampleInfo());
    // A part the schedule lacks gets no sub-editor and its pointer stays null, which OnMoveReport
    // has to allow for.
    if (CScrAnalysisCond* conditions = m_schedule->GetConditions()) m_conditions = new CScrAnalysisCondNoviceSubEditor(this, conditions);
    if (CScrReportOpt* options = m_schedule->GetReportOptions()) m_reportOptions = new CScrReportOptNoviceSubEditor(this, options);
    AddTypedField(new CVHButtonField(res::IDC_SCR_LOAD, this, &CScrSimpleSampleEditor::OnOpen));
    AddFileStateLockedField(AddTypedField(new CVHButtonField(res::IDC_SCR_SAVE_AS, this, &CScrSimpleSampleEditor::OnSaveAs)),
                            kScrEditLockMask);
    // Comes after the last field is added, so that attaching, locking by file state and the first
    // refresh cover them all.
    AttachFields();
    QueryFileStateAndLock(true);
    RefreshFields();
}

// Brings another schedule's method into the one already open, which keeps its place on the page. A
// failure is reported with the file's path, and the fields and the modified mark are left alone.
bool CScrSimpleSampleEditor::OpenMethod(const CFileSpec& file) {
    if (!m_schedule || file.IsEmpty()) return false;
    if (!m_schedule->ImportMethod(file)) {
        ReportErrorNumber(m_schedule->GetFileError(), file.GetFullPath());
        return false;
    }
    RefreshFields();
    // The open schedule now holds data that its own file may not have.
    SetModified(true);
    return true;
}

bool CScrSimpleSampleEditor::SaveAsFile(const CFileSpec& file) { return ScrSaveAs(*this, m_schedule, file); }

int CScrSimpleSampleEditor::OnOpen(zEvent*) {
    if (!m_schedule) return 1;
    // The script kind picks the pattern and file type, so the dialog asks for schedules of the
    // same kind as the open one.
    const SScheduleKind& ids = ScheduleKind(m_schedule->GetScriptKind());
    SScheduleFileRequest request;
    request.browseKind = kScrScheduleBrowse;
    request.titleId = res::IDS_SCHEDULE_OPEN_TITLE;
    request.promptId = res::IDS_LOAD_PROMPT;
    request.pattern = CStr(ids.schedulePattern);
    request.fileTypes = {ids.scheduleFileType};
    // The result can be dropped: OpenMethod reports its own failures and ignores an empty file.
    // The handler returns 1 either way.
    OpenMethod(ChooseScheduleFile(request));
    return 1;
}

int CScrSimpleSampleEditor::OnSaveAs(zEvent*) {
    if (!m_schedule) return 1;
    SScheduleFileRequest request;
    request.browseKind = kScrScheduleSaveBrowse;
    request.titleId = res::IDS_SCHEDULE_SAVE_TITLE;
    request.promptId = res::IDS_SAVE_PROMPT;
    request.pattern = CStr(ScheduleKind(m_schedule->GetScriptKind()).schedulePattern);
    // Marks the request as a save; the pattern is set as for opening, but no file types are
    // listed.
    request.save = true;
    SaveAsFile(ChooseScheduleFile(request));
    return 1;
}

CScrReportOptEditor::CScrReportOptEditor(CScrReportOpt* options, CContainer* container)
    : CVHEditor(res::IDD_SCR_REPORT_OPTIONS, container, options, options ? options->GetFileSpec() : CFileSpec()),
      m_options(options) {
    // The later uses of m_options and m_reportList check for null because this return leaves both
    // unset.
    if (!m_options) return;
    AddFileStateLockedField(AddTextEditField(&m_options->Description(), 41, CVHEditField::kDefaultTextStyle, res::IDC_SCR_DESCRIPTION),
                            kScrPartLockMask);
    AddFileStateLockedField(AddTypedField(new CVHButtonField(res::IDC_SCR_LOAD, this, &CScrReportOptEditor::OnLoad)), kScrEditLockMask);
    AddFileStateLockedField(AddTypedField(new CVHButtonField(res::IDC_SCR_ADD_REPORTS, this, &CScrReportOptEditor::OnAddReports)),
                            kScrEditLockMask);
    // Kept in a member because the move message and AddReportsFrom both work through this list
    // editor.
    m_reportList = CreateReportListSubEditor(&m_options->GetReportList(), this);
    AddTypedField(new CVHButtonField(res::IDC_SCR_SAVE_AS, this, &CScrReportOptEditor::OnSaveAs));
    AttachFields();
    QueryFileStateAndLock(true);
    RefreshFields();
}

// Shared by loading and adding, which differ in title and prompt alone. The caller must have
// checked m_options, which is used here without a test.
void CScrReportOptEditor::Request(SScheduleFileRequest& request, unsigned titleId, unsigned promptId) const {
    const SScheduleKind& ids = ScheduleKind(m_options->GetScriptKind());
    request.browseKind = kScrPartBrowse;
    request.titleId = titleId;
    request.promptId = promptId;
    request.pattern = CStr(ids.reportOptionsPattern);
    // Two file types are accepted because report options can be read from a file of their own or
    // out of a schedule.
    request.fileTypes = {ids.reportOptionsFileType, ids.scheduleFileType};
}

// Reads straight into the page's options. The refresh and the modified mark follow a successful
// read; a failed one is reported with the file's error number and path.
bool CScrReportOptEditor::LoadFrom(const CFileSpec& file) {
    if (!m_options || file.IsEmpty()) return false;
    if (!m_options->LoadFromFileSpec(file, kScrPartLoadMode)) {
        ReportErrorNumber(m_options->GetFileError(), file.GetFullPath());
        return false;
    }
    RefreshFields();
    SetModified(true);
    return true;
}

const ui::MessageMap* CScrSimpleSampleEditor::Map() {
    // Built once, on the first call, with CVHFormView's map as its parent, so the form view's own
    // messages keep their handlers.
    static const ui::MessageMap map(CVHFormView::Map(), {
        ui::OnMessageIf(res::kScrRptMoveMessage, &CScrSimpleSampleEditor::OnMoveReport),
    });
    return &map;
}

std::optional<ui::LResult> CScrSimpleSampleEditor::OnMoveReport(ui::WParam wParam, ui::LParam lParam) {
    // The list lies two steps away, and either the report options part or its list may be null.
    // The message is answered with 0 even then.
    if (CScrRptListSubEdit* list = m_reportOptions ? m_reportOptions->GetReportList() : nullptr)
        list->MoveReport(wParam == 38, static_cast<int>(lParam));
    return 0;
}

const ui::MessageMap* CScrReportOptEditor::Map() {
    // This page has its own map for the same move message, since its handler reaches the list
    // through a different member.
    static const ui::MessageMap map(CVHFormView::Map(), {
        ui::OnMessageIf(res::kScrRptMoveMessage, &CScrReportOptEditor::OnMoveReport),
    });
    return &map;
}

std::optional<ui::LResult> CScrReportOptEditor::OnMoveReport(ui::WParam wParam, ui::LParam lParam) {
    // 38 is the virtual key code of the Up arrow; another value moves the report down.
    if (m_reportList) m_reportList->MoveReport(wParam == 38, static_cast<int>(lParam));
    return 0;
}

bool CScrReportOptEditor::AddReportsFrom(const CFileSpec& file) {
    if (!m_options || file.IsEmpty()) return false;
    // The other file is read into a temporary of the same script kind, so a file that does not
    // open leaves the page's list as it was.
    CScrReportOpt other(m_options->GetScriptKind(), file, kScrPartLoadMode);
    if (!other.IsOpen()) {
        other.ReportOpenError();
        return false;
    }
    // Copies are inserted because the temporary goes away when this method returns.
    if (m_reportList) m_reportList->InsertCopies(other.GetReportList());
    RefreshFields();
    return true;
}

bool CScrReportOptEditor::SaveAsFile(const CFileSpec& file) { return ScrSaveAs(*this, m_options, file); }

int CScrReportOptEditor::OnLoad(zEvent*) {
    if (!m_options) return 1;
    SScheduleFileRequest request;
    Request(request, res::IDS_REPORTS_LOAD_TITLE, res::IDS_LOAD_PROMPT);
    // LoadFrom shows its own errors, so its result is not needed here.
    LoadFrom(ChooseScheduleFile(request));
    return 1;
}

int CScrReportOptEditor::OnAddReports(zEvent*) {
    if (!m_options) return 1;
    SScheduleFileRequest request;
    Request(request, res::IDS_REPORTS_ADD_TITLE, res::IDS_ADD_PROMPT);
    AddReportsFrom(ChooseScheduleFile(request));
    return 1;
}

int CScrReportOptEditor::OnSaveAs(zEvent*) {
    if (!m_options) return 1;
    SScheduleFileRequest request;
    // Request is not used for saving: it names the browse kind for reading and also admits
    // schedules, while this writes report options to a file of their own.
    request.browseKind = kScrPartSaveBrowse;
    request.titleId = res::IDS_REPORTS_SAVE_TITLE;
    request.promptId = res::IDS_SAVE_PROMPT;
    request.pattern = CStr(ScheduleKind(m_options->GetScriptKind()).reportOptionsPattern);
    request.save = true;
    SaveAsFile(ChooseScheduleFile(request));
    return 1;
}

bool ChooseScheduleReports(CScrReportOpt& options, ui::Window* parent) {
    CMessageFormDlg dialog(parent, res::IDD_SCR_REPORT_CHOICE);
    // The dialog works on the caller's live options, so tracking has to begin before it runs;
    // otherwise Cancel would have no earlier state to return to.
    dialog.TrackDataContainer(options);
    // The check marks live in the reports: Cancel puts the list back as well.
    dialog.TrackDataContainer(options.GetReportList());
    dialog.AddTypedField(new CScrRptListField(CScrRptListField::kControl, &options.GetReportList(), false));
    return dialog.RunModal();
}

bool CScrSample::EditReportOptions() {
    ui::Window* frame = ui::FromHandle(ui::Application::Instance().GetMainWindow());
    // False can mean that there are no report options, in which case no dialog appears, or that
    // the dialog did not end with OK.
    return m_reportOptions && ChooseScheduleReports(*m_reportOptions, frame);
}

// Returns 0 when the schedule page itself cannot be made, and 1 once it exists, whatever happens
// to the later pages.
int CScrSample::CreateEditors(CContainer* container) {
    if (!ui::DialogTemplate::Load(res::IDD_SCR_SCHEDULE)) return 0;
    // The nothrow form turns lack of memory into a null result and so into the return value 0. The
    // pointer is not kept here; the page gets the container through its constructor.
    if (!new (std::nothrow) CScrSimpleSampleEditor(this, container)) return 0;
    // The part editors follow the schedule page, in order, stopping at the first that fails.
    if (!m_info || !ui::DialogTemplate::Load(res::IDD_SCR_SAMPLE_INFO) ||
        !new (std::nothrow) CScrSmpInfoEditor(m_info.get(), this, container))
        return 1;
    // The chain stops at a missing part: a schedule with sample information but no conditions gets
    // two pages, and its report options get none even if they exist.
    if (m_conditions && m_conditions->CreateEditors(container) && m_reportOptions) m_reportOptions->CreateEditors(container);
    return 1;
}

int CScrAnalysisCond::CreateEditors(CContainer* container) {
    if (!ui::DialogTemplate::Load(res::IDD_SCR_CONDITIONS)) return 0;
    // The result matters to the schedule's CreateEditors, which goes on to the report options only
    // after a 1.
    return new (std::nothrow) CScrAnalysisCondEditor(this, container) ? 1 : 0;
}

int CScrReportOpt::CreateEditors(CContainer* container) {
    if (!ui::DialogTemplate::Load(res::IDD_SCR_REPORT_OPTIONS)) return 0;
    // In the schedule's chain this is the last page, so its result is ignored there.
    return new (std::nothrow) CScrReportOptEditor(this, container) ? 1 : 0;
}
