#pragma once
// The data link's predictor compression: each pass guesses every byte from a 256-byte table
// indexed by a hash of the bytes before it, writes one flag byte per group of eight (bit i set:
// the i-th byte was guessed and is left out) and the bytes it could not guess. Passes repeat
// while they shrink the data, at most 15 times.

#include <cstddef>
#include <cstdint>
#include <vector>

// The largest result either direction produces; a payload that would decompress beyond it is
// malformed.
inline constexpr std::size_t kCompressionWorkSize = 1159;
inline constexpr int kMaxCompressionPasses = 15;

// Compresses `length` bytes into `out` and answers the pass count (0: `out` holds the input).
int CompressPayload(const std::uint8_t* data, std::size_t length, std::vector<std::uint8_t>& out);

// Undoes `passes` passes. False, with `out` unspecified, when a pass would produce more than
// kCompressionWorkSize bytes or `passes` is above 15.
bool DecompressPayload(int passes, const std::uint8_t* data, std::size_t length, std::vector<std::uint8_t>& out);
