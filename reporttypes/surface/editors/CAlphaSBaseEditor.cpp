/*
 * Edits the alpha-s reference curve inside the report object, point by point in a grid or as a
 * whole through "*.ALS" files. The curve in the report is the data both classes work on, and the
 * grid shows it row for row, so each row operation has to change the two together. A typed cell
 * goes through ValidateCellText and then CommitCellText, while a file goes through ReadAlsFile and
 * then AfterImport, which refills the grid. Changes end in OnSettingsChanged, the hook through
 * which a derived editor recomputes.
 */
#include "reporttypes/surface/editors/CAlphaSBaseEditor.h"

#include "editor/fields/CVHEditorBase.h"
#include "editor/grid/CVHGridField.h"
#include "editor/grid/CVHNumericGridCell.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "reporttypes/surface/alphas/CAlphaSReportType.h"
#include "reporttypes/surface/alphas/ReferenceCurveFile.h"
#include "reporttypes/surface/editors/SurfaceEditorFiles.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace {

constexpr unsigned kAlsFloorMessage = 5053;
constexpr unsigned kAlsCannotOpen = 5593;
constexpr unsigned kAlsLimited = 5595;
constexpr unsigned kAlsHeadingPressure = 6351;
constexpr unsigned kAlsHeadingAlphaS = 7294;
constexpr unsigned kAlsImportTitle = 7295;
constexpr unsigned kAlsExportTitle = 7300;
constexpr unsigned kAlsHintPressure = 7312;
constexpr unsigned kAlsHintAlphaS = 7313;
constexpr std::int32_t kAlsFolder = 11;
// Import and export both shorten with this value, so one file gets the same name whichever way it
// was chosen.
constexpr int kAlsCompactLength = 54;

// A typed value in internal units, brought into the format's limits when it lies within them
// as displayed; false for a text that is no number.
bool AlsCellValue(TFormattedNumeric<double> value, const CStr& text, double& out) {
    std::size_t end = 0;
    double parsed = 0.0;
    // TryParse only decides whether the text is a number; its result is dropped, and FromText
    // supplies the value that is kept. A NaN from that second reading is refused too, since it
    // would fail every comparison with a neighbour.
    if (!value.TryParse(text, end, parsed)) return false;
    out = value.FromText(text);
    return !std::isnan(out);
}

double AlsClamp(double v, const TNumericDesc<double>& desc) { return std::clamp(v, desc.lowerLimit, desc.upperLimit); }

std::filesystem::path AlsPath(const CFileSpec& file) { return std::filesystem::path(file.GetFullPath().ToUtf8()); }

// Rebuilds the table through a vector: copy, insert, resize, write back. With three points and
// index 1, the old points 1 and 2 end up at 2 and 3. An index beyond the end appends. The count
// must stay within 16 bits, which InsertRow ensures by checking the maximum first.
void AlsInsertPoint(GADPointTable& curve, std::uint16_t index, const CVHPoint& point) {
    std::vector<CVHPoint> points(curve.begin(), curve.end());
    points.insert(points.begin() + std::min<std::size_t>(index, points.size()), point);
    curve.SetSize(static_cast<std::uint16_t>(points.size()));
    for (std::uint16_t i = 0; i < points.size(); ++i) curve[i] = points[i];
}

} // namespace

// ---- the editors' common part ----

CAlphaSBaseEditor::~CAlphaSBaseEditor() = default;

// The control and the report are updated independently, so the name is still stored when the
// editor has no window or the template has no such control.
void CAlphaSBaseEditor::SetReferenceName(const CStr& text) {
    if (m_pEditorBase)
        if (ui::Window* window = m_pEditorBase->GetWindow())
            if (ui::Window* name = window->GetDlgItem(kNameText)) name->SetWindowText(text.Str());
    if (m_pAlphaS) m_pAlphaS->m_ReferenceName = text;
}

bool CAlphaSBaseEditor::ImportReferenceCurve() {
    const CFileSpec chosen = surface_editors::ChooseSurfaceFile(kAlsFolder, CStr(u"*.ALS"), kAlsImportTitle, 1);
    if (chosen.IsEmpty()) return false;
    // A failed read has already shown its message, and skipping AfterImport leaves the name and
    // the modified state as they were. The result is still true, because it tells only that a file
    // was chosen.
    if (ReadAlsFile(chosen)) AfterImport(chosen);
    return true;
}

void CAlphaSBaseEditor::AfterImport(const CFileSpec& file) {
    SetReferenceName(file.GetCompactPath(kAlsCompactLength));
    if (m_pEditorBase) {
        // ReadAlsFile wrote the area straight into the report, so the fields bound to it have to
        // load it again.
        m_pEditorBase->RefreshFields();
        m_pEditorBase->SetModified(true);
    }
    OnSettingsChanged();
    if (m_pTable) m_pTable->UpdateFromData();
}

bool CAlphaSBaseEditor::ExportReferenceCurve() {
    const CFileSpec chosen = surface_editors::ChooseSurfaceFile(kAlsFolder, CStr(u"*.ALS"), kAlsExportTitle, 2);
    if (chosen.IsEmpty()) return false;
    // The name changes only once the file is really written; after a failure the report keeps the
    // old one.
    if (WriteAlsFile(chosen)) SetReferenceName(chosen.GetCompactPath(kAlsCompactLength));
    return true;
}

int CAlphaSBaseEditor::OnImport(zEvent*) {
    ImportReferenceCurve();
    return 0;
}

int CAlphaSBaseEditor::OnExport(zEvent*) {
    ExportReferenceCurve();
    return 0;
}

int CAlphaSBaseEditor::EditReportPressures(zEvent*) {
    if (m_pAlphaS) m_pAlphaS->EditReportPressures(m_pEditorBase, nullptr, nullptr);
    return 0;
}

bool CAlphaSBaseEditor::ReadAlsFile(const CFileSpec& file) {
    if (!m_pAlphaS) return false;
    ui::Window* owner = m_pEditorBase ? m_pEditorBase->GetWindow() : nullptr;
    std::ifstream in(AlsPath(file), std::ios::binary);
    // Opening is tested before anything is touched, so a file that cannot be opened leaves title,
    // curve and area alone.
    if (!in) {
        ShowMessage(surface_editors::FillMessage(kAlsCannotOpen, file.GetFullPath()), owner);
        return false;
    }
    if (m_pEditorBase) m_pEditorBase->SetTitle(file.GetFullPath());
    const SReferenceCurveRead read = ReadReferenceCurveFile(in, m_pAlphaS->m_ReferenceCurve);
    m_pAlphaS->m_ReferenceArea = DSurfaceArea0(read.area);
    // A limited curve is only announced. The read still counts as a success, and the import goes
    // on with what was read.
    if (read.limited) ShowMessage(surface_editors::FillMessage(kAlsLimited, file.GetFullPath()), owner);
    return true;
}

bool CAlphaSBaseEditor::WriteAlsFile(const CFileSpec& file) {
    if (!m_pAlphaS) return false;
    // Written beside the file and renamed over it, so a failed write leaves the old file whole.
    const std::filesystem::path target = AlsPath(file);
    std::filesystem::path partial = target;
    // The suffix is added to the whole name, so curve.ALS is written as curve.ALS.partial in the
    // same folder, where a rename can replace the target.
    partial += ".partial";
    bool written = false;
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        written = out && WriteReferenceCurveFile(out, m_pAlphaS->m_ReferenceArea.Get(), m_pAlphaS->m_ReferenceCurve);
        if (written) {
            // Buffered data may reach the disk only on closing, and the destructor would swallow a
            // failure there. Closing by hand lets the stream state be checked before the old file
            // is replaced.
            out.close();
            written = !out.fail();
        }
    }
    std::error_code error;
    if (written) std::filesystem::rename(partial, target, error);
    // Reached with error set only if the rename itself failed. The removal below reuses the
    // variable, so its own outcome is ignored and the user sees one message for either failure.
    if (!written || error) {
        std::filesystem::remove(partial, error);
        ShowMessage(surface_editors::FillMessage(kAlsCannotOpen, file.GetFullPath()),
                    m_pEditorBase ? m_pEditorBase->GetWindow() : nullptr);
        return false;
    }
    return true;
}

// ---- the grid ----

CAlphaSTable::CAlphaSTable(CVHFieldContainerBase* parent, int gridId, CAlphaSReportType* report, CAlphaSBaseEditor* editor)
    : CVHGridSubEditor(parent, gridId), m_pReport(report), m_pEditor(editor) {
    // These limits agree with the curve's: UpdateFromData gives an empty curve one point, and
    // InsertRow and AppendRow stop at the same maximum.
    m_nMinRows = 1;
    m_nMaxRows = static_cast<std::int32_t>(kReferenceCurveMaxPoints);
}

void CAlphaSTable::SetupColumns() {
    CVHGridField& g = *GetGrid();
    // UpdateFromData calls this on each refill. Only a grid that still has its single initial
    // column gets the two data columns, so they are not added twice.
    if (g.GetColumnCount() != 1) return;
    AddGridColumn(0, CStr(kAlsHeadingPressure), CStr(kAlsHintPressure), DPressureAlphaS::Descriptor(), g);
    AddGridColumn(1, CStr(kAlsHeadingAlphaS), CStr(kAlsHintAlphaS), DAlphaS::Descriptor(), g);
    SetColumnWidth(0, 5);
    SetColumnWidth(1, 14);
    SetColumnWidth(2, 12);
}

// The row is the index of the point, which must already be in the curve; InsertRow and AppendRow
// therefore store the point before they call this.
void CAlphaSTable::MakeRowCells(int row) {
    CVHGridField& g = *GetGrid();
    const CVHPoint& p = m_pReport->m_ReferenceCurve[static_cast<std::uint16_t>(row)];
    CreateNumericGridCell(row, 0, g, p.X(), false);
    CreateNumericGridCell(row, 1, g, p.Y(), false);
    WriteRowNumber(row);
}

void CAlphaSTable::UpdateFromData() {
    if (!m_pReport) return;
    GADPointTable& curve = m_pReport->m_ReferenceCurve;
    // Done before the window test, so the report gets its floor point even while no grid is on
    // screen.
    if (curve.GetCount() == 0) {
        curve.SetSize(1);
        curve[0] = CVHPoint(kFloorPressure, kFloorAlphaS);
    }
    if (!HasGridWindow()) return;
    SetupColumns();
    CVHGridField& g = *GetGrid();
    g.SetRedraw(false);
    g.DeleteNonFixedRows();
    // One row more than there are points, for the fixed heading row: five points make six rows.
    g.SetRowCount(static_cast<int>(curve.GetCount()) + 1);
    for (int r = 0; r < static_cast<int>(curve.GetCount()); ++r) MakeRowCells(r);
    g.SetRedraw(true, true);
    g.UpdateFocusCell();
}

void CAlphaSTable::Changed() {
    if (CVHEditorBase* editor = GetParentEditor()) editor->SetModified(true);
    if (m_pEditor) m_pEditor->OnSettingsChanged();
}

// A value must lie strictly between its neighbours in the same column. With pressures 0.1, 0.2 and
// 0.3, the middle row takes 0.15 but refuses 0.1 and 0.3. The first row may equal the floor; in
// the last row a pressure may equal the upper limit, while alpha-s must stay below it.
bool CAlphaSTable::ValidateCellText(int row, int column, const CStr& text) {
    if (!m_pReport || row < 0) return false;
    const GADPointTable& curve = m_pReport->m_ReferenceCurve;
    const int last = std::max(0, static_cast<int>(curve.GetCount()) - 1);
    const int c = column & 1;
    double v = 0.0;
    const bool parsed = c == 0 ? AlsCellValue(DPressureAlphaS(), text, v) : AlsCellValue(DAlphaS(), text, v);
    if (!parsed) return false;
    const TNumericDesc<double>& desc = c == 0 ? DPressureAlphaS::Descriptor() : DAlphaS::Descriptor();
    const double floor = c == 0 ? kFloorPressure : kFloorAlphaS;
    // Both neighbours always: a first or last row out of order would reach the smoother.
    const bool aboveLower = row == 0 ? v >= floor : v > curve[static_cast<std::uint16_t>(row - 1)].At(c);
    const bool belowUpper = row < last ? v < curve[static_cast<std::uint16_t>(row + 1)].At(c)
                                       : (c == 0 ? v <= desc.upperLimit : v < desc.upperLimit);
    const bool accepted = aboveLower && belowUpper;
    // The editor is marked modified here, at acceptance; CommitCellText stores the value and
    // triggers the recompute but does not set the mark.
    if (accepted)
        if (CVHEditorBase* editor = GetParentEditor()) editor->SetModified(true);
    return accepted;
}

// Relies on ValidateCellText for the order of the rows and does not test it again. Text that is no
// number stores the quantity's default value.
void CAlphaSTable::CommitCellText(int row, int column, const CStr& text) {
    if (!m_pReport || row < 0) return;
    GADPointTable& curve = m_pReport->m_ReferenceCurve;
    // A row past the end adds exactly one point, whatever its number: with four points, row 9
    // becomes index 4. The other coordinate stays 0 until its own cell is stored.
    if (row >= curve.GetCount()) {
        curve.SetSize(static_cast<std::uint16_t>(curve.GetCount() + 1));
        curve[static_cast<std::uint16_t>(curve.GetCount() - 1)] = CVHPoint(0.0, 0.0);
        row = curve.GetCount() - 1;
    }
    CVHPoint& point = curve[static_cast<std::uint16_t>(row)];
    double v = 0.0;
    if ((column & 1) == 0) {
        if (!AlsCellValue(DPressureAlphaS(), text, v)) v = DPressureAlphaS::Descriptor().defaultValue;
        point.At(0) = v;
    } else {
        if (!AlsCellValue(DAlphaS(), text, v)) v = DAlphaS::Descriptor().defaultValue;
        point.At(1) = v;
    }
    if (m_pEditor) m_pEditor->OnSettingsChanged();
}

// Takes the midpoint between the row and the one above: 0.2 and 0.4 give 0.3. Before the first row
// it halves that row's values, as if the point above were zero. The report must not be null;
// InsertRow checks that.
bool CAlphaSTable::PointBefore(int row, double& x, double& y) const {
    const GADPointTable& curve = m_pReport->m_ReferenceCurve;
    if (row < 0 || row >= curve.GetCount()) return false;
    const CVHPoint& at = curve[static_cast<std::uint16_t>(row)];
    if (at.X() <= kFloorPressure || at.Y() <= kFloorAlphaS) return false;
    if (row == 0) {
        x = at.X() / 2.0;
        y = at.Y() / 2.0;
    } else {
        const CVHPoint& before = curve[static_cast<std::uint16_t>(row - 1)];
        x = (before.X() + at.X()) / 2.0;
        y = (before.Y() + at.Y()) / 2.0;
    }
    x = AlsClamp(x, DPressureAlphaS::Descriptor());
    y = AlsClamp(y, DAlphaS::Descriptor());
    return true;
}

// Repeats the last step: pressures 0.2 and 0.3 give 0.4. A single point has no step, so its values
// are doubled. Both results are then brought into the limits of their quantities.
bool CAlphaSTable::PointAfterLast(double& x, double& y) const {
    const GADPointTable& curve = m_pReport->m_ReferenceCurve;
    const std::uint16_t n = curve.GetCount();
    if (n == 0) return false;
    const CVHPoint& last = curve[static_cast<std::uint16_t>(n - 1)];
    if (n == 1) {
        x = 2.0 * last.X();
        y = 2.0 * last.Y();
    } else {
        const CVHPoint& before = curve[static_cast<std::uint16_t>(n - 2)];
        x = 2.0 * last.X() - before.X();
        y = 2.0 * last.Y() - before.Y();
    }
    x = AlsClamp(x, DPressureAlphaS::Descriptor());
    y = AlsClamp(y, DAlphaS::Descriptor());
    return true;
}

bool CAlphaSTable::InsertRow(int row) {
    if (!m_pReport || !HasGridWindow()) return false;
    const GADPointTable& curve = m_pReport->m_ReferenceCurve;
    if (row < 0 || row >= curve.GetCount() || curve.GetCount() >= kReferenceCurveMaxPoints) return false;
    double x = 0.0, y = 0.0;
    // The point is worked out before the grid changes, so a refusal leaves grid and curve
    // untouched.
    if (!PointBefore(row, x, y)) {
        boost::wformat text = FormatFromResource(kAlsFloorMessage);
        text % DPressureAlphaS(kFloorPressure).Format() % DAlphaS(kFloorAlphaS).Format();
        ShowMessage(CStr(text), GetGrid());
        return false;
    }
    // The base class may refuse as well, so it goes first; the curve grows only after the grid has
    // its row, and the two stay in step.
    if (!CVHGridSubEditor::InsertRow(row)) return false;
    AlsInsertPoint(m_pReport->m_ReferenceCurve, static_cast<std::uint16_t>(row), CVHPoint(x, y));
    MakeRowCells(row);
    // The rows below have moved down by one, so all numbers are written again, not just the new
    // one.
    WriteRowNumbers();
    Changed();
    return true;
}

bool CAlphaSTable::DeleteRow(int row) {
    if (!m_pReport || row < 0 || row >= m_pReport->m_ReferenceCurve.GetCount()) return false;
    // The grid row goes first, and a refusal by the base class keeps the point in the curve.
    if (!CVHGridSubEditor::DeleteRow(row)) return false;
    m_pReport->m_ReferenceCurve.RemoveAt(static_cast<std::uint16_t>(row));
    WriteRowNumbers();
    if (m_pEditor) m_pEditor->OnSettingsChanged();
    return true;
}

void CAlphaSTable::ClearAllRows() {
    if (!m_pReport) return;
    m_pReport->m_ReferenceCurve.RemoveAll();
    // Must come before Changed: it puts the floor point into the emptied curve, so the recompute
    // does not meet a curve without points.
    UpdateFromData();
    Changed();
}

bool CAlphaSTable::AppendRow() {
    if (!m_pReport || !HasGridWindow()) return false;
    if (m_pReport->m_ReferenceCurve.GetCount() >= kReferenceCurveMaxPoints) return false;
    double x = 0.0, y = 0.0;
    if (!PointAfterLast(x, y)) return false;
    if (!CVHGridSubEditor::AppendRow()) return false;
    GADPointTable& curve = m_pReport->m_ReferenceCurve;
    // The old count is also the index of the new point and its row.
    const std::uint16_t n = curve.GetCount();
    curve.SetSize(static_cast<std::uint16_t>(n + 1));
    curve[n] = CVHPoint(x, y);
    MakeRowCells(n);
    Changed();
    return true;
}
