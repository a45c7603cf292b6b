/*
 * Keeps the settings of the Temkin report: sets their defaults, reads and writes them in three
 * stored versions, lists them as option rows, and derives the report's parts and validation from
 * them. Reading goes from ReadFromStream through the base class, with ReadBody decoding the fields
 * and a failure restoring the defaults. The part queries all start from the same Parts() bundle,
 * so they agree on what is switched on. The validation checks look at the constant and heat result
 * held in the members, so a data set must have been computed before their answer means anything.
 */
#include "reporttypes/surface/temkin/CTemkinReportType.h"

#include "editor/containers/CContainer.h"
#include "reporttypes/surface/editors/CTemkinEditor.h"
#include "foundation/BinaryStream.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/ReportTypeText.h"
#include "resources/ids/FreundlichReport.h"

#include <istream>
#include <ostream>

namespace {

// Limits for the stored Temkin plot axes: ln of pressure across, quantity up. ReadBody falls back
// to the defaults when a stored plot lies outside them.
constexpr double kLnPressureLow = -12.0;
constexpr double kLnPressureHigh = 7.0;
constexpr double kQuantityLow = 0.0;
constexpr double kQuantityHigh = 10000.0;

} // namespace

CTemkinReportType::CTemkinReportType(const CFileSpec& spec, std::int32_t access) : CReportType(spec, access, 0) {
    // These calls belong in this constructor's body: from a base constructor the virtual Reset
    // would not reach this class's override. Reset precedes Reload so that the defaults are
    // already in place when Reload runs.
    ClearResults();
    Reset();
    Reload();
}

CTemkinReportType::CTemkinReportType(CCoordSubset* owner) : CReportType(owner, 0) {
    ClearResults();
    Reset();
    Reload();
}

CTemkinReportType::~CTemkinReportType() = default;

// Restores settings only; computed results stay as they are, and ClearResults deals with those.
void CTemkinReportType::Reset() {
    m_fUseMonolayerCapacity = 0;
    m_MonolayerCapacity = DMonolayerCapacity();
    m_fUseHeatOfAdsorption = 0;
    m_HeatOfAdsorption = DHeatOfAdsorption();
    m_fTabularReport = 1;
    m_fTemkinPlot = 1;
    m_TemkinPlotOptions.Reset();
    m_fIsothermPlot = 0;
    m_IsothermPlotOptions.Reset();
    m_fSwitch3610 = 1;
    m_fSwitch3611 = 0;
    m_fSwitch3612 = 0;
    range.Set(0.0, 1000.0, 0);
}

void CTemkinReportType::ClearResults() {
    m_IsothermPoints.RemoveAll();
    m_TransformedPoints.RemoveAll();
    m_FittedCurve.RemoveAll();
    ClearLinearRegression(m_Fit);
    m_HeatResult = m_HeatResultError = m_TemkinConstant = m_TemkinConstantError = 0.0;
    m_failures.Clear();
}

bool CTemkinReportType::ReadFromStream(std::istream& in) {
    const bool ok = CReportType::ReadFromStream(in);
    // A read can fail halfway, with some members already overwritten, so all settings return to
    // their defaults rather than staying a mixture.
    if (!ok) Reset();
    return ok;
}

bool CTemkinReportType::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    if (v < 1 || v > kVersion) return false;
    // Version 3 has no layout byte and counts as layout 3. Versions 1 and 2 carry a legacy record
    // and then a layout byte telling which later fields exist. For example, version 2 with layout
    // 1 has no isotherm plot fields, takes the default switches and still reads the range through
    // range.ReadFromStream.
    std::uint8_t layout = 3;
    if (v < 3) {
        if (!SkipLegacyReportRecord(in) || !ReadLE(in, layout)) return false;
    }
    double capacity = 0.0;
    // Stands in when the stream fails before the heat is read, so Set below gets a defined value.
    double heat = DHeatOfAdsorption::Descriptor().defaultValue;
    ReadLE(in, m_fUseMonolayerCapacity);
    ReadLE(in, capacity);
    bool good = in.good();
    ReadLE(in, m_fUseHeatOfAdsorption);
    if (good) {
        ReadLE(in, heat);
        good = in.good();
    }
    m_MonolayerCapacity.Set(capacity);
    m_HeatOfAdsorption.Set(heat);
    ReadLE(in, m_fTabularReport);
    ReadLE(in, m_fTemkinPlot);
    if (good) good = m_TemkinPlotOptions.ReadFromStream(in);

    // The plot's limits as stored; NaN fails them and never reaches a division.
    if (!freundlich_temkin::QuantityWithin(DMonolayerCapacity::Descriptor(), capacity)
        || !freundlich_temkin::QuantityWithin(DHeatOfAdsorption::Descriptor(), heat)
        || !freundlich_temkin::PlotLimitsWithin(m_TemkinPlotOptions, kLnPressureLow, kLnPressureHigh, kQuantityLow,
                                                kQuantityHigh))
        Reset();

    // After a Reset just above, reading carries on, which keeps the stream in step: the fields
    // below still come from the stream and replace the defaults.
    m_fIsothermPlot = 0;
    if (layout >= 2) {
        ReadLE(in, m_fIsothermPlot);
        if (good) good = m_IsothermPlotOptions.ReadFromStream(in);
    }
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
    // Version 1 stored the range as two bare doubles; later versions let the range read itself.
    if (v == 1) {
        double lower = DPressureAbs::Descriptor().defaultValue;
        double upper = DPressureAbs::Descriptor().defaultValue;
        ReadLE(in, lower);
        ReadLE(in, upper);
        range.Set(lower, upper, 0);
    } else if (!range.ReadFromStream(in)) {
        return false;
    }
    // Catches a failure in the single-field reads above, whose own results are not tested.
    return in.good();
}

// The field order must match what ReadBody expects for version 3. A changed order or an added
// field needs a higher kVersion and a branch there for the older data.
bool CTemkinReportType::WriteBody(std::ostream& out) const {
    WriteLE(out, m_fUseMonolayerCapacity);
    WriteLE(out, m_MonolayerCapacity.Get());
    WriteLE(out, m_fUseHeatOfAdsorption);
    WriteLE(out, m_HeatOfAdsorption.Get());
    WriteLE(out, m_fTabularReport);
    WriteLE(out, m_fTemkinPlot);
    m_TemkinPlotOptions.WriteToStream(out);
    WriteLE(out, m_fIsothermPlot);
    m_IsothermPlotOptions.WriteToStream(out);
    WriteLE(out, m_fSwitch3610);
    WriteLE(out, m_fSwitch3611);
    WriteLE(out, m_fSwitch3612);
    range.WriteToStream(out);
    return out.good();
}

CStr CTemkinReportType::GetInteractiveCaptionText() const { return CStr(res::IDS_TEMKIN_TITLE); }

// The copy is built from the owner alone; no setting or result of this object is handed over.
CReportTypeBase* CTemkinReportType::Clone(CCoordSubset* owner) const { return new CTemkinReportType(owner); }

CStr CTemkinReportType::GetReportName() const { return CStr(res::IDS_TEMKIN_REPORT_NAME); }

bool CTemkinReportType::CreateOptionsEditor(ui::Window* parent) {
    // The page joins the report options' pane, which owns it from then on.
    auto* pane = dynamic_cast<CContainer*>(parent);
    if (!pane || !CanCreateTemplate(GetOptionsDialogId())) return false;
    new CTemkinEditor(this, pane);
    return true;
}

CReportDataItemBase* CTemkinReportType::AppendOptionsItems(CReportPageData* page, std::int32_t value,
                                                           const CBaseReport* context, CReportDataItemBase* previous) {
    (void)value;
    (void)context;
    // The options context carries no label switch of its own: labels are shown.
    const bool showLabels = true;
    CLabelValueTable table = CLabelValueTable::Create(showLabels, page, CTableCellText(GetReportName(), {}), 75, 775);
    table.AddYesNoRow(res::IDS_TEMKIN_OPT_USE_VM, m_fUseMonolayerCapacity != 0);
    // The value is listed only when its switch is on, because FitTemkin uses it only then: the
    // capacity multiplies the heat result and the heat of adsorption divides it.
    if (m_fUseMonolayerCapacity != 0) table.AddQuantityRowById(res::IDS_TEMKIN_OPT_VM, m_MonolayerCapacity, nullptr);
    table.AddYesNoRow(res::IDS_TEMKIN_OPT_USE_Q, m_fUseHeatOfAdsorption != 0);
    if (m_fUseHeatOfAdsorption != 0) table.AddQuantityRowById(res::IDS_TEMKIN_OPT_Q, m_HeatOfAdsorption, nullptr);
    return freundlich_temkin::AppendPartOptions(table, page, previous, Parts(), showLabels);
}

freundlich_temkin::SParts CTemkinReportType::Parts() const {
    // The order is positional and must follow the members of SParts.
    return {m_fTabularReport, m_fTemkinPlot, m_TemkinPlotOptions, m_fIsothermPlot, m_IsothermPlotOptions};
}

std::uint16_t CTemkinReportType::GetPartCount() const {
    // GetPartKind passes the same failure condition, so the count and the kinds describe the same
    // list of parts.
    return freundlich_temkin::PartCount(Parts(), m_failures.failed == 1);
}

int CTemkinReportType::GetPartKind(int part) const {
    return freundlich_temkin::PartKind(Parts(), m_failures.failed == 1, part);
}

CStr CTemkinReportType::GetPartTitle(int part) const {
    return freundlich_temkin::PartTitle(res::IDS_TEMKIN_TITLE, GetPartKind(part));
}

bool CTemkinReportType::OverlaysSamples() const { return freundlich_temkin::OverlaysSamples(Parts()); }

bool CTemkinReportType::CheckTemkinConstant(CLabelValueTable* table) const {
    // K = exp(A/B) drops below 1 when intercept and slope differ in sign: A = -1 and B = 2 give
    // exp(-0.5), about 0.61. A refused fit leaves K at 0, which also meets this condition.
    return freundlich_temkin::AddCheck(table, m_TemkinConstant < 1.0, res::IDS_TEMKIN_ROW_K, res::IDS_TEMKIN_K_LOW,
                                       res::IDS_TEMKIN_K_LOW_NOTE);
}

bool CTemkinReportType::CheckHeatResult(CLabelValueTable* table) const {
    // The heat is RT/B, so a falling line makes it negative: at 77 K, RT is about 0.640, and B =
    // -2 gives about -0.320 before the optional factors. A refused fit leaves 0, which does not
    // meet the condition.
    return freundlich_temkin::AddCheck(table, m_HeatResult < 0.0, res::IDS_TEMKIN_ROW_HEAT,
                                       res::IDS_TEMKIN_HEAT_NEGATIVE, res::IDS_TEMKIN_HEAT_NEGATIVE_NOTE);
}

bool CTemkinReportType::Validate(GADList& list) {
    (void)list;
    // Passes no table, as only the verdict is wanted; the second check is skipped once the first
    // has decided it.
    return !CheckTemkinConstant(nullptr) || !CheckHeatResult(nullptr);
}

CReportDataItemBase* CTemkinReportType::AppendValidationDetails(CReportPageData& page, CReportModel& model,
                                                                GADList& list, CReportDataItemBase* previous) {
    (void)model;
    return freundlich_temkin::AppendValidationTable(*this, page, list, previous, [this](CLabelValueTable& table) {
        // Both checks run here whatever the first one returns, so each can add its row.
        CheckTemkinConstant(&table);
        CheckHeatResult(&table);
    });
}
