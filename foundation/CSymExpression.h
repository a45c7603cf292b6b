#pragma once

#include <cstdint>

class CSymExpressionImp;

// A counted reference to the root of an expression tree.
class CSymExpression {
public:
    // The constant 0.
    CSymExpression();
    explicit CSymExpression(double value);
    // Takes over the node's first reference.
    explicit CSymExpression(CSymExpressionImp* node) : m_node(node) {}
    CSymExpression(const CSymExpression& other);
    CSymExpression& operator=(const CSymExpression& other);
    ~CSymExpression();

    double Evaluate(void* environment, bool& error) const;

    CSymExpressionImp* GetNode() const { return m_node; }

private:
    CSymExpressionImp* m_node;
};

// Node makers. Operations of one operand: 0 negation, 1 natural logarithm, 2 exponential.
// Of two: 0 product, 1 quotient, 2 sum, 3 difference, 4 power.
CSymExpression MakeSymConstant(double value);
CSymExpression MakeSymUnary(std::int32_t operation, const CSymExpression& operand);
CSymExpression MakeSymBinary(const CSymExpression& left, std::int32_t operation,
                             const CSymExpression& right);
