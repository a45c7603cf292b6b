/*
 * Keeps free byte ranges sorted by position and hands them out again first fit. Add sorts, merges
 * and raises the capacity when the list outgrows it; Take and DropFrom only shrink or remove
 * ranges, so they need neither step. Write puts the ranges between two marker entries and pads to
 * the capacity, and Read takes that form back.
 */
#include "datafiles/CFreeList.h"

#include "datafiles/ByteFields.h"

#include <algorithm>

namespace {
constexpr std::uint32_t kMergeGap = 18;
// The stored count (blocks + 2 markers) is 16-bit and the capacity a multiple of 50 below it.
constexpr std::size_t kMaxBlocks = 65500 - 2 - 1;
} // namespace

void CFreeList::Reset() {
    m_blocks.clear();
    m_capacity = kCapacityStep;
}

void CFreeList::Add(std::uint32_t position, std::uint32_t size, const LiveCheck& liveInGap) {
    if (size == 0) return;
    m_blocks.push_back({position, size});
    std::sort(m_blocks.begin(), m_blocks.end(),
              [](const SFreeBlock& a, const SFreeBlock& b) { return a.position < b.position; });
    std::vector<SFreeBlock> merged;
    for (const auto& b : m_blocks) {
        if (!merged.empty()) {
            auto& run = merged.back();
            // Position plus size can pass 32 bits, so the end is kept in 64.
            const std::uint64_t runEnd = std::uint64_t(run.position) + run.size;
            const bool near = runEnd + kMergeGap >= b.position;
            // A gap of up to 18 bytes can hold a live header-only section; merging would hand
            // its bytes out again.
            const bool gapLive = b.position > runEnd && liveInGap &&
                                 liveInGap(static_cast<std::uint32_t>(runEnd), b.position);
            if (near && !gapLive) {
                // A block inside the run must not shorten it. A run at 100 of size 40 and a block
                // at 150 of size 20 become size 70, gap included.
                const std::uint64_t end = std::max(runEnd, std::uint64_t(b.position) + b.size);
                run.size = static_cast<std::uint32_t>(std::min<std::uint64_t>(end - run.position, 0xFFFFFFFFu));
                continue;
            }
        }
        merged.push_back(b);
    }
    m_blocks = std::move(merged);
    if (m_blocks.size() > kMaxBlocks) m_blocks.resize(kMaxBlocks); // leaks space, never data
    // The two markers count as entries: 47 blocks give 50, 48 give 100.
    const std::uint32_t wanted = (std::uint32_t(m_blocks.size() + 2) / kCapacityStep) * kCapacityStep + kCapacityStep;
    m_capacity = static_cast<std::uint16_t>(std::max<std::uint32_t>(m_capacity, wanted));
}

std::uint32_t CFreeList::Take(std::uint32_t size) {
    if (size == 0 || size >= 0x7FFFFFFF) return 0;
    for (auto it = m_blocks.begin(); it != m_blocks.end(); ++it) {
        if (it->size < size) continue;
        const std::uint32_t pos = it->position;
        // Space comes off the front, so the remainder keeps its place in the sort order.
        it->position += size;
        it->size -= size;
        if (it->size == 0) m_blocks.erase(it);
        return pos;
    }
    return 0;
}

void CFreeList::DropFrom(std::uint32_t position) {
    // This goes first so that the subtraction below cannot wrap: a block at 100 of size 50, cut at
    // 120, keeps 20.
    std::erase_if(m_blocks, [position](const SFreeBlock& b) { return b.position >= position; });
    // Bytes past the position are about to be written: a block running into them ends there.
    for (auto& b : m_blocks)
        if (std::uint64_t(b.position) + b.size > position) b.size = position - b.position;
}

void CFreeList::Write(std::string& out) const {
    ByteWriter w(out);
    w.U8(kVersion);
    w.U16(m_capacity);
    w.U16(static_cast<std::uint16_t>(m_blocks.size() + 2));
    w.U32(0xFFFFFFFF);
    w.U32(0);
    for (const auto& b : m_blocks) {
        w.U32(b.position);
        w.U32(b.size);
    }
    w.U32(0x7FFFFFFF);
    w.U32(0);
    // The stored length thus depends on the capacity alone: 405 bytes at capacity 50.
    w.Zeros(8u * (m_capacity - m_blocks.size() - 2));
}

bool CFreeList::Read(ByteReader& in) {
    Reset();
    const std::uint8_t version = in.U8();
    const std::uint16_t capacity = in.U16();
    const std::uint16_t count = in.U16();
    if (!in.Ok() || version == 0 || version > kVersion || count > capacity || capacity == 0) {
        Reset();
        return false;
    }
    in.Skip(8);
    const std::size_t n = count >= 2 ? count - 2u : 0u;
    // Tested before the vector is allocated; a failure leaves the list as Reset made it.
    if (!in.Has(8 * n)) return false;
    std::vector<SFreeBlock> blocks(n);
    for (auto& b : blocks) {
        b.position = in.U32();
        b.size = in.U32();
    }
    in.Skip(8);
    in.Skip(8u * (capacity - count));
    if (!in.Ok()) return false;
    // Take and Add rely on this order, so it is not left to the stored data.
    std::sort(blocks.begin(), blocks.end(),
              [](const SFreeBlock& a, const SFreeBlock& b) { return a.position < b.position; });
    m_blocks = std::move(blocks);
    m_capacity = capacity;
    return true;
}
