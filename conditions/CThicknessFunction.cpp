/*
 * Computes the film thickness at a relative pressure by the equation that the type selects. The
 * closed forms and the Newton solver share the three coefficients, while the user table answers
 * from a spline that RebuildSpline derives from the stored vectors. m_hasSpline links the two
 * halves of the table path: RebuildSpline sets it, and IsValid and Thickness rely on it.
 */
#include "conditions/CThicknessFunction.h"

#include <algorithm>
#include <cmath>

namespace {

struct SCoefficients {
    double A, B, P;
};

SCoefficients DefaultCoefficients(CThicknessFunction::EType type)
{
    switch (type) {
    // Halsey's A is negative because ln x is negative below x = 1, which keeps the ratio raised to
    // P positive. At x = 0.5 it is -5 / -0.693 = 7.21, and 3.54 * 7.21^0.333 gives about 6.84.
    case CThicknessFunction::Halsey: return {-5.0, 3.54, 0.333};
    case CThicknessFunction::HarkinsJura: return {13.99, 0.034, 0.5};
    case CThicknessFunction::CarbonBlack: return {0.88, 6.45, 2.98};
    case CThicknessFunction::BroekhoffDeBoer: return {-16.11, 0.1682, -0.1137};
    case CThicknessFunction::KrukJaroniecSayari: return {60.65, 0.03071, 0.3968};
    default: return {0.0, 0.0, 0.0};
    }
}

// One Newton search; false when it leaves the bounds, meets a flat spot, runs out of steps or
// ends anywhere but on a finite film thickness above 0.
bool NewtonBroekhoffDeBoer(double c, double a, double b, double p, double t, double& root)
{
    for (int step = 0; step < 10000; ++step) {
        const double e = b * std::exp(p * t);
        const double f = (c - e) * t * t - a;
        if (!std::isfinite(f)) return false;
        // The tolerance applies to the residual f, not to the step in t. A root at a negative t
        // also satisfies the equation but is no film, so it is refused.
        if (std::fabs(f) < 1e-6) {
            root = t;
            return t > 0.0;
        }
        // Derivative of (c - B e^(p t)) t^2 - A, reusing e for the exponential term.
        const double df = 2.0 * t * c - e * t * (p * t + 2.0);
        if (df == 0.0) return false;
        t -= f / df;
        // Negated so that a NaN step fails as well as one that runs too far.
        if (!(std::fabs(t) <= 1e6)) return false;
    }
    return false;
}

} // namespace

CThicknessFunction::CThicknessFunction(EType type) : m_type(type)
{
    const SCoefficients c = DefaultCoefficients(type);
    m_a = c.A;
    m_b = c.B;
    m_p = c.P;
}

void CThicknessFunction::SetCoefficients(double a, double b, double p)
{
    m_a = a;
    m_b = b;
    m_p = p;
}

double CThicknessFunction::GetConstant(EField field) const
{
    switch (field) {
    case Constant0: return m_a;
    case Constant1: return m_b;
    case Constant2: return m_p;
    }
    return 0.0;
}

double* CThicknessFunction::ConstantData(EField field)
{
    switch (field) {
    case Constant0: return &m_a;
    case Constant1: return &m_b;
    case Constant2: return &m_p;
    }
    return nullptr;
}

void CThicknessFunction::SetConstant(EField field, double value)
{
    switch (field) {
    case Constant0: m_a = value; break;
    case Constant1: m_b = value; break;
    case Constant2: m_p = value; break;
    }
}

void CThicknessFunction::SetDefaults()
{
    if (m_type == UserTable) {
        if (m_tableX.GetCount() > 1) RebuildSpline();
        return;
    }
    const SCoefficients c = DefaultCoefficients(m_type);
    m_a = c.A;
    m_b = c.B;
    m_p = c.P;
}

void CThicknessFunction::SetTable(const CNumVector<double>& xs, const CNumVector<double>& ys)
{
    m_tableX = xs;
    m_tableY = ys;
    RebuildSpline();
}

void CThicknessFunction::RebuildSpline()
{
    // A spline of an earlier table would answer for points no longer there.
    m_spline.SetPoints(0, nullptr, nullptr);
    m_hasSpline = false;
    if (m_tableX.GetCount() > 1 && m_tableY.GetCount() > 1) {
        m_spline.SetPoints(m_tableX, m_tableY);
        // The flag follows the points the spline holds, not the table's count, because Thickness
        // indexes the spline's first and last x.
        m_hasSpline = m_spline.GetXs().GetCount() > 1;
    }
}

bool CThicknessFunction::IsValid() const
{
    if (m_type < Halsey || m_type > KrukJaroniecSayari) return false;
    if (m_type == UserTable) return m_hasSpline;
    return true;
}

double CThicknessFunction::SolveBroekhoffDeBoer(double x, double a, double b, double p)
{
    // The floor keeps the logarithm finite at x = 0, where c becomes -10.
    const double c = std::log10(std::max(x, 1e-10));
    // For x up to 1 and a B not below 0, the factor before t^2 cannot be positive, so no t reaches
    // a positive A.
    if (-a < 0.0) return -1.0;
    double root = 0.0;
    if (NewtonBroekhoffDeBoer(c, a, b, p, 5.0, root)) return root;
    if (NewtonBroekhoffDeBoer(c, a, b, p, 1000.0, root)) return root;
    return -1.0;
}

double CThicknessFunction::Thickness(double x) const
{
    switch (m_type) {
    case Halsey:
        if (!(x >= 1e-10)) return 0.0;
        return m_b * std::pow(m_a / std::log(x), m_p);
    case HarkinsJura:
    case KrukJaroniecSayari:
        if (!(x >= 1e-10)) return 0.0;
        return std::pow(m_a / (m_b - std::log10(x)), m_p);
    case CarbonBlack:
        return m_a * x * x + m_b * x + m_p;
    case BroekhoffDeBoer:
        return SolveBroekhoffDeBoer(x, m_a, m_b, m_p);
    case UserTable: {
        if (!m_hasSpline) return -1.0;
        const CNumVector<double>& xs = m_spline.GetXs();
        // The margin of 1e-7 lets rounded end points through: with a first x of 0.05, 0.04999995
        // is evaluated and 0.0499 gives -1. The xs must ascend for this test to mean the table's
        // range.
        if (!(x >= xs[0] - 1e-7 && x <= xs[xs.GetCount() - 1] + 1e-7)) return -1.0;
        return m_spline.Evaluate(x);
    }
    default:
        return 0.0;
    }
}
