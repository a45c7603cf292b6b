#include "reporttypes/surface/thickness/ThicknessCurveFile.h"

#include "foundation/AnalysisQuantityTypes.h"
#include "reporttypes/surface/thickness/UserDefinedEquation.h"

#include <charconv>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kThkMaxLine = 999;
constexpr std::string_view kThkSeparators = " ,\t\n";

// The first number of a token; what follows it inside the token is ignored. A leading "+"
// is taken, as the "C" locale's conversion takes it (from_chars takes a "-" only).
bool ThkNumber(std::string_view token, double& value) {
    if (token.size() > 1 && token[0] == '+' && token[1] != '-' && token[1] != '+') token.remove_prefix(1);
    const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    return result.ec == std::errc();
}

// The line's first two tokens as numbers.
bool ThkLine(std::string_view line, double& x, double& y) {
    std::string_view tokens[2];
    std::size_t found = 0, pos = 0;
    while (found < 2) {
        pos = line.find_first_not_of(kThkSeparators, pos);
        if (pos == std::string_view::npos) break;
        const std::size_t end = line.find_first_of(kThkSeparators, pos);
        tokens[found++] = line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end;
    }
    return found == 2 && ThkNumber(tokens[0], x) && ThkNumber(tokens[1], y);
}

const CUnits& ThkUnits() { return DThickness::Descriptor().format.units; }

} // namespace

std::size_t ReadThicknessCurveFile(std::istream& in, CNumVector<double>& relativePressures, CNumVector<double>& thicknesses,
                                   bool* tooMany) {
    if (tooMany) *tooMany = false;
    std::vector<double> xs, ys;
    const double upper = ThkUnits().ToDisplay(DThickness::Descriptor().upperLimit);
    std::string line;
    bool last = false;
    while (!last && in) {
        line.clear();
        int c;
        // Bounded: a longer line is taken by its first characters and ends the reading.
        while ((c = in.get()) != std::char_traits<char>::eof() && c != '\n') {
            if (line.size() == kThkMaxLine) {
                last = true;
                break;
            }
            line.push_back(static_cast<char>(c));
        }
        if (c == std::char_traits<char>::eof()) last = true;
        double x = 0.0, y = 0.0;
        if (!ThkLine(line, x, y)) continue;
        if (!(x > 0.0 && x < 1.0) || !(y > 0.0 && y < upper)) continue;
        // A stored curve counts its points in 16 bits: one point more would be lost at the next
        // save, so the reading stops here and says so.
        if (xs.size() == kThicknessCurveMaxPoints) {
            if (tooMany) *tooMany = true;
            break;
        }
        xs.push_back(x);
        ys.push_back(ThkUnits().ToInternal(y));
    }
    relativePressures = CNumVector<double>(static_cast<std::uint32_t>(xs.size()), xs.data());
    thicknesses = CNumVector<double>(static_cast<std::uint32_t>(ys.size()), ys.data());
    return xs.size();
}

std::size_t ReadThicknessCurveFile(std::istream& in, UserDefinedEquation& curve, bool* tooMany) {
    CNumVector<double> xs, ys;
    const std::size_t n = ReadThicknessCurveFile(in, xs, ys, tooMany);
    curve.SetTable(xs, ys);
    return n;
}

bool WriteThicknessCurveFile(std::ostream& out, const UserDefinedEquation& curve) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.precision(6);
    const CNumVector<double>& xs = curve.GetTableX();
    const CNumVector<double>& ys = curve.GetTableY();
    for (std::uint32_t i = 0; i < xs.GetCount() && i < ys.GetCount(); ++i)
        text << xs[i] << '\t' << ThkUnits().ToDisplay(ys[i]) << "\r\n";
    const std::string bytes = text.str();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out.good();
}
