// The encryption library of user-account mode: "encrypt3" writes the six credential texts into
// the credentials file, "decrypt3" reads them back. Keyless: the key is the machine's own file
// "vht-crypto.key" beside the credentials file, made on first use by root or the application
// user (0640 in the accounts' shared group, never through a link) and refused when others may
// read it, its group may write it, or its owner is neither. Texts are UTF-16, paths too.

#include "app/users/CredentialRecord.h"
#include "platform/sys/CodePage.h"

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The system's error numbers the callers show.
constexpr int kFileNotFound = 2;
constexpr int kAccessDenied = 5;
constexpr int kInvalidData = 13;
constexpr int kWriteFault = 29;
constexpr int kReadFault = 30;
constexpr int kGeneralFailure = 31;
constexpr int kInvalidParameter = 87;

constexpr const char* kKeyFileName = "vht-crypto.key";

// Every buffer decrypt3 fills, with its size in UTF-16 units (terminator included).
constexpr std::size_t kBufferSizes[SCredentialRecord::kCount] = {513, 256, 31, 100, 100, 260};

std::string Folder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// Reads exactly `size` bytes or fails.
bool ReadAll(int fd, unsigned char* out, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = read(fd, out + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = write(fd, data + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// Files are opened without blocking, so that a pipe put in a file's place cannot hang the
// program; anything but a regular file is then refused.
//
// The logged-in user and the application user both read the files: they share a dedicated group
// that owns the folder (set-group-id, so new files take its group), and the files are 0640. The
// folder's owner is the application user.
struct SFolderOwner {
    uid_t user = 0;
    gid_t group = 0;
    bool known = false;
};

SFolderOwner FolderOwner(const std::string& folder) {
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0) return {};
    return {st.st_uid, st.st_gid, true};
}

// Only root and the application user may own the key; group members may read it, nobody may
// write it but its owner, and others may do nothing with it.
int CheckKeyFile(int fd, const SFolderOwner& owner) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return kReadFault;
    if (!S_ISREG(st.st_mode) || (st.st_mode & 027) != 0) return kAccessDenied;
    if (st.st_uid != 0 && !(owner.known && st.st_uid == owner.user)) return kAccessDenied;
    return 0;
}

// A new file of the shared group, 0640 whatever the umask (the group may be refused to a user
// outside it: the folder's set-group-id bit gives it then).
void ShareWithTheGroup(int fd, const SFolderOwner& owner) {
    if (owner.known && fchown(fd, static_cast<uid_t>(-1), owner.group) != 0) {
        // Not a member: the file keeps the group the folder gave it.
    }
    fchmod(fd, 0640);
}

// The machine's key; made when `create` and there is none yet.
int LoadKey(const std::string& folder, bool create, unsigned char key[crypto_secretbox_KEYBYTES]) {
    const std::string path = folder + kKeyFileName;
    const SFolderOwner owner = FolderOwner(folder);
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && create) {
        // A key made by anyone else would be refused by the other account.
        if (geteuid() != 0 && !(owner.known && geteuid() == owner.user)) return kAccessDenied;
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return errno == EEXIST ? kAccessDenied : kWriteFault;
        ShareWithTheGroup(fd, owner);
        crypto_secretbox_keygen(key);
        const bool written = WriteAll(fd, key, crypto_secretbox_KEYBYTES) && fsync(fd) == 0;
        close(fd);
        if (!written) {
            sodium_memzero(key, crypto_secretbox_KEYBYTES);
            unlink(path.c_str());
            return kWriteFault;
        }
        return 0;
    }
    if (fd < 0) return errno == ENOENT ? kFileNotFound : (errno == ELOOP ? kAccessDenied : kReadFault);
    int result = CheckKeyFile(fd, owner);
    struct stat st {};
    if (result == 0 && (fstat(fd, &st) != 0 || st.st_size != crypto_secretbox_KEYBYTES)) result = kInvalidData;
    if (result == 0 && !ReadAll(fd, key, crypto_secretbox_KEYBYTES)) result = kReadFault;
    close(fd);
    if (result != 0) sodium_memzero(key, crypto_secretbox_KEYBYTES);
    return result;
}

int Encrypt(const char16_t* const texts[SCredentialRecord::kCount], const char16_t* filePath) {
    if (!filePath) return kInvalidParameter;
    SCredentialRecord record;
    for (int i = 0; i < SCredentialRecord::kCount; ++i) {
        if (!texts[i]) return kInvalidParameter;
        const std::u16string_view text(texts[i]);
        if (text.size() > SCredentialRecord::kLimits[i]) return kInvalidParameter;
        record.texts[i].assign(text);
    }
    std::vector<unsigned char> plain;
    if (!EncodeCredentialRecord(record, plain)) return kInvalidParameter;
    const std::string path = sys::Utf16ToUtf8(filePath);
    unsigned char key[crypto_secretbox_KEYBYTES];
    int result = LoadKey(Folder(path), true, key);
    std::vector<unsigned char> sealed;
    if (result == 0) {
        unsigned char nonce[crypto_secretbox_NONCEBYTES];
        randombytes_buf(nonce, sizeof nonce);
        WriteSealedHeader(sealed, nonce);
        sealed.resize(kSealedHeaderSize + crypto_secretbox_MACBYTES + plain.size());
        crypto_secretbox_easy(sealed.data() + kSealedHeaderSize, plain.data(), plain.size(), nonce, key);
    }
    sodium_memzero(key, sizeof key);
    sodium_memzero(plain.data(), plain.size());
    if (result != 0) return result;

    // A new file renamed over the old one: a failed write leaves the stored credentials.
    const std::string staged = path + ".new";
    int fd = open(staged.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        unlink(staged.c_str());  // a stage left by a failed run (unlink never follows a link)
        fd = open(staged.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    }
    if (fd < 0) return kWriteFault;
    ShareWithTheGroup(fd, FolderOwner(Folder(path)));
    const bool written = WriteAll(fd, sealed.data(), sealed.size()) && fsync(fd) == 0;
    close(fd);
    if (!written || rename(staged.c_str(), path.c_str()) != 0) {
        unlink(staged.c_str());
        return kWriteFault;
    }
    return 0;
}

int Decrypt(const char16_t* filePath, char16_t* const buffers[SCredentialRecord::kCount]) {
    if (!filePath) return kInvalidParameter;
    const std::string path = sys::Utf16ToUtf8(filePath);
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? kFileNotFound : (errno == ELOOP ? kAccessDenied : kReadFault);
    int result = 0;
    struct stat st {};
    if (fstat(fd, &st) != 0) result = kReadFault;
    if (result == 0 && !S_ISREG(st.st_mode)) result = kAccessDenied;
    if (result == 0 && (st.st_size < 0 || static_cast<std::size_t>(st.st_size) > kSealedMaxSize)) result = kInvalidData;
    std::vector<unsigned char> sealed;
    if (result == 0) {
        sealed.resize(static_cast<std::size_t>(st.st_size));
        if (!ReadAll(fd, sealed.data(), sealed.size())) result = kReadFault;
    }
    close(fd);
    if (result != 0) return result;

    const unsigned char* nonce = nullptr;
    const unsigned char* cipher = nullptr;
    std::size_t cipherSize = 0;
    if (!SplitSealedFile(sealed.data(), sealed.size(), nonce, cipher, cipherSize)) return kInvalidData;
    unsigned char key[crypto_secretbox_KEYBYTES];
    result = LoadKey(Folder(path), false, key);
    if (result != 0) return result;
    std::vector<unsigned char> plain(cipherSize - crypto_secretbox_MACBYTES);
    if (crypto_secretbox_open_easy(plain.data(), cipher, cipherSize, nonce, key) != 0) result = kInvalidData;
    sodium_memzero(key, sizeof key);
    SCredentialRecord record;
    if (result == 0 && !DecodeCredentialRecord(plain.data(), plain.size(), record)) result = kInvalidData;
    sodium_memzero(plain.data(), plain.size());
    if (result != 0) return result;
    for (int i = 0; i < SCredentialRecord::kCount; ++i) {
        const std::u16string& text = record.texts[i];
        std::memcpy(buffers[i], text.data(), text.size() * sizeof(char16_t));
        buffers[i][text.size()] = 0;
    }
    return 0;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int encrypt3(const char16_t* user, const char16_t* password,
                                                               const char16_t* domain, const char16_t* developerGroup,
                                                               const char16_t* analystGroup, const char16_t* repository,
                                                               const char16_t* filePath, int* error) {
    int result = kGeneralFailure;
    if (sodium_init() >= 0) {
        const char16_t* const texts[] = {user, password, domain, developerGroup, analystGroup, repository};
        result = Encrypt(texts, filePath);
    }
    if (error) *error = result;
    return result == 0 ? 1 : 0;
}

extern "C" __attribute__((visibility("default"))) int decrypt3(const char16_t* filePath, char16_t* user,
                                                               char16_t* password, char16_t* domain,
                                                               char16_t* developerGroup, char16_t* analystGroup,
                                                               char16_t* repository, int* error) {
    char16_t* const buffers[] = {user, password, domain, developerGroup, analystGroup, repository};
    int result = kInvalidParameter;
    bool buffersGiven = true;
    for (char16_t* b : buffers) buffersGiven = buffersGiven && b;
    if (buffersGiven) result = sodium_init() < 0 ? kGeneralFailure : Decrypt(filePath, buffers);
    // A failed read leaves nothing half-filled behind.
    if (result != 0 && buffersGiven)
        for (int i = 0; i < SCredentialRecord::kCount; ++i) sodium_memzero(buffers[i], kBufferSizes[i] * sizeof(char16_t));
    if (error) *error = result;
    return result == 0 ? 1 : 0;
}
