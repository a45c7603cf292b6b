#pragma once
// Turns an older instrument's stored report record into a report kind's settings. The import
// hands each record over as bytes with their length; a field past the end is absent, and a
// conversion that needs one is skipped with an error text instead of reading beyond.

#include "foundation/CStr.h"

#include <cstddef>
#include <cstdint>
#include <optional>

class COldReportConverter {
public:
    virtual ~COldReportConverter() = default;

    // The report record of an older sample file.
    virtual bool ConvertSampleRecord(const std::uint8_t* record, std::size_t length) = 0;
    // The record read with the gas-mixture table.
    virtual bool ConvertGasdatmRecord(const std::uint8_t* record, std::size_t length) = 0;
    // The record read with the gas table.
    virtual bool ConvertGasdatRecord(const std::uint8_t* record, std::size_t length) = 0;

    // Why the last conversion was skipped; empty after one that ran.
    const CStr& GetErrorText() const { return m_error; }

protected:
    // Little-endian fields at byte offsets; absent past the end.
    static std::optional<std::int8_t> ReadInt8(const std::uint8_t* record, std::size_t length, std::size_t offset);
    static std::optional<std::uint8_t> ReadUInt8(const std::uint8_t* record, std::size_t length, std::size_t offset);
    static std::optional<std::uint16_t> ReadUInt16(const std::uint8_t* record, std::size_t length, std::size_t offset);
    static std::optional<std::int16_t> ReadInt16(const std::uint8_t* record, std::size_t length, std::size_t offset);
    static std::optional<float> ReadFloat(const std::uint8_t* record, std::size_t length, std::size_t offset);
    // Whether `size` bytes at `offset` lie inside the record (a null record holds none).
    static bool HasField(const std::uint8_t* record, std::size_t length, std::size_t offset, std::size_t size);

    void ClearError() { m_error = CStr(); }
    // The skip message with the record's length and the offset that lay beyond it; answers false.
    bool SkipShortRecord(std::size_t length, std::size_t offset);

private:
    CStr m_error;
};
