// The Langmuir calculation of one data set (points, report pressures, transform, fit, results,
// model isotherm), the run over a report's data sets with its notices, and the checks.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CCurveSmoother.h"
#include "foundation/MessageFormat.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/FitWeightedLine.h"
#include "report/model/CReportTableData.h"
#include "reporttypebase/AmountTrend.h"
#include "reporttypebase/GAD.h"
#include "reporttypes/surface/langmuir/CLangmuirReportType.h"
#include "resources/ids/LangmuirReport.h"
#include "resources/ids/SurfaceReports.h"

#include <boost/format.hpp>

#include <cmath>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace {

constexpr double kLangmuirAvogadro = 6.02214129e23;
// 22414 cm³ STP a mole times 1e18 nm² a m².
constexpr double kLangmuirMolarVolumeArea = 2.2414e22;
constexpr double kLangmuirCorrelationLimit = 0.9975;
constexpr std::uint32_t kLangmuirSmootherKnots = 2500;

void AppendLangmuirPoint(TDynamicTableBase<CVHPoint, 0>& table, double x, double y) {
    const std::uint16_t n = table.GetCount();
    if (n == 0xFFFF) return;
    table.SetSize(static_cast<std::uint16_t>(n + 1));
    table.GetAt(n) = CVHPoint(x, y);
}

double LangmuirAbsoluteOf(const CPressureTableBase& table, std::uint16_t row) {
    return table.GetRow(row).GetPointValue(GAD::kAbsoluteColumn);
}

// The transform P/Q of each point (0 where Q is 0) into `out`, and the points inside the window
// [lower, upper] into `fitXs`/`fitYs` (room for every point); answers how many were taken. The
// quotients are taken over the two lists, where the compiler takes several a division
// instruction; each rounds as a single division does.
std::size_t LangmuirTransform(std::span<const CVHPoint> points, std::span<CVHPoint> out, double lower, double upper,
                              double* fitXs, double* fitYs) {
    const std::size_t n = points.size();
    for (std::size_t k = 0; k < n; ++k) {
        fitXs[k] = points[k].X();
        fitYs[k] = points[k].Y();
    }
    // Divided whatever Q is, then chosen: a loop without branches, whose divisions the compiler
    // takes several at a time.
    for (std::size_t k = 0; k < n; ++k) {
        const double quotient = fitXs[k] / fitYs[k];
        fitYs[k] = fitYs[k] == 0.0 ? 0.0 : quotient;
    }
    std::size_t fitted = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double x = fitXs[k], t = fitYs[k];
        out[k].At(0) = x;
        out[k].At(1) = t;
        // Written at the next free place (never past k) either way; kept by counting it.
        fitXs[fitted] = x;
        fitYs[fitted] = t;
        fitted += lower <= x && x <= upper ? 1 : 0;
    }
    return fitted;
}

// The Langmuir model b·Vm·P/(1 + b·P) at each point's pressure (0 where the denominator is 0),
// over the pressures laid out in `out` first.
void LangmuirModel(std::span<const CVHPoint> points, double b, double vm, std::span<double> out) {
    const double bvm = b * vm;
    for (std::size_t k = 0; k < points.size(); ++k) out[k] = points[k].X();
    for (double& value : out) {
        const double p = value;
        const double denominator = b * p + 1.0;
        const double quantity = bvm * p / denominator;
        value = denominator == 0.0 ? 0.0 : quantity;
    }
}

} // namespace

void CLangmuirReportType::ClearResults() {
    ClearLinearRegression(m_Fit);
    m_SurfaceArea = 0.0;
    m_SurfaceAreaError = 0.0;
    m_LangmuirConstant = 0.0;
    m_MonolayerCapacity = 0.0;
}

void CLangmuirReportType::AddCalculationNotice(unsigned id, bool message) {
    if (message)
        AddErrorMessage(id);
    else
        AddErrorText(CStr(id));
    m_CalculationNotices.emplace_back(id, message);
}

void CLangmuirReportType::Calculate(const GAD& dataSet) {
    // The members are calculated over: the record they held is gone.
    if (m_RecordInMembers != kNoRecord && m_RecordInMembers < m_Records.size()) m_Records[m_RecordInMembers].dataSet = nullptr;
    m_RecordInMembers = kNoRecord;
    m_CalculationNotices.clear();
    m_SetsCrossSection = false;
    // Nothing of an earlier data set may pass for this one's results. The point tables are
    // written over where they stand (a run's tables are the same size as the run before), and
    // an early exit empties those it leaves unwritten.
    ClearResults();
    const auto dropDerived = [this] {
        m_TransformPoints.RemoveAll();
        m_ModelQuantities.RemoveAll();
    };

    dataSet.GetReportAndAllPoints(m_ReportPoints, m_AllPoints, GAD::kAbsoluteColumn, *this);

    if (m_UseReportPressures != 0 && !IsInteractive()) {
        const std::uint16_t pressureRows = m_ReportPressures.GetCount();
        if (pressureRows < 3) {
            AddCalculationNotice(res::IDS_LANGMUIR_PRESSURES_UNUSABLE, false);
        } else {
            const TDynamicTableBase<CVHPoint, 0> measured = m_ReportPoints;
            if (measured.GetCount() < 2) {
                AddCalculationNotice(res::IDS_LANGMUIR_TOO_FEW_POINTS, true);
                dropDerived();
                return;
            }
            const double first = LangmuirAbsoluteOf(dataSet.points, 0);
            const double second = LangmuirAbsoluteOf(m_ReportPressures, 1);
            const double secondToLast = LangmuirAbsoluteOf(m_ReportPressures, static_cast<std::uint16_t>(pressureRows - 2));
            bool above = false;
            for (std::uint16_t r = 1; r < dataSet.points.GetCount() && !above; ++r)
                above = LangmuirAbsoluteOf(dataSet.points, r) > secondToLast;
            if (!(second > first) || !above) {
                AddCalculationNotice(res::IDS_LANGMUIR_PRESSURES_OUTSIDE, false);
                dropDerived();
                return;
            }
            m_ReportPoints.RemoveAll();
            CCurveSmoother smoother;
            smoother.Build(measured, measured.GetCount(), 0, 0, false, false, kLangmuirSmootherKnots);
            for (std::uint16_t r = 0; r < pressureRows; ++r) {
                const double p = LangmuirAbsoluteOf(m_ReportPressures, r);
                AppendLangmuirPoint(m_ReportPoints, p, smoother.Evaluate(p));
            }
        }
    }
    if (m_ReportPoints.GetCount() < 2) AddCalculationNotice(res::IDS_LANGMUIR_TOO_FEW_POINTS, false);

    const auto* own = dynamic_cast<const CLangmuirReportType*>(dataSet.FindReportType(kReportId));
    // The window as stored; a NaN limit selects nothing (with no own kind, none is taken). Its
    // points go into buffers kept from one data set to the next, picked in the transform's pass.
    const double lower = own ? own->m_LangmuirFrom : std::numeric_limits<double>::quiet_NaN();
    const double upper = own ? own->m_LangmuirTo : std::numeric_limits<double>::quiet_NaN();
    const std::size_t candidates = m_ReportPoints.GetCount();
    if (m_FitXs.size() < candidates) {
        m_FitXs.resize(candidates);
        m_FitYs.resize(candidates);
    }
    // Written in place: a temporary point a row costs an out-of-line destructor.
    m_TransformPoints.SetSize(m_ReportPoints.GetCount());
    const std::size_t fitted = LangmuirTransform(std::span<const CVHPoint>(m_ReportPoints.begin(), m_ReportPoints.end()),
                                                 std::span<CVHPoint>(m_TransformPoints.begin(), m_TransformPoints.end()),
                                                 lower, upper, m_FitXs.data(), m_FitYs.data());
    if (!own) {
        m_ModelQuantities.RemoveAll();
        return;
    }
    m_CrossSectionalArea = dataSet.crossSectionalArea;
    m_SetsCrossSection = true;

    if (fitted >= 2) {
        m_Fit = FitLineToPoints(std::span<const double>(m_FitXs.data(), fitted), std::span<const double>(m_FitYs.data(), fitted));
        // Amounts over the window that are all 0, all the same or fall as the pressure rises
        // (past a plateau's settling) are no Langmuir isotherm: all 0 have no transform; all the same lie on a line through
        // the origin whose intercept is rounding (4e-16 gave a constant of 2e13); falling ones
        // give a capacity and an area though the sample took up less the more gas it was offered.
        unsigned reason = 0;
        switch (AmountTrendOf(std::span<const CVHPoint>(m_ReportPoints.begin(), m_ReportPoints.end()), lower, upper)) {
        case EAmountTrend::None: reason = res::IDS_LANGMUIR_NO_AMOUNT; break;
        case EAmountTrend::Flat: reason = res::IDS_LANGMUIR_AMOUNTS_FLAT; break;
        case EAmountTrend::Falling: reason = res::IDS_LANGMUIR_AMOUNTS_FALL; break;
        // A type I plateau that settles a little is the Langmuir isotherm's own case.
        case EAmountTrend::Settles:
        case EAmountTrend::Rises: break;
        }
        // Else a zero slope or intercept has no finite area or constant: the data set fails.
        if (reason == 0 && (m_Fit.valid == 0 || m_Fit.slope == 0.0 || m_Fit.intercept == 0.0))
            reason = res::IDS_LANGMUIR_FIT_FAILED;
        if (reason != 0) {
            ClearResults();
            AddCalculationNotice(reason, false);
            m_ModelQuantities.RemoveAll();
            return;
        }
        const double s = m_Fit.slope;
        m_SurfaceArea = m_CrossSectionalArea * kLangmuirAvogadro / (s * kLangmuirMolarVolumeArea);
        m_SurfaceAreaError = m_Fit.slopeError * m_SurfaceArea / s;
        m_MonolayerCapacity = 1.0 / s;
        m_LangmuirConstant = s / m_Fit.intercept;
        // A cross-section that is not a number, or a slope so small the area overflows: no
        // result; nor from a cross-section below 0 (a damaged adsorptive record), whose areas no
        // sample has. A falling line's negative area stays for the validation to name.
        if (!std::isfinite(m_SurfaceArea) || !std::isfinite(m_SurfaceAreaError) || !std::isfinite(m_MonolayerCapacity)
            || !std::isfinite(m_LangmuirConstant) || m_CrossSectionalArea < 0.0) {
            ClearResults();
            AddCalculationNotice(res::IDS_LANGMUIR_FIT_FAILED, false);
            m_ModelQuantities.RemoveAll();
            return;
        }
    }

    m_ModelQuantities.SetSize(m_AllPoints.GetCount());
    LangmuirModel(std::span<const CVHPoint>(m_AllPoints.begin(), m_AllPoints.end()), m_LangmuirConstant,
                  m_MonolayerCapacity, std::span<double>(m_ModelQuantities.begin(), m_ModelQuantities.end()));
}

double CLangmuirReportType::GetSurfaceArea(const GAD& dataSet) {
    Calculate(dataSet);
    return m_SurfaceArea;
}

bool CLangmuirReportType::DoPlotReport(GADList& list, std::int32_t count) {
    m_Computed = 0;
    // No record of an earlier run stands for this one; their buffers serve it.
    for (SDataSetRecord& record : m_Records) record.dataSet = nullptr;
    if (!AcceptsDataSetCount(count)) return false;
    m_Records.resize(static_cast<std::size_t>(count));
    const bool done = RunDataSets(list, count, m_failures, [this](const GAD& dataSet, std::size_t k) {
        // The headings go in on every run.
        AddDataSetHeading(dataSet, k);
        Calculate(dataSet);
        const bool usable = m_ReportPoints.GetCount() > 1 && m_Fit.valid != 0;
        SDataSetRecord& record = m_Records[k];
        SwapWithRecord(record);
        record.dataSet = &dataSet;
        record.notices.swap(m_CalculationNotices);
        record.setsCrossSection = m_SetsCrossSection;
        if (usable) {
            AddResultNotice();
            return EDataSetOutcome::Usable;
        }
        // A failed primary data set ends the run and stays in the members.
        if (k == 0) {
            SwapWithRecord(record);
            m_RecordInMembers = 0;
        }
        return EDataSetOutcome::Failed;
    });
    if (!done) return false;
    // The members show the data set calculated last, as a run without records leaves them.
    SwapWithRecord(m_Records.back());
    m_RecordInMembers = m_Records.size() - 1;
    m_Computed = 1;
    return true;
}

void CLangmuirReportType::SwapWithRecord(SDataSetRecord& record) {
    m_AllPoints.SwapElements(record.allPoints);
    m_ReportPoints.SwapElements(record.reportPoints);
    m_ModelQuantities.SwapElements(record.modelQuantities);
    m_TransformPoints.SwapElements(record.transformPoints);
    std::swap(m_Fit, record.fit);
    std::swap(m_SurfaceArea, record.surfaceArea);
    std::swap(m_SurfaceAreaError, record.surfaceAreaError);
    std::swap(m_LangmuirConstant, record.langmuirConstant);
    std::swap(m_MonolayerCapacity, record.monolayerCapacity);
}

void CLangmuirReportType::CalculateOrRecall(const GAD& dataSet, std::size_t index) {
    if (index >= m_Records.size() || m_Records[index].dataSet != &dataSet) {
        Calculate(dataSet);
        return;
    }
    if (m_RecordInMembers != index) {
        if (m_RecordInMembers != kNoRecord) SwapWithRecord(m_Records[m_RecordInMembers]);
        SwapWithRecord(m_Records[index]);
        m_RecordInMembers = index;
    }
    const SDataSetRecord& record = m_Records[index];
    if (record.setsCrossSection) m_CrossSectionalArea = dataSet.crossSectionalArea;
    // The calculation the record stands for adds its notices each time.
    for (const auto& [id, message] : record.notices) {
        if (message)
            AddErrorMessage(id);
        else
            AddErrorText(CStr(id));
    }
}

bool CLangmuirReportType::CheckLangmuirConstant(CLabelValueTable* table) const {
    const bool failed = m_LangmuirConstant < 0.0;
    if (table)
        table->AddRowPair(CStr(res::IDS_LANGMUIR_CHECK_CONSTANT),
                          CStr(failed ? res::IDS_LANGMUIR_CONSTANT_NEGATIVE : res::IDS_LANGMUIR_CHECK_PASSED),
                          failed ? CStr(res::IDS_LANGMUIR_CONSTANT_REMARK) : CStr());
    return failed;
}

bool CLangmuirReportType::CheckCorrelation(CLabelValueTable* table) const {
    const bool failed = m_Fit.correlation < kLangmuirCorrelationLimit;
    if (table) {
        CStr status(res::IDS_LANGMUIR_CHECK_PASSED);
        if (failed) {
            boost::wformat text = FormatFromResource(res::IDS_LANGMUIR_CORRELATION_LOW);
            text % CStr(res::IDS_SURF_TITLE_LANGMUIR);
            status = CStr(text);
        }
        table->AddRowPair(LabelWithoutColon(CStr(res::IDS_LANGMUIR_CHECK_CORRELATION)), status,
                          failed ? CStr(res::IDS_LANGMUIR_CORRELATION_REMARK) : CStr());
    }
    return failed;
}

bool CLangmuirReportType::CheckSurfaceArea(CLabelValueTable* table) const {
    const bool failed = DSurfaceArea::Descriptor().format.units.ToDisplay(m_SurfaceArea) < 0.0;
    if (table)
        table->AddRowPair(CStr(res::IDS_LANGMUIR_CHECK_AREA),
                          CStr(failed ? res::IDS_LANGMUIR_AREA_NEGATIVE : res::IDS_LANGMUIR_CHECK_PASSED),
                          failed ? CStr(res::IDS_LANGMUIR_AREA_REMARK) : CStr());
    return failed;
}

bool CLangmuirReportType::Validate(GADList& list) {
    (void)list;
    return CheckLangmuirConstant(nullptr) || CheckCorrelation(nullptr) || CheckSurfaceArea(nullptr);
}

CReportDataItemBase* CLangmuirReportType::AppendValidationDetails(CReportPageData& page, CReportModel& model,
                                                                  GADList& list, CReportDataItemBase* previous) {
    (void)model;
    CReportDataItemBase* notice = AddNotGeneratedNotice(list, page, previous);
    if (notice != previous) return notice;
    CLabelValueTable table(&page, CTableCellText(GetReportName(), {}), 75, 775);
    CheckLangmuirConstant(&table);
    CheckCorrelation(&table);
    CheckSurfaceArea(&table);
    table.AddBlankRow();
    return table.GetItem(previous);
}
