/*
 * Collects entries for one archive through libzip. The handle m_archive carries the state: Create
 * sets it, adding an entry needs it, and Close leaves it null whether or not the write worked. A
 * file entry is read whole and then takes the same path as a block of bytes. Failures go through
 * Fail, whose false is returned straight to the caller.
 */
#include "platform/kits/ZipWriter.h"

#include "platform/sys/FileBytes.h"

#include <zip.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kits {

namespace {

// A failed zip_open leaves only a code and no archive to ask for its text. The string belongs to
// the zip_error_t, so it is copied before zip_error_fini.
std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

} // namespace

ZipWriter::~ZipWriter() {
    if (m_archive) zip_discard(m_archive);
}

bool ZipWriter::Fail(std::string text) {
    m_error = std::move(text);
    return false;
}

bool ZipWriter::IsPlainEntryName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and so
    // refused as control characters.
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

bool ZipWriter::Create(const std::string& pathUtf8) {
    if (m_archive) {
        zip_discard(m_archive);
        m_archive = nullptr;
    }
    if (pathUtf8.empty()) return Fail("no archive path");
    int code = 0;
    m_archive = zip_open(pathUtf8.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!m_archive) return Fail(ZipErrorText(code));
    m_error.clear();
    return true;
}

bool ZipWriter::AddFile(const std::string& entryName, const std::string& sourcePathUtf8) {
    std::string bytes;
    switch (sys::ReadFileBytes(sourcePathUtf8, bytes)) {
    case sys::FileReadResult::Read:
        break;
    case sys::FileReadResult::Missing:
        return Fail("no file " + sourcePathUtf8);
    case sys::FileReadResult::Unreadable:
        return Fail(std::string("cannot read ") + sourcePathUtf8 + ": " + std::strerror(errno));
    }
    return AddBytes(entryName, bytes);
}

bool ZipWriter::AddBytes(const std::string& entryName, std::string_view bytes) {
    if (!m_archive) return Fail("no archive");
    if (!IsPlainEntryName(entryName)) return Fail("refused entry name");
    // libzip reads a source only when the archive is closed: it gets its own copy, freed by it.
    void* copy = nullptr;
    if (!bytes.empty()) {
        copy = std::malloc(bytes.size());
        if (!copy) return Fail("out of memory");
        std::memcpy(copy, bytes.data(), bytes.size());
    }
    zip_source_t* source = zip_source_buffer(m_archive, copy, bytes.size(), copy ? 1 : 0);
    // No source took the copy over, so it is freed here.
    if (!source) {
        std::free(copy);
        return Fail(zip_strerror(m_archive));
    }
    // The source now owns the copy, and a successful add passes the source to the archive. A name
    // already in the archive fails here.
    if (zip_file_add(m_archive, entryName.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        return Fail(zip_strerror(m_archive));
    }
    m_error.clear();
    return true;
}

bool ZipWriter::Close() {
    if (!m_archive) return Fail("no archive");
    // A failed zip_close keeps the archive open: its error text is read first, then it is
    // discarded.
    if (zip_close(m_archive) != 0) {
        std::string text = zip_strerror(m_archive);
        zip_discard(m_archive);
        m_archive = nullptr;
        return Fail(std::move(text));
    }
    m_archive = nullptr;
    m_error.clear();
    return true;
}

} // namespace kits
