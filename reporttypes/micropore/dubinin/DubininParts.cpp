// The parts a Dubinin report shows: the error part, the Radushkevich and Astakhov tables (result
// rows and six chosen columns), the transformed-isotherm plots with their fitted lines, the
// Astakhov pore-size distribution plot, and the graph and rows of the interactive editors.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CPolynomial.h"
#include "foundation/CPolynomialCurve.h"
#include "foundation/MessageFormat.h"
#include "foundation/QuantityTypes.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CColumnTable.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportCurveFunction.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ItemRect.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/micropore/dubinin/CDubininReportType.h"
#include "resources/ids/DubininReport.h"

#include <boost/format.hpp>

#include <algorithm>
#include <vector>

namespace {

// The error bits are cleared before the argument is fed in, so a resource text with more or fewer
// placeholders than arguments yields a string instead of a boost exception. FormatFromResource has
// already run by then, so the mask does not cover it.
CStr DubininFormat(unsigned formatId, const CStr& first) {
    boost::wformat format = FormatFromResource(formatId);
    format.exceptions(boost::io::no_error_bits);
    format % first;
    return CStr(format);
}

// Same rule as the one-argument form: if the resource text has a single placeholder, the second
// argument is dropped without an exception.
CStr DubininFormat(unsigned formatId, const CStr& first, double second) {
    boost::wformat format = FormatFromResource(formatId);
    format.exceptions(boost::io::no_error_bits);
    format % first % second;
    return CStr(format);
}

CStr DubininSignificant(double value) { return CStr(boost::wformat(L"%0.7g") % value); }

double DubininToDisplay(const TNumericDesc<double>& desc, double value) { return desc.format.units.ToDisplay(value); }

// The display format of the four quantity columns; null for the others.
const TNumericDesc<double>* DubininColumnDesc(int value) {
    // Null is a signal to MakeTable as well: it means the value has no quantity format and must be
    // written another way or left out.
    switch (value) {
    case DUB_COL_RELATIVE_PRESSURE: return &DPressureRel::Descriptor();
    case DUB_COL_ABSOLUTE_PRESSURE: return &DPressureAbs::Descriptor();
    case DUB_COL_QUANTITY: return &DVolumeAds::Descriptor();
    case DUB_COL_LOG_QUANTITY: return &DLogVolumeAds::Descriptor();
    default: return nullptr;
    }
}

// The default branch stands for the log quantity. Call this only with a value for which
// DubininColumnDesc is not null, otherwise the number would be formatted as a log quantity.
CStr DubininQuantityText(int value, double x) {
    switch (value) {
    case DUB_COL_RELATIVE_PRESSURE: return DPressureRel(x).Format();
    case DUB_COL_ABSOLUTE_PRESSURE: return DPressureAbs(x).Format();
    case DUB_COL_QUANTITY: return DVolumeAds(x).Format();
    default: return DLogVolumeAds(x).Format();
    }
}

// A column generator: the N values of one slot. An empty column (and a Radushkevich column of
// an Astakhov-only value) is one value, not set; a damaged value above 7 gets the same.
void DubininGenerate(CNumVector<double>& column, int value, bool astakhov, const SDubininDataSet& input,
                     const SDubininResults& r) {
    const std::uint16_t n = r.PointCount;
    std::vector<double> values;
    values.reserve(n);
    auto fromPoints = [&](const GADPointTable& table, bool y) {
        for (std::uint16_t k = 0; k < n; ++k) values.push_back(y ? table[k].Y() : table[k].X());
    };
    // Stops at the shorter of the point count and the array, so 10 points with an array of 8 give
    // 8 values. A null unit copies the numbers as stored.
    auto fromArray = [&](const std::vector<double>& array, const CUnits* unit) {
        for (std::uint16_t k = 0; k < n && k < array.size(); ++k)
            values.push_back(unit ? unit->ToDisplay(array[k]) : array[k]);
    };
    // Units are handled in two places. Pressures, quantity and log quantity leave here as stored
    // and are converted when MakeTable writes them, while distribution and pore width are
    // converted here. Moving a conversion from one side to the other without changing both would
    // scale a column twice or not at all.
    switch (value) {
    case DUB_COL_RELATIVE_PRESSURE: fromPoints(input.RelPressurePoints, false); break;
    case DUB_COL_ABSOLUTE_PRESSURE: fromPoints(input.AbsPressurePoints, false); break;
    case DUB_COL_QUANTITY: fromPoints(input.RelPressurePoints, true); break;
    case DUB_COL_LOG_QUANTITY: fromArray(r.LogQuantity, nullptr); break;
    case DUB_COL_TRANSFORMED: fromArray(astakhov ? r.AstakhovX : r.RadushkevichX, nullptr); break;
    case DUB_COL_DISTRIBUTION:
        if (astakhov) fromArray(r.PoreDistribution, &UT_SmallLength_Inv());
        break;
    case DUB_COL_PORE_WIDTH:
        if (astakhov) fromArray(r.PoreWidths, &UT_SmallLength());
        break;
    default: break;
    }
    // The single 0.0 is for values outside 1 to 5. For example, value 6 with astakhov false skips
    // its generator, leaves the list empty and gets one 0.0, whereas value 1 with no points stays
    // an empty column.
    if (values.empty() && !(value >= DUB_COL_RELATIVE_PRESSURE && value <= DUB_COL_TRANSFORMED)) values.push_back(0.0);
    column = CNumVector<double>(static_cast<std::uint32_t>(values.size()), values.data());
}

// One method's fitted line and derived figures, read from the results under one set of names.
struct SDubininMethodFigures {
    double slope, slopeError, intercept, interceptError, correlation;
    double energy, capacity, volume, volumeError, area;
};

// The braces fill SDubininMethodFigures by position and its fields are all doubles, so a swapped
// pair would still compile. Keep both lists in the order of the declaration.
SDubininMethodFigures DubininFigures(const SDubininResults& r, bool astakhov) {
    if (astakhov)
        return {r.AstSlope,      r.AstSlopeError, r.AstIntercept,       r.AstInterceptError,       r.AstCorrelation,
                r.AstCharEnergy, r.AstCapacity,   r.AstMicroporeVolume, r.AstMicroporeVolumeError, r.AstSurfaceArea};
    return {r.RadSlope,      r.RadSlopeError, r.RadIntercept,       r.RadInterceptError,       r.RadCorrelation,
            r.RadCharEnergy, r.RadCapacity,   r.RadMicroporeVolume, r.RadMicroporeVolumeError, r.RadSurfaceArea};
}

// Energy, capacity, micropore volume and area. The Radushkevich table gives the volume in the
// quantity's units; elsewhere it is a liquid volume.
void AddDubininCapacityRows(CLabelValueTable& rows, const SDubininMethodFigures& f, bool volumeAsQuantity) {
    const CStr energy(res::IDS_DUB_UNIT_ENERGY), liquid(res::IDS_DUB_UNIT_LIQUID_VOLUME), area(res::IDS_DUB_UNIT_AREA);
    rows.AddNumericRowById(res::IDS_DUB_ROW_ENERGY, 6, f.energy, energy.GetText());
    rows.AddQuantityRowById(res::IDS_DUB_ROW_CAPACITY, DVolumeAds(f.capacity), nullptr);
    if (volumeAsQuantity)
        FormatPlusMinusTextById(rows, res::IDS_DUB_ROW_VOLUME, DVolumeAds(f.volume), DVolumeAds(f.volumeError), nullptr);
    else
        rows.AddPlusMinusRowById(res::IDS_DUB_ROW_VOLUME, 6, f.volume, f.volumeError, liquid.GetText());
    rows.AddNumericRowById(res::IDS_DUB_ROW_AREA, 6, f.area, area.GetText());
}

// The Astakhov distribution's average width, peak and modal width.
void AddDubininDistributionRows(CLabelValueTable& rows, const SDubininResults& r) {
    const CStr lengthLabel = UT_SmallLength().GetLabel();
    rows.AddNumericRowById(res::IDS_DUB_ROW_AVERAGE_WIDTH, 6, UT_SmallLength().ToDisplay(r.AstAverageWidth),
                           lengthLabel.GetText());
    const CStr differential = UT_DifferentialVolume().GetLabel();
    // The peak is a distribution value, so its number goes through the inverse length unit, as in
    // DubininGenerate and FillPoreCurve, while the label beside it comes from the differential
    // volume unit.
    rows.AddNumericRowById(res::IDS_DUB_ROW_PEAK, 6, UT_SmallLength_Inv().ToDisplay(r.AstDistributionPeak),
                           differential.GetText());
    rows.AddNumericRowById(res::IDS_DUB_ROW_MODAL_WIDTH, 6, UT_SmallLength().ToDisplay(r.AstModalWidth),
                           lengthLabel.GetText());
}

} // namespace

// Must stay in step with PartKindOfIndex, which maps the indices counted here. With both methods
// and all three report parts switched on, Astakhov gives 3 and Radushkevich 2, so 5 parts; a
// failed data set adds one error part for 6. The pore plot counts only under Astakhov, and the
// summary switch adds no part.
std::uint16_t CDubininReportType::GetPartCount() const {
    int count = 0;
    if (m_methodFlags[DUB_FLAG_ASTAKHOV] != 0)
        count += (m_reportFlags[DUB_REPORT_TABULAR] != 0) + (m_reportFlags[DUB_REPORT_ISO_PLOT] != 0)
                 + (m_reportFlags[DUB_REPORT_PORE_PLOT] != 0);
    if (m_methodFlags[DUB_FLAG_RADUSHKEVICH] != 0)
        count += (m_reportFlags[DUB_REPORT_TABULAR] != 0) + (m_reportFlags[DUB_REPORT_ISO_PLOT] != 0);
    return static_cast<std::uint16_t>(count + (m_anyDataSetFailed != 0));
}

int CDubininReportType::PartKindOfIndex(int part) const {
    // The error part takes index 0 when it exists, and the remaining indices shift down by one so
    // that the search below can start from zero.
    if (m_anyDataSetFailed != 0) {
        if (part == 0) return DUB_PART_ERRORS;
        --part;
    }
    const bool astakhov = m_methodFlags[DUB_FLAG_ASTAKHOV] != 0;
    // The number of neighbouring indices each enabled report part takes: two when both methods are
    // on, otherwise one.
    const int c = astakhov && m_methodFlags[DUB_FLAG_RADUSHKEVICH] != 0 ? 2 : 1;
    int first = 0;
    // Walks the enabled report parts as blocks of c indices, so the order is both tables, then
    // both plots, then the pore plot. A part that is switched off does not advance first. With
    // both methods, tables and isotherm plots on and no error, part 3 misses block [0,2), falls in
    // [2,4) with r = 1, and gives 2 * 1 + 1 = 3, DUB_PART_AST_PLOT.
    for (int r = DUB_REPORT_TABULAR; r <= DUB_REPORT_PORE_PLOT; ++r) {
        if (m_reportFlags[static_cast<std::size_t>(r)] == 0) continue;
        if (part >= first && part < first + c) {
            // With both methods on, this block is two indices wide although GetPartCount counts
            // one pore plot. Nothing is displaced by that, because the block is the last one.
            if (r == DUB_REPORT_PORE_PLOT) return DUB_PART_PORE_PLOT;
            // The arithmetic relies on the numbering of EDUBPartKind: Radushkevich kinds are 2 * r
            // and Astakhov kinds 2 * r + 1 for tables (r = 0) and plots (r = 1). Renumbering
            // either enumeration breaks it. With a single method there is no offset inside the
            // block, so the method is chosen by the flag.
            if (c == 1) return astakhov ? 2 * r + 1 : 2 * r;
            return 2 * r + (part - first);
        }
        first += c;
    }
    // Reached when no block claims the index, for instance with every report part switched off.
    return DUB_PART_ERRORS;
}

CStr CDubininReportType::GetKindTitle(int kind) const {
    switch (kind) {
    case DUB_PART_RAD_TABLE: return CStr(res::IDS_DUB_PART_RAD_TABLE);
    case DUB_PART_AST_TABLE: return CStr(res::IDS_DUB_PART_AST_TABLE);
    case DUB_PART_RAD_PLOT: return CStr(res::IDS_DUB_PART_RAD_PLOT);
    case DUB_PART_AST_PLOT: return CStr(res::IDS_DUB_PART_AST_PLOT);
    case DUB_PART_PORE_PLOT: {
        // The title quotes the exponent of the first data set, even when the plot overlays others.
        // Without results it shows 0.
        const SDubininResults* first = GetResults(0);
        boost::wformat format = FormatFromResource(res::IDS_DUB_PART_PORE_PLOT);
        format.exceptions(boost::io::no_error_bits);
        format % (first ? first->AstExponent : 0.0);
        return CStr(format);
    }
    case DUB_PART_ERRORS: return CStr(res::IDS_DUB_PART_ERRORS);
    default: return CStr();
    }
}

CStr CDubininReportType::GetPartTitle(int part) const { return GetKindTitle(PartKindOfIndex(part)); }

CReportDataItemBase* CDubininReportType::MakeReportPart(int part, CReportModel& model, CReportPageData& page,
                                                        GADList& list, CReportDataItemBase* previous) {
    // Runs before the kind is looked at, and the item it returns is what tables and plots are
    // placed under. The returned item is also what the caller gets back when no part can be built.
    CReportDataItemBase* item = AppendExtraItem(list, page, previous);
    const int kind = PartKindOfIndex(part);
    // Below the caller's item, not below the validation notice.
    if (kind == DUB_PART_ERRORS) return AddReportErrorTable(page, previous);
    // Tested after the error kind, so the error table can be built even for an empty list. Other
    // kinds record an error and add nothing.
    if (list.GetCount() == 0) {
        AddNoSampleDataError();
        return item;
    }
    switch (kind) {
    case DUB_PART_RAD_TABLE:
    case DUB_PART_AST_TABLE: return MakeTable(kind, page, item);
    case DUB_PART_RAD_PLOT:
    case DUB_PART_AST_PLOT:
    case DUB_PART_PORE_PLOT: return MakePlot(kind, model, page, list, item);
    default: return item;
    }
}

CStr CDubininReportType::GetColumnHeader(int value, int kind) const {
    switch (value) {
    case DUB_COL_RELATIVE_PRESSURE: return DubininFormat(res::IDS_DUB_HEAD_RELATIVE, UT_RelativePressure().GetLabel());
    case DUB_COL_ABSOLUTE_PRESSURE:
        return DubininFormat(res::IDS_DUB_HEAD_ABSOLUTE, DPressureAbs::Descriptor().format.GetUnitLabel());
    case DUB_COL_QUANTITY:
        return DubininFormat(res::IDS_DUB_HEAD_QUANTITY, DVolumeAds::Descriptor().format.GetUnitLabel());
    case DUB_COL_LOG_QUANTITY: return CStr(res::IDS_DUB_HEAD_LOG_QUANTITY);
    case DUB_COL_TRANSFORMED: {
        const SDubininResults* first = GetResults(0);
        // The Radushkevich equation is the Astakhov equation with its exponent fixed at 2, so the
        // header prints 2 there and the first data set's exponent in the Astakhov table. An
        // Astakhov header without results prints 0.
        const double n = kind == DUB_PART_AST_TABLE ? (first ? first->AstExponent : 0.0) : 2.0;
        return DubininFormat(res::IDS_DUB_HEAD_TRANSFORMED, UT_InvRelativePressure().GetLabel(), n);
    }
    case DUB_COL_DISTRIBUTION: return DubininFormat(res::IDS_DUB_HEAD_DISTRIBUTION, UT_SmallLength().GetLabel());
    case DUB_COL_PORE_WIDTH: return DubininFormat(res::IDS_DUB_HEAD_PORE_WIDTH, UT_SmallLength().GetLabel());
    default: return CStr();
    }
}

// Fills the value vectors behind the tables: m_columns for Astakhov and m_drColumns for
// Radushkevich. The values belong to one data set at a time, so a call for another data set
// replaces them. Returns false, with nothing changed, when the input or the results are missing.
bool CDubininReportType::PrepareTabularColumns(int dataSet) {
    const SDubininDataSet* input = GetDataSet(static_cast<std::size_t>(dataSet));
    const SDubininResults* r = GetResults(static_cast<std::size_t>(dataSet));
    if (!input || !r) return false;
    if (m_methodFlags[DUB_FLAG_ASTAKHOV] != 0)
        for (int i = 0; i < 6; ++i) DubininGenerate(m_columns.Values(i), m_columns.GetColumn(i), true, *input, *r);
    if (m_methodFlags[DUB_FLAG_RADUSHKEVICH] != 0) {
        // Packs the chosen columns that also exist for Radushkevich to the front and drops
        // distribution and pore width. For example {1, 6, 3, 7, 5, 0} becomes {1, 3, 5, 0, 0, 0}.
        // The initial fill clears codes left from an earlier call, since the packed list can be
        // shorter than before.
        std::size_t slot = 0;
        m_drColumns.columns.fill(0);
        for (std::uint16_t value : m_columns.columns)
            if (value <= DUB_COL_TRANSFORMED) m_drColumns.columns[slot++] = value;
        for (int i = 0; i < 6; ++i) DubininGenerate(m_drColumns.Values(i), m_drColumns.GetColumn(i), false, *input, *r);
    }
    return true;
}

// Stacks three items: a heading, the label and value rows, and the column table. Each is placed
// under the one before through GetItem, and the last one is returned so that the caller can
// continue below it. The figures and columns come from data set 0.
CReportDataItemBase* CDubininReportType::MakeTable(int kind, CReportPageData& page, CReportDataItemBase* previous) {
    const bool astakhov = kind == DUB_PART_AST_TABLE;
    CLabelValueTable heading(&page, CTableCellText(GetKindTitle(kind), {}), 75, 775);
    CReportDataItemBase* last = heading.GetItem(previous);
    const SDubininResults* r = GetResults(0);
    const SDubininDataSet* d = GetDataSet(0);
    // Without results, or with fewer than the two points a line needs, the part consists of its
    // heading alone.
    if (!r || !d || r->PointCount < 2) return last;
    // Must run before the column table is built, because this call fills the vectors read there.
    // Its return value can be ignored: the test above has already covered both reasons for false.
    PrepareTabularColumns(0);

    CLabelValueTable rows(&page, CTableCellText(CStr(), {}), 75, 775);
    rows.HideTitle();
    const SDubininMethodFigures f = DubininFigures(*r, astakhov);
    rows.AddPlusMinusRowById(res::IDS_DUB_ROW_SLOPE, 6, f.slope, f.slopeError, nullptr);
    rows.AddPlusMinusRowById(res::IDS_DUB_ROW_INTERCEPT, 6, f.intercept, f.interceptError, nullptr);
    rows.AddNumericRowById(res::IDS_DUB_ROW_CORRELATION, 6, f.correlation, nullptr);
    const std::array<double, 2>& fitRange = astakhov ? m_astRange : m_radRange;
    FormatPressureRangeText(rows, CStr(astakhov ? res::IDS_DUB_ROW_AST_RANGE : res::IDS_DUB_ROW_RAD_RANGE),
                            DPressureRel(fitRange[0]), DPressureRel(fitRange[1]), nullptr);
    rows.AddBlankRow();
    // The last argument selects the volume's units: true for Radushkevich, which shows it as an
    // adsorbed quantity, and false for Astakhov.
    AddDubininCapacityRows(rows, f, !astakhov);
    rows.AddBlankRow();
    rows.AddNumericRowById(res::IDS_DUB_ROW_AFFINITY, 5, d->AffinityCoefficient, nullptr);
    if (astakhov) {
        rows.AddYesNoRow(res::IDS_DUB_ROW_FIT_EXPONENT, m_methodFlags[DUB_FLAG_FIT_EXPONENT] != 0);
        rows.AddNumericRowById(res::IDS_DUB_ROW_EXPONENT, 4, r->AstExponent, nullptr);
    }
    rows.AddBlankRow();
    const CStr crossSection(res::IDS_DUB_UNIT_CROSS_SECTION);
    rows.AddNumericRowById(res::IDS_DUB_ROW_DENSITY, 7, d->DensityFactor, nullptr);
    rows.AddNumericRowById(res::IDS_DUB_ROW_CROSS_SECTION, 3, d->CrossSectionalArea, crossSection.GetText());
    if (astakhov) {
        rows.AddBlankRow();
        rows.AddRowById(res::IDS_DUB_ROW_DISTRIBUTION, CStr(u" "));
        AddDubininDistributionRows(rows, *r);
    }
    last = rows.GetItem(last);

    CDUBColumnArray& columns = astakhov ? m_columns : m_drColumns;
    // The Radushkevich table shows five slots: its packed values never fill a sixth.
    const int slots = astakhov ? 6 : 5;
    std::vector<int> shown;
    // Empty slots are skipped and the order is kept, so {1, 0, 3, 0, 0, 0} gives shown = {0, 2},
    // and table column 1 reads slot 2. A damaged code such as 9 is not DUB_COL_NONE and still gets
    // a column, with an empty title and no cells.
    for (int i = 0; i < slots; ++i)
        if (columns.GetColumn(i) != DUB_COL_NONE) shown.push_back(i);
    CColumnTable table(&page, CTableCellText(CStr(), {}), static_cast<std::uint16_t>(shown.size()), 75, 775);
    for (std::size_t c = 0; c < shown.size(); ++c) {
        const auto index = static_cast<std::uint16_t>(c);
        const int slot = shown[c];
        const int value = columns.GetColumn(slot);
        table.SetColumnTitle(index, GetColumnHeader(value, kind));
        auto column = table.GetColumn(index);
        column->alignment = COLUMN_ALIGN_RIGHT;
        const CNumVector<double>& values = columns.Values(slot);
        // The vector can be shorter than the point count, as with the single placeholder value of
        // an unset column, so the smaller count bounds the loop.
        const std::uint32_t n = std::min<std::uint32_t>(values.GetCount(), r->PointCount);
        table.ReserveRows(n);
        const TNumericDesc<double>* desc = DubininColumnDesc(value);
        for (std::uint32_t k = 0; k < n; ++k) {
            const double x = values[k];
            // Transformed values go in as text for both methods. Radushkevich quantities are also
            // text, formatted by their quantity type, while Astakhov quantities go in as numbers
            // and take their decimals from the column format set after the loop.
            if (value == DUB_COL_TRANSFORMED) {
                table.AddColumnText(index, DubininSignificant(x));
            } else if (!astakhov) {
                if (desc) table.AddColumnText(index, DubininQuantityText(value, x));
            } else if (desc) {
                // DubininGenerate left these values in stored units, so this is their one
                // conversion.
                table.AddColumnValue(index, DubininToDisplay(*desc, x));
            } else if (value == DUB_COL_DISTRIBUTION || value == DUB_COL_PORE_WIDTH) {
                // DubininGenerate has already converted these two, so they are written unchanged;
                // a second conversion would scale them twice.
                table.AddColumnValue(index, x);
            }
        }
        // A number format is set only for columns filled with AddColumnValue. The transformed
        // column has no descriptor and matches neither test, so its text keeps its seven
        // significant digits.
        if (astakhov && desc)
            column->SetColumnNumberFormat(static_cast<std::int32_t>(desc->format.textStyle.decimals));
        else if (astakhov && (value == DUB_COL_DISTRIBUTION || value == DUB_COL_PORE_WIDTH))
            column->SetColumnNumberFormat(6);
    }
    return table.GetItem(last);
}

void CDubininReportType::SetPlotAxisTitles(CReportGraphAxis* x, CReportGraphAxis* y, int kind) const {
    // Lets callers pass the result of a failed axis lookup, as RefreshInteractiveGraph may do.
    if (!x || !y) return;
    if (kind == DUB_PART_PORE_PLOT) {
        const CStr label = UT_SmallLength().GetLabel();
        x->title = CTableCellText(DubininFormat(res::IDS_DUB_AXIS_PORE_WIDTH, label), {});
        y->title = CTableCellText(DubininFormat(res::IDS_DUB_AXIS_DISTRIBUTION, label), {});
        return;
    }
    const SDubininResults* first = GetResults(0);
    // The exponent belongs to the first data set, so overlaid Astakhov curves share one axis
    // title. Radushkevich, or an Astakhov plot without results, prints 2.
    const double n = kind == DUB_PART_AST_PLOT && first ? first->AstExponent : 2.0;
    x->title = CTableCellText(DubininFormat(res::IDS_DUB_AXIS_TRANSFORMED, UT_InvRelativePressure().GetLabel(), n), {});
    y->title = CTableCellText(CStr(res::IDS_DUB_AXIS_LOG_QUANTITY), {});
}

// Splits one data set into the points used in the fit, put on the curve itself, and the rest, put
// on its linked curve, then draws the fitted line. MakePlot and RefreshInteractiveGraph both use
// it, so printed and interactive plots show the same points.
void CDubininReportType::FillTransformedCurve(CReportGraphCurve& curve, int kind, std::size_t dataSet) const {
    // Both curves are emptied before any test, so a data set that failed or lost its results shows
    // no points from an earlier fill.
    curve.ClearPoints();
    CReportGraphCurve* outside = GetLinkedCurve(curve);
    if (outside) outside->ClearPoints();
    const SDubininResults* r = GetResults(dataSet);
    // The bound on dataSet has to come before m_dataSetFailed is indexed. The first data set must
    // have results too, even when another one is drawn.
    if (!GetResults(0) || !r || dataSet >= kMaxDataSets || m_dataSetFailed[dataSet] != 0) return;
    const bool astakhov = kind == DUB_PART_AST_PLOT;
    const std::vector<double>& xs = astakhov ? r->AstakhovX : r->RadushkevichX;
    const std::vector<std::uint16_t>& used = astakhov ? r->AstakhovUsed : r->RadushkevichUsed;
    std::vector<double> inX, inY, outX, outY;
    const CUnits& logUnit = UT_GasLogAmountAdsorbed();
    // Relies on the abscissae, the used marks and LogQuantity each holding PointCount entries in
    // the same point order, since one index reads all three.
    for (std::uint16_t k = 0; k < r->PointCount; ++k) {
        const double y = logUnit.ToDisplay(r->LogQuantity[k]);
        if (used[k] != 0) {
            inX.push_back(xs[k]);
            inY.push_back(y);
        } else {
            outX.push_back(xs[k]);
            outY.push_back(y);
        }
    }
    curve.SetPoints(inX, inY);
    if (outside) outside->SetPoints(outX, outY);
    CPolynomial line;
    if (!inX.empty()) {
        const double slope = astakhov ? r->AstSlope : r->RadSlope;
        const double intercept = astakhov ? r->AstIntercept : r->RadIntercept;
        // Changing the unit of a logged quantity adds a constant: y = a + b * x becomes y = (a +
        // c) + b * x. So the intercept is converted and the slope is not. The intercept's unit
        // must match the one used for the points above, or the line would sit above or below them.
        line = CPolynomial(DubininToDisplay(DLogVolumeAds::Descriptor(), intercept), slope);
    }
    // An existing fit line is overwritten even when no point was used, in which case it receives
    // the default polynomial, so the old line does not linger. A new line is made only when there
    // are fitted points. Coefficient 0 is the intercept and 1 the slope, and SetCurveFitLine takes
    // the slope first.
    if (curve.fitLine)
        curve.fitLine->Assign(CPolynomialCurve(line));
    else if (!inX.empty())
        SetCurveFitLine(curve, line.GetCoefficient(1), line.GetCoefficient(0));
}

void CDubininReportType::FillPoreCurve(CReportGraphCurve& curve, int kind, std::size_t dataSet) const {
    curve.ClearPoints();
    if (kind != DUB_PART_PORE_PLOT) return;
    const SDubininResults* r = GetResults(dataSet);
    // As in FillTransformedCurve, the range test guards the index into m_dataSetFailed. The curve
    // has been cleared by now, so a failed data set stays in the graph as an empty curve.
    if (!r || dataSet >= kMaxDataSets || m_dataSetFailed[dataSet] != 0) return;
    std::vector<double> xs, ys;
    xs.reserve(r->PointCount);
    ys.reserve(r->PointCount);
    for (std::uint16_t k = 0; k < r->PointCount; ++k) {
        // Uses the same pair of units as the Astakhov table columns, length for the width and
        // inverse length for the distribution, so plot and table show the same numbers.
        xs.push_back(UT_SmallLength().ToDisplay(r->PoreWidths[k]));
        ys.push_back(UT_SmallLength_Inv().ToDisplay(r->PoreDistribution[k]));
    }
    curve.SetPoints(xs, ys);
}

CReportDataItemBase* CDubininReportType::MakePlot(int kind, CReportModel& model, CReportPageData& page, GADList& list,
                                                  CReportDataItemBase* previous) {
    (void)model;
    // Both option records are read through their CPlotData base, so the scaling code below serves
    // either kind of plot.
    const CPlotData& plot = kind == DUB_PART_PORE_PLOT ? m_porePlotData : static_cast<const CPlotData&>(m_isoPlotData);
    const SDubininResults* first = GetResults(0);
    // Only the first data set is tested: if it has fewer than two points, a line of text replaces
    // the graph, even when later data sets could be drawn.
    if (!first || first->PointCount < 2) {
        CReportTextData* text = page.AddTextItem();
        text->SetText(CTableCellText(CStr(res::IDS_DUB_TOO_FEW_POINTS), {}));
        text->SetRect(MakeItemRect(220, 0, 775, 0), true);
        if (previous) text->PlaceBelow(previous, 0);
        return text;
    }
    CReportGraphData* graph = page.AddGraphItem(previous, 75, 775);
    // The graph ends 20 units higher when it follows another item, which leaves room for that item
    // on the page.
    graph->SetRect(MakeItemRect(75, 0, 775, previous ? 630 : 650), true);
    graph->SetTitleText(CTableCellText(GetKindTitle(kind), {}));
    CReportGraphAxis* x = graph->AddAxis(0, 1, u"X-Axis");
    CReportGraphAxis* y = graph->AddAxis(2, 2, u"Y-Axis");
    SetPlotAxisTitles(x, y, kind);
    // An automatically scaled axis still starts at zero: min is set to 0.0 and just the second
    // scale flag is on.
    if (plot.Flag(ePlotAutoScaleX)) {
        SetAxisScaleFlags(*x, false, true);
        x->min = 0.0;
    } else {
        SetAxisScaleFlags(*x, false, false);
        double a = plot.Minimum().X(), b = plot.Maximum().X();
        // Pore widths are stored in base units and need converting to match the curve. Transformed
        // abscissae are plotted as stored, so their limits are used unchanged.
        if (kind == DUB_PART_PORE_PLOT) {
            a = UT_SmallLength().ToDisplay(a);
            b = UT_SmallLength().ToDisplay(b);
        }
        // Limits entered high to low are a request for a reversed axis: 20 and 5 give the range 5
        // to 20 with reversed = 1. Equal limits take the second branch too.
        if (a < b) {
            SetAxisRange(*x, a, b);
            x->reversed = 0;
        } else {
            SetAxisRange(*x, b, a);
            x->reversed = 1;
        }
    }
    if (plot.Flag(ePlotAutoScaleY)) {
        SetAxisScaleFlags(*y, false, true);
        y->min = 0.0;
    } else {
        SetAxisScaleFlags(*y, false, false);
        const TNumericDesc<double>& desc =
            kind == DUB_PART_PORE_PLOT ? DLength::Descriptor() : DLogVolumeAds::Descriptor();
        SetAxisRange(*y, DubininToDisplay(desc, plot.Minimum().Y()), DubininToDisplay(desc, plot.Maximum().Y()));
    }
    y->reversed = 0;
    graph->SetGraphMode(2);
    const bool transformed = kind != DUB_PART_PORE_PLOT;
    for (std::uint16_t i = 0; i < list.GetCount(); ++i) {
        // The first data set is always drawn; the others follow only when overlays are switched
        // on.
        if (i > 0 && !plot.Flag(ePlotOverlays)) break;
        CReportGraphCurve* curve = AddGraphCurve(*graph, list.GetAt(i).GetDataSetLabel(), 1, 2, i,
                                                 transformed ? 1 : 0, transformed, 0);
        if (!curve) continue;
        if (transformed) {
            SetCurveMarker(*curve, 4, 0);
            // Excluded points get a marker of their own on the linked curve. The index skips 1:
            // data set 0 uses 0, data set 1 uses 2 and data set 2 uses 3.
            if (CReportGraphCurve* outside = GetLinkedCurve(*curve))
                SetCurveMarker(*outside, GetMarkerIndex(i == 0 ? 0 : static_cast<std::uint16_t>(i + 1)), 0);
            FillTransformedCurve(*curve, kind, i);
        } else {
            const bool lines = plot.Flag(ePlotFlag0), markers = plot.Flag(ePlotFlag1);
            // Lines alone or markers alone pick their own mode; both or neither give
            // CURVE_LINE_AND_MARKERS. With neither, the curve is then hidden, so the mode does not
            // show.
            SetCurveDrawMode(*curve, lines && !markers ? CURVE_LINE : markers && !lines ? CURVE_MARKERS
                                                                                        : CURVE_LINE_AND_MARKERS);
            if (lines || markers)
                ShowCurve(*curve);
            else
                HideCurve(*curve);
            FillPoreCurve(*curve, kind, i);
        }
    }
    return graph;
}

// Sets up titles, axes and one curve per sample but fills in no points; RefreshInteractiveGraph
// does that later and finds the curves by sample number, so the order of adding matters. Method 0
// means Radushkevich and any other value Astakhov. The overlay setting is not consulted.
void CDubininReportType::MakeInteractiveGraph(std::int32_t value, CReportGraphData& graph, GADList& list,
                                              int method) const {
    (void)value;
    const int kind = method != 0 ? DUB_PART_AST_PLOT : DUB_PART_RAD_PLOT;
    graph.SetTitleText(CTableCellText(GetKindTitle(kind), {}));
    CReportGraphAxis* x = graph.AddAxis(0, 1, u"X-Axis");
    x->min = 0.0;
    CReportGraphAxis* y = graph.AddAxis(2, 2, u"Y-Axis");
    y->min = 0.0;
    y->reversed = 0;
    SetPlotAxisTitles(x, y, kind);
    for (std::int32_t i = 0; i < GetSampleCount(list); ++i) {
        const auto n = static_cast<std::uint16_t>(i);
        AddGraphCurve(graph, list.GetAt(n).GetDataSetLabel(), 1, 2, n, 1, true, 0);
    }
}

void CDubininReportType::RefreshInteractiveGraph(CReportGraphData& graph, GADList& list, int method) const {
    // Without results for the first data set the graph is left exactly as it was, including points
    // already drawn.
    if (!GetResults(0)) return;
    const int kind = method != 0 ? DUB_PART_AST_PLOT : DUB_PART_RAD_PLOT;
    // Set again on each refresh because the Astakhov axis title contains the exponent, which can
    // differ after a new calculation.
    SetPlotAxisTitles(graph.FindAxis(1), graph.FindAxis(2), kind);
    for (std::int32_t i = 0; i < GetSampleCount(list); ++i)
        if (CReportGraphCurve* curve = graph.GetCurve(static_cast<std::size_t>(i)))
            FillTransformedCurve(*curve, kind, static_cast<std::size_t>(i));
}

// Adds either one row with a reason or the method's results. The tests run from general to
// specific: no results, too few points, then too few points used by the chosen method's fit.
void CDubininReportType::AddInteractiveResultRows(CLabelValueTable& table, int method) const {
    const SDubininResults* r = GetResults(0);
    if (!r) {
        table.AddRowByIds(res::IDS_DUB_NO_RESULTS_LABEL, res::IDS_DUB_NO_RESULTS);
        return;
    }
    if (r->PointCount < 2) {
        table.AddRow(CStr(), CStr(res::IDS_DUB_TOO_FEW_POINTS));
        return;
    }
    // A method other than 0 or 1 adds no rows, whereas the graph functions treat any nonzero
    // method as Astakhov.
    if (method != 0 && method != 1) return;
    const bool astakhov = method == 1;
    // Counts the points used in the fit, not the points measured. A line through two points always
    // fits exactly and says nothing about its quality, so figures appear from three upward.
    if ((astakhov ? r->AstakhovPointsUsed : r->RadushkevichPointsUsed) < 3) {
        table.AddRowByIds(res::IDS_DUB_NO_RESULTS_LABEL, res::IDS_DUB_NOT_CALCULATED);
        return;
    }
    // Passing false shows the micropore volume as a liquid volume for both methods, unlike the
    // Radushkevich table in the report.
    AddDubininCapacityRows(table, DubininFigures(*r, astakhov), false);
    if (astakhov) AddDubininDistributionRows(table, *r);
}
