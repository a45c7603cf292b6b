// The splash picture's GIF walk: every graphic block it answers lies inside the file, and a frame
// rebuilt from one is never longer than the file plus its trailer.
#include "app/options/GifWalk.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const GifLayout layout = WalkGif(bytes);
    if (layout.headerEnd > size) std::abort();
    for (const GifGraphicBlock& block : layout.blocks) {
        if (block.start < layout.headerEnd || block.start >= block.end || block.end > size) std::abort();
        if (BuildFrameGif(bytes, layout, block).size() > size + 1) std::abort();
        (void)GifFrameWaitMs(block.delay);
    }
    return 0;
}
