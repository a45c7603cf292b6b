// The t-plot run over a report's data sets: each data set's input for the kernel (its own
// sample's settings, the total area from the running kind's source), one shared kernel record
// a data set, and the notices and messages of the run.

#include "reporttypebase/AmountTrend.h"
#include "reporttypebase/GAD.h"
#include "reporttypes/surface/bet/CBETReportType.h"
#include "reporttypes/surface/langmuir/CLangmuirReportType.h"
#include "reporttypes/surface/tplot/CTPlotReportType.h"
#include "resources/ids/TPlotReport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

// The area of the data set by a temporary copy of its sample's BET or Langmuir kind, owned by
// the running t-plot; the sample's own kind and file stay untouched. 0 without such a kind.
template <class Kind>
double TPlotAreaFromKind(const CTPlotReportType& running, const GAD& dataSet, ReportID id) {
    const CReportType* own = dataSet.FindReportType(id);
    if (!own) return 0.0;
    std::unique_ptr<CReportTypeBase> copy(own->Clone(const_cast<CTPlotReportType*>(&running)));
    auto* kind = dynamic_cast<Kind*>(copy.get());
    if (!kind) return 0.0;
    double area = 0.0;
    if constexpr (std::is_same_v<Kind, CBETReportType>)
        area = kind->ComputeSurfaceArea(dataSet);
    else
        area = kind->GetSurfaceArea(dataSet);
    return std::isfinite(area) ? area : 0.0;
}

// Why the amounts of the points the line was fitted through hold no line of a sample (status
// Fitted when they do): none above 0, or a fall past a plateau's settling. The film thickens as
// the pressure rises, so the thickness orders them as the pressure would.
CTPlotCalc::EStatus TPlotAmountsStatus(const CTPlotCalc& calc) {
    const std::size_t n = std::min(calc.m_Thicknesses.GetCount(), calc.m_Quantities.GetCount());
    const auto thickness = [&](std::size_t i) {
        const auto k = static_cast<std::uint32_t>(i);
        return calc.m_Quantities[k] >= 0.0 ? calc.m_Thicknesses[k] : std::numeric_limits<double>::quiet_NaN();
    };
    const auto amount = [&](std::size_t i) { return calc.m_Quantities[static_cast<std::uint32_t>(i)]; };
    switch (AmountTrendOver(n, thickness, amount, calc.m_ThicknessMin, calc.m_ThicknessMax)) {
    case EAmountTrend::None: return CTPlotCalc::NoAmount;
    case EAmountTrend::Falling: return CTPlotCalc::AmountsFall;
    case EAmountTrend::Flat:
    case EAmountTrend::Settles:
    case EAmountTrend::Rises: break;
    }
    return CTPlotCalc::Fitted;
}

} // namespace

std::shared_ptr<CTPlotCalc> MakeTPlotCalc(const STPlotInput& input) { return std::make_shared<CTPlotCalc>(input); }

const CTPlotCalc& CTPlotReportType::GetCalc(std::size_t index) const {
    static const CTPlotCalc defaultCalc;
    if (index >= m_Calcs.size() || !m_Calcs[index]) return defaultCalc;
    return *m_Calcs[index];
}

void CTPlotReportType::CollectInput(STPlotInput& input, const GAD& dataSet) {
    const auto* own = dynamic_cast<const CTPlotReportType*>(dataSet.FindReportType(kReportId));
    if (!own) return;
    std::vector<double> pressures, quantities;
    dataSet.CollectPointColumns(pressures, quantities, GAD::kRelativeColumn, GetReportId(), own->range, GAD_ADSORPTION);
    // A pressure or quantity that is not a number, or infinite, is left out as a negative one is.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pressures.size(); ++i) {
        if (!std::isfinite(pressures[i]) || !std::isfinite(quantities[i])) continue;
        pressures[kept] = pressures[i];
        quantities[kept++] = quantities[i];
    }
    pressures.resize(kept);
    quantities.resize(kept);
    input.m_Pressures = CNumVector<double>(static_cast<std::uint32_t>(pressures.size()), pressures.data());
    input.m_Quantities = CNumVector<double>(static_cast<std::uint32_t>(quantities.size()), quantities.data());
    input.m_DensityFactor = dataSet.densityFactor;
    input.m_Thickness = &own->GetSelectedEquation();
    input.m_ThicknessMin = own->m_TPlotParams[ThicknessMin];
    input.m_ThicknessMax = own->m_TPlotParams[ThicknessMax];
    // A limit that is not a number, or infinite, fits nothing rather than everything.
    if (!std::isfinite(input.m_ThicknessMin) || !std::isfinite(input.m_ThicknessMax))
        input.m_ThicknessMin = input.m_ThicknessMax = std::numeric_limits<double>::quiet_NaN();
    input.m_CorrectionFactor = own->m_TPlotParams[CorrectionFactor];
    input.m_TotalArea = 0.0;
    switch (m_TotalAreaSource) {
    case EnteredArea: input.m_TotalArea = m_EnteredArea.Get(); break;
    case BETArea: input.m_TotalArea = TPlotAreaFromKind<CBETReportType>(*this, dataSet, CBETReportType::kReportId); break;
    default:
        input.m_TotalArea = TPlotAreaFromKind<CLangmuirReportType>(*this, dataSet, CLangmuirReportType::kReportId);
        break;
    }
    // An entered area that is not a number is no usable total area.
    if (!std::isfinite(input.m_TotalArea)) input.m_TotalArea = 0.0;
}

bool CTPlotReportType::DoPlotReport(GADList& list, std::int32_t count) {
    if (!AcceptsDataSetCount(count)) return false;
    m_Calcs.clear();
    return RunDataSets(list, count, m_Failed, m_DataSetFailed, [this](const GAD& dataSet, std::size_t i) {
        AddDataSetHeading(dataSet, i, m_PrimaryNotice, m_OverlayNotices);
        STPlotInput input;
        // Every figure of the fit is a volume or an area by way of the density factor.
        if (!AcceptsDensityFactor(dataSet)) {
            m_Calcs.push_back(std::make_shared<CTPlotCalc>());
            return EDataSetOutcome::Failed;
        }
        CollectInput(input, dataSet);
        m_Calcs.push_back(MakeTPlotCalc(input));
        CTPlotCalc& calc = *m_Calcs.back();
        if (calc.m_Status == CTPlotCalc::Fitted || calc.m_Status == CTPlotCalc::FittedWithoutTotalArea) {
            const CTPlotCalc::EStatus refused = TPlotAmountsStatus(calc);
            if (refused != CTPlotCalc::Fitted) calc.Withdraw(refused);
        }
        const std::int32_t status = calc.m_Status;
        if (status == CTPlotCalc::Fitted) {
            AddResultNotice(m_ResultNotice);
            return EDataSetOutcome::Usable;
        }
        switch (status) {
        case CTPlotCalc::FittedWithoutTotalArea:
            AddErrorMessage(m_TotalAreaSource != BETArea ? res::IDS_TPLOT_NO_TOTAL_AREA : res::IDS_TPLOT_NO_BET_AREA);
            break;
        case CTPlotCalc::NotComputed:
        case CTPlotCalc::TooFewPointsInRange: AddErrorMessage(res::IDS_TPLOT_TOO_FEW_IN_RANGE); break;
        case CTPlotCalc::TooFewPoints: AddErrorMessage(res::IDS_TPLOT_TOO_FEW_POINTS); break;
        case CTPlotCalc::NoThicknessFunction: AddErrorMessage(res::IDS_TPLOT_NO_EQUATION); break;
        case CTPlotCalc::AmountsFall: AddErrorMessage(res::IDS_TPLOT_AMOUNTS_FALL); break;
        case CTPlotCalc::NoAmount: AddErrorMessage(res::IDS_TPLOT_NO_AMOUNT); break;
        case CTPlotCalc::OnePressure: AddErrorMessage(res::IDS_TPLOT_ONE_PRESSURE); break;
        default: break;
        }
        // Without a total area, or without a line over the range, a primary data set still makes
        // the report: its points and their thicknesses show why.
        const bool reportable = status == CTPlotCalc::FittedWithoutTotalArea || status == CTPlotCalc::TooFewPointsInRange
                                || status == CTPlotCalc::AmountsFall || status == CTPlotCalc::NoAmount
                                || status == CTPlotCalc::OnePressure;
        return reportable ? EDataSetOutcome::FailedGoesOn : EDataSetOutcome::Failed;
    });
}
