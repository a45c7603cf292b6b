/*
 * Packs and unpacks byte buffers by running one prediction pass repeatedly over its own output.
 * Both directions start from a zeroed table and hash and update them after the same bytes, so the
 * decoder repeats each guess without being sent the table. The caller must keep the pass count,
 * since the output does not record it.
 */
#include "link/PredictorCompression.h"

#include <array>

namespace {

// Each step shifts older bits up by two, so a byte drops out after four steps and the hash depends
// on at most the last four bytes.
inline std::uint8_t NextHash(std::uint8_t hash, std::uint8_t c) { return static_cast<std::uint8_t>((hash << 2) ^ c); }

void CompressPass(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out) {
    std::array<std::uint8_t, 256> table{};
    std::uint8_t hash = 0;
    out.clear();
    std::size_t i = 0;
    while (i < in.size()) {
        std::size_t flagAt = out.size();
        out.push_back(0);
        std::uint8_t flags = 0;
        for (int bit = 0; bit < 8 && i < in.size(); ++bit, ++i) {
            std::uint8_t c = in[i];
            // Eight zero bytes at the start all match the zeroed table and shrink to the single
            // flag byte 0xFF.
            if (table[hash] == c) {
                flags = static_cast<std::uint8_t>(flags | (1u << bit));
            } else {
                table[hash] = c;
                out.push_back(c);
            }
            hash = NextHash(hash, c);
        }
        out[flagAt] = flags;
    }
}

bool DecompressPass(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out) {
    std::array<std::uint8_t, 256> table{};
    std::uint8_t hash = 0;
    out.clear();
    std::size_t i = 0;
    while (i < in.size()) {
        std::uint8_t flags = in[i++];
        for (int bit = 0; bit < 8; ++bit) {
            std::uint8_t c;
            if (flags & (1u << bit)) {
                c = table[hash];
            } else {
                // Normal end of a short last group, whose unused flag bits are zero: three zeros
                // pack to 0x07, and bit 3 then finds no input.
                if (i >= in.size()) return true;
                c = in[i++];
                table[hash] = c;
            }
            if (out.size() >= kCompressionWorkSize) return false;
            out.push_back(c);
            hash = NextHash(hash, c);
        }
    }
    return true;
}

} // namespace

int CompressPayload(const std::uint8_t* data, std::size_t length, std::vector<std::uint8_t>& out) {
    std::vector<std::uint8_t> source(data, data + length);
    std::vector<std::uint8_t> pass;
    int passes = 0;
    while (true) {
        CompressPass(source, pass);
        // A pass that does not shrink the data is dropped and source keeps the previous result;
        // empty input stops here with 0 passes.
        if (pass.size() >= source.size()) break;
        ++passes;
        source.swap(pass);
        if (passes == kMaxCompressionPasses) break;
    }
    out.swap(source);
    return passes;
}

bool DecompressPayload(int passes, const std::uint8_t* data, std::size_t length, std::vector<std::uint8_t>& out) {
    if (passes < 0 || passes > kMaxCompressionPasses || length > kCompressionWorkSize) return false;
    std::vector<std::uint8_t> source(data, data + length);
    std::vector<std::uint8_t> pass;
    for (int p = 0; p < passes; ++p) {
        if (!DecompressPass(source, pass)) return false;
        source.swap(pass);
    }
    out.swap(source);
    return true;
}
