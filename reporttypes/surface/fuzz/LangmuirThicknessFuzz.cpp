// Fuzzes the Langmuir kind's and the thickness equations' readers of outside bytes. The first
// byte picks one:
//   0 a Langmuir settings record of any version (a record that reads writes back as version 7)
//   1 to 3 the Langmuir converters of older instruments' records (sample, gas-mixture, gas table)
//   4 a closed-form thickness equation's record (the next byte picks the kind)
//   5 a user thickness curve's record
//   6 a thickness-curve text file, its curve then read by the spline and written back
//   7 a cell of the curve grid as typed: the text through the columns' own parse and shown again
// None may crash or read outside the bytes; a refused record leaves the defaults.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/QuantityTypes.h"
#include "reporttypes/surface/langmuir/CLangmuirReportType.h"
#include "reporttypes/surface/thickness/Equation.h"
#include "reporttypes/surface/thickness/ThicknessCurveFile.h"
#include "reporttypes/surface/thickness/UserDefinedEquation.h"

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace {

class LangmuirFuzzOwner : public CCoordSubset {
public:
    LangmuirFuzzOwner() : CCoordSubset(nullptr) {}
    std::uint16_t GetSubsetId() const override { return 338; }
    void Reset() override {}
};

std::unique_ptr<Equation> LangmuirFuzzEquation(std::uint8_t pick) {
    switch (pick % 5) {
    case 0: return std::make_unique<HalseyEquation>();
    case 1: return std::make_unique<HarkinsEquation>();
    case 2: return std::make_unique<CCarbonEquation>();
    case 3: return std::make_unique<BroekhoffDeBoerEquation>();
    default: return std::make_unique<KrukJaroniecSayariEquation>();
    }
}

void LangmuirFuzzRoundTrip(CDataContainer& object, const std::uint8_t* body, std::size_t length) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(body), length));
    if (object.ReadFromStream(in)) {
        std::ostringstream out;
        object.WriteToStream(out);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static LangmuirFuzzOwner owner;
    const std::uint8_t* body = data + 1;
    const std::size_t length = size - 1;
    switch (data[0] % 8) {
    case 0: {
        CLangmuirReportType kind(&owner);
        LangmuirFuzzRoundTrip(kind, body, length);
        break;
    }
    case 1: {
        CLangmuirReportType kind(&owner);
        kind.CreateOldConverter()->ConvertSampleRecord(body, length);
        break;
    }
    case 2: {
        CLangmuirReportType kind(&owner);
        kind.CreateOldConverter()->ConvertGasdatmRecord(body, length);
        break;
    }
    case 3: {
        CLangmuirReportType kind(&owner);
        kind.CreateOldConverter()->ConvertGasdatRecord(body, length);
        break;
    }
    case 4: {
        if (length < 1) break;
        auto equation = LangmuirFuzzEquation(body[0]);
        LangmuirFuzzRoundTrip(*equation, body + 1, length - 1);
        equation->Thickness(0.5);
        break;
    }
    case 5: {
        UserDefinedEquation curve;
        LangmuirFuzzRoundTrip(curve, body, length);
        curve.Thickness(0.5);
        break;
    }
    case 6: {
        std::istringstream in(std::string(reinterpret_cast<const char*>(body), length));
        UserDefinedEquation curve;
        ReadThicknessCurveFile(in, curve);
        for (double x : {1e-9, 0.05, 0.5, 0.95, 0.999999}) curve.Thickness(x);
        std::ostringstream out;
        WriteThicknessCurveFile(out, curve);
        break;
    }
    default: {
        // The grid takes typed text only through the quantity types' parse.
        const CStr typed = CStr::FromUtf8(std::string(reinterpret_cast<const char*>(body), length));
        DPressureRel pressure(0.5);
        pressure.FromText(typed);
        pressure.Format();
        DThickness thickness(5.0);
        thickness.FromText(typed);
        thickness.Format();
        break;
    }
    }
    return 0;
}
