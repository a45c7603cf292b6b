// The pictures of the resource library (resources/images/*.png), as bytes found by id.

#include "resources/ResourceApi.h"

namespace {

struct ImageRow {
    unsigned id;
    const unsigned char* bytes;
    unsigned size;
};

#include "AllImages.inc"

} // namespace

extern "C" __attribute__((visibility("default")))
unsigned DravelinResourceImage(unsigned id, const unsigned char** bytes) {
    for (const ImageRow& row : kImages) {
        if (row.id != id || !row.bytes) continue;
        if (bytes) *bytes = row.bytes;
        return row.size;
    }
    if (bytes) *bytes = nullptr;
    return 0;
}
