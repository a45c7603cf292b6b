/*
 * Serialises typed records into one little-endian buffer of fixed capacity. The public writers
 * pack their arguments into an 8-byte head, some add a tail of ids or condition bytes, and
 * WriteRecord appends the result. WriteRecord is the one place that checks space, pads, sets the
 * overflow flag and advances m_length, so records lie back to back in call order.
 */
#include "instrument/script/CScrScriptBase.h"

#include <cstring>
#include <vector>

namespace {

void Put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// u16 a, u16 b, u32 0: the common 8-byte payload head.
struct Head {
    std::uint8_t bytes[8] = {};
    Head(std::uint16_t a, std::uint16_t b) {
        Put16(bytes, a);
        Put16(bytes + 2, b);
    }
};

} // namespace

// Zeroed once: bytes a writer leaves unset (pads, the tail of a wait record) are never stale
// memory sent to the unit.
CScrScriptBase::CScrScriptBase(std::uint32_t capacity) : m_data(new std::uint8_t[capacity]()), m_capacity(capacity) {}

CScrScriptBase::~CScrScriptBase() = default;

// Only the array moves out. m_length and m_capacity keep their values, so the program's size can
// still be read afterwards, while a later write finds no array and sets the overflow flag.
std::unique_ptr<std::uint8_t[]> CScrScriptBase::ReleaseData() { return std::move(m_data); }

void CScrScriptBase::WriteRecord(std::int32_t type, const std::uint8_t* fixed, std::uint32_t fixedSize,
                                 const std::uint8_t* tail, std::uint32_t tailSize) {
    // Rounds up to a multiple of 8: an 8-byte head with a 6-byte tail gives (14 + 7) / 8 * 8 = 16.
    // The sum is done in 64 bits so that large sizes cannot wrap and slip past the capacity test.
    const std::uint64_t payload = (static_cast<std::uint64_t>(fixedSize) + tailSize + 7) / 8 * 8;
    const std::uint64_t size = 8 + payload;
    // With >= an exact fit is refused too: in an empty buffer of 24 bytes, a record of 8 + 16
    // bytes is dropped. Nothing has been written at this point, so the earlier records stay
    // intact.
    if (!m_data || static_cast<std::uint64_t>(m_length) + size >= m_capacity) {
        m_overflow = 1;
        return;
    }
    std::uint8_t* p = m_data.get() + m_length;
    Put32(p, static_cast<std::uint32_t>(type));
    // The stored length is the padded payload without the 8 header bytes, so the next record
    // starts at 8 plus this value.
    Put32(p + 4, static_cast<std::uint32_t>(payload));
    std::memset(p + 8, 0, static_cast<std::size_t>(payload));
    // A missing payload goes out as zeros.
    if (fixed && fixedSize) std::memcpy(p + 8, fixed, fixedSize);
    // The tail follows the unpadded fixed part directly; any padding comes after the tail.
    if (tail && tailSize) std::memcpy(p + 8 + fixedSize, tail, tailSize);
    m_length += static_cast<std::uint32_t>(size);
}

void CScrScriptBase::WriteBegin() { WriteRecord(kBegin, nullptr, 0); }

void CScrScriptBase::WriteStepIndex(std::uint16_t position) {
    const Head h(position, 0);
    WriteRecord(kStepIndex, h.bytes, 8);
}

void CScrScriptBase::WriteRepeatCount(std::uint16_t count) {
    const Head h(count, 0);
    WriteRecord(kRepeatCount, h.bytes, 8);
}

void CScrScriptBase::WriteRepeatCondition(std::uint16_t count, std::uint16_t variant, const std::uint8_t* condition,
                                          std::uint32_t byteCount) {
    const Head h(count, variant);
    // A null condition forces the tail size to 0, so the record shrinks to its head instead of
    // carrying zeroed condition bytes.
    WriteRecord(kRepeatUntil, h.bytes, 8, condition, condition ? byteCount : 0);
}

void CScrScriptBase::WriteRepeatEnd() { WriteRecord(kRepeatEnd, nullptr, 0); }

void CScrScriptBase::WriteSingle(std::uint16_t dataSetCount) {
    const Head h(dataSetCount, 0);
    WriteRecord(kDataSetCount, h.bytes, 8);
}

void CScrScriptBase::WritePair(std::uint16_t dataSetIndex, std::uint16_t parameterCount) {
    const Head h(dataSetIndex, parameterCount);
    WriteRecord(kDataSetDeclaration, h.bytes, 8);
}

namespace {

// Packs the ids as consecutive 16-bit words, keeping the bit pattern of negative ones. Null ids
// give an empty vector whatever the count.
std::vector<std::uint8_t> PackIds(std::uint16_t count, const std::int16_t* ids) {
    std::vector<std::uint8_t> bytes(2u * (ids ? count : 0));
    for (std::size_t i = 0; i * 2 < bytes.size(); ++i) Put16(bytes.data() + 2 * i, static_cast<std::uint16_t>(ids[i]));
    return bytes;
}

} // namespace

void CScrScriptBase::WriteTimedRecording(std::uint16_t dataSetIndex, std::uint32_t intervalMs, std::uint16_t count,
                                         const std::int16_t* ids) {
    std::uint8_t head[8];
    // The 32-bit interval comes first here, so this head is laid out by hand rather than with
    // Head.
    Put32(head, intervalMs);
    Put16(head + 4, dataSetIndex);
    // The count must agree with the tail PackIds returns, so null ids are announced as 0. Three
    // ids give a 6-byte tail, a 16-byte payload and a 24-byte record.
    Put16(head + 6, ids ? count : 0);
    const auto tail = PackIds(count, ids);
    WriteRecord(kTimedRecording, head, 8, tail.data(), static_cast<std::uint32_t>(tail.size()));
}

void CScrScriptBase::WriteRecordStop() { WriteRecord(kRecordStop, nullptr, 0); }

void CScrScriptBase::WriteStoreRecording(std::uint16_t dataSetIndex, std::uint16_t count, const std::int16_t* ids) {
    const Head h(dataSetIndex, ids ? count : 0);
    const auto tail = PackIds(count, ids);
    WriteRecord(kStoreRecording, h.bytes, 8, tail.data(), static_cast<std::uint32_t>(tail.size()));
}
