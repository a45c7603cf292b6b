/*
 * Keeps the settings of the f-plot report, loads and stores them as a versioned stream, and lists
 * them as option rows. Defaults come first in both constructors, then the stored settings through
 * Reload. ReadBody accepts the older layouts as well as the one WriteBody produces, so the two
 * must change together. Part count and part titles derive from the same three flags, in the order
 * errors, table, graph, and the numbering of the report parts depends on that order.
 */
#include "reporttypes/surface/fplot/CFPlotReportType.h"

#include "editor/containers/CContainer.h"
#include "reporttypes/surface/editors/CFPlotEditor.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/BinaryStream.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "report/model/ReportTypeText.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "resources/ids/AlphaSFPlotReport.h"

#include <istream>
#include <ostream>

CFPlotReportType::CFPlotReportType(const CFileSpec& spec, std::int32_t access)
    : CReportType(spec, access, 0), m_Current(std::make_shared<SFPlotResults>()) {
    // Virtual calls made while the base constructor runs do not reach this class's overrides, so
    // the defaults and the load are started here. Reset goes first, because Reload would otherwise
    // have its settings wiped.
    Reset();
    Reload();
}

CFPlotReportType::CFPlotReportType(CCoordSubset* owner)
    : CReportType(owner, 0), m_Current(std::make_shared<SFPlotResults>()) {
    Reset();
    Reload();
}

CFPlotReportType::~CFPlotReportType() = default;

void CFPlotReportType::Reset() {
    m_ReferencePoints.RemoveAll();
    m_ReferencePoints.SetSize(1);
    m_ReferencePoints[0] = CVHPoint(0.0, 0.0);
    m_ReferenceFile = CFileSpec();
    m_ReferenceName = CStr();
    m_fTable = 1;
    m_fGraph = 1;
    m_PlotOptions.Reset();
    range.Reset();
}

bool CFPlotReportType::ReadFromStream(std::istream& in) {
    const bool ok = CReportType::ReadFromStream(in);
    // A read that stops halfway may already have replaced points or flags; Reset drops that
    // mixture in favour of plain defaults.
    if (!ok) Reset();
    return ok;
}

bool CFPlotReportType::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    if (v < 1 || v > kVersion) return false;
    // Streams before version 4 carry a legacy record ahead of the fields. It must be consumed
    // first, or the count below would be read from the wrong bytes.
    if (v < 4 && !SkipLegacyReportRecord(in)) return false;
    std::uint16_t count = 0;
    if (!ReadLE(in, count)) return false;
    m_ReferencePoints.RemoveAll();
    for (std::uint16_t k = 0; k < count; ++k) {
        // Two plain doubles a point, no count ahead of them.
        double x = 0.0;
        double y = 0.0;
        if (!ReadLE(in, x) || !ReadLE(in, y)) return false;
        // The table grows one point at a time, after the point was read, so a wrong count claims
        // no space in advance: with a count of 60000 and ten points in the stream, reading stops
        // at the eleventh with ten held.
        m_ReferencePoints.SetSize(static_cast<std::uint16_t>(k + 1));
        m_ReferencePoints[k] = CVHPoint(x, y);
    }
    if (!m_ReferenceFile.Read(in)) return false;
    // Version 1 stored no name, so the full path of the reference file stands in for it.
    if (v >= 2) {
        m_ReferenceName.Read(in);
        if (!in) return false;
    } else {
        m_ReferenceName = m_ReferenceFile.GetFullPath();
    }
    if (!ReadLE(in, m_fTable) || !ReadLE(in, m_fGraph)) return false;
    if (!m_PlotOptions.ReadFromStream(in)) return false;
    // Versions 1 and 2 hold the range as two bare doubles; from version 3 on it reads its own
    // format.
    if (v > 2) {
        if (!range.ReadFromStream(in)) return false;
    } else {
        double lower = 0.0;
        double upper = 0.0;
        if (!ReadLE(in, lower) || !ReadLE(in, upper)) return false;
        range.Set(lower, upper, 1);
    }
    return in.good();
}

// Writes the newest layout only, without the legacy record. The order must stay the one ReadBody
// follows; a new or moved field needs a higher kVersion and a branch there for the older streams.
bool CFPlotReportType::WriteBody(std::ostream& out) const {
    WriteLE(out, m_ReferencePoints.GetCount());
    for (const CVHPoint& point : m_ReferencePoints) {
        if (!out) break;
        WriteLE(out, point.X());
        WriteLE(out, point.Y());
    }
    m_ReferenceFile.Write(out);
    m_ReferenceName.Write(out);
    WriteLE(out, m_fTable);
    WriteLE(out, m_fGraph);
    m_PlotOptions.WriteToStream(out);
    range.WriteToStream(out);
    return out.good();
}

std::uint16_t CFPlotReportType::GetOptionsDialogId() const { return res::IDD_FPLOT_OPTIONS; }

CStr CFPlotReportType::GetInteractiveCaptionText() const { return CStr(res::IDS_FPLOT_TITLE); }

CReportTypeBase* CFPlotReportType::Clone(CCoordSubset* owner) const { return new CFPlotReportType(owner); }

CStr CFPlotReportType::GetReportName() const { return CStr(res::IDS_FPLOT_TITLE); }

bool CFPlotReportType::CreateOptionsEditor(ui::Window* parent) {
    // The page joins the report options' pane, which owns it from then on.
    auto* pane = dynamic_cast<CContainer*>(parent);
    // Both tests come before the allocation, so a refusal leaves no editor behind.
    if (!pane || !CanCreateTemplate(GetOptionsDialogId())) return false;
    new CFPlotEditor(this, pane);
    return true;
}

// The overlay flag keeps its value while the graph is off, so both have to be asked.
bool CFPlotReportType::OverlaysSamples() const { return m_fGraph != 0 && m_PlotOptions.Flag(ePlotOverlays); }

bool CFPlotReportType::Validate(GADList& list) {
    (void)list;
    return false;
}

std::uint16_t CFPlotReportType::GetPartCount() const {
    return static_cast<std::uint16_t>((m_fDataSetFailed != 0) + (m_fTable != 0) + (m_fGraph != 0));
}

CStr CFPlotReportType::GetPartTitle(int part) const {
    const unsigned kinds[3] = {res::IDS_AF_PART_ERRORS, res::IDS_AF_PART_TABLE, res::IDS_AF_PART_GRAPH};
    const bool present[3] = {m_fDataSetFailed != 0, m_fTable != 0, m_fGraph != 0};
    int number = 0;
    // Only present kinds are counted. With no failure, the table off and the graph on, part 0
    // skips kinds 0 and 1 and matches kind 2, the graph. A part past the last one gives an empty
    // title.
    for (int kind = 0; kind < 3; ++kind) {
        if (!present[kind]) continue;
        if (number++ == part) return KindPartTitle(res::IDS_FPLOT_PART_PREFIX, kinds[kind]);
    }
    return CStr();
}

CReportDataItemBase* CFPlotReportType::AppendOptionsItems(CReportPageData* page, std::int32_t value,
                                                          const CBaseReport* context, CReportDataItemBase* previous) {
    (void)value;
    (void)context;
    CLabelValueTable table(page, CTableCellText(GetReportName(), {}), 75, 775);
    // The path is a plain cell: nothing in a file name is taken for a placeholder.
    table.AddRowById(res::IDS_FPLOT_ROW_REFERENCE, m_ReferenceFile.GetFullPath());
    table.AddYesNoRow(res::IDS_FPLOT_TABLE, m_fTable != 0);
    table.AddYesNoRow(res::IDS_FPLOT_GRAPH, m_fGraph != 0);
    if (m_fGraph != 0) {
        const CPlotData& plot = m_PlotOptions;
        table.AddYesNoRow(res::IDS_AF_ROW_OVERLAYS, plot.Flag(ePlotOverlays));
        table.AddYesNoRow(res::IDS_AF_ROW_AUTO_X, plot.Flag(ePlotAutoScaleX));
        // Fixed limits are listed only when the axis does not scale itself, since they have no
        // effect otherwise.
        if (!plot.Flag(ePlotAutoScaleX))
            FormatPressureRangeText(table, CStr(res::IDS_AF_ROW_RANGE_X), DPressureRel(plot.Minimum().X()),
                                    DPressureRel(plot.Maximum().X()), nullptr);
        table.AddYesNoRow(res::IDS_AF_ROW_AUTO_Y, plot.Flag(ePlotAutoScaleY));
        if (!plot.Flag(ePlotAutoScaleY))
            FormatPressureRangeText(table, CStr(res::IDS_AF_ROW_RANGE_Y), DGeneric4(plot.Minimum().Y()),
                                    DGeneric4(plot.Maximum().Y()), nullptr);
    }
    return table.GetItem(previous);
}
