/*
 * Edits how a curve is drawn: mode, smoothing, marker, pen and two colours. The dialog works on
 * its own members, which the caller fills before DoModal and reads afterwards. OnInitDialog shows
 * them in the combo boxes, ReadControls takes the selections back, and UpdateControls enables what
 * the current mode uses. CGraphCurveView::EditStyle at the end runs this sequence and passes the
 * result to the curve only after OK.
 */
#include "reportwindows/graph/CRSGraphCurveDlg.h"

#include "foundation/CStr.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ModalService.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/ReportStyle.h"
#include "reportwindows/CModalDlgManager.h"
#include "reportwindows/graph/CGraphCurveView.h"
#include "resources/ids/ReportGraphWindows.h"

namespace {

// The texts of a list have consecutive string ids from firstString on, and the index of an entry
// is also the value stored in the curve.
struct SCurveDlgList {
    int control;
    unsigned firstString;
    int count;
};
// The order must match the value arrays in OnInitDialog and ReadControls, which are walked with
// the same index.
constexpr SCurveDlgList kCurveDlgLists[] = {
    {res::IDC_CURVE_MODE, res::IDS_CURVE_MODE_FIRST, 4},
    {res::IDC_CURVE_SMOOTH, res::IDS_CURVE_SMOOTH_FIRST, 2},
    {res::IDC_CURVE_MARKER, res::IDS_CURVE_MARKER_FIRST, 12},
    {res::IDC_CURVE_PEN, res::IDS_CURVE_PEN_FIRST, 5},
};

// Gives -1 for a missing combo box, the same as for one without a selection, so callers need a
// single test.
int CurveDlgSelection(const ui::Window& dlg, int id) {
    ui::Window* combo = dlg.GetDlgItem(id);
    return combo ? static_cast<int>(combo->SendMessage(ui::CB_GETCURSEL)) : -1;
}

void CurveDlgEnable(const ui::Window& dlg, int id, bool enable) {
    if (ui::Window* c = dlg.GetDlgItem(id)) c->EnableWindow(enable);
}

} // namespace

CRSGraphCurveDlg::CRSGraphCurveDlg(ui::Window* parent) : ui::Dialog(res::IDD_GRAPH_CURVE_STYLE, parent) {}

const ui::MessageMap* CRSGraphCurveDlg::Map() {
    static const ui::MessageMap map(ui::Dialog::Map(), {
        ui::OnCommand(res::IDC_CURVE_LINE_COLOR, &CRSGraphCurveDlg::OnLineColor),
        ui::OnCommand(res::IDC_CURVE_FILL_COLOR, &CRSGraphCurveDlg::OnFillColor),
        ui::OnControl(ui::CBN_SELCHANGE, res::IDC_CURVE_MODE, &CRSGraphCurveDlg::OnModeChanged),
        ui::OnControl(ui::CBN_EDITCHANGE, res::IDC_CURVE_MODE, &CRSGraphCurveDlg::OnModeChanged),
        ui::OnControl(ui::CBN_EDITCHANGE, res::IDC_CURVE_SMOOTH, &CRSGraphCurveDlg::OnModeChanged),
    });
    return &map;
}

bool CRSGraphCurveDlg::OnInitDialog() {
    for (int id : {res::IDC_CURVE_MODE, res::IDC_CURVE_SMOOTH, res::IDC_CURVE_MARKER, res::IDC_CURVE_PEN,
                   res::IDC_CURVE_LINE_COLOR, res::IDC_CURVE_FILL_COLOR}) {
        CurveDlgEnable(*this, id, true);
    }
    const int values[] = {drawMode, smooth, markerShape, penStyle};
    for (std::size_t i = 0; i < std::size(kCurveDlgLists); ++i) {
        const SCurveDlgList& list = kCurveDlgLists[i];
        ui::Window* combo = GetDlgItem(list.control);
        if (!combo) continue;
        for (int k = 0; k < list.count; ++k) {
            CStr text;
            text.LoadString(list.firstString + static_cast<unsigned>(k));
            combo->SendMessage(ui::CB_ADDSTRING, 0, reinterpret_cast<ui::LParam>(text.Str().c_str()));
        }
        // A value outside the list selects nothing. ReadControls then finds -1 and keeps the
        // member, so a marker of 12 in the list of 12 entries survives OK unless the user picks
        // another.
        if (values[i] >= 0 && values[i] < list.count) combo->SendMessage(ui::CB_SETCURSEL, static_cast<ui::WParam>(values[i]));
    }
    UpdateControls();
    return true;
}

void CRSGraphCurveDlg::ReadControls() {
    int* values[] = {&drawMode, &smooth, &markerShape, &penStyle};
    for (std::size_t i = 0; i < std::size(kCurveDlgLists); ++i) {
        const int selected = CurveDlgSelection(*this, kCurveDlgLists[i].control);
        // Without a selection the member keeps its earlier value instead of becoming -1.
        if (selected >= 0) *values[i] = selected;
    }
}

void CRSGraphCurveDlg::UpdateControls() {
    // The combined mode belongs to both groups, so it enables the line and the marker controls
    // together.
    const bool lines = drawMode == CURVE_LINE || drawMode == CURVE_LINE_AND_MARKERS;
    const bool markers = drawMode == CURVE_MARKERS || drawMode == CURVE_LINE_AND_MARKERS;
    SCurveStyleDefaults defaults;
    // The line width comes from the style defaults, not from this curve, so the pen list follows a
    // setting made outside the dialog.
    GetCurveStyleDefaults(defaults);
    // Styled pens draw their style only one pixel wide.
    const bool pen = lines && defaults.curveLineWidth == 1;
    for (int id : {res::IDC_CURVE_SMOOTH_LABEL, res::IDC_CURVE_SMOOTH}) CurveDlgEnable(*this, id, lines);
    for (int id : {res::IDC_CURVE_MARKER_LABEL, res::IDC_CURVE_MARKER}) CurveDlgEnable(*this, id, markers);
    // Markers use the line colour too, so the button stays enabled in a mode without lines.
    CurveDlgEnable(*this, res::IDC_CURVE_LINE_COLOR, lines || markers);
    for (int id : {res::IDC_CURVE_PEN_LABEL, res::IDC_CURVE_PEN}) CurveDlgEnable(*this, id, pen);
    CurveDlgEnable(*this, res::IDC_CURVE_FILL_COLOR, drawMode == CURVE_BARS);
}

void CRSGraphCurveDlg::OnModeChanged() {
    // The new mode must be in the member before UpdateControls, which decides by drawMode and not
    // by the combo box.
    ReadControls();
    UpdateControls();
}

// Starts from the current colour and writes it back only when the colour dialog is accepted; on a
// cancel the member stays as it was.
bool CRSGraphCurveDlg::PickColor(unsigned long& color) {
    ui::ColorDialogRequest request;
    request.color = color;
    request.flags = ui::CC_SOLIDCOLOR;
    if (!ui::ModalService::Current().ColorDialog(GetHandle(), request)) return false;
    color = request.color;
    return true;
}

void CRSGraphCurveDlg::OnLineColor() { PickColor(lineColor); }

void CRSGraphCurveDlg::OnFillColor() { PickColor(fillColor); }

void CRSGraphCurveDlg::OnOK() {
    ReadControls();
    EndDialog(ui::IDOK);
}

// The curve view's side: the dialog over the main window, held by the graph window's manager.

int CGraphCurveView::EditStyle(CModalDlgManager& manager) {
    CReportGraphCurve& curve = GetCurve();
    CRSGraphCurveDlg dialog(ui::FromHandle(ui::Application::Instance().GetMainWindow()));
    dialog.drawMode = curve.drawMode;
    dialog.markerShape = curve.markerShape;
    dialog.smooth = curve.split;
    dialog.lineColor = curve.lineColor;
    dialog.fillColor = curve.fillColor;
    // Only styles 1 to 4 are carried over; anything else, such as 7, is shown as entry 0.
    dialog.penStyle = curve.penStyle >= 1 && curve.penStyle <= 4 ? curve.penStyle : 0;
    // The manager can be destroyed while DoModal runs its message loop. This has to be taken
    // beforehand, and once it has expired neither the manager nor the curve is touched.
    const std::weak_ptr<void> alive = manager.GetLiveness();
    manager.SetOpenDialog(&dialog);
    const int result = dialog.DoModal();
    if (alive.expired()) return result;
    // The manager holds the address of a local object, so it must be cleared before this function
    // returns on either result.
    manager.SetOpenDialog(nullptr);
    // Colours picked before a cancel are dropped here too, since they were changed only in the
    // dialog's members.
    if (result != ui::IDOK) return result;
    // The setters carry each change down the linked chain while the linked curve matched.
    SetCurveDrawMode(curve, dialog.drawMode);
    SetCurveMarker(curve, dialog.markerShape, 0);
    SetCurveSplitSegments(curve, dialog.smooth);
    SetCurveColor(curve, dialog.lineColor);
    SetCurvePenStyle(curve, dialog.penStyle >= 1 && dialog.penStyle <= 4 ? dialog.penStyle : 0);
    SetCurveFillColor(curve, dialog.fillColor);
    return result;
}
