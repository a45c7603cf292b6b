/*
 * Guards reads whose length comes from the data, and presents bytes in memory as a stream.
 * ReadBytesBounded asks RemainingBytes before it allocates. That measurement works only on a
 * buffer that can seek, so CMemoryInBuf overrides both seek functions, which in the base streambuf
 * just fail.
 */
#include "foundation/BinaryStream.h"

#include <algorithm>
#include <istream>

std::optional<std::uint64_t> RemainingBytes(std::istream& in) {
    std::streambuf* buf = in.rdbuf();
    if (!buf || !in.good()) return std::nullopt;
    std::streampos here = buf->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    if (here == std::streampos(-1)) return std::nullopt;
    std::streampos end = buf->pubseekoff(0, std::ios_base::end, std::ios_base::in);
    // Measuring moved the buffer's real read position, so it goes back before the result is
    // judged.
    buf->pubseekpos(here, std::ios_base::in);
    if (end == std::streampos(-1) || end < here) return std::nullopt;
    return static_cast<std::uint64_t>(end - here);
}

bool ReadBytesBounded(std::istream& in, std::uint64_t count, std::string& out) {
    out.clear();
    if (!in.good()) {
        in.setstate(std::ios_base::failbit);
        return false;
    }
    if (auto remaining = RemainingBytes(in); remaining && count > *remaining) {
        in.setstate(std::ios_base::failbit);
        return false;
    }
    constexpr std::uint64_t kChunk = 64 * 1024;
    while (out.size() < count) {
        // A count of 150000 arrives in steps of 65536, 65536 and 18928 bytes.
        size_t step = static_cast<size_t>(std::min<std::uint64_t>(kChunk, count - out.size()));
        size_t before = out.size();
        out.resize(before + step);
        in.read(out.data() + before, static_cast<std::streamsize>(step));
        if (static_cast<size_t>(in.gcount()) != step) {
            out.resize(before + static_cast<size_t>(in.gcount()));
            return false;
        }
    }
    return true;
}

CMemoryInBuf::CMemoryInBuf(const char* begin, const char* end) {
    // The get area is only ever read; streambuf wants it writable for putback.
    setg(const_cast<char*>(begin), const_cast<char*>(begin), const_cast<char*>(end));
}

void CMemoryInBuf::Skip(std::size_t count) {
    // Unread subtracts gptr from egptr as an unsigned size, so gptr must not pass the end.
    setg(eback(), gptr() + std::min<std::size_t>(count, static_cast<std::size_t>(egptr() - gptr())), egptr());
}

CMemoryInBuf::pos_type CMemoryInBuf::seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) {
    char* base = dir == std::ios_base::beg ? eback() : dir == std::ios_base::cur ? gptr() : egptr();
    // Offsets are checked as distances before a pointer is formed: with 10 bytes and the position
    // at 4, a seek from cur accepts -4 to 6.
    if (off < eback() - base || off > egptr() - base) return pos_type(off_type(-1));
    setg(eback(), base + off, egptr());
    return pos_type(off_type(gptr() - eback()));
}

CMemoryInBuf::pos_type CMemoryInBuf::seekpos(pos_type pos, std::ios_base::openmode which) {
    return seekoff(off_type(pos), std::ios_base::beg, which);
}
