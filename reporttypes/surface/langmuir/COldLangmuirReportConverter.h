#pragma once
// The Langmuir settings of older instruments' report records. Construction already sets what
// those records never held (isotherm plot off, automatic, 0 to 1000 on both axes; the fit
// window 0 to 1000 mmHg).

#include "reporttypebase/COldReportConverter.h"

#include <cstddef>

class CLangmuirReportType;

class COldLangmuirReportConverter : public COldReportConverter {
public:
    explicit COldLangmuirReportConverter(CLangmuirReportType& kind);

    bool ConvertSampleRecord(const std::uint8_t* record, std::size_t length) override;
    bool ConvertGasdatmRecord(const std::uint8_t* record, std::size_t length) override;
    bool ConvertGasdatRecord(const std::uint8_t* record, std::size_t length) override;

private:
    CLangmuirReportType& m_kind;
};
