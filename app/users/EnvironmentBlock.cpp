/*
 * Turns a zero-separated environment block into a list of entries and back. A caller can parse a
 * block, put entries in front and build the result. Building reports excess length through flags
 * and still returns the whole block, so the caller must check them.
 */
#include "app/users/EnvironmentBlock.h"

std::vector<std::u16string> ParseEnvironmentBlock(const char16_t* block, std::size_t size) {
    std::vector<std::u16string> list;
    if (!block) return list;
    const std::size_t end = size < kEnvironmentBlockLimit ? size : kEnvironmentBlockLimit;
    std::size_t start = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (block[i] != 0) continue;
        // An empty entry is the final zero of the block.
        if (i == start) break;
        // The zero counts towards the limit, so 2046 units is the longest entry taken. Text with
        // no zero before end is never added.
        if (i - start + 1 < kEnvironmentEntryLimit) list.emplace_back(block + start, i - start);
        start = i + 1;
    }
    std::erase_if(list, [](const std::u16string& e) { return e.empty() || e.front() == u'='; });
    return list;
}

void InsertEnvironmentEntry(std::vector<std::u16string>& list, std::u16string entry) {
    if (!entry.empty() && entry.back() == 0) entry.pop_back();
    list.insert(list.begin(), std::move(entry));
}

SEnvironmentBlock BuildEnvironmentBlock(const std::vector<std::u16string>& list) {
    SEnvironmentBlock out;
    // Starts at 1 for the closing zero: the single entry "A=1" gives 1 + 4 = 5.
    std::size_t total = 1;
    for (const auto& entry : list) {
        total += entry.size() + 1;
        if (entry.size() + 1 > kEnvironmentEntryLimit) out.entryTooLong = true;
    }
    out.blockTooLong = total > kEnvironmentBlockLimit;
    out.block.reserve(total);
    for (const auto& entry : list) {
        out.block += entry;
        out.block.push_back(0);
    }
    out.block.push_back(0);
    return out;
}
