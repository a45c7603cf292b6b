// The calculation side of the DFT report kinds: building each data set's input, running the
// fits of a report (all data sets at once, or one fit per call while an interactive window
// drives it), the calculation lists, and the second sample of the dual-model fit.

#include "foundation/CFileSpec.h"
#include "foundation/MessageFormat.h"
#include "reporttypes/dft/models/CDFTModelList.h"
#include "reporttypes/dft/report/CDFTReportType.h"
#include "resources/ids/DFTReport.h"
#include "sampledocument/CGasAdsSample.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

// The second sample's points are collected under this id in DoPlotReport, while its exclusion
// flags are read under the report's own id.
constexpr ReportID kIsothermReportId = 102;

// The header of the installed model that names the same model as `spec`; a reset header when
// none does.
void FindInstalledModel(const CDFTModelSpecBase& spec, CDFTModelSpecBase& header) {
    // A negative index or a null list entry leaves `header` untouched. The result is a reset
    // header only because BuildCalcInput passes fields of a newly constructed input, so do not
    // call this with a header that is already filled.
    const CDFTModelList& list = CDFTModelList::Instance();
    const int index = list.Find(spec);
    if (index >= 0 && list[static_cast<std::size_t>(index)]) header.Assign(*list[static_cast<std::size_t>(index)]);
}

CStr FormatTwo(unsigned id, const CStr& first, const CStr& second) {
    CStr text;
    text.AssignFormat(FormatFromResource(id) % first % second);
    return text;
}

CStr Number(double value) {
    CStr text;
    text.AssignFormat(boost::wformat(L"%.2f") % value);
    return text;
}

} // namespace

bool CDFTReportType::SecondSampleExists() const {
    const CFileSpec spec(m_secondSampleFile);
    if (!spec.Exists()) return false;
    // The path comes from a stored file: a device, FIFO or folder behind it counts as missing.
    std::error_code error;
    // The error_code overload reports failure by returning false, so a path that cannot be queried
    // counts as missing instead of throwing out of a report run.
    return std::filesystem::is_regular_file(spec.GetSystemPath(), error);
}

std::unique_ptr<CGasAdsSample> CDFTReportType::LoadSecondSample() const {
    if (!SecondSampleExists()) return nullptr;
    // The unique_ptr takes ownership at once, so a sample that fails to open is destroyed on the
    // early return below. The cast is unchecked and relies on the factory returning a
    // CGasAdsSample.
    std::unique_ptr<CGasAdsSample> sample(
        static_cast<CGasAdsSample*>(CreateGasAdsSample(CFileSpec(m_secondSampleFile), 2)));
    if (!sample || !sample->IsOpen()) return nullptr;
    return sample;
}

// Gathers what MakeDFTCalc needs for one data set. Smoothing, model, branch and range come from
// the report settings stored with that data set (`own`), so overlaid samples can each be fitted
// with different choices. Each early return leaves the remaining fields at their constructed
// values, and the calculation's status then tells what is wrong.
void CDFTReportType::BuildCalcInput(CDFTCalcInput& input, const GAD& dataSet) {
    auto* own = dynamic_cast<CDFTReportType*>(dataSet.FindReportType(GetReportId()));
    if (!own) return;
    input.m_regParam = own->m_regularization.GetValue();
    input.m_logSmoothingFlag = own->m_regularization.m_logSmoothing != 0;
    input.m_gas1 = dataSet.gasName;
    input.m_temperature1 = dataSet.analysisTemperature;
    FindInstalledModel(own->m_model, input.m_model1);

    // True for eBranchBoth as well: that case starts from the desorption points and gets its
    // adsorption points added further down.
    const bool desorption = own->m_branch != eBranchAdsorption;
    dataSet.CollectPointColumns(input.m_pressures1, input.m_amounts1, GAD::kRelativeColumn, GetReportId(), own->range,
                                desorption ? GAD_DESORPTION : GAD_ADSORPTION);
    // Desorption runs from high to low pressure, so both columns are turned round to ascend. They
    // must be reversed together to keep each amount with its pressure, and the joining step below
    // relies on front() being the lowest pressure.
    if (desorption) {
        std::reverse(input.m_pressures1.begin(), input.m_pressures1.end());
        std::reverse(input.m_amounts1.begin(), input.m_amounts1.end());
    }
    if (own->m_branch == eBranchBoth) {
        // The adsorption branch up to the lowest desorption pressure (that point included).
        CPressureRange below(own->range);
        // With desorption points at 0.30, 0.60 and 0.95 after the reversal, an upper limit of 0.99
        // is cut to 0.30. A limit already below 0.30 stays, and without any desorption points the
        // adsorption branch keeps the full range.
        if (!input.m_pressures1.empty() && below.GetUpperLimit() > input.m_pressures1.front())
            below.SetUpperLimit(input.m_pressures1.front());
        std::vector<double> pressures;
        std::vector<double> amounts;
        dataSet.CollectPointColumns(pressures, amounts, GAD::kRelativeColumn, GetReportId(), below, GAD_ADSORPTION);
        // Inserted in front because these pressures lie at or below the first desorption one,
        // which keeps the joined column ascending.
        input.m_pressures1.insert(input.m_pressures1.begin(), pressures.begin(), pressures.end());
        input.m_amounts1.insert(input.m_amounts1.begin(), amounts.begin(), amounts.end());
        // A fit over both branches ends here, so it never takes in a second sample, even for a
        // dual model.
        return;
    }
    if (!IsDualModel()) return;
    std::unique_ptr<CGasAdsSample> second = own->LoadSecondSample();
    if (!second) return;
    // `data` is built on the sample's raw pointer. `second` is declared first and therefore
    // destroyed last, and that order has to stay.
    GAD data(second.get());
    // A nonzero result means failure. The second gas, temperature, model and points then all stay
    // unset.
    if (second->FillDataSet(data) != 0) return;
    input.m_temperature2 = data.analysisTemperature;
    input.m_gas2 = data.gasName;
    FindInstalledModel(own->m_secondModel, input.m_model2);
    // The second sample contributes adsorption points only, whichever branch the first one uses.
    data.CollectPointColumns(input.m_pressures2, input.m_amounts2, GAD::kRelativeColumn, GetReportId(), m_secondRange,
                             GAD_ADSORPTION);
}

// With `presetSmoothing`, the preset number is the current length of the smoothing series: when
// three fits are stored, this one uses preset 3. The caller must therefore append each result
// before asking for the next.
std::shared_ptr<const CDFTCalc> CDFTReportType::Compute(const GAD& dataSet, bool presetSmoothing) {
    CDFTCalcInput input;
    BuildCalcInput(input, dataSet);
    if (presetSmoothing)
        input.m_regParam = m_regularization.GetPresetValue(static_cast<std::uint32_t>(m_smoothingSeries.size()));
    return MakeDFTCalc(input);
}

bool CDFTReportType::DoPlotReport(GADList& list, std::int32_t count) {
    // A non-interactive run starts afresh on each call. An interactive one does so only when
    // nothing has been calculated yet or the previous run is complete; the calls in between must
    // keep the partial lists they are extending.
    const bool restart = !IsInteractive() || IsCalculationComplete(list) || HasNoCalculation();
    if (restart) {
        // The messages part shows this run's texts only: a failure of a run before is no
        // longer true. The notices go with the texts they headed.
        ClearErrors();
        m_lastNotice = CStr();
        std::fill(m_reportedFiles.begin(), m_reportedFiles.end(), CStr());
    }
    // Data sets are addressed with 16-bit indices, hence the upper limit. The test stands after
    // ClearErrors so that its message survives, and before ClearCalculations so that a bad count
    // leaves earlier results in place.
    if (count <= 0 || count > 65535) {
        AddNoSampleDataError();
        return false;
    }
    if (restart) {
        ClearCalculations();
        // Cleared before the file is looked at, so a second sample that is now missing or
        // unreadable leaves no points or label from the previous run.
        m_secondPoints.RemoveAll();
        m_secondSampleLabel = CStr();
        std::fill(m_secondExcluded.begin(), m_secondExcluded.end(), std::uint16_t{0});
        if (IsDualModel() && SecondSampleExists()) {
            if (std::unique_ptr<CGasAdsSample> second = LoadSecondSample()) {
                GAD data(second.get());
                if (second->FillDataSet(data) == 0) {
                    m_secondSampleLabel = data.GetDataSetLabel();
                    data.CollectPointsForReport(m_secondPoints, GAD::kRelativeColumn, kIsothermReportId, data.range,
                                                GAD_ADSORPTION, false);
                    GADFlagVector flags;
                    data.GetExclusionFlags(true, GetReportId(), flags);
                    m_secondExcluded.assign(flags.begin(), flags.end());
                }
            }
        }
    }
    m_showMessages = 0;
    m_showSubReports = 1;

    // One fit per call. With two data sets, the first two calls fit data sets 0 and 1, and the
    // following calls fit data set 0 once for each smoothing preset until the series is full. The
    // return value is true whether or not a fit succeeded; its status travels with the stored
    // calculation.
    if (IsInteractive()) {
        if (m_results.size() < static_cast<std::size_t>(count)) {
            m_results.push_back(Compute(list.GetAt(static_cast<std::uint16_t>(m_results.size())), false));
            return true;
        }
        if (m_smoothingSeries.size() >= kSmoothingSeriesCount) return true;
        m_smoothingSeries.push_back(Compute(list.GetAt(0), true));
        return true;
    }

    for (std::int32_t i = 0; i < count; ++i) {
        const GAD& dataSet = list.GetAt(static_cast<std::uint16_t>(i));
        if (i == 0) {
            const CStr notice(res::IDS_DFT_CALC_NOTICE);
            if (m_lastNotice != notice) {
                AddErrorText(notice);
                m_lastNotice = notice;
            }
            if (CDFTModelList::Instance().empty()) AddErrorMessage(res::IDS_DFT_NO_MODELS);
        } else {
            const CStr file = CStr(res::IDS_DFT_OVERLAY_PREFIX) + dataSet.GetSampleFile().GetCompactPath(54);
            // Several data sets may come from one file, and its heading should appear once. An
            // empty entry in m_reportedFiles is a free slot, so a new name goes into the first
            // empty one.
            if (std::find(m_reportedFiles.begin(), m_reportedFiles.end(), file) == m_reportedFiles.end()) {
                AddErrorMessage(res::IDS_DFT_OVERLAY_RESULTS);
                AddErrorText(file);
                const auto empty = std::find_if(m_reportedFiles.begin(), m_reportedFiles.end(),
                                                [](const CStr& entry) { return entry.IsEmpty(); });
                if (empty != m_reportedFiles.end()) *empty = file;
            }
        }
        CDFTCalcInput input;
        BuildCalcInput(input, dataSet);
        std::shared_ptr<const CDFTCalc> calc = MakeDFTCalc(input);
        // Failed calculations are stored too, so that position i in m_results keeps matching data
        // set i in the list.
        m_results.push_back(calc);
        if (!calc->IsOk()) {
            m_showMessages = 1;
            AddErrorText(GetFailureText(calc->GetStatus(), &input));
            // Without a result for the main data set there is nothing to draw, so the sub-reports
            // are hidden and the overlays are not fitted. A failed overlay only adds its message
            // and the loop goes on.
            if (i == 0) {
                m_showSubReports = 0;
                return true;
            }
        } else if (calc->GetStatus() == CDFTCalc::eCalcEqualGridValues) {
            m_showMessages = 1;
            AddErrorText(FormatTwo(res::IDS_DFT_EQUAL_GRID, input.m_model1.m_identifier, input.m_model1.m_modelFile));
        }
    }
    return true;
}

// `input` may be null; gases then read as empty and temperatures as 0.00. Codes without a text of
// their own give an empty string.
CStr CDFTReportType::GetFailureText(std::int32_t code, const CDFTCalcInput* input) const {
    switch (code) {
    case CDFTCalc::eCalcNoModel:
    case CDFTCalc::eCalcBadKernel: {
        // A report that never had a model chosen names none: say what to choose.
        if (m_model.m_identifier.IsEmpty()) return CStr(res::IDS_DFT_NO_MODEL_CHOSEN);
        CStr text;
        // The name is taken from the report's chosen model, since the header in `input` stays
        // reset when no installed model matches.
        text.AssignFormat(FormatFromResource(res::IDS_DFT_MODEL_UNAVAILABLE) % m_model.m_identifier);
        return text;
    }
    case CDFTCalc::eCalcNoMatch: return CStr(res::IDS_DFT_NO_MATCH);
    case CDFTCalc::eCalcNoAmount: return CStr(res::IDS_DFT_NO_AMOUNT);
    case CDFTCalc::eCalcAmountsFlat: return CStr(res::IDS_DFT_AMOUNTS_FLAT);
    case CDFTCalc::eCalcAmountsFall: return CStr(res::IDS_DFT_AMOUNTS_FALL);
    case CDFTCalc::eCalcGasMismatch:
        return FormatTwo(res::IDS_DFT_GAS_MISMATCH, input ? input->m_gas1 : CStr(), input ? input->m_model1.m_gas : CStr());
    case CDFTCalc::eCalcTemperatureMismatch:
        return FormatTwo(res::IDS_DFT_TEMPERATURE_MISMATCH, Number(input ? input->m_temperature1 : 0.0),
                         Number(input ? input->m_model1.m_bathTemperature : 0.0));
    case CDFTCalc::eCalcSecondGasMismatch:
        return FormatTwo(res::IDS_DFT_SECOND_GAS_MISMATCH, input ? input->m_gas2 : CStr(),
                         input ? input->m_model2.m_gas : CStr());
    case CDFTCalc::eCalcSecondTemperatureMismatch:
        return FormatTwo(res::IDS_DFT_SECOND_TEMPERATURE_MISMATCH, Number(input ? input->m_temperature2 : 0.0),
                         Number(input ? input->m_model2.m_bathTemperature : 0.0));
    default: return CStr();
    }
}

bool CDFTReportType::IsCalculationComplete(const GADList& list) const {
    // The max keeps a negative sample count from turning into a huge unsigned number.
    return m_results.size() == static_cast<std::size_t>(std::max(0, GetSampleCount(list)))
           && m_smoothingSeries.size() == kSmoothingSeriesCount;
}

// An index past the list, or an empty slot, is answered with a calculation on a default input, so
// callers can ask for its status or values without testing the index first.
std::shared_ptr<const CDFTCalc> CDFTReportType::GetCalc(std::size_t index) const {
    if (index < m_results.size() && m_results[index]) return m_results[index];
    return MakeDFTCalc(CDFTCalcInput());
}

std::shared_ptr<const CDFTCalc> CDFTReportType::GetSmoothingCalc(std::size_t index) const {
    if (index < m_smoothingSeries.size() && m_smoothingSeries[index]) return m_smoothingSeries[index];
    return MakeDFTCalc(CDFTCalcInput());
}

void CDFTReportType::ClearCalculations() {
    m_results.clear();
    m_smoothingSeries.clear();
}

void CDFTReportType::DropLastSmoothingCalc() {
    // Compute picks the preset from the series length, so after this the next interactive call
    // fits the same preset again.
    if (!m_smoothingSeries.empty()) m_smoothingSeries.pop_back();
}

// Switches the main result to a smoothing fit that is already stored, without a new calculation.
// Only entry 0 is replaced because the series is fitted on data set 0. Nothing happens while the
// series has not yet reached the chosen index.
void CDFTReportType::ApplySmoothingChoice() {
    const std::size_t index = m_regularization.GetIndex();
    if (m_results.empty() || index >= m_smoothingSeries.size()) return;
    if (GetCalc(0)->GetRegParam() != m_regularization.GetValue()) m_results[0] = m_smoothingSeries[index];
}

// Looks only at presets whose fits are already stored; with none, the current choice is returned.
// If presets 1 and 2 were 0.01 and 0.1, a value of 0.03 would be 0.02 from the first and 0.07 from
// the second, giving index 1. On a tie the lower index stays, as the comparison is strict.
int CDFTReportType::NearestSmoothingIndex(double value) const {
    int answer = m_regularization.GetIndex();
    double best = -1000.0;
    for (std::uint32_t i = 0; i < kSmoothingSeriesCount && i < m_smoothingSeries.size(); ++i) {
        // Index 0 is compared as 1e-6 and not through GetPresetValue.
        const double candidate = i == 0 ? 1e-6 : m_regularization.GetPresetValue(i);
        if (std::fabs(value - best) > std::fabs(value - candidate)) {
            answer = static_cast<int>(i);
            best = candidate;
        }
    }
    return answer;
}
