/*
 * Turns a message code and its numbers into text by filling the bracketed tokens of a template,
 * and can render the message again from stored arguments. ExpandMessage and RenderMessage both
 * look the template up by code and hand it to Scan, which calls back for each token; the first
 * consumes raw values and records arguments, the second consumes those arguments. Templates, code
 * ranges and converters come from the table set in force: the program's own, or that of the latest
 * ScopedMessageTables.
 */
#include "foundation/CFmtNum.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

using CFmtNum::ContextPtr;
using CFmtNum::SExpandResult;
using CFmtNum::SMessageArg;

namespace CFmtNum {

SExpandResult CExpandType::FormatValue(double) const { return {CStr(), 0.0}; }
SExpandResult CExpandType::FormatValueIn(const ContextPtr&, double) const { return {CStr(), 0.0}; }
CStr CExpandType::GetText() const { return CStr(); }
CStr CExpandType::GetTextIn(const ContextPtr&) const { return CStr(); }

} // namespace CFmtNum

struct ScopedMessageTables::Tables {
    std::map<CStr, std::shared_ptr<CFmtNum::CExpandType>> converters;
    struct Range {
        int32_t first, end, firstStringId;
    };
    std::vector<Range> ranges;
    std::function<CStr(unsigned)> templates;
};

namespace {

ScopedMessageTables::Tables*& Current() {
    static ScopedMessageTables::Tables* current = nullptr;
    return current;
}

// The program's set is built on first use, so a registration that runs during static
// initialisation finds it ready.
ScopedMessageTables::Tables& Tables() {
    if (auto* scoped = Current()) return *scoped;
    static ScopedMessageTables::Tables program;
    return program;
}

// Without ranges the code is the string id itself. With ranges the first one holding the code maps
// it: first 1000, end 1200 and string id 5000 turn 1010 into 5010, while 1200 is outside and gives
// empty text.
CStr Template(int32_t code) {
    auto& tables = Tables();
    int64_t id = code;
    if (!tables.ranges.empty()) {
        id = 0;
        for (const auto& r : tables.ranges) {
            if (r.first <= code && code < r.end) {
                id = static_cast<int64_t>(r.firstStringId) + (static_cast<int64_t>(code) - r.first);
                break;
            }
        }
    }
    if (id <= 0 || id > UINT_MAX) return CStr();
    const auto resource = static_cast<unsigned>(id);
    return tables.templates ? tables.templates(resource) : CStr(resource);
}

// The token comes with its brackets, so a converter must be registered under a name that includes
// them; case does not matter.
std::shared_ptr<CFmtNum::CExpandType> FindConverter(const CStr& token) {
    CStr key = token;
    key.MakeUpper();
    const auto& converters = Tables().converters;
    auto it = converters.find(key);
    return it == converters.end() ? nullptr : it->second;
}

// "[SEC]": the value rounded to whole seconds, at least 1. Clamped so that an absurd or NaN
// value cannot overflow the conversion.
CStr Seconds(double x) {
    const double rounded = x + 0.5;
    long long n = 1;
    // NaN fails the first comparison and stays 1; 2.6 becomes 3.1 and is cut to 3.
    if (rounded >= 1.0) n = rounded >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<long long>(rounded);
    return CStr::FromUtf8(std::to_string(n));
}

// "[n]": fixed with n decimals, always with a full stop and no grouping.
CStr Fixed(double x, int decimals) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios_base::fixed, std::ios_base::floatfield);
    out.precision(decimals);
    out << x;
    return CStr::FromUtf8(out.str());
}

// The decimals of a digit token; templates are ours, but a runaway count is still capped.
int DigitCount(const std::u16string& token) {
    int n = 0;
    // Stops at the first character that is no digit. The cap applies at each digit, so n * 10
    // cannot overflow: "[999]" goes 9, 99, 100.
    for (std::size_t i = 1; i < token.size() && token[i] >= u'0' && token[i] <= u'9'; ++i)
        n = std::min(n * 10 + (token[i] - u'0'), 100);
    return n;
}

// Only the character after the bracket counts, and callers test this before the converter lookup,
// so a converter name starting with a digit is never reached.
bool IsDigitToken(const std::u16string& token) {
    return token.size() >= 2 && token[1] >= u'0' && token[1] <= u'9';
}

// Walks the template and lets `token` produce each token's output (it starts as the token).
template <class TokenFn>
CStr Scan(const CStr& templ, TokenFn token) {
    const std::u16string& text = templ.Str();
    std::u16string result;
    std::size_t p = 0;
    while (p < text.size()) {
        const std::size_t t = text.find(u'[', p);
        if (t == std::u16string::npos) {
            result.append(text, p);
            break;
        }
        result.append(text, p, t - p);
        std::size_t u = text.find(u']', t + 1);
        if (u == std::u16string::npos) u = text.size() - 1;  // runs to the end
        const std::u16string name = text.substr(t, u - t + 1);
        CStr out(name);
        token(name, out);
        result += out.Str();
        // Scanning goes on in the template, not in the output, so a bracket in inserted text is
        // not expanded.
        p = u + 1;
    }
    return CStr(std::move(result));
}

// A registered converter's output for a consumed value.
bool ConvertValue(const CFmtNum::CExpandType& converter, const ContextPtr& context, double& x, CStr& out) {
    if (converter.UsesContext()) {
        // The caller has already consumed the value, but the token stays in the text as written.
        if (!context) return false;
        const SExpandResult r = converter.FormatValueIn(context, x);
        out = r.text;
        // The converter may replace the value. For argument kind 0 ExpandMessage records the
        // replacement and RenderMessage feeds it to the converter again, so it must be valid
        // input.
        x = r.value;
        return true;
    }
    const SExpandResult r = converter.FormatValue(x);
    out = r.text;
    x = r.value;
    return true;
}

void ConvertText(const CFmtNum::CExpandType& converter, const ContextPtr& context, CStr& out) {
    if (!converter.UsesContext())
        out = converter.GetText();
    else if (context)
        out = converter.GetTextIn(context);
}

} // namespace

CStr ExpandMessage(int32_t code, std::size_t valueCount, const double* values, const ContextPtr& context,
                   std::vector<SMessageArg>& args) {
    args.clear();
    const CStr templ = Template(code);
    if (templ.IsEmpty()) return CStr();
    std::size_t next = 0;
    const auto left = [&] { return values && next < valueCount; };
    return Scan(templ, [&](const std::u16string& token, CStr& out) {
        if (token == u"[SEC]") {
            if (!left()) return;
            const double x = values[next++];
            out = Seconds(x);
            // The unrounded value is kept; RenderMessage does the rounding again.
            args.emplace_back(x);
        } else if (IsDigitToken(token)) {
            if (!left()) return;
            const double x = values[next++];
            out = Fixed(x, DigitCount(token));
            args.emplace_back(x);
        } else if (auto converter = FindConverter(CStr(token))) {
            double x = 0;
            if (converter->TakesValue()) {
                if (left()) {
                    x = values[next++];
                    ConvertValue(*converter, context, x, out);
                }
            } else {
                ConvertText(*converter, context, out);
            }
            // Kind 0 keeps the number, kind 1 the finished text, any other kind nothing.
            if (converter->GetArgKind() == 0)
                args.emplace_back(x);
            else if (converter->GetArgKind() == 1)
                args.emplace_back(out);
        }
    });
}

// Arguments are matched to tokens by position alone, so a template whose tokens change order puts
// stored arguments in the wrong places. A token that needs an argument and finds none left stays
// as written.
CStr RenderMessage(int32_t code, const std::vector<SMessageArg>& args, const ContextPtr& context) {
    const CStr templ = Template(code);
    if (templ.IsEmpty()) return CStr();
    std::size_t next = 0;
    const auto left = [&] { return next < args.size(); };
    return Scan(templ, [&](const std::u16string& token, CStr& out) {
        if (token == u"[SEC]") {
            if (left()) out = Seconds(args[next++].GetValue());
        } else if (IsDigitToken(token)) {
            if (left()) out = Fixed(args[next++].GetValue(), DigitCount(token));
        } else if (auto converter = FindConverter(CStr(token))) {
            // Tested before TakesValue: the stored text is final, so neither the converter's
            // formatting nor its context is needed.
            if (converter->GetArgKind() == 1) {
                if (left()) out = args[next++].GetText();
            } else if (converter->TakesValue()) {
                if (!left()) return;
                double x = args[next++].GetValue();
                ConvertValue(*converter, context, x, out);
            } else {
                ConvertText(*converter, context, out);
            }
        }
    });
}

// The first registration of a name wins and a later one is ignored. It goes into the table set in
// force at the call, so one made inside a scope is gone with it.
void RegisterExpandType(const CStr& name, const CFmtNum::CExpandType& converter) {
    CStr key = name;
    key.MakeUpper();
    Tables().converters.try_emplace(key, converter.GetShared());
}

void AddMessageCodeRange(int32_t firstCode, int32_t endCode, int32_t firstStringId) {
    Tables().ranges.push_back({firstCode, endCode, firstStringId});
}

namespace CFmtNum {

SExpandedMessage::SExpandedMessage(int32_t code, const std::vector<double>& values, const ContextPtr& context) {
    text = ExpandMessage(code, values.size(), values.data(), context, args);
}

SExpandedMessage::SExpandedMessage(int32_t code, const std::vector<SMessageArg>& stored, const ContextPtr& context)
    : args(stored) {
    text = RenderMessage(code, args, context);
}

} // namespace CFmtNum

// The new set starts with no converters and no ranges; nothing is taken over from the previous
// one.
ScopedMessageTables::ScopedMessageTables(std::function<CStr(unsigned id)> templates)
    : m_tables(std::make_unique<Tables>()), m_previous(Current()) {
    m_tables->templates = std::move(templates);
    Current() = m_tables.get();
}

// Scopes must end in the reverse order of their start; otherwise Current would be left pointing at
// a freed table set.
ScopedMessageTables::~ScopedMessageTables() {
    Current() = m_previous;
}

// The converters the instrument event log and the degas unit register at start-up.
template class CFmtNum::TBasicConverter<DGeneric0>;
template class CFmtNum::TBasicConverter<DPressure0>;
template class CFmtNum::TBasicConverter<DPressure2>;
template class CFmtNum::TBasicConverter<DPressure4>;
template class CFmtNum::TBasicConverter<DCelsius0>;
template class CFmtNum::TBasicUnitsConverter<DGeneric0>;
template class CFmtNum::TBasicUnitsConverter<DPressure0>;
template class CFmtNum::TBasicUnitsConverter<DPressure2>;
template class CFmtNum::TBasicUnitsConverter<DPressure4>;
template class CFmtNum::TBasicUnitsConverter<DCelsius0>;
