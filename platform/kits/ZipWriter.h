#pragma once
// A ZIP archive written through libzip: made at a path, entries added under names the caller
// gives, written in one piece when closed. Until Close succeeds nothing is written at the path;
// an archive not closed is discarded. An entry's bytes are taken when it is added, so its source
// file may be deleted right after.

#include <string>
#include <string_view>

struct zip;

namespace kits {

class ZipWriter {
public:
    ZipWriter() = default;
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Starts an archive for `pathUtf8`; a file already there is replaced when Close succeeds.
    // Without a password; entries are deflated.
    bool Create(const std::string& pathUtf8);
    // The whole of the file at `sourcePathUtf8` as it is now, under `entryName`.
    bool AddFile(const std::string& entryName, const std::string& sourcePathUtf8);
    bool AddBytes(const std::string& entryName, std::string_view bytes);
    // Writes the archive (through a new file renamed over the path). False when it could not be
    // written; the archive is dropped either way.
    bool Close();
    bool IsOpen() const { return m_archive != nullptr; }
    // Why the last call failed (empty after a success).
    const std::string& GetLastError() const { return m_error; }

    // A name that stays in the archive's top folder: not empty, no separator or drive colon,
    // not "." or "..", no control characters, at most 255 bytes of UTF-8.
    static bool IsPlainEntryName(std::string_view name);

private:
    bool Fail(std::string text);

    struct zip* m_archive = nullptr;
    std::string m_error;
};

} // namespace kits
