#pragma once
// The wide streams the text exports write through: a file of UTF-16 little-endian code units
// (wchar_t holds whole code points here, so those past U+FFFF become surrogate pairs) and a
// file of one byte a character (U+0000 to U+00FF as that byte, anything else "?"). Both end
// every line with CR LF: the item windows end theirs so, the graphs (whose text also goes to the
// clipboard) with LF alone, which the file stores as CR LF. Both write in binary through a
// 128-character buffer.

#include <cstdio>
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

    bool IsOpen() const { return m_file != nullptr; }
    // Flushes, closes and puts the file in place; false when opening, a write, the close or the
    // rename failed (errno says why), and then the file that was there is as it was.
    bool Close();

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool Drain();

    std::FILE* m_file = nullptr;
    EEncoding m_encoding;
    // Written beside the target under another name and renamed over it once whole.
    std::string m_target;
    std::string m_temporary;
    int m_openError = 0;
    bool m_failed = false;
    wchar_t m_buffer[128];
    std::string m_bytes;
    // The last character drained was a CR, so an LF that follows it is already a line end.
    bool m_afterCr = false;
};

// The UTF-16 little-endian bytes of `text` (code points past U+FFFF as surrogate pairs, values
// that are no code point as U+FFFD).
std::string EncodeUtf16Le(const std::wstring& text);
