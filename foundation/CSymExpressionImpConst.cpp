/*
 * A constant yields its stored value and leaves the error flag alone.
 */
#include "foundation/CSymExpressionImpConst.h"

double CSymExpressionImpConst::Evaluate(void* /*environment*/, bool& /*error*/) const
{
    return m_value;
}
