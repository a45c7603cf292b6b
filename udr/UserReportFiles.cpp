/*
 * Runs the script of a multi-type report document and turns its output items into the pages of a
 * report model, which is then shown in a report window. ProduceUserDefinedReport drives the rest:
 * it titles the model, has the script run, then names, heads and fills one page per part. The
 * steps share the output list reached through the document. The run clears and refills that list,
 * so it has to come before any page is named or built.
 */
#include "udr/UserReportFiles.h"

#include "datafiles/CSampleInformationBase.h"
#include "foundation/CTimeStamp.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/Application.h"
#include "report/model/CReportDest.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "reportwindows/CReportModelFrame.h"
#include "resources/ids/DataFiles.h"
#include "resources/ids/Schedule.h"
#include "udr/CMultiTypeUDR.h"
#include "udr/CUDRSubReport.h"
#include "udr/UDROutputPage.h"

#include <boost/format.hpp>

namespace {

constexpr int kTitlePathLength = 54;
// The report windows' own icon: a user-defined report's maps to no other kind of document.
constexpr int kUserReportIcon = 200;

// Ties the wait cursor to a scope, so it ends on every way out of the report, early returns and
// exceptions included. Copying is disabled because a copy would end the cursor a second time.
class CWaitCursorScope {
public:
    CWaitCursorScope() { ui::Application::Instance().BeginWaitCursor(); }
    ~CWaitCursorScope() { ui::Application::Instance().EndWaitCursor(); }
    CWaitCursorScope(const CWaitCursorScope&) = delete;
    CWaitCursorScope& operator=(const CWaitCursorScope&) = delete;
};

} // namespace

// For three items titled A, of kinds X, Y and X, the names are "A (X 1)", "A (Y)" and "A (X 2)".
// Without an output list the name is empty.
CStr MakeDocumentPartName(const NMultiType::CUDRType& document, int n) {
    const auto& output = document.GetOutput();
    int kind = 4;
    const CStr title = output ? output->GetItem(n).GetTitle(kind) : CStr();
    if (!output) return title;
    int sameTitle = 0;
    int sameKind = 0;
    int position = 0;
    for (int i = 0; i < output->GetCount(); ++i) {
        int itemKind = 4;
        if (!(output->GetItem(i).GetTitle(itemKind) == title)) continue;
        ++sameTitle;
        if (itemKind != kind) continue;
        ++sameKind;
        // The count at the moment the loop reaches item n is its place among the items sharing
        // both title and kind.
        if (i == n) position = sameKind;
    }
    if (sameTitle <= 1) return title;
    boost::wformat f = FormatFromText(sameKind <= 1 ? CStr(u"%s (%s)") : CStr(u"%s (%s %d)"));
    f % title % GetKindText(kind);
    // The position is fed only to the format with a third placeholder, since boost::format by
    // default throws on a surplus argument.
    if (sameKind > 1) f % position;
    return CStr(f);
}

void AddUserReportHeader(const NMultiType::CUDRType&, CReportHeaderData& header) {
    header.SetProgramLine(GetProgramTitle());
    header.SetNumberLine(1);
    CTimeStamp now;
    header.AddField(CStr(res::IDS_REPORT_TIME_LABEL), now.FormatLocal());
}

bool RunUserReportScript(NMultiType::CUDRType& document, bool print) {
    CReport& report = document.StartReport();
    bool ran = false;
    if (const auto& list = document.GetOutput()) {
        // Clearing first keeps the items of an earlier run out of this one. Without a list nothing
        // runs and the result is false, but OnRunFinished is still called.
        list->Clear();
        ran = RunScriptJob(&report, document.MakeJob(print));
    }
    document.OnRunFinished();
    return ran;
}

void ProduceUserDefinedReport(NMultiType::CUDRType& document) {
    CReportDest destination;
    CFileSpec output = document.GetFileSpec();
    output.SetExtension(CFileSpec(u"*.PYRPT").GetExtension());
    destination.SetFileSpec(output);
    CWaitCursorScope wait;

    // A document not saved yet has no file to name: it is named as its window names it.
    const CStr untitled = document.GetUntitledName();
    auto model = MakeReportModel(CStr(res::IDS_SAMPLE_REPORT_TITLE) +
                                 (untitled.IsEmpty() ? document.GetFileSpec().GetCompactPath(kTitlePathLength) : untitled));
    const bool ran = RunUserReportScript(document, destination.GetKind() == REPORT_DEST_PRINTER);
    CReport& report = document.GetReport();
    // When the script could not run, one page is still attempted instead of relying on the part
    // count.
    const int pages = ran ? report.GetPartCount() : 1;
    const auto& list = document.GetOutput();
    for (int i = 0; list && i < pages; ++i) {
        const OutputItemRef item = list->GetItem(i);
        CReportPageData* page = model->AddPage(MakeDocumentPartName(document, i));
        CReportHeaderData* header = page ? page->AddHeaderItem() : nullptr;
        if (!header) return;
        AddUserReportHeader(document, *header);
        BuildOutputPage(report, item, *model, *page, nullptr);
    }
    // Reached without pages when the document has no output list or the report counts no parts.
    if (model->IsEmpty()) {
        boost::wformat f = FormatFromResource(res::IDS_SAMPLE_REPORT_EMPTY);
        f % (untitled.IsEmpty() ? document.GetFileSpec().GetFullPath() : untitled);
        ShowMessage(CStr(f), nullptr, 2);
        return;
    }
    ShowReportModel(kUserReportIcon, model, destination, document.GetFileSpec());
}
