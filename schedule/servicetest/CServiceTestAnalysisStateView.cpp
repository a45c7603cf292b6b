/*
 * Shows the reports of the running schedule on the analysis page. FillReportChoices lists the
 * enabled reports in the item combo, and ShowReportItem builds a hidden viewer for the chosen one,
 * whose entries fill the upper combo and whose selected entry is displayed in the upper pane.
 * LayoutPanes places the panes from the page size, m_nSelections and m_Ratio, and must run before
 * the viewer's ResizeItem. The view and its state point at each other, so each has to clear the
 * other's pointer when it goes.
 */
#include "schedule/servicetest/CServiceTestAnalysisStateView.h"

#include "datafiles/CDefaults.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "foundation/CEventServer.h"
#include "foundation/CIniFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "resources/ids/ServiceTest.h"
#include "schedule/document/CScrRpt.h"
#include "schedule/document/CScrRptList.h"
#include "schedule/document/CScrRptView.h"
#include "schedule/document/CScrSample.h"
#include "schedule/servicetest/CScrResultBody.h"
#include "schedule/servicetest/CServiceTestAnalysisState.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cstdlib>

namespace {
constexpr const char16_t* kBodyPosKey = u"BodyPos";
// The panes start 35 below the page's top, 15 in from its sides; the combos take the rest.
constexpr int kPaneTop = 35, kPaneSide = 15, kPaneGap = 14, kComboArea = 60, kBodyArea = 151, kBarHeight = 9;

// Null when the program has no defaults; the split ratio is then neither read nor stored.
CIniFile* AnalysisViewIni() {
    CDefaults* defaults = GetDefaults();
    return defaults ? &defaults->GetIniFile() : nullptr;
}

// The body lies below the combo row, down to the page's height less the bottom area.
ui::Rect BodyRect(int width, int height) { return {0, kPaneTop - 5, width, std::max(kPaneTop - 5, height - kBodyArea)}; }

double ClampSplit(double ratio) { return std::clamp(ratio, CServiceTestAnalysisStateView::kMinRatio, CServiceTestAnalysisStateView::kMaxRatio); }
} // namespace

CServiceTestAnalysisStateView::CServiceTestAnalysisStateView(ui::Window* parent, CServiceTestAnalysisState& state)
    : CVHFormView(parent, static_cast<int>(res::IDD_ST_ANALYSIS), 0, 0, 0, 0), m_pState(&state) {
    if (state.GetReportDest()) m_Dest = *state.GetReportDest();
    const ui::Rect client = GetClientRect();
    // For a page of 800 by 600 the body is {0, 30, 800, 449}. On a page lower than 181 the bottom
    // edge is held at 30, so the rectangle is empty but never inverted.
    m_pBody = std::make_unique<CScrResultBody>(this, BodyRect(client.right, client.bottom));
    // The form's controls came first, so the opaque body would lie over the panes and hide the
    // report views they hold: it goes to the bottom of the stack.
    ui::SetWindowPos(m_pBody->GetHandle(), ui::HWND_BOTTOM, 0, 0, 0, 0, ui::SWP_NOMOVE | ui::SWP_NOSIZE | ui::SWP_NOACTIVATE);
    m_Ratio = ReadSplitRatio();
    m_pItem = AddTypedField(new CVHComboBoxTypedField<int>(res::IDC_ST_ITEM, &m_nItem));
    m_pUpper = AddTypedField(new CVHComboBoxTypedField<int>(res::IDC_ST_UPPER_CHOICE, &m_nUpper));
    m_pLower = AddTypedField(new CVHComboBoxTypedField<int>(res::IDC_ST_LOWER_CHOICE, &m_nLower));
    m_pUpperLabel = AddStaticField(res::IDC_ST_UPPER_LABEL);
    m_pLowerLabel = AddStaticField(res::IDC_ST_LOWER_LABEL);
    m_pUpperPane = AddStaticField(res::IDC_ST_UPPER_PANE);
    m_pLowerPane = AddStaticField(res::IDC_ST_LOWER_PANE);
    AttachFields();
    FillReportChoices();
    if (m_pUpper)
        m_pUpper->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0, &CServiceTestAnalysisStateView::OnUpperChanged);
    // The first report is selected before subscribing, so this selection does not reach
    // OnItemChanged; the single ShowReportItem call below displays it.
    if (m_pItem) {
        m_pItem->SetCurSel(0, !m_ItemIndexes.empty());
        m_pItem->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0,
                                              &CServiceTestAnalysisStateView::OnItemChanged);
    }
    ShowReportItem();
    // Registered last, once the fields and panes exist, because from here on the state can call
    // ClosePanes on this view.
    state.SetView(this);
}

// The state's pointer is cleared first so that it cannot reach a view being destroyed. m_pState is
// null here if the state has already let go.
CServiceTestAnalysisStateView::~CServiceTestAnalysisStateView() {
    if (m_pState) m_pState->SetView(nullptr);
    ClosePanes();
}

// m_ItemIndexes maps a combo row to its place in the report list. With reports 0 and 2 enabled and
// 1 disabled it holds {0, 2}, so row 1 opens report 2. The string and the index must be added
// together, and the list is cleared before the early return so that no old rows survive.
// m_schedule also keeps the schedule alive while its reports are shown.
void CServiceTestAnalysisStateView::FillReportChoices() {
    // The enabled reports of the run's schedule, in list order.
    m_ItemIndexes.clear();
    if (m_pItem) m_pItem->ResetContent();
    m_schedule = m_pState ? m_pState->GetSchedule() : nullptr;
    if (!m_schedule || !m_schedule->GetReportOptions()) return;
    const CScrRptList& list = m_schedule->GetReportOptions()->GetReportList();
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        const CScrRpt* report = list.GetAt(i);
        if (!report->IsEnabled()) continue;
        if (m_pItem) m_pItem->AddString(report->GetName());
        m_ItemIndexes.push_back(static_cast<int>(i));
    }
}

int CServiceTestAnalysisStateView::OnUpperChanged(zEvent*) {
    if (m_pViewer && m_pUpper && m_pUpperPane) m_pViewer->ShowItem(*m_pUpper, m_pUpperPane->GetControlObject());
    return 1;
}

// The ratio falls back to 0.5 both without an ini file and without the key. Text that is not a
// number is read as 0 and then raised to kMinRatio.
double CServiceTestAnalysisStateView::ReadSplitRatio() {
    CStr text(u"0.5");
    if (CIniFile* ini = AnalysisViewIni()) ini->GetString(CIniFile::SECTION_PRIVATE, CStr(kBodyPosKey), text, 32, CStr(u"0.5"));
    const std::string narrow = text.ToUtf8();
    return ClampSplit(std::strtod(narrow.c_str(), nullptr));
}

// The 74 is kComboArea plus kPaneGap, the same height LayoutPanes takes off for two panes. With
// height 574 and ratio 0.5, h is 500 and span is 250 + 250 + 14 = 514, so y = 292 gives 257 / 514
// = 0.5. A span of zero or less keeps the old ratio, and the result is clamped either way.
double CServiceTestAnalysisStateView::RatioFromDrag(int y, int height, double ratio) {
    const int h = height - 74;
    const double span = static_cast<int>(ratio * h) + static_cast<int>((1.0 - ratio) * h) + kPaneGap;
    return ClampSplit(span > 0 ? (y - kPaneTop) / span : ratio);
}

ui::Rect CServiceTestAnalysisStateView::ClientRect() const { return GetClientRect(); }

int CServiceTestAnalysisStateView::OnItemChanged(zEvent*) {
    ShowReportItem();
    return 1;
}

void CServiceTestAnalysisStateView::ShowChoice(CVHComboBoxField* combo, CVHStaticField* label, bool show) {
    // The casts give both fields the common type that the braced list needs. A hidden field is
    // also disabled, so it cannot take input.
    for (CVHField* field : {static_cast<CVHField*>(combo), static_cast<CVHField*>(label)}) {
        if (!field) continue;
        field->Enable(show);
        field->Show(show);
    }
}

// Rebuilds the display from nothing for the chosen report. ClosePanes must come before the viewer
// is reset, because it uses the viewer to close the entry on show. Both choices are hidden first,
// so a report without entries, or no report at all, leaves neither combo visible.
void CServiceTestAnalysisStateView::ShowReportItem() {
    ClosePanes();
    m_pViewer.reset();
    m_nRecordedHeight = 0;
    m_nSelections = 0;
    ShowChoice(m_pUpper, m_pUpperLabel, false);
    ShowChoice(m_pLower, m_pLowerLabel, false);
    const int choice = m_pItem ? m_pItem->GetCurSel() : -1;
    // Rows exist in m_ItemIndexes only if FillReportChoices found report options, so a valid
    // choice makes the dereference below sound. No selection gives -1 and fails here.
    if (m_schedule && choice >= 0 && static_cast<std::size_t>(choice) < m_ItemIndexes.size()) {
        CScrRptList& list = m_schedule->GetReportOptions()->GetReportList();
        if (CScrRpt* report = list.GetAt(static_cast<std::size_t>(m_ItemIndexes[static_cast<std::size_t>(choice)])))
            m_pViewer = report->CreateView(this, ui::Rect{}, list.GetDataSetList(), m_schedule->GetScrCollectedData(),
                                           m_schedule->GetSampleLog());
        // The viewer only holds the entries; their views live in the panes. Its own window takes
        // the page's whole client area and would paint over the combos and the panes.
        if (m_pViewer) m_pViewer->ShowWindow(ui::SW_HIDE);
    }
    if (m_pViewer && m_pViewer->HasItemList() && m_pUpper) {
        m_pUpper->ResetContent();
        // The count is reduced to 0 or 1, so LayoutPanes gives the upper pane the full height and
        // hides the lower one.
        m_nSelections = m_pViewer->FillItemList(*m_pUpper, 0) > 0 ? 1 : 0;
        ShowChoice(m_pUpper, m_pUpperLabel, m_nSelections > 0);
        if (m_nSelections > 0 && m_pUpperPane) m_pViewer->ShowItem(*m_pUpper, m_pUpperPane->GetControlObject());
    }
    const ui::Rect client = ClientRect();
    LayoutPanes(client.right - client.left, client.bottom - client.top - kComboArea);
    // The entry's view fills its pane once the pane has its place.
    if (m_pViewer) m_pViewer->ResizeItem();
}

// The height passed in already excludes kComboArea. A client area of 800 by 600 arrives as 800 by
// 540, and a single pane then becomes {15, 35, 785, 575}.
void CServiceTestAnalysisStateView::LayoutPanes(int width, int height) {
    const int w = width - 2 * kPaneSide;
    ui::Window* upper = m_pUpperPane ? m_pUpperPane->GetControlObject() : nullptr;
    ui::Window* lower = m_pLowerPane ? m_pLowerPane->GetControlObject() : nullptr;
    if (m_nSelections > 1) {
        const int h = height - kPaneGap;
        const int upperHeight = static_cast<int>(m_Ratio * h);
        const int lowerHeight = static_cast<int>((1.0 - m_Ratio) * h);
        if (upper) upper->MoveWindow({kPaneSide, kPaneTop, kPaneSide + w, kPaneTop + upperHeight}, true);
        if (lower) {
            lower->MoveWindow({kPaneSide, upperHeight + 50, kPaneSide + w, upperHeight + 50 + lowerHeight}, true);
            lower->ShowWindow(ui::SW_SHOW);
        }
        return;
    }
    if (lower) lower->ShowWindow(ui::SW_HIDE);
    if (upper) upper->MoveWindow({kPaneSide, kPaneTop, kPaneSide + w, kPaneTop + height}, true);
}

// The viewer lets go of its entry before the body deletes its panes. Both pointers are tested, so
// it can be called repeatedly and before a viewer exists.
void CServiceTestAnalysisStateView::ClosePanes() {
    if (m_pViewer) m_pViewer->CloseItem();
    if (m_pBody) m_pBody->ClosePanes();
}

void CServiceTestAnalysisStateView::OnMouseMoveHook(unsigned, int, int y) {
    // A recorded height of 0 means there is no split to drag, so the cursor is left alone.
    if (!m_nRecordedHeight) return;
    const int d = static_cast<int>((m_nRecordedHeight - 70) * m_Ratio);
    m_bOverBar = y >= d + kPaneTop && y <= d + kPaneTop + kBarHeight;
    ui::SetClassCursor(GetHandle(), m_bOverBar || m_bDragging ? ui::IDC_SIZENS : ui::IDC_ARROW);
}

void CServiceTestAnalysisStateView::OnLButtonDownHook(unsigned, int, int) {
    if (!m_bOverBar) return;
    const ui::Rect client = ClientRect();
    m_nDragHeight = client.bottom - client.top;
    m_nDragWidth = client.right - client.left;
    m_bDragging = true;
    // Capture keeps the mouse messages coming when the pointer leaves the window, so the release
    // that ends the drag is not lost.
    ui::SetCapture(GetHandle());
}

void CServiceTestAnalysisStateView::OnLButtonUpHook(unsigned, int, int y) {
    if (m_bDragging) {
        ui::ReleaseCapture();
        m_bDragging = false;
        const ui::Rect client = ClientRect();
        const int height = client.bottom - client.top, width = client.right - client.left;
        // The new ratio has to be set before LayoutPanes, which reads it. It is stored with six
        // decimals, such as 0.500000, for ReadSplitRatio to load the next time a page is made.
        m_Ratio = RatioFromDrag(y, height, m_Ratio);
        LayoutPanes(width, height - kComboArea);
        if (m_pBody) m_pBody->MoveWindow(BodyRect(width, height), true);
        if (CIniFile* ini = AnalysisViewIni())
            ini->SetString(CIniFile::SECTION_PRIVATE, CStr(kBodyPosKey), CStr(boost::wformat(L"%f") % m_Ratio));
    }
    m_bOverBar = false;
    ui::SetClassCursor(GetHandle(), ui::IDC_ARROW);
}

void CServiceTestAnalysisStateView::OnSizeHook(unsigned, int cx, int cy) {
    if (m_nSelections > 1) m_nRecordedHeight = cy;
    // The panes take their new size first, since ResizeItem fits the entry to its pane.
    LayoutPanes(cx, cy - kComboArea);
    if (m_pViewer) m_pViewer->ResizeItem();
}
