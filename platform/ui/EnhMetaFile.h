#pragma once
// Enhanced metafiles: a picture stored as drawing records, played stretched on any device
// context. The player knows the records pictures such as logos are made of (pens, brushes,
// fonts, lines, polygons, rectangles, ellipses, text, stretched bitmaps, the window and
// viewport mapping) and skips the others. Every record is checked before it is used: its size
// (at least 8, a multiple of 4, inside the file), its counts and offsets (inside the record),
// object indexes (inside the handle table) and bitmap headers; playback stops at the first
// record that fails.

#include "platform/ui/Types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class DC;

class EnhMetaFile {
public:
    // Null when the file cannot be read or its header is not a sound metafile header.
    static std::unique_ptr<EnhMetaFile> Open(const std::string& utf8Path);
    static std::unique_ptr<EnhMetaFile> FromBytes(const std::uint8_t* data, std::size_t size);

    // Plays the picture into `rect`, stretched to it (its aspect ratio is not kept). False when
    // a record was refused (what came before it is drawn).
    bool Play(DC& dc, const Rect& rect) const;
    // The picture's frame in reference-device pixels.
    Rect GetFrame() const { return frame_; }
    std::uint16_t GetHandleCount() const { return handles_; }

private:
    EnhMetaFile() = default;
    std::vector<std::uint8_t> bytes_;
    std::size_t end_ = 0;
    std::uint16_t handles_ = 0;
    Rect frame_;
};

} // namespace ui
