#pragma once
// The isotherm settings of older instruments' report records: kind 1 the sample record, kind 2
// the record read with the gas-mixture table, kind 3 the one read with the gas table.

#include "reporttypebase/COldReportConverter.h"

#include <cstddef>

class CIsothermReportType;
struct SOldPlotOptions;

class COldIsoReportConverter : public COldReportConverter {
public:
    explicit COldIsoReportConverter(CIsothermReportType& kind) : m_kind(kind) {}

    bool ConvertSampleRecord(const std::uint8_t* record, std::size_t length) override;
    bool ConvertGasdatmRecord(const std::uint8_t* record, std::size_t length) override;
    bool ConvertGasdatRecord(const std::uint8_t* record, std::size_t length) override;

private:
    // The four old limits at `offset`; false (with the skip text) when they lie past the end.
    bool ReadOldRange(const std::uint8_t* record, std::size_t length, std::size_t offset, SOldPlotOptions& range);

    CIsothermReportType& m_kind;
};
