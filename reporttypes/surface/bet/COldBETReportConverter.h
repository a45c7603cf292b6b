#pragma once
// The BET settings of older instruments' report records. Construction already sets what those
// records never held (isotherm plot off and automatic, the fit window 0 to 1).

#include "reporttypebase/COldReportConverter.h"

#include <cstddef>

class CBETReportType;

class COldBETReportConverter : public COldReportConverter {
public:
    explicit COldBETReportConverter(CBETReportType& kind);

    bool ConvertSampleRecord(const std::uint8_t* record, std::size_t length) override;
    bool ConvertGasdatmRecord(const std::uint8_t* record, std::size_t length) override;
    bool ConvertGasdatRecord(const std::uint8_t* record, std::size_t length) override;

private:
    // Part switches at three byte offsets, then the four plot limits from `limits` on.
    bool ConvertGasRecord(const std::uint8_t* record, std::size_t length, std::size_t tableOffset,
                          std::size_t plotOffset, std::size_t summaryOffset, std::size_t limits);

    CBETReportType& m_kind;
};
