#include "reporttypes/surface/alphas/ReferenceCurveFile.h"

#include <charconv>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kAlsSeparators = " ,\t\n";
constexpr double kAlphaSUpper = 1000.0;

enum class EAlsLineEnd { LineFeed, EndOfFile, TooLong };

// One line up to its line feed (not kept), bounded so that no line can grow without limit.
EAlsLineEnd AlsReadLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (!buffer) return EAlsLineEnd::EndOfFile;
    using traits = std::char_traits<char>;
    for (;;) {
        const traits::int_type c = buffer->sbumpc();
        if (traits::eq_int_type(c, traits::eof())) return EAlsLineEnd::EndOfFile;
        if (traits::to_char_type(c) == '\n') return EAlsLineEnd::LineFeed;
        if (line.size() == kReferenceCurveMaxLine) return EAlsLineEnd::TooLong;
        line.push_back(traits::to_char_type(c));
    }
}

// The first number of a token; what follows it inside the token (a carriage return) is ignored.
bool AlsNumber(std::string_view token, double& value) {
    const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    return result.ec == std::errc();
}

bool AlsPoint(std::string_view line, double& x, double& y) {
    std::string_view tokens[2];
    std::size_t found = 0, pos = 0;
    while (found < 2) {
        pos = line.find_first_not_of(kAlsSeparators, pos);
        if (pos == std::string_view::npos) break;
        const std::size_t end = line.find_first_of(kAlsSeparators, pos);
        tokens[found++] = line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end;
    }
    // The comparisons are written so that NaN fails them.
    return found == 2 && AlsNumber(tokens[0], x) && AlsNumber(tokens[1], y) && x > 0.0 && x < 1.0 && y > 0.0
           && y < kAlphaSUpper;
}

} // namespace

SReferenceCurveRead ReadReferenceCurveFile(std::istream& in, GADPointTable& curve) {
    SReferenceCurveRead result;
    curve.RemoveAll();
    std::string line;
    EAlsLineEnd end = AlsReadLine(in, line);
    const std::size_t marker = line.find("Area=");
    const bool hasArea = marker != std::string::npos;
    if (hasArea) {
        const std::string_view rest = std::string_view(line).substr(line.find('=') + 1);
        const std::string_view value = rest.substr(0, rest.find_first_of(" \t\n"));
        double area = 0.0;
        if (AlsNumber(value, area)) result.area = area;
    }
    // An empty file, an area line without a line end and an overlong first line end here quietly.
    if (end == EAlsLineEnd::TooLong || (line.empty() && end == EAlsLineEnd::EndOfFile)
        || (hasArea && end != EAlsLineEnd::LineFeed))
        return result;
    // Without an area line the first line is the first point line.
    bool pending = !hasArea;
    std::size_t count = 0;
    for (;;) {
        if (!pending) end = AlsReadLine(in, line);
        pending = false;
        double x = 0.0, y = 0.0;
        if (AlsPoint(line, x, y)) {
            curve.SetSize(static_cast<std::uint16_t>(count + 1));
            curve[static_cast<std::uint16_t>(count)] = CVHPoint(x, y);
            ++count;
        }
        if (count == 0 || count >= kReferenceCurveMaxPoints) {
            result.limited = true;
            return result;
        }
        if (end != EAlsLineEnd::LineFeed) return result;
    }
}

bool WriteReferenceCurveFile(std::ostream& out, double area, const GADPointTable& curve) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.precision(6);
    text << "Area=" << area << "\r\n";
    for (const CVHPoint& point : curve) text << point.X() << '\t' << point.Y() << "\r\n";
    const std::string bytes = text.str();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out.good();
}
