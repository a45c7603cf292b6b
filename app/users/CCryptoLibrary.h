#pragma once
// The encryption library of the credentials file, "vht-crypto.so" in the program's folder,
// loaded at run time; its entry points "encrypt3" and "decrypt3" write and read the six texts.

#include "app/users/CredentialRecord.h"

#include <memory>
#include <string>

namespace sys {
class Library;
}

class CCryptoLibrary {
public:
    // The error a missing entry point reports (the system's "procedure not found").
    static constexpr int kEntryPointMissing = 127;

    CCryptoLibrary();
    ~CCryptoLibrary();
    CCryptoLibrary(const CCryptoLibrary&) = delete;
    CCryptoLibrary& operator=(const CCryptoLibrary&) = delete;

    // A failed load shows up as a missing entry point.
    void Load();
    void Unload();
    // The library's path; a test's when SetPath was given one.
    static std::string LibraryPath();
    static void SetPath(const std::string& path);

    // Fills `record` from the file; on failure the record is empty and `error` nonzero.
    void Decrypt(const std::u16string& filePath, SCredentialRecord& record, int& error);
    // Writes the record's texts into the file: the entry point's result (callers ignore it).
    int Encrypt(const SCredentialRecord& record, const std::u16string& filePath, int& error);

private:
    std::unique_ptr<sys::Library> const m_library;
};
