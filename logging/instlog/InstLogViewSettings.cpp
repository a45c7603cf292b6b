/*
 * Reads and writes the stored body of the log view's settings, and turns typed event-number text
 * into a regular expression. ReadBody and WriteBody must keep the same order: destination, flag
 * words, number text. The two expression functions work on text alone and touch no settings.
 */
#include "logging/instlog/InstLogViewSettings.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Low byte first whatever the host's byte order: bytes 0x34 0x12 give 0x1234. A short read leaves
// value untouched.
bool InstLogReadWord(std::istream& in, std::int16_t& value) {
    std::uint8_t b[2];
    if (!in.read(reinterpret_cast<char*>(b), 2)) return false;
    value = static_cast<std::int16_t>(b[0] | (b[1] << 8));
    return true;
}

void InstLogWriteWord(std::ostream& out, std::int16_t value) {
    const auto v = static_cast<std::uint16_t>(value);
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

} // namespace

bool WriteReportDestStream(std::ostream& out, const CReportDest& dest) { return dest.WriteToStream(out); }

bool ReadReportDestStream(std::istream& in, CReportDest& dest) { return dest.ReadFromStream(in); }

void SInstLogViewSettings::Reset() {
    destination = CReportDest();
    flags.fill(1);
    numberText = CStr();
}

bool SInstLogViewSettings::ReadBody(std::istream& in, std::uint8_t version) {
    if (version == 0) version = 1;
    if (!ReadReportDestStream(in, destination)) return false;
    // Versions 1 to 3 know categories 0 to 2, 0 to 3 and 0 to 4.
    const int known = version >= 4 ? kFlagCount : 2 + version;
    for (int i = 0; i < kFlagCount; ++i) {
        std::int16_t flag = 0;
        // A flag past the version's count takes no bytes from the stream: version 2 gives known =
        // 4, so four words are read and flags 4 and 5 become 0.
        if (i < known && !InstLogReadWord(in, flag)) return false;
        flags[static_cast<std::size_t>(i)] = i < known ? flag : 0;
    }
    numberText = CStr();
    if (version >= 4) {
        CStr text;
        text.Read(in);
        if (!in) return false;
        numberText = text.Str().size() > static_cast<std::size_t>(kMaxNumberText)
                         ? CStr(text.Str().substr(0, static_cast<std::size_t>(kMaxNumberText)))
                         : text;
    }
    return true;
}

bool SInstLogViewSettings::WriteBody(std::ostream& out) const {
    if (!WriteReportDestStream(out, destination)) return false;
    for (std::int16_t flag : flags) InstLogWriteWord(out, flag);
    numberText.Write(out);
    return out.good();
}

// "10, 2*" holds a blank, so it is reduced to "10,2*", widened to "10,2.*" and joined as
// "(^10$)|(^2.*$)". The anchors are needed because SEventFilter searches anywhere in the code's
// text.
CStr BuildIdFilterExpression(const CStr& text) {
    std::string narrow = text.ToUtf8();
    static const std::string kPrefix = "regex:";
    if (narrow.compare(0, kPrefix.size(), kPrefix) == 0) return CStr::FromUtf8(narrow.substr(kPrefix.size()));
    if (narrow.find(' ') != std::string::npos) {
        std::string kept;
        for (char c : narrow)
            if ((c >= '0' && c <= '9') || c == '*' || c == ',' || c == '-') kept += c;
        narrow = kept;
    }
    std::string widened;
    for (char c : narrow) widened += c == '*' ? std::string(".*") : std::string(1, c);
    std::vector<std::string> items;
    std::size_t start = 0;
    // Takes the piece after the last comma too, so "10," yields "10" and an empty item, which
    // means no filter.
    while (true) {
        const std::size_t comma = widened.find(',', start);
        items.push_back(widened.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    std::string result;
    for (const std::string& item : items) {
        // Ranges are not offered: a list holding one gives no filter; so does an empty item.
        if (item.empty() || item.find('-') != std::string::npos) return CStr();
        if (!result.empty()) result += '|';
        result += "(^" + item + "$)";
    }
    return CStr::FromUtf8(result);
}

bool ExpressionNumbersWithinLimit(const std::string& expression) {
    constexpr std::size_t kMaxDigits = 9;
    std::size_t run = 0;
    for (const char c : expression) {
        // Nine digits reach at most 999999999, which fits a signed 32-bit integer; a tenth in a
        // row fails. Any other character restarts the count.
        run = c >= '0' && c <= '9' ? run + 1 : 0;
        if (run > kMaxDigits) return false;
    }
    return true;
}
