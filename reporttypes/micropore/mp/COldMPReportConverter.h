#pragma once
// The MP-method settings from the fixed record of the oldest sample files: the summary and
// tabular switches, the thickness curve with its three constants, the four free columns and the
// four old plot records (398 bytes at least; a shorter record converts nothing).

#include "reporttypebase/COldReportConverter.h"

class CMPMethodReportType;

class COldMPReportConverter : public COldReportConverter {
public:
    static constexpr std::size_t kRecordLength = 398;

    explicit COldMPReportConverter(CMPMethodReportType& kind) : m_kind(kind) {}

    bool Convert(const std::uint8_t* record, std::size_t length);

    bool ConvertSampleRecord(const std::uint8_t* record, std::size_t length) override { return Convert(record, length); }
    // The gas tables hold no MP settings.
    bool ConvertGasdatmRecord(const std::uint8_t* record, std::size_t length) override;
    bool ConvertGasdatRecord(const std::uint8_t* record, std::size_t length) override;

private:
    CMPMethodReportType& m_kind;
};
