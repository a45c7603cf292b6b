#pragma once
// The options of the Dubinin transformed-isotherm plots. Version 1 records also carried the
// single fit range of older settings after the plot body; they are kept here for the owner to
// take over, and never written again.

#include "report/model/CPlotData.h"

class CDubXIsoPlotData : public CPlotData {
public:
    static constexpr std::uint8_t kVersion = 2;

    std::uint8_t GetVersion() const override { return kVersion; }
    // The plot body; version 1 the two old range values after it.
    bool ReadBody(std::istream& in) override;
    // The plot body only.
    bool WriteBody(std::ostream& out) const override;

    // Not touched by Reset: the owner's constructor sets them.
    double OldRangeLow = 0.0;
    double OldRangeHigh = 0.0;
};
