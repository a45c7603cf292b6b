// The BJH tabular report: the column values of a data set (per computed interval, or at the
// fixed pore sizes along a spline over log size), the column headings, and the part itself:
// header table, constants table and column table.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CInterpolationTable.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CColumnTable.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/mesopore/bjh/BJHReportText.h"
#include "reporttypes/mesopore/bjh/CBJHBaseReportType.h"
#include "reporttypes/surface/thickness/ThicknessFormulas.h"
#include "resources/ids/BJHReport.h"

#include <cmath>
#include <sstream>

namespace {

// Builds the tabular report from the computed results of the first data set. MakeTabularPart
// writes the header table, has ComputeTabularColumns fill the shared columns.values, and then lays
// out the selected columns after a table of constants. ComputeColumnValues fetches the stored
// results and, in fixed mode, resamples them at the user's pore sizes before converting units. The
// values must therefore be computed before the rows are counted and written, and a failure there
// leaves the header as the whole part.
constexpr double kBJHNoLogarithm = 1e-9;

// Keeps the spline's axis finite: 100 gives 2, while zero or a negative size gives 1e-9 instead of
// minus infinity or NaN.
double TabularLog(double x) { return x > 0.0 ? std::log10(x) : kBJHNoLogarithm; }

CStr TabularChoiceLabel() { return GetUnitSelectionBJHPoreDim()->GetChoiceLabel(); }

const CUnits& TabularInverseUnits() {
    // Held in a static because the function returns a reference; the combined unit would otherwise
    // be a temporary that dies on return.
    static const CUnits units = UT_SmallLength_Inv().Combine(UT_BJHPoreDim_Inv());
    return units;
}

// Works in place, so it must run once per column; a second call would convert converted values.
void TabularToDisplay(CNumVector<double>& values, const CUnits& units) {
    const CDisplayConversion convert(units);
    for (double& v : values) v = convert(v);
}

// Values at `at` along a spline over (log10 x, y); the ends are held.
void TabularInterpolate(const CNumVector<double>& x, const CNumVector<double>& y, const std::vector<double>& at,
                 CNumVector<double>& out) {
    CNumVector<double> logs(x.GetCount());
    // The known sizes and the requested ones both go through TabularLog, so that they lie on the
    // same axis.
    for (std::uint32_t i = 0; i < x.GetCount(); ++i) logs[i] = TabularLog(x[i]);
    CInterpolationTable table(CInterpolationTable::Spline);
    table.SetPoints(logs, y);
    // The output is resized before the table is evaluated, so y must not be the same vector as
    // out. The callers copy their values into y first.
    out.Resize(static_cast<std::uint32_t>(at.size()));
    for (std::size_t i = 0; i < at.size(); ++i) out[static_cast<std::uint32_t>(i)] = table.Evaluate(TabularLog(at[i]));
}

} // namespace

// Returns false if the data set was not computed or the code is unknown. An unused column counts
// as success with an empty vector, so it does not fail the report. In interval mode the stored
// results go out as they are; in fixed mode they are first replaced by values at the fixed sizes.
bool CBJHBaseReportType::ComputeColumnValues(CNumVector<double>& out, std::uint16_t code, std::size_t dataSet) const {
    const CBJHCalc& r = GetResult(dataSet);
    if (r.m_status != CBJHCalc::eComputed || code > eBJHColSizeRange) return false;
    if (code == eBJHColNone) {
        out.Resize(0);
        return true;
    }
    const bool forward = cumulativeDirection == eCumForward;
    const bool smooth = smoothDerivatives != 0;
    const bool fixed = tabularMode == eBJHTabularFixed;
    switch (code) {
    case eBJHColAverageSize: r.GetAverageDiameters(out); break;
    case eBJHColIncVolume:
        // An increment belongs to the width of its own interval and cannot be interpolated onto
        // others. Fixed mode therefore fetches the cumulative curve here, interpolates it below
        // and takes differences at the end. The direction is set to true whatever the user's
        // choice, because the differences need one fixed direction.
        if (fixed) r.GetVolumeCumulative(out, true);
        else r.GetVolumeIncrements(out);
        break;
    case eBJHColCumVolume: r.GetVolumeCumulative(out, forward); break;
    case eBJHColDVdD: r.GetVolumeDerivative(out, smooth); break;
    case eBJHColDVdLogD: r.GetVolumeLogDerivative(out, smooth); break;
    case eBJHColIncArea:
        if (fixed) r.GetAreaCumulative(out, true);
        else r.GetAreaIncrements(out);
        break;
    case eBJHColCumArea: r.GetAreaCumulative(out, forward); break;
    case eBJHColDAdD: r.GetAreaDerivative(out, smooth); break;
    case eBJHColDAdLogD: r.GetAreaLogDerivative(out, smooth); break;
    case eBJHColPressureRange: r.GetBoundaryPressures(out); break;
    // Codes above the size range were refused at the top, so this branch serves the size range
    // column.
    default: r.GetBoundaryDiameters(out); break;
    }
    if (fixed) {
        const std::uint16_t m = fixedPores.GetCount();
        std::vector<double> f(m);
        for (std::uint16_t i = 0; i < m; ++i) f[i] = fixedPores.GetAt(i).m_Value;
        std::vector<double> mids, lowers;
        // Neighbouring fixed sizes form the intervals. Sizes 100, 50, 20 give middles 75 and 35
        // and lower ends 50 and 20. With fewer than two sizes both lists stay empty.
        for (std::size_t i = 0; i + 1 < f.size(); ++i) {
            mids.push_back((f[i] + f[i + 1]) * 0.5);
            lowers.push_back(f[i + 1]);
        }
        CNumVector<double> boundaries, x;
        r.GetBoundaryDiameters(boundaries);
        // The average size and the size range come straight from the fixed sizes and replace what
        // was fetched above. The others are interpolated, each against the sizes at which its
        // values hold.
        switch (code) {
        case eBJHColAverageSize: out = CNumVector<double>(static_cast<std::uint32_t>(mids.size()), mids.data()); break;
        case eBJHColSizeRange: out = CNumVector<double>(static_cast<std::uint32_t>(f.size()), f.data()); break;
        case eBJHColPressureRange: {
            // Each pressure belongs to its own boundary (there is one more than intervals).
            CNumVector<double> y = out;
            TabularInterpolate(boundaries, y, lowers, out);
            break;
        }
        case eBJHColDVdD:
        case eBJHColDVdLogD:
        case eBJHColDAdD:
        case eBJHColDAdLogD: {
            // A derivative stands for a whole interval, so it is placed at the interval's average
            // diameter and read at the middles of the fixed intervals.
            r.GetAverageDiameters(x);
            CNumVector<double> y = out;
            TabularInterpolate(x, y, mids, out);
            break;
        }
        default: {
            // Cumulative values hold at each interval's lower boundary.
            const std::uint32_t n = boundaries.GetCount() > 0 ? boundaries.GetCount() - 1 : 0;
            x.Resize(n);
            for (std::uint32_t i = 0; i < n; ++i) x[i] = boundaries[i + 1];
            CNumVector<double> y = out;
            TabularInterpolate(x, y, lowers, out);
            if (code == eBJHColIncVolume || code == eBJHColIncArea) {
                // The copy is needed because out changes during the loop. Cumulative values 0.10,
                // 0.25, 0.45 give 0.15 and 0.20 from the second row on; reading from out instead
                // would make the last one 0.45 - 0.15 = 0.30.
                const CNumVector<double> c = out;
                for (std::uint32_t i = 1; i < out.GetCount(); ++i) out[i] = c[i] - c[i - 1];
            }
            break;
        }
        }
    }
    // Conversion comes last because the spline and the fixed sizes work in stored units. Only
    // sizes and derivatives per size are converted here; the volume, area and logarithmic columns
    // leave with their stored values.
    if (code == eBJHColAverageSize || code == eBJHColSizeRange) TabularToDisplay(out, DPoreSize::Descriptor().format.units);
    else if (code == eBJHColDVdD || code == eBJHColDAdD) TabularToDisplay(out, TabularInverseUnits());
    return true;
}

// Fills columns.values for data set 0, which MakeTabularPart reads afterwards. On failure an error
// text is added and false returned; columns computed before the failing one keep their new values,
// so the caller must not print them.
bool CBJHBaseReportType::ComputeTabularColumns() {
    if (GetResult(0).m_rangeCount < 2) {
        AddErrorText(BJHFormatText(
            CStr(u"1028-  INTERNAL: Cannot make %s tabular report columns: less than 2 report intervals."), GetMethodName()));
        return false;
    }
    for (std::size_t k = 0; k < BJHColumnArray::kColumnCount; ++k) {
        if (!ComputeColumnValues(columns.values[k], columns.columns[k], 0)) {
            AddErrorText(BJHFormatText(CStr(u"1029-  INTERNAL: one or more %s tabular columns failed."), GetMethodName()));
            return false;
        }
    }
    return true;
}

// The smooth flag changes the heading of the four derivatives only. Headings over log size show
// the plain volume or area unit, as the logarithm adds none.
CStr CBJHBaseReportType::ColumnHeader(std::uint16_t code, bool smooth) {
    const CStr dp = UT_BJHPoreDim().GetLabel();
    const CStr volume(res::IDS_BJH_VOLUME_UNIT);
    const CStr area(res::IDS_BJH_AREA_UNIT);
    switch (code) {
    case eBJHColAverageSize: return BJHFormat(res::IDS_BJH_HEAD_AVERAGE, TabularChoiceLabel(), UT_SmallLength().GetLabel());
    case eBJHColIncVolume: return BJHFormat(res::IDS_BJH_HEAD_INC_VOLUME, volume);
    case eBJHColCumVolume: return BJHFormat(res::IDS_BJH_HEAD_CUM_VOLUME, volume);
    case eBJHColDVdD:
        return BJHFormat(smooth ? res::IDS_BJH_HEAD_DV_DD_SMOOTH : res::IDS_BJH_HEAD_DV_DD, dp,
                         UT_DifferentialVolume().GetLabel());
    case eBJHColDVdLogD: return BJHFormat(smooth ? res::IDS_BJH_HEAD_DV_DLOGD_SMOOTH : res::IDS_BJH_HEAD_DV_DLOGD, dp, volume);
    case eBJHColIncArea: return BJHFormat(res::IDS_BJH_HEAD_INC_AREA, area);
    case eBJHColCumArea: return BJHFormat(res::IDS_BJH_HEAD_CUM_AREA, area);
    case eBJHColDAdD:
        return BJHFormat(smooth ? res::IDS_BJH_HEAD_DA_DD_SMOOTH : res::IDS_BJH_HEAD_DA_DD, dp,
                         UT_DifferentialArea().GetLabel());
    case eBJHColDAdLogD: return BJHFormat(smooth ? res::IDS_BJH_HEAD_DA_DLOGD_SMOOTH : res::IDS_BJH_HEAD_DA_DLOGD, dp, area);
    case eBJHColPressureRange: return BJHFormat(res::IDS_BJH_HEAD_PRESSURES, UT_RelativePressure().GetLabel());
    case eBJHColSizeRange: return BJHFormat(res::IDS_BJH_HEAD_SIZES, TabularChoiceLabel(), UT_SmallLength().GetLabel());
    default: return CStr();
    }
}

CStr CBJHBaseReportType::ThicknessName() const {
    switch (thicknessType) {
    case CThicknessFunction::Halsey: return CStr(5041u);
    case CThicknessFunction::HarkinsJura: return CStr(5040u);
    case CThicknessFunction::CarbonBlack: return CStr(5047u);
    case CThicknessFunction::BroekhoffDeBoer: return CStr(5048u);
    case CThicknessFunction::UserTable: return CStr(5049u);
    case CThicknessFunction::KrukJaroniecSayari: return CStr(5050u);
    default: return CStr();
    }
}

CStr CBJHBaseReportType::CorrectionName() const {
    // Dollimore-Heal has no correction, so the name is empty and MakeTabularPart leaves the row
    // out. For BJH a value without a case of its own is named as the standard one.
    if (!IsBJHMethod()) return CStr();
    switch (correction) {
    case CBJHCalc::eBJHKrukJaroniecSayari: return CStr(res::IDS_BJH_CORR_NAME_KJS);
    case CBJHCalc::eBJHMeasuredThinning: return CStr(res::IDS_BJH_CORR_NAME_THINNING);
    default: return CStr(res::IDS_BJH_CORR_NAME_STANDARD);
    }
}

// Chains up to three tables: header, constants and columns. The return value is the last one made,
// so the next part follows it.
CReportDataItemBase* CBJHBaseReportType::MakeTabularPart(CReportPageData& page, GADList& list,
                                                         CReportDataItemBase* previous) {
    const bool bjh = IsBJHMethod();
    CLabelValueTable header(&page, CTableCellText(PartTitle(0), {}), 75, 775);
    if (bjh) header.AddRow(CStr(), CorrectionName());
    header.AddRow(CStr(), ThicknessName());
    if (const Equation* equation = SelectedEquation()) {
        std::wostringstream text;
        switch (thicknessType) {
        case CThicknessFunction::Halsey: WriteHalseyFormula(text, *equation); break;
        case CThicknessFunction::HarkinsJura: WriteHarkinsJuraFormula(text, *equation); break;
        case CThicknessFunction::CarbonBlack: WriteCarbonBlackFormula(text, *equation); break;
        case CThicknessFunction::BroekhoffDeBoer: WriteBroekhoffDeBoerFormula(text, *equation); break;
        case CThicknessFunction::UserTable: WriteUserDefinedFormula(text, *equation); break;
        // Types without a case above, Kruk-Jaroniec-Sayari among them, are written with this
        // formula.
        default: WriteKrukJaroniecSayariFormula(text, *equation); break;
        }
        header.AddRow(CStr(), BJHFormatText(CStr(u"%s"), text.str()));
    }
    CReportDataItemBase* headerItem = header.GetItem(previous);
    // The count is tested first, so with fewer than two ranges the columns are not computed and no
    // error text is added; the part then ends with its header.
    if (GetResult(0).m_rangeCount < 2 || !ComputeTabularColumns()) return headerItem;

    const GAD& primary = list.GetAt(0);
    CLabelValueTable constants(&page, CTableCellText(CStr(), {}), 75, 775);
    FormatPressureRangeText(constants, BJHFormat(res::IDS_BJH_ROW_WINDOW, TabularChoiceLabel()), DPoreSize(minPoreSize),
                            DPoreSize(maxPoreSize), nullptr);
    // The Kelvin factor is looked up by the gas of the first sample, the same sample whose density
    // factor is shown below.
    const double kelvin = adsParameters.FindByName(primary.gasName).m_value;
    const CStr lengthLabel = UT_SmallLength().GetLabel();
    constants.AddNumericRow(CStr(res::IDS_BJH_ROW_KELVIN), 5, UT_SmallLength().ToDisplay(kelvin), lengthLabel.GetText());
    constants.AddNumericRow(CStr(res::IDS_BJH_ROW_DENSITY), 7, primary.densityFactor, nullptr);
    if (bjh) constants.AddNumericRow(CStr(res::IDS_BJH_ROW_OPEN_FRACTION), 2, openEndFraction, nullptr);
    CReportDataItemBase* constantsItem = constants.GetItem(headerItem);

    std::vector<std::size_t> selected;
    std::uint32_t rows = 0;
    for (std::size_t k = 0; k < BJHColumnArray::kColumnCount; ++k) {
        if (columns.columns[k] == eBJHColNone) continue;
        const std::uint32_t count = columns.values[k].GetCount();
        // Boundary columns hold one value more than interval columns: with three intervals the
        // size range has four values and the volume three, so three rows are written. The first
        // selected column sets the count, since a minimum taken from the initial 0 would stay 0.
        rows = selected.empty() ? count : std::min(rows, count);
        // Stores the index into columns, because unused columns leave gaps. If the second of three
        // is unused, selected holds 0 and 2, and table column 1 reads its values from index 2.
        selected.push_back(k);
    }
    CColumnTable table(&page, CTableCellText(CStr(), {}), static_cast<std::uint16_t>(selected.size()), 75, 775);
    for (std::size_t c = 0; c < selected.size(); ++c) {
        const auto at = static_cast<std::uint16_t>(c);
        const std::uint16_t code = columns.columns[selected[c]];
        table.SetColumnTitle(at, ColumnHeader(code));
        std::shared_ptr<CTableColumnInfo> info = table.GetColumn(at);
        info->alignment = 2;
        switch (code) {
        case eBJHColAverageSize: info->SetColumnNumberFormat(1); break;
        case eBJHColIncVolume:
        case eBJHColCumVolume: info->SetColumnNumberFormat(6); break;
        case eBJHColIncArea:
        case eBJHColCumArea: info->SetColumnNumberFormat(3); break;
        case eBJHColPressureRange: info->SetColumnNumberFormat(9); break;
        // No number format is set because the cells of this column are written as text.
        case eBJHColSizeRange: break;
        default: info->SetColumnNumberFormatKind1(4); break;
        }
    }
    table.ReserveRows(rows);
    // The row count is the smallest of the selected columns, so values[r] is in range for each of
    // them.
    for (std::uint32_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < selected.size(); ++c) {
            const auto at = static_cast<std::uint16_t>(c);
            const std::size_t k = selected[c];
            const CNumVector<double>& values = columns.values[k];
            if (columns.columns[k] != eBJHColSizeRange) {
                table.AddColumnValue(at, values[r]);
            } else if (r + 1 < values.GetCount()) {
                // A row shows its interval from one boundary to the next: 100 and 50 give "100.0 -
                // 50.0".
                table.AddColumnText(at, BJHFormatText(CStr(u"%0.1f - %4.1f"), values[r], values[r + 1]));
            } else {
                // The last boundary has no next one (only boundary columns chosen): shown alone.
                table.AddColumnText(at, BJHFormatText(CStr(u"%0.1f"), values[r]));
            }
        }
    }
    return table.GetItem(constantsItem);
}
