#pragma once
// One copy per process of each bitmap file that image items show: every page of a report has a
// header with the same logo. Entries are counted by their users and freed with the last one.

#include "foundation/CStr.h"

#include <cstddef>
#include <cstdint>

// Where the bitmap header and the pixels of a bitmap file start, after checking that the file
// holds what its headers promise: a known header size, sane dimensions, a colour table and
// pixels inside the file. False for anything else.
struct SBitmapLayout {
    std::size_t headerOffset = 0;
    std::size_t bitsOffset = 0;
};
bool CheckBitmapFile(const std::uint8_t* data, std::size_t size, SBitmapLayout& layout);

// Files larger than this are not taken into the cache.
constexpr std::uint64_t kMaxBitmapFileSize = 64u << 20;

// Takes one use of the file's entry, reading and checking the file when it has none. False
// (nothing taken) when the file cannot be read or is not a sound bitmap.
bool AcquireBitmap(const CStr& path);
// Gives one use back; the entry goes with its last user.
void ReleaseBitmap(const CStr& path);
// The header and pixel pointers of a cached file; null when it is not in the cache.
const std::uint8_t* GetCachedBitmapHeader(const CStr& path);
const std::uint8_t* GetCachedBitmapBits(const CStr& path);
// Users of the file's entry; 0 when it has none.
int GetBitmapUserCount(const CStr& path);
