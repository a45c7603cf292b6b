/*
 * Pins the grammar, the error texts and the evaluation rules of ParseSymExpression and of the
 * nodes it builds. Two tables of formulas go through Parse, which hands back expression, flag and
 * messages together, and Value then evaluates an expression with a null environment. Later tests
 * build nodes directly, plug in a derived context that supplies a variable, and count the
 * references on shared nodes.
 */
#include "foundation/SymExpressionParser.h"

#include "foundation/CStr.h"
#include "foundation/CSymExpressionContext.h"
#include "foundation/CSymExpressionImp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct Parsed {
    CSymExpression expression;
    bool error;
    std::string messages;
};

Parsed Parse(const char* text)
{
    CSymExpressionContext context;
    // The flag starts true and the messages start non-empty, so a success case passes only if the
    // parser clears both itself.
    bool error = true;
    CStr messages(u"left over");
    CSymExpression e = ParseSymExpression(text, context, error, messages);
    // The context ends with this function while callers evaluate the expression later, so the
    // nodes must not refer back to it.
    return {e, error, messages.ToUtf8()};
}

// Gives each evaluation a fresh false flag, because a node may leave the flag untouched, as
// CountingVariable does. The null environment suits only expressions without variables that read
// it.
double Value(const CSymExpression& e, bool* error = nullptr)
{
    bool flag = false;
    const double v = e.Evaluate(nullptr, flag);
    if (error) *error = flag;
    return v;
}

struct ValueCase {
    const char* text;
    double value;
};

// Cases print by name, not as raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class SymExpressionValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(SymExpressionValueTest, ParsesAndEvaluates)
{
    const ValueCase& c = GetParam();
    const Parsed p = Parse(c.text);
    ASSERT_FALSE(p.error) << c.text << ": " << p.messages;
    EXPECT_EQ(p.messages, "");
    // Starts true so that the check below depends on Value writing the flag back.
    bool error = true;
    EXPECT_DOUBLE_EQ(Value(p.expression, &error), c.value) << c.text;
    EXPECT_FALSE(error);
}

// Powers group from the right, so 2^3^2 is 2^9 = 512, while 8/2/2 and 1-2-3 group from the left.
// Unary minus binds tighter than a power: -2^2 is (-2)^2 = 4. Division by zero, or by something as
// small as 1e-60, gives 0 without raising the error flag, so 3*(1/0)+2 is 2.
INSTANTIATE_TEST_SUITE_P(
    Formulas, SymExpressionValueTest,
    testing::Values(
        ValueCase{"1+2*3", 7}, ValueCase{"2^3^2", 512}, ValueCase{"-2^2", 4},
        ValueCase{"2^-1", 0.5}, ValueCase{"8/2/2", 2}, ValueCase{"1-2-3", -4},
        ValueCase{"(1+2)*3", 9}, ValueCase{"--3", 3}, ValueCase{"2*-3", -6},
        ValueCase{"1.5e-3", 0.0015}, ValueCase{"1.e5", 1e5}, ValueCase{".5", 0.5},
        ValueCase{"5.", 5}, ValueCase{"1E+5", 1e5}, ValueCase{"12.25", 12.25},
        ValueCase{"  \t 3 *\t( 4 - 1 ) ", 9}, ValueCase{"exp (1)", M_E},
        ValueCase{"log(exp(2.5))", 2.5}, ValueCase{"pi", M_PI}, ValueCase{"2*pi/2", M_PI},
        ValueCase{"1/0", 0}, ValueCase{"1/1e-60", 0}, ValueCase{"3*(1/0)+2", 2},
        ValueCase{"((((((((1))))))))", 1}, ValueCase{"4294967296*2", 8589934592.0}));

struct ErrorCase {
    const char* text;
    const char* messages;
};

// Cases print by name, not as raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class SymExpressionErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(SymExpressionErrorTest, SetsTheFlagWithTheMessage)
{
    const ErrorCase& c = GetParam();
    const Parsed p = Parse(c.text);
    EXPECT_TRUE(p.error) << c.text;
    EXPECT_EQ(p.messages, c.messages) << c.text;
}

// Messages are compared whole, newline included. An exponent must touch its number, so "1 e5"
// fails at the e, and only the first character of an unexpected token is quoted. Control
// characters, a backslash and bytes past ASCII are reported as "input" instead of being quoted.
// The last three cases exhaust the parser stack in different ways: by parentheses, by
// right-grouped powers and by unary minus.
INSTANTIATE_TEST_SUITE_P(
    Formulas, SymExpressionErrorTest,
    testing::Values(
        ErrorCase{"", "Unexpected eof\n"}, ErrorCase{"1+", "Unexpected eof\n"},
        ErrorCase{"1)", "Unexpected ')'\n"}, ErrorCase{"sin(1,2)", "Unexpected ','\n"},
        ErrorCase{"2x", "Unexpected 'x'\n"}, ErrorCase{".e5", "Unexpected 'e'\n"},
        ErrorCase{"1e", "Unexpected eof\n"}, ErrorCase{"1e+", "Unexpected eof\n"},
        ErrorCase{"1 e5", "Unexpected 'e'\n"}, ErrorCase{"1 .5", "Unexpected '.'\n"},
        ErrorCase{"1.5.3", "Unexpected '.'\n"}, ErrorCase{"+1", "Unexpected '+'\n"},
        ErrorCase{"2 3", "Unexpected '3'\n"}, ErrorCase{"(1", "Unexpected eof\n"},
        ErrorCase{"1 # 2", "Unexpected '#'\n"}, ErrorCase{"1+ ", "Unexpected eof\n"},
        ErrorCase{"1+\n2", "Unexpected input\n"}, ErrorCase{"1+\\", "Unexpected input\n"},
        ErrorCase{"1\t+\xe9", "Unexpected input\n"}, ErrorCase{"1+\x01", "Unexpected input\n"},
        ErrorCase{"1+ 2 ~", "Unexpected '~'\n"},
        // Name errors go on parsing; a syntax error after them adds its own line.
        ErrorCase{"x y", "Unknown constant: 'x'\nUnexpected 'y'\n"},
        ErrorCase{"Pi", "Unknown constant: 'Pi'\n"},
        ErrorCase{"sin(2)+E", "Unknown function: 'sin'\nUnknown constant: 'E'\n"},
        ErrorCase{"((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
                  "(((((((((((((((((((((((((((((1)))))))))))))))))))))))))))))))))))))))))))"
                  "))))))))))))))))))))))))))))))))))))))))))))))))))",
                  "Parser stack overflow.\n"},
        ErrorCase{"2^2^2^2^2^2^2^2^2^2^2^2^2^2^2^2^2^2^2", "Parser stack overflow.\n"},
        ErrorCase{"-------------------------------------1", "Parser stack overflow.\n"}));

TEST(SymExpressionParserTest, NameErrorsStandAsZeroOrTheirArgument)
{
    // Names are case-sensitive: Pi is unknown and counts as 0, which leaves 3.
    const Parsed constant = Parse("3 + Pi");
    EXPECT_TRUE(constant.error);
    EXPECT_EQ(Value(constant.expression), 3.0);
    // An unknown function passes its argument through: 2 * 8 = 16.
    const Parsed function = Parse("2 * sqrt(8)");
    EXPECT_EQ(function.messages, "Unknown function: 'sqrt'\n");
    EXPECT_EQ(Value(function.expression), 16.0);
    // Constants and functions are looked up separately, so knowing pi as a constant does not make
    // it callable.
    const Parsed constantAsFunction = Parse("pi(2)");
    EXPECT_EQ(constantAsFunction.messages, "Unknown function: 'pi'\n");
    // e and E alone are names, not exponents.
    EXPECT_EQ(Parse("e").messages, "Unknown constant: 'e'\n");
    EXPECT_EQ(Parse("a_1b2").messages, "Unknown constant: 'a_1b2'\n");
}

TEST(SymExpressionParserTest, SyntaxErrorGivesTheConstantZero)
{
    // The part already parsed is thrown away; the result is neither 1 nor 3.
    const Parsed p = Parse("1+2*");
    EXPECT_TRUE(p.error);
    EXPECT_EQ(Value(p.expression), 0.0);
}

TEST(SymExpressionParserTest, EvaluationErrorsPropagateAsZero)
{
    bool error = false;
    EXPECT_EQ(Value(Parse("log(0)").expression, &error), 0.0);
    EXPECT_TRUE(error);
    // Were only the logarithm replaced by 0, the sum would be 1. The failure turns the whole
    // expression into 0.
    EXPECT_EQ(Value(Parse("1 + 2*log(-1)").expression, &error), 0.0);
    EXPECT_TRUE(error);
    // A NaN from a power is an ordinary result and does not set the flag.
    EXPECT_TRUE(std::isnan(Value(Parse("(-8)^0.5").expression, &error)));
    EXPECT_FALSE(error);

    // Nodes made directly with unary code 7 or binary code 5 evaluate to 0 and set the flag.
    EXPECT_EQ(Value(MakeSymUnary(7, MakeSymConstant(1.0)), &error), 0.0);
    EXPECT_TRUE(error);
    EXPECT_EQ(Value(MakeSymBinary(MakeSymConstant(1.0), 5, MakeSymConstant(1.0)), &error), 0.0);
    EXPECT_TRUE(error);
}

// Evaluation hands the environment to variable nodes and evaluates both operands of every
// binary node, even after an error.
class CountingVariable : public CSymExpressionImp {
public:
    // Counts through the environment, which must therefore point at an int; Value passes null and
    // cannot be used on these nodes.
    double Evaluate(void* environment, bool&) const override
    {
        ++*static_cast<int*>(environment);
        return 2.0;
    }
};

class VariableContext : public CSymExpressionContext {
public:
    // Both overrides must agree on the names they accept. Names other than v go to the base class,
    // so its constants stay available.
    bool IsConstant(const std::string& name) override
    {
        return name == "v" || CSymExpressionContext::IsConstant(name);
    }
    CSymExpression MakeConstant(const std::string& name) override
    {
        if (name == "v") return CSymExpression(new CountingVariable);
        return CSymExpressionContext::MakeConstant(name);
    }
};

TEST(SymExpressionParserTest, DerivedContextSuppliesVariables)
{
    VariableContext context;
    bool error = false;
    CStr messages;
    // log(0) parses without error because it fails only when evaluated. The three uses of v must
    // still be counted afterwards.
    const CSymExpression e = ParseSymExpression("log(0) * v + v^v", context, error, messages);
    ASSERT_FALSE(error);
    int calls = 0;
    EXPECT_EQ(e.Evaluate(&calls, error), 0.0);
    EXPECT_TRUE(error);
    EXPECT_EQ(calls, 3);
}

TEST(SymExpressionTest, HandlesShareNodesByReference)
{
    CSymExpression a(2.0);
    EXPECT_EQ(a.GetNode()->GetRefCount(), 1);
    {
        CSymExpression sum = MakeSymBinary(a, 2, a);
        // One reference is held by the handle and two by the sum, which uses the node as both
        // operands.
        EXPECT_EQ(a.GetNode()->GetRefCount(), 3);
        CSymExpression copy = sum;
        const CSymExpression& same = copy;
        // Assigning a handle to itself must neither gain nor lose a reference: sum and copy still
        // make 2.
        copy = same;
        EXPECT_EQ(sum.GetNode()->GetRefCount(), 2);
        EXPECT_EQ(Value(copy), 4.0);
    }
    // Destroying the last handle to the sum releases both of its operand references.
    EXPECT_EQ(a.GetNode()->GetRefCount(), 1);
    CSymExpression b;
    EXPECT_EQ(Value(b), 0.0);
    b = a;
    EXPECT_EQ(a.GetNode()->GetRefCount(), 2);
}

} // namespace
