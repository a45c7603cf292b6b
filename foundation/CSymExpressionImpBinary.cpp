#include "foundation/CSymExpressionImpBinary.h"

#include <cmath>

double CSymExpressionImpBinary::Evaluate(void* environment, bool& error) const
{
    // Both sides are always evaluated, so variable nodes see the same calls whatever the values.
    const double l = m_left.Evaluate(environment, error);
    const double r = m_right.Evaluate(environment, error);
    if (error) return 0.0;
    switch (m_operation) {
    case 0:
        return l * r;
    case 1:
        return std::fabs(r) <= 2e-52 ? 0.0 : l / r;
    case 2:
        return l + r;
    case 3:
        return l - r;
    case 4:
        return std::pow(l, r);
    default:
        error = true;
        return 0.0;
    }
}
