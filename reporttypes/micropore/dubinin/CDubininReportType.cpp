/*
 * Keeps the settings of the Dubinin report, reads and writes them, opens their editors and
 * converts between relative pressure and the transformed axis of the fit graphs. Construction sets
 * the defaults and then reloads, and a failed read returns to the defaults. Reading accepts
 * several older layouts, while writing knows one, whose field order has to match the newest path
 * through the reader. The single-value getters and the Astakhov axis depend on the results of data
 * set 0 and have fallbacks for when there are none.
 */
#include "reporttypes/micropore/dubinin/CDubininReportType.h"

#include "editor/containers/CContainer.h"
#include "foundation/BinaryStream.h"
#include "report/model/ReportTypeText.h"
#include "reporttypebase/LegacySummaryFlags.h"
#include "reporttypes/micropore/dubinin/COldDubininReportConverter.h"
#include "reporttypes/micropore/editors/CDubininInteractiveEditor.h"
#include "reporttypes/micropore/editors/DubininEditors.h"
#include "resources/ids/DubininReport.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <utility>

namespace {

constexpr double kDubininDefaultLow = 0.0001;
constexpr double kDubininDefaultHigh = 0.05;
constexpr double kDefaultExponent = 2.0;

// A value of 0 or less has no logarithm and counts as practically 0 decades, the same as a value
// of 1. A range from 0 to 0.05 thus spans about -1.3 decades and is reported as narrow.
double DubininDecades(double v) { return v > 0.0 ? std::log10(v) : 1e-9; }

bool DubininRangeNarrow(const std::array<double, 2>& range) {
    return DubininDecades(range[1]) - DubininDecades(range[0]) < 2.0;
}

} // namespace

CDubininReportType::CDubininReportType(const CFileSpec& spec, std::int32_t access) : CReportType(spec, access, 0) {
    ConstructRunTime();
    Reload();
}

CDubininReportType::CDubininReportType(CCoordSubset* owner) : CReportType(owner, 0) {
    ConstructRunTime();
    Reload();
}

CDubininReportType::~CDubininReportType() = default;

void CDubininReportType::ConstructRunTime() {
    // These matter to ReadBody: a version 2 record whose plot part carries no old range takes its
    // fit ranges from here.
    m_isoPlotData.OldRangeLow = kDubininDefaultLow;
    m_isoPlotData.OldRangeHigh = kDubininDefaultHigh;
    m_lastExponent = 2.0;
    m_anyDataSetFailed = 0;
    m_dataSetFailed.fill(0);
    m_radRange.fill(0.0);
    m_astRange.fill(0.0);
    // Reload resets what a failed load leaves; a section that was never written reads as
    // nothing at all, so the defaults come first.
    Reset();
}

void CDubininReportType::Reset() {
    m_methodFlags = {1, 0, 1};
    m_reportFlags = {1, 0, 0, 0};
    m_exponent[DUB_DOUBLE_EXPONENT] = kDefaultExponent;
    m_radRange = {kDubininDefaultLow, kDubininDefaultHigh};
    m_astRange = {kDubininDefaultLow, kDubininDefaultHigh};
    m_columns.Reset();
    // The list is emptied first, then given its three standard gases. The second value of 0 stands
    // for a coefficient that was not entered.
    m_adsParameters.Reset();
    m_adsParameters.SetEntry(CStr(u"N2"), 0.33, 0.0);
    m_adsParameters.SetEntry(CStr(u"Ar"), 0.267, 0.0);
    m_adsParameters.SetEntry(CStr(u"CO2"), 0.461, 0.0);
    m_porePlotData.Reset();
    m_isoPlotData.Reset();
    range.Reset();
}

bool CDubininReportType::ReadFromStream(std::istream& in) {
    const bool ok = CReportType::ReadFromStream(in);
    // ReadBody assigns members as it goes, so a failure halfway would otherwise leave a mixture of
    // stored and earlier settings. The caller is still told of the failure.
    if (!ok) Reset();
    return ok;
}

bool CDubininReportType::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    // Records before version 5 begin with a legacy part that has to be passed over before the
    // flags can be read.
    if (v < 5 && !SkipLegacyReportRecord(in)) return false;
    for (std::uint16_t& flag : m_methodFlags)
        if (!ReadLE(in, flag)) return false;
    for (std::uint16_t& flag : m_reportFlags)
        if (!ReadLE(in, flag)) return false;
    // Version 1 stores neither isotherm plot options nor fit ranges. The plot options are reset
    // here; the ranges keep what they held, which during construction is the defaults.
    if (v == 1) {
        // The exponent, then 16 bytes whose meaning the old layout does not settle.
        if (!ReadLE(in, m_exponent[DUB_DOUBLE_EXPONENT])) return false;
        // Running out of data in ignore sets only the end-of-file bit, so the count is what
        // reveals a record cut short.
        in.ignore(16);
        if (in.gcount() != 16) return false;
        if (!m_porePlotData.ReadFromStream(in)) return false;
        m_isoPlotData.Reset();
    } else {
        if (!ReadLE(in, m_exponent[DUB_DOUBLE_EXPONENT]) || !m_porePlotData.ReadFromStream(in)
            || !m_isoPlotData.ReadFromStream(in))
            return false;
        // This has to follow the isotherm plot's read, which fills the old range. Version 2 gives
        // both methods that single range, version 3 stores the Radushkevich range and copies it to
        // Astakhov, and from version 4 on each has its own.
        if (v <= 2) {
            m_radRange = {m_isoPlotData.OldRangeLow, m_isoPlotData.OldRangeHigh};
        } else if (!ReadLE(in, m_radRange[0]) || !ReadLE(in, m_radRange[1])) {
            return false;
        }
        if (v <= 3) {
            m_astRange = m_radRange;
        } else if (!ReadLE(in, m_astRange[0]) || !ReadLE(in, m_astRange[1])) {
            return false;
        }
    }
    // The two bytes are read only to stay in step with the stream; WriteBody puts a zero in the
    // same place.
    std::uint16_t reserved = 0;
    if (!ReadLE(in, reserved)) return false;
    if (!m_columns.ReadFromStream(in) || !m_adsParameters.ReadFromStream(in)) return false;
    if (v >= 3) {
        if (!range.ReadFromStream(in)) return false;
    } else {
        range.Reset();
    }
    // A damaged record: an exponent or coefficient that is not a number would make every fit
    // one. The exponent takes its default; a coefficient counts as not entered.
    if (!std::isfinite(m_exponent[DUB_DOUBLE_EXPONENT])) m_exponent[DUB_DOUBLE_EXPONENT] = kDefaultExponent;
    for (AdsData& entry : m_adsParameters.m_entries) {
        if (!std::isfinite(entry.m_value)) entry.m_value = 0.0;
        if (!std::isfinite(entry.m_value2)) entry.m_value2 = 0.0;
    }
    // One report flag drives both summary entries, so they are switched together.
    LegacySummaryFlags::SetSummaryOption(kSummaryEntryFirst, m_reportFlags[DUB_REPORT_SUMMARY]);
    LegacySummaryFlags::SetSummaryOption(kSummaryEntrySecond, m_reportFlags[DUB_REPORT_SUMMARY]);
    return in.good();
}

// The order must stay that of ReadBody's newest path, without the legacy part at the front. A
// field added here needs a new version and a matching branch there, or stored records would be
// read out of step.
bool CDubininReportType::WriteBody(std::ostream& out) const {
    for (std::uint16_t flag : m_methodFlags) WriteLE(out, flag);
    for (std::uint16_t flag : m_reportFlags) WriteLE(out, flag);
    WriteLE(out, m_exponent[DUB_DOUBLE_EXPONENT]);
    m_porePlotData.WriteToStream(out);
    m_isoPlotData.WriteToStream(out);
    for (double value : m_radRange) WriteLE(out, value);
    for (double value : m_astRange) WriteLE(out, value);
    WriteLE(out, std::uint16_t{0});
    m_columns.WriteToStream(out);
    m_adsParameters.WriteToStream(out);
    range.WriteToStream(out);
    return out.good();
}

std::uint16_t CDubininReportType::GetOptionsDialogId() const { return res::IDD_DUB_OPTIONS; }

CStr CDubininReportType::GetInteractiveCaptionText() const { return CStr(res::IDS_DUB_DESCRIPTION); }

CStr CDubininReportType::GetInteractiveCaption(int index) const {
    switch (index) {
    case 0: return CStr(res::IDS_DUB_EDITOR_RADUSHKEVICH);
    case 1: return CStr(res::IDS_DUB_EDITOR_ASTAKHOV);
    default: return CStr();
    }
}

CStr CDubininReportType::GetReportName() const { return CStr(res::IDS_DUB_REPORT_NAME); }

bool CDubininReportType::CreateOptionsEditor(ui::Window* parent) {
    // The page joins the report options' pane, which owns it from then on.
    auto* pane = dynamic_cast<CContainer*>(parent);
    // Both conditions are tested before anything is created, so a false return leaves the pane as
    // it was.
    if (!pane || !CanCreateTemplate(res::IDD_DUB_OPTIONS)) return false;
    new DubininEditor(res::IDD_DUB_OPTIONS, this, pane);
    return true;
}

bool CDubininReportType::CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind,
                                                 std::shared_ptr<GADList> list, int editorIndex) {
    // The editor joins the frame's container, which owns it from then on; editor 1 is Astakhov's.
    auto* container = dynamic_cast<CContainer*>(parent);
    if (!container || !list || !CanCreateTemplate(CDubininInteractiveEditor::kTemplateId)) return false;
    new CDubininInteractiveEditor(this, editorIndex, isothermKind, std::move(list), container);
    return true;
}

bool CDubininReportType::RunInteractiveDialog(ui::Window* parent, int argument) {
    (void)argument;
    if (!CanCreateTemplate(res::IDD_DUB_OPTIONS)) return false;
    CDubininDlg dialog(dynamic_cast<CVHEditorBase*>(parent), this);
    return dialog.RunModal();
}

bool CDubininReportType::OverlaysSamples() const {
    if (m_reportFlags[DUB_REPORT_ISO_PLOT] != 0 && m_isoPlotData.Flag(ePlotOverlays)) return true;
    // The pore plot counts only while the Astakhov method is on; the isotherm plot above counts
    // whichever method is chosen.
    return m_methodFlags[DUB_FLAG_ASTAKHOV] != 0 && m_reportFlags[DUB_REPORT_PORE_PLOT] != 0
           && m_porePlotData.Flag(ePlotOverlays);
}

bool CDubininReportType::Validate(GADList& list) {
    (void)list;
    return RangesTooNarrow();
}

void CDubininReportType::MarkSelectedForSummary(bool selected) {
    LegacySummaryFlags::SetSelected(kSummaryEntryFirst, selected ? 1 : 0);
    LegacySummaryFlags::SetSelected(kSummaryEntrySecond, selected ? 1 : 0);
}

std::unique_ptr<COldReportConverter> CDubininReportType::CreateOldConverter() {
    return std::make_unique<COldDubininReportConverter>(*this);
}

void CDubininReportType::AddScriptResults(SReportResults& results, int sampleIndex) {
    (void)results;
    (void)sampleIndex;
}

bool CDubininReportType::RangesTooNarrow() const {
    return DubininRangeNarrow(m_radRange) || DubininRangeNarrow(m_astRange);
}

// Method 0 is Radushkevich and any other value Astakhov. The ends are stored as given, neither
// ordered nor checked.
void CDubininReportType::SetFitRange(int method, double low, double high) {
    auto& target = method != 0 ? m_astRange : m_radRange;
    target = {low, high};
}

double CDubininReportType::MappingExponent(int method) const {
    if (method == 0) return 2.0;
    // The first data set's exponent sets the axis for all of them. Writing the test as a negated
    // comparison also catches an exponent that is not a number.
    const SDubininResults* first = GetResults(0);
    // A failed search leaves 0: the mapping would send every abscissa to 0 or 1.
    if (!first || !(first->AstExponent > 0.0)) return 2.0;
    return first->AstExponent;
}

// With exponent 2 a relative pressure of 0.01 maps to 2 squared, 4. The floor of 1e-9 keeps the
// logarithm finite, so 0 maps to 81. Pressures are expected to be at most 1; within that span a
// higher pressure gives a smaller abscissa, so the ends of a range change places on the axis.
double CDubininReportType::TransformedAbscissa(double relativePressure, int method) const {
    const double x = std::max(relativePressure, 1e-9);
    return std::pow(-std::log10(x), MappingExponent(method));
}

// Undoes TransformedAbscissa: with exponent 2 an abscissa of 4 gives 10 to the power -2, or 0.01.
// The round trip holds only while data set 0 keeps its exponent, so a new report between the two
// calls can shift the result.
double CDubininReportType::RelativePressureOfAbscissa(double abscissa, int method) const {
    return std::pow(10.0, -std::pow(abscissa, 1.0 / MappingExponent(method)));
}

// Like the three getters after it, this gives 0 when data set 0 has no results, so a zero need not
// be a computed value.
DSurfaceArea CDubininReportType::GetAstakhovArea() const {
    const SDubininResults* r = GetResults(0);
    return DSurfaceArea(r ? r->AstSurfaceArea : 0.0);
}

DPoreVolume CDubininReportType::GetAstakhovVolume() const {
    const SDubininResults* r = GetResults(0);
    return DPoreVolume(r ? r->AstMicroporeVolume : 0.0);
}

DPoreVolume CDubininReportType::GetRadushkevichCapacity() const {
    const SDubininResults* r = GetResults(0);
    return DPoreVolume(r ? r->RadCapacity : 0.0);
}

DSurfaceArea CDubininReportType::GetRadushkevichArea() const {
    const SDubininResults* r = GetResults(0);
    return DSurfaceArea(r ? r->RadSurfaceArea : 0.0);
}

// Null means either an index past the last slot or a slot not filled. The object stays owned by
// the array, so callers must not delete it.
const SDubininDataSet* CDubininReportType::GetDataSet(std::size_t index) const {
    return index < kMaxDataSets ? m_dataSets[index].get() : nullptr;
}

const SDubininResults* CDubininReportType::GetResults(std::size_t index) const {
    return index < kMaxDataSets ? m_results[index].get() : nullptr;
}
