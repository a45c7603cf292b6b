#pragma once
// The content of the credentials file "auinfo.sec": six texts, and the sealed form the
// encryption library ("vht-crypto", tools/) keeps them in. Shared by the library and the
// program's fuzz target; depends on nothing of the program.
//
// Sealed file: "VHTC", version byte 1, a 24-byte nonce, then the record enciphered and
// authenticated with the machine's key (secret box, 16-byte tag first).
// Record: per text, in order, a 16-bit little-endian count of UTF-16 units and the units
// (little-endian); the counts are bounded by the texts' limits, no unit is zero and nothing
// follows the last text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SCredentialRecord {
    enum { User, Password, Domain, DeveloperGroup, AnalystGroup, RepositoryFolder, kCount };
    // Characters each text may hold (its buffer less the terminator).
    static constexpr std::array<std::size_t, kCount> kLimits = {512, 255, 30, 99, 99, 259};

    std::array<std::u16string, kCount> texts;

    SCredentialRecord();
    ~SCredentialRecord();  // wipes every text
    SCredentialRecord(const SCredentialRecord&) = delete;
    SCredentialRecord& operator=(const SCredentialRecord&) = delete;
    void Wipe();
};

// False when a text is over its limit or holds a zero.
bool EncodeCredentialRecord(const SCredentialRecord& record, std::vector<unsigned char>& out);
// False (and the record emptied) for anything but a well-formed record.
bool DecodeCredentialRecord(const unsigned char* data, std::size_t size, SCredentialRecord& record);

inline constexpr std::size_t kSealedHeaderSize = 4 + 1 + 24;
inline constexpr std::size_t kSealedTagSize = 16;
// Larger files are not credentials files.
inline constexpr std::size_t kSealedMaxSize = 8192;

// Checks the sealed file's frame; on success `nonce` points into `data` (24 bytes) and the
// enciphered part is [cipher, cipher + cipherSize).
bool SplitSealedFile(const unsigned char* data, std::size_t size, const unsigned char*& nonce,
                     const unsigned char*& cipher, std::size_t& cipherSize);
// The frame's header with `nonce` (24 bytes), replacing what `out` held.
void WriteSealedHeader(std::vector<unsigned char>& out, const unsigned char* nonce);
