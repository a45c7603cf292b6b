/*
 * A tree node that applies one operation to a single operand.
 */
#pragma once

#include "foundation/CSymExpression.h"
#include "foundation/CSymExpressionImp.h"

#include <cstdint>

// 0: −v; 1: ln v (v must be above 0); 2: e^v.
class CSymExpressionImpUnary : public CSymExpressionImp {
public:
    // Any operation code is accepted here; an unknown one sets the error at evaluation.
    CSymExpressionImpUnary(std::int32_t operation, const CSymExpression& operand)
        : m_operation(operation), m_operand(operand)
    {
    }
    double Evaluate(void* environment, bool& error) const override;
    std::int32_t GetOperation() const { return m_operation; }
    const CSymExpression& GetOperand() const { return m_operand; }

private:
    std::int32_t m_operation;
    // This handle's reference keeps the operand's node alive.
    CSymExpression m_operand;
};
