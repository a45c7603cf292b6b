#include "reporttypes/surface/alphas/ReferenceCurveFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr double kAlphaSUpper = 1000.0;

enum class EAlsLineEnd { LineFeed, EndOfFile, TooLong };

// Lines up to their line feed (not kept), bounded so that no line can grow without limit. The
// stream is read in large pieces; a line lies in the piece where it can, else it is gathered.
class AlsLineReader {
public:
    explicit AlsLineReader(std::istream& in) : m_buffer(in.rdbuf()) {}

    // The next line; it stays valid until the next call. A line of 999 characters followed by
    // anything but a line feed ends TooLong, that character taken with it.
    EAlsLineEnd Next(std::string_view& line) {
        m_spill.clear();
        bool spilled = false;
        for (;;) {
            if (m_pos == m_length && !Refill()) {
                line = spilled ? std::string_view(m_spill) : std::string_view();
                return EAlsLineEnd::EndOfFile;
            }
            const std::size_t room = kReferenceCurveMaxLine - m_spill.size();
            const std::size_t look = std::min(m_length - m_pos, room + 1);
            const char* begin = m_piece + m_pos;
            if (const auto* feed = static_cast<const char*>(std::memchr(begin, '\n', look))) {
                const auto n = static_cast<std::size_t>(feed - begin);
                m_pos += n + 1;
                if (!spilled) {
                    line = std::string_view(begin, n);
                } else {
                    m_spill.append(begin, n);
                    line = m_spill;
                }
                return EAlsLineEnd::LineFeed;
            }
            if (look == room + 1) {
                m_spill.append(begin, room);
                m_pos += look;
                line = m_spill;
                return EAlsLineEnd::TooLong;
            }
            m_spill.append(begin, look);
            spilled = true;
            m_pos += look;
        }
    }

private:
    bool Refill() {
        if (!m_buffer) return false;
        const std::streamsize got = m_buffer->sgetn(m_piece, sizeof m_piece);
        m_pos = 0;
        m_length = got > 0 ? static_cast<std::size_t>(got) : 0;
        return m_length > 0;
    }

    std::streambuf* m_buffer;
    char m_piece[1 << 16];
    std::size_t m_pos = 0;
    std::size_t m_length = 0;
    std::string m_spill;
};

// A number as the "C" locale's conversion reads it, a leading "+" included (from_chars takes a
// "-" only). Answers where the number ends, or null when there is none.
const char* AlsParse(const char* p, const char* end, double& value) {
    if (p != end && *p == '+' && end - p > 1 && p[1] != '-' && p[1] != '+') ++p;
    const auto result = std::from_chars(p, end, value);
    return result.ec == std::errc() ? result.ptr : nullptr;
}

// The first number of a token; what follows it inside the token (a carriage return) is ignored.
bool AlsNumber(std::string_view token, double& value) {
    return AlsParse(token.data(), token.data() + token.size(), value) != nullptr;
}

constexpr bool AlsSeparator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\n'; }

// The first number of each of the line's first two tokens. No separator can be part of a
// number, so each is read from the token's start to the line's end and stops where its token
// would have cut it; only the rest of the first token is stepped over.
bool AlsPoint(std::string_view line, double& x, double& y) {
    const char* p = line.data();
    const char* const end = p + line.size();
    double* const values[2] = {&x, &y};
    for (int i = 0; i < 2; ++i) {
        while (p != end && AlsSeparator(*p)) ++p;
        if (p == end) return false;
        p = AlsParse(p, end, *values[i]);
        if (!p) return false;
        if (i == 0)
            while (p != end && !AlsSeparator(*p)) ++p;
    }
    // The comparisons are written so that NaN fails them.
    return x > 0.0 && x < 1.0 && y > 0.0 && y < kAlphaSUpper;
}

} // namespace

SReferenceCurveRead ReadReferenceCurveFile(std::istream& in, GADPointTable& curve) {
    SReferenceCurveRead result;
    // The points go straight into the table, which keeps its room when it is read again. It
    // grows by a block of points at a time and is cut to the points read at the end.
    constexpr std::size_t kBlock = 1024;
    curve.RemoveAll();
    std::uint16_t count = 0;
    auto done = [&] {
        curve.SetSize(count);
        return result;
    };
    AlsLineReader reader(in);
    std::string_view line;
    EAlsLineEnd end = reader.Next(line);
    const std::size_t marker = line.find("Area=");
    const bool hasArea = marker != std::string_view::npos;
    if (hasArea) {
        const std::string_view rest = line.substr(line.find('=') + 1);
        const std::string_view value = rest.substr(0, rest.find_first_of(" \t\n"));
        double area = 0.0;
        // An area that is not a number, infinite or negative is as unparsable as a word.
        if (AlsNumber(value, area) && std::isfinite(area) && area > 0.0) result.area = area;
    }
    // An empty file, an area line without a line end and an overlong first line end here quietly.
    if (end == EAlsLineEnd::TooLong || (line.empty() && end == EAlsLineEnd::EndOfFile)
        || (hasArea && end != EAlsLineEnd::LineFeed))
        return result;
    // Without an area line the first line is the first point line.
    bool pending = !hasArea;
    for (;;) {
        if (!pending) end = reader.Next(line);
        pending = false;
        double x = 0.0, y = 0.0;
        if (AlsPoint(line, x, y)) {
            if (count == curve.GetCount())
                curve.SetSize(static_cast<std::uint16_t>(std::min(kReferenceCurveMaxPoints, count + kBlock)));
            CVHPoint& point = curve[count++];
            point.At(0) = x;
            point.At(1) = y;
        }
        if (count == 0 || count >= kReferenceCurveMaxPoints) {
            result.limited = true;
            return done();
        }
        if (end != EAlsLineEnd::LineFeed) return done();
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
