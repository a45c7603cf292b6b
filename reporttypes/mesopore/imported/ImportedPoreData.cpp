/*
 * Turns narrow text into pore-size distributions and appends them to a sample's list.
 * ImportFromStream calls ImportDataSet once per set, and the buffer's read position is the state
 * they share: each call starts where the last one left it. ImportDataSet finds a header, checks
 * its units and kind, looks ahead for the next "(", reads number pairs up to there, orders them by
 * falling size and scales them to Å and cm³/g. Its result code decides the set's report line and
 * whether the loop goes on. The stream has to be seekable.
 */
#include "reporttypes/mesopore/imported/ImportedPoreData.h"

#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/sys/CodePage.h"
#include "platform/ui/Clipboard.h"
#include "reporttypes/mesopore/distributions/CImportedPoreDistribution.h"
#include "reporttypes/mesopore/distributions/CPoreDistribution.h"
#include "resources/ids/ImportedPoreData.h"
#include "sample/CImportedPoreDataSet.h"

#include <boost/format.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaxLineLength = 999;
constexpr std::size_t kMaxPoints = 10000;

// One line without its line end, at most 999 characters of it kept; answers the bytes
// consumed, 0 at the end of the text.
std::size_t ReadPoreLine(std::streambuf& buffer, std::string& line) {
    line.clear();
    std::size_t consumed = 0;
    for (int ch = buffer.sbumpc(); ch != std::char_traits<char>::eof(); ch = buffer.sbumpc()) {
        // Counts dropped characters and the line end too, so the caller can add the results up to
        // a stream offset. An empty line answers 1 and so differs from the end of the text.
        ++consumed;
        if (ch == '\n') break;
        // The rest of an overlong line is read and dropped here; otherwise it would come back as
        // the next line.
        if (line.size() < kMaxLineLength) line.push_back(static_cast<char>(ch));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return consumed;
}

// Works on the half-open range from `from` up to but not including `to`. In "Set (nm, cm3/g,
// cumulative)" the range 5 to 7 gives "nm". An empty or blank range gives an empty string.
std::string Trimmed(const std::string& text, std::size_t from = 0, std::size_t to = std::string::npos) {
    to = std::min(to, text.size());
    if (from >= to) return {};
    constexpr const char* kBlank = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlank, from);
    // The search does not stop at `to`, so a first non-blank character beyond the range has to be
    // refused here. Past this check the backward search is sure to find one.
    if (first == std::string::npos || first >= to) return {};
    const std::size_t last = text.find_last_not_of(kBlank, to - 1);
    return text.substr(first, last - first + 1);
}

// ASCII letters only: a narrow text's other bytes are Windows-1252 characters kept as they are.
std::string Lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

struct SPoreHeader {
    std::string name;
    std::string xUnit;
    std::string yUnit;
    std::string kind;
    // True when the sizes are radii; ImportDataSet then doubles them, as the list holds diameters.
    bool radius = false;
};

// The two header forms: "name (x unit, y unit, kind)" and, below a title line,
// "... (x unit) ... (y unit)".
bool ParsePoreHeader(const std::string& line, const std::string& title, SPoreHeader& header) {
    const std::size_t npos = std::string::npos;
    const std::size_t b = line.find('(');
    const std::size_t c = line.find(')');
    const std::size_t e = line.find(',');
    const std::size_t d = line.rfind(',');
    // Needs two different commas between the first "(" and the first ")". "S1 (nm, cm3/g,
    // Cumulative)" gives the name "S1", the units "nm" and "cm3/g" and the kind "Cumulative". A
    // comma in the name or behind the ")" fails this form.
    if (b != npos && c != npos && e != npos && b < e && e < d && d < c) {
        header.name = Trimmed(line, 0, b);
        header.xUnit = Trimmed(line, b + 1, e);
        header.yUnit = Trimmed(line, e + 1, d);
        header.kind = Trimmed(line, d + 1, c);
        header.radius = false;
        return true;
    }
    const std::size_t f = line.rfind('(');
    const std::size_t g = line.rfind(')');
    // Needs two separate pairs of parentheses. "Pore radius (nm) Cumulative volume (cm3/g)" takes
    // "nm" from the first pair, "cm3/g" from the last, and its name from the title line above.
    if (b != npos && c != npos && g != npos && b < c && c < f && f < g) {
        header.name = title;
        header.xUnit = Trimmed(line, b + 1, c);
        header.yUnit = Trimmed(line, f + 1, g);
        const std::string lowered = Lowered(line);
        const std::size_t radius = lowered.find("radius");
        header.radius = radius != npos && radius > 0;
        // This form always yields one of the two known kinds, so the caller's check of the kind
        // can only fail for the first form.
        header.kind = lowered.find("incremental") != npos ? "Incremental" : "Cumulative";
        return true;
    }
    return false;
}

// Å per unit; 0 for a unit not known. The angstrom is one capital letter or the narrow sign.
double PoreSizeFactor(const std::string& unit) {
    // Compared before lowering, so a small "a" is refused. The cast matters where char is signed:
    // the byte 0xC5 would be negative and never equal the constant.
    if (unit.size() == 1) return unit[0] == 'A' || static_cast<unsigned char>(unit[0]) == 0xC5 ? 1.0 : 0.0;
    const std::string lowered = Lowered(unit);
    if (lowered == "nm") return 10.0;
    // 0xB5 is the micro sign in Windows-1252; Lowered leaves it alone, so the comparison still
    // matches.
    if (lowered == "um" || lowered == "\xB5m") return 10000.0;
    return 0.0;
}

// cm³/g per unit; 0 for a unit not known.
double PoreVolumeFactor(const std::string& unit) {
    if (unit.empty() || unit.size() > 7) return 0.0;
    const std::string lowered = Lowered(unit);
    // 0xB3 is the superscript three in Windows-1252. A millilitre is a cubic centimetre, hence the
    // same factor.
    if (lowered == "cm3/g" || lowered == "cm\xB3/g" || lowered == "ml/g") return 1.0;
    if (lowered == "mm3/g" || lowered == "mm\xB3/g") return 0.001;
    return 0.0;
}

// A number at the start of a token in the "C" form (a decimal point, trailing characters
// ignored); refused when it is not finite or overflows.
bool ReadPoreNumber(const char* first, const char* last, double& value) {
    // std::from_chars does not accept a leading plus sign, so it is stepped over first.
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    // std::from_chars reads "inf" and "nan" as numbers without an error, which is why the finite
    // test is needed as well.
    return error == std::errc() && end != first && std::isfinite(value);
}

// The first two tokens of a data line as numbers.
bool ParsePorePoint(const std::string& line, double& x, double& y) {
    // The comma separates tokens and is never a decimal sign: "10.5, 0.02 7" gives 10.5 and 0.02,
    // and the third token is ignored.
    constexpr const char* kSeparators = " ,\t\n";
    double values[2] = {0.0, 0.0};
    std::size_t at = 0;
    for (double& value : values) {
        const std::size_t start = line.find_first_not_of(kSeparators, at);
        if (start == std::string::npos) return false;
        std::size_t end = line.find_first_of(kSeparators, start);
        if (end == std::string::npos) end = line.size();
        if (!ReadPoreNumber(line.data() + start, line.data() + end, value)) return false;
        at = end;
    }
    x = values[0];
    y = values[1];
    return true;
}

bool AllFinite(const CNumVector<double>& values) {
    for (std::uint32_t i = 0; i < values.GetCount(); ++i)
        if (!std::isfinite(values[i])) return false;
    return true;
}

CStr PoreText(unsigned id) { return CStr(id); }

CStr PoreFormat(unsigned id, const CStr& first, const CStr& second = CStr()) {
    boost::wformat format = FormatFromResource(id);
    // With the exceptions off, a text that uses only the first placeholder can still be fed both
    // arguments; boost would otherwise throw.
    format.exceptions(boost::io::no_error_bits);
    format % first % second;
    return CStr(format);
}

CStr PoreNumber(int number) { return CStr::FromUtf8(std::to_string(number)); }

// The report line of one set's result.
CStr PoreReportLine(int result, int number) {
    const CStr set = PoreNumber(number);
    switch (result) {
    case ePoreImportLast:
    case ePoreImportMore: return PoreFormat(res::IDS_PORE_IMPORT_SET_OK, set);
    case ePoreImportCut: return PoreFormat(res::IDS_PORE_IMPORT_SET_FAILED, set, PoreText(res::IDS_PORE_IMPORT_CUT));
    case ePoreImportTooFew:
        return PoreFormat(res::IDS_PORE_IMPORT_SET_FAILED, set, PoreText(res::IDS_PORE_IMPORT_TOO_FEW));
    case ePoreImportRisesFalls:
        return PoreFormat(res::IDS_PORE_IMPORT_SET_FAILED, set, PoreText(res::IDS_PORE_IMPORT_RISES_FALLS));
    case ePoreImportNotMonotonic:
        return PoreFormat(res::IDS_PORE_IMPORT_SET_FAILED, set, PoreText(res::IDS_PORE_IMPORT_NOT_MONOTONIC));
    case ePoreImportNoHeader:
    case ePoreImportBadXUnit:
    case ePoreImportBadYUnit:
    case ePoreImportBadKind:
        return PoreFormat(res::IDS_PORE_IMPORT_SET_FAILED, set, PoreText(res::IDS_PORE_IMPORT_NO_HEADER));
    // Invalid distributions and streams without a position end up here, reported as failed with no
    // reason given.
    default: return PoreFormat(res::IDS_PORE_IMPORT_SET_FAILED, set, CStr());
    }
}

} // namespace

// The list is touched only by the Add near the end, so every earlier return leaves it as it was.
int ImportDataSet(CImportedPoreDataSetList& list, std::istream& in, bool* added) {
    if (added) *added = false;
    std::streambuf* buffer = in.rdbuf();
    if (!buffer) return ePoreImportNoHeader;

    // The header, below the latest title line.
    std::string line, title;
    SPoreHeader header;
    bool found = false;
    while (ReadPoreLine(*buffer, line) > 0) {
        const std::string trimmed = Trimmed(line);
        if (trimmed.empty()) continue;
        const std::size_t paren = line.find('(');
        if (paren == std::string::npos) {
            title = trimmed;
            continue;
        }
        // A line that has a "(" but does not parse is passed over and does not replace the title.
        // A "(" in the first column never starts a header.
        if (paren > 0 && ParsePoreHeader(line, title, header)) {
            found = true;
            break;
        }
    }
    if (!found) {
        in.setstate(std::ios_base::eofbit);
        return ePoreImportNoHeader;
    }
    const double xFactor = PoreSizeFactor(header.xUnit);
    if (xFactor == 0.0) return ePoreImportBadXUnit;
    const double yFactor = PoreVolumeFactor(header.yUnit);
    if (yFactor == 0.0) return ePoreImportBadYUnit;
    const std::string kind = Lowered(header.kind);
    if (kind != "cumulative" && kind != "incremental") return ePoreImportBadKind;

    // Where the next set's header lies: the next "(" of the text.
    const std::streamoff start = buffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    if (start < 0) return ePoreImportNoPosition;
    // Stays -1 when no further "(" follows, which makes this set the last one.
    std::streamoff next = -1;
    {
        std::streamoff offset = start;
        for (int ch = buffer->sbumpc(); ch != std::char_traits<char>::eof(); ch = buffer->sbumpc(), ++offset) {
            if (ch == '(') {
                next = offset;
                break;
            }
        }
        // The look-ahead has consumed text up to the "(" or the end, so the buffer goes back to
        // the first line below the header before points are read.
        if (buffer->pubseekpos(start, std::ios_base::in) < 0) return ePoreImportNoPosition;
    }

    std::vector<double> xs, ys;
    std::streamoff position = start;
    std::streamoff afterLastPoint = start;
    bool passed = false;
    while (xs.size() < kMaxPoints) {
        const std::size_t consumed = ReadPoreLine(*buffer, line);
        if (consumed == 0) break;
        position += static_cast<std::streamoff>(consumed);
        // `position` is the offset just behind the line. With the next "(" at 130, a line running
        // from 120 to 145 contains it, so it belongs to the next header and is not read as a
        // point.
        if (next >= 0 && position > next) {
            passed = true;
            break;
        }
        double x = 0.0, y = 0.0;
        if (ParsePorePoint(line, x, y)) {
            xs.push_back(x);
            ys.push_back(y);
            // Moves only on lines that gave a point. Going back here lets the next call read again
            // the title line that stands between the last point and the next header.
            afterLastPoint = position;
        }
    }
    const bool cut = xs.size() >= kMaxPoints;
    if (passed) {
        // The next set starts with its title line.
        if (buffer->pubseekpos(afterLastPoint, std::ios_base::in) < 0) return ePoreImportNoPosition;
    } else if (!cut) {
        // Reading through the buffer does not change the stream's state, so the end is marked by
        // hand. ImportFromStream relies on it to stop after a last set with too few points.
        in.setstate(std::ios_base::eofbit);
    }
    if (xs.size() < 2) return ePoreImportTooFew;

    // An equal pair clears `rising` but not `notRising`: 3, 2, 2 passes this test as falling,
    // while 1, 2, 2 and 3, 2, 4 are refused.
    bool rising = true, notRising = true;
    for (std::size_t i = 1; i < xs.size(); ++i) {
        if (!(xs[i] > xs[i - 1])) rising = false;
        if (xs[i] > xs[i - 1]) notRising = false;
    }
    if (!rising && !notRising) return ePoreImportNotMonotonic;
    // From here on sizes run from large to small; both series are reversed so that each amount
    // stays with its size.
    if (rising) {
        std::reverse(xs.begin(), xs.end());
        std::reverse(ys.begin(), ys.end());
    }

    const auto n = static_cast<std::uint32_t>(xs.size());
    CNumVector<double> diameters, amounts;
    diameters.Resize(n);
    amounts.Resize(n);
    // A radius of 1.5 nm becomes 1.5 x 10 x 2 = 30 Å of diameter.
    const double sizeFactor = xFactor * (header.radius ? 2.0 : 1.0);
    for (std::uint32_t i = 0; i < n; ++i) {
        diameters[i] = xs[i] * sizeFactor;
        amounts[i] = ys[i] * yFactor;
    }
    double startValue = 0.0, endValue = 0.0;
    // The n sizes bound n - 1 intervals, so the amount at the largest size becomes the start
    // value. Sizes 40, 20, 10 with amounts 0.1, 0.2, 0.3 give the start value 0.1 and the
    // increments 0.2 and 0.3.
    if (kind == "incremental") {
        startValue = amounts[0];
        CNumVector<double> values;
        values.Resize(n - 1);
        for (std::uint32_t i = 1; i < n; ++i) values[i - 1] = amounts[i];
        amounts = values;
    } else if (!IncrementsFromCumulative(diameters, amounts, startValue, endValue)) {
        return ePoreImportRisesFalls;
    }

    CImportedPoreDataSet set;
    set.m_boundaries = diameters;
    set.m_values = amounts;
    set.m_startValue = startValue;
    set.m_endValue = endValue;
    set.m_name.AssignNarrowString(header.name);
    // The numbers were finite when read, but the unit factors or the differences can overflow, so
    // the results are tested again.
    if (!CImportedPoreDistribution(set).IsValid() || !AllFinite(set.m_boundaries) || !AllFinite(set.m_values) ||
        !std::isfinite(startValue) || !std::isfinite(endValue))
        return ePoreImportInvalid;
    const bool appended = list.Add(set);
    if (added) *added = appended;
    // A cut set answers as cut even when another header follows. Its remaining rows hold no "(",
    // so the next call's header search passes over them as title lines.
    if (cut) return ePoreImportCut;
    return next < 0 ? ePoreImportLast : ePoreImportMore;
}

int ImportFromStream(CImportedPoreDataSetList& list, std::istream& in, CStr& report, const CStr& sourceName) {
    // A stream that is not ready, such as a file that did not open, adds nothing and leaves the
    // report untouched.
    if (!in.good()) return 0;
    std::u16string lines;
    int imported = 0;
    bool problem = false;
    bool limited = false;
    const CStr limit = PoreFormat(res::IDS_PORE_IMPORT_LIMIT, PoreNumber(CImportedPoreDataSetList::kMaxDataSets));
    for (int number = 1;; ++number) {
        bool added = false;
        const int result = ImportDataSet(list, in, &added);
        // Says that the set was parsed; whether the list took it is told by `added` alone.
        const bool read = result == ePoreImportLast || result == ePoreImportMore || result == ePoreImportCut;
        if (read && !added) {
            // The list was full before this set: it is neither kept nor counted.
            lines += limit.Str() + u"\n";
            limited = true;
            break;
        }
        lines += PoreReportLine(result, number).Str() + u"\n";
        if (read) ++imported;
        // A cut set counts as imported and also as a problem, so it brings up the report.
        if (result != ePoreImportLast && result != ePoreImportMore) problem = true;
        if (result == ePoreImportLast) break;
        if (result == ePoreImportMore) {
            // With the list full and another set waiting, the import ends here without parsing
            // that set.
            if (list.GetSize() >= CImportedPoreDataSetList::kMaxDataSets) {
                lines += limit.Str() + u"\n";
                limited = true;
                break;
            }
        } else if (result == ePoreImportCut) {
            // No end mark is set after a cut, so the buffer is peeked at; sgetc consumes nothing
            // if there is more to read.
            if (in.rdbuf() && in.rdbuf()->sgetc() == std::char_traits<char>::eof()) break;
        } else if (result != ePoreImportTooFew) {
            break;
        }
        if (!in.good()) break;
    }
    if (problem || limited) {
        std::u16string text = PoreFormat(res::IDS_PORE_IMPORT_HEADER, sourceName).Str();
        text += u"\n\n" + lines + u"\n";
        auto add = [&text](unsigned id, const char16_t* after) { text += CStr(id).Str() + after; };
        add(res::IDS_PORE_IMPORT_HELP_1, u"\n\n");
        add(res::IDS_PORE_IMPORT_HELP_2, u"\n\n");
        add(res::IDS_PORE_IMPORT_HELP_8, u"\n\n");
        add(res::IDS_PORE_IMPORT_HELP_9, u"\n");
        add(res::IDS_PORE_IMPORT_HELP_10, u"\n\n");
        add(res::IDS_PORE_IMPORT_HELP_3, u"\n");
        add(res::IDS_PORE_IMPORT_HELP_4, u"\n");
        add(res::IDS_PORE_IMPORT_HELP_5, u"\n\n");
        add(res::IDS_PORE_IMPORT_HELP_6, u"");
        add(res::IDS_PORE_IMPORT_HELP_7, u"");
        report = CStr(std::move(text));
    }
    return imported;
}
