#include "foundation/SymExpressionParser.h"

#include "foundation/CStr.h"
#include "foundation/CSymExpressionContext.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// Recursive descent over characters (there is no scanner). It stops at the first character that
// cannot continue a valid formula, as a shift-reduce parser of the same grammar does, and it
// counts the entries such a parser would hold on its 32-entry stack: one for the start, one for
// each symbol shifted and not yet reduced. So deep nesting fails with the same message at the
// same depth, and the work per formula stays bounded.
//
// Grammar, loosest binding first; white space may follow every token:
//   exp    := term (("+" | "-") term)*
//   term   := power (("*" | "/") power)*
//   power  := factor ["^" power]                          (right-associative)
//   factor := number | name | name "(" exp ")" | "(" exp ")" | "-" factor
//   number := digits ["." [digits]] | "." digits, then optionally ("e" | "E") ["+" | "-"] digits
//   name   := letter (letter | digit)*,  letters "A"–"Z", "a"–"z", "_"

namespace {

constexpr int kStackEntries = 32;
// Exponents beyond this give 0 or infinity anyway; holding them there keeps the sum defined.
constexpr int kExponentLimit = 100000;

struct ParseStopped {};

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

class Parser {
public:
    Parser(const char* text, CSymExpressionContext& context, bool& error, CStr& messages)
        : m_p(reinterpret_cast<const unsigned char*>(text)), m_context(context), m_error(error),
          m_messages(messages)
    {
    }

    CSymExpression Parse()
    {
        m_depth = 1;
        SkipWhite();
        CSymExpression result = Expression();
        if (*m_p != 0) Unexpected();
        return result;
    }

private:
    void SkipWhite()
    {
        while (*m_p == ' ' || *m_p == '\t') ++m_p;
    }

    void Push()
    {
        if (m_depth >= kStackEntries) {
            m_messages.AppendText(u"Parser stack overflow.\n");
            m_error = true;
            throw ParseStopped{};
        }
        ++m_depth;
    }

    void Pop(int count) { m_depth -= count; }

    [[noreturn]] void Unexpected()
    {
        const unsigned char c = *m_p;
        std::string what;
        if (c == 0)
            what = "eof";
        else if (c >= 0x20 && c < 0x7f && c != '\\')
            what = std::string("'") + static_cast<char>(c) + "'";
        else
            what = "input";
        m_messages.Append(CStr::FromUtf8("Unexpected " + what + "\n"));
        m_error = true;
        throw ParseStopped{};
    }

    void NameError(const char* kind, const std::string& name)
    {
        m_messages.Append(CStr::FromUtf8(std::string(kind) + name + "'\n"));
        m_error = true;
    }

    CSymExpression Expression()
    {
        CSymExpression left = Term();
        while (*m_p == '+' || *m_p == '-') {
            const int operation = *m_p == '+' ? 2 : 3;
            Push();
            ++m_p;
            SkipWhite();
            CSymExpression right = Term();
            Pop(2);
            left = MakeSymBinary(left, operation, right);
        }
        return left;
    }

    CSymExpression Term()
    {
        CSymExpression left = Power();
        while (*m_p == '*' || *m_p == '/') {
            const int operation = *m_p == '*' ? 0 : 1;
            Push();
            ++m_p;
            SkipWhite();
            CSymExpression right = Power();
            Pop(2);
            left = MakeSymBinary(left, operation, right);
        }
        return left;
    }

    CSymExpression Power()
    {
        CSymExpression left = Factor();
        if (*m_p != '^') return left;
        Push();
        ++m_p;
        SkipWhite();
        CSymExpression right = Power();
        Pop(2);
        return MakeSymBinary(left, 4, right);
    }

    CSymExpression Factor()
    {
        const unsigned char c = *m_p;
        if (c == '(') {
            Push();
            ++m_p;
            SkipWhite();
            CSymExpression inner = Expression();
            if (*m_p != ')') Unexpected();
            Push();
            ++m_p;
            SkipWhite();
            Pop(2);
            return inner;
        }
        if (c == '-') {
            Push();
            ++m_p;
            SkipWhite();
            CSymExpression operand = Factor();
            Pop(1);
            return MakeSymUnary(0, operand);
        }
        if (IsDigit(c) || c == '.') return Number();
        if (IsLetter(c)) return Name();
        Unexpected();
    }

    CSymExpression Name()
    {
        std::string name(1, static_cast<char>(*m_p++));
        Push();
        if (IsLetter(*m_p) || IsDigit(*m_p)) {
            // The tail is left-recursive: it holds one entry and one for the next character.
            Push();
            name += static_cast<char>(*m_p++);
            while (IsLetter(*m_p) || IsDigit(*m_p)) {
                Push();
                name += static_cast<char>(*m_p++);
                Pop(1);
            }
            Pop(1);
        }
        SkipWhite();
        if (*m_p != '(') {
            if (m_context.IsConstant(name)) return m_context.MakeConstant(name);
            NameError("Unknown constant: '", name);
            return MakeSymConstant(0.0);
        }
        Push();
        ++m_p;
        SkipWhite();
        CSymExpression argument = Expression();
        if (*m_p != ')') Unexpected();
        Push();
        ++m_p;
        SkipWhite();
        Pop(3);
        if (m_context.IsFunction(name)) return m_context.MakeFunction(name, argument);
        NameError("Unknown function: '", name);
        return argument;
    }

    CSymExpression Number()
    {
        const int base = m_depth;
        double integer = 0.0;
        bool hasInteger = false;
        if (IsDigit(*m_p)) {
            hasInteger = true;
            Push();
            integer = *m_p++ - '0';
            while (IsDigit(*m_p)) {
                Push();
                integer = integer * 10.0 + (*m_p++ - '0');
                Pop(1);
            }
        }
        double value = integer;
        if (*m_p == '.') {
            if (!hasInteger) m_depth = base;
            Push();
            ++m_p;
            // The fraction is right-recursive: every digit stays on the stack until the last
            // one is read, and the value is summed from the right.
            std::vector<int> digits;
            while (IsDigit(*m_p)) {
                Push();
                digits.push_back(*m_p++ - '0');
            }
            if (digits.empty() && !hasInteger) Unexpected();
            double fraction = 0.0;
            for (auto it = digits.rbegin(); it != digits.rend(); ++it)
                fraction = (*it + fraction) / 10.0;
            value = integer + fraction;
        }
        m_depth = base;
        Push();  // simple real
        if (*m_p == 'e' || *m_p == 'E') {
            Push();
            ++m_p;
            bool negative = false;
            if (*m_p == '+' || *m_p == '-') {
                negative = *m_p == '-';
                Push();
                ++m_p;
            }
            if (!IsDigit(*m_p)) Unexpected();
            Push();
            int exponent = *m_p++ - '0';
            while (IsDigit(*m_p)) {
                Push();
                exponent = std::min(kExponentLimit, exponent * 10 + (*m_p++ - '0'));
                Pop(1);
            }
            value *= std::pow(10.0, negative ? -exponent : exponent);
            m_depth = base + 1;
        }
        SkipWhite();
        return MakeSymConstant(value);
    }

    const unsigned char* m_p;
    CSymExpressionContext& m_context;
    bool& m_error;
    CStr& m_messages;
    int m_depth = 0;
};

} // namespace

CSymExpression ParseSymExpression(const char* text, CSymExpressionContext& context, bool& error,
                                  CStr& messages)
{
    error = false;
    messages.Empty();
    if (text == nullptr) text = "";
    try {
        return Parser(text, context, error, messages).Parse();
    } catch (const ParseStopped&) {
        return MakeSymConstant(0.0);
    }
}
