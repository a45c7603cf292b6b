/*
 * A leaf of the expression tree holding one fixed number, where the recursion of Evaluate ends.
 */
#pragma once

#include "foundation/CSymExpressionImp.h"

class CSymExpressionImpConst : public CSymExpressionImp {
public:
    explicit CSymExpressionImpConst(double value) : m_value(value) {}
    double Evaluate(void* environment, bool& error) const override;
    double GetValue() const { return m_value; }

private:
    double m_value;
};
