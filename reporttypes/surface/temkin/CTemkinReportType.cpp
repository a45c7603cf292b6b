#include "reporttypes/surface/temkin/CTemkinReportType.h"

#include "editor/containers/CContainer.h"
#include "reporttypes/surface/editors/CTemkinEditor.h"
#include "foundation/BinaryStream.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "report/model/ReportTypeText.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "resources/ids/FreundlichReport.h"

#include <cmath>
#include <istream>
#include <ostream>

namespace {

constexpr double kLnPressureLow = -12.0;
constexpr double kLnPressureHigh = 7.0;
constexpr double kQuantityLow = 0.0;
constexpr double kQuantityHigh = 10000.0;

// Inside [low, high] with the bounds; NaN is outside.
bool TemkinWithin(double value, double low, double high) { return value >= low && value <= high; }

bool TemkinQuantityWithin(const TNumericDesc<double>& desc, double value) {
    return !std::isnan(value) && desc.IsWithinLimits(value);
}

} // namespace

CTemkinReportType::CTemkinReportType(const CFileSpec& spec, std::int32_t access) : CReportType(spec, access, 0) {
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
    if (!ok) Reset();
    return ok;
}

bool CTemkinReportType::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    if (v < 1 || v > kVersion) return false;
    std::uint8_t layout = 3;
    if (v < 3) {
        if (!SkipLegacyReportRecord(in) || !ReadLE(in, layout)) return false;
    }
    double capacity = 0.0;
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
    const CPlotData& plot = m_TemkinPlotOptions;
    if (!TemkinQuantityWithin(DMonolayerCapacity::Descriptor(), capacity)
        || !TemkinQuantityWithin(DHeatOfAdsorption::Descriptor(), heat)
        || !TemkinWithin(plot.Minimum().X(), kLnPressureLow, kLnPressureHigh)
        || !TemkinWithin(plot.Maximum().X(), kLnPressureLow, kLnPressureHigh)
        || !TemkinWithin(plot.Minimum().Y(), kQuantityLow, kQuantityHigh)
        || !TemkinWithin(plot.Maximum().Y(), kQuantityLow, kQuantityHigh))
        Reset();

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
    if (v == 1) {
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
    if (m_fUseMonolayerCapacity != 0) table.AddQuantityRowById(res::IDS_TEMKIN_OPT_VM, m_MonolayerCapacity, nullptr);
    table.AddYesNoRow(res::IDS_TEMKIN_OPT_USE_Q, m_fUseHeatOfAdsorption != 0);
    if (m_fUseHeatOfAdsorption != 0) table.AddQuantityRowById(res::IDS_TEMKIN_OPT_Q, m_HeatOfAdsorption, nullptr);
    table.AddYesNoRow(res::IDS_FT_ROW_TABLE, m_fTabularReport != 0);
    table.AddYesNoRow(res::IDS_FT_ROW_LINEAR_PLOT, m_fTemkinPlot != 0);
    table.AddYesNoRow(res::IDS_FT_ROW_ISOTHERM_PLOT, m_fIsothermPlot != 0);
    CReportDataItemBase* last = table.GetItem(previous);
    if (m_fTemkinPlot != 0)
        last = m_TemkinPlotOptions.DescribeAxisOptions(page, last, UT_GasPressure(), UT_GasAmountAdsorbed(),
                                                       CStr(res::IDS_FT_LINEAR_AXES), true, true, showLabels);
    if (m_fIsothermPlot != 0)
        last = m_IsothermPlotOptions.DescribeAxisOptions(page, last, UT_GasPressure(), UT_GasAmountAdsorbed(),
                                                         CStr(res::IDS_FT_ISOTHERM_AXES), true, true, showLabels);
    return last;
}

std::uint16_t CTemkinReportType::GetPartCount() const {
    std::uint16_t count = 0;
    for (std::int16_t flag : {m_fTabularReport, m_fTemkinPlot, m_fIsothermPlot}) count += flag == 1 ? 1 : 0;
    return static_cast<std::uint16_t>(count + (m_failures.failed == 1 ? 1 : 0));
}

int CTemkinReportType::GetPartKind(int part) const {
    const bool present[4] = {m_failures.failed == 1, m_fTabularReport == 1, m_fTemkinPlot == 1, m_fIsothermPlot == 1};
    int number = 0;
    for (int kind = 0; kind < 4; ++kind) {
        if (!present[kind]) continue;
        if (number++ == part) return kind;
    }
    return -1;
}

CStr CTemkinReportType::GetPartTitle(int part) const {
    static constexpr unsigned kTitles[4] = {res::IDS_FT_PART_ERRORS, res::IDS_FT_PART_TABLE,
                                            res::IDS_FT_PART_LINEAR_PLOT, res::IDS_FT_PART_ISOTHERM};
    const int kind = GetPartKind(part);
    if (kind < 0) return CStr();
    return KindPartTitle(res::IDS_TEMKIN_TITLE, kTitles[kind]);
}

bool CTemkinReportType::OverlaysSamples() const {
    return (m_fTemkinPlot != 0 && m_TemkinPlotOptions.Flag(ePlotOverlays))
           || (m_fIsothermPlot != 0 && m_IsothermPlotOptions.Flag(ePlotOverlays));
}

bool CTemkinReportType::CheckTemkinConstant(CLabelValueTable* table) const {
    const bool fails = m_TemkinConstant < 1.0;
    if (table)
        table->AddRowPair(CStr(res::IDS_TEMKIN_ROW_K), CStr(fails ? res::IDS_TEMKIN_K_LOW : res::IDS_FT_CHECK_PASSED),
                          fails ? CStr(res::IDS_TEMKIN_K_LOW_NOTE) : CStr());
    return !fails;
}

bool CTemkinReportType::CheckHeatResult(CLabelValueTable* table) const {
    const bool fails = m_HeatResult < 0.0;
    if (table)
        table->AddRowPair(CStr(res::IDS_TEMKIN_ROW_HEAT),
                          CStr(fails ? res::IDS_TEMKIN_HEAT_NEGATIVE : res::IDS_FT_CHECK_PASSED),
                          fails ? CStr(res::IDS_TEMKIN_HEAT_NEGATIVE_NOTE) : CStr());
    return !fails;
}

bool CTemkinReportType::Validate(GADList& list) {
    (void)list;
    return !CheckTemkinConstant(nullptr) || !CheckHeatResult(nullptr);
}

CReportDataItemBase* CTemkinReportType::AppendValidationDetails(CReportPageData& page, CReportModel& model,
                                                                GADList& list, CReportDataItemBase* previous) {
    (void)model;
    CReportDataItemBase* notice = AddNotGeneratedNotice(list, page, previous);
    if (notice != previous) return notice;
    CLabelValueTable table(&page, CTableCellText(GetReportName(), {}), 75, 775);
    CheckTemkinConstant(&table);
    CheckHeatResult(&table);
    table.AddBlankRow();
    return table.GetItem(previous);
}
