// The Dubinin run over a report's data sets: each data set's input (its own sample's ranges and
// methods, the running kind's exponent settings and affinity coefficients), the
// Dubinin-Radushkevich line, the Dubinin-Astakhov curve with its exponent search, the derived
// values and the pore-width distribution, and the notices and messages of the run.

#include "foundation/CFileSpec.h"
#include "foundation/MessageFormat.h"
#include "report/model/FitWeightedLine.h"
#include "reporttypebase/AmountTrend.h"
#include "reporttypebase/AnalysisTemperature.h"
#include "reporttypes/micropore/dubinin/CDubininReportType.h"
#include "resources/ids/DubininReport.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <span>
#include <vector>

namespace {

constexpr int kDubininPathLength = 54;
// 2.303 times the gas constant in kJ/(mol K).
constexpr double kDubininEnergyConstant = 0.01914808623;
constexpr double kDubininAvogadro = 6.02214129e23;
constexpr double kDubininMolarVolume = 2.2414e22;
// The Astakhov distribution's constant, for widths in angstrom.
constexpr double kDubininWidthConstant = 8969.0;
constexpr double kDubininSearchEnd = 7.62939454e-6;

const char16_t* const kDubininTooFewPoints =
    u"1011- (INTERNAL) Cannot calc. Dubinin values for a data set: less than 3 points.";
const char16_t* const kDubininExponentFailed =
    u"1013- (INTERNAL) Cannot calculate Astakhov exponent: Least Squares failed.";
const char16_t* const kDubininAstakhovTooFew =
    u"1015- (INTERNAL) Cannot calculate Dubinin-Astakhov: Fewer than 2 points.";
const char16_t* const kDubininRadushkevichFailed =
    u"1017- (INTERNAL) Cannot calculate Radushkevich: bad least squares data.";
const char16_t* const kDubininMemory = u"1002-  INTERNAL: Memory Exhausted Generating This Report";

// The overlay heading: the path is appended as text, never read as a format.
CStr DubininOverlayHeading(const GAD& dataSet) {
    return CStr(res::IDS_DUB_OVERLAY_PREFIX) + dataSet.GetSampleFile().GetCompactPath(kDubininPathLength);
}

// A coefficient that is not a number is as good as none: every energy would divide by it.
bool DubininAffinityUsable(double beta) { return beta != 0.0 && std::isfinite(beta); }

// A quantity whose logarithm is a point of either line: above 0 and finite.
bool DubininHasLogarithm(double y) { return y > 0.0 && std::isfinite(y); }

// Values above the logarithm of the largest double (and values that are not numbers) cannot be
// raised to a power of ten.
bool DubininFitUsable(const SLinearRegression& fit) {
    const double limit = std::log(std::numeric_limits<double>::max());
    return fit.valid != 0 && fit.slope <= limit && fit.intercept <= limit && fit.interceptError <= limit;
}

// What the amounts of a line's points give, as the reason a line without figures names (0: none
// of these): all 0 inside the range, or all the same among the points with a logarithm. The
// rounding of such a line's slope beat its sign test: -1e-15 gave E = 3e7 kJ/mol.
unsigned DubininAmountsReason(const SDubininDataSet& input, double low, double high, const std::vector<std::uint16_t>& used) {
    const std::size_t n = std::min<std::size_t>({input.RelPressurePoints.GetCount(), input.AbsPressurePoints.GetCount(),
                                                 used.size()});
    const auto x = [&](std::size_t k) { return input.RelPressurePoints[static_cast<std::uint16_t>(k)].X(); };
    const auto y = [&](std::size_t k) { return input.AbsPressurePoints[static_cast<std::uint16_t>(k)].Y(); };
    if (AmountTrendOver(n, x, y, low, high) == EAmountTrend::None) return res::IDS_DUB_NO_AMOUNT;
    const auto usedX = [&](std::size_t k) { return used[k] != 0 ? x(k) : std::numeric_limits<double>::quiet_NaN(); };
    if (AmountTrendOver(n, usedX, y, low, high) == EAmountTrend::Flat) return res::IDS_DUB_AMOUNTS_FLAT;
    return 0;
}

// The line through (t_j^n, Y_j).
SLinearRegression DubininFitAt(double n, const std::vector<double>& logs, const std::vector<double>& ys,
                               std::vector<double>& xs) {
    for (std::size_t j = 0; j < logs.size(); ++j) xs[j] = std::pow(logs[j], n);
    return FitLineToPoints(std::span<const double>(xs), std::span<const double>(ys));
}

} // namespace

double DubininLog(double v) { return v > 0.0 ? std::log10(v) : 1e-9; }

double DubininGammaOnePlus(double z) {
    static constexpr double b[8] = {-0.577191652, 0.988205891, -0.897056937, 0.918206857,
                                    -0.756704078, 0.482199394, -0.193527818, 0.035868343};
    double sum = 0.0;
    for (int k = 7; k >= 0; --k) sum = (sum + b[k]) * z;
    return 1.0 + sum;
}

SDubininResults::SDubininResults(std::uint16_t pointCount) : PointCount(pointCount) {
    const std::size_t size = static_cast<std::size_t>(pointCount) + 1;
    try {
        PoreWidths.assign(size, 0.0);
        PoreDistribution.assign(size, 0.0);
        AstakhovX.assign(size, 0.0);
        AstakhovUsed.assign(size, 0);
        RadushkevichX.assign(size, 0.0);
        RadushkevichUsed.assign(size, 0);
        LogQuantity.assign(size, 0.0);
    } catch (const std::bad_alloc&) {
        AllocationFailed = 1;
    }
}

bool CDubininReportType::DoPlotReport(GADList& list, std::int32_t count) {
    if (count <= 0 || count > 65535) {
        AddNoSampleDataError();
        return false;
    }
    // Only 26 data sets have records.
    const auto n = static_cast<std::uint16_t>(std::min<std::int32_t>(count, static_cast<std::int32_t>(kMaxDataSets)));
    m_anyDataSetFailed = 0;
    m_dataSetFailed.fill(0);
    if (!PrepareDataSets(list, n)) return false;
    for (std::uint16_t i = 0; i < n; ++i) {
        const GAD& dataSet = list.GetAt(i);
        if (i == 0) {
            const CStr notice(res::IDS_DUB_PRIMARY_NOTICE);
            if (notice != m_prepareNotice) {
                AddErrorText(notice);
                m_prepareNotice = notice;
            }
        } else {
            const CStr heading = DubininOverlayHeading(dataSet);
            if (std::find(m_overlayNotices.begin(), m_overlayNotices.end(), heading) == m_overlayNotices.end()) {
                AddErrorMessage(res::IDS_DUB_OVERLAY_NOTICE);
                AddErrorText(heading);
                const auto empty = std::find_if(m_overlayNotices.begin(), m_overlayNotices.end(),
                                                [](const CStr& text) { return text.IsEmpty(); });
                if (empty != m_overlayNotices.end()) *empty = heading;
            }
        }
        // The capacities and volumes are amounts by way of the density factor.
        if (AcceptsDensityFactor(dataSet) && CalcDataSet(dataSet, m_dataSets[i].get(), m_results[i].get())) {
            const CStr notice(res::IDS_DUB_RESULT_NOTICE);
            if (notice != m_pointsNotice) {
                AddErrorText(notice);
                m_pointsNotice = notice;
            }
            continue;
        }
        m_anyDataSetFailed = 1;
        if (i == 0) return false;
        m_dataSetFailed[i] = 1;
    }
    return true;
}

bool CDubininReportType::PrepareDataSets(GADList& list, std::uint16_t count) {
    for (auto& results : m_results) results.reset();
    count = static_cast<std::uint16_t>(std::min<std::size_t>(count, kMaxDataSets));
    for (std::uint16_t i = 0; i < count; ++i) {
        const GAD& dataSet = list.GetAt(i);
        if (i > 0) {
            AddErrorMessage(res::IDS_DUB_OVERLAY_NOTICE);
            AddErrorText(DubininOverlayHeading(dataSet));
        }
        const double coefficient = m_adsParameters.FindByName(dataSet.gasName).GetValue(0);
        m_dataSets[i].reset();
        const auto* own = dynamic_cast<const CDubininReportType*>(dataSet.FindReportType(kReportId));
        if (!own) return false;
        std::unique_ptr<SDubininDataSet> input(new (std::nothrow) SDubininDataSet);
        if (!input) {
            AddErrorText(kDubininMemory);
            return false;
        }
        input->DensityFactor = dataSet.densityFactor;
        input->CrossSectionalArea = dataSet.crossSectionalArea;
        input->Temperature = dataSet.analysisTemperature;
        input->AffinityCoefficient = coefficient;
        input->RadushkevichMin = own->m_radRange[0];
        input->RadushkevichMax = own->m_radRange[1];
        input->AstakhovMin = own->m_astRange[0];
        input->AstakhovMax = own->m_astRange[1];
        dataSet.GetReportPoints(input->RelPressurePoints, GAD::kRelativeColumn, *own);
        dataSet.GetReportPoints(input->AbsPressurePoints, GAD::kAbsoluteColumn, *own);
        input->HasPoints = input->RelPressurePoints.GetCount() >= 2 ? 1 : 0;
        m_dataSets[i] = std::move(input);
        if (m_dataSets[i]->HasPoints == 0) {
            m_dataSetFailed[i] = 1;
            m_anyDataSetFailed = 1;
            // Points whose amount is not a number are left out: say so where they are why.
            GADPointTable all;
            dataSet.CollectPointsForReport(all, GAD::kRelativeColumn, kReportId, own->range, GAD_ADSORPTION, true, false);
            AddErrorMessage(all.GetCount() >= 2 ? res::IDS_DUB_NO_NUMBER : res::IDS_DUB_TOO_FEW_POINTS);
            if (i == 0) {
                AddErrorMessage(res::IDS_DUB_FIRST_SET_FAILED);
                return false;
            }
            continue;
        }
        std::unique_ptr<SDubininResults> results(
            new (std::nothrow) SDubininResults(m_dataSets[i]->RelPressurePoints.GetCount()));
        if (!results || results->AllocationFailed != 0) {
            AddErrorText(kDubininMemory);
            return false;
        }
        m_results[i] = std::move(results);
    }
    return true;
}

bool CDubininReportType::CalcDataSet(const GAD& dataSet, SDubininDataSet* input, SDubininResults* results) {
    if (!input || !results || input->RelPressurePoints.GetCount() < 3) {
        AddErrorText(kDubininTooFewPoints);
        return false;
    }
    const auto* own = dynamic_cast<const CDubininReportType*>(dataSet.FindReportType(kReportId));
    if (!own) return false;
    // Every energy is proportional to the temperature: at or below 0 K, shown as 0.000 K or past
    // what the bath-temperature field holds, it gives negative or vanishing energies and areas,
    // or no distribution at all.
    if (!IsUsableAnalysisTemperature(input->Temperature)) {
        AddErrorMessage(res::IDS_DUB_NO_TEMPERATURE);
        results->Valid = 0;
        return false;
    }
    m_amountsReason = 0;
    const bool astakhov = CalcAstakhov(*input, *results);
    const bool radushkevich = CalcRadushkevich(*input, *results);
    bool ok = true;
    if (own->m_methodFlags[DUB_FLAG_ASTAKHOV] != 0) ok = astakhov;
    if (own->m_methodFlags[DUB_FLAG_RADUSHKEVICH] != 0) ok = ok && radushkevich;
    return ok;
}

void CDubininReportType::AddAmountsReason(unsigned id) {
    if (id == m_amountsReason) return;
    m_amountsReason = id;
    AddErrorMessage(id);
}

bool CDubininReportType::CalcRadushkevich(SDubininDataSet& input, SDubininResults& r) {
    r.RadushkevichPointsUsed = 0;
    const std::uint16_t count = input.RelPressurePoints.GetCount();
    if (count < 2) {
        AddErrorMessage(res::IDS_DUB_RAD_TOO_FEW);
        r.Valid = 0;
        return false;
    }
    if (!DubininAffinityUsable(input.AffinityCoefficient)) {
        AddErrorMessage(res::IDS_DUB_NO_AFFINITY);
        return false;
    }
    std::vector<double> xs, ys;
    xs.reserve(count);
    ys.reserve(count);
    const std::uint16_t n = std::min<std::uint16_t>(count, r.PointCount);
    for (std::uint16_t k = 0; k < n; ++k) {
        const double x = input.RelPressurePoints[k].X();
        const double y = input.AbsPressurePoints[k].Y();
        const double t = DubininLog(1.0 / x);
        r.RadushkevichX[k] = t * t;
        r.LogQuantity[k] = DubininLog(y);
        // A pressure of 0 has an infinite abscissa, an infinite quantity an infinite logarithm,
        // and a quantity of 0 none at all (its 1e-9 stands for nothing adsorbed): such a point
        // has no place on the line and is left out of the fit.
        const bool used = input.RadushkevichMin <= x && x <= input.RadushkevichMax && std::isfinite(t * t)
                          && DubininHasLogarithm(y);
        r.RadushkevichUsed[k] = used ? 1 : 0;
        if (used) {
            xs.push_back(t * t);
            ys.push_back(r.LogQuantity[k]);
        }
    }
    r.RadushkevichPointsUsed = static_cast<std::uint16_t>(xs.size());
    // A reason given stands for the failure: the fit's own code text would only repeat it.
    if (const unsigned reason = DubininAmountsReason(input, input.RadushkevichMin, input.RadushkevichMax, r.RadushkevichUsed)) {
        AddAmountsReason(reason);
        r.Valid = 0;
        return false;
    }
    SLinearRegression fit = FitLineToPoints(std::span<const double>(xs), std::span<const double>(ys));
    fit.correlation = std::fabs(fit.correlation);
    if (fit.valid == 0) {
        AddErrorText(kDubininRadushkevichFailed);
        r.Valid = 0;
        return false;
    }
    const double s = fit.slope, a = fit.intercept, ea = fit.interceptError;
    // The line falls as the potential grows (the amounts rise with the pressure); one that does
    // not gives its energy from the slope's size alone and a capacity of no sample.
    if (!(s < 0.0)) {
        AddAmountsReason(res::IDS_DUB_AMOUNTS_DO_NOT_RISE);
        r.Valid = 0;
        return false;
    }
    const double beta = input.AffinityCoefficient, temperature = input.Temperature;
    r.RadCapacity = std::pow(10.0, a);
    r.RadMicroporeVolume = input.DensityFactor * std::pow(10.0, a);
    r.RadMicroporeVolumeError = (std::pow(10.0, ea) - 1.0) * r.RadMicroporeVolume;
    r.RadCharEnergy = kDubininEnergyConstant * temperature / std::sqrt(2.303 * std::fabs(s)) / beta;
    r.RadSurfaceArea = input.CrossSectionalArea * std::pow(10.0, a) * kDubininAvogadro / kDubininMolarVolume;
    r.RadSlope = s;
    r.RadSlopeError = fit.slopeError;
    r.RadIntercept = std::min(a, 1e10);
    r.RadInterceptError = ea;
    r.RadCorrelation = fit.correlation;
    // A line so steep or so high that a derived value overflows reports nothing.
    const double figures[] = {r.RadCapacity,  r.RadMicroporeVolume, r.RadMicroporeVolumeError, r.RadCharEnergy,
                              r.RadSurfaceArea, r.RadSlope,          r.RadSlopeError,           r.RadIntercept,
                              r.RadInterceptError, r.RadCorrelation};
    // Nor can a surface area, volume or energy below 0 (a damaged cross-section or density) be one.
    if (!std::all_of(std::begin(figures), std::end(figures), [](double v) { return std::isfinite(v); })
        || r.RadSurfaceArea < 0.0 || r.RadMicroporeVolume < 0.0 || r.RadCharEnergy < 0.0) {
        AddErrorText(kDubininRadushkevichFailed);
        r.Valid = 0;
        return false;
    }
    return true;
}

bool CDubininReportType::CalcAstakhov(SDubininDataSet& input, SDubininResults& r) {
    r.AstakhovPointsUsed = 0;
    r.AstExponent = m_lastExponent;
    const std::uint16_t count = input.RelPressurePoints.GetCount();
    if (count < 2) {
        AddErrorText(kDubininAstakhovTooFew);
        r.Valid = 0;
        return false;
    }
    if (!DubininAffinityUsable(input.AffinityCoefficient)) {
        AddErrorMessage(res::IDS_DUB_NO_AFFINITY);
        return false;
    }
    const std::uint16_t points = std::min<std::uint16_t>(count, r.PointCount);
    // The logarithmic abscissae of the used points stay as they are: each candidate exponent
    // only raises them.
    std::vector<double> logs, ys;
    logs.reserve(points);
    ys.reserve(points);
    // Points inside the range whose quantity of 0 has no logarithm are left out: too few is then
    // said of the points that hold an amount, not of the range.
    std::size_t inside = 0;
    for (std::uint16_t k = 0; k < points; ++k) {
        const double x = input.RelPressurePoints[k].X();
        const bool inRange = input.AstakhovMin <= x && x <= input.AstakhovMax;
        inside += inRange ? 1 : 0;
        // A quantity of 0 is left out as on the Radushkevich line.
        const bool used = inRange && DubininHasLogarithm(input.AbsPressurePoints[k].Y());
        r.AstakhovUsed[k] = used ? 1 : 0;
        if (used) {
            logs.push_back(DubininLog(1.0 / x));
            ys.push_back(DubininLog(input.AbsPressurePoints[k].Y()));
        }
    }
    const std::size_t m = logs.size();
    r.AstakhovPointsUsed = static_cast<std::uint16_t>(m);
    if (const unsigned reason = DubininAmountsReason(input, input.AstakhovMin, input.AstakhovMax, r.AstakhovUsed)) {
        AddAmountsReason(reason);
        AddErrorMessage(res::IDS_DUB_AST_FIT_FAILED);
        r.Valid = 0;
        r.AstSlope = r.AstSlopeError = r.AstIntercept = r.AstInterceptError = r.AstCorrelation = 0.0;
        return false;
    }
    std::vector<double> xs(m);
    SLinearRegression fit;
    bool fitted = false;
    if (m_methodFlags[DUB_FLAG_FIT_EXPONENT] == 0) {
        const double n = m_exponent[DUB_DOUBLE_EXPONENT];
        r.AstExponent = n;
        if (m >= 3) {
            fit = DubininFitAt(n, logs, ys, xs);
            r.AstCorrelation = std::fabs(fit.correlation);
            fitted = true;
        }
    } else if (m < 3) {
        AddErrorMessage(inside >= 3 ? res::IDS_DUB_AST_TOO_FEW_ADSORBED : res::IDS_DUB_AST_RANGE_TOO_FEW);
        boost::wformat bounds = FormatFromResource(res::IDS_DUB_AST_RANGE_BOUNDS);
        bounds.exceptions(boost::io::no_error_bits);
        bounds % input.AstakhovMin % input.AstakhovMax;
        AddErrorText(CStr(bounds));
        r.Valid = 0;
    } else {
        double bestR = 0.0, bestN = 0.0, step = 0.25, low = 1.0, high = 10.0;
        while (true) {
            for (double n = low; n <= high; n += step) {
                if (n == bestN) continue;
                fit = DubininFitAt(n, logs, ys, xs);
                if (fit.valid == 0) {
                    AddErrorText(kDubininExponentFailed);
                    return false;
                }
                const double score = std::fabs(fit.correlation);
                if (score > bestR) {
                    bestR = score;
                    bestN = n;
                }
            }
            step /= 2.0;
            low = std::max(1.0, bestN - step);
            high = std::min(10.0, bestN + step);
            if (!(step > kDubininSearchEnd)) break;
        }
        r.AstExponent = bestN;
        r.AstCorrelation = bestR;
        // The fit at the chosen exponent; without one the last fit made stands.
        if (bestN > 0.0) fit = DubininFitAt(bestN, logs, ys, xs);
        fitted = true;
    }
    const bool accepted = fitted && DubininFitUsable(fit) && m >= 3;
    if (accepted) {
        r.AstSlope = fit.slope;
        r.AstSlopeError = fit.slopeError;
        r.AstIntercept = std::min(fit.intercept, 1e10);
        r.AstInterceptError = fit.interceptError;
    } else {
        AddErrorMessage(res::IDS_DUB_AST_FIT_FAILED);
        r.Valid = 0;
        r.AstSlope = r.AstSlopeError = r.AstIntercept = r.AstInterceptError = r.AstCorrelation = 0.0;
    }
    const double n = r.AstExponent;
    for (std::uint16_t k = 0; k < points; ++k) {
        r.AstakhovX[k] = std::pow(DubininLog(1.0 / input.RelPressurePoints[k].X()), n);
        r.LogQuantity[k] = DubininLog(input.AbsPressurePoints[k].Y());
    }
    if (!accepted) return false;
    if (n == 0.0) {
        AddErrorText(kDubininExponentFailed);
        return false;
    }
    // As on the Radushkevich line: amounts that do not rise with the pressure have no W0 or E0.
    if (!(fit.slope < 0.0)) {
        AddAmountsReason(res::IDS_DUB_AMOUNTS_DO_NOT_RISE);
        AddErrorMessage(res::IDS_DUB_AST_FIT_FAILED);
        r.Valid = 0;
        return false;
    }
    const double s = fit.slope, a = fit.intercept, ea = fit.interceptError;
    const double temperature = input.Temperature, beta = input.AffinityCoefficient, f = input.DensityFactor;
    r.AstCapacity = std::pow(10.0, a);
    const double w0 = f * std::pow(10.0, a);
    r.AstMicroporeVolume = w0;
    r.AstMicroporeVolumeError = (std::pow(10.0, ea) - 1.0) * w0;
    const double e0 = kDubininEnergyConstant * temperature / std::pow(2.303 * std::fabs(s), 1.0 / n) / beta;
    r.AstCharEnergy = e0;
    const double q = e0 / kDubininWidthConstant;
    const double k3 = std::pow(kDubininWidthConstant / e0, n);
    const double n3 = 3.0 * n;
    r.AstModalWidth = 2.0 * std::cbrt(std::pow(n3 / (n3 + 1.0), 1.0 / n) / q);
    r.AstDistributionPeak = 0.5 * w0 * (n3 + 1.0) * std::pow((n3 + 1.0) / n3, 1.0 / n3) *
                            std::exp(-(n3 + 1.0) / n3) * std::cbrt(q);
    const double gamma = DubininGammaOnePlus((n3 + 1.0) / n3 - 1.0);
    r.AstAverageWidth = 2.0 * std::cbrt(1.0 / q) / gamma;
    r.AstSurfaceArea = 20000.0 * w0 * std::cbrt(q) * gamma;
    const double figures[] = {r.AstCapacity,     r.AstMicroporeVolume, r.AstMicroporeVolumeError, r.AstCharEnergy,
                              r.AstModalWidth,   r.AstDistributionPeak, r.AstAverageWidth,        r.AstSurfaceArea};
    if (!std::all_of(std::begin(figures), std::end(figures), [](double v) { return std::isfinite(v); })
        || r.AstSurfaceArea < 0.0 || r.AstMicroporeVolume < 0.0 || r.AstCharEnergy < 0.0) {
        AddErrorMessage(res::IDS_DUB_AST_FIT_FAILED);
        r.Valid = 0;
        return false;
    }
    for (std::uint16_t k = 0; k < points; ++k) {
        const double y = input.AbsPressurePoints[k].Y();
        const double v = f * y;
        // A quantity that is not a number has no width of its own, like one past W0.
        if (!(v < w0) || !(y >= 0.0)) {
            r.PoreWidths[k] = k > 0 ? r.PoreWidths[k - 1] : 0.0;
            r.PoreDistribution[k] = 0.0;
            continue;
        }
        const double w = 2.0 * std::pow(-k3 / std::log(v / w0), 1.0 / n3);
        r.PoreWidths[k] = w;
        const double half = w / 2.0;
        // A zero width (no quantity) is the distribution's limit 0, not 0 times infinity.
        r.PoreDistribution[k] =
            half > 0.0 ? 0.5 * n3 * w0 * k3 * std::pow(half, -(n3 + 1.0)) * std::exp(-k3 * std::pow(half, -n3)) : 0.0;
    }
    // An energy so small that the distribution overflows leaves no distribution to show.
    for (std::uint16_t k = 0; k < points; ++k) {
        if (std::isfinite(r.PoreWidths[k]) && std::isfinite(r.PoreDistribution[k])) continue;
        std::fill(r.PoreWidths.begin(), r.PoreWidths.end(), 0.0);
        std::fill(r.PoreDistribution.begin(), r.PoreDistribution.end(), 0.0);
        AddErrorMessage(res::IDS_DUB_AST_FIT_FAILED);
        r.Valid = 0;
        return false;
    }
    m_lastExponent = n;
    r.Valid = 1;
    return true;
}
