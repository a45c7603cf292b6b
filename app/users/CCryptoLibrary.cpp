/*
 * Bridges credential records to a library loaded at run time. Load must come before Decrypt or
 * Encrypt, since both look up their entry point by name on each call and report kEntryPointMissing
 * when there is none. The path override is shared by all instances and is read at Load, so SetPath
 * has to run earlier.
 */
#include "app/users/CCryptoLibrary.h"

#include "platform/sys/Library.h"
#include "platform/sys/ProgramFolder.h"

#include <sodium.h>

namespace {

using Encrypt3 = int (*)(const char16_t*, const char16_t*, const char16_t*, const char16_t*, const char16_t*,
                         const char16_t*, const char16_t*, int*);
using Decrypt3 = int (*)(const char16_t*, char16_t*, char16_t*, char16_t*, char16_t*, char16_t*, char16_t*, int*);

std::string& PathOverride() {
    static std::string path;
    return path;
}

} // namespace

CCryptoLibrary::CCryptoLibrary() : m_library(std::make_unique<sys::Library>()) {}
CCryptoLibrary::~CCryptoLibrary() = default;

std::string CCryptoLibrary::LibraryPath() {
    return PathOverride().empty() ? sys::ProgramFolder() + "vht-crypto.so" : PathOverride();
}

void CCryptoLibrary::SetPath(const std::string& path) { PathOverride() = path; }

void CCryptoLibrary::Load() { m_library->Load(LibraryPath()); }
void CCryptoLibrary::Unload() { m_library->Unload(); }

void CCryptoLibrary::Decrypt(const std::u16string& filePath, SCredentialRecord& record, int& error) {
    auto decrypt = reinterpret_cast<Decrypt3>(m_library->Symbol("decrypt3"));
    if (!decrypt) {
        error = kEntryPointMissing;
        return;
    }
    record.Wipe();
    // The library's buffers, sized as it expects; wiped before they go.
    char16_t user[513] = {}, password[256] = {}, domain[31] = {}, developer[100] = {}, analyst[100] = {},
             repository[260] = {};
    // The order must match the indexes of SCredentialRecord::texts, because the loop below pairs
    // buffers and texts by position.
    char16_t* const buffers[] = {user, password, domain, developer, analyst, repository};
    // Sizes are kept in bytes, as the pointers in buffers no longer carry their array lengths.
    const std::size_t sizes[] = {sizeof user, sizeof password, sizeof domain, sizeof developer, sizeof analyst,
                                 sizeof repository};
    int code = 0;
    decrypt(filePath.c_str(), user, password, domain, developer, analyst, repository, &code);
    error = code;
    for (int i = 0; i < SCredentialRecord::kCount; ++i) {
        if (code == 0) {
            // Forces a terminator into the last unit so assign stops inside the buffer. For user,
            // 1026 bytes / 2 - 1 gives index 512, leaving 512 characters, the limit of that text.
            buffers[i][sizes[i] / sizeof(char16_t) - 1] = 0;
            record.texts[i].assign(buffers[i]);
        }
        // Runs whatever the code was, so a failed call leaves no partial plaintext on the stack.
        sodium_memzero(buffers[i], sizes[i]);
    }
}

int CCryptoLibrary::Encrypt(const SCredentialRecord& record, const std::u16string& filePath, int& error) {
    auto encrypt = reinterpret_cast<Encrypt3>(m_library->Symbol("encrypt3"));
    if (!encrypt) {
        error = kEntryPointMissing;
        return 0;
    }
    const auto& t = record.texts;
    int code = 0;
    // Passes the texts in the same order in which decrypt3 returns them, with the path last
    // instead of first.
    const int result = encrypt(t[0].c_str(), t[1].c_str(), t[2].c_str(), t[3].c_str(), t[4].c_str(), t[5].c_str(),
                               filePath.c_str(), &code);
    error = code;
    return result;
}
