#pragma once
// The BJH settings of older instruments' records: the sample record (A) gives the pore window,
// the thickness equation and the branch's plot switches; the BJH report record (B) gives those
// and the open-end fraction, the tabular columns and six old plot records. It acts only on a
// BJH kind; bound to any other it changes nothing.

#include "foundation/CStr.h"
#include "reporttypebase/COldReportConverter.h"

#include <vector>

class CBJHBaseReportType;

class COldBJHReportConverter : public COldReportConverter {
public:
    static constexpr std::size_t kOldPlotRecordSize = 20;

    explicit COldBJHReportConverter(CBJHBaseReportType& kind);

    bool ConvertSampleRecord(const std::uint8_t* record, std::size_t length) override;
    // The gas-mixture record holds nothing of the BJH kinds.
    bool ConvertGasdatmRecord(const std::uint8_t* record, std::size_t length) override;
    bool ConvertGasdatRecord(const std::uint8_t* record, std::size_t length) override;

    // The conversion's notes for the user (the record asked for what no longer exists).
    const std::vector<CStr>& GetMessages() const { return m_messages; }

private:
    CBJHBaseReportType& m_kind;
    std::vector<CStr> m_messages;
};
