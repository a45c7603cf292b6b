/*
 * Divides a pool of fixed-size blocks into one ring per stream, fills them record by record, and
 * reads a block back through a view that returns only records lying within its bytes.
 * StartRecording takes all shares away, so Partition has to follow it, and SetStreamValues comes
 * after Partition because a new partition resets the value counts. For each record the caller
 * fills the place GetWriteRecord returns, then AppendRecord stamps and counts it. Block numbers
 * keep rising while the slots are reused, and GetOldest and GetNewest bound the numbers still
 * held.
 */
#include "link/CScrRecBlockSet.h"

#include "link/LinkFrame.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Byte offsets of the header words; the word at offset 10 stays zero from the clearing in
// OpenBlock.
enum : unsigned { kStream = 0, kValues = 2, kFull = 4, kNumber = 6, kCount = 8 };

// One 4-byte stamp plus v floats: v = 3 gives 16 bytes.
std::uint32_t RecordSize(std::uint16_t v) { return 4u * (v + 1u); }

} // namespace

CScrBlockView::CScrBlockView(const std::uint8_t* block, std::uint32_t available) : m_pBlock(block) {
    // The header is read only when all 12 bytes are there, and the size never exceeds what is
    // available, whatever the counts claim.
    const std::uint64_t used = block && available >= kHeaderSize ? UsedSize(block) : kBlockSize;
    m_uiSize = static_cast<std::uint32_t>(std::min<std::uint64_t>(used, available));
}

std::uint64_t CScrBlockView::UsedSize(const std::uint8_t* header) {
    if (!header) return kBlockSize;
    const std::uint64_t r = ReadWord(header + kCount), v = ReadWord(header + kValues);
    // The 3 is the header in 4-byte units: r = 5, v = 3 gives 4 * (20 + 3) = 92, which is 12 + 5 *
    // 16.
    return 4 * (r * (v + 1) + 3);
}

std::uint16_t CScrBlockView::GetStream() const { return m_pBlock ? ReadWord(m_pBlock + kStream) : 0; }
std::uint16_t CScrBlockView::GetValuesPerRecord() const { return m_pBlock ? ReadWord(m_pBlock + kValues) : 0; }
bool CScrBlockView::IsFull() const { return m_pBlock && ReadWord(m_pBlock + kFull) != 0; }
std::uint16_t CScrBlockView::GetNumber() const { return m_pBlock ? ReadWord(m_pBlock + kNumber) : 0; }
std::uint16_t CScrBlockView::GetRecordCount() const { return m_pBlock ? ReadWord(m_pBlock + kCount) : 0; }

const std::uint8_t* CScrBlockView::GetRecord(unsigned i) const {
    if (!m_pBlock || i >= GetRecordCount()) return nullptr;
    const std::uint64_t at = kHeaderSize + std::uint64_t{i} * RecordSize(GetValuesPerRecord());
    // The header's count may promise more than was received, so the whole record must fit: i = 2,
    // v = 3 starts at 44 and needs a size of at least 60.
    return at + RecordSize(GetValuesPerRecord()) <= m_uiSize ? m_pBlock + at : nullptr;
}

// The extra block at index m_uiPool is the spare, which is where firstHandle points for a stream
// without blocks.
CScrRecBlockSet::CScrRecBlockSet(unsigned blockCount) : m_Blocks(blockCount + 1), m_uiPool(blockCount) {
    for (auto& block : m_Blocks) block.fill(0);
    for (auto& s : m_Streams) s.firstHandle = m_uiPool;
}

// v = 3 gives 1012 / 16 = 63 records; the largest permitted v, 252, gives exactly one.
unsigned CScrRecBlockSet::RecordsPerBlock(std::uint16_t v) { return (kBlockSize - CScrBlockView::kHeaderSize) / RecordSize(v); }

void CScrRecBlockSet::Partition(unsigned count) {
    count = std::min(count, kMaxStreams);
    // An unchanged count keeps all streams, their value counts and their records as they are.
    if (count == m_uiStreams) return;
    // No streams, no shares: nothing is divided by zero.
    const unsigned share = count ? m_uiPool / count : 0;
    for (unsigned i = 0; i < kMaxStreams; ++i) {
        SStream& s = m_Streams[i];
        s = SStream{};
        if (i < count && share > 0) {
            // The remainder stays unused: 100 blocks for 3 streams give 33 each, starting at 0, 33
            // and 66. With more streams than blocks the share is 0 and every stream falls back to
            // the spare.
            s.blocks = share;
            s.firstHandle = i * share;
        } else {
            s.firstHandle = m_uiPool;
        }
    }
    m_uiStreams = count;
    // Blocks keep what an earlier partition wrote: each stream starts on an empty first block.
    for (unsigned i = 0; i < count; ++i)
        if (m_Streams[i].blocks) OpenBlock(i, 0);
    m_bChanged = true;
}

std::uint8_t* CScrRecBlockSet::Slot(const SStream& s, std::uint16_t number) {
    // The number wraps within the stream's share: firstHandle 8, 4 blocks and number 6 give slot
    // 10. A number no longer held yields the block that replaced it, so the number in the header
    // tells which one it is.
    return s.blocks ? m_Blocks[s.firstHandle + number % s.blocks].data() : Spare();
}

const std::uint8_t* CScrRecBlockSet::Slot(const SStream& s, std::uint16_t number) const {
    return s.blocks ? m_Blocks[s.firstHandle + number % s.blocks].data() : m_Blocks.back().data();
}

void CScrRecBlockSet::OpenBlock(unsigned stream, std::uint16_t number) {
    SStream& s = m_Streams[stream];
    std::uint8_t* block = Slot(s, number);
    // A reused slot still holds old records; clearing it also resets the full mark and the record
    // count.
    std::memset(block, 0, kBlockSize);
    WriteWord(block + kStream, static_cast<std::uint16_t>(stream));
    WriteWord(block + kValues, s.valuesPerRecord);
    WriteWord(block + kNumber, number);
}

bool CScrRecBlockSet::SetStreamValues(unsigned stream, std::uint16_t v) {
    // A record that does not fit a block would be written past its end.
    if (stream >= kMaxStreams || v > kMaxValuesPerRecord) return false;
    SStream& s = m_Streams[stream];
    // Once a later block has been opened, v is fixed, because blocks already written were laid out
    // with it.
    if (s.newest != 0 || s.oldest != 0) return false;
    if (s.valuesPerRecord != 0 && s.blocks && ReadWord(Slot(s, 0) + kCount) != 0) return false;
    s.valuesPerRecord = v;
    // Reopening writes the new v into the header of block 0, which Partition had opened with 0.
    if (s.blocks) OpenBlock(stream, 0);
    return true;
}

void CScrRecBlockSet::StartRecording() {
    Partition(0);
    m_Stopwatch.Start();
    m_bRecording = true;
}

void CScrRecBlockSet::StopRecording() {
    m_bRecording = false;
    // The newest block is closed even if only partly filled. The shares remain, so blocks can
    // still be copied until the next StartRecording or Reset.
    for (unsigned i = 0; i < m_uiStreams; ++i)
        if (m_Streams[i].blocks) WriteWord(Slot(m_Streams[i], m_Streams[i].newest) + kFull, 1);
}

std::uint8_t* CScrRecBlockSet::GetWriteRecord(unsigned stream) {
    // Callers can write without checking the result; the spare's header is left alone because the
    // pointer starts behind it.
    if (!m_bRecording || stream >= kMaxStreams || !m_Streams[stream].blocks) return Spare() + CScrBlockView::kHeaderSize;
    SStream& s = m_Streams[stream];
    std::uint8_t* current = Slot(s, s.newest);
    // The next block is opened only when another record is wanted, so a block that has just filled
    // up stays the newest until then.
    if (ReadWord(current + kFull) != 0 || ReadWord(current + kCount) >= RecordsPerBlock(s.valuesPerRecord)) {
        const auto next = static_cast<std::uint16_t>(s.newest + 1);
        // The ring is full when the next number lands on the oldest slot: with 3 blocks holding 0
        // to 2, number 3 maps to slot 0 and oldest becomes 1.
        if (next % s.blocks == s.oldest % s.blocks && next != s.oldest) s.oldest = static_cast<std::uint16_t>(s.oldest + 1);
        s.newest = next;
        OpenBlock(stream, next);
        m_bChanged = true;
    }
    std::uint8_t* block = Slot(s, s.newest);
    // The place depends only on the count, so repeated calls without AppendRecord return the same
    // record.
    return block + CScrBlockView::kHeaderSize + ReadWord(block + kCount) * RecordSize(s.valuesPerRecord);
}

void CScrRecBlockSet::AppendRecord(unsigned stream) {
    if (!m_bRecording || stream >= kMaxStreams || !m_Streams[stream].blocks) return;
    SStream& s = m_Streams[stream];
    std::uint8_t* block = Slot(s, s.newest);
    const unsigned capacity = RecordsPerBlock(s.valuesPerRecord);
    const unsigned count = ReadWord(block + kCount);
    // A full block takes nothing more until GetWriteRecord opened the next one.
    if (ReadWord(block + kFull) != 0 || count >= capacity) return;
    // This is the record GetWriteRecord handed out, as the count has not moved since.
    SetRecordStamp(block + CScrBlockView::kHeaderSize + count * RecordSize(s.valuesPerRecord), m_Stopwatch.GetElapsed());
    WriteWord(block + kCount, static_cast<std::uint16_t>(count + 1));
    if (count + 1 >= capacity) WriteWord(block + kFull, 1);
    m_bChanged = true;
}

std::vector<std::uint8_t> CScrRecBlockSet::CopyBlock(unsigned stream, std::uint16_t number) const {
    const std::uint8_t* block = stream < kMaxStreams ? Slot(m_Streams[stream], number) : m_Blocks.back().data();
    // An untouched spare has a zero header, so its copy is just the 12 header bytes.
    const auto used = static_cast<std::size_t>(std::min<std::uint64_t>(CScrBlockView::UsedSize(block), kBlockSize));
    return std::vector<std::uint8_t>(block, block + used);
}

std::uint16_t CScrRecBlockSet::GetOldest(unsigned stream) const { return stream < kMaxStreams ? m_Streams[stream].oldest : 0; }
std::uint16_t CScrRecBlockSet::GetNewest(unsigned stream) const { return stream < kMaxStreams ? m_Streams[stream].newest : 0; }
unsigned CScrRecBlockSet::GetBlockCount(unsigned stream) const { return stream < kMaxStreams ? m_Streams[stream].blocks : 0; }

std::uint16_t CScrRecBlockSet::GetNewestCount(unsigned stream) const {
    // A stream without values reports no records, even if stamps alone were appended.
    if (stream >= kMaxStreams || m_Streams[stream].valuesPerRecord == 0) return 0;
    return ReadWord(Slot(m_Streams[stream], m_Streams[stream].newest) + kCount);
}

float CScrRecBlockSet::GetRecordValue(const std::uint8_t* record, unsigned i) {
    // The 4 skips the stamp; i is not checked against v, which is the caller's duty here and in
    // SetRecordValue.
    return record ? std::bit_cast<float>(ReadLong(record + 4 + 4 * i)) : 0.0f;
}

const std::uint8_t* CScrRecBlockSet::GetRecordData(const std::uint8_t* record) {
    // A null record still yields four readable zero bytes, enough for one value.
    static const std::uint8_t empty[4] = {};
    return record ? record + 4 : empty;
}

void CScrRecBlockSet::SetRecordValue(std::uint8_t* record, unsigned i, float value) {
    if (record) WriteLong(record + 4 + 4 * i, std::bit_cast<std::uint32_t>(value));
}

void CScrRecBlockSet::SetRecordStamp(std::uint8_t* record, std::uint32_t milliseconds) {
    if (record) WriteLong(record, milliseconds);
}
