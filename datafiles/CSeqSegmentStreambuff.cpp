/*
 * Adapts one segment to std::streambuf: an object has either a reader, whose buffer underflow
 * refills, or a writer, whose buffer Flush empties when overflow, sync or the destructor calls it.
 * Both sides judge success by the segment's IsUsable, not by the status that Read or Write
 * returns.
 */
#include "datafiles/CSeqSegmentStreambuff.h"

#include "datafiles/CSeqFileSegment.h"

#include <algorithm>

CSeqSegmentStreambuff::CSeqSegmentStreambuff(std::shared_ptr<CReadSegment> segment, std::size_t bufferSize)
    : m_reader(std::move(segment)), m_readBuffer(std::max(bufferSize, kMinimumBuffer)) {
    setg(m_readBuffer.data(), m_readBuffer.data(), m_readBuffer.data());
    // Fills the buffer at once, so an empty section already closes its segment during
    // construction.
    underflow();
}

CSeqSegmentStreambuff::CSeqSegmentStreambuff(std::shared_ptr<CWriteSegment> segment, std::size_t bufferSize)
    : m_writer(std::move(segment)), m_putBuffer(std::max(bufferSize, kMinimumBuffer)) {
    setp(m_putBuffer.data(), m_putBuffer.data() + m_putBuffer.size());
}

CSeqSegmentStreambuff::~CSeqSegmentStreambuff() {
    if (m_writer) Flush();
}

bool CSeqSegmentStreambuff::Flush() {
    const auto pending = static_cast<std::uint32_t>(pptr() - pbase());
    if (pending == 0) return true;
    m_writer->Write(pbase(), pending);
    if (!m_writer->IsUsable()) return false;
    m_flushed += m_writer->GetLastCount();
    setp(m_putBuffer.data(), m_putBuffer.data() + m_putBuffer.size());
    return true;
}

CSeqSegmentStreambuff::int_type CSeqSegmentStreambuff::overflow(int_type c) {
    if (!m_writer || !Flush()) return traits_type::eof();
    // An eof argument asks for a flush alone; otherwise Flush has just made room for c.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    // Any value but eof means success, so the character itself need not be returned.
    return 0;
}

CSeqSegmentStreambuff::int_type CSeqSegmentStreambuff::underflow() {
    if (!m_reader) return traits_type::eof();
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    std::uint32_t got = 0;
    m_reader->Read(m_readBuffer.data(), static_cast<std::uint32_t>(m_readBuffer.size()), &got);
    // The read that returns nothing also closes the segment, so later calls get eof again.
    if (!m_reader->IsUsable() || got == 0) return traits_type::eof();
    setg(m_readBuffer.data(), m_readBuffer.data(), m_readBuffer.data() + got);
    return traits_type::to_int_type(*gptr());
}

int CSeqSegmentStreambuff::sync() {
    if (m_writer) Flush();
    return 0;
}

CSeqSegmentStreambuff::pos_type CSeqSegmentStreambuff::seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) {
    // With 2048 bytes flushed and 10 pending this gives 2058.
    if (m_writer) return pos_type(off_type(m_flushed + static_cast<std::uint64_t>(pptr() - pbase())));
    return pos_type(off_type(gptr() - eback()));
}

CSeqSegmentStreambuff::pos_type CSeqSegmentStreambuff::seekpos(pos_type, std::ios_base::openmode) { return pos_type(0); }
