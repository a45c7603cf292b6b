/*
 * Turns script files into texts with uniform CR LF line ends. The reader filters files by
 * extension, looks at the first four bytes and the size to refuse a file early, then passes all
 * its bytes to the decoder, which repeats the same checks because it can also be called by itself.
 * Both use one classifier for the byte-order mark, so they agree on the encoding. Failures travel
 * as codes, which a last function maps to message ids.
 */
#include "udr/editors/ScriptFiles.h"

#include "platform/sys/CodePage.h"

#include <fstream>
#include <iterator>

namespace udr {
namespace {

enum class EEncoding { Ansi, Utf8, Utf16Le, BigEndian };

EEncoding ClassifyMark(std::string_view b, std::size_t& skip) {
    // Past the end this gives 0x100, which equals no byte, so short or empty input simply fails to
    // match.
    auto at = [&](std::size_t i) { return i < b.size() ? static_cast<unsigned char>(b[i]) : 0x100u; };
    skip = 0;
    if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
        skip = 3;
        return EEncoding::Utf8;
    }
    if (at(0) == 0xFF && at(1) == 0xFE) {
        skip = 2;
        return EEncoding::Utf16Le;
    }
    // Covers the two-byte mark and the four-byte one with two leading zeros. The skip stays 0, as
    // both callers refuse this encoding.
    if ((at(0) == 0xFE && at(1) == 0xFF) || (at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF))
        return EEncoding::BigEndian;
    return EEncoding::Ansi;
}

// Every line end becomes CR LF; a final lone CR gets its LF too, so no bare CR survives.
template <class Unit>
std::basic_string<Unit> NormaliseLineEnds(std::basic_string_view<Unit> in) {
    // The inserted unit goes in before the current one. LF alone gains a CR before it, "a CR b"
    // becomes "a CR LF b", CR LF passes unchanged, and CR CR becomes two full line ends.
    std::basic_string<Unit> out;
    out.reserve(in.size() + in.size() / 16 + 2);
    bool afterCr = false;
    for (Unit u : in) {
        if (u == Unit('\n') && !afterCr)
            out.push_back(Unit('\r'));
        else if (u != Unit('\n') && afterCr)
            out.push_back(Unit('\n'));
        out.push_back(u);
        afterCr = u == Unit('\r');
    }
    if (afterCr)
        out.push_back(Unit('\n'));
    return out;
}

bool HasScriptExtension(const CFileSpec& file) {
    const CStr ext = file.GetExtensionWithoutDot();
    return ext.CompareNoCaseText(u"py") == 0 || ext.CompareNoCaseText(u"pyw") == 0;
}

} // namespace

CStr DecodeScriptBytes(std::string_view bytes, int& code) {
    code = kScriptReadOk;
    std::size_t skip = 0;
    const EEncoding encoding = ClassifyMark(bytes, skip);
    if (encoding == EEncoding::BigEndian) {
        code = kScriptBigEndian;
        return {};
    }
    const std::string_view body = bytes.substr(skip);
    // The mark doesn't count, and a body of exactly 1048576 bytes still passes.
    if (body.size() > kMaxScriptBytes) {
        code = kScriptTooLarge;
        return {};
    }
    switch (encoding) {
    case EEncoding::Utf16Le: {
        // The low byte comes first: 41 00 gives U+0041. An odd last byte is dropped by the halved
        // size.
        std::u16string units(body.size() / 2, u'\0');
        for (std::size_t i = 0; i < units.size(); ++i)
            units[i] = static_cast<char16_t>(static_cast<unsigned char>(body[2 * i]) |
                                             (static_cast<unsigned char>(body[2 * i + 1]) << 8));
        return CStr(NormaliseLineEnds<char16_t>(units));
    }
    case EEncoding::Utf8: {
        std::u16string text = sys::Utf8ToUtf16(NormaliseLineEnds<char>(body));
        if (text.empty())
            code = kScriptUtf8Failed;
        return CStr(std::move(text));
    }
    default:
        return CStr(sys::AnsiToUtf16(NormaliseLineEnds<char>(body)));
    }
}

// A failed file doesn't stop the loop, and a later success doesn't clear its code. Pairs can
// therefore be filled although the result isn't 0.
int ReadScriptFiles(const std::vector<CFileSpec>& files, std::vector<ScriptPair>& pairs) {
    int result = kScriptReadOk;
    std::size_t produced = 0;
    for (const CFileSpec& file : files) {
        if (produced >= kMaxScriptFilesPerRead)
            break;
        if (file.IsEmpty() || !HasScriptExtension(file))
            continue;
        std::ifstream in(file.GetSystemPath(), std::ios::binary);
        if (!in) {
            result = kScriptOpenFailed;
            continue;
        }
        // The size is checked before the whole file is read.
        in.seekg(0, std::ios::end);
        const auto size = static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0));
        in.seekg(0);
        std::string head(4, '\0');
        in.read(head.data(), 4);
        head.resize(static_cast<std::size_t>(in.gcount()));
        std::size_t skip = 0;
        const EEncoding encoding = ClassifyMark(head, skip);
        if (encoding == EEncoding::BigEndian) {
            result = kScriptBigEndian;
            continue;
        }
        if (size - skip > kMaxScriptBytes) {
            result = kScriptTooLarge;
            continue;
        }
        // A file under four bytes leaves the stream in a failed state after the head was read, and
        // seeking back would then fail.
        in.clear();
        in.seekg(0);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        int code = kScriptReadOk;
        CStr text = DecodeScriptBytes(bytes, code);
        if (code != kScriptReadOk) {
            result = code;
            continue;
        }
        // Only files that gave a text count towards the limit; skipped and failed ones don't.
        pairs.emplace_back(std::move(text), file.GetName());
        ++produced;
    }
    return result;
}

unsigned ScriptReadMessageId(int code) {
    switch (code) {
    case kScriptOpenFailed: return 3050;
    case kScriptUtf8Failed: return 3051;
    case kScriptBigEndian: return 3052;
    case kScriptTooLarge: return 3053;
    default: return 0;
    }
}

} // namespace udr
