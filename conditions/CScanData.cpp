/*
 * Converts scan points between their packed byte records and ScanPoint, and reads a whole series
 * from a segment of the sample's file. One member visitor drives decoding, encoding and lookup by
 * index, so the three cannot disagree on which member an index means. CScanData streams just the
 * segment id; ReadScanPoints opens that segment through the owner and lends ReadScanPointRecords a
 * byte reader, which keeps the record loop independent of the file classes.
 */
#include "conditions/CScanData.h"

#include "datafiles/CCoordSubset.h"
#include "datafiles/CSeqFileSegment.h"
#include "datafiles/CSubsetFile.h"
#include "foundation/BinaryStream.h"

#include <bit>
#include <cstring>
#include <istream>
#include <ostream>

namespace {

// Assembles the value byte by byte, lowest first, so neither host byte order nor alignment
// matters: 0x34 0x12 loads as 0x1234. T must be 2, 4 or 8 bytes wide, as bit_cast rejects a size
// mismatch at compile time.
template <class T>
T ScanLoad(const unsigned char* bytes)
{
    using U = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                 std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint16_t>>;
    U raw = 0;
    // The inner cast widens the byte before the shift; a plain int could not take shifts of up to
    // 56 bits.
    for (std::size_t i = 0; i < sizeof(T); ++i) raw |= static_cast<U>(static_cast<U>(bytes[i]) << (8 * i));
    return std::bit_cast<T>(raw);
}

template <class T>
void ScanStore(T value, unsigned char* bytes)
{
    using U = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                 std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint16_t>>;
    const U raw = std::bit_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<unsigned char>(raw >> (8 * i));
}

// The point's members in file order, so that the field table's offsets place them.
template <class Point, class Visit>
void VisitScanMembers(Point& p, Visit&& visit)
{
    // Each number must be the member's row in kScanFields: 15 puts `points` at offset 108. A new
    // member needs a row and a visit at the same index.
    visit(0, p.press);
    visit(1, p.vol);
    visit(2, p.temp);
    visit(3, p.time);
    visit(4, p.portPress);
    visit(5, p.portVol);
    visit(6, p.portTemp);
    visit(7, p.ambTemp);
    visit(8, p.anlTemp);
    visit(9, p.ambFs);
    visit(10, p.anlFs);
    visit(11, p.qdose);
    visit(12, p.qads);
    visit(13, p.active);
    visit(14, p.portOpen);
    visit(15, p.points);
    visit(16, p.tableIndex);
    visit(17, p.lastTime);
    visit(18, p.lastPress);
    visit(19, p.lastQdose);
    visit(20, p.lastQads);
    visit(21, p.lastPo);
}

// Quantity members wrap their double and go through Set and Get; plain doubles such as ambFs are
// copied directly.
template <class M>
constexpr bool kScanIsQuantity = std::is_base_of_v<TFormattedNumeric<double>, M>;

} // namespace

void DecodeScanPoint(const unsigned char* bytes, ScanPoint& point)
{
    VisitScanMembers(point, [bytes](std::size_t k, auto& member) {
        using M = std::remove_reference_t<decltype(member)>;
        const unsigned char* at = bytes + kScanFields[k].offset;
        if constexpr (kScanIsQuantity<M>)
            member.Set(ScanLoad<double>(at));
        else
            member = ScanLoad<M>(at);
    });
}

// The 22 fields cover bytes 0 to 155 without a gap, so the caller need not clear the buffer first.
void EncodeScanPoint(const ScanPoint& point, unsigned char* bytes)
{
    VisitScanMembers(point, [bytes](std::size_t k, const auto& member) {
        using M = std::remove_cv_t<std::remove_reference_t<decltype(member)>>;
        unsigned char* at = bytes + kScanFields[k].offset;
        if constexpr (kScanIsQuantity<M>)
            ScanStore(member.Get(), at);
        else
            ScanStore(member, at);
    });
}

ScanFieldValue GetScanField(const ScanPoint& point, std::size_t index)
{
    ScanFieldValue value = 0.0;
    VisitScanMembers(point, [&](std::size_t k, const auto& member) {
        if (k != index) return;
        using M = std::remove_cv_t<std::remove_reference_t<decltype(member)>>;
        // The member's type chooses the variant alternative. 16-bit members are compared with 0 to
        // become bool, so a stored 2 reads as true.
        if constexpr (kScanIsQuantity<M>)
            value = member.Get();
        else if constexpr (std::is_same_v<M, std::int16_t>)
            value = member != 0;
        else
            value = member;
    });
    return value;
}

bool CScanData::ReadBody(std::istream& in)
{
    ReadLE(in, m_segmentId);
    return in.good();
}

bool CScanData::WriteBody(std::ostream& out) const
{
    WriteLE(out, m_segmentId);
    return out.good();
}

std::vector<ScanPoint> CScanData::ReadScanPoints() const
{
    std::vector<ScanPoint> points;
    if (m_segmentId == 0 || !m_owner) return points;
    CSubsetFile* file = m_owner->GetSubsetFile();
    CCoordSubset* root = m_owner->GetRoot();
    if (!file || !root) return points;
    const auto segment = file->OpenReadSegment(root, m_segmentId, true);
    if (!segment->IsUsable()) return points;
    // A short read closes the segment.
    return ReadScanPointRecords([&segment](void* buffer, std::uint32_t count) {
        segment->Read(buffer, count);
        return segment->IsUsable();
    });
}

std::vector<ScanPoint> ReadScanPointRecords(const ScanByteReader& read)
{
    std::vector<ScanPoint> points;
    unsigned char lead = 0;
    if (!read(&lead, 1)) return points;
    // A point is appended only after a full record has arrived, so a short tail leaves no
    // half-filled entry: 1 + 2 * 156 + 10 bytes give two points.
    unsigned char bytes[kScanPointBytes];
    while (read(bytes, kScanPointBytes)) DecodeScanPoint(bytes, points.emplace_back());
    return points;
}
