#pragma once
// The Horvath-Kawazoe settings from the fixed record of the oldest sample files: the adsorbate
// and adsorbent diameters, the interaction parameter, the part switches, the columns and the
// two old plot records (223 bytes at least; a shorter record converts nothing).

#include "foundation/CStr.h"
#include "reporttypebase/COldReportConverter.h"

class CHKReportType;

class COldHKReportConverter : public COldReportConverter {
public:
    static constexpr std::size_t kRecordLength = 223;

    explicit COldHKReportConverter(CHKReportType& kind);

    // The record with the analysis gas G: a material named G is added to the adsorbates when
    // the set has none.
    bool Convert(const std::uint8_t* record, std::size_t length, const CStr& gasName);
    // The gas the sample records are converted for; the set's adsorbate name until set.
    void SetAnalysisGas(const CStr& gasName) { m_gasName = gasName; }

    bool ConvertSampleRecord(const std::uint8_t* record, std::size_t length) override;
    // The gas tables hold no Horvath-Kawazoe settings.
    bool ConvertGasdatmRecord(const std::uint8_t* record, std::size_t length) override;
    bool ConvertGasdatRecord(const std::uint8_t* record, std::size_t length) override;

private:
    CHKReportType& m_kind;
    CStr m_gasName;
};
