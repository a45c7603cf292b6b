#include "reporttypes/surface/freundlich/CFreundlichReportType.h"

#include "editor/containers/CContainer.h"
#include "reporttypes/surface/editors/CFreundlichEditor.h"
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

constexpr double kLogPressureLow = -5.0;
constexpr double kLogPressureHigh = 3.0;
constexpr double kLogAmountLow = -4.0;
constexpr double kLogAmountHigh = 4.0;

// Inside [low, high] with the bounds; NaN is outside.
bool FreundlichWithin(double value, double low, double high) { return value >= low && value <= high; }

void FreundlichPlotDefaults(CPlotData& plot) {
    plot.Reset();
    plot.limits[ePlotScaleMin] = CVHPoint(kLogPressureLow, kLogAmountLow);
    plot.limits[ePlotScaleMax] = CVHPoint(kLogPressureHigh, kLogAmountHigh);
}

} // namespace

CFreundlichReportType::CFreundlichReportType(const CFileSpec& spec, std::int32_t access) : CReportType(spec, access, 0) {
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
    if (!ok) Reset();
    return ok;
}

bool CFreundlichReportType::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    if (v < 1 || v > kVersion) return false;
    std::uint8_t layout = 3;
    if (v < 4) {
        if (!SkipLegacyReportRecord(in) || !ReadLE(in, layout)) return false;
    }
    double capacity = 0.0;
    ReadLE(in, m_fUseMonolayerCapacity);
    ReadLE(in, capacity);
    bool good = in.good();
    m_MonolayerCapacity.Set(capacity);
    ReadLE(in, m_fTabularReport);
    ReadLE(in, m_fFreundlichPlot);
    if (good) good = m_FreundlichPlotOptions.ReadFromStream(in);

    // Limits as stored (log10 of internal values); NaN fails them and never reaches a division.
    const CPlotData& plot = m_FreundlichPlotOptions;
    if (!DMonolayerCapacity::Descriptor().IsWithinLimits(capacity) || std::isnan(capacity)
        || !FreundlichWithin(plot.Minimum().X(), kLogPressureLow, kLogPressureHigh)
        || !FreundlichWithin(plot.Maximum().X(), kLogPressureLow, kLogPressureHigh)
        || !FreundlichWithin(plot.Minimum().Y(), kLogAmountLow, kLogAmountHigh)
        || !FreundlichWithin(plot.Maximum().Y(), kLogAmountLow, kLogAmountHigh))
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
    if (m_fUseMonolayerCapacity != 0)
        table.AddQuantityRowById(res::IDS_FREUNDLICH_OPT_VM, m_MonolayerCapacity, nullptr);
    table.AddYesNoRow(res::IDS_FT_ROW_TABLE, m_fTabularReport != 0);
    table.AddYesNoRow(res::IDS_FT_ROW_LINEAR_PLOT, m_fFreundlichPlot != 0);
    table.AddYesNoRow(res::IDS_FT_ROW_ISOTHERM_PLOT, m_fIsothermPlot != 0);
    CReportDataItemBase* last = table.GetItem(previous);
    if (m_fFreundlichPlot != 0)
        last = m_FreundlichPlotOptions.DescribeAxisOptions(page, last, UT_GasPressure(), UT_GasAmountAdsorbed(),
                                                           CStr(res::IDS_FT_LINEAR_AXES), true, true, showLabels);
    if (m_fIsothermPlot != 0)
        last = m_IsothermPlotOptions.DescribeAxisOptions(page, last, UT_GasPressure(), UT_GasAmountAdsorbed(),
                                                         CStr(res::IDS_FT_ISOTHERM_AXES), true, true, showLabels);
    return last;
}

std::uint16_t CFreundlichReportType::GetPartCount() const {
    std::uint16_t count = 0;
    for (std::int16_t flag : {m_fTabularReport, m_fFreundlichPlot, m_fIsothermPlot}) count += flag == 1 ? 1 : 0;
    return static_cast<std::uint16_t>(count + (m_failures.failed == 1 ? 1 : 0));
}

int CFreundlichReportType::GetPartKind(int part) const {
    const bool present[4] = {m_failures.failed == 1, m_fTabularReport == 1, m_fFreundlichPlot == 1,
                             m_fIsothermPlot == 1};
    int number = 0;
    for (int kind = 0; kind < 4; ++kind) {
        if (!present[kind]) continue;
        if (number++ == part) return kind;
    }
    return -1;
}

CStr CFreundlichReportType::GetPartTitle(int part) const {
    static constexpr unsigned kTitles[4] = {res::IDS_FT_PART_ERRORS, res::IDS_FT_PART_TABLE,
                                            res::IDS_FT_PART_LINEAR_PLOT, res::IDS_FT_PART_ISOTHERM};
    const int kind = GetPartKind(part);
    if (kind < 0) return CStr();
    return KindPartTitle(res::IDS_FREUNDLICH_TITLE, kTitles[kind]);
}

bool CFreundlichReportType::OverlaysSamples() const {
    return (m_fFreundlichPlot != 0 && m_FreundlichPlotOptions.Flag(ePlotOverlays))
           || (m_fIsothermPlot != 0 && m_IsothermPlotOptions.Flag(ePlotOverlays));
}

bool CFreundlichReportType::CheckFreundlichExponent(CLabelValueTable* table) const {
    const bool fails = m_ExponentN < 1.0;
    if (table)
        table->AddRowPair(CStr(res::IDS_FREUNDLICH_ROW_N),
                          CStr(fails ? res::IDS_FREUNDLICH_N_LOW : res::IDS_FT_CHECK_PASSED),
                          fails ? CStr(res::IDS_FREUNDLICH_N_LOW_NOTE) : CStr());
    return !fails;
}

bool CFreundlichReportType::CheckFreundlichConstant(CLabelValueTable* table) const {
    const bool fails = m_FreundlichConstant < 0.0;
    if (table)
        table->AddRowPair(CStr(res::IDS_FREUNDLICH_ROW_K),
                          CStr(fails ? res::IDS_FREUNDLICH_K_NEGATIVE : res::IDS_FT_CHECK_PASSED),
                          fails ? CStr(res::IDS_FREUNDLICH_K_NEGATIVE_NOTE) : CStr());
    return !fails;
}

bool CFreundlichReportType::Validate(GADList& list) {
    (void)list;
    return !CheckFreundlichExponent(nullptr) || !CheckFreundlichConstant(nullptr);
}

CReportDataItemBase* CFreundlichReportType::AppendValidationDetails(CReportPageData& page, CReportModel& model,
                                                                    GADList& list, CReportDataItemBase* previous) {
    (void)model;
    CReportDataItemBase* notice = AddNotGeneratedNotice(list, page, previous);
    if (notice != previous) return notice;
    CLabelValueTable table(&page, CTableCellText(GetReportName(), {}), 75, 775);
    CheckFreundlichExponent(&table);
    CheckFreundlichConstant(&table);
    table.AddBlankRow();
    return table.GetItem(previous);
}
