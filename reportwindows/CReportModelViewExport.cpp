// The report view's exports: the file check, the dispatch by extension, the text and ECD
// writers over temporary page windows, and the export buttons' file choice.
#include "reportwindows/CReportModelView.h"

#include "app/fileselector/CFileSelector.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CFileTypeData.h"
#include "datafiles/FileWriteFailure.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/sys/PathMapping.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/ReportXlsExport.h"
#include "report/model/ReportXmlExport.h"
#include "reportwindows/CReportModelSplitterWnd.h"
#include "reportwindows/CReportPageWin.h"
#include "reportwindows/ReportTextFiles.h"
#include "resources/ids/DataFiles.h"
#include "resources/ids/ReportWindows.h"

#include <boost/format.hpp>

#include <cerrno>
#include <ostream>
#include <string>

namespace {

// The main window off, both panes not redrawn and the wait cursor, for the export's length.
class CExportScope {
public:
    // Either pointer may be null, and that part is then skipped. The main window is disabled and
    // brought up to date before the panes stop redrawing, so its own pending painting is done
    // first.
    explicit CExportScope(CReportModelSplitterWnd* splitter) : m_splitter(splitter) {
        m_main = ui::FromHandle(ui::Application::Instance().GetMainWindow());
        if (m_main) {
            m_main->EnableWindow(false);
            m_main->UpdateWindow();
        }
        SetRedraw(false);
        ui::Application::Instance().BeginWaitCursor();
    }
    ~CExportScope() {
        if (m_main && m_main->Exists()) {
            m_main->EnableWindow(true);
            m_main->UpdateWindow();
        }
        SetRedraw(true);
        ui::Application::Instance().EndWaitCursor();
    }
    CExportScope(const CExportScope&) = delete;
    CExportScope& operator=(const CExportScope&) = delete;

private:
    void SetRedraw(bool on) {
        if (!m_splitter) return;
        for (CReportPageWin* pane : {m_splitter->GetHeaderPane(), m_splitter->GetBodyPane()}) {
            if (pane && pane->Exists()) pane->SendMessage(ui::WM_SETREDRAW, on ? 1 : 0, 0);
        }
    }

    CReportModelSplitterWnd* m_splitter;
    ui::Window* m_main = nullptr;
};

// Clears the view's exporting flag on every path.
class CExportingFlag {
public:
    // Holds a reference, so the flag must outlive this object. The destructor sets false and not
    // the earlier value, which is enough because ExportWithDialog returns before this point when
    // the flag is already set.
    explicit CExportingFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~CExportingFlag() { m_flag = false; }
    CExportingFlag(const CExportingFlag&) = delete;
    CExportingFlag& operator=(const CExportingFlag&) = delete;

private:
    bool& m_flag;
};

// Message 1405 with the path: true when the user asks to try again.
bool ExportAskRetry(const CFileSpec& file) {
    SLogAnswer answer = kAnswerFirst;
    AskOkCancel(answer, CStr(FormatFromResource(res::IDS_ACCESS_DENIED_RETRY) % file.GetCompactPath(54)));
    return AnswerIsFirst(answer);
}

// Leaves errno as it was: it says why the write failed.
void ExportLogFailure(const CStr& path) {
    // Read first, because loading the text and logging may change errno, and ExportToFile
    // classifies the failure by it after the writer has returned.
    const int error = errno;
    CStr text;
    text.LoadString(res::IDS_REPORT_EXPORT_FAILED);
    LogError(CStr(text.Str() + u" " + path.Str()));
    errno = error;
}

std::u16string ExportUpper(std::u16string text) {
    for (char16_t& c : text)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return text;
}

} // namespace

// The extension alone picks the writer. False means that the user gave up, that no writer fits the
// extension, or that the write failed without a further try.
bool CReportModelView::ExportToFile(const CFileSpec& file) {
    while (!file.IsWritable(true)) {
        if (!ExportAskRetry(file)) return false;
    }
    const CExportScope scope(m_splitter.get());
    const std::u16string extension = ExportUpper(file.GetExtensionWithoutDot().Str());
    const CStr& path = file.GetFullPath();
    // The PDF export tells its own failures.
    if (extension == u"PDF") return ExportReportModelToPdf(path);
    for (;;) {
        // Cleared for each round, so a code left by an earlier call is not taken for the reason of
        // this failure.
        errno = 0;
        bool written = false;
        if (extension == u"XLS" && m_model) {
            written = ExportReportModelToXls(*m_model, path);
            if (!written) ExportLogFailure(path);
        } else if (extension == u"XML") {
            written = m_model && ExportReportModelToXml(*m_model, path);
            if (!written) ExportLogFailure(path);
        } else if (extension == u"TXT") {
            // The text and ECD writers log their own failure, so a log call here would report it
            // twice.
            written = ExportReportModelToText(path);
        } else if (extension == u"ECD") {
            written = ExportReportModelToEcd(path);
        } else {
            return false;
        }
        if (written) return true;
        // Every writer leaves the file that was there as it was; the user learns why this one
        // was not written, and may try again where that can help.
        const int error = errno;
        // A code classed as kOther ends the export at once. For the others the answer from
        // TellFileWriteFailure decides, and true starts a new round that writes the whole file
        // again.
        if (ClassifyFileWriteError(error) == EFileWriteFailure::kOther || !TellFileWriteFailure(error, file)) return false;
    }
}

// One temporary window serves all pages in turn, and write is called once for each attached page.
// Without a model it is not called at all, and the text export then still puts out its byte order
// mark.
void CReportModelView::WritePagesThrough(const char16_t* windowTitle, const std::function<void(CReportPageWin&)>& write) {
    if (!m_model) return;
    auto window = std::make_unique<CReportPageWin>(2);
    window->CreatePageWindow(CStr(windowTitle), {}, this);
    // Never seen (it has no size): hidden, the toolkit spends nothing on showing its items.
    window->ShowWindow(ui::SW_HIDE);
    for (auto page = m_model->PagesBegin(); page != m_model->PagesEnd(); ++page) {
        if (!*page) continue;
        // Attaching builds the page's item windows; another update would lay every one out again.
        window->Attach(page->get());
        write(*window);
    }
    window->Attach(nullptr);
    window->DestroyWindow();
}

bool CReportModelView::ExportReportModelToText(const CStr& path) {
    CWideFileBuf buffer(sys::ResolvePath(path.ToUtf8()), CWideFileBuf::EEncoding::Utf16LeCrLf);
    std::wostream out(&buffer);
    out.put(L'\xFEFF');
    WritePagesThrough(u"AsciiOutTempReportWin", [&](CReportPageWin& page) { page.WriteText(out); });
    out.flush();
    // Close stands first so that it also runs when the stream has already gone bad. Both results
    // count: an early write error shows in the stream, a late one may show only in Close.
    const bool written = buffer.Close() && !out.bad();
    if (!written) ExportLogFailure(path);
    return written;
}

// Takes the same way as the text export, but writes Latin-1 without a byte order mark and calls
// WriteTables on each page instead of WriteText.
bool CReportModelView::ExportReportModelToEcd(const CStr& path) {
    CWideFileBuf buffer(sys::ResolvePath(path.ToUtf8()), CWideFileBuf::EEncoding::Latin1CrLf);
    std::wostream out(&buffer);
    WritePagesThrough(u"ECDOutTempReportWin", [&](CReportPageWin& page) { page.WriteTables(out); });
    out.flush();
    const bool written = buffer.Close() && !out.bad();
    if (!written) ExportLogFailure(path);
    return written;
}

bool CReportModelView::ExportWithDialog(int fileType) {
    if (m_exporting) return false;
    const CExportingFlag exporting(m_exporting);
    const SFileTypeRecord& type = CFileTypeData().FindById(fileType);
    CFileSpec proposal = m_sourceFile;
    // The source file's own folder is proposed first. If it is gone, the folder of directory entry
    // 10 stands in where there is one, and the source's name is kept either way.
    if (!proposal.DirectoryExists()) {
        proposal = CFileSpec();
        if (CFileSubsystem* files = GetFileSubsystem(); files && files->HasDirectoryInfo(10)) {
            proposal.SetFolderPath(files->FindDirectoryInfo(10).GetFolder());
        }
        proposal.SetBaseName(m_sourceFile.GetName());
    }
    const std::u16string pattern = type.pattern.Str();
    // What follows the last dot becomes the extension: a pattern *.txt gives txt, and *.a;*.b
    // would give b. A pattern without a dot gives an empty extension.
    const std::size_t dot = pattern.rfind(u'.');
    proposal.SetExtension(CStr(dot == std::u16string::npos ? std::u16string() : pattern.substr(dot + 1)));

    SBrowseInfo request = GetFileTypeBrowseInfo(2);
    SetBrowsePattern(request, type.pattern);
    CFileSelector selector(&request, proposal.GetFullPath(), nullptr, 0, CStr(),
                           ui::FromHandle(ui::Application::Instance().GetMainWindow()));
    selector.AddFileType(fileType);
    if (!selector.Run()) return false;
    const CStr chosen = selector.GetSelectedFile();
    if (chosen.IsEmpty()) return false;
    const CFileSpec file(chosen);
    // Asked here already so that retries can be logged when the model wants it; ExportToFile then
    // repeats the check before it writes.
    while (!file.IsWritable(true)) {
        if (m_model && m_model->LogsRetries()) LogErrorId(res::IDS_REPORT_EXPORT_RETRY_LOGGED, 2);
        if (!ExportAskRetry(file)) return false;
    }
    // The chosen name decides the format, not fileType: a name ending in .xml goes to the XML
    // writer even when the PDF type was asked for.
    return ExportToFile(file);
}
