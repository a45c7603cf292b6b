/*
 * Keeps the settings and results of the Freundlich report, moves the settings through a versioned
 * stream and judges the results for validation. Settings and results are reset separately, since a
 * load touches only the settings. Everything about parts, their count, kind, title and option
 * rows, goes to helpers in freundlich_temkin, which receive the flags and plot options bundled by
 * Parts. The exponent and constant checks serve twice: without a table for the verdict, with one
 * for the validation details.
 */
#include "reporttypes/surface/freundlich/CFreundlichReportType.h"

#include "editor/containers/CContainer.h"
#include "reporttypes/surface/editors/CFreundlichEditor.h"
#include "foundation/BinaryStream.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/ReportTypeText.h"
#include "resources/ids/FreundlichReport.h"

#include <istream>
#include <ostream>

namespace {

// These serve both as the default limits of the log plot and as the bounds ReadBody accepts. As
// log10 values, -5 to 3 means pressures from 0.00001 to 1000, and -4 to 4 means amounts from
// 0.0001 to 10000, in internal units.
constexpr double kLogPressureLow = -5.0;
constexpr double kLogPressureHigh = 3.0;
constexpr double kLogAmountLow = -4.0;
constexpr double kLogAmountHigh = 4.0;

void FreundlichPlotDefaults(CPlotData& plot) {
    // Reset comes first, as it would otherwise overwrite the log limits set below.
    plot.Reset();
    plot.limits[ePlotScaleMin] = CVHPoint(kLogPressureLow, kLogAmountLow);
    plot.limits[ePlotScaleMax] = CVHPoint(kLogPressureHigh, kLogAmountHigh);
}

} // namespace

CFreundlichReportType::CFreundlichReportType(const CFileSpec& spec, std::int32_t access) : CReportType(spec, access, 0) {
    // Settings and results both get defined values before Reload, which may find nothing to load.
    Reset();
    ClearResults();
    Reload();
}

CFreundlichReportType::CFreundlichReportType(CCoordSubset* owner) : CReportType(owner, 0) {
    Reset();
    ClearResults();
    Reload();
}

CFreundlichReportType::~CFreundlichReportType() = default;

// Restores settings only and leaves computed results alone. ReadBody also calls it in the middle
// of a read, so it must not depend on the stream or on fields read later.
void CFreundlichReportType::Reset() {
    m_fTabularReport = 1;
    m_fFreundlichPlot = 1;
    m_fIsothermPlot = 0;
    m_fSwitch3610 = 1;
    m_fSwitch3611 = 0;
    m_fSwitch3612 = 0;
    FreundlichPlotDefaults(m_FreundlichPlotOptions);
    m_IsothermPlotOptions.Reset();
    m_fUseMonolayerCapacity = 0;
    m_MonolayerCapacity = DMonolayerCapacity();
    range.Set(0.0, 1000.0, 0);
}

void CFreundlichReportType::ClearResults() {
    m_IsothermPoints.RemoveAll();
    m_LogPoints.RemoveAll();
    m_FittedCurve.RemoveAll();
    ClearLinearRegression(m_Fit);
    m_ExponentN = m_ExponentNError = m_FreundlichConstant = m_FreundlichConstantError = 0.0;
    m_failures.Clear();
}

bool CFreundlichReportType::ReadFromStream(std::istream& in) {
    const bool ok = CReportType::ReadFromStream(in);
    // Leaves defaults instead of a half-filled set of fields when the read fails.
    if (!ok) Reset();
    return ok;
}

bool CFreundlichReportType::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    if (v < 1 || v > kVersion) return false;
    // Version 4 streams hold no layout number and count as layout 3. Older ones store it right
    // after the legacy record, and it decides which of the later fields exist.
    std::uint8_t layout = 3;
    if (v < 4) {
        if (!SkipLegacyReportRecord(in) || !ReadLE(in, layout)) return false;
    }
    double capacity = 0.0;
    ReadLE(in, m_fUseMonolayerCapacity);
    ReadLE(in, capacity);
    // Single reads are not tested one by one, because a failed stream stays failed. This flag
    // keeps the plot option readers from running after an early failure, and the final in.good()
    // catches a later one.
    bool good = in.good();
    m_MonolayerCapacity.Set(capacity);
    ReadLE(in, m_fTabularReport);
    ReadLE(in, m_fFreundlichPlot);
    if (good) good = m_FreundlichPlotOptions.ReadFromStream(in);

    // Limits as stored (log10 of internal values); NaN fails them and never reaches a division.
    if (!freundlich_temkin::QuantityWithin(DMonolayerCapacity::Descriptor(), capacity)
        || !freundlich_temkin::PlotLimitsWithin(m_FreundlichPlotOptions, kLogPressureLow, kLogPressureHigh,
                                                kLogAmountLow, kLogAmountHigh))
        Reset();

    // If the limit check has just called Reset, reading still goes on from the same position. The
    // capacity, the table flag and the log plot settings then keep their defaults, while the
    // fields below are taken from the stream. Layout 1 has no isotherm plot, hence the 0.
    m_fIsothermPlot = 0;
    if (layout >= 2) {
        ReadLE(in, m_fIsothermPlot);
        if (good) good = m_IsothermPlotOptions.ReadFromStream(in);
    }
    // Layouts 1 and 2 lack these three switches, so they get the same values as in Reset.
    if (layout < 3) {
        m_fSwitch3610 = 1;
        m_fSwitch3611 = 0;
        m_fSwitch3612 = 0;
    } else {
        ReadLE(in, m_fSwitch3610);
        ReadLE(in, m_fSwitch3611);
        ReadLE(in, m_fSwitch3612);
    }
    if (!good) return false;
    // Versions 1 and 2 store the range as two doubles. Version 3 still has the legacy record and
    // layout number, but its range already reads itself, so this limit differs from the one at the
    // top.
    if (v <= 2) {
        double lower = DPressureAbs::Descriptor().defaultValue;
        double upper = DPressureAbs::Descriptor().defaultValue;
        ReadLE(in, lower);
        ReadLE(in, upper);
        range.Set(lower, upper, 0);
    } else if (!range.ReadFromStream(in)) {
        return false;
    }
    return in.good();
}

// Writes the fields of layout 3 without the legacy record or a layout number, as ReadBody expects
// for version 4. A change in order or width needs a new version there.
bool CFreundlichReportType::WriteBody(std::ostream& out) const {
    WriteLE(out, m_fUseMonolayerCapacity);
    WriteLE(out, m_MonolayerCapacity.Get());
    WriteLE(out, m_fTabularReport);
    WriteLE(out, m_fFreundlichPlot);
    m_FreundlichPlotOptions.WriteToStream(out);
    WriteLE(out, m_fIsothermPlot);
    m_IsothermPlotOptions.WriteToStream(out);
    WriteLE(out, m_fSwitch3610);
    WriteLE(out, m_fSwitch3611);
    WriteLE(out, m_fSwitch3612);
    range.WriteToStream(out);
    return out.good();
}

CStr CFreundlichReportType::GetInteractiveCaptionText() const { return CStr(res::IDS_FREUNDLICH_TITLE); }

CReportTypeBase* CFreundlichReportType::Clone(CCoordSubset* owner) const { return new CFreundlichReportType(owner); }

CStr CFreundlichReportType::GetReportName() const { return CStr(res::IDS_FREUNDLICH_REPORT_NAME); }

bool CFreundlichReportType::CreateOptionsEditor(ui::Window* parent) {
    // The page joins the report options' pane, which owns it from then on.
    auto* pane = dynamic_cast<CContainer*>(parent);
    if (!pane || !CanCreateTemplate(GetOptionsDialogId())) return false;
    new CFreundlichEditor(this, pane);
    return true;
}

CReportDataItemBase* CFreundlichReportType::AppendOptionsItems(CReportPageData* page, std::int32_t value,
                                                               const CBaseReport* context,
                                                               CReportDataItemBase* previous) {
    (void)value;
    (void)context;
    // The options context carries no label switch of its own: labels are shown.
    const bool showLabels = true;
    CLabelValueTable table =
        CLabelValueTable::Create(showLabels, page, CTableCellText(GetReportName(), {}), 75, 775);
    table.AddYesNoRow(res::IDS_FREUNDLICH_OPT_USE_VM, m_fUseMonolayerCapacity != 0);
    // The capacity is listed only when it is in use; otherwise the stored value would look as if
    // it mattered.
    if (m_fUseMonolayerCapacity != 0)
        table.AddQuantityRowById(res::IDS_FREUNDLICH_OPT_VM, m_MonolayerCapacity, nullptr);
    return freundlich_temkin::AppendPartOptions(table, page, previous, Parts(), showLabels);
}

// The values are matched to the members of SParts by position, so their order has to follow that
// type.
freundlich_temkin::SParts CFreundlichReportType::Parts() const {
    return {m_fTabularReport, m_fFreundlichPlot, m_FreundlichPlotOptions, m_fIsothermPlot, m_IsothermPlotOptions};
}

std::uint16_t CFreundlichReportType::GetPartCount() const {
    // The count and GetPartKind must pass the same failure condition, or part numbers would no
    // longer match the kinds behind them.
    return freundlich_temkin::PartCount(Parts(), m_failures.failed == 1);
}

int CFreundlichReportType::GetPartKind(int part) const {
    return freundlich_temkin::PartKind(Parts(), m_failures.failed == 1, part);
}

CStr CFreundlichReportType::GetPartTitle(int part) const {
    return freundlich_temkin::PartTitle(res::IDS_FREUNDLICH_TITLE, GetPartKind(part));
}

bool CFreundlichReportType::OverlaysSamples() const { return freundlich_temkin::OverlaysSamples(Parts()); }

bool CFreundlichReportType::CheckFreundlichExponent(CLabelValueTable* table) const {
    // An exponent of 0.8 meets the condition and 1.0 does not. Cleared results meet it too, as 0.0
    // is below 1.0, so the check says something only once results are filled in.
    return freundlich_temkin::AddCheck(table, m_ExponentN < 1.0, res::IDS_FREUNDLICH_ROW_N, res::IDS_FREUNDLICH_N_LOW,
                                       res::IDS_FREUNDLICH_N_LOW_NOTE);
}

bool CFreundlichReportType::CheckFreundlichConstant(CLabelValueTable* table) const {
    return freundlich_temkin::AddCheck(table, m_FreundlichConstant < 0.0, res::IDS_FREUNDLICH_ROW_K,
                                       res::IDS_FREUNDLICH_K_NEGATIVE, res::IDS_FREUNDLICH_K_NEGATIVE_NOTE);
}

bool CFreundlichReportType::Validate(GADList& list) {
    (void)list;
    // True as soon as one check returns false. The second may be skipped then, since with a null
    // table neither has rows to add.
    return !CheckFreundlichExponent(nullptr) || !CheckFreundlichConstant(nullptr);
}

CReportDataItemBase* CFreundlichReportType::AppendValidationDetails(CReportPageData& page, CReportModel& model,
                                                                    GADList& list, CReportDataItemBase* previous) {
    (void)model;
    // Here both checks run one after the other, with no short cut, so the outcome of the first
    // cannot keep the second from reaching the table.
    return freundlich_temkin::AppendValidationTable(*this, page, list, previous, [this](CLabelValueTable& table) {
        CheckFreundlichExponent(&table);
        CheckFreundlichConstant(&table);
    });
}
