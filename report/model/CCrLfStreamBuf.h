#pragma once
// The translated text mode of the report style file, over a byte stream of our own: on output
// every 0x0A becomes 0x0D 0x0A, on input every 0x0D 0x0A becomes 0x0A again. Every other byte
// passes unchanged, a lone 0x0D and 0x1A included (0x1A ends nothing here). Input tells its
// position in decoded bytes and seeks back inside what it has decoded (a reader peeking a few
// bytes ahead returns to where it was), never further.

#include <cstddef>
#include <fstream>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>

class CCrLfStreamBuf : public std::streambuf {
public:
    // Reads from or writes to `raw`, which it does not own. `chunk` is the input read size.
    explicit CCrLfStreamBuf(std::streambuf& raw, std::size_t chunk = 4096);

protected:
    int_type underflow() override;
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;

private:
    std::streambuf& m_raw;
    std::string m_chunk;
    std::string m_decoded;
    bool m_pendingCr = false;  // a chunk ended on 0x0D: the next byte decides
    bool m_rawEnded = false;
    std::streamoff m_decodedStart = 0;  // decoded position of m_decoded's first byte
};

// A file opened in the translated mode for reading.
class CCrLfInputFile : public std::istream {
public:
    explicit CCrLfInputFile(const std::string& posixPath, std::size_t chunk = 4096);
    bool IsOpen() const { return m_file.is_open(); }

private:
    std::filebuf m_file;
    CCrLfStreamBuf m_buf;
};

// A file created (or emptied) in the translated mode for writing.
class CCrLfOutputFile : public std::ostream {
public:
    explicit CCrLfOutputFile(const std::string& posixPath);
    bool IsOpen() const { return m_file.is_open(); }
    // Flushes and closes; false when anything failed on the way.
    bool Close();

private:
    std::filebuf m_file;
    CCrLfStreamBuf m_buf;
};
