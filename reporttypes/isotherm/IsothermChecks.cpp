// The isotherm kind's settings listing and its four data checks of the first data set (free
// space ratio, Po stability, order of the points, closure of the hysteresis loop), which the
// validation report asks for.

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/CGasCompressibilityBase.h"
#include "conditions/CGasCollPoAndT.h"
#include "datafiles/CSampleInformationBase.h"
#include "datafiles/CSubsetOptions.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CInterpolationTable.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "reporttypes/isotherm/CIsothermReportType.h"
#include "resources/ids/FreeSpace.h"
#include "resources/ids/IsothermReport.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsSample.h"

#include <cmath>

namespace {

// While this feature is on, the free-space check is left out, and Po readings are judged by the
// gas model instead of the Psat table.
constexpr std::int32_t kIsoFeatureNoFreeSpace = 8207;
constexpr unsigned kIsoPassed = 10022;

struct SIsoToleranceRow {
    std::int32_t feature;
    SIsoClosureTolerance tolerance;
};
// Order matters: the lookup takes the first row whose feature is on, so a set with both 1057 and
// 1054 gets the figures of 1057.
constexpr SIsoToleranceRow kIsoClosureTolerances[] = {
    {1057, {0.039, 0.167, 0.039}}, {1056, {0.15, 0.5, 0.15}},  {1055, {0.006, 0.026, 0.006}},
    {1054, {0.05, 0.3, 0.15}},     {1058, {0.05, 0.3, 0.15}},
};

// Gives null when the first data set has no sample or one of another class, so callers test the
// result before using it.
CGasAdsSample* IsoCheckSample(GADList& list) { return dynamic_cast<CGasAdsSample*>(list.GetAt(0).GetSample()); }

// Lets one check serve two callers: with a null table nothing is written and only the check's
// return value counts. An advice id of 0 leaves the advice cell empty, as does a passed check.
void IsoCheckRows(CLabelValueTable* table, const CStr& label, bool problem, unsigned result, unsigned advice) {
    if (!table) return;
    if (problem)
        table->AddRowPair(label, CStr(result), advice != 0 ? CStr(advice) : CStr());
    else
        table->AddRowPair(label, CStr(kIsoPassed), CStr());
}

} // namespace

// With none of the listed features on, the caller gets a value-initialised tolerance, not an
// error.
SIsoClosureTolerance GetIsoClosureTolerance(const CSubsetOptions& features) {
    for (const SIsoToleranceRow& row : kIsoClosureTolerances)
        if (features.IsEnabled(row.feature)) return row.tolerance;
    return {};
}

// Builds the settings table first and then hangs the axis description of each shown plot below it.
// The return value is the lowest item, to which the caller can attach what follows; without a page
// that is `previous`, unchanged.
CReportDataItemBase* CIsothermReportType::AppendOptionsItems(CReportPageData* page, std::int32_t value,
                                                             const CBaseReport* context, CReportDataItemBase* previous) {
    (void)value;
    (void)context;
    if (!page) return previous;
    CLabelValueTable table = CLabelValueTable::Create(true, page, CTableCellText(GetReportName(), {}), 75, 775);
    table.AddYesNoRow(res::IDS_ISO_ROW_TIME, tabularOptions[eIsoTabTime] != 0);
    table.AddYesNoRow(res::IDS_ISO_ROW_ELAPSED, tabularOptions[eIsoTabElapsed] != 0);
    // The branch rows are listed only when the composition column or one of parts 1 to 4 is on.
    // Parts 0 and 5 do not bring them in by themselves.
    bool branches = tabularOptions[eIsoTabComposition] != 0;
    for (int k = 1; k <= 4; ++k) branches = branches || partFlags[static_cast<std::size_t>(k)] != 0;
    if (branches) {
        table.AddYesNoRow(res::IDS_ISO_ROW_ADSORPTION, branchFlags[eIsoAdsorption] != 0);
        table.AddYesNoRow(res::IDS_ISO_ROW_DESORPTION, branchFlags[eIsoDesorption] != 0);
    }
    if (volumeAdsMode == eIsoVolAdsPerEnteredArea)
        table.AddQuantityRowById(res::IDS_ISO_ROW_QUANTITY, DSurfaceArea(surfaceArea.Get()), nullptr);
    // A mode that is neither of the two area modes is listed as measured.
    const unsigned mode = volumeAdsMode == eIsoVolAdsPerEnteredArea ? res::IDS_ISO_ROW_PER_ENTERED
                          : volumeAdsMode == eIsoVolAdsPerBETArea   ? res::IDS_ISO_ROW_PER_BET
                                                                    : res::IDS_ISO_ROW_AS_MEASURED;
    table.AddRowByIds(res::IDS_ISO_ROW_QUANTITY, mode);
    table.AddBlankRow();
    table.AddYesNoRow(res::IDS_ISO_ROW_TABULAR, partFlags[eIsoTabular] != 0);
    table.AddYesNoRow(res::IDS_ISO_ROW_LINEAR, partFlags[eIsoLinearPlot] != 0);
    table.AddYesNoRow(res::IDS_ISO_ROW_LOG, partFlags[eIsoLogPlot] != 0);
    table.AddYesNoRow(res::IDS_ISO_ROW_ABS_LINEAR, partFlags[eIsoAbsLinearPlot] != 0);
    table.AddYesNoRow(res::IDS_ISO_ROW_COMPOSITION, partFlags[eIsoPressureCompPlot] != 0);
    // The table has to be complete here, since its item becomes the anchor for the first plot
    // description.
    CReportDataItemBase* last = table.GetItem(previous);

    // Part flag, plot kind (as PlotOfKind numbers them) and heading, in listing order.
    static constexpr struct {
        int part;
        int kind;
        unsigned heading;
    } kPlots[] = {{eIsoLinearPlot, 1, res::IDS_ISO_TITLE_LINEAR},
                  {eIsoLogPlot, 0, res::IDS_ISO_TITLE_LOG},
                  {eIsoAbsLinearPlot, 3, res::IDS_ISO_TITLE_ABS_LINEAR},
                  {eIsoAbsLogPlot, 2, res::IDS_ISO_TITLE_ABS_LOG},
                  {eIsoPressureCompPlot, 4, res::IDS_ISO_TITLE_COMPOSITION}};
    for (const auto& plot : kPlots) {
        // A plot that is switched off is passed over, so its axis settings do not appear although
        // the report still holds them.
        if (partFlags[static_cast<std::size_t>(plot.part)] == 0) continue;
        last = PlotOfKind(plot.kind).DescribeAxisOptions(page, last, UT_RelativePressure(), UT_GasAmountAdsorbed(),
                                                         CStr(plot.heading), true, true, true);
    }
    return last;
}

// True means that a check found a problem. The checks run with no table and stop at the first
// problem, so this gives a quick verdict; AppendValidationDetails runs them again to write the
// rows.
bool CIsothermReportType::Validate(GADList& list) {
    const bool freeSpace = !GetOwnerFeatureSet(this).IsEnabled(kIsoFeatureNoFreeSpace);
    return (freeSpace && CheckFreeSpaceRatio(list, nullptr)) || CheckPoStability(list, nullptr) ||
           CheckMonotonic(list, nullptr) || CheckHysteresisClosure(list, nullptr);
}

CReportDataItemBase* CIsothermReportType::AppendValidationDetails(CReportPageData& page, CReportModel& model,
                                                                  GADList& list, CReportDataItemBase* previous) {
    (void)model;
    // A result other than `previous` means a notice was added; it then takes the place of the
    // whole table.
    CReportDataItemBase* notice = AddNotGeneratedNotice(list, page, previous);
    if (notice != previous) return notice;
    CLabelValueTable table(&page, CTableCellText(GetReportName(), {}), 75, 775);
    // The results are ignored here because each check writes its own row, and a failure must not
    // keep the later checks from being listed.
    if (!GetOwnerFeatureSet(this).IsEnabled(kIsoFeatureNoFreeSpace)) CheckFreeSpaceRatio(list, &table);
    CheckPoStability(list, &table);
    CheckMonotonic(list, &table);
    CheckHysteresisClosure(list, &table);
    table.AddBlankRow();
    return table.GetItem(previous);
}

bool CIsothermReportType::CheckFreeSpaceRatio(GADList& list, CLabelValueTable* table) const {
    // Without a free-space model both stay 0 and the check passes. Entered data carry their
    // amounts as typed: no free space went into them, so the free-space section's values (its
    // defaults, as a rule) are not the analysis's and are not judged.
    double warm = 0.0;
    double cold = 0.0;
    const CGasAdsSample* sample = IsoCheckSample(list);
    const bool measured = sample && sample->GetCollectedDataType() == Measured;
    if (const CGasAdsCollectedData* collected = measured ? sample->GetGasAdsCollectedData() : nullptr)
        collected->GetFreeSpaceValues(warm, cold, true);
    CStr label(res::IDS_FSR_TITLE);
    label += u":";
    // The cold value must lie between 3.0 and 3.4 times the warm one, limits included. With a warm
    // value of 20, cold values from 60 to 68 pass, 55 is low and 70 is high.
    const bool low = cold < 3.0 * warm;
    const bool high = !low && cold > 3.4 * warm;
    IsoCheckRows(table, label, low || high, low ? res::IDS_ISO_CHECK_FS_LOW : res::IDS_ISO_CHECK_FS_HIGH,
                 low ? res::IDS_ISO_CHECK_FS_LOW_ADVICE : res::IDS_ISO_CHECK_FS_HIGH_ADVICE);
    return low || high;
}

// Looks for two separate problems in the Po readings: one outside the range where saturation is
// known, and one more than 1 percent off the mean. Without readings the check passes.
bool CIsothermReportType::CheckPoStability(GADList& list, CLabelValueTable* table) const {
    CNumVector<double> readings;
    CNumVector<std::uint32_t> times;
    CGasAdsSample* sample = IsoCheckSample(list);
    CGasAdsCollectedData* collected = sample ? sample->GetGasAdsCollectedData() : nullptr;
    if (collected) collected->GetPoAndTSection().GetPoReadings(readings, times);
    const CStr label = UT_GasPo().GetLabel();
    const std::uint32_t n = readings.GetCount();
    // Leaving here for an empty list also guards the code below: readings can only come from
    // collected data, so from here on `sample` and `collected` are not null, and the mean has a
    // nonzero divisor.
    if (n == 0) {
        IsoCheckRows(table, label, false, 0, 0);
        return false;
    }
    // The mean covers all readings, so it must be finished before the loop that compares each of
    // them with it.
    double mean = 0.0;
    for (std::uint32_t i = 0; i < n; ++i) mean += readings[i];
    mean /= n;
    const bool byModel = collected->GetFeatureSet().IsEnabled(kIsoFeatureNoFreeSpace);
    const CGasCompressibilityBase* model = sample->GetGasModel();
    double lowest = 0.0;
    double highest = 0.0;
    if (CAnalysisCondAdsorptiveData* adsorptive = sample->GetAdsorptiveData()) {
        // The first and last table entries serve as lower and upper limit, which relies on the
        // table's pressures rising.
        const CPsatVsTDC& psat = adsorptive->GetPsatVsT();
        lowest = psat.GetPressure(0);
        highest = psat.GetLastPressure();
    }
    bool outside = false;
    bool varies = false;
    for (std::uint32_t i = 0; i < n; ++i) {
        const double v = readings[i];
        // Once one reading is outside, the range test is skipped for the rest, but the loop goes
        // on because the deviation test still needs each reading.
        if (!outside) {
            // A reading that is not a number lies in no range.
            if (!std::isfinite(v)) {
                outside = true;
            } else if (byModel) {
                // Only success matters here, and the temperature itself is not used. A reading is
                // accepted when either call finds one; without a gas model it counts as outside.
                double t = 0.0;
                outside = !(model && (model->GetSaturationTemperature(t, v, false) ||
                                      model->GetSaturationTemperature(t, v, true)));
            } else {
                outside = v < lowest || v > highest;
            }
        }
        // With a mean of 0 any reading off it varies; the ratio would divide by 0.
        if (mean == 0.0 ? v != 0.0 : std::fabs(v - mean) / mean > 0.01) varies = true;
    }
    // When both problems occur, the range message wins, and it carries no advice.
    IsoCheckRows(table, label, outside || varies, outside ? res::IDS_ISO_CHECK_PO_RANGE : res::IDS_ISO_CHECK_PO_VARIES,
                 outside ? 0 : res::IDS_ISO_CHECK_PO_VARIES_ADVICE);
    return outside || varies;
}

// Walks the points in stored order with two phases: quantity must not fall while pressure rises,
// and after the first pressure drop neither may rise again. Equal neighbours pass in both phases.
bool CIsothermReportType::CheckMonotonic(GADList& list, CLabelValueTable* table) const {
    const CPressureTable& rows = list.GetAt(0).points;
    const CUnits& absUnits = DPressureAbs::Descriptor().format.units;
    const CUnits& quantityUnits = DVolumeAds::Descriptor().format.units;
    bool desorption = false;
    bool problem = false;
    // Starting from 0 means that the first row is compared too: a negative first quantity is a
    // problem, and a negative first pressure starts the desorption phase at once.
    double p0 = 0.0;
    double q0 = 0.0;
    for (std::uint16_t r = 0; r < rows.GetRowCount(); ++r) {
        const CPressureData& row = rows.GetRow(r);
        const double p = absUnits.ToDisplay(row.GetPointValue(GAD::kAbsoluteColumn));
        const double q = quantityUnits.ToDisplay(row.GetPointValue(GAD::kQuantityColumn));
        if (!desorption) {
            // The turning row only switches the phase: the next row is compared with the top.
            if (p < p0) {
                desorption = true;
                // Skipping the update keeps the top as the reference. For pressures 100, 200, 150
                // and 180, the last row is compared with 200 and passes on pressure; the row after
                // it is compared with 180.
                continue;
            }
            if (q < q0) problem = true;
        } else if (p > p0 || q > q0) {
            problem = true;
        }
        p0 = p;
        q0 = q;
    }
    CStr label(res::IDS_ISO_CHECK_PRESSURE);
    label += u"/";
    label += CStr(res::IDS_ISO_ROW_QUANTITY);
    IsoCheckRows(table, label, problem, res::IDS_ISO_CHECK_ORDER, res::IDS_ISO_CHECK_ORDER_ADVICE);
    return problem;
}

// Compares each desorption point at low relative pressure with the adsorption branch, interpolated
// linearly at the same absolute pressure. A gap wider than the tolerance, in either direction,
// means the loop does not close.
bool CIsothermReportType::CheckHysteresisClosure(GADList& list, CLabelValueTable* table) const {
    const GAD& dataSet = list.GetAt(0);
    const CPressureTable& rows = dataSet.points;
    const std::uint16_t count = rows.GetRowCount();
    // The stored count is capped at the number of rows so that the copy loop cannot run past the
    // table.
    const std::uint16_t adsorption = std::min(dataSet.adsorptionCount, count);
    // Without desorption points there is nothing to compare, and the check passes without adding a
    // row.
    if (adsorption == count) return false;
    CNumVector<double> pressures(adsorption);
    CNumVector<double> quantities(adsorption);
    for (std::uint16_t r = 0; r < adsorption; ++r) {
        pressures[r] = rows.GetRow(r).GetPointValue(GAD::kAbsoluteColumn);
        quantities[r] = rows.GetRow(r).GetPointValue(GAD::kQuantityColumn);
    }
    CInterpolationTable adsorbed(pressures, quantities, CInterpolationTable::Linear);
    const SIsoClosureTolerance tolerance = GetIsoClosureTolerance(GetOwnerFeatureSet(this));
    // The tolerances are divided by the sample mass, and 1 stands in when no positive mass is
    // known, which also avoids a division by 0.
    double mass = 1.0;
    if (const CGasAdsSample* sample = IsoCheckSample(list))
        if (const CSampleInformationBase* information = sample->GetSampleInformation())
            if (information->GetSampleMass().Get() > 0.0) mass = information->GetSampleMass().Get();
    // The allowed gap is a straight line in relative pressure. With a = 0.05, b = 0.3, c = 0.15
    // and a mass of 0.5, the offset is 0.4 and the slope 1.2, so at x = 0.3 a gap of up to 0.76
    // passes.
    const double offset = (tolerance.c + tolerance.a) / mass;
    const double slope = 2.0 * tolerance.b / mass;
    bool problem = false;
    for (std::uint16_t r = adsorption; r < count; ++r) {
        const CPressureData& row = rows.GetRow(r);
        const double x = row.GetPointValue(GAD::kRelativeColumn);
        // Only points below a relative pressure of 0.4 are judged. Written as a negation, the test
        // also skips a value that is not a number.
        if (!(x < 0.4)) continue;
        const double d = adsorbed.Evaluate(row.GetPointValue(GAD::kAbsoluteColumn)) - row.GetPointValue(GAD::kQuantityColumn);
        if (std::fabs(d) > x * slope + offset) problem = true;
    }
    IsoCheckRows(table, CStr(res::IDS_ISO_CURVE_DESORPTION), problem, res::IDS_ISO_CHECK_CLOSURE,
                 res::IDS_ISO_CHECK_CLOSURE_ADVICE);
    return problem;
}
