/*
 * Computes the operand first, then applies the operation to it.
 */
#include "foundation/CSymExpressionImpUnary.h"

#include <cmath>

double CSymExpressionImpUnary::Evaluate(void* environment, bool& error) const
{
    const double v = m_operand.Evaluate(environment, error);
    if (error) return 0.0;
    switch (m_operation) {
    case 0:
        return -v;
    case 1:
        // NaN fails this comparison too, so it sets the error as 0 does.
        if (v > 0.0) return std::log(v);
        error = true;
        return 0.0;
    case 2:
        return std::exp(v);
    default:
        error = true;
        return 0.0;
    }
}
