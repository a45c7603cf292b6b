#pragma once

#include "foundation/CSymExpression.h"

#include <string>

// Resolves the names in a formula. The base context knows the constant "pi" and the functions
// "exp" and "log"; names are case-sensitive.
class CSymExpressionContext {
public:
    virtual ~CSymExpressionContext() = default;
    virtual bool IsConstant(const std::string& name);
    // The constant 0 for a name that is not a constant.
    virtual CSymExpression MakeConstant(const std::string& name);
    virtual bool IsFunction(const std::string& name);
    // The constant 0 for a name that is not a function.
    virtual CSymExpression MakeFunction(const std::string& name,
                                        const CSymExpression& argument);
};
