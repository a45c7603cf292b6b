/*
 * Finds a keyword in a byte stream and reads pairs of numbers from text lines. The search
 * positions the istream but reads its stream buffer directly in overlapping blocks, folds ASCII
 * letters only, and leaves the stream just after the match. Both number parsers end in one routine
 * that accepts a numeric prefix and refuses non-finite values. The pair reader keeps its own byte
 * count beside getline, so that it can put the stream back after the last useful line.
 */
#include "foundation/TextStreamSearch.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <istream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kSearchBlock = 64 * 1024;

char TextSearchFold(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Starts at index 1, since memchr has already matched the first character; the caller makes sure
// that keyword.size() bytes are readable from at.
bool TextSearchRestMatches(const char* at, std::string_view keyword) {
    for (std::size_t i = 1; i < keyword.size(); ++i)
        if (TextSearchFold(at[i]) != TextSearchFold(keyword[i])) return false;
    return true;
}

bool TextSearchIsSeparator(char c) {
    return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r';
}

// The number at the start of `token`, as far as it reads as one.
bool TextSearchReadNumber(std::string_view token, double& value) {
    const char* begin = token.data();
    const char* end = begin + token.size();
    // from_chars takes a minus sign but no plus.
    if (begin != end && *begin == '+') ++begin;
    const std::from_chars_result r = std::from_chars(begin, end, value);
    // "12abc" gives 12. from_chars also reads "inf" and "nan" as numbers, which isfinite turns
    // away.
    return r.ec == std::errc() && r.ptr != begin && std::isfinite(value);
}

} // namespace

long long FindTextInStream(std::istream& in, std::string_view keyword, long long start) {
    in.clear();
    if (start >= 0) in.seekg(static_cast<std::streamoff>(start));
    long long position = static_cast<long long>(in.tellg());
    if (keyword.empty() || position < 0 || !in) {
        in.clear();
        return -1;
    }
    const char first = keyword[0];
    // The first letter matches in either case, as the others do.
    const char capital = (first >= 'a' && first <= 'z')   ? static_cast<char>(first - 32)
                         : (first >= 'A' && first <= 'Z') ? static_cast<char>(first + 32)
                                                          : first;
    // Blocks overlap by the keyword's length less one, so a match across two blocks is found.
    std::vector<char> buffer(kSearchBlock + keyword.size());
    std::size_t carried = 0;
    std::streambuf* source = in.rdbuf();
    for (;;) {
        const std::streamsize got = source->sgetn(buffer.data() + carried, static_cast<std::streamsize>(kSearchBlock));
        const std::size_t filled = carried + static_cast<std::size_t>(got > 0 ? got : 0);
        if (filled < keyword.size()) break;
        // Candidates by memchr for the first character in both cases; the rest compared there.
        const std::size_t last = filled - keyword.size();
        const char* data = buffer.data();
        // One past the last start that leaves room for the whole keyword: with 10 bytes and a
        // keyword of 4, starts 0 to 6 are searched.
        const char* end = data + last + 1;
        const char* nextFirst = static_cast<const char*>(std::memchr(data, first, last + 1));
        const char* nextCapital =
            capital == first ? nullptr : static_cast<const char*>(std::memchr(data, capital, last + 1));
        while (nextFirst || nextCapital) {
            const char* at = !nextCapital ? nextFirst : !nextFirst ? nextCapital : std::min(nextFirst, nextCapital);
            if (TextSearchRestMatches(at, keyword)) {
                // position counts the stream offset of buffer[0].
                const long long after = position + static_cast<long long>(at - data) + static_cast<long long>(keyword.size());
                in.clear();
                in.seekg(static_cast<std::streamoff>(after));
                return after;
            }
            const char* from = at + 1;
            const auto rest = static_cast<std::size_t>(end - from);
            // Only the pointer just used moves on; the other still marks its next candidate, so no
            // part of a block is scanned twice for the same character.
            if (at == nextFirst) nextFirst = rest ? static_cast<const char*>(std::memchr(from, first, rest)) : nullptr;
            if (at == nextCapital)
                nextCapital = rest ? static_cast<const char*>(std::memchr(from, capital, rest)) : nullptr;
        }
        if (got <= 0) break;
        // Keeps the tail too short to have been tested as a start: a keyword of 5 carries 4 bytes,
        // so a full first block of 65536 moves position on by 65532.
        carried = keyword.size() - 1;
        std::memmove(buffer.data(), buffer.data() + filled - carried, carried);
        position += static_cast<long long>(filled - carried);
    }
    in.clear();
    return -1;
}

bool ParseTwoNumbers(std::string_view line, double& first, double& second) {
    // Read into locals, so that first and second stay as they were when the line fails.
    double values[2] = {0.0, 0.0};
    int read = 0;
    std::size_t i = 0;
    while (read < 2) {
        while (i < line.size() && TextSearchIsSeparator(line[i])) ++i;
        if (i >= line.size()) return false;
        std::size_t end = i;
        while (end < line.size() && !TextSearchIsSeparator(line[end])) ++end;
        if (!TextSearchReadNumber(line.substr(i, end - i), values[read])) return false;
        ++read;
        i = end;
    }
    first = values[0];
    second = values[1];
    return true;
}

bool ParseNumberToken(std::string_view token, double& value) {
    std::size_t i = 0;
    while (i < token.size() && (token[i] == ' ' || token[i] == '\t')) ++i;
    // Only blanks and tabs were skipped, so a leading comma makes the token fail.
    return TextSearchReadNumber(token.substr(i), value);
}

bool ReadNumberPairs(std::istream& in, std::vector<double>& xs, std::vector<double>& ys, std::size_t maxCount, long long end) {
    const long long start = in.good() ? static_cast<long long>(in.tellg()) : -1;
    if (start < 0 || end < -1) return false;
    long long position = start;
    long long lastGood = start;
    char line[1000];
    // Pairs already in xs on entry count towards maxCount.
    while (in.good() && xs.size() < maxCount) {
        in.getline(line, sizeof line);
        if (in.fail()) break;
        // gcount includes the line end that getline removed, so position is the offset of the next
        // line.
        position += static_cast<long long>(in.gcount());
        double x = 0.0, y = 0.0;
        if (ParseTwoNumbers(std::string_view(line), x, y)) {
            xs.push_back(x);
            ys.push_back(y);
            lastGood = position;
        }
        // Tested after the pair is stored, so the line that crosses end still counts: with end 20
        // and 12-byte lines from offset 0, the second ends at 24 and is the last. Without any pair
        // lastGood is still start.
        if (end != -1 && position > end) {
            in.clear();
            in.seekg(static_cast<std::streamoff>(lastGood));
            break;
        }
    }
    return true;
}
