/*
 * Holds an alpha-s report's settings, stores them as a versioned record and opens the editors that
 * change them. A new object takes its defaults from Reset and then calls Reload; a failed read
 * brings the defaults back. ReadBody understands several older layouts while WriteBody writes a
 * single one, so a change to the record touches both. The part methods number the report's parts
 * from the switches here and the failures of the last run, in the order MakeReportPart builds
 * them.
 */
#include "reporttypes/surface/alphas/CAlphaSReportType.h"

#include "editor/containers/CContainer.h"
#include "foundation/BinaryStream.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "report/model/ReportTypeText.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/surface/editors/CAlphaSEditor.h"
#include "resources/ids/AlphaSFPlotReport.h"

#include <istream>
#include <ostream>
#include <utility>

// m_Current gets a record at once, since the table and curve code dereferences it without a null
// check. Reset comes before Reload so that whatever Reload leaves alone already holds a default.
CAlphaSReportType::CAlphaSReportType(const CFileSpec& spec, std::int32_t access)
    : CReportType(spec, access, 0), m_Current(std::make_shared<SAlphaSResults>()) {
    Reset();
    Reload();
}

CAlphaSReportType::CAlphaSReportType(CCoordSubset* owner)
    : CReportType(owner, 0), m_Current(std::make_shared<SAlphaSResults>()) {
    Reset();
    Reload();
}

CAlphaSReportType::~CAlphaSReportType() = default;

void CAlphaSReportType::Reset() {
    m_ReferenceCurve.RemoveAll();
    // One point stands for no reference curve: it spans no pressures, and the calculation treats a
    // curve of fewer than 2 points as not set.
    m_ReferenceCurve.SetSize(1);
    m_ReferenceCurve[0] = CVHPoint(1e-9, 1e-4);
    m_AlphaSFrom = DAlphaS(0.2);
    m_AlphaSTo = DAlphaS(0.4);
    range.Set(0.0, 1.0, 1);
    m_fTabularReport = 1;
    m_fAlphaSPlot = 1;
    m_AlphaSPlotOptions.Reset();
    m_ReferenceName = CStr();
    m_ReferenceArea = DSurfaceArea0(0.0);
}

// ReadBody fills the members as it goes, so a failure halfway leaves old and new values mixed;
// Reset replaces the lot.
bool CAlphaSReportType::ReadFromStream(std::istream& in) {
    const bool ok = CReportType::ReadFromStream(in);
    if (!ok) Reset();
    return ok;
}

// The version decides the layout. Below 5 a legacy record comes first and is skipped; below 3 the
// pressure range is two bare doubles; version 1 has no reference area, which then stays 0. A
// version 2 record thus has the legacy part, the bare range and an area.
bool CAlphaSReportType::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    if (v < 1 || v > kVersion) return false;
    if (v < 5 && !SkipLegacyReportRecord(in)) return false;
    std::uint16_t count = 0;
    if (!ReadLE(in, count)) return false;
    m_ReferenceCurve.RemoveAll();
    for (std::uint16_t k = 0; k < count; ++k) {
        // In place, from a zeroed point: a short read leaves no stale coordinates behind.
        m_ReferenceCurve.SetSize(static_cast<std::uint16_t>(k + 1));
        m_ReferenceCurve[k] = CVHPoint(0.0, 0.0);
        if (!m_ReferenceCurve[k].DoRead(in)) return false;
    }
    double from = 0.0;
    double to = 0.0;
    if (!ReadLE(in, from) || !ReadLE(in, to)) return false;
    m_AlphaSFrom = DAlphaS(from);
    m_AlphaSTo = DAlphaS(to);
    if (v > 2) {
        if (!range.ReadFromStream(in)) return false;
    } else {
        double lower = 0.0;
        double upper = 0.0;
        if (!ReadLE(in, lower) || !ReadLE(in, upper)) return false;
        range.Set(lower, upper, 1);
    }
    if (!ReadLE(in, m_fTabularReport) || !ReadLE(in, m_fAlphaSPlot)) return false;
    if (!m_AlphaSPlotOptions.ReadFromStream(in)) return false;
    // The success of this read is judged by the stream's state on the next line.
    m_ReferenceName.Read(in);
    if (!in) return false;
    double area = 0.0;
    if (v > 1 && !ReadLE(in, area)) return false;
    m_ReferenceArea = DSurfaceArea0(area);
    // Older records kept an unset alpha-s range as 0 to 1000 beside a placeholder curve.
    const DAlphaS zero(0.0);
    const DAlphaS thousand(1000.0);
    // The limits are compared as formatted text, so a value that differs from 0 or 1000 only
    // beyond the shown decimals counts as equal. From version 4 on, a range of 0 to 1000 is kept
    // as stored.
    if (v < 4 && m_ReferenceCurve.GetCount() < 2 && m_AlphaSFrom.Format() == zero.Format()
        && m_AlphaSTo.Format() == thousand.Format()) {
        m_AlphaSFrom = DAlphaS(0.2);
        m_AlphaSTo = DAlphaS(0.4);
    }
    return in.good();
}

// The order and widths must match what ReadBody expects of the newest version. The count goes
// ahead of the points because the reader has no other way to tell where they end.
bool CAlphaSReportType::WriteBody(std::ostream& out) const {
    WriteLE(out, m_ReferenceCurve.GetCount());
    for (const CVHPoint& point : m_ReferenceCurve) {
        if (!out) break;
        point.DoWrite(out);
    }
    WriteLE(out, m_AlphaSFrom.Get());
    WriteLE(out, m_AlphaSTo.Get());
    range.WriteToStream(out);
    WriteLE(out, m_fTabularReport);
    WriteLE(out, m_fAlphaSPlot);
    m_AlphaSPlotOptions.WriteToStream(out);
    m_ReferenceName.Write(out);
    WriteLE(out, m_ReferenceArea.Get());
    return out.good();
}

std::uint16_t CAlphaSReportType::GetOptionsDialogId() const { return res::IDD_ALPHAS_OPTIONS; }

CStr CAlphaSReportType::GetInteractiveCaptionText() const { return CStr(res::IDS_ALPHAS_TITLE); }

// No member is copied here: the new object sets its defaults and then loads through Reload for the
// given owner.
CReportTypeBase* CAlphaSReportType::Clone(CCoordSubset* owner) const { return new CAlphaSReportType(owner); }

CStr CAlphaSReportType::GetReportName() const { return CStr(res::IDS_ALPHAS_TITLE); }

bool CAlphaSReportType::CreateOptionsEditor(ui::Window* parent) {
    // The page joins the report options' pane, which owns it from then on.
    auto* pane = dynamic_cast<CContainer*>(parent);
    // Checked before the page is created, so a false return leaves nothing half built.
    if (!pane || !CanCreateTemplate(GetOptionsDialogId())) return false;
    new CAlphaSEditor(GetOptionsDialogId(), this, pane);
    return true;
}

bool CAlphaSReportType::CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind,
                                                std::shared_ptr<GADList> list, int editorIndex) {
    (void)editorIndex;
    // The editor joins the frame's container, which owns it from then on.
    auto* container = dynamic_cast<CContainer*>(parent);
    // A missing list is refused as well, before the editor takes its share of it.
    if (!container || !list || !CanCreateTemplate(CAlphaSInteractiveEditor::kTemplateId)) return false;
    new CAlphaSInteractiveEditor(this, isothermKind, std::move(list), container);
    return true;
}

// Uses the same template as the options page, but as a modal dialog that lives on the stack for
// the length of the call. A parent that is not an editor becomes a null pointer and is passed on
// as such.
bool CAlphaSReportType::RunInteractiveDialog(ui::Window* parent, int argument) {
    (void)argument;
    if (!CanCreateTemplate(GetOptionsDialogId())) return false;
    CAlphaSDlg dialog(dynamic_cast<CVHEditorBase*>(parent), this);
    return dialog.RunModal();
}

// The overlay option keeps its value while the plot is switched off, so it counts only together
// with the plot switch.
bool CAlphaSReportType::OverlaysSamples() const {
    return m_fAlphaSPlot != 0 && m_AlphaSPlotOptions.Flag(ePlotOverlays);
}

bool CAlphaSReportType::Validate(GADList& list) {
    (void)list;
    return false;
}

// Only stores the limits: results already computed keep the old range until the data sets are
// computed again. The limits are not put in order; from 0.5 to 0.2 no alpha-s passes both tests,
// so no point is fitted.
void CAlphaSReportType::SetAlphaSRange(double from, double to) {
    m_AlphaSFrom = DAlphaS(from);
    m_AlphaSTo = DAlphaS(to);
}

CReportDataItemBase* CAlphaSReportType::AppendOptionsItems(CReportPageData* page, std::int32_t value,
                                                           const CBaseReport* context, CReportDataItemBase* previous) {
    (void)value;
    (void)context;
    // The options context carries no label switch of its own: labels are shown.
    CLabelValueTable table = CLabelValueTable::Create(true, page, CTableCellText(GetReportName(), {}), 75, 775);
    table.AddRowCells(CTableCellText(CStr(res::IDS_ALPHAS_ROW_REFERENCE), {}), CTableCellText(CStr(m_ReferenceName)));
    FormatPressureRangeText(table, CStr(res::IDS_ALPHAS_ROW_RANGE), m_AlphaSFrom, m_AlphaSTo, nullptr);
    table.AddQuantityRowById(res::IDS_ALPHAS_ROW_AREA, m_ReferenceArea, nullptr);
    table.AddYesNoRow(res::IDS_ALPHAS_RESULTS, m_fTabularReport != 0);
    table.AddYesNoRow(res::IDS_ALPHAS_PLOT, m_fAlphaSPlot != 0);
    // The plot's rows appear only if the plot is on, and an axis's limits only where automatic
    // scaling is off, as they have no effect otherwise.
    if (m_fAlphaSPlot != 0) {
        const CPlotData& plot = m_AlphaSPlotOptions;
        table.AddYesNoRow(res::IDS_AF_ROW_OVERLAYS, plot.Flag(ePlotOverlays));
        table.AddYesNoRow(res::IDS_AF_ROW_AUTO_X, plot.Flag(ePlotAutoScaleX));
        if (!plot.Flag(ePlotAutoScaleX))
            FormatPressureRangeText(table, CStr(res::IDS_AF_ROW_RANGE_X), DAlphaS(plot.Minimum().X()),
                                    DAlphaS(plot.Maximum().X()), nullptr);
        table.AddYesNoRow(res::IDS_AF_ROW_AUTO_Y, plot.Flag(ePlotAutoScaleY));
        if (!plot.Flag(ePlotAutoScaleY))
            FormatPressureRangeText(table, CStr(res::IDS_AF_ROW_RANGE_Y), DVolumeAds(plot.Minimum().Y()),
                                    DVolumeAds(plot.Maximum().Y()), nullptr);
    }
    return table.GetItem(previous);
}

// Each condition counts as 0 or 1, giving 0 to 3 parts. The count can change with a run, because a
// failure adds the error part.
std::uint16_t CAlphaSReportType::GetPartCount() const {
    return static_cast<std::uint16_t>((m_fTabularReport != 0) + (m_fAlphaSPlot != 0) + (m_failures.failed != 0));
}

// Steps through the kinds of part that are present until it reaches the wanted number. With a
// failure, the table off and the plot on, part 0 is the errors and part 1 the graph. A number past
// the last part gives an empty title.
CStr CAlphaSReportType::GetPartTitle(int part) const {
    // Both arrays must keep the same order, since one index serves them both.
    const unsigned kinds[3] = {res::IDS_AF_PART_ERRORS, res::IDS_AF_PART_TABLE, res::IDS_AF_PART_GRAPH};
    const bool present[3] = {m_failures.failed != 0, m_fTabularReport != 0, m_fAlphaSPlot != 0};
    int number = 0;
    for (int kind = 0; kind < 3; ++kind) {
        if (!present[kind]) continue;
        if (number++ == part) return KindPartTitle(res::IDS_ALPHAS_PART_PREFIX, kinds[kind]);
    }
    return CStr();
}
