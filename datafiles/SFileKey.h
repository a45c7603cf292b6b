#pragma once
// The key under which a data object holds a file in the hub: type 0 for the whole file, else
// a section id; and the values the hub's questions and holds use.

#include "foundation/CFileSpec.h"

#include <cstdint>
#include <string>

struct SFileKey {
    std::int16_t type = 0;
    CFileSpec file;

    bool IsNull() const { return type == 0 && file.IsEmpty(); }
};

// Equal types and equal files (full paths compared ignoring case).
inline bool operator==(const SFileKey& a, const SFileKey& b) { return a.type == b.type && a.file == b.file; }
inline bool operator!=(const SFileKey& a, const SFileKey& b) { return !(a == b); }

// The full path folded as the comparison above folds it: equal paths give equal texts, so the
// texts can key an index or be compared cheaply in a walk.
std::wstring FoldedPathKey(const CFileSpec& file);

// The answer of a hub question.
enum EVHIResponse : std::int32_t {
    VHI_REFUSE = 0,
    VHI_HANDLED = 1,
    VHI_NOT_CONCERNED = 2,
};

// The access mode of a hold.
enum EVHIState : std::int32_t {
    VHI_NO_ACCESS = 0,
    VHI_NORMAL = 1,
    VHI_SHARE = 2,
    VHI_EXCLUSIVE = 3,
    VHI_SAMPLE_4 = 4,
    VHI_SAMPLE_5 = 5,
    VHI_MODIFIABLE = 6,
    VHI_SAMPLE_MODIFIABLE = 7,
    VHI_READ_ONLY = 512,
};
