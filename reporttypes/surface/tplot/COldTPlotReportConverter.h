#pragma once
// The t-plot settings of older instruments' report records. Construction already sets what
// those records never held (Broekhoff-de Boer and user equations reset, the BET area as the
// total area, the entered area 1.0).

#include "reporttypebase/COldReportConverter.h"

#include <cstddef>

class CTPlotReportType;

class COldTPlotReportConverter : public COldReportConverter {
public:
    explicit COldTPlotReportConverter(CTPlotReportType& kind);

    bool ConvertSampleRecord(const std::uint8_t* record, std::size_t length) override;
    bool ConvertGasdatmRecord(const std::uint8_t* record, std::size_t length) override;
    bool ConvertGasdatRecord(const std::uint8_t* record, std::size_t length) override;

private:
    CTPlotReportType& m_kind;
};
