// Bytes played as an enhanced metafile into a small bitmap: the header check, then every record
// checked before it draws.
#include "platform/ui/DC.h"
#include "platform/ui/EnhMetaFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ui::Bitmap bitmap(48, 32);
    auto metafile = ui::EnhMetaFile::FromBytes(data, size);
    if (!metafile) return 0;
    ui::DC dc(bitmap);
    metafile->Play(dc, {0, 0, 48, 32});
    return 0;
}
