// The copies a sample script job takes on the GUI thread.

#include "udr/SampleScript.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/CGasCompressibilityBase.h"
#include "conditions/CGasCollFreespace.h"
#include "conditions/CPoAndT.h"
#include "conditions/CScanData.h"
#include "reporttypes/mesopore/distributions/CImportedPoreDistribution.h"
#include "reporttypebase/CReportType.h"
#include "reporttypebase/GADList.h"
#include "sample/CImportedPoreDataSet.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sample/CReportOptionsSubset.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsSample.h"

#include <cmath>
#include <type_traits>
#include <variant>

namespace NGasAds {

namespace {

constexpr ReportID kOwnReportId = 124;
// The report kinds hand results for the first 26 data sets only.
constexpr int kResultDataSets = 26;
// Used when the sample has no collected data, or when that data returns no source for the ambient
// temperature.
constexpr double kDefaultAmbient = 298.0;

// Null when the data set has no sample or its sample is of another class, so callers test the
// result before using it.
CGasAdsSample* SampleOf(const GAD& dataSet) { return dynamic_cast<CGasAdsSample*>(dataSet.GetSample()); }

// Spreads the points into one list per field, in the order of the points. The switch on the
// field's kind creates the key before any point is read, so a script finds the field with an empty
// list even when there are no points.
void AddScanData(CPyScript::SData& data, const std::vector<ScanPoint>& points) {
    for (std::size_t f = 0; f < kScanFields.size(); ++f) {
        const std::string key(kScanFields[f].key);
        switch (kScanFields[f].kind) {
        case EScanFieldKind::Real: data.scanNumbers[key]; break;
        case EScanFieldKind::Flag: data.scanFlags[key]; break;
        default: data.scanIntegers[key]; break;
        }
        for (const ScanPoint& point : points) {
            const ScanFieldValue value = GetScanField(point, f);
            std::visit(
                [&](auto v) {
                    using V = decltype(v);
                    // The value's own type picks the map here, while the switch above went by the
                    // field's kind. The two have to agree, or a field would show up in two maps,
                    // one of them with an empty list. Signed 64-bit values are stored modulo 2^64,
                    // so -1 becomes 18446744073709551615.
                    if constexpr (std::is_same_v<V, double>)
                        data.scanNumbers[key].push_back(v);
                    else if constexpr (std::is_same_v<V, bool>)
                        data.scanFlags[key].push_back(v);
                    else if constexpr (std::is_same_v<V, std::int64_t>)
                        data.scanIntegers[key].push_back(static_cast<std::uint64_t>(v));
                    else  // the 32-bit counts, zero-extended
                        data.scanIntegers[key].push_back(static_cast<std::uint32_t>(v));
                },
                value);
        }
    }
}

} // namespace

// Treats the warm value as Vw + Vc and the cold one as Vw + Vc * ambient / analysis, and solves
// for that last term. With warm 10, cold 30, ambient 300 and analysis 75, b = 20 / (1 - 0.25) =
// 26.67, which leaves 3.33 for the warm part.
double ColdPartOfFreeSpace(double warm, double cold, double ambientTemperature, double analysisTemperature) {
    // Equal temperatures would make the divisor below zero; the whole free space then counts as
    // cold.
    if (std::fabs(analysisTemperature - ambientTemperature) < 1e-6) return cold;
    const double b = (cold - warm) / (1.0 - analysisTemperature / ambientTemperature);
    // The part is kept between 0 and the cold free space. Warm 10 and cold 45 at the temperatures
    // above give 46.67, cut to 45; a cold value below the warm one gives a negative b, raised to
    // 0.
    const double part = b <= cold ? b : cold;
    return part < 0.0 ? 0.0 : part;
}

// Works without a sample too: the numbers that come from it fall back to defaults, while the
// points and the other values are still read from the data set itself.
std::shared_ptr<CPyScript::SData> CPyScript::MakeSampleData(const GAD& dataSet, const CPressureRange& range) {
    auto data = std::make_shared<SData>();
    CGasAdsSample* sample = SampleOf(dataSet);
    CGasAdsCollectedData* collected = sample ? sample->GetGasAdsCollectedData() : nullptr;
    const CSampleInformationBase* info = sample ? sample->GetSampleInformation() : nullptr;

    double ambient = kDefaultAmbient;
    if (collected) {
        // Has to come before the cold part is computed from these two fields. Without collected
        // data both stay 0, and so do the two parts.
        collected->GetFreeSpaceValues(data->warmFreeSpace, data->coldFreeSpace, true);
        if (const auto source = collected->GetPoAndTSource()) ambient = source->GetAmbientTemperature();
    }
    const double analysis = dataSet.analysisTemperature;
    const double coldPart = ColdPartOfFreeSpace(data->warmFreeSpace, data->coldFreeSpace, ambient, analysis);

    auto& numbers = data->numbers;
    numbers["ambient temperature"] = ambient;
    numbers["analysis temperature"] = analysis;
    numbers["warm freespace"] = data->warmFreeSpace;
    numbers["cold freespace"] = data->coldFreeSpace;
    numbers["cold part of analysis freespace"] = coldPart;
    // Taken as the remainder, so the two parts add up to the cold free space.
    numbers["warm part of analysis freespace"] = data->coldFreeSpace - coldPart;
    // The one key that depends on the sample: it is absent, not 0, when the condition fails.
    if (collected && collected->IsRefPropModel())
        numbers["qrmx upper stem volume"] = collected->GetFreeSpaceSection().GetUpperStemVolume().Get();
    numbers["sample mass"] = info ? info->GetSampleMass().Get() : 0.0;
    numbers["sample density"] = info ? info->massInfo.density.Get() : 0.0;
    const CAnalysisCondAdsorptiveData* adsorptive = sample ? sample->GetAdsorptiveData() : nullptr;
    numbers["molecular weight"] = adsorptive ? adsorptive->GetData().MolecularWeight.Get() : 0.0;
    numbers["molecular csa"] = dataSet.crossSectionalArea;
    numbers["hard sphere diameter"] = dataSet.adsorptiveValue;
    numbers["density conversion factor"] = dataSet.densityFactor;
    data->texts["analysis gas"] = dataSet.gasName;
    data->texts["sample description"] = info ? info->GetUserValue(1) : CStr();

    // Points: the adsorption rows, then the desorption rows, each with its own exclusion mark.
    // With the turning point counted in both branches the desorption marks begin at that point,
    // so the first is passed over.
    const CPressureTable& rows = dataSet.points;
    const std::uint32_t rowCount = rows.GetCount();
    const CGasCompressibilityBase* model = sample ? sample->GetGasModel() : nullptr;
    // The range's mode decides whether its limits are compared with the relative or the absolute
    // pressure.
    const std::uint32_t rangeColumn = range.GetMode() != 0 ? GAD::kRelativeColumn : GAD::kAbsoluteColumn;
    // Appends one value to each of the five lists or to none, so an index means the same point in
    // all of them. The result tells whether the point was taken.
    auto take = [&](std::uint32_t r, bool excluded) {
        if (excluded) return false;
        const CPressureData& row = rows.GetRow(static_cast<std::uint16_t>(r));
        if (!range.Contains(row.GetPointValue(rangeColumn))) return false;
        const double absolute = row.GetPointValue(GAD::kAbsoluteColumn);
        data->relativePressures.push_back(row.GetPointValue(GAD::kRelativeColumn));
        data->absolutePressures.push_back(absolute);
        data->quantitiesAdsorbed.push_back(row.GetPointValue(GAD::kQuantityColumn));
        data->quantitiesDosed.push_back(row.GetPointValue(2));
        data->compressibilityFactors.push_back(model ? model->EvaluateBelowSaturation(absolute, analysis) : 1.0);
        return true;
    };
    GADFlagVector marks;
    dataSet.GetExclusionFlags(true, kOwnReportId, marks);
    // A count larger than the table is cut to the rows that exist.
    const std::uint32_t adsorptionRows = std::min<std::uint32_t>(dataSet.adsorptionCount, rowCount);
    // An adsorption row beyond the end of the marks counts as not excluded. Adsorption points go
    // in first, so adsorptionCount is also the index of the first desorption point in the lists.
    for (std::uint32_t r = 0; r < adsorptionRows; ++r)
        if (take(r, r < marks.GetCount() && marks[r] != 0)) ++data->adsorptionCount;
    dataSet.GetExclusionFlags(false, kOwnReportId, marks);
    // With 40 adsorption and 20 desorption points in 59 rows, the sum 60 differs from 59 and
    // shared is 1: row 40 reads marks[1] and row 58 reads marks[19]. With 60 rows shared is 0 and
    // row 40 reads marks[0].
    const std::uint32_t shared =
        std::uint32_t{dataSet.adsorptionCount} + dataSet.desorptionCount != rowCount ? 1u : 0u;
    // Unlike the adsorption loop, this one stops where the marks end.
    for (std::uint32_t k = 0; adsorptionRows + k < rowCount && k + shared < marks.GetCount(); ++k)
        take(adsorptionRows + k, marks[k + shared] != 0);

    if (collected) AddScanData(*data, collected->GetScanData().ReadScanPoints());
    else AddScanData(*data, {});
    return data;
}

CPyScript::CPyScript(std::shared_ptr<CUDRSubReport> output, const CStr& name, const ReferencedReports& referenced,
                     const CPressureRange& range, const GADList& list, std::int16_t count, const CStr& script)
    : CUDRScriptBase(std::move(output), name, script) {
    // Never past the list, whatever count the caller asked for.
    const int n = std::min<int>(count, static_cast<int>(list.GetCount()));
    // Null only for an empty list, where n is at most 0 and the loop that dereferences it does not
    // run.
    const GAD* first = list.GetCount() > 0 ? &list.GetAt(0) : nullptr;
    for (int i = 0; i < n; ++i) {
        const GAD& dataSet = list.GetAt(static_cast<std::uint16_t>(i));
        // Skipping before either push keeps m_data and m_results the same length, which
        // FillInputData requires.
        if (!dataSet.GetSample()) continue;
        m_data.push_back(MakeSampleData(dataSet, range));
        std::vector<std::shared_ptr<SReportResults>> results;
        for (const SReferencedReport& entry : referenced) {
            auto record = std::make_shared<SReportResults>(entry.shortName);
            // Report types are looked up on the first data set and asked by list position, not by
            // index in m_data. If entry 1 has no sample, entry 2 asks for results 2 but lands at
            // m_data[1].
            if (CReportType* kind = first->FindReportType(entry.id); kind && i < kResultDataSets)
                kind->AddScriptResults(*record, i);
            // Added even when the report type was not found or i is past the limit, so the
            // report's name still reaches the script, with nothing under it.
            results.push_back(std::move(record));
        }
        m_results.push_back(std::move(results));
    }
    CGasAdsSample* sample = first ? SampleOf(*first) : nullptr;
    const CReportOptionsSubset* options = sample ? sample->GetReportOptions() : nullptr;
    if (!options) return;
    const CImportedPoreDataSetList& imported = options->GetImportedPoreData();
    const std::size_t distributions = std::min<std::size_t>(imported.CountImportedPoreDistributions(), CImportedPoreDataSetList::kMaxDataSets);
    for (std::size_t k = 0; k < distributions; ++k) {
        const CImportedPoreDataSet& set = imported.GetImportedPoreDistribution(k);
        CNumVector<double> x, y;
        CImportedPoreDistribution(set).GetIncrementCurve(x, y);
        m_imported.push_back(std::make_shared<SReportResults>(CStr(u"imported data"), set.m_name,
                                                              std::vector<double>(x.begin(), x.end()),
                                                              std::vector<double>(y.begin(), y.end())));
    }
}

CPyScript::~CPyScript() = default;

} // namespace NGasAds
