#pragma once
// A stream buffer over one streamed section, so that ordinary stream code (a data object's
// stream form) reads or writes it. Writes go to the file in pieces of at least 2048 bytes;
// destroying the buffer flushes.

#include <memory>
#include <streambuf>
#include <vector>

class CReadSegment;
class CWriteSegment;

class CSeqSegmentStreambuff : public std::streambuf {
public:
    static constexpr std::size_t kMinimumBuffer = 2048;

    CSeqSegmentStreambuff(std::shared_ptr<CReadSegment> segment, std::size_t bufferSize);
    CSeqSegmentStreambuff(std::shared_ptr<CWriteSegment> segment, std::size_t bufferSize);
    ~CSeqSegmentStreambuff() override;
    CSeqSegmentStreambuff(const CSeqSegmentStreambuff&) = delete;
    CSeqSegmentStreambuff& operator=(const CSeqSegmentStreambuff&) = delete;

protected:
    int_type overflow(int_type c) override;
    int_type underflow() override;
    int sync() override;
    // Never moves: reports the bytes written so far, or the offset in the current read buffer.
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    bool Flush();

    std::shared_ptr<CWriteSegment> m_writer;
    std::shared_ptr<CReadSegment> m_reader;
    std::vector<char> m_readBuffer;
    std::uint64_t m_flushed = 0;
    std::vector<char> m_putBuffer;
};
