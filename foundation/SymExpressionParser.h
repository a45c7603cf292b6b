#pragma once

#include "foundation/CSymExpression.h"

class CStr;
class CSymExpressionContext;

// Parses a formula (narrow text) into an expression tree, resolving names through `context`.
// Clears `error` and `messages` first. A name the context does not know adds a line to the
// messages, sets `error` and the parse goes on (an unknown constant stands as 0, an unknown
// function as its argument). A syntax error or a formula nested too deeply adds one line, sets
// `error` and gives the constant 0. Each message ends with "\n".
CSymExpression ParseSymExpression(const char* text, CSymExpressionContext& context, bool& error,
                                  CStr& messages);
