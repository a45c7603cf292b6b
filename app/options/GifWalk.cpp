/*
 * Splits a GIF into its graphic blocks and wraps one block as a file of its own. WalkGif holds the
 * delay and disposal of a graphic control extension until the image or plain-text block they
 * belong to arrives. It records offsets, not data, so BuildFrameGif needs the same bytes the
 * layout was walked from.
 */
#include "app/options/GifWalk.h"

namespace {
constexpr std::size_t kGifHeaderBytes = 13;

// Three bytes a colour and 2^(n + 1) colours for the low three bits n: 0xF7 has n = 7, so 256
// colours in 768 bytes.
std::size_t GifColourTableBytes(std::uint8_t packed) { return 3u * (std::size_t{1} << ((packed & 7u) + 1)); }

std::int32_t GifWord(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8));
}

// Skips data sub-blocks from `at`; 0 when they run past the end.
std::size_t GifSkipSubBlocks(std::span<const std::uint8_t> b, std::size_t at) {
    // A length byte precedes each run of data and a zero length ends the chain: 02 AA BB 00 at
    // offset 10 returns 14. A found end is at least 1, which leaves 0 free to mean failure.
    while (at < b.size()) {
        const std::size_t n = b[at];
        ++at;
        if (n == 0) return at;
        at += n;
    }
    return 0;
}
} // namespace

GifLayout WalkGif(std::span<const std::uint8_t> bytes) {
    GifLayout layout;
    if (bytes.size() < 3 || bytes[0] != 'G' || bytes[1] != 'I' || bytes[2] != 'F') return layout;
    layout.isGif = true;
    if (bytes.size() < kGifHeaderBytes) return layout;
    layout.width = GifWord(bytes, 6);
    layout.height = GifWord(bytes, 8);
    std::size_t at = kGifHeaderBytes;
    const std::uint8_t packed = bytes[10];
    if (packed & 0x80u) {
        const std::size_t table = GifColourTableBytes(packed);
        // With the colour table cut off, headerEnd stays 0 and no block is listed.
        if (at + table > bytes.size()) return layout;
        const std::size_t entry = at + 3u * bytes[11];
        // A background index outside the table sets no background: index 4 of a four-colour table
        // would start at its end.
        if (entry + 3 <= at + table) {
            layout.hasBackground = true;
            for (int i = 0; i < 3; ++i) layout.backgroundRgb[i] = bytes[entry + static_cast<std::size_t>(i)];
        }
        at += table;
    }
    layout.headerEnd = at;

    GifGraphicBlock pending;
    bool hasControl = false;
    while (at < bytes.size()) {
        const std::uint8_t kind = bytes[at];
        if (kind == ';') break;
        if (kind == ',') {
            if (at + 10 > bytes.size()) break;
            std::size_t next = at + 10;
            if (bytes[at + 9] & 0x80u) next += GifColourTableBytes(bytes[at + 9]);
            next += 1;  // LZW minimum code size
            if (next > bytes.size()) break;
            next = GifSkipSubBlocks(bytes, next);
            if (next == 0) break;
            // Without a control extension the block starts at the image and keeps delay -1 and
            // disposal 0.
            if (!hasControl) pending = GifGraphicBlock{.start = at};
            pending.left = GifWord(bytes, at + 1);
            pending.top = GifWord(bytes, at + 3);
            pending.width = GifWord(bytes, at + 5);
            pending.height = GifWord(bytes, at + 7);
            pending.end = next;
            layout.blocks.push_back(pending);
            hasControl = false;
            at = next;
            continue;
        }
        if (kind != '!' || at + 2 > bytes.size()) break;
        const std::uint8_t label = bytes[at + 1];
        if (label == 0xF9) {
            if (at + 8 > bytes.size()) break;
            pending = GifGraphicBlock{.start = at};
            pending.disposal = (bytes[at + 3] >> 2) & 7;
            pending.delay = GifWord(bytes, at + 4);
            hasControl = true;
            at += 8;
            continue;
        }
        // Bytes before the first sub-block: introducer and label, then for plain text a length
        // byte and 12 more (15), for an application extension a length byte and 11 (14), for a
        // comment nothing (2).
        std::size_t fixed = 0;
        if (label == 0x01) fixed = 15;
        else if (label == 0xFE) fixed = 2;
        else if (label == 0xFF) fixed = 14;
        else break;
        if (at + fixed > bytes.size()) break;
        const std::size_t next = GifSkipSubBlocks(bytes, at + fixed);
        if (next == 0) break;
        if (label == 0x01) {
            if (!hasControl) pending = GifGraphicBlock{.start = at};
            pending.end = next;
            layout.blocks.push_back(pending);
            hasControl = false;
        }
        // A comment or application extension leaves a pending control in force for the next image.
        at = next;
    }
    return layout;
}

std::vector<std::uint8_t> BuildFrameGif(std::span<const std::uint8_t> bytes, const GifLayout& layout,
                                        const GifGraphicBlock& block) {
    std::vector<std::uint8_t> out(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(layout.headerEnd));
    out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(block.start),
               bytes.begin() + static_cast<std::ptrdiff_t>(block.end));
    out.push_back(';');
    return out;
}

std::uint64_t GifFrameWaitMs(std::int32_t delay) {
    // Taken unsigned, -1 becomes 4294967295 and waits about 497 days; 5 gives 50 ms, while 4 gives
    // 100.
    const auto d = static_cast<std::uint32_t>(delay);
    return d >= 5 ? std::uint64_t{d} * 10 : 100;
}
