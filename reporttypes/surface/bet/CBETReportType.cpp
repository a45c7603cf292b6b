/*
 * Holds the settings side of the BET report: defaults, the stream form with the upgrade of older
 * records, the editors and dialog that work on the settings, and the options rows of a printed
 * report. A constructor sets the defaults first and then loads the stored section over them.
 * ReadBody branches on the stored version and fills in what an old layout lacks, while WriteBody
 * knows just the newest layout. The summary and selected values belong to the process, not to one
 * object, so reading or marking one report changes what the others answer.
 */
#include "reporttypes/surface/bet/CBETReportType.h"

#include "editor/containers/CContainer.h"
#include "foundation/BinaryStream.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "report/model/ReportTypeText.h"
#include "reporttypebase/LegacySummaryFlags.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/surface/bet/COldBETReportConverter.h"
#include "reporttypes/surface/editors/CBETEditor.h"
#include "reporttypes/surface/editors/CBETInteractiveEditor.h"
#include "resources/ids/BETReport.h"
#include "resources/ids/SurfaceReports.h"

#include <istream>
#include <ostream>

namespace {

// The process-wide summary value the summary report reads once a record has been read.
std::uint16_t& BETSummaryValue() {
    // Reset leaves this alone, so it keeps the summary switch of the last record read, whichever
    // object read it.
    static std::uint16_t value = 0;
    return value;
}

// Stops at the first entry that cannot be read; the entries before it are already changed, so the
// caller has to treat false as a half-filled array.
bool ReadBETFlags(std::istream& in, std::int16_t* flags, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (!ReadLE(in, flags[i])) return false;
    return true;
}

void WriteBETFlags(std::ostream& out, const std::int16_t* flags, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) WriteLE<std::int16_t>(out, flags[i]);
}

// A pressure row whose relative column holds `relative`.
CPressureData BETReportPressureRow(double relative) {
    CPressureData row;
    row.GetPointValue(1) = relative;
    return row;
}

} // namespace

// One list serves every instance. Being a local static, it is built on first use and so exists
// before any constructor hands it to m_ReportPressures.
CReportListBase& CBETReportType::EmptyKindList() {
    static CReportListBase list;
    return list;
}

CBETReportType::CBETReportType(const CFileSpec& spec, std::int32_t access)
    : CReportType(spec, access, 0), m_ReportPressures(EmptyKindList()) {
    // Called here because virtual calls in a base constructor would not reach this class's
    // overrides. The order matters: Reset after Reload would throw the loaded settings away.
    Reset();
    Reload();
}

CBETReportType::CBETReportType(CCoordSubset* owner) : CReportType(owner, 0), m_ReportPressures(EmptyKindList()) {
    Reset();
    Reload();
}

CBETReportType::~CBETReportType() = default;

void CBETReportType::Reset() {
    // The entries follow FlagEnum and BaseReportEnum: all four axes automatic, no overlays, every
    // part on except the isotherm plot.
    m_GraphFlags = {1, 1, 0, 0, 1, 1};
    m_PartSwitches = {1, 1, 0, 1};
    // Minimum and maximum corner of the BET plot, then of the isotherm plot. They show in the
    // options only once an axis is no longer automatic.
    m_ScaleCorners = {CVHPoint(0.0, 0.0), CVHPoint(1.0, 99.999999), CVHPoint(0.0, 0.0), CVHPoint(1.0, 9999.9999)};
    m_ReportPressures.Reset();
    m_ReportPressures.RemoveAll();
    m_ReportPressures.AdoptModeIfEmpty(0);
    // Inserting at the current count appends, so the rows keep this ascending order. The last
    // pressure, 0.35, lies above the default fit window of 0.05 to 0.3.
    for (double p : {0.05, 0.125, 0.2, 0.275, 0.35})
        m_ReportPressures.InsertRow(BETReportPressureRow(p), m_ReportPressures.GetCount());
    range.Set(0.05, 0.3, 1);
    m_BETFrom = 0.05;
    m_BETTo = 0.3;
}

bool CBETReportType::ReadFromStream(std::istream& in) {
    const bool ok = CReportType::ReadFromStream(in);
    // ReadBody changes members as it goes, so a record that ends early would leave new and old
    // settings mixed. The failure is still reported after the defaults are back.
    if (!ok) Reset();
    return ok;
}

// Fields come in the order WriteBody writes them, and each version test must match what that
// version stored: one field read too many or too few shifts all that follow.
bool CBETReportType::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    // Before version 7 a legacy record stands in front of the settings and must be passed over
    // first.
    if (v < 7 && !SkipLegacyReportRecord(in)) return false;
    if (v >= 4) {
        if (!ReadBETFlags(in, m_GraphFlags.data(), 6) || !ReadBETFlags(in, m_PartSwitches.data(), 4)) return false;
    } else {
        // Versions below 4 stored three flags and three switches. The flags fill slots 0 to 2, the
        // BET plot's own; the isotherm plot gets fixed values.
        if (!ReadBETFlags(in, m_GraphFlags.data(), 3)) return false;
        m_GraphFlags[FLAG_ISOTHERM_OVERLAYS] = 0;
        m_GraphFlags[FLAG_ISOTHERM_X_AUTO] = 1;
        m_GraphFlags[FLAG_ISOTHERM_Y_AUTO] = 1;
        if (!ReadBETFlags(in, m_PartSwitches.data(), 3)) return false;
        // Slot 2 was just filled from the stream. That read keeps the stream in step, but its
        // value gives way to 0 here.
        m_PartSwitches[PART_ISOTHERM_PLOT] = 0;
        m_PartSwitches[PART_SUMMARY] = 1;
    }
    // Placed after both branches so that it takes the final switch, including the 1 forced for old
    // versions.
    BETSummaryValue() = static_cast<std::uint16_t>(m_PartSwitches[PART_SUMMARY]);
    if (!m_ScaleCorners[0].DoRead(in) || !m_ScaleCorners[1].DoRead(in)) return false;
    if (v >= 4) {
        if (!m_ScaleCorners[2].DoRead(in) || !m_ScaleCorners[3].DoRead(in)) return false;
    } else {
        m_ScaleCorners[2] = CVHPoint(0.0, 0.0);
        m_ScaleCorners[3] = CVHPoint(1.0, 9999.9999);
    }
    // Version 1 has no pressure table, so the present one stays.
    if (v >= 2 && !m_ReportPressures.ReadFromStream(in)) return false;
    if (v >= 5) {
        if (!range.ReadFromStream(in)) return false;
    } else {
        range.Reset();
    }
    // The fit window has three histories: up to version 4 it was not stored and becomes the full 0
    // to 1; version 5 stored a whole pressure range, of which the two limits are kept; from
    // version 6 it is two plain doubles.
    if (v <= 4) {
        m_BETFrom = 0.0;
        m_BETTo = 1.0;
    } else if (v == 5) {
        CPressureRange window;
        if (!window.ReadFromStream(in)) return false;
        m_BETFrom = window.lowerLimit;
        m_BETTo = window.upperLimit;
    } else {
        if (!ReadLE(in, m_BETFrom) || !ReadLE(in, m_BETTo)) return false;
    }
    if (v >= 5 && !ReadLE(in, m_UseReportPressures)) return false;
    return in.good();
}

// Writes the layout of kVersion. A change of field, order or width here needs a higher kVersion
// and a matching branch in ReadBody, or stored records will be misread.
bool CBETReportType::WriteBody(std::ostream& out) const {
    WriteBETFlags(out, m_GraphFlags.data(), 6);
    WriteBETFlags(out, m_PartSwitches.data(), 4);
    for (const CVHPoint& corner : m_ScaleCorners) corner.DoWrite(out);
    m_ReportPressures.WriteToStream(out);
    range.WriteToStream(out);
    WriteLE(out, m_BETFrom);
    WriteLE(out, m_BETTo);
    WriteLE(out, m_UseReportPressures);
    return out.good();
}

std::uint16_t CBETReportType::GetOptionsDialogId() const { return res::IDS_BET_OPTIONS_DIALOG; }

CStr CBETReportType::GetInteractiveCaptionText() const { return CStr(res::IDS_SURF_TITLE_BET); }

// Copies nothing from this object: the new one loads its settings from `owner`.
CReportTypeBase* CBETReportType::Clone(CCoordSubset* owner) const { return new CBETReportType(owner); }

CStr CBETReportType::GetReportName() const { return CStr(res::IDS_BET_REPORT_NAME); }

bool CBETReportType::CreateOptionsEditor(ui::Window* parent) {
    // The page joins the report options' pane, which owns it from then on.
    auto* pane = dynamic_cast<CContainer*>(parent);
    // Both refusals come before the `new`, so false means that no page was made.
    if (!pane || !CanCreateTemplate(GetOptionsDialogId())) return false;
    new CBETEditor(this, pane);
    return true;
}

bool CBETReportType::CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind,
                                             std::shared_ptr<GADList> list, int editorIndex) {
    (void)editorIndex;
    // The editor joins the frame's container, which owns it from then on.
    auto* container = dynamic_cast<CContainer*>(parent);
    if (!container || !list || !CanCreateTemplate(CBETInteractiveEditor::kTemplateId)) return false;
    // `list` is moved from only after the checks, and isothermKind is passed on as it came.
    new CBETInteractiveEditor(CBETInteractiveEditor::kTemplateId, this, isothermKind, std::move(list), container);
    return true;
}

bool CBETReportType::RunInteractiveDialog(ui::Window* parent, int argument) {
    (void)argument;
    if (!CanCreateTemplate(GetOptionsDialogId())) return false;
    // A parent of another type becomes a null one; unlike in the two functions above, that does
    // not stop the dialog.
    CBETDlg dialog(dynamic_cast<CVHEditorBase*>(parent), this);
    return dialog.RunModal();
}

// An overlay flag counts only while its plot is switched on. With the defaults, setting
// FLAG_ISOTHERM_OVERLAYS alone still gives false, because the isotherm plot is off.
bool CBETReportType::OverlaysSamples() const {
    return (m_PartSwitches[PART_BET_PLOT] != 0 && m_GraphFlags[FLAG_BET_OVERLAYS] != 0)
           || (m_PartSwitches[PART_ISOTHERM_PLOT] != 0 && m_GraphFlags[FLAG_ISOTHERM_OVERLAYS] != 0);
}

void CBETReportType::MarkSelectedForSummary(bool selected) {
    LegacySummaryFlags::SetSelected(LegacySummaryFlags::kBET, selected ? 1 : 0);
}

std::uint16_t CBETReportType::GetSummaryValue() { return BETSummaryValue(); }

std::uint16_t CBETReportType::GetSelectedValue() { return LegacySummaryFlags::GetSelected(LegacySummaryFlags::kBET); }

// Making the converter already overwrites some settings of this object. It also keeps a reference,
// so this object must outlive it.
std::unique_ptr<COldReportConverter> CBETReportType::CreateOldConverter() {
    return std::make_unique<COldBETReportConverter>(*this);
}

CReportDataItemBase* CBETReportType::AppendOptionsItems(CReportPageData* page, std::int32_t value,
                                                        const CBaseReport* context, CReportDataItemBase* previous) {
    (void)value;
    (void)context;
    CLabelValueTable table(page, CTableCellText(GetReportName(), {}), 75, 775);
    auto rangeRow = [&table](unsigned labelId, double first, double second) {
        FormatPressureRangeText(table, CStr(labelId), DPressureRel(first), DPressureRel(second), nullptr);
    };
    // Shared by both plots, which differ only in the flag and corner indexes passed in. A range
    // row appears just for an axis that is not automatic.
    auto plotRows = [&](int overlayFlag, int xFlag, int yFlag, int minCorner, int maxCorner) {
        table.AddYesNoRow(res::IDS_BET_ROW_OVERLAYS, m_GraphFlags[static_cast<std::size_t>(overlayFlag)] != 0);
        const bool xAuto = m_GraphFlags[static_cast<std::size_t>(xFlag)] != 0;
        table.AddYesNoRow(res::IDS_BET_ROW_X_AUTOMATIC, xAuto);
        if (!xAuto)
            rangeRow(res::IDS_BET_ROW_X_RANGE, m_ScaleCorners[static_cast<std::size_t>(minCorner)].X(),
                     m_ScaleCorners[static_cast<std::size_t>(maxCorner)].X());
        const bool yAuto = m_GraphFlags[static_cast<std::size_t>(yFlag)] != 0;
        table.AddYesNoRow(res::IDS_BET_ROW_Y_AUTOMATIC, yAuto);
        if (!yAuto)
            rangeRow(res::IDS_BET_ROW_Y_RANGE, m_ScaleCorners[static_cast<std::size_t>(minCorner)].Y(),
                     m_ScaleCorners[static_cast<std::size_t>(maxCorner)].Y());
    };
    table.AddYesNoRow(res::IDS_BET_ROW_TABLE, m_PartSwitches[PART_TABLE] != 0);
    table.AddYesNoRow(res::IDS_BET_ROW_BET_PLOT, m_PartSwitches[PART_BET_PLOT] != 0);
    // A plot that is off shows only its No row. The defaults thus give three detail rows for the
    // BET plot and none for the isotherm plot.
    if (m_PartSwitches[PART_BET_PLOT] != 0)
        plotRows(FLAG_BET_OVERLAYS, FLAG_BET_X_AUTO, FLAG_BET_Y_AUTO, CORNER_BET_MIN, CORNER_BET_MAX);
    table.AddBlankRow();
    table.AddYesNoRow(res::IDS_BET_ROW_ISOTHERM_PLOT, m_PartSwitches[PART_ISOTHERM_PLOT] != 0);
    if (m_PartSwitches[PART_ISOTHERM_PLOT] != 0)
        plotRows(FLAG_ISOTHERM_OVERLAYS, FLAG_ISOTHERM_X_AUTO, FLAG_ISOTHERM_Y_AUTO, CORNER_ISOTHERM_MIN,
                 CORNER_ISOTHERM_MAX);
    table.AddBlankRow();
    rangeRow(res::IDS_BET_ROW_FIT_WINDOW, m_BETFrom, m_BETTo);
    table.AddBlankRow();
    return table.GetItem(previous);
}
