#pragma once
// The Dubinin settings of an older instrument's report record (a packed layout of 289 bytes and
// more). The transformed-isotherm plot, the fit ranges and the options the record does not hold
// keep their values.

#include "foundation/CStr.h"
#include "reporttypebase/COldReportConverter.h"

#include <cstddef>
#include <cstdint>

class CDubininReportType;

class COldDubininReportConverter : public COldReportConverter {
public:
    static constexpr std::size_t kRecordLength = 289;

    explicit COldDubininReportConverter(CDubininReportType& kind) : m_kind(kind) {}

    // The affinity coefficient goes to the entry of `gasName`; a record shorter than 289 bytes
    // converts nothing.
    bool Convert(const std::uint8_t* record, std::size_t length, const CStr& gasName);
    // The record of an older sample file, for the gas of the sample that owns the kind.
    bool ConvertSampleRecord(const std::uint8_t* record, std::size_t length) override;
    // The gas tables' records carry no Dubinin settings.
    bool ConvertGasdatmRecord(const std::uint8_t* record, std::size_t length) override;
    bool ConvertGasdatRecord(const std::uint8_t* record, std::size_t length) override;

private:
    CDubininReportType& m_kind;
};
