/*
 * Translates line ends between a caller and a raw stream buffer. On input, underflow reads raw
 * chunks and decodes them into `m_decoded`, which is also the stream's read area, and the seek
 * methods move only inside it. On output, overflow passes each byte straight to the raw buffer, so
 * nothing waits here and sync only forwards. The two file classes put this buffer over a filebuf
 * opened in binary mode, which keeps the library from translating line ends a second time.
 */
#include "report/model/CCrLfStreamBuf.h"

#include <algorithm>

namespace {

constexpr char kCr = 0x0D;
constexpr char kLf = 0x0A;
// Decoded bytes kept before the read position when the next chunk is decoded, so that a peek
// across a chunk boundary can still seek back.
constexpr std::size_t kCrLfKeepBehind = 16;

} // namespace

// A chunk of 0 becomes 1, because an empty read would pass for the end of the input.
CCrLfStreamBuf::CCrLfStreamBuf(std::streambuf& raw, std::size_t chunk) : m_raw(raw), m_chunk(chunk == 0 ? 1 : chunk, '\0') {}

CCrLfStreamBuf::int_type CCrLfStreamBuf::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    const std::size_t consumed = eback() != nullptr ? static_cast<std::size_t>(gptr() - eback()) : 0;
    // After 4096 consumed bytes, 4080 are dropped, the start position moves on by 4080 and the
    // last 16 stay for seeking back.
    const std::size_t keep = std::min(consumed, kCrLfKeepBehind);
    m_decoded.erase(0, consumed - keep);
    m_decoded.resize(keep);
    m_decodedStart += static_cast<std::streamoff>(consumed - keep);
    // A chunk that holds only a held-back 0x0D decodes to nothing yet: read on.
    while (m_decoded.size() == keep && !m_rawEnded) {
        const std::streamsize got = m_raw.sgetn(m_chunk.data(), static_cast<std::streamsize>(m_chunk.size()));
        if (got <= 0) {
            m_rawEnded = true;
            break;
        }
        for (std::streamsize i = 0; i < got; ++i) {
            const char c = m_chunk[static_cast<std::size_t>(i)];
            // The held byte is settled first. When no 0x0A follows, it is put out and the new byte
            // takes the normal test, so 0D 0D 0A decodes to 0D 0A.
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
    // At the end of the input no byte can follow the held 0x0D, so it goes out as it is.
    if (m_rawEnded && m_pendingCr) {
        m_pendingCr = false;
        m_decoded.push_back(kCr);
    }
    // Needed even at the end of the input: `m_decoded` was trimmed and may have moved, so the old
    // pointers no longer hold. The kept bytes stay open to a seek.
    setg(m_decoded.data(), m_decoded.data() + keep, m_decoded.data() + m_decoded.size());
    if (m_decoded.size() == keep) return traits_type::eof();
    return traits_type::to_int_type(*gptr());
}

CCrLfStreamBuf::pos_type CCrLfStreamBuf::seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) {
    const std::streamoff here = m_decodedStart + (eback() != nullptr ? gptr() - eback() : 0);
    if (dir == std::ios_base::cur) return seekpos(pos_type(here + off), which);
    if (dir == std::ios_base::beg) return seekpos(pos_type(off), which);
    // The decoded length is unknown until everything has been read, so seeking from the end is
    // refused.
    return pos_type(off_type(-1));
}

CCrLfStreamBuf::pos_type CCrLfStreamBuf::seekpos(pos_type pos, std::ios_base::openmode which) {
    // Input only: output has no position here, and a request for both directions fails too.
    if ((which & std::ios_base::in) == 0 || (which & std::ios_base::out) != 0) return pos_type(off_type(-1));
    const std::streamoff target = static_cast<std::streamoff>(pos);
    const std::streamoff end = m_decodedStart + static_cast<std::streamoff>(m_decoded.size());
    if (target < m_decodedStart || target > end) return pos_type(off_type(-1));
    if (eback() == nullptr) return pos_type(target);  // nothing decoded yet: only position 0
    setg(m_decoded.data(), m_decoded.data() + (target - m_decodedStart), m_decoded.data() + m_decoded.size());
    return pos_type(target);
}

CCrLfStreamBuf::int_type CCrLfStreamBuf::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    // The 0x0D goes first; if it cannot be written, the 0x0A is not tried.
    if (byte == kLf && traits_type::eq_int_type(m_raw.sputc(kCr), traits_type::eof())) return traits_type::eof();
    if (traits_type::eq_int_type(m_raw.sputc(byte), traits_type::eof())) return traits_type::eof();
    return c;
}

std::streamsize CCrLfStreamBuf::xsputn(const char* s, std::streamsize n) {
    for (std::streamsize i = 0; i < n; ++i) {
        // Goes through overflow so that each 0x0A is expanded, and answers how many of the
        // caller's bytes got through, not how many were written.
        if (traits_type::eq_int_type(overflow(traits_type::to_int_type(s[i])), traits_type::eof())) return i;
    }
    return n;
}

int CCrLfStreamBuf::sync() {
    return m_raw.pubsync();
}

CCrLfInputFile::CCrLfInputFile(const std::string& posixPath, std::size_t chunk)
    : std::istream(nullptr), m_buf(m_file, chunk) {
    // The base starts with a null buffer because `m_buf` is not yet built at that point. init also
    // resets the stream state, so it has to come before the open that may set failbit.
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
    // The file is closed even after a failed flush; good() then brings in errors from earlier
    // writes.
    const bool closed = m_file.close() != nullptr;
    return closed && good();
}
