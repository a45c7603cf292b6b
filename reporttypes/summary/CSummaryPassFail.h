#pragma once
// One pass/fail test of the summary page: the result it tests (a kind), an optional minimum and
// maximum in that result's quantity format, and a message for each limit. The summary stores its
// four tests by body, each with a version byte of its own.

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "foundation/TFormattedNumeric.h"

#include <cstdint>
#include <utility>
#include <vector>

class CSummaryPassFail : public CDataContainer {
public:
    enum EPassFailType : std::uint16_t {
        SinglePointArea = 0,
        BetArea = 1,
        LangmuirArea = 2,
        TPlotMicroporeArea = 3,
        TPlotExternalArea = 4,
        BjhAdsArea = 5,
        BjhDesArea = 6,
        AdsTotalPoreVolume = 7,
        DesTotalPoreVolume = 8,
        TPlotMicroporeVolume = 9,
        BjhAdsVolume = 10,
        BjhDesVolume = 11,
        AveragePoreWidth = 12,
        BjhAdsPoreSize = 13,
        BjhDesPoreSize = 14,
        NanoparticleSize = 15,
        DaMicroporeArea = 16,
        DaMicroporeVolume = 17,
        DrMicroporeArea = 18,
        DrMonolayerCapacity = 19,
        MpSurfaceArea = 20,
        MpPoreVolume = 21,
        MpPoreLength = 22,
        HkPoreVolume = 23,
        HkPoreWidth = 24,
        DhAdsArea = 25,
        DhDesArea = 26,
        DhAdsVolume = 27,
        DhDesVolume = 28,
        DhAdsPoreSize = 29,
        DhDesPoreSize = 30,
    };
    static constexpr int kKindCount = 31;
    static constexpr std::uint8_t kBodyVersion = 2;
    static constexpr int kNarrowMessageBytes = 80;

    // A row of the page: label and value.
    using Row = std::pair<CStr, CStr>;

    CSummaryPassFail();
    CSummaryPassFail(const CSummaryPassFail&) = default;
    CSummaryPassFail& operator=(const CSummaryPassFail&) = default;

    // The limits keep their values and formats.
    void Reset() override;
    std::uint8_t GetVersion() const override { return 1; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    // Its own version byte, then the fields; 1 holds the messages as two 80-byte narrow texts.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    CStr GetDescription() const;
    // The kind's quantity format holding its default value (the generic format above 30).
    TFormattedNumeric<double> GetValueFormat() const;
    static const TNumericDesc<double>& GetKindDesc(std::uint16_t kind);
    static CStr GetKindLabel(std::uint16_t kind);
    // The page's rows for value `value` (internal units) under `label`: one row, or two when a
    // failed limit has a message. A value that is not finite (a source that did not compute)
    // is not available, never a pass or a failure.
    std::vector<Row> Evaluate(double value, const CStr& label) const;

    std::int16_t enabled = 0;
    std::uint16_t kind = 0;
    std::int16_t checkMinimum = 0;
    std::int16_t checkMaximum = 0;
    double adsPressure = 0.3;
    double desPressure = 0.3;
    TFormattedNumeric<double> maximum;
    TFormattedNumeric<double> minimum;
    CStr minimumMessage;
    CStr maximumMessage;
};

// The member table (class label 8783).
void RegisterSummaryPassFailDescriptor();
