#pragma once
// The step-record program a unit runs: typed records in a byte buffer of fixed capacity. Each
// record is a signed 32-bit type, a signed 32-bit payload length (a multiple of 8) and the
// payload, all little-endian; the program is the bytes up to the length, with no end record.
//
// A record is written only when it leaves at least one byte of the capacity free. One that does
// not fit is dropped whole and sets the overflow flag, which stays set; a later, smaller record
// may still fit, so callers check the flag before sending.

#include <cstdint>
#include <memory>

class CScrScriptBase {
public:
    explicit CScrScriptBase(std::uint32_t capacity);
    virtual ~CScrScriptBase();
    CScrScriptBase(const CScrScriptBase&) = delete;
    CScrScriptBase& operator=(const CScrScriptBase&) = delete;

    // Control record types.
    static constexpr std::int32_t kBegin = 0x7FF0;
    static constexpr std::int32_t kRepeatCount = 0x7FF2;
    static constexpr std::int32_t kRepeatEnd = 0x7FF3;
    static constexpr std::int32_t kRepeatUntil = 0x7FF5;
    static constexpr std::int32_t kDataSetCount = 0x7FF8;
    static constexpr std::int32_t kDataSetDeclaration = 0x7FF9;
    static constexpr std::int32_t kTimedRecording = 0x7FFA;
    static constexpr std::int32_t kRecordStop = 0x7FFB;
    static constexpr std::int32_t kStoreRecording = 0x7FFC;
    static constexpr std::int32_t kStepIndex = 0x7FFD;

    void WriteBegin();
    void WriteStepIndex(std::uint16_t position);
    void WriteRepeatCount(std::uint16_t count);
    void WriteRepeatCondition(std::uint16_t count, std::uint16_t variant, const std::uint8_t* condition,
                              std::uint32_t byteCount);
    void WriteRepeatEnd();
    void WriteSingle(std::uint16_t dataSetCount);
    void WritePair(std::uint16_t dataSetIndex, std::uint16_t parameterCount);
    void WriteTimedRecording(std::uint16_t dataSetIndex, std::uint32_t intervalMs, std::uint16_t count,
                             const std::int16_t* ids);
    void WriteRecordStop();
    void WriteStoreRecording(std::uint16_t dataSetIndex, std::uint16_t count, const std::int16_t* ids);

    // Null once the array was handed over.
    const std::uint8_t* GetData() const { return m_data.get(); }
    std::uint32_t GetCapacity() const { return m_capacity; }
    std::uint32_t GetLength() const { return m_length; }
    bool HasOverflowed() const { return m_overflow != 0; }
    bool HasTooManyDataSets() const { return m_tooManyDataSets != 0; }
    void SetTooManyDataSets() { m_tooManyDataSets = 1; }
    // The schedule channel takes the array over when it sends the program; the buffer is left
    // empty and frees nothing.
    std::unique_ptr<std::uint8_t[]> ReleaseData();

protected:
    // Writes one record whose payload is `fixed` bytes and then `tail` bytes, zero-padded to
    // the next multiple of 8; the whole record or nothing.
    void WriteRecord(std::int32_t type, const std::uint8_t* fixed, std::uint32_t fixedSize,
                     const std::uint8_t* tail = nullptr, std::uint32_t tailSize = 0);

private:
    std::unique_ptr<std::uint8_t[]> m_data;
    std::uint32_t m_capacity;
    std::uint32_t m_length = 0;
    std::uint8_t m_tooManyDataSets = 0;
    std::uint8_t m_overflow = 0;
};
