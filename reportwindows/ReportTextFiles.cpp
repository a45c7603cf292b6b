/*
 * Turns wide text into file bytes held in memory. Characters gather in a small buffer; Drain
 * encodes them into m_bytes when that buffer fills, on a flush and on Close, which alone touches
 * the disk.
 */
#include "reportwindows/ReportTextFiles.h"

#include "platform/sys/FileBytes.h"

namespace {

void TextFilesPutUnit(std::string& out, unsigned unit) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>((unit >> 8) & 0xFF));
}

// U+1F600 less 0x10000 is 0xF600, which gives the pair D83D DE00. A lone surrogate or a value
// above 0x10FFFF becomes U+FFFD.
void TextFilesPutUtf16(std::string& out, unsigned long c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c >= 0x10000) {
        c -= 0x10000;
        TextFilesPutUnit(out, static_cast<unsigned>(0xD800 + (c >> 10)));
        TextFilesPutUnit(out, static_cast<unsigned>(0xDC00 + (c & 0x3FF)));
    } else {
        TextFilesPutUnit(out, static_cast<unsigned>(c));
    }
}

} // namespace

std::string EncodeUtf16Le(const std::wstring& text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (wchar_t c : text) TextFilesPutUtf16(out, static_cast<unsigned long>(c));
    return out;
}

CWideFileBuf::CWideFileBuf(const std::string& path, EEncoding encoding) : m_encoding(encoding), m_target(path) {
    setp(m_buffer, m_buffer + sizeof m_buffer / sizeof m_buffer[0]);
}

CWideFileBuf::~CWideFileBuf() = default;

void CWideFileBuf::Drain() {
    for (const wchar_t* p = pbase(); p != pptr(); ++p) {
        const auto c = static_cast<unsigned long>(*p);
        if (m_encoding == EEncoding::Utf16LeCrLf) {
            // m_afterCr outlives the drain, so a CR ending one buffer still pairs with an LF
            // starting the next.
            if (c == L'\n' && !m_afterCr) TextFilesPutUtf16(m_bytes, L'\r');
            TextFilesPutUtf16(m_bytes, c);
        } else {
            if (c == L'\n') m_bytes.push_back('\r');
            m_bytes.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
        }
        m_afterCr = c == L'\r';
    }
    setp(m_buffer, m_buffer + sizeof m_buffer / sizeof m_buffer[0]);
}

CWideFileBuf::int_type CWideFileBuf::overflow(int_type c) {
    Drain();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        // Drain has just emptied the buffer, so there is room for the character that did not fit.
        pbump(1);
    }
    return traits_type::not_eof(c);
}

// A flush moves characters to m_bytes and leaves the file alone.
int CWideFileBuf::sync() {
    Drain();
    return 0;
}

bool CWideFileBuf::Close() {
    // A second Close repeats the first result without writing again.
    if (m_closed) return m_written;
    Drain();
    m_closed = true;
    m_written = sys::ReplaceFileBytes(m_target, m_bytes);
    m_bytes = std::string();
    return m_written;
}
