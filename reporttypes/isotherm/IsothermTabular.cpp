// The isotherm kind's tabular part: the first data set's rows one line each, with the Po
// readings of the analysis interleaved by minute.

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/CGasCollPoAndT.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/MessageFormat.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ItemRect.h"
#include "reporttypes/isotherm/CIsothermReportType.h"
#include "resources/ids/IsothermReport.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsSample.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

constexpr double kIsoNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::uint32_t kIsoMsPerMinute = 60000;

// Unit labels enter the titles as format arguments: a "%" in them stays as it is.
CStr IsoTabTitle(unsigned formatId, const CStr& first = CStr(), const CStr& second = CStr()) {
    boost::wformat format = FormatFromResource(formatId);
    // Both arguments go in whatever the title's text holds. With the error bits off, boost does
    // not throw when a title has fewer placeholders than arguments.
    format.exceptions(boost::io::no_error_bits);
    format % first % second;
    return CStr(format);
}

// Cells hold display values, so the column adds no unit of its own: the planned digits of the
// quantity's text style without its units (the title names the unit).
SNumericFormat IsoTabFormat(const SNumericFormat& quantity) {
    SNumericFormat format = MakeDefaultColumnFormat();
    format.textStyle = quantity.PlanDigits(quantity.textStyle);
    format.entryStyle = format.textStyle;
    return format;
}

// Pads to at least four digits and does not cut longer numbers: 7 gives "0007" and 12345 gives
// "12345".
CStr IsoTabFourDigits(int minutes) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", minutes);
    return CStr::FromUtf8(text);
}

// One column of the table as it is filled: numbers or texts, one a line.
struct SIsoTabColumn {
    std::vector<double> numbers;
    std::vector<CStr> texts;
};

} // namespace

// Zero stands for no time and gives an empty text, which the check for timed lines relies on.
// Hours do not wrap at a day: 75 gives "01:15" and 1505 gives "25:05".
CStr CIsothermReportType::FormatMinutes(int minutes) {
    if (minutes == 0) return CStr();
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
    return CStr::FromUtf8(text);
}

// Merges rows and Po readings into seven parallel columns, then adds to the table only the columns
// that apply. The list must hold at least one data set. The returned item is the lowest one
// placed, the table or the notice under it, so that a following part can go below it.
CReportDataItemBase* CIsothermReportType::MakeTabularPart(CReportPageData& page, GADList& list,
                                                          CReportDataItemBase* previous) {
    CReportDataItemBase* above = AppendExtraItem(list, page, previous);
    CReportTableData* table = page.AddTableItem();
    table->SetTitle(CStr(res::IDS_ISO_TITLE_TABULAR));
    table->SetRect(MakeItemRect(75, 0, 775, 0), true);
    if (above)
        table->PlaceBelow(above, 6);
    else
        table->ResetPlacement();
    table->SetShowColumnHeaders(true);

    const GAD& dataSet = list.GetAt(0);
    auto* sample = dynamic_cast<CGasAdsSample*>(dataSet.GetSample());
    const CAnalysisCondAdsorptiveData* adsorptive = sample ? sample->GetAdsorptiveData() : nullptr;
    const std::uint16_t dataKind = sample ? sample->GetCollectedDataType() : 0;
    // Both stay empty without collected data, so the merge below adds no reading lines.
    CNumVector<double> readings;
    CNumVector<std::uint32_t> readingTimes;
    if (CGasAdsCollectedData* collected = sample ? sample->GetGasAdsCollectedData() : nullptr)
        collected->GetPoAndTSection().GetPoReadings(readings, readingTimes);
    // One index reads both vectors, so it must stop at the shorter one.
    const std::uint32_t readingCount = std::min(readings.GetCount(), readingTimes.GetCount());

    double factor = 0.0;
    const bool factorFound = GetNormalisationFactor(list, 0, factor);
    // A factor that cannot be found (or is 0) leaves the quantities unknown, never 0.
    const bool factorUsable = factorFound && factor != 0.0;
    const double weight = GetMolecularWeight(list, 0);
    const CPressureTable& rows = dataSet.HasFurtherCycles() ? dataSet.fullPoints : dataSet.points;
    // Rows assigned to this bit are left out of the table.
    const std::uint16_t excluded = dataSet.GetExclusionBit(kReportId);

    const CUnits& relUnits = DPressureRel::Descriptor().format.units;
    const CUnits& absUnits = DPressureAbs::Descriptor().format.units;
    const CUnits& quantityUnits = DVolumeAds::Descriptor().format.units;

    // By index: relative, absolute, quantity, composition, time, elapsed, Po. Columns 4 and 5 use
    // their texts and the others their numbers. Each line pushes one entry into all seven, which
    // keeps line n the same line across the columns; a push left out would shift the rest of that
    // column.
    std::array<SIsoTabColumn, 7> columns;
    auto numberLine = [&columns](double relative, double absolute, double quantity, double composition, CStr time,
                                 CStr elapsed, double po) {
        columns[0].numbers.push_back(relative);
        columns[1].numbers.push_back(absolute);
        columns[2].numbers.push_back(quantity);
        columns[3].numbers.push_back(composition);
        columns[4].texts.push_back(std::move(time));
        columns[5].texts.push_back(std::move(elapsed));
        columns[6].numbers.push_back(po);
    };
    const std::uint16_t rowCount = rows.GetRowCount();
    // Each row and each reading gives at most one line, so the sum is an upper bound.
    for (auto& column : columns) column.numbers.reserve(std::size_t{rowCount} + readingCount);

    // k only moves forward, so a reading is used once, and lastMinute is the minute of the last
    // line written. Rows at minutes 10 and 20 with readings at 5, 10 and 15 give lines at 5, 10,
    // 15 and 20; the reading at 10 shares the row's line. The elapsed texts are then blank,
    // "0005", "0005" and "0005".
    std::uint32_t k = 0;
    int lastMinute = 0;
    for (std::uint16_t r = 0; r < rowCount; ++r) {
        const CPressureData& row = rows.GetRow(r);
        // Skipping before the readings are looked at leaves k and lastMinute alone: readings due
        // before an excluded row wait for the next kept row, and elapsed time still counts from
        // the last line shown.
        if (row.IsAssigned(excluded)) continue;
        const int minute = row.ElapsedMinutes;
        for (; k < readingCount; ++k) {
            // Whole minutes, cut and not rounded: 119999 ms is minute 1.
            const int m = static_cast<int>(readingTimes[k] / kIsoMsPerMinute);
            // Readings from the row's minute on wait for this row or a later one, so those after
            // the last kept row are not listed. With data kind 1 nothing waits: all readings come
            // before the first kept row.
            if (m >= minute && dataKind != 1) break;
            // A reading has no point values; NaN keeps its cells apart from a true 0. Its elapsed
            // text stays blank while lastMinute is still 0, whereas a row's own line shows the
            // difference even then.
            numberLine(kIsoNaN, kIsoNaN, kIsoNaN, kIsoNaN, FormatMinutes(m),
                       lastMinute != 0 ? IsoTabFourDigits(m - lastMinute) : CStr(), absUnits.ToDisplay(readings[k]));
            lastMinute = m;
        }
        double po = kIsoNaN;
        // Takes one reading for the row's own minute. A second reading in that minute is left for
        // the next kept row, where it gets a line of its own if that row is later.
        if (k < readingCount && static_cast<int>(readingTimes[k] / kIsoMsPerMinute) == minute)
            po = absUnits.ToDisplay(readings[k++]);
        // The composition is worked out from this value before it is converted to display units.
        const double quantity = factorUsable ? row.GetPointValue(GAD::kQuantityColumn) * factor : kIsoNaN;
        numberLine(relUnits.ToDisplay(row.GetPointValue(GAD::kRelativeColumn)),
                   absUnits.ToDisplay(row.GetPointValue(GAD::kAbsoluteColumn)), quantityUnits.ToDisplay(quantity),
                   IsothermComposition(quantity, weight), FormatMinutes(minute), IsoTabFourDigits(minute - lastMinute),
                   po);
        lastMinute = minute;
    }

    // Without adsorptive data the isotherm counts as not corrected. A correction takes both the
    // relative pressure and the Po column out of the table.
    const bool corrected = adsorptive != nullptr && adsorptive->HasCompressibilityCorrection();
    const bool absolute = dataKind == 0 || rows.OmitsRelativeColumn();
    const bool composition = dataKind == 0 && tabularOptions[eIsoTabComposition] != 0;
    const SNumericFormat& relFormat = DPressureRel::Descriptor().format;
    const SNumericFormat& absFormat = DPressureAbs::Descriptor().format;
    const SNumericFormat& quantityFormat = DVolumeAds::Descriptor().format;
    // The numbers are moved out of the column, so a column can be added only once and must not be
    // read afterwards.
    auto addNumbers = [table](SIsoTabColumn& column, const CStr& title, const SNumericFormat& format) {
        auto data = CDataSetColumn::Create();
        data->SetValues(std::move(column.numbers));
        auto info = table->AddColumn(title, data);
        info->numericFormat = format;
        info->alignment = COLUMN_ALIGN_RIGHT;
    };
    auto addTexts = [table](SIsoTabColumn& column, const CStr& title) {
        auto data = CDataSetColumn::Create();
        data->ReserveCells(column.texts.size());
        for (CStr& text : column.texts) data->AddText(std::move(text));
        table->AddColumn(title, data)->alignment = COLUMN_ALIGN_RIGHT;
    };
    if (!corrected) addNumbers(columns[0], IsoTabTitle(res::IDS_ISO_TAB_COL_RELATIVE, relFormat.GetUnitLabel()), IsoTabFormat(relFormat));
    if (absolute) addNumbers(columns[1], IsoTabTitle(res::IDS_ISO_TAB_COL_ABSOLUTE, absFormat.GetUnitLabel()), IsoTabFormat(absFormat));
    addNumbers(columns[2],
               IsoTabTitle(res::IDS_ISO_TAB_COL_QUANTITY, quantityFormat.GetUnitLabel(),
                           volumeAdsMode != 0 ? CStr(u"/(m²/g)") : CStr()),
               IsoTabFormat(quantityFormat));
    // Composition has no quantity format to borrow, so it sets its own number format, and its
    // title carries the formatted molecular weight.
    if (composition) {
        SIsoTabColumn& column = columns[3];
        auto data = CDataSetColumn::Create();
        data->SetValues(std::move(column.numbers));
        auto info = table->AddColumn(IsoTabTitle(res::IDS_ISO_TAB_COL_COMPOSITION, DAdsorbateMolWeight(weight).Format()), data);
        info->SetColumnNumberFormat(3);
        info->alignment = COLUMN_ALIGN_RIGHT;
    }
    // An isotherm entered by hand has no times and no Po readings: a time or Po column that would
    // stay empty on every line is left out rather than headed over nothing.
    const bool timed = std::any_of(columns[4].texts.begin(), columns[4].texts.end(), [](const CStr& t) { return !t.IsEmpty(); });
    // NaN is the mark for no reading, and it must be tested with isnan because it compares unequal
    // even to itself. The scan has to come before the column is moved into the table.
    const bool poRead =
        std::any_of(columns[6].numbers.begin(), columns[6].numbers.end(), [](double po) { return !std::isnan(po); });
    if (tabularOptions[eIsoTabTime] != 0 && timed) addTexts(columns[4], CStr(res::IDS_ISO_TAB_COL_TIME));
    // Depends on the option alone, since each kept row writes an elapsed text.
    if (tabularOptions[eIsoTabElapsed] != 0) addTexts(columns[5], CStr(res::IDS_ISO_TAB_COL_ELAPSED));
    if (!corrected && poRead)
        addNumbers(columns[6], IsoTabTitle(res::IDS_ISO_TAB_COL_PO, absFormat.GetUnitLabel()), IsoTabFormat(absFormat));

    if (factorUsable) return table;
    // Why the quantities are blank, under the table; the path is an argument, never a format.
    CReportTextData* notice = page.AddTextItem();
    CStr text(res::IDS_ISO_NO_FACTOR);
    text += dataSet.GetSampleFile().GetCompactPath(54);
    notice->SetText(CTableCellText(std::move(text)));
    notice->SetRect(MakeItemRect(75, 0, 775, 25), true);
    notice->SetHeightForLines(1);
    notice->PlaceBelow(table, 6);
    return notice;
}
