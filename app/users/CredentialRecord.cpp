/*
 * Converts six-text records to and from a flat byte form, and handles the frame around the
 * enciphered form. Encoding and decoding apply the same limits and both refuse zero units, so what
 * one writes the other accepts. No enciphering happens here: the frame functions only locate or
 * write the header.
 */
#include "app/users/CredentialRecord.h"

#include <cstring>

namespace {

constexpr unsigned char kMagic[4] = {'V', 'H', 'T', 'C'};
constexpr unsigned char kVersion = 1;

// Wipes through a volatile pointer, so the compiler keeps it.
void WipeBytes(void* data, std::size_t size) {
    volatile unsigned char* p = static_cast<volatile unsigned char*>(data);
    while (size--) *p++ = 0;
}

// Growing to the full capacity first brings leftovers beyond the current length into the wipe, and
// needs no reallocation.
void WipeText(std::u16string& text) {
    text.resize(text.capacity());
    WipeBytes(text.data(), text.size() * sizeof(char16_t));
    text.clear();
}

} // namespace

SCredentialRecord::SCredentialRecord() {
    // Room for the longest texts at once, so no text reallocates and leaves a copy behind.
    for (int i = 0; i < kCount; ++i) texts[i].reserve(kLimits[i] + 1);
}

SCredentialRecord::~SCredentialRecord() { Wipe(); }

void SCredentialRecord::Wipe() {
    for (auto& text : texts) WipeText(text);
}

bool EncodeCredentialRecord(const SCredentialRecord& record, std::vector<unsigned char>& out) {
    out.clear();
    std::size_t total = 0;
    for (int i = 0; i < SCredentialRecord::kCount; ++i) {
        const std::u16string& text = record.texts[i];
        // All texts are checked before a byte is written, so a refusal leaves out empty.
        if (text.size() > SCredentialRecord::kLimits[i] || text.find(u'\0') != std::u16string::npos) return false;
        // Two bytes of count plus two per unit: "ab" takes 6 bytes, an empty text 2.
        total += 2 + 2 * text.size();
    }
    out.reserve(total);
    for (const auto& text : record.texts) {
        out.push_back(static_cast<unsigned char>(text.size() & 0xFF));
        out.push_back(static_cast<unsigned char>(text.size() >> 8));
        for (char16_t c : text) {
            out.push_back(static_cast<unsigned char>(c & 0xFF));
            out.push_back(static_cast<unsigned char>(c >> 8));
        }
    }
    return true;
}

bool DecodeCredentialRecord(const unsigned char* data, std::size_t size, SCredentialRecord& record) {
    record.Wipe();
    std::size_t at = 0;
    for (int i = 0; i < SCredentialRecord::kCount; ++i) {
        if (size - at < 2) break;
        const std::size_t count = data[at] | (std::size_t(data[at + 1]) << 8);
        at += 2;
        // Dividing the remaining bytes avoids doubling an unchecked count. With 5 bytes left, 5 /
        // 2 allows 2 units, so a count of 3 is refused.
        if (count > SCredentialRecord::kLimits[i] || (size - at) / 2 < count) break;
        std::u16string& text = record.texts[i];
        for (std::size_t k = 0; k < count; ++k, at += 2) {
            const char16_t c = static_cast<char16_t>(data[at] | (data[at + 1] << 8));
            if (c == 0) {
                record.Wipe();
                return false;
            }
            text.push_back(c);
        }
        // Success needs the last text to end exactly at size; trailing bytes fall through to the
        // wipe below.
        if (i == SCredentialRecord::kCount - 1 && at == size) return true;
    }
    record.Wipe();
    return false;
}

bool SplitSealedFile(const unsigned char* data, std::size_t size, const unsigned char*& nonce,
                     const unsigned char*& cipher, std::size_t& cipherSize) {
    // The smallest frame is 29 + 16 = 45 bytes. This test must come first, as the reads below rely
    // on it.
    if (size < kSealedHeaderSize + kSealedTagSize || size > kSealedMaxSize) return false;
    if (std::memcmp(data, kMagic, sizeof kMagic) != 0 || data[4] != kVersion) return false;
    nonce = data + 5;
    cipher = data + kSealedHeaderSize;
    // The tag is counted in, so cipherSize is at least 16.
    cipherSize = size - kSealedHeaderSize;
    return true;
}

// Produces 4 + 1 + 24 = 29 bytes. The nonce must not point into out, whose content is replaced
// before the nonce is copied.
void WriteSealedHeader(std::vector<unsigned char>& out, const unsigned char* nonce) {
    out.assign(kMagic, kMagic + 4);
    out.push_back(kVersion);
    out.insert(out.end(), nonce, nonce + 24);
}
