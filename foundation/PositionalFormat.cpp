/*
 * Scans the text once for percent signs, copying the literal runs between them and the arguments
 * through AppendFormatted, which replaces lone surrogates, and gives up with nullopt at the first
 * directive it does not know.
 */
#include "foundation/PositionalFormat.h"

#include "foundation/CStr.h"

#include <string>
#include <string_view>

namespace {
void AppendFormatted(std::u16string& out, std::u16string_view part) {
    for (std::size_t i = 0; i < part.size(); ++i) {
        const char16_t c = part[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < part.size() && part[i + 1] >= 0xDC00 && part[i + 1] < 0xE000) {
            out.push_back(c);
            out.push_back(part[++i]);
        } else {
            out.push_back(c >= 0xD800 && c < 0xE000 ? u'\xFFFD' : c);
        }
    }
}
} // namespace

std::optional<CStr> SubstitutePositional(const CStr& text, std::initializer_list<const CStr*> args) {
    const std::u16string_view s(text.Str());
    std::u16string out;
    out.reserve(s.size());
    std::size_t literal = 0;  // start of the literal run not yet written
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != u'%') continue;
        AppendFormatted(out, s.substr(literal, i - literal));
        if (i + 1 < s.size() && s[i + 1] == u'%') {
            out.push_back(u'%');
            // With "%%" at 4 and 5, i becomes 5 and the next run starts at 6; the loop's own ++i
            // then steps past the second sign.
            literal = ++i + 1;
            continue;
        }
        if (i + 2 >= s.size() || s[i + 1] < u'1' || s[i + 1] > u'9' || s[i + 2] != u'%') return std::nullopt;
        const auto index = static_cast<std::size_t>(s[i + 1] - u'1');
        if (index >= args.size()) return std::nullopt;
        // A null argument writes nothing, yet its index still counts as given.
        if (const CStr* arg = args.begin()[index]) AppendFormatted(out, arg->Str());
        i += 2;
        literal = i + 1;
    }
    AppendFormatted(out, s.substr(literal));
    return CStr(std::move(out));
}
