#pragma once
// Environment blocks as the relaunch hands them over: entries "name=value", each ended by a
// zero, the block ended by one more zero. Lengths count UTF-16 units.

#include <cstddef>
#include <string>
#include <vector>

// A block is scanned up to this many characters; a built one may hold no more.
inline constexpr std::size_t kEnvironmentBlockLimit = 5120;
// An entry, its zero included, must stay under this many characters to be taken.
inline constexpr std::size_t kEnvironmentEntryLimit = 2048;

// The entries of `size` characters at `block` (without their zeros): scanning stops at the
// block's final double zero, at the limit, or at the end of the given characters. Entries
// too long, empty ones and those beginning with "=" are dropped.
std::vector<std::u16string> ParseEnvironmentBlock(const char16_t* block, std::size_t size);
// Puts `entry` (without a zero) at the front of the list.
void InsertEnvironmentEntry(std::vector<std::u16string>& list, std::u16string entry);

struct SEnvironmentBlock {
    std::u16string block;  // the entries with their zeros and the final zero
    bool entryTooLong = false;
    bool blockTooLong = false;
};
SEnvironmentBlock BuildEnvironmentBlock(const std::vector<std::u16string>& list);
