#pragma once
// The kinds of files the program reads, writes, lists or exports, searched by type id or by
// the category of the document kinds that have a data object of their own.

#include "foundation/CStr.h"

#include <cstdint>
#include <vector>

struct SFileTypeRecord {
    std::int32_t typeId = 0;
    CStr pattern;                 // "*.SMP", a fixed name ("LIST.LST") or empty
    std::int32_t descriptionId = -1; // text id of the description, -1 for none
    std::int32_t category = 13;   // 0 to 12: document kinds with a data object; 13 otherwise
};

class CFileTypeData {
public:
    virtual ~CFileTypeData() = default;

    // The first record of the id in table order; the record at position 0 when none.
    const SFileTypeRecord& FindById(std::int32_t typeId) const;
    const SFileTypeRecord& Find(std::int32_t typeId) const { return FindById(typeId); }
    const SFileTypeRecord& FindByCategory(std::int32_t category) const;

    static const std::vector<SFileTypeRecord>& Table();
};
