#pragma once
// The header of every page of a sample's report: instrument, sample and analysis, written from
// the sample document and its sections. It keeps no state between calls.

#include "foundation/CStr.h"

#include <cstdint>

class CGasAdsCollectedData;
class CGasAdsSample;
class CReportHeaderData;

class ReportHeaderText {
public:
    explicit ReportHeaderText(CGasAdsSample& sample) : m_sample(sample) {}

    // `longRemark`: the remark has a page of its own, so the header leaves its row out.
    void Write(CReportHeaderData& header, bool longRemark) const;
    // Program line, identity lines, number line, user fields and the file row.
    void WriteIdentity(CReportHeaderData& header) const;

private:
    void WriteFreeSpaceRows(CReportHeaderData& header) const;
    void WriteNotesAndSteps(CReportHeaderData& header, bool longRemark) const;

    CGasAdsSample& m_sample;
};

// The collected data's auxiliary text, else attribute 8 of the sample's file, else attribute 0.
CStr GetInstrumentNameText(const CGasAdsSample& sample);
// With feature 8216: the model row of the collected data's model-code letter.
void WriteInstrumentModel(CReportHeaderData& header, const CGasAdsCollectedData& data);
// The instrument model's name for a model-code letter ("INTERNAL: Not Halvek" for an unknown one).
CStr InstrumentModelName(char16_t letter);
// "5 s" for one interval, "5 to 10 s" for a range.
CStr EquilibrationRangeText(std::uint16_t smallest, std::uint16_t largest);
