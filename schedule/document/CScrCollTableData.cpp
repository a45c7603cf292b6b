/*
 * Keeps the points of one recording data set back to back in blocks, each a container section of
 * its own, beside a table of block ids and point counts. AddPoint appends to the last block and
 * opens another when that one is full; the readers find the block of a point and get it through
 * LoadBlock. One block is in memory at a time, so a point view points into the open block and must
 * not be used after another block is loaded or a point is added.
 */
#include "schedule/document/CScrCollTableData.h"

#include "datafiles/CSubsetFile.h"
#include "foundation/BinaryStream.h"
#include "foundation/LogDispatch.h"
#include "schedule/document/CScrCollectedData.h"
#include "schedule/document/ScheduleKinds.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace {
constexpr std::size_t kCollBlockStep = 1024;
// Every record's size fields are 16-bit: a block never holds more.
constexpr std::size_t kCollBlockLimit = 0xFFFF;

bool IsCollBlockId(std::uint16_t id) { return id >= schedulefile::kFirstBlockId && id <= schedulefile::kLastBlockId; }

bool CollSavesOnSwitch(std::int32_t mode) { return mode == 3 || mode == 4 || mode == 5 || mode == 7; }
} // namespace

// A count of 0 marks a newly opened block: whatever the container still holds under that id is
// discarded, so the block starts empty.
CScrCollDataBlock::CScrCollDataBlock(std::uint16_t sectionId, std::uint16_t pointCount, CCoordSubset* collectedData)
    : CCoordSubset(collectedData), m_id(sectionId) {
    Reload();
    if (pointCount == 0) Reset();
}

void CScrCollDataBlock::Reset() {
    m_valueCount = 0;
    m_points = 0;
    m_data.clear();
    m_data.shrink_to_fit();
}

bool CScrCollDataBlock::ReadBody(std::istream& in) {
    std::uint16_t points = 0, n = 0;
    if (!ReadLE(in, points) || !ReadLE(in, n)) return false;
    // The product is formed in 64 bits because 65535 points of the widest size exceed 32 bits. 100
    // points of 3 values need 100 x 16 = 1600 bytes. The members change only after the bytes are
    // in, so a short section leaves the block as it was.
    std::string data;
    // The count is checked against what the section holds before anything is allocated.
    if (!ReadBytesBounded(in, std::uint64_t(points) * ScrPointSize(n), data)) return false;
    m_points = points;
    m_valueCount = n;
    m_data = std::move(data);
    return in.good();
}

bool CScrCollDataBlock::WriteBody(std::ostream& out) const {
    WriteLE(out, m_points);
    WriteLE(out, m_valueCount);
    out.write(m_data.data(), static_cast<std::streamsize>(m_data.size()));
    return out.good();
}

bool CScrCollDataBlock::AppendPoint(const unsigned char* point, std::uint16_t n) {
    const std::size_t size = ScrPointSize(n);
    // A block that holds points of another width, or would outgrow its 16-bit sizes, takes no more.
    if (m_points != 0 && n != m_valueCount) return false;
    // With 3 values a point takes 16 bytes: 4095 points (65520 bytes) fit, and one more would make
    // 65536 and is refused.
    if (m_data.size() + size > kCollBlockLimit || m_points == 0xFFFF) return false;
    m_valueCount = n;
    if (m_data.capacity() < m_data.size() + size) {
        // Growing by at least one whole point makes the reserve sufficient even when a single
        // point is wider than the step.
        const std::size_t grow = std::max(kCollBlockStep, size);
        m_data.reserve(m_data.capacity() + grow);
    }
    m_data.append(reinterpret_cast<const char*>(point), size);
    ++m_points;
    return true;
}

CScrCollTableData::~CScrCollTableData() = default;

void CScrCollTableData::Reset() {
    m_blocks.clear();
    m_total = 0;
    m_valueCount = 0;
    DropOpenBlock();
}

// Discards the loaded block without writing it; whoever needs its points must save first.
void CScrCollTableData::DropOpenBlock() {
    m_open.reset();
    m_openIndex = 0;
}

bool CScrCollTableData::ReadBody(std::istream& in) {
    std::uint16_t count = 0;
    if (!ReadLE(in, count)) return false;
    // Four bytes per entry must be there before the table is allocated.
    if (const auto remaining = RemainingBytes(in); remaining && *remaining < std::uint64_t(count) * 4) return false;
    // The entries are collected apart from m_blocks, so a read that fails on the way leaves the
    // current table and its open block untouched.
    std::vector<SBlockEntry> blocks;
    blocks.reserve(count);
    for (std::uint16_t i = 0; i < count && in.good(); ++i) {
        SBlockEntry entry;
        ReadLE(in, entry.id);
        ReadLE(in, entry.points);
        // A block is a section of its own in the block range: an entry naming another section
        // (or one named twice) would be written over it at the next save.
        if (!IsCollBlockId(entry.id)) return false;
        for (const SBlockEntry& seen : blocks)
            if (seen.id == entry.id) return false;
        blocks.push_back(entry);
    }
    std::uint32_t total = 0;
    std::uint16_t n = 0;
    ReadLE(in, total);
    ReadLE(in, n);
    if (!in.good()) return false;
    // The open block belongs to the old list, and its index could name a different block in the
    // new one.
    DropOpenBlock();
    m_blocks = std::move(blocks);
    m_total = total;
    m_valueCount = n;
    return true;
}

bool CScrCollTableData::WriteBody(std::ostream& out) const {
    WriteLE(out, static_cast<std::uint16_t>(m_blocks.size()));
    for (const SBlockEntry& entry : m_blocks) {
        WriteLE(out, entry.id);
        WriteLE(out, entry.points);
    }
    WriteLE(out, m_total);
    WriteLE(out, m_valueCount);
    return out.good();
}

// Makes block `index` the open one. Asking again for the open block returns it without a read or a
// save, which keeps walks within one block cheap.
CScrCollDataBlock* CScrCollTableData::LoadBlock(std::size_t index) {
    if (index >= m_blocks.size() || !IsCollBlockId(m_blocks[index].id)) return nullptr;
    if (m_open && m_openIndex == index) return m_open.get();
    // The save has to come before the reset below, while m_open still holds the points that
    // SaveOpenBlock writes.
    if (m_open && CollSavesOnSwitch(m_open->GetAccessMode())) {
        if (CCoordSubset* root = m_owner->GetRoot()) root->SaveAs(CFileSpec());
    }
    m_open.reset();
    m_open = std::make_unique<CScrCollDataBlock>(m_blocks[index].id, m_blocks[index].points, m_owner);
    m_openIndex = index;
    return m_open.get();
}

// Tries the last block first and, if that refuses the point (another width, for instance), a new
// one. A new block that refuses it ends the attempt.
bool CScrCollTableData::AddPoint(const unsigned char* point, std::uint16_t n) {
    m_valueCount = n;
    const std::size_t size = ScrPointSize(n);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The test looks at the bytes before the point is added. With 16-byte points, 3520 of them
        // make exactly 56320 and still leave room, so the block ends at 3521 points, below the
        // 16-bit limit.
        const bool room = !m_blocks.empty() && attempt == 0 && size * m_blocks.back().points <= kMaxBlockBytes;
        if (!room) {
            const std::uint16_t id = m_owner->AllocateBlockId();
            if (id == 0) {
                m_owner->WarnNoBlockId(this);
                return false;
            }
            m_blocks.push_back({id, 0});
        }
        CScrCollDataBlock* block = LoadBlock(m_blocks.size() - 1);
        if (block && block->AppendPoint(point, n)) {
            ++m_blocks.back().points;
            ++m_total;
            return true;
        }
        // The last block cannot take it: the next one opens, so that the counts stay the block's.
        if (!room) break;
    }
    return false;
}

SScrPointView CScrCollTableData::GetPoint(std::uint32_t n) {
    if (m_blocks.empty()) return {};
    // Subtracts whole blocks until n falls inside one, but stops at the last. With blocks of 100
    // and 50 points, n = 120 becomes point 20 of the second block.
    std::size_t k = 0;
    while (k + 1 < m_blocks.size() && n >= m_blocks[k].points) n -= m_blocks[k++].points;
    CScrCollDataBlock* block = LoadBlock(k);
    // The cap keeps a large n from wrapping to a valid index in 16 bits: 65541 would become 5.
    // 65535 is never below a block's count, so it gives the first point.
    return block ? block->GetPointView(static_cast<std::uint16_t>(std::min<std::uint32_t>(n, 0xFFFF))) : SScrPointView{};
}

// A linear walk from the first block that does not rely on sorted times. Points of a block that
// cannot be loaded are still counted, so the index returned suits GetPoint.
std::uint32_t CScrCollTableData::FindPointAtTime(std::uint32_t t) {
    std::uint32_t index = 0;
    for (std::size_t k = 0; k < m_blocks.size(); ++k) {
        CScrCollDataBlock* block = LoadBlock(k);
        const std::uint16_t count = m_blocks[k].points;
        for (std::uint16_t j = 0; j < count; ++j, ++index) {
            const SScrPointView view = block ? block->GetPointView(j) : SScrPointView{};
            if (view.IsValid() && view.Time() >= t) return index;
        }
    }
    return m_total;
}

std::vector<std::vector<float>> CScrCollTableData::ExportColumns() {
    std::vector<std::vector<float>> columns(std::size_t(m_valueCount) + 1);
    for (auto& column : columns) column.reserve(m_total);
    for (std::size_t k = 0; k < m_blocks.size(); ++k) {
        CScrCollDataBlock* block = LoadBlock(k);
        if (!block) continue;
        // Past the block's own count GetPointView would repeat the first point, so the smaller
        // count limits the walk.
        const std::uint16_t count = std::min(m_blocks[k].points, block->GetPointCount());
        const std::uint16_t n = std::min(block->GetValueCount(), m_valueCount);
        for (std::uint16_t j = 0; j < count; ++j) {
            const SScrPointView view = block->GetPointView(j);
            // Milliseconds become seconds: 1500 is exported as 1.5.
            columns[0].push_back(static_cast<float>(view.Time() * 0.001));
            for (std::uint16_t v = 0; v < n; ++v) columns[std::size_t(v) + 1].push_back(view.Value(v));
        }
    }
    return columns;
}

bool CScrCollTableData::SaveOpenBlock(CSubsetFile* file) {
    if (!m_open) return true;
    if (!IsCollBlockId(m_open->GetSubsetId())) return false;
    return file && file->WriteSubset(*m_open);
}

// A null pointer, a repeated observer and an eleventh one are ignored without a sign to the
// caller.
void CScrCollTableData::AddObserver(CScrCollTableDataNotify* observer) {
    if (!observer || m_observers.size() >= kMaxObservers) return;
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end()) m_observers.push_back(observer);
}

void CScrCollTableData::RemoveObserver(CScrCollTableDataNotify* observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void CScrCollTableData::NotifyObservers() {
    // Walks a copy, so an observer may add or remove observers while it is called. One removed
    // during the round is still called and must live until it ends.
    for (auto* observer : std::vector<CScrCollTableDataNotify*>(m_observers)) observer->OnCollTableDataChanged();
}
