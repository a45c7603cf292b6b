/*
 * Maps formula names to expression nodes. Ask the Is methods first, because an unknown name yields
 * a plain 0 without any error.
 */
#include "foundation/CSymExpressionContext.h"

bool CSymExpressionContext::IsConstant(const std::string& name)
{
    return name == "pi";
}

CSymExpression CSymExpressionContext::MakeConstant(const std::string& name)
{
    if (name == "pi") return MakeSymConstant(3.141592653589793);
    return MakeSymConstant(0.0);
}

bool CSymExpressionContext::IsFunction(const std::string& name)
{
    return name == "exp" || name == "log";
}

CSymExpression CSymExpressionContext::MakeFunction(const std::string& name,
                                                   const CSymExpression& argument)
{
    // An argument outside the logarithm's domain is accepted here and sets the error only in
    // Evaluate.
    if (name == "exp") return MakeSymUnary(2, argument);
    if (name == "log") return MakeSymUnary(1, argument);
    return MakeSymConstant(0.0);
}
