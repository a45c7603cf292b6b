/*
 * Carries a report from its finished model to the screen, the printer or a file, using one frame
 * and one view for all three. ShowReportModel creates the frame, hands it ownership of itself,
 * then prints, exports or shows, and posts a close when the report is not for the screen. Every
 * frame is in a process-wide list from its constructor to its destructor, which is what the
 * counting and closing functions read. The frame also sizes the view and passes wheel turns to the
 * pane under the pointer.
 */
#include "reportwindows/CReportModelFrame.h"

#include "platform/ui/Icon.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemMetrics.h"
#include "report/model/CReportDest.h"
#include "report/model/CReportModel.h"
#include "reportwindows/CReportModelSplitterWnd.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/CReportPageWin.h"
#include "resources/ids/ReportWindows.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Holds plain pointers and owns none of the frames; constructor and destructor keep it in step.
std::vector<CReportModelFrame*>& OpenFrames() {
    static std::vector<CReportModelFrame*> frames;
    return frames;
}

// Raised before use, so the first view gets 11001 and each later one the next number.
int g_lastViewId = 11000;

void ScrollPane(CReportPageWin* pane, short delta) {
    if (!pane || !pane->Exists()) return;
    // With a WHEEL_DELTA of 120, a delta of 120 is one notch and scrolls by lines, while -360 is
    // three and sends three page-downs. A delta below one notch counts as 0 and still scrolls by
    // lines.
    const int notches = std::abs(delta / ui::WHEEL_DELTA);
    if (notches < 2) {
        const unsigned lines = ui::GetWheelScrollLines();
        for (unsigned i = 0; i < lines && pane->Exists(); ++i)
            pane->SendMessage(ui::WM_VSCROLL, delta > 0 ? ui::SB_LINEUP : ui::SB_LINEDOWN, 0);
        return;
    }
    for (int i = 0; i < notches && pane->Exists(); ++i)
        pane->SendMessage(ui::WM_VSCROLL, delta >= 0 ? ui::SB_PAGEUP : ui::SB_PAGEDOWN, 0);
}

// `y` is in screen coordinates, as GetWindowRect is. Only the height is compared, so the pointer's
// horizontal position does not matter.
bool Within(const CReportPageWin* pane, int y) {
    const ui::Rect r = pane->GetWindowRect();
    return r.top <= y && y <= r.bottom;
}

} // namespace

CReportModelFrame::CReportModelFrame() { OpenFrames().push_back(this); }

CReportModelFrame::~CReportModelFrame() {
    std::erase(OpenFrames(), this);
    // The view's window goes with the frame's; the object after it.
    DestroyWindow();
    m_view.reset();
}

void CReportModelFrame::PostNcDestroy() {
    CVHViewFrame::PostNcDestroy();
    // Must stay the last statement, since no member may be touched after it.
    if (m_deleteWithWindow) delete this;
}

bool CReportModelFrame::Create(int iconId, std::shared_ptr<CReportModel> model, const CFileSpec& sourceFile, int kind) {
    if (!model) return false;
    if (!CreateChildFrame({})) return false;
    ShowWindow(ui::SW_HIDE);
    // Kind 0 is the on-screen case: it takes the report's own title, a real view rectangle and the
    // icon. The title has to be read here, before the model is moved into the view.
    const CStr title = kind == 0 ? model->GetTitle() : [] {
        CStr s;
        s.LoadString(res::IDS_REPORT_HIDDEN_FRAME_TITLE);
        return s;
    }();
    m_view = std::make_unique<CReportModelView>(std::move(model), sourceFile, this);
    SetWindowText(title.Str());
    const ui::Rect rect = kind == 0 ? GetClientRect() : ui::Rect{};
    // On failure only the view is dropped; the frame and its window are left to the caller, which
    // in ShowReportModel destroys them through its unique_ptr.
    if (!m_view->CreateView(this, rect, ++g_lastViewId)) {
        m_view.reset();
        return false;
    }
    if (kind == 0)
        SendMessage(ui::WM_SETICON, ui::ICON_BIG, static_cast<ui::LParam>(ui::LoadIcon(static_cast<unsigned>(iconId))));
    return true;
}

void CReportModelFrame::OnSizeFrame(unsigned, int cx, int cy) {
    // Sizing can arrive from CreateChildFrame, before Create has made the view.
    if (!m_view || !m_view->Exists()) return;
    ui::SetWindowPos(m_view->GetHandle(), 0, 0, 0, cx, cy, ui::SWP_NOZORDER | ui::SWP_NOACTIVATE);
    m_view->Invalidate();
}

void CReportModelFrame::OnMouseWheelFrame(unsigned flags, short delta, int x, int y) {
    CReportModelSplitterWnd* splitter = m_view ? m_view->GetSplitter() : nullptr;
    if (splitter) {
        CReportPageWin* upper = splitter->GetHeaderPane();
        CReportPageWin* lower = splitter->GetBodyPane();
        // A page without a header has only a body pane. Should the body be the one absent, the
        // header takes its place, so a lone pane is handled by the second test.
        if (!lower) std::swap(upper, lower);
        if (upper && lower && upper->Exists() && Within(upper, y)) ScrollPane(upper, delta);
        if (lower && lower->Exists() && Within(lower, y)) ScrollPane(lower, delta);
    }
    CVHViewFrame::OnMouseWheelFrame(flags, delta, x, y);
}

CFileSpec MakeReportOutputFile(const CReportDest& dest, const CFileSpec& sourceFile) {
    CFileSpec out(dest.GetOutputFile());
    const std::u16string& name = out.GetName().Str();
    // Dots of the source name stay part of the name.
    if (const size_t star = name.find(u'*'); star != std::u16string::npos)
        out.SetFileName(CStr(name.substr(0, star) + sourceFile.GetName().Str() + out.GetExtension().Str()));
    if (dest.GetKind() == REPORT_DEST_FILE) {
        switch (dest.GetFileType()) {
        case REPORT_FILE_XLS: out.SetExtension(CStr(u".XLS")); break;
        case REPORT_FILE_XML: out.SetExtension(CStr(u".XML")); break;
        case REPORT_FILE_PDF: out.SetExtension(CStr(u".PDF")); break;
        case REPORT_FILE_TEXT: out.SetExtension(CStr(u".TXT")); break;
        case REPORT_FILE_ECD: out.SetExtension(CStr(u".ECD")); break;
        default: break;  // the output file's own extension
        }
    }
    return out;
}

void ShowReportModel(int iconId, std::shared_ptr<CReportModel> model, const CReportDest& dest, const CFileSpec& sourceFile) {
    auto frame = std::make_unique<CReportModelFrame>();
    if (!frame->Create(iconId, model, sourceFile, dest.GetKind())) return;  // the frame goes with `frame`
    // Set only once Create has succeeded: until then the unique_ptr owns the frame, and a frame
    // that also deleted itself would be destroyed twice.
    frame->SetDeleteWithWindow(true);
    CReportModelFrame* f = frame.release();
    const CFileSpec out = MakeReportOutputFile(dest, sourceFile);
    CReportModelView* view = f->GetView();
    if (dest.GetKind() == REPORT_DEST_PRINTER) {
        for (int copy = 0; copy < dest.GetCopies(); ++copy) view->PrintOnce();
    } else if (dest.GetKind() == REPORT_DEST_FILE) {
        view->ExportToFile(out);
    }
    // The close is posted, not sent, so the frame is not destroyed inside this function but when
    // the message loop gets to it.
    if (dest.GetKind() == REPORT_DEST_SCREEN)
        ui::SetWindowPos(f->GetHandle(), ui::HWND_TOP, 0, 0, 0, 0, ui::SWP_SHOWWINDOW | ui::SWP_NOMOVE | ui::SWP_NOSIZE);
    else
        f->PostMessage(ui::WM_CLOSE);
    model.reset();
}

void CloseAllReportFrames() {
    // Goes through a copy, so the loop does not depend on the list staying unchanged. A frame
    // still counts as open until its destructor has run.
    for (CReportModelFrame* f : std::vector<CReportModelFrame*>(OpenFrames()))
        if (f->Exists()) f->PostMessage(ui::WM_CLOSE);
}

std::size_t GetOpenReportFrameCount() { return OpenFrames().size(); }
