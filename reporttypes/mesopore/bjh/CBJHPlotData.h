#pragma once
// The stored options of one BJH plot: the common plot options, what the plot adds besides its
// own curve (overlayData), the X-axis style and the quantity it shows (plotKind).

#include "foundation/BinaryStream.h"
#include "report/model/CPlotData.h"
#include "reporttypes/mesopore/bjh/BJHEnums.h"

#include <cstdint>
#include <istream>
#include <ostream>

// A plot record with an overlay choice of enumeration E. Version 1: the plot body, then the
// 16-bit choice.
template <class E>
class OverlayPlotData : public CPlotData {
public:
    OverlayPlotData() { overlayData = 0; }

    void Reset() override {
        CPlotData::Reset();
        overlayData = 0;
    }
    std::uint8_t GetVersion() const override { return 1; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    bool ReadBody(std::istream& in) override { return CPlotData::ReadBody(in) && ReadLE(in, overlayData) && in.good(); }
    bool WriteBody(std::ostream& out) const override {
        CPlotData::WriteBody(out);
        WriteLE(out, overlayData);
        return out.good();
    }

    std::uint16_t overlayData = 0;
};

class CBJHPlotData : public OverlayPlotData<BJHPlotDataEnum> {
public:
    static constexpr std::uint8_t kVersion = 2;

    CBJHPlotData() {
        xAxis = 0;
        plotKind = eBJHPlotCumVolume;
    }

    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    // Version 1 has no plotKind: it stays as it was for the owner to repair.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    using CPlotData::ConvertOldPlotOptions;
    // The old record's plot options; its second byte, nonzero, is the other X-axis style.
    void ConvertOldPlotOptions(const SOldPlotOptions& old, std::uint8_t recordByte1);

    std::uint16_t xAxis = 0;
    std::uint16_t plotKind = eBJHPlotCumVolume;
};

// The display name of a plot quantity (titles, listings, curve names); an internal error text
// outside the enumeration.
CStr GetOverlayName(std::uint16_t value);
