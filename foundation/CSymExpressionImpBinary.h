#pragma once

#include "foundation/CSymExpression.h"
#include "foundation/CSymExpressionImp.h"

#include <cstdint>

// 0: l·r; 1: l/r (0 for a divisor of magnitude 2e-52 or less, without an error); 2: l + r;
// 3: l − r; 4: l^r.
class CSymExpressionImpBinary : public CSymExpressionImp {
public:
    CSymExpressionImpBinary(const CSymExpression& left, std::int32_t operation,
                            const CSymExpression& right)
        : m_left(left), m_operation(operation), m_right(right)
    {
    }
    double Evaluate(void* environment, bool& error) const override;
    const CSymExpression& GetLeft() const { return m_left; }
    std::int32_t GetOperation() const { return m_operation; }
    const CSymExpression& GetRight() const { return m_right; }

private:
    CSymExpression m_left;
    std::int32_t m_operation;
    CSymExpression m_right;
};
