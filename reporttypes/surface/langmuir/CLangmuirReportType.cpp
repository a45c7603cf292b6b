/*
 * Keeps the settings of the Langmuir report: sets defaults, reads settings records of versions 1
 * to 7, writes version 7, opens the editors and lists the settings as report rows. Both
 * constructors call Reset and then Reload, so defaults stand before stored values are asked for.
 * ReadBody and WriteBody share one field order and must change together. The editors, the dialog
 * and the converter are handed this object itself, not a copy.
 */
#include "reporttypes/surface/langmuir/CLangmuirReportType.h"

#include "editor/containers/CContainer.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/BinaryStream.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportListBase.h"
#include "report/model/ReportTypeText.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/surface/editors/CLangmuirEditor.h"
#include "reporttypes/surface/editors/CLangmuirInteractiveEditor.h"
#include "reporttypes/surface/langmuir/COldLangmuirReportConverter.h"
#include "resources/ids/LangmuirReport.h"
#include "resources/ids/SurfaceReports.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <utility>

namespace {

// Six points 38 apart, which are 0.05 to 0.30 of the 760 that Reset takes as upper limit.
constexpr double kLangmuirReportPressures[] = {38.0, 76.0, 114.0, 152.0, 190.0, 228.0};

bool ReadLangmuirFlag(std::istream& in, std::int16_t& flag) { return ReadLE(in, flag); }

// A plot's (minimum, maximum) pair of one axis as the record stores it.
CVHPoint LangmuirAxisPair(const CPlotData& plot, int axis) {
    // The limits are held as two corner points, but a record pairs them by axis: corners (0, 5)
    // and (760, 9) give (0, 760) for axis 0 and (5, 9) for axis 1.
    return CVHPoint(plot.Minimum().At(axis), plot.Maximum().At(axis));
}

void SetLangmuirAxisPair(CPlotData& plot, int axis, const CVHPoint& pair) {
    plot.limits[ePlotScaleMin].At(axis) = pair.X();
    plot.limits[ePlotScaleMax].At(axis) = pair.Y();
}

// A value that lies within the pressure limits as shown is brought exactly into them.
double SnapLangmuirPressure(double value) {
    const auto& desc = DPressureAbs::Descriptor();
    // A value the descriptor refuses passes through unchanged, so the clamp never pulls in a
    // pressure that is really outside.
    if (!desc.IsWithinLimits(value)) return value;
    return std::min(std::max(value, desc.lowerLimit), desc.upperLimit);
}

} // namespace

CReportListBase& CLangmuirReportType::EmptyKindList() {
    // One list serves every kind; as a local static it is constructed on first use, in time for
    // the constructors' initializers.
    static CReportListBase list;
    return list;
}

CLangmuirReportType::CLangmuirReportType(const CFileSpec& spec, std::int32_t access)
    : CReportType(spec, access, 0), m_ReportPressures(EmptyKindList()) {
    Reset();
    Reload();
}

CLangmuirReportType::CLangmuirReportType(CCoordSubset* owner)
    : CReportType(owner, 0), m_ReportPressures(EmptyKindList()) {
    Reset();
    Reload();
}

CLangmuirReportType::~CLangmuirReportType() = default;

void CLangmuirReportType::Reset() {
    m_ShowTable = 1;
    m_ShowTransformPlot = 1;
    m_ShowIsothermPlot = 0;
    m_TransformPlot.Reset();
    m_IsothermPlot.Reset();
    // The loop below appends, so the table has to be empty by then or a repeated Reset would pile
    // up six more rows.
    m_ReportPressures.Reset();
    m_ReportPressures.RemoveAll();
    m_ReportPressures.AdoptModeIfEmpty(1);
    // The table's record keeps columns 0 to 2 only; column 3 comes back from column 0 on
    // reading, so both hold the pressure or a saved table would lose it.
    for (double p : kLangmuirReportPressures) m_ReportPressures.InsertRow(CPressureData(p), m_ReportPressures.GetCount());
    range.Set(0.0, 760.0, 0);
    m_LangmuirFrom = SnapLangmuirPressure(0.0);
    m_LangmuirTo = SnapLangmuirPressure(760.0);
}

bool CLangmuirReportType::ReadFromStream(std::istream& in) {
    const bool ok = CReportType::ReadFromStream(in);
    // ReadBody fills members as it goes, so without this a record that breaks off midway would
    // leave a mix of old and new settings.
    if (!ok) Reset();
    return ok;
}

// Takes the fields in stored order, with the version deciding which are present. A version 3
// record, for example, has a legacy part to skip, six flags, two axis pairs and the pressure
// table; its range becomes 10 to 500 and its fit window 0 to 1000.
bool CLangmuirReportType::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    if (v < 7 && !SkipLegacyReportRecord(in)) return false;
    std::int16_t transformX = 1, transformY = 1, transformOverlay = 0;
    if (!ReadLangmuirFlag(in, transformX) || !ReadLangmuirFlag(in, transformY) || !ReadLangmuirFlag(in, transformOverlay))
        return false;
    m_TransformPlot.flags[ePlotAutoScaleX] = transformX;
    m_TransformPlot.flags[ePlotAutoScaleY] = transformY;
    m_TransformPlot.flags[ePlotOverlays] = transformOverlay;
    if (v >= 4) {
        // The isotherm plot stores its overlay flag before the axis flags, the transform plot
        // after them. The last flag is read only to move past it.
        std::int16_t overlay = 0, x = 1, y = 1, reserved = 0;
        if (!ReadLangmuirFlag(in, overlay) || !ReadLangmuirFlag(in, x) || !ReadLangmuirFlag(in, y)
            || !ReadLangmuirFlag(in, m_ShowTable) || !ReadLangmuirFlag(in, m_ShowTransformPlot)
            || !ReadLangmuirFlag(in, m_ShowIsothermPlot) || !ReadLangmuirFlag(in, reserved))
            return false;
        m_IsothermPlot.flags[ePlotOverlays] = overlay;
        m_IsothermPlot.flags[ePlotAutoScaleX] = x;
        m_IsothermPlot.flags[ePlotAutoScaleY] = y;
    } else {
        // The third flag must be consumed to reach the axis pairs, but its value is ignored.
        std::int16_t dropped = 0;
        m_IsothermPlot.flags[ePlotOverlays] = 0;
        m_IsothermPlot.flags[ePlotAutoScaleX] = 1;
        m_IsothermPlot.flags[ePlotAutoScaleY] = 1;
        if (!ReadLangmuirFlag(in, m_ShowTable) || !ReadLangmuirFlag(in, m_ShowTransformPlot)
            || !ReadLangmuirFlag(in, dropped))
            return false;
        m_ShowIsothermPlot = 0;
    }
    CVHPoint pairs[4];
    // Pairs come as transform x, transform y, isotherm x, isotherm y. Older records' two pairs are
    // read although the plot is reset below, because the pressure table follows them.
    const int pairCount = v >= 4 ? 4 : 2;
    for (int i = 0; i < pairCount; ++i)
        if (!pairs[i].DoRead(in)) return false;
    SetLangmuirAxisPair(m_TransformPlot, 0, pairs[0]);
    SetLangmuirAxisPair(m_TransformPlot, 1, pairs[1]);
    if (v >= 4) {
        SetLangmuirAxisPair(m_IsothermPlot, 0, pairs[2]);
        SetLangmuirAxisPair(m_IsothermPlot, 1, pairs[3]);
    } else {
        // What older records said of the plots does not survive.
        m_TransformPlot.Reset();
        m_IsothermPlot.Reset();
    }
    if (v >= 2 && in.good() && !m_ReportPressures.ReadFromStream(in)) return false;
    // A zero in the first row's absolute column makes every row take that value from column 0, so
    // a row with 38 there gets 38. Only the first row is tested; if it is nonzero, the table stays
    // as read.
    if (m_ReportPressures.GetCount() > 0 && m_ReportPressures.GetRow(0).GetPointValue(GAD::kAbsoluteColumn) == 0.0) {
        for (CPressureData& row : m_ReportPressures) row.GetPointValue(GAD::kAbsoluteColumn) = row.GetPointValue(0);
        m_ReportPressures.AdoptModeIfEmpty(1);
    }
    if (v >= 5) {
        if (!range.ReadFromStream(in)) return false;
        range.mode = 0;
    } else {
        range.Set(10.0, 500.0, 0);
    }
    // The window has three stored forms: none up to version 4, a whole pressure range in version
    // 5, of which only the two limits are kept, and two plain numbers from version 6 on.
    if (v <= 4) {
        m_LangmuirFrom = 0.0;
        m_LangmuirTo = 1000.0;
    } else if (v == 5) {
        CPressureRange window;
        if (!window.ReadFromStream(in)) return false;
        m_LangmuirFrom = window.lowerLimit;
        m_LangmuirTo = window.upperLimit;
    } else {
        if (!ReadLE(in, m_LangmuirFrom) || !ReadLE(in, m_LangmuirTo)) return false;
    }
    if (v >= 5 && !ReadLE(in, m_UseReportPressures)) return false;
    return in.good();
}

// Writes the layout ReadBody expects of version 7. A field added or moved here needs a new version
// number and a branch there, or records already stored would be misread. The closing zero flag
// fills the slot that ReadBody discards.
bool CLangmuirReportType::WriteBody(std::ostream& out) const {
    for (std::int16_t flag : {m_TransformPlot.flags[ePlotAutoScaleX], m_TransformPlot.flags[ePlotAutoScaleY],
                              m_TransformPlot.flags[ePlotOverlays], m_IsothermPlot.flags[ePlotOverlays],
                              m_IsothermPlot.flags[ePlotAutoScaleX], m_IsothermPlot.flags[ePlotAutoScaleY], m_ShowTable,
                              m_ShowTransformPlot, m_ShowIsothermPlot, std::int16_t{0}})
        WriteLE(out, flag);
    LangmuirAxisPair(m_TransformPlot, 0).DoWrite(out);
    LangmuirAxisPair(m_TransformPlot, 1).DoWrite(out);
    LangmuirAxisPair(m_IsothermPlot, 0).DoWrite(out);
    LangmuirAxisPair(m_IsothermPlot, 1).DoWrite(out);
    m_ReportPressures.WriteToStream(out);
    range.WriteToStream(out);
    WriteLE(out, m_LangmuirFrom);
    WriteLE(out, m_LangmuirTo);
    WriteLE(out, m_UseReportPressures);
    return out.good();
}

std::uint16_t CLangmuirReportType::GetOptionsDialogId() const { return res::IDD_LANGMUIR_OPTIONS; }

CStr CLangmuirReportType::GetInteractiveCaptionText() const { return CStr(res::IDS_SURF_TITLE_LANGMUIR); }

// The new kind is reset and loaded from the given owner by its constructor; none of this object's
// current settings are copied.
CReportTypeBase* CLangmuirReportType::Clone(CCoordSubset* owner) const { return new CLangmuirReportType(owner); }

CStr CLangmuirReportType::GetReportName() const { return CStr(res::IDS_LANGMUIR_REPORT_NAME); }

bool CLangmuirReportType::CreateOptionsEditor(ui::Window* parent) {
    // The page joins the report options' pane, which owns it from then on.
    auto* pane = dynamic_cast<CContainer*>(parent);
    // The tests come before the new, so a refusal leaves nothing in the pane; a null parent also
    // fails here, as the cast gives null.
    if (!pane || !CanCreateTemplate(GetOptionsDialogId())) return false;
    new CLangmuirEditor(this, pane);
    return true;
}

bool CLangmuirReportType::CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind,
                                                  std::shared_ptr<GADList> list, int editorIndex) {
    (void)editorIndex;
    // The editor joins the frame's container, which owns it from then on.
    auto* container = dynamic_cast<CContainer*>(parent);
    if (!container || !list || !CanCreateTemplate(CLangmuirInteractiveEditor::kTemplateId)) return false;
    new CLangmuirInteractiveEditor(this, isothermKind, std::move(list), container);
    return true;
}

bool CLangmuirReportType::RunInteractiveDialog(ui::Window* parent, int argument) {
    (void)argument;
    if (!CanCreateTemplate(GetOptionsDialogId())) return false;
    CLangmuirDlg dialog(dynamic_cast<CVHEditorBase*>(parent), this);
    return dialog.RunModal();
}

bool CLangmuirReportType::OverlaysSamples() const {
    // A hidden plot's overlay flag does not count: with overlays set only on the isotherm plot and
    // that plot off, the answer is false.
    return (m_ShowTransformPlot != 0 && m_TransformPlot.Flag(ePlotOverlays))
           || (m_ShowIsothermPlot != 0 && m_IsothermPlot.Flag(ePlotOverlays));
}

std::unique_ptr<COldReportConverter> CLangmuirReportType::CreateOldConverter() {
    // The converter's constructor changes this kind at once, before any record is converted:
    // isotherm plot off, fit window 0 to 1000.
    return std::make_unique<COldLangmuirReportConverter>(*this);
}

void CLangmuirReportType::SetFitLimits(double lower, double upper) {
    m_LangmuirFrom = lower;
    m_LangmuirTo = upper;
}

void CLangmuirReportType::SetPressureLimitsFromImport(const double* pressures, std::size_t count, std::int32_t index) {
    // With pressures 100 and 300, index 1 gives 300; index 2, a negative index or a null array
    // gives 0, which shrinks range and window to 0 to 0.
    const double p = (pressures && index >= 0 && static_cast<std::size_t>(index) < count) ? pressures[index] : 0.0;
    range.Set(0.0, p, 0);
    SetFitLimits(0.0, p);
}

CReportDataItemBase* CLangmuirReportType::AppendOptionsItems(CReportPageData* page, std::int32_t value,
                                                             const CBaseReport* context, CReportDataItemBase* previous) {
    (void)value;
    (void)context;
    CLabelValueTable table(page, CTableCellText(GetReportName(), {}), 75, 775);
    // Each range in its own axis's quantity: pressures on x, transform or quantity on y.
    auto plotRows = [&table](const CPlotData& plot, bool isotherm) {
        table.AddYesNoRow(res::IDS_LANGMUIR_ROW_OVERLAYS, plot.Flag(ePlotOverlays));
        const bool xAuto = plot.Flag(ePlotAutoScaleX);
        table.AddYesNoRow(res::IDS_LANGMUIR_ROW_X_AUTOMATIC, xAuto);
        if (!xAuto)
            FormatPressureRangeText(table, CStr(res::IDS_LANGMUIR_ROW_X_RANGE), DPressureAbs(plot.Minimum().X()),
                                    DPressureAbs(plot.Maximum().X()), nullptr);
        const bool yAuto = plot.Flag(ePlotAutoScaleY);
        table.AddYesNoRow(res::IDS_LANGMUIR_ROW_Y_AUTOMATIC, yAuto);
        if (!yAuto) {
            if (isotherm)
                FormatPressureRangeText(table, CStr(res::IDS_LANGMUIR_ROW_Y_RANGE), DVolumeAds(plot.Minimum().Y()),
                                        DVolumeAds(plot.Maximum().Y()), nullptr);
            else
                FormatPressureRangeText(table, CStr(res::IDS_LANGMUIR_ROW_Y_RANGE), DLangmuirTransform(plot.Minimum().Y()),
                                        DLangmuirTransform(plot.Maximum().Y()), nullptr);
        }
    };
    table.AddYesNoRow(res::IDS_LANGMUIR_ROW_TABLE, m_ShowTable != 0);
    table.AddYesNoRow(res::IDS_LANGMUIR_ROW_TRANSFORM_PLOT, m_ShowTransformPlot != 0);
    // A plot that is off gets just its own row, without overlay and axis rows.
    if (m_ShowTransformPlot != 0) plotRows(m_TransformPlot, false);
    table.AddBlankRow();
    table.AddYesNoRow(res::IDS_LANGMUIR_ROW_ISOTHERM_PLOT, m_ShowIsothermPlot != 0);
    if (m_ShowIsothermPlot != 0) plotRows(m_IsothermPlot, true);
    table.AddBlankRow();
    FormatPressureRangeText(table, CStr(res::IDS_LANGMUIR_ROW_FIT_WINDOW), DPressureAbs(m_LangmuirFrom),
                            DPressureAbs(m_LangmuirTo), nullptr);
    table.AddBlankRow();
    return table.GetItem(previous);
}
