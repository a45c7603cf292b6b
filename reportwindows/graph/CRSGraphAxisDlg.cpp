/*
 * Edits the scaling of up to three axes on a working copy. The constructor fills the rows from the
 * axis records, WriteControls shows them, ReadControls takes the input back, and OnOK stores the
 * rows in the records, so closing without OK stores nothing. Row n belongs to the control with the
 * base id plus n, or plus 2n for the pair of scale buttons, so those ids must be consecutive in
 * the order bottom, left, right. A null view marks an unused row.
 */
#include "reportwindows/graph/CRSGraphAxisDlg.h"

#include "foundation/CStr.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ModalService.h"
#include "report/model/CReportGraphAxis.h"
#include "reportwindows/graph/CGraphAxisView.h"
#include "resources/ids/ReportGraphWindows.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Fifteen significant digits show 0.1 as "0.1" without the tail of its binary form, and a large
// value such as 1e+20 comes out in a form that AxisDlgParse accepts.
std::u16string AxisDlgFormat(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
}

// A finite number and nothing else but blanks around it: "nan", "inf" and "1e999" are refused
// like any other text that is not a number.
bool AxisDlgParse(const std::u16string& text, double& out) {
    std::string ascii;
    for (char16_t c : text) {
        // Checked before the cast, which would otherwise turn a wide character into some unrelated
        // narrow one.
        if (c > 0x7F) return false;
        ascii.push_back(static_cast<char>(c));
    }
    const auto first = ascii.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    const auto last = ascii.find_last_not_of(" \t");
    ascii = ascii.substr(first, last - first + 1);
    // strtod also takes hexadecimal numbers and words such as "inf"; limiting the characters keeps
    // those out, so "0x10" fails at the x.
    for (char c : ascii) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    }
    char* end = nullptr;
    const double v = std::strtod(ascii.c_str(), &end);
    // The whole text must be used up: for "1-2" strtod stops after the 1, and the text is refused.
    // The output is written only on success.
    if (end != ascii.c_str() + ascii.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool AxisDlgChecked(const ui::Window& dlg, int id) {
    ui::Window* c = dlg.GetDlgItem(id);
    return c && c->SendMessage(ui::BM_GETCHECK) == ui::BST_CHECKED;
}

void AxisDlgCheck(const ui::Window& dlg, int id, int checked) {
    if (ui::Window* c = dlg.GetDlgItem(id)) c->SendMessage(ui::BM_SETCHECK, checked ? ui::BST_CHECKED : ui::BST_UNCHECKED);
}

} // namespace

CRSGraphAxisDlg::CRSGraphAxisDlg(ui::Window* parent, CGraphAxisView* bottom, CGraphAxisView* left, CGraphAxisView* right)
    : ui::Dialog(res::IDD_GRAPH_AXES, parent) {
    CGraphAxisView* views[3] = {bottom, left, right};
    for (int n = 0; n < 3; ++n) {
        SRow& row = rows_[static_cast<std::size_t>(n)];
        row.view = views[n];
        // An unused row keeps the defaults of SRow.
        if (!row.view) continue;
        const CReportGraphAxis& r = row.view->GetAxis();
        row.autoMax = r.autoMax != 0;
        row.autoMin = r.autoMin != 0;
        // The fixed ends in display units (under a complement unit the stored ends swap).
        row.max = row.autoMax ? row.view->GetMax() : r.GetMaxDisplay();
        row.min = row.autoMin ? row.view->GetMin() : r.GetMinDisplay();
        row.reversed = r.reversed != 0;
        row.grid = r.grid != 0;
        // Logarithmic counts only where the axis allows it; otherwise the row starts as linear.
        row.scale = (!r.linear && r.logAllowed) ? 1 : 0;
    }
}

const ui::MessageMap* CRSGraphAxisDlg::Map() {
    static const ui::MessageMap map(ui::Dialog::Map(), {
        ui::OnCommandRange(res::IDC_AXIS_AUTO_MAX, res::IDC_AXIS_AUTO_MAX + 2, &CRSGraphAxisDlg::OnAutoClicked),
        ui::OnCommandRange(res::IDC_AXIS_AUTO_MIN, res::IDC_AXIS_AUTO_MIN + 2, &CRSGraphAxisDlg::OnAutoClicked),
    });
    return &map;
}

bool CRSGraphAxisDlg::OnInitDialog() {
    WriteControls();
    UpdateAxisControls();
    return true;
}

void CRSGraphAxisDlg::WriteControls() {
    for (int n = 0; n < 3; ++n) {
        const SRow& row = rows_[static_cast<std::size_t>(n)];
        AxisDlgCheck(*this, res::IDC_AXIS_AUTO_MAX + n, row.autoMax);
        AxisDlgCheck(*this, res::IDC_AXIS_AUTO_MIN + n, row.autoMin);
        AxisDlgCheck(*this, res::IDC_AXIS_REVERSED + n, row.reversed);
        AxisDlgCheck(*this, res::IDC_AXIS_GRID + n, row.grid);
        if (ui::Window* e = GetDlgItem(res::IDC_AXIS_MAX + n)) e->SetWindowText(AxisDlgFormat(row.max));
        if (ui::Window* e = GetDlgItem(res::IDC_AXIS_MIN + n)) e->SetWindowText(AxisDlgFormat(row.min));
        // Two buttons per row: row 2 uses the base id plus 4 for linear and plus 5 for
        // logarithmic, and the scale of 0 or 1 picks between them.
        const int first = res::IDC_AXIS_SCALE_LINEAR + 2 * n;
        ui::CheckRadioButton(*this, first, first + 1, first + row.scale);
    }
}

bool CRSGraphAxisDlg::ReadControls(bool numbers) {
    for (int n = 0; n < 3; ++n) {
        SRow& row = rows_[static_cast<std::size_t>(n)];
        row.autoMax = AxisDlgChecked(*this, res::IDC_AXIS_AUTO_MAX + n);
        row.autoMin = AxisDlgChecked(*this, res::IDC_AXIS_AUTO_MIN + n);
        row.reversed = AxisDlgChecked(*this, res::IDC_AXIS_REVERSED + n);
        row.grid = AxisDlgChecked(*this, res::IDC_AXIS_GRID + n);
        row.scale = AxisDlgChecked(*this, res::IDC_AXIS_SCALE_LINEAR + 2 * n + 1) ? 1 : 0;
        // The numbers are left alone for a mere refresh, and an unused row has none to read.
        if (!numbers || !row.view) continue;
        for (int id : {res::IDC_AXIS_MAX + n, res::IDC_AXIS_MIN + n}) {
            ui::Window* edit = GetDlgItem(id);
            double value = 0.0;
            if (!edit || !AxisDlgParse(edit->GetWindowText(), value)) {
                CStr text;
                text.LoadString(res::IDS_GRAPH_ENTER_NUMBER);
                ui::MessageBox(GetHandle(), text.Str(), u"", ui::MB_OK | ui::MB_ICONWARNING);
                if (edit) edit->SetFocus();
                // Rows read before this one have already changed in the working copy, but no axis
                // record has, since OnOK returns before storing.
                return false;
            }
            (id == res::IDC_AXIS_MAX + n ? row.max : row.min) = value;
        }
    }
    return true;
}

void CRSGraphAxisDlg::OnAutoClicked(unsigned) {
    // Without the numbers, so that a half-typed value raises no message when a box is clicked. The
    // boxes must be read first because UpdateAxisControls goes by the rows.
    ReadControls(false);
    UpdateAxisControls();
}

void CRSGraphAxisDlg::UpdateAxisControls() {
    for (int n = 0; n < 3; ++n) {
        const SRow& row = rows_[static_cast<std::size_t>(n)];
        // An end can be typed only while it is not automatic.
        if (ui::Window* e = GetDlgItem(res::IDC_AXIS_MAX + n)) e->EnableWindow(!row.autoMax);
        if (ui::Window* e = GetDlgItem(res::IDC_AXIS_MIN + n)) e->EnableWindow(!row.autoMin);
        const int radio = res::IDC_AXIS_SCALE_LINEAR + 2 * n;
        if (row.view) {
            if (ui::Window* t = GetDlgItem(res::IDC_AXIS_TITLE + n)) t->SetWindowText(row.view->GetAxis().GetTitleText(true).Str());
            const bool log = row.view->GetAxis().logAllowed != 0;
            // Both scale buttons disappear on an axis that does not allow a logarithmic scale, as
            // there is nothing to choose.
            for (int id : {radio, radio + 1}) {
                if (ui::Window* r = GetDlgItem(id)) r->ShowWindow(log ? ui::SW_SHOW : ui::SW_HIDE);
            }
        } else {
            for (int id : {res::IDC_AXIS_TITLE + n, radio, radio + 1, res::IDC_AXIS_REVERSED + n, res::IDC_AXIS_AUTO_MIN + n,
                           res::IDC_AXIS_MIN + n, res::IDC_AXIS_AUTO_MAX + n, res::IDC_AXIS_MAX + n, res::IDC_AXIS_GRID + n}) {
                if (ui::Window* c = GetDlgItem(id)) c->ShowWindow(ui::SW_HIDE);
            }
        }
    }
}

void CRSGraphAxisDlg::OnOK() {
    // All rows are read before any record is written, so a bad number in the third row leaves the
    // first two axes unchanged as well.
    if (!ReadControls(true)) return;
    for (const SRow& row : rows_) {
        if (!row.view) continue;
        CReportGraphAxis& r = row.view->GetAxis();
        r.autoMax = row.autoMax ? 1 : 0;
        r.autoMin = row.autoMin ? 1 : 0;
        // Stored as entered: a minimum above the maximum, or not positive on a logarithmic axis.
        r.SetRangeFromDisplay(row.min, row.max);
        r.reversed = row.reversed ? 1 : 0;
        r.grid = row.grid ? 1 : 0;
        r.linear = row.scale == 0 ? 1 : 0;
    }
    EndDialog(ui::IDOK);
}
