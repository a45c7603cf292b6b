#include "report/model/CCrLfStreamBuf.h"

namespace {

constexpr char kCr = 0x0D;
constexpr char kLf = 0x0A;

} // namespace

CCrLfStreamBuf::CCrLfStreamBuf(std::streambuf& raw, std::size_t chunk) : m_raw(raw), m_chunk(chunk == 0 ? 1 : chunk, '\0') {}

CCrLfStreamBuf::int_type CCrLfStreamBuf::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    m_decoded.clear();
    // A chunk that holds only a held-back 0x0D decodes to nothing yet: read on.
    while (m_decoded.empty() && !m_rawEnded) {
        const std::streamsize got = m_raw.sgetn(m_chunk.data(), static_cast<std::streamsize>(m_chunk.size()));
        if (got <= 0) {
            m_rawEnded = true;
            break;
        }
        for (std::streamsize i = 0; i < got; ++i) {
            const char c = m_chunk[static_cast<std::size_t>(i)];
            if (m_pendingCr) {
                m_pendingCr = false;
                if (c == kLf) {
                    m_decoded.push_back(kLf);
                    continue;
                }
                m_decoded.push_back(kCr);
            }
            if (c == kCr)
                m_pendingCr = true;
            else
                m_decoded.push_back(c);
        }
    }
    if (m_rawEnded && m_pendingCr) {
        m_pendingCr = false;
        m_decoded.push_back(kCr);
    }
    if (m_decoded.empty()) return traits_type::eof();
    setg(m_decoded.data(), m_decoded.data(), m_decoded.data() + m_decoded.size());
    return traits_type::to_int_type(*gptr());
}

CCrLfStreamBuf::int_type CCrLfStreamBuf::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    if (byte == kLf && traits_type::eq_int_type(m_raw.sputc(kCr), traits_type::eof())) return traits_type::eof();
    if (traits_type::eq_int_type(m_raw.sputc(byte), traits_type::eof())) return traits_type::eof();
    return c;
}

std::streamsize CCrLfStreamBuf::xsputn(const char* s, std::streamsize n) {
    for (std::streamsize i = 0; i < n; ++i) {
        if (traits_type::eq_int_type(overflow(traits_type::to_int_type(s[i])), traits_type::eof())) return i;
    }
    return n;
}

int CCrLfStreamBuf::sync() {
    return m_raw.pubsync();
}

CCrLfInputFile::CCrLfInputFile(const std::string& posixPath, std::size_t chunk)
    : std::istream(nullptr), m_buf(m_file, chunk) {
    init(&m_buf);
    if (m_file.open(posixPath, std::ios_base::in | std::ios_base::binary) == nullptr) setstate(std::ios_base::failbit);
}

CCrLfOutputFile::CCrLfOutputFile(const std::string& posixPath) : std::ostream(nullptr), m_buf(m_file) {
    init(&m_buf);
    if (m_file.open(posixPath, std::ios_base::out | std::ios_base::trunc | std::ios_base::binary) == nullptr)
        setstate(std::ios_base::failbit);
}

bool CCrLfOutputFile::Close() {
    flush();
    const bool closed = m_file.close() != nullptr;
    return closed && good();
}
