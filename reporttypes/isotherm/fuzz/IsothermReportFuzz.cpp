// Fuzzes the isotherm report kind's readers of outside bytes. The first byte picks one:
//   0 an isotherm settings record of any version (one that reads writes back as version 7)
//   1 a plot record
//   2 to 4 the converters of older instruments' records (sample, gas-mixture, gas table)
//   5 an options report record of version 1 to 3: one that reads writes back its flag and reads
//     back equal; one that fails leaves the flag at 1
//   6 a summary record of any version: one that reads writes back as version 10 and reads back
//     to the same bytes; one that fails leaves every flag at 1
//   7 a pass/fail test body (versions 1 and 2)
//   8 the summary's converter of older instruments' records
//   9 to 11 a manufacturer isotherm (versions 1 and 2), sample-log (1 and 2) or validation (1
//     to 3) record: one that reads writes back and reads back to the same bytes; one that
//     fails leaves the defaults
// None may crash or read outside the bytes; a refused record leaves the defaults.

#include "reporttypes/isotherm/CIsothermReportType.h"
#include "reporttypes/isotherm/CManuIsothermReport.h"
#include "reporttypes/summary/COptionsReportType.h"
#include "reporttypes/summary/CSmpLogReportType.h"
#include "reporttypes/summary/CSummaryReportType.h"
#include "reporttypes/summary/CValidationReportType.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace {

class IsothermFuzzOwner : public CCoordSubset {
public:
    IsothermFuzzOwner() : CCoordSubset(nullptr) {}
    std::uint16_t GetSubsetId() const override { return 338; }
    void Reset() override {}
};

// A record that reads writes back and reads back to the same bytes; one that fails is reset.
template <class Kind>
void RoundTrip(CCoordSubset& owner, const std::string& bytes) {
    Kind kind(&owner);
    std::istringstream in(bytes);
    if (!kind.ReadFromStream(in)) {
        Kind fresh(&owner);
        std::ostringstream reset, expected;
        if (!kind.WriteToStream(reset) || !fresh.WriteToStream(expected) || reset.str() != expected.str()) __builtin_trap();
        return;
    }
    std::ostringstream out;
    if (!kind.WriteToStream(out)) __builtin_trap();
    Kind again(&owner);
    std::istringstream back(out.str());
    std::ostringstream twice;
    if (!again.ReadFromStream(back) || !again.WriteToStream(twice) || twice.str() != out.str()) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static IsothermFuzzOwner owner;
    CIsothermReportType kind(&owner);
    const std::uint8_t* body = data + 1;
    const std::size_t length = size - 1;
    const std::string bytes(reinterpret_cast<const char*>(body), length);
    switch (data[0] % 12) {
    case 0: {
        std::istringstream in(bytes);
        if (kind.ReadFromStream(in)) {
            std::ostringstream out;
            kind.WriteToStream(out);
        }
        break;
    }
    case 1: {
        std::istringstream in(bytes);
        CPlotData plot;
        if (plot.ReadFromStream(in)) {
            std::ostringstream out;
            plot.WriteToStream(out);
        }
        break;
    }
    case 2: kind.CreateOldConverter()->ConvertSampleRecord(body, length); break;
    case 3: kind.CreateOldConverter()->ConvertGasdatmRecord(body, length); break;
    case 5: {
        COptionsReportType options(&owner);
        std::istringstream in(bytes);
        if (!options.ReadFromStream(in)) {
            if (options.flags[0] != 1) __builtin_trap();  // a record that fails is reset
            break;
        }
        std::ostringstream out;
        if (!options.WriteToStream(out) || out.str().size() != 3) __builtin_trap();
        COptionsReportType again(&owner);
        std::istringstream back(out.str());
        if (!again.ReadFromStream(back) || again.flags != options.flags) __builtin_trap();
        break;
    }
    case 6: {
        CSummaryReportType summary(&owner);
        std::istringstream in(bytes);
        if (!summary.ReadFromStream(in)) {
            for (std::int16_t* flag : summary.AllFlags())
                if (*flag != 1) __builtin_trap();  // a record that fails is reset
            break;
        }
        std::ostringstream out;
        if (!summary.WriteToStream(out)) __builtin_trap();
        CSummaryReportType again(&owner);
        std::istringstream back(out.str());
        std::ostringstream twice;
        if (!again.ReadFromStream(back) || !again.WriteToStream(twice) || twice.str() != out.str()) __builtin_trap();
        break;
    }
    case 7: {
        CSummaryPassFail test;
        std::istringstream in(bytes);
        if (test.ReadBody(in)) {
            std::ostringstream out;
            test.WriteBody(out);
            test.Evaluate(test.minimum.Get(), test.GetDescription());
        }
        break;
    }
    case 8: {
        CSummaryReportType summary(&owner);
        summary.CreateOldConverter()->ConvertSampleRecord(body, length);
        break;
    }
    case 9: RoundTrip<CManuIsothermReport>(owner, bytes); break;
    case 10: RoundTrip<CSmpLogReportType>(owner, bytes); break;
    case 11: RoundTrip<CValidationReportType>(owner, bytes); break;
    default: kind.CreateOldConverter()->ConvertGasdatRecord(body, length); break;
    }
    return 0;
}
