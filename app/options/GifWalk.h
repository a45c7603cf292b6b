#pragma once
// The container walk of a GIF file: its graphic blocks (an optional graphic control extension
// followed by an image or a plain-text extension), each of which can be rebuilt as a GIF of its
// own for the picture decoder. Reads only inside the bytes given.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct GifGraphicBlock {
    std::size_t start = 0;  // first byte (the graphic control extension when there is one)
    std::size_t end = 0;    // one past the last byte
    std::int32_t left = 0, top = 0, width = 0, height = 0;  // from the image descriptor
    std::int32_t delay = -1;   // hundredths of a second; -1 without a graphic control extension
    std::int32_t disposal = 0; // bits 2 to 4 of the graphic control extension's packed byte
};

struct GifLayout {
    bool isGif = false;        // the first three bytes spell "GIF"
    std::int32_t width = 0, height = 0;  // logical screen
    bool hasBackground = false;
    std::uint8_t backgroundRgb[3] = {0, 0, 0};
    std::size_t headerEnd = 0; // end of the header, screen descriptor and global colour table
    std::vector<GifGraphicBlock> blocks;
};

// Walks the file; stops at the first block that does not fit in it.
GifLayout WalkGif(std::span<const std::uint8_t> bytes);

// A complete GIF of one graphic block: the file's header and global colour table, the block,
// and a trailer.
std::vector<std::uint8_t> BuildFrameGif(std::span<const std::uint8_t> bytes, const GifLayout& layout,
                                        const GifGraphicBlock& block);

// How long a frame stays, in milliseconds: the delay taken unsigned, × 10 from 5 up, else 100.
std::uint64_t GifFrameWaitMs(std::int32_t delay);
