/*
 * Edits a thickness curve of pressure and thickness pairs in a grid, and reads or writes it as a
 * THK file. CTCurveTable serves two owners, a modal dialog and an editor page, and reaches the
 * curve through the owner's GetCurve. Grid rows and curve points share their index, so row
 * operations change both and then call NotifyChanged, which tells the owner and repaints.
 * ValidateCell keeps typed values rising from row to row, and StoreCell writes them to the curve.
 * Export builds a neighbouring file first and then puts it in place of the target.
 */
#include "reporttypes/surface/editors/CTCurveEditors.h"

#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/SBrowseInfo.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/grid/CVHGridField.h"
#include "editor/grid/CVHNumericGridCell.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CFileSpec.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "foundation/QuantityTypes.h"
#include "platform/ui/Application.h"
#include "reporttypes/surface/thickness/ThicknessCurveFile.h"
#include "reporttypes/surface/thickness/UserDefinedEquation.h"
#include "resources/ids/ThicknessEquations.h"

#include <boost/format.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <locale>
#include <system_error>

namespace {

constexpr std::int32_t kCurveFileType = 11;
constexpr int kNameLength = 200;
constexpr std::uint32_t kNameStyle = 65568;
// Used when an imported file's path becomes the curve name, which has to fit the name field's
// buffer as well.
constexpr int kCompactPathLength = 54;

const TNumericDesc<double>& CurvePressureDesc() { return DPressureRel::Descriptor(); }
const TNumericDesc<double>& CurveThicknessDesc() { return DThickness::Descriptor(); }

// A computed value inside the limits as displayed is brought into them; one outside stays.
double CurveIntoLimits(const TNumericDesc<double>& desc, double value) {
    // With an upper limit of 1, a computed 1.0000000001 that still reads as 1 becomes exactly 1,
    // while 1.1 is returned as it is.
    return desc.IsWithinLimits(value) ? std::clamp(value, desc.lowerLimit, desc.upperLimit) : value;
}

// Converts through the column's descriptor, so the result is in the internal unit; ValidateCell
// turns it back into the display unit to compare. `fallback` is the value the number starts from
// before the text is read.
double ParseCurveCell(const TNumericDesc<double>& desc, const CStr& text, double fallback) {
    TFormattedNumeric<double> value(desc, fallback);
    return value.FromText(text);
}

CStr CurveText(unsigned id) {
    CStr text;
    text.LoadString(id);
    return text;
}

// The chosen "*.THK" file in the selector titled `titleId`; empty when cancelled.
CFileSpec ChooseCurveFile(int browseKind, unsigned titleId) {
    CFileSubsystem* files = GetFileSubsystem();
    // Without a file subsystem there is no record, and the selector starts with no folder.
    CFileSelectorInfo* record = files ? &files->FindDirectoryInfo(kCurveFileType) : nullptr;
    CFileSpec start;
    if (record) start.SetFolderPath(record->GetFolder());
    start.SetFileName(CStr(u"*.THK"));
    SBrowseInfo request = GetFileTypeBrowseInfo(browseKind);
    request.title = CurveText(titleId);
    request.pattern = CStr(u"*.THK");
    std::unique_ptr<CFileSelector> selector = MakeFileSelector(&request, start.GetFullPath(), record);
    // No selector, a cancelled run and an empty selection all give an empty file spec, which
    // callers test through its full path.
    if (!selector) return CFileSpec();
    selector->AddFileType(kCurveFileType);
    if (!selector->Run()) return CFileSpec();
    const std::vector<CFileSpec> chosen = selector->GetSelectedFileSpecs();
    return chosen.empty() ? CFileSpec() : chosen.front();
}

void ShowCurveFileMessage(unsigned id, const CStr& path, ui::Window* owner) {
    CStr text;
    text.AssignFormat(FormatFromResource(id) % path);
    ShowMessage(text, owner, 2);
}

void ShowCurveFileError(const CStr& path, ui::Window* owner) { ShowCurveFileMessage(res::IDS_THK_FILE_UNREADABLE, path, owner); }

} // namespace

// Returns true only once the complete curve stands under `path`. Until the final rename all output
// goes to the neighbouring file, so a failed write leaves an existing target as it was.
bool ExportThicknessCurve(const UserDefinedEquation& curve, const CStr& path) {
    namespace fs = std::filesystem;
    const fs::path target(path.Str());
    fs::path beside = target;
    // Appends to the whole name, so "a.THK" is first written as "a.THK.new". Staying in the same
    // folder lets the rename replace the target without copying between volumes.
    beside += u".new";
    {
        // The stream lives in its own block so that it is closed before the rename; Windows does
        // not normally rename a file that is still open.
        std::ofstream out(beside, std::ios::out | std::ios::trunc);
        if (!out) return false;
        // Keeps the number format independent of the user's locale, for example a point and not a
        // comma as decimal sign.
        out.imbue(std::locale::classic());
        // The flush is tested too, because an error such as a full disk may show only when
        // buffered text is written out.
        if (!WriteThicknessCurveFile(out, curve) || !out.flush()) {
            // Closed first, since an open file may not be removable.
            out.close();
            std::error_code ignored;
            fs::remove(beside, ignored);
            return false;
        }
    }
    std::error_code error;
    // An existing target is replaced by the rename, so it need not be deleted beforehand.
    fs::rename(beside, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(beside, ignored);
        return false;
    }
    return true;
}

// --- The grid ---

template <class Owner>
CTCurveTable<Owner>::CTCurveTable(Owner* owner, int gridId) : CVHGridSubEditor(owner, gridId), m_owner(owner) {}

// Dereferences the owner's curve without a test; FillGrid checks for null before it calls this.
template <class Owner>
UserDefinedEquation& CTCurveTable<Owner>::Curve() const {
    return *m_owner->GetCurve();
}

template <class Owner>
void CTCurveTable<Owner>::SetupColumns() {
    CVHGridField& g = *GetGrid();
    // A count of one means that only the row number column exists. Later calls find the data
    // columns in place and return, so FillGrid may call this each time.
    if (g.GetColumnCount() != 1) return;
    AddGridColumn(0, CurveText(res::IDS_THK_COLUMN_PRESSURE), CurveText(res::IDS_THK_COLUMN_PRESSURE_HINT), CurvePressureDesc(), g);
    AddGridColumn(1, CurveText(res::IDS_THK_COLUMN_THICKNESS), CurveText(res::IDS_THK_COLUMN_THICKNESS_HINT),
                  CurveThicknessDesc(), g);
    // Widths count the row number column as 0, so the pressure and thickness columns, 0 and 1 in
    // the calls above, are 1 and 2 here.
    SetColumnWidth(0, 5);
    SetColumnWidth(1, 14);
    SetColumnWidth(2, 14);
}

// Takes its values from the curve, so the point must be in the curve before its row is written.
template <class Owner>
void CTCurveTable<Owner>::WriteRow(int row) {
    CVHGridField& g = *GetGrid();
    const UserDefinedEquation& curve = Curve();
    const auto i = static_cast<std::uint32_t>(row);
    CreateNumericGridCell(row, 0, g, curve.GetTableX()[i], false);
    CreateNumericGridCell(row, 1, g, curve.GetTableY()[i], false);
    WriteRowNumber(row);
}

template <class Owner>
void CTCurveTable<Owner>::FillGrid() {
    if (!HasGridWindow() || !m_owner->GetCurve()) return;
    SetupColumns();
    CVHGridField& g = *GetGrid();
    // Redrawing is off while rows are removed and rebuilt, and must be switched on again below.
    g.SetRedraw(false);
    g.DeleteNonFixedRows();
    UserDefinedEquation& curve = Curve();
    // An empty curve gets one point at the floor, so the grid has a row to edit and AppendRow has
    // one to extend. Filling the grid can therefore change the curve.
    if (curve.GetPointCount() == 0) curve.AddPoint(kFloorPressure, kFloorThickness);
    // The extra row is the heading: three points need four grid rows.
    g.SetRowCount(static_cast<int>(curve.GetPointCount()) + 1);
    for (int r = 0; r < static_cast<int>(curve.GetPointCount()); ++r) WriteRow(r);
    g.SetRedraw(true, true);
    g.UpdateFocusCell();
}

// Reads the cells and not the curve, so the result is what the grid shows at that moment.
template <class Owner>
void CTCurveTable<Owner>::ParseRow(int row, double fallbackX, double fallbackY, double& x, double& y) const {
    x = CurveIntoLimits(CurvePressureDesc(), ParseCurveCell(CurvePressureDesc(), GetCellText(row, 0), fallbackX));
    y = CurveIntoLimits(CurveThicknessDesc(), ParseCurveCell(CurveThicknessDesc(), GetCellText(row, 1), fallbackY));
}

template <class Owner>
bool CTCurveTable<Owner>::ValidateCell(int row, int column, const CStr& text) {
    if (column != 0 && column != 1) return false;
    const int last = GetDataRowCount() - 1;
    if (row < 0 || row > last) return false;
    const TNumericDesc<double>& desc = column == 0 ? CurvePressureDesc() : CurveThicknessDesc();
    const double floor = column == 0 ? kFloorPressure : kFloorThickness;
    std::size_t end = 0;
    double typed = 1.0;
    CStr trimmed = text;
    trimmed.Trim();
    // Empty text and text that is no number are refused here, before the real conversion, which
    // would otherwise work from its fallback.
    if (trimmed.IsEmpty() || !desc.format.ParseNumber(trimmed, end, typed)) return false;
    typed = ParseCurveCell(desc, text, 1.0);
    // The first row has no row above it and is measured against the floor; the last has none below
    // and is measured against the column's upper limit.
    const double previous = row > 0 ? ParseCurveCell(desc, GetCellText(row - 1, column), floor) : floor;
    const double next = row < last ? ParseCurveCell(desc, GetCellText(row + 1, column), floor) : desc.upperLimit;
    const CUnits& units = desc.format.units;
    const double t = units.ToDisplay(typed), p = units.ToDisplay(previous), n = units.ToDisplay(next);
    // Both neighbours count for every row, so the curve the spline reads always rises; only the
    // floor and the pressure's upper limit may be met.
    const bool above = row == 0 ? t >= p : t > p;
    // With pressures 0.2, 0.4 and 0.6, the middle row takes 0.5 but refuses 0.2 and 0.6. In the
    // last row a pressure may equal its upper limit, while a thickness must stay below its own.
    const bool below = (row == last && column == 0) ? t <= n : t < n;
    if (!(above && below)) return false;
    // For the dialog this branch is dropped at compile time, so only the page is marked as
    // modified at this stage.
    if constexpr (std::is_same_v<Owner, CTCurveFileEditor>) m_owner->SetModified(true);
    return true;
}

// Writes one cell's text to the matching point. It makes no check of order itself and relies on
// ValidateCell for that; a row outside the curve or another column changes nothing and notifies
// nobody.
template <class Owner>
void CTCurveTable<Owner>::StoreCell(int row, int column, const CStr& text) {
    UserDefinedEquation& curve = Curve();
    if (row < 0 || row >= static_cast<int>(curve.GetPointCount())) return;
    if (column == 0) curve.SetPointX(ParseCurveCell(CurvePressureDesc(), text, 1.0), row);
    else if (column == 1) curve.SetPointY(ParseCurveCell(CurveThicknessDesc(), text, 1.0), row);
    else return;
    NotifyChanged();
}

template <class Owner>
bool CTCurveTable<Owner>::AppendRow() {
    if (!HasGridWindow()) return false;
    const int rows = GetDataRowCount();
    if (rows <= 0) return false;
    double x = 0.0, y = 0.0;
    ParseRow(rows - 1, 1.0, 1.0, x, y);
    // With a single row there is no step to continue, so both values are doubled: 0.1 gives 0.2.
    double newX = 2.0 * x, newY = 2.0 * y;
    if (rows > 1) {
        double px = 0.0, py = 0.0;
        ParseRow(rows - 2, 1.0, 1.0, px, py);
        // Repeats the last step: pressures 0.2 and 0.3 give 0.4, and thicknesses 3.0 and 3.5 give
        // 4.0.
        newX = 2.0 * x - px;
        newY = 2.0 * y - py;
    }
    // The point goes in first because WriteRow reads it back from the curve. Existing rows end at
    // rows - 1, so `rows` is the index of the new one.
    Curve().AddPoint(CurveIntoLimits(CurvePressureDesc(), newX), CurveIntoLimits(CurveThicknessDesc(), newY));
    WriteRow(rows);
    NotifyChanged();
    return true;
}

template <class Owner>
bool CTCurveTable<Owner>::InsertRow(int row) {
    if (!HasGridWindow() || row < 0 || row >= GetDataRowCount()) return false;
    double x = 0.0, y = 0.0;
    ParseRow(row, kFloorPressure, kFloorThickness, x, y);
    // A row at the floor in either column leaves no room for a smaller value above it, so the
    // insertion is refused with a message that names both floors.
    if (!(x > kFloorPressure) || !(y > kFloorThickness)) {
        CStr text;
        text.AssignFormat(FormatFromResource(res::IDS_THK_INSERT_AT_FLOOR)
                          % TFormattedNumeric<double>(CurvePressureDesc(), kFloorPressure).Format()
                          % TFormattedNumeric<double>(CurveThicknessDesc(), kFloorThickness).FormatWithUnit());
        ShowMessage(text, nullptr, 2);
        return false;
    }
    // Above row 0 the floor stands in for the missing neighbour. Between pressures 0.2 and 0.4 the
    // new row gets 0.3, halfway in both columns.
    double beforeX = kFloorPressure, beforeY = kFloorThickness;
    if (row > 0) ParseRow(row - 1, kFloorPressure, kFloorThickness, beforeX, beforeY);
    const double newX = CurveIntoLimits(CurvePressureDesc(), (x + beforeX) / 2.0);
    const double newY = CurveIntoLimits(CurveThicknessDesc(), (y + beforeY) / 2.0);
    // Both neighbours were read before this call, as it shifts the rows. If the grid refuses, the
    // curve has not been touched yet and the two still agree.
    if (!CVHGridSubEditor::InsertRow(row)) return false;
    Curve().InsertPoint(newX, newY, row);
    WriteRow(row);
    // The rows below the new one have moved down, so all numbers are written again.
    WriteRowNumbers();
    NotifyChanged();
    return true;
}

template <class Owner>
bool CTCurveTable<Owner>::DeleteRow(int row) {
    if (!HasGridWindow() || row < 0 || row >= GetDataRowCount()) return false;
    CVHGridSubEditor::DeleteRow(row);
    // The grid row is already gone; the test guards against a row that has no point in the curve.
    if (row < static_cast<int>(Curve().GetPointCount())) Curve().DeletePoint(row);
    WriteRowNumbers();
    NotifyChanged();
    return true;
}

template <class Owner>
void CTCurveTable<Owner>::ClearRows() {
    Curve().ClearPoints();
    // Refilling puts the single floor point back, so with a grid on screen a cleared curve ends
    // with one point and not none.
    FillGrid();
    NotifyChanged();
}

// Ends every change to the points. The owner hears first, then the grid is repainted if it has a
// window.
template <class Owner>
void CTCurveTable<Owner>::NotifyChanged() {
    m_owner->OnCurveChanged();
    if (CVHGridField* grid = GetGrid(); grid && HasGridWindow()) grid->Invalidate(true);
}

template <class Owner>
bool CTCurveTable<Owner>::ImportCurveFile() {
    const CFileSpec chosen = ChooseCurveFile(1, res::IDS_THK_IMPORT_TITLE);
    if (chosen.GetFullPath().IsEmpty()) return false;
    // The result is not passed on: true means that a file was chosen, and ImportCurveFrom reports
    // its own failure to the user.
    ImportCurveFrom(chosen);
    return true;
}

template <class Owner>
bool CTCurveTable<Owner>::ImportCurveFrom(const CFileSpec& chosen) {
    const CStr path = chosen.GetFullPath();
    std::ifstream in(std::filesystem::path(path.Str()), std::ios::in | std::ios::binary);
    // Tested before anything is changed, so a file that cannot be opened leaves title, curve and
    // name as they were.
    if (!in) {
        ShowCurveFileError(path, GetGrid());
        return false;
    }
    m_owner->SetTitle(path);
    bool tooMany = false;
    // Reads straight into the live curve, which replaces the edited points without a way back
    // here. The grid is then rebuilt from it.
    ReadThicknessCurveFile(in, Curve(), &tooMany);
    FillGrid();
    m_owner->SetCurveName(chosen.GetCompactPath(kCompactPathLength));
    NotifyChanged();
    // Told last, when the grid already shows what was read; the import still counts as done.
    if (tooMany) ShowCurveFileMessage(res::IDS_THK_FILE_TOO_MANY, path, GetGrid());
    return true;
}

template <class Owner>
bool CTCurveTable<Owner>::ExportCurveFile() {
    const CFileSpec chosen = ChooseCurveFile(2, res::IDS_THK_EXPORT_TITLE);
    if (chosen.GetFullPath().IsEmpty()) return false;
    // As with import, true only says that a file was chosen; a failed write is reported inside
    // ExportCurveTo.
    ExportCurveTo(chosen);
    return true;
}

template <class Owner>
bool CTCurveTable<Owner>::ExportCurveTo(const CFileSpec& chosen) {
    const CStr path = chosen.GetFullPath();
    // The old file stays when the new one cannot be written, and the user hears of it.
    if (ExportThicknessCurve(Curve(), path)) return true;
    ShowCurveFileError(path, GetGrid());
    return false;
}

template <class Owner>
int CTCurveTable<Owner>::OnImport(zEvent*) {
    ImportCurveFile();
    return 1;
}

template <class Owner>
int CTCurveTable<Owner>::OnExport(zEvent*) {
    ExportCurveFile();
    return 1;
}

// The member definitions are in this source file, so both owner types are instantiated here for
// use elsewhere.
template class CTCurveTable<CTCurveFileDlg>;
template class CTCurveTable<CTCurveFileEditor>;

template <class Owner>
CTCurveTable<Owner>* AddThicknessCurveFields(CVHFieldContainerBase& fields, UserDefinedEquation& curve, Owner* owner,
                                             CVHTextEditField*& name) {
    // The table comes first because the import and export buttons call its handlers.
    auto* table = new CTCurveTable<Owner>(owner, 100);
    table->BindRowButtons(2162, 2164, 2163, 2160);
    fields.AddField(new CVHButtonField(101, table, &CTCurveTable<Owner>::OnImport));
    fields.AddField(new CVHButtonField(102, table, &CTCurveTable<Owner>::OnExport));
    // The field edits the curve's own name buffer, so the curve must outlive it. `name` is handed
    // back for SetCurveName, and is null if the added field is not a text field.
    name = dynamic_cast<CVHTextEditField*>(
        fields.AddField(new CVHTextEditField(103, curve.NameData(), kNameLength, kNameStyle, 104, 0)));
    return table;
}

// --- The dialog ---

CTCurveFileDlg::CTCurveFileDlg(ui::Window* parent, CVHEditorBase* owner, UserDefinedEquation* curve)
    : CInteractiveModalDialog(owner, kTemplateId, *curve,
                              parent ? parent : ui::FromHandle(ui::Application::Instance().GetMainWindow())),
      m_pCurve(curve) {
    // `curve` was already dereferenced for the base class, so the dialog needs a real one.
    m_pTable = AddThicknessCurveFields(*this, *m_pCurve, this, m_pName);
}

CTCurveFileDlg::~CTCurveFileDlg() = default;

void CTCurveFileDlg::SetCurveName(const CStr& text) {
    // The name changes in the curve first, and LoadControl then brings it to the screen; without
    // that the field would keep the old text.
    m_pCurve->SetName(text);
    if (m_pName) m_pName->LoadControl();
}

// --- The page ---

CTCurveFileEditor::CTCurveFileEditor(UserDefinedEquation* curve, CContainer* container, const CStr& caption,
                                     const CFileSpec& file, CVHEditor* owner)
    : CVHEditor(CTCurveFileDlg::kTemplateId, container, curve, file), m_pCurve(curve), m_pOwner(owner ? owner : this),
      m_caption(caption) {
    // A null curve leaves an empty page with no table and no fields.
    if (!m_pCurve) return;
    m_pTable = AddThicknessCurveFields(*this, *m_pCurve, this, m_pName);
    AttachFields();
    QueryFileStateAndLock(true);
}

CTCurveFileEditor::~CTCurveFileEditor() = default;

void CTCurveFileEditor::SetCurveName(const CStr& text) {
    m_pCurve->SetName(text);
    if (m_pName) m_pName->LoadControl();
}

void CTCurveFileEditor::OnCurveChanged() {
    SetModified(true);
    // Without an owner in the constructor m_pOwner is the page itself, and this test keeps it from
    // notifying itself. With one, the owner learns of each change to the points.
    if (m_pOwner != this) m_pOwner->OnSubEditorChanged();
}

void CTCurveFileEditor::RestoreTrackedData() {
    // The base restores the data first, so that the owner, when told, finds the restored curve and
    // not the edited one.
    CVHEditor::RestoreTrackedData();
    if (m_pOwner != this) m_pOwner->OnSubEditorChanged();
}
