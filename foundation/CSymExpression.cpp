/*
 * Handles share expression nodes by counting references: a copy adds one, a destroyed handle
 * releases one, and evaluation goes straight to the node. The makers at the end wrap freshly built
 * nodes, which grow into trees.
 */
#include "foundation/CSymExpression.h"

#include "foundation/CSymExpressionImpBinary.h"
#include "foundation/CSymExpressionImpConst.h"
#include "foundation/CSymExpressionImpUnary.h"

// A new node already counts 1, and this handle owns that reference, so no AddRef follows.
CSymExpression::CSymExpression() : m_node(new CSymExpressionImpConst(0.0)) {}

CSymExpression::CSymExpression(double value) : m_node(new CSymExpressionImpConst(value)) {}

CSymExpression::CSymExpression(const CSymExpression& other) : m_node(other.m_node)
{
    m_node->AddRef();
}

CSymExpression& CSymExpression::operator=(const CSymExpression& other)
{
    // Add first: assigning a handle to itself must not delete its node.
    other.m_node->AddRef();
    m_node->Release();
    m_node = other.m_node;
    return *this;
}

CSymExpression::~CSymExpression()
{
    m_node->Release();
}

double CSymExpression::Evaluate(void* environment, bool& error) const
{
    return m_node->Evaluate(environment, error);
}

CSymExpression MakeSymConstant(double value)
{
    return CSymExpression(value);
}

CSymExpression MakeSymUnary(std::int32_t operation, const CSymExpression& operand)
{
    // The node copies the operand handle, so the operand's tree stays alive after the caller's
    // handle goes.
    return CSymExpression(new CSymExpressionImpUnary(operation, operand));
}

CSymExpression MakeSymBinary(const CSymExpression& left, std::int32_t operation,
                             const CSymExpression& right)
{
    return CSymExpression(new CSymExpressionImpBinary(left, operation, right));
}
