// Fuzzes what user-account mode reads from outside: the first byte picks the reader, the rest
// is its input. 0: an environment block (UTF-16, little-endian); 1: the credentials file's
// frame and, behind it, a credentials record. Nothing may crash or read past its bytes; a
// parsed block must rebuild to one that parses the same, and a decoded record must encode
// back to the same bytes.

#include "app/users/CredentialRecord.h"
#include "app/users/EnvironmentBlock.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void FuzzEnvironment(const std::uint8_t* data, std::size_t size) {
    std::u16string block(size / 2, u'\0');
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    const auto list = ParseEnvironmentBlock(block.data(), block.size());
    for (const auto& entry : list) {
        Check(!entry.empty() && entry.front() != u'=' && entry.size() + 1 < kEnvironmentEntryLimit);
        Check(entry.find(u'\0') == std::u16string::npos);
    }
    const SEnvironmentBlock built = BuildEnvironmentBlock(list);
    Check(!built.entryTooLong);
    Check(ParseEnvironmentBlock(built.block.data(), built.block.size()) == list);
}

void FuzzCredentials(const std::uint8_t* data, std::size_t size) {
    const unsigned char* nonce = nullptr;
    const unsigned char* cipher = nullptr;
    std::size_t cipherSize = 0;
    if (SplitSealedFile(data, size, nonce, cipher, cipherSize)) Check(cipher + cipherSize == data + size);
    SCredentialRecord record;
    if (!DecodeCredentialRecord(data, size, record)) {
        for (const auto& text : record.texts) Check(text.empty());
        return;
    }
    std::vector<unsigned char> again;
    Check(EncodeCredentialRecord(record, again));
    Check(again.size() == size && std::memcmp(again.data(), data, size) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    if (data[0] % 2 == 0) FuzzEnvironment(data + 1, size - 1);
    else FuzzCredentials(data + 1, size - 1);
    return 0;
}
