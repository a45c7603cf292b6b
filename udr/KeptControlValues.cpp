/*
 * Reads a Python-style literal holding a list of control sets and returns each control's id with
 * its value as display text. A recursive reader first turns the whole text into a tree of values;
 * the tree is then searched by dict key, and the values found are written back as text. A syntax
 * error anywhere gives an empty result, while a well-formed set or control of the wrong shape is
 * merely skipped.
 */
#include "udr/KeptControlValues.h"

#include "platform/sys/CodePage.h"

#include <cstddef>
#include <string>

namespace NMultiType {

namespace {

// Deeper nesting than a control's value has (a list of tuples inside the sets) is not read.
constexpr int kMaxKeptDepth = 16;
// A value longer than this is shown cut, with an ellipsis.
constexpr std::size_t kMaxShownValue = 200;

struct SKeptValue {
    enum EKind { kText, kAtom, kList, kTuple, kDict } kind = kAtom;
    std::u16string text;  // a text's characters, an atom's literal (number, True, False, None)
    // One flat vector keeps the written order and also any repeated key.
    std::vector<SKeptValue> items;  // a dict's keys and values alternate
};

// A reader of the literal forms the document and the state file write: texts, numbers, True,
// False, None, lists, tuples and dicts. Anything else fails the whole reading.
class CKeptLiteralReader {
public:
    explicit CKeptLiteralReader(const std::u16string& text) : m_Text(text) {}

    // The whole text must be one value: "[1] x" fails because reading stops at the x. After a
    // failure the value may be partly filled and is not to be used.
    bool ReadAll(SKeptValue& value) {
        if (!Read(value, 0)) return false;
        SkipBlanks();
        return m_At == m_Text.size();
    }

private:
    void SkipBlanks() {
        while (m_At < m_Text.size() && (m_Text[m_At] == u' ' || m_Text[m_At] == u'\t' || m_Text[m_At] == u'\r' || m_Text[m_At] == u'\n'))
            ++m_At;
    }

    // Blanks stay skipped even when the character does not match, which is harmless because they
    // carry no meaning between tokens.
    bool Take(char16_t c) {
        SkipBlanks();
        if (m_At >= m_Text.size() || m_Text[m_At] != c) return false;
        ++m_At;
        return true;
    }

    bool Read(SKeptValue& value, int depth) {
        // The outermost value has depth 0, so in "[[1]]" the number has depth 2. The limit bounds
        // the recursion here and, as the tree gets no deeper, in Shown too.
        if (depth > kMaxKeptDepth) return false;
        SkipBlanks();
        if (m_At >= m_Text.size()) return false;
        const char16_t c = m_Text[m_At];
        if (c == u'\'' || c == u'"') return ReadText(value);
        if (c == u'[') return ReadItems(value, SKeptValue::kList, u']', depth);
        if (c == u'(') return ReadItems(value, SKeptValue::kTuple, u')', depth);
        if (c == u'{') return ReadItems(value, SKeptValue::kDict, u'}', depth);
        return ReadAtom(value);
    }

    // Entered with the position on the opening bracket, which the caller has only looked at.
    bool ReadItems(SKeptValue& value, SKeptValue::EKind kind, char16_t close, int depth) {
        value.kind = kind;
        ++m_At;
        for (;;) {
            // Tested before each item, so both "[]" and a trailing comma as in "[1, ]" are
            // accepted.
            if (Take(close)) return true;
            SKeptValue item;
            if (!Read(item, depth + 1)) return false;
            value.items.push_back(std::move(item));
            // Key and value are pushed in pairs, so a dict read to its end has an even number of
            // items.
            if (kind == SKeptValue::kDict) {
                SKeptValue entry;
                if (!Take(u':') || !Read(entry, depth + 1)) return false;
                value.items.push_back(std::move(entry));
            }
            // Without a comma only the closing bracket may follow; "[1 2]" fails here.
            if (!Take(u',')) return Take(close);
        }
    }

    // Also the catch-all for unexpected characters: one that cannot belong to an atom leaves the
    // text empty, and the digit test refuses it. The literal is kept as written and never
    // converted to a number.
    bool ReadAtom(SKeptValue& value) {
        const std::size_t start = m_At;
        while (m_At < m_Text.size()) {
            const char16_t c = m_Text[m_At];
            const bool part = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'.' ||
                              c == u'+' || c == u'-' || c == u'_';
            if (!part) break;
            ++m_At;
        }
        value.kind = SKeptValue::kAtom;
        value.text = m_Text.substr(start, m_At - start);
        if (value.text == u"True" || value.text == u"False" || value.text == u"None") return true;
        // A number: digits with a sign, a point and an exponent; nothing that names anything.
        bool digit = false;
        for (char16_t c : value.text) {
            if (c >= u'0' && c <= u'9') digit = true;
            else if (c != u'.' && c != u'+' && c != u'-' && c != u'e' && c != u'E') return false;
        }
        // Refuses an empty text and signs or letters alone, such as "-" or "e".
        return digit;
    }

    static int HexValue(char16_t c) {
        if (c >= u'0' && c <= u'9') return c - u'0';
        if (c >= u'a' && c <= u'f') return c - u'a' + 10;
        if (c >= u'A' && c <= u'F') return c - u'A' + 10;
        return -1;
    }

    // Takes exactly the given number of digits: "00e9" runs through 0, 0, 14 to 14 * 16 + 9 = 233.
    // Eight digits just fill 32 bits, so the sum cannot overflow before the range check.
    bool ReadHex(int digits, char32_t& code) {
        code = 0;
        for (int i = 0; i < digits; ++i) {
            if (m_At >= m_Text.size()) return false;
            const int digit = HexValue(m_Text[m_At++]);
            if (digit < 0) return false;
            code = code * 16 + static_cast<char32_t>(digit);
        }
        return code <= 0x10FFFF;
    }

    bool ReadText(SKeptValue& value) {
        const char16_t quote = m_Text[m_At++];
        value.kind = SKeptValue::kText;
        while (m_At < m_Text.size()) {
            const char16_t c = m_Text[m_At++];
            // Only the opening kind of quote ends the text, so "it's" in double quotes keeps its
            // apostrophe.
            if (c == quote) return true;
            if (c == u'\n' || c == u'\r') return false;
            if (c != u'\\') {
                value.text += c;
                continue;
            }
            if (m_At >= m_Text.size()) return false;
            const char16_t escaped = m_Text[m_At++];
            char32_t code = 0;
            switch (escaped) {
            case u'\\': case u'\'': case u'"': value.text += escaped; break;
            case u'n': value.text += u'\n'; break;
            case u'r': value.text += u'\r'; break;
            case u't': value.text += u'\t'; break;
            case u'x': if (!ReadHex(2, code)) return false; sys::AppendCodePoint(value.text, code); break;
            case u'u': if (!ReadHex(4, code)) return false; sys::AppendCodePoint(value.text, code); break;
            case u'U': if (!ReadHex(8, code)) return false; sys::AppendCodePoint(value.text, code); break;
            // An unknown escape fails the whole reading instead of being passed on as it stands.
            default: return false;
            }
        }
        return false;
    }

    const std::u16string& m_Text;
    std::size_t m_At = 0;
};

// A value as a literal, texts quoted; `top` shows a text as it is.
std::u16string Shown(const SKeptValue& value, bool top) {
    switch (value.kind) {
    case SKeptValue::kText: return top ? value.text : u"'" + value.text + u"'";
    case SKeptValue::kAtom: return value.text;
    default: break;
    }
    const bool dict = value.kind == SKeptValue::kDict;
    std::u16string out = value.kind == SKeptValue::kList ? u"[" : dict ? u"{" : u"(";
    for (std::size_t i = 0; i < value.items.size(); ++i) {
        // In a dict, odd positions are values: items a, 1, b, 2 are joined as a: 1, b: 2.
        if (i > 0) out += dict && i % 2 == 1 ? u": " : u", ";
        out += Shown(value.items[i], false);
        // The caller cuts at the same length, so further items would not be seen; stopping here
        // spares the work on long lists.
        if (out.size() > kMaxShownValue) break;
    }
    // A tuple of one needs the comma to be told from a bracketed value: (1,).
    if (value.kind == SKeptValue::kTuple && value.items.size() == 1) out += u",";
    return out + (value.kind == SKeptValue::kList ? u"]" : dict ? u"}" : u")");
}

// The entry of a dict under a text key, or null.
const SKeptValue* Entry(const SKeptValue& dict, std::u16string_view key) {
    if (dict.kind != SKeptValue::kDict) return nullptr;
    // Steps over pairs, so a value equal to the key is not mistaken for one. The first of several
    // equal keys wins, and the pointer returned stays valid only as long as the tree.
    for (std::size_t i = 0; i + 1 < dict.items.size(); i += 2)
        if (dict.items[i].kind == SKeptValue::kText && dict.items[i].text == key) return &dict.items[i + 1];
    return nullptr;
}

} // namespace

std::vector<std::pair<CStr, CStr>> ReadKeptControlValues(const CStr& literal) {
    SKeptValue sets;
    CKeptLiteralReader reader(literal.Str());
    if (!reader.ReadAll(sets) || sets.kind != SKeptValue::kList) return {};
    std::vector<std::pair<CStr, CStr>> values;
    for (const SKeptValue& set : sets.items) {
        // Entry gives null for anything but a dict, so the set needs no kind check of its own.
        const SKeptValue* controls = Entry(set, u"control set");
        if (!controls || controls->kind != SKeptValue::kList) continue;
        for (const SKeptValue& control : controls->items) {
            const SKeptValue* id = Entry(control, u"id");
            const SKeptValue* value = Entry(control, u"value");
            // The id must be a text, but the value may be of any kind; None is shown as "None".
            if (!id || id->kind != SKeptValue::kText || !value) continue;
            std::u16string shown = Shown(*value, true);
            if (shown.size() > kMaxShownValue) {
                // Cut between characters, not inside a surrogate pair.
                std::size_t cut = kMaxShownValue;
                // If unit 199 is the first half of a pair, the cut moves to 199 and drops the
                // whole character. With the ellipsis the text has at most 201 units.
                if (shown[cut - 1] >= 0xD800 && shown[cut - 1] < 0xDC00) --cut;
                shown = shown.substr(0, cut) + u"\u2026";
            }
            // Pairs keep the order of the literal, and an id found in several sets appears once
            // for each.
            values.emplace_back(CStr(id->text), CStr(shown));
        }
    }
    return values;
}

} // namespace NMultiType
