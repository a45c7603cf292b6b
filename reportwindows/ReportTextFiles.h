#pragma once
// The wide streams the text exports write through: a file of UTF-16 little-endian code units
// (wchar_t holds whole code points here, so those past U+FFFF become surrogate pairs) and a
// file of one byte a character (U+0000 to U+00FF as that byte, anything else "?"). Both end
// every line with CR LF: the item windows end theirs so, the graphs (whose text also goes to the
// clipboard) with LF alone, which the file stores as CR LF. The bytes are kept until Close puts
// them in place whole; a buffer destroyed unclosed (a write that threw) writes nothing.

#include <ostream>
#include <streambuf>
#include <string>

class CWideFileBuf : public std::wstreambuf {
public:
    enum class EEncoding { Utf16LeCrLf, Latin1CrLf };

    CWideFileBuf(const std::string& path, EEncoding encoding);
    ~CWideFileBuf() override;
    CWideFileBuf(const CWideFileBuf&) = delete;
    CWideFileBuf& operator=(const CWideFileBuf&) = delete;

    // Puts the file in place (a new file renamed over the old, its permissions kept); false when
    // that failed (errno says why), and then the file that was there is as it was.
    bool Close();

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    void Drain();

    EEncoding m_encoding;
    std::string m_target;
    bool m_closed = false;
    bool m_written = false;
    wchar_t m_buffer[128];
    std::string m_bytes;
    // The last character drained was a CR, so an LF that follows it is already a line end.
    bool m_afterCr = false;
};

// The UTF-16 little-endian bytes of `text` (code points past U+FFFF as surrogate pairs, values
// that are no code point as U+FFFD).
std::string EncodeUtf16Le(const std::wstring& text);
