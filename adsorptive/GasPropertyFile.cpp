// The gas property file: CGasCompressibilityTable's text import and export.

#include "adsorptive/GasPropertyFile.h"

#include "adsorptive/CGasCompressibilityTable.h"
#include "foundation/KeyedReaders.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <istream>
#include <locale>
#include <ostream>
#include <string>
#include <vector>

namespace NGasPropertyFile {
namespace {

// The numeric order matters: 0 is success, 1 and 2 let reading go on and keep the data, and
// ReadText gives up at kMalformed or above. A new code must be placed on the right side of that
// border.
enum Status : int {
    kShortRow = 1,
    kOldVersion = 2,
    kMalformed = 3,
    kTemperatureOrder = 4,
    kPressureOrder = 5,
    kStreamFailed = 6,
    kWriteFailed = 7,
    kOpenForReading = 8,
    kOpenForWriting = 9,
    kTooLarge = 10,
};

// Both file streams are opened in binary mode, so these two bytes reach the file unchanged on
// every platform.
constexpr const char* kNewline = "\r\n";  // as other stations' exports have it

// A fixed ASCII set, independent of the locale; std::isspace would also be undefined for negative
// char values.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

void SkipSpacesAndTabs(std::string_view& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    text.remove_prefix(i);
}

// The longest line a file within the token limits can need (16,000 words of 63 characters and
// their blanks), with room to spare; a longer line is damage and is not held in memory.
constexpr std::size_t kMaxLineLength = 2 * 1024 * 1024;

// As std::getline, the line end excluded; a line over the cap sets badbit and answers false.
bool ReadRawLine(std::istream& in, std::string& line)
{
    // Mirrors std::getline's stream states: a last line without a line end is returned with only
    // eofbit set, while an end of stream before any character sets failbit too and answers false.
    line.clear();
    const std::istream::sentry ready(in, true);
    if (!ready) return false;
    std::streambuf* buffer = in.rdbuf();
    for (;;) {
        const auto c = buffer->sbumpc();
        if (std::istream::traits_type::eq_int_type(c, std::istream::traits_type::eof())) {
            in.setstate(line.empty() ? std::ios_base::eofbit | std::ios_base::failbit : std::ios_base::eofbit);
            return !line.empty();
        }
        if (c == '\n') return true;
        // Tested after the line end, so a line of exactly the maximum length still passes. The
        // badbit is what ReadText later reports as kTooLarge.
        if (line.size() == kMaxLineLength) {
            in.setstate(std::ios_base::badbit);
            return false;
        }
        line.push_back(static_cast<char>(c));
    }
}

// The next line without its line end; false at the end of the stream.
bool ReadLine(std::istream& in, std::string& line)
{
    if (!ReadRawLine(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool IsBlankLine(std::string_view line)
{
    for (char c : line)
        if (!IsBlank(c)) return false;
    return true;
}

bool ReadNonBlankLine(std::istream& in, std::string& line)
{
    while (ReadLine(in, line))
        if (!IsBlankLine(line)) return true;
    return false;
}

// Folds only the ASCII letters, so "PSAT" matches "psat" under any locale.
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Restores the stream's locale on leaving.
class ClassicLocale {
public:
    // imbue returns the locale it replaces, which is kept for the destructor. This matters for
    // numbers that pass through the stream itself; from_chars and to_chars ignore locales.
    explicit ClassicLocale(std::ios& stream) : m_stream(stream), m_previous(stream.imbue(std::locale::classic())) {}
    ~ClassicLocale() { m_stream.imbue(m_previous); }

private:
    std::ios& m_stream;
    std::locale m_previous;
};

} // namespace

// Takes one decimal number off the front of the text and leaves the rest: "+.5e3 7" gives 500 and
// leaves " 7". On failure, including a value out of double's range, the text is not advanced.
// Leading blanks are the caller's to skip.
bool ParseNumber(std::string_view& text, double& value)
{
    const bool signed_ = !text.empty() && (text[0] == '+' || text[0] == '-');
    const std::size_t i = signed_ ? 1 : 0;
    const auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    // Demands a digit, or a point and a digit, after the sign. Without this from_chars would also
    // accept "inf" and "nan". It also turns away empty text before the first character is looked
    // at below.
    if (!digit(i) && !(i < text.size() && text[i] == '.' && digit(i + 1))) return false;
    // from_chars takes a minus but no plus.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc()) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

// The result points into the caller's buffer and lasts only until that is reused. Fifteen
// significant digits take at most 22 characters with sign and exponent, so 32 suffice. They do not
// carry every double exactly: 0.30000000000000004 is written as 0.3.
std::string_view FormatNumber(double value, char (&buffer)[32])
{
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

// The first line counts as a header only if it starts with "FPIv" and has at least one more
// character. "FPIv7" gives 7; a header whose number cannot be parsed gives 0.
int ReadFileVersion(std::istream& in)
{
    const std::streampos start = in.tellg();
    std::string line;
    ReadRawLine(in, line);
    if (line.size() < 5 || line.compare(0, 4, "FPIv") != 0) {
        // Without a header the line is already data, so the stream goes back to where it began and
        // the file counts as version 1. The flags are cleared first because a failed read would
        // make the seek fail.
        in.clear();
        in.seekg(start);
        return 1;
    }
    std::string_view rest(line);
    rest.remove_prefix(4);
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    int version = 0;
    if (std::from_chars(rest.data(), rest.data() + rest.size(), version).ec != std::errc()) version = 0;
    return version;
}

// Peeks before reading, so the first line that is not a comment stays in the stream. At the end of
// the stream the peek sets eofbit, which ReadText has to clear.
void SkipCommentLines(std::istream& in)
{
    std::string line;
    while (in.peek() == '#' && ReadRawLine(in, line)) {
    }
}

// Cuts the next word off the line as a view into the same text, so the underlying string must
// outlive it. At the end of the line the word is empty and the answer still true; an overlong word
// answers false but is consumed all the same.
bool ReadWord(std::string_view& line, std::string_view& word)
{
    std::size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    std::size_t end = i;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    word = line.substr(i, end - i);
    line.remove_prefix(end);
    return word.size() <= kMaxWordLength;
}

// Counts the words of the next non-blank line, key included, and stops one past the limit, so a
// huge line costs no more work than is needed to see that it is too long.
std::int64_t CountLineTokens(std::istream& in)
{
    std::string line;
    if (!ReadNonBlankLine(in, line)) return 0;
    std::string_view rest(line), word;
    std::int64_t tokens = 0;
    // The first word, then at most 16,000 numbers.
    while (tokens <= kMaxTokensAndLines) {
        ReadWord(rest, word);
        if (word.empty()) break;
        ++tokens;
    }
    return tokens;
}

// Blank lines are not counted, just as the later reading skips them. Stopping at the limit is
// enough, since ReadText adds the first line and then finds the total too large.
std::int64_t CountFollowingLines(std::istream& in)
{
    std::string line;
    std::int64_t lines = 0;
    while (lines < kMaxTokensAndLines && ReadNonBlankLine(in, line)) ++lines;
    return lines;
}

// Reads one line made of a key and exactly as many numbers as the vector already holds places, so
// the caller must size it first. An empty key accepts any first word.
void ReadKeyedArray(std::istream& in, std::string_view key, CNumVector<double>& values, int& status)
{
    // An earlier failure makes the call do nothing and stays in status, which lets ReadText chain
    // several calls and test once after them.
    if (status > kOldVersion) return;
    if (in.fail()) {
        status = kStreamFailed;
        return;
    }
    std::string line;
    if (!ReadNonBlankLine(in, line)) {
        status = kMalformed;  // the file ends before this line
        return;
    }
    std::string_view rest(line), word;
    if (!ReadWord(rest, word) || (!key.empty() && !EqualsNoCase(word, key))) {
        status = kMalformed;
        return;
    }
    for (std::uint32_t i = 0; i < values.GetCount(); ++i) {
        SkipSpacesAndTabs(rest);
        if (rest.empty()) {
            status = kMalformed;
            return;
        }
        if (!ParseNumber(rest, values[i])) {
            status = kStreamFailed;
            return;
        }
    }
    if (!rest.empty()) status = kMalformed;
}

void ReadGridRow(std::string_view rest, CNumVector<double>& row, int& status)
{
    for (std::uint32_t i = 0; i < row.GetCount(); ++i) {
        SkipSpacesAndTabs(rest);
        if (rest.empty()) {
            row[i] = -1.0;
            status = kShortRow;
            continue;
        }
        if (!ParseNumber(rest, row[i])) {
            status = kStreamFailed;
            return;
        }
    }
    SkipSpacesAndTabs(rest);
    if (!rest.empty()) status = kShortRow;
}

} // namespace NGasPropertyFile

using namespace NGasPropertyFile;

int CGasCompressibilityTable::ReadTextFile(const CFileSpec& path)
{
    textFileStatus = 0;
    filePath = path;
    // The reader passes over the file twice (it counts the lines first): a large buffer keeps
    // that to few reads.
    std::vector<char> buffer(64 * 1024);
    std::ifstream in;
    // A buffer has to be set before the file is opened to be sure of taking effect. It is declared
    // before the stream so that it is destroyed after it.
    in.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    in.open(path.GetSystemPath(), std::ios::binary);
    if (!in.is_open()) return textFileStatus = kOpenForReading;
    return ReadText(in);
}

// Works in two passes: the header and single values are read, the remaining lines are counted to
// size the arrays, then the stream returns to the start of that part and the numbers are read.
int CGasCompressibilityTable::ReadText(std::istream& in)
{
    const ClassicLocale classic(in);
    int status = 0;
    const int version = ReadFileVersion(in);
    // Older versions are still read, and this code tells the caller so if nothing else goes wrong.
    if (version < 7) status = kOldVersion;
    SkipCommentLines(in);
    // From here on the former table is gone; no failure below brings it back.
    Reset();

    // Version 1 has no single values at all. The thermal conductivity came with version 6, the
    // number of atoms and the specific heat capacity with version 7, and asking an older file for
    // them would miss the line.
    if (version >= 2) {
        if (version >= 7) ReadKeyedInt(in, CStr(u"number_of_atoms"), numberOfAtoms, status);
        ReadKeyedDouble(in, CStr(u"MW"), molecularWeight, status);
        ReadKeyedDouble(in, CStr(u"MFC"), mfc, status);
        ReadKeyedInt(in, CStr(u"Kalrez"), kalrez, status);
        ReadKeyedDouble(in, CStr(u"HSD"), hsd, status);
        if (version >= 6) ReadKeyedDouble(in, CStr(u"TC"), thermalConductivity, status);
        if (version >= 7) ReadKeyedDouble(in, CStr(u"specific_heat_capacity"), specificHeatCapacity, status);
        ReadKeyedDouble(in, CStr(u"Tcrit"), criticalTemperature, status);
        ReadKeyedDouble(in, CStr(u"Pcrit"), criticalPressure, status);
        ReadKeyedDouble(in, CStr(u"Ttrip"), triplePointTemperature, status);
        ReadKeyedDouble(in, CStr(u"Ptrip"), triplePointPressure, status);
        if (status >= kMalformed) return textFileStatus = status;
    }

    // A peek at the end of the stream may have set eofbit, which would fail tellg.
    if (!in.fail()) in.clear();
    const std::streampos layout = in.tellg();
    if (layout == std::streampos(-1)) return textFileStatus = kStreamFailed;
    const std::int64_t tokens = CountLineTokens(in);
    const std::int64_t following = CountFollowingLines(in);
    // Tested before the flags are cleared, because a line over the length cap shows only in
    // badbit.
    if (in.bad()) return textFileStatus = kTooLarge;
    // Counting normally runs into the end of the stream, and the seek would fail with failbit
    // still set.
    in.clear();
    in.seekg(layout);
    // The first word of the temperature line is its key, so a line of 21 words stands for 20
    // temperatures.
    const std::int64_t n = tokens > 0 ? tokens - 1 : 0;
    const std::int64_t lines = following + 1;
    // One less than the number of array lines, which is four in version 1 and five with psub. The
    // difference makes room for the zero-pressure row that the file does not hold: five array
    // lines and three pressure lines give 8 - 4 = 4 rows.
    const std::int64_t headLines = version == 1 ? 3 : 4;
    if (lines < headLines) return textFileStatus = kMalformed;
    // The counts are 64-bit, so neither sum nor product can overflow. Checking before the resizing
    // keeps a huge file from claiming memory.
    if (lines + n > kMaxTokensAndLines || lines * n > kMaxGridValues) return textFileStatus = kTooLarge;
    if (lines * n == 0) return textFileStatus = kStreamFailed;

    const auto rows = static_cast<std::uint32_t>(lines - headLines);
    const auto count = static_cast<std::uint32_t>(n);
    pressures.Resize(rows);
    temperatures.Resize(count);
    for (CNumVector<double>& column : columns) column.Resize(count);
    z.Resize(rows, count);

    ReadKeyedArray(in, version == 1 ? std::string_view() : std::string_view("temperature"), temperatures, status);
    if (status >= kMalformed) return textFileStatus = status;
    // Temperatures must rise strictly, so two equal neighbours are refused as well.
    for (std::uint32_t i = 1; i < count; ++i)
        if (!(temperatures[i] > temperatures[i - 1])) return textFileStatus = kTemperatureOrder;
    ReadKeyedArray(in, "psat", columns[Psat], status);
    if (version >= 2) ReadKeyedArray(in, "psub", columns[Psub], status);
    ReadKeyedArray(in, "gamma", columns[Gamma], status);
    ReadKeyedArray(in, "vliquid", columns[VLiquid], status);
    if (status >= kMalformed) return textFileStatus = status;
    if (rows == 0) return textFileStatus = kMalformed;

    // Row 0 is made here, not read: at zero pressure a gas is ideal and Z is 1 at every
    // temperature. As the first pressure read is compared with this 0, it must be above zero.
    pressures[0] = 0.0;
    z[0].Fill(1.0);
    std::string line;
    for (std::uint32_t j = 1; j < rows; ++j) {
        if (!ReadNonBlankLine(in, line)) return textFileStatus = kStreamFailed;
        std::string_view rest(line);
        SkipSpacesAndTabs(rest);
        if (!ParseNumber(rest, pressures[j])) return textFileStatus = kStreamFailed;
        if (!(pressures[j] > pressures[j - 1])) return textFileStatus = kPressureOrder;
        ReadGridRow(rest, z[j], status);
        if (status >= kMalformed) return textFileStatus = status;
    }
    return textFileStatus = status;
}

int CGasCompressibilityTable::WriteTextFile(const CFileSpec& path)
{
    textFileStatus = 0;
    filePath = path;
    // Into a new file beside the old one, renamed over it once complete: a failed export
    // leaves the old file as it was.
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target = path.GetSystemPath();
    // An export through a link replaces what the link points at.
    if (fs::is_symlink(target, ec)) target = fs::weakly_canonical(target, ec);
    // The new file takes the old one's permissions, or those of a file made in the usual way.
    const fs::file_status old = fs::status(target, ec);
    // The rename would replace what could not be written in place: a protected file, a folder
    // or a device stays as it is.
    if (fs::exists(old)) {
        if (!fs::is_regular_file(old)) return textFileStatus = kOpenForWriting;
        constexpr fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        if ((old.permissions() & anyWrite) == fs::perms::none) return textFileStatus = kOpenForWriting;
        // Opening for append tests whether the file can be written without cutting its content.
        std::ofstream probe(target, std::ios::binary | std::ios::app);
        if (!probe.is_open()) return textFileStatus = kOpenForWriting;
    }
    const fs::perms permissions = fs::exists(old) ? old.permissions()
                                                  : fs::perms::owner_read | fs::perms::owner_write |
                                                        fs::perms::group_read | fs::perms::others_read;
    // The temporary file goes into the target's own folder so that the rename stays within one
    // file system. A bare file name has an empty parent path, hence the ".".
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    CFileSpec temp;
    if (!temp.MakeTempFile(CStr::FromUtf8(folder.string()), CStr(CFileSpec::kGasFileWorkPrefix))) return textFileStatus = kOpenForWriting;
    const fs::path made = temp.GetSystemPath();
    {
        std::ofstream out(made, std::ios::binary | std::ios::trunc);
        if (!out.is_open()) {
            fs::remove(made, ec);
            return textFileStatus = kOpenForWriting;
        }
        WriteText(out);
        // Closed before the check because the last buffered bytes are written only now, and a full
        // disk may show only here.
        out.close();
        if (out.fail() && textFileStatus == 0) textFileStatus = kWriteFailed;
    }
    if (textFileStatus == 0) {
        fs::permissions(made, permissions, fs::perm_options::replace, ec);
        fs::rename(made, target, ec);
        if (ec) textFileStatus = kWriteFailed;
    }
    // Every failure after the temporary file was made, a failed rename included, ends with its
    // removal.
    if (textFileStatus != 0) fs::remove(made, ec);
    return textFileStatus;
}

// Writes the keys in the order in which ReadText asks for them from version 7 on; the two must be
// changed together.
int CGasCompressibilityTable::WriteText(std::ostream& out)
{
    const ClassicLocale classic(out);
    textFileStatus = 0;
    char buffer[32];
    const auto number = [&](double value) { out << FormatNumber(value, buffer); };
    // Integers go through double as well, which is exact: a 32-bit value has at most 10 digits and
    // 15 are written.
    const auto scalar = [&](const char* key, double value) {
        out << key << '\t';
        number(value);
        out << kNewline;
    };
    // The temperature count sets the width of every array line and grid row, so the file stays
    // rectangular whatever the lengths of the other arrays.
    const std::uint32_t n = temperatures.GetCount();
    // A damaged table's arrays may be shorter than its axes: what they lack is written as a gap.
    const auto at = [](const CNumVector<double>& v, std::uint32_t i) { return i < v.GetCount() ? v[i] : 0.0; };
    const auto array = [&](const char* key, const CNumVector<double>& values) {
        out << key;
        for (std::uint32_t i = 0; i < n; ++i) {
            out << '\t';
            number(at(values, i));
        }
        out << kNewline;
    };

    out << "FPIv" << int{kStreamVersion} << kNewline;
    scalar("number_of_atoms", numberOfAtoms);
    scalar("MW", molecularWeight);
    scalar("MFC", mfc);
    scalar("Kalrez", kalrez != 0 ? 1 : 0);
    scalar("HSD", hsd);
    scalar("TC", thermalConductivity);
    scalar("specific_heat_capacity", specificHeatCapacity);
    scalar("Tcrit", criticalTemperature);
    scalar("Pcrit", criticalPressure);
    scalar("Ttrip", triplePointTemperature);
    scalar("Ptrip", triplePointPressure);
    array("temperature", temperatures);
    array("psat", columns[Psat]);
    array("psub", columns[Psub]);
    array("gamma", columns[Gamma]);
    array("vliquid", columns[VLiquid]);
    // Row 0 is left out because ReadText makes the zero-pressure row itself; written out, its
    // pressure of 0 would be refused as not rising.
    for (std::uint32_t j = 1; j < pressures.GetCount(); ++j) {
        number(pressures[j]);
        const CNumVector<double> empty;
        const CNumVector<double>& row = j < z.GetRowCount() ? z[j] : empty;
        for (std::uint32_t i = 0; i < n; ++i) {
            out << '\t';
            number(at(row, i));
        }
        out << kNewline;
    }
    // Flushed before the test so that errors held back by buffering count towards the status.
    out.flush();
    if (!out.good()) textFileStatus = kWriteFailed;
    return textFileStatus;
}
