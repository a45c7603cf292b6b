#pragma once
// Pictures decoded from memory.

#include "platform/ui/DC.h"

#include <cstddef>
#include <memory>

namespace ui {

// A picture file's bytes (PNG, GIF's first frame, JPEG, BMP) decoded; null when they are not one
// the layer reads.
std::unique_ptr<Bitmap> DecodePicture(const unsigned char* data, std::size_t size);

} // namespace ui
