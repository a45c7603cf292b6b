// Fuzzes the BJH and Dollimore-Heal computation with outside numbers: point lists and inputs
// taken raw from the bytes (NaN, infinities, zero and negative factors included), up to 10,000
// points.
//   byte 0: the switches (BJH flag, adsorption, correction, thickness curve, smoothing)
//   then the scalar inputs as little-endian doubles, then (pressure, quantity) pairs.
// It must end with a status, never crash, read outside its arrays or search without end.
// Byte 0 with bits 0 and 7 both set instead feeds an older instrument's BJH record to the
// converter: byte 1 bit 0 picks the record (0 the sample record, 1 the BJH report record), bit 1
// the branch; the rest is the record. A conversion either succeeds or changes nothing.

#include "conditions/CThicknessFunction.h"
#include "reporttypes/mesopore/bjh/CBJHAdReportType.h"
#include "reporttypes/mesopore/bjh/CBJHCalc.h"
#include "reporttypes/mesopore/bjh/CBJHDesReportType.h"
#include "reporttypes/mesopore/bjh/COldBJHReportConverter.h"
#include "reporttypes/mesopore/fuzz/PointReader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using fuzzinput::Points;
using fuzzinput::Reader;

void RunBJH(std::uint8_t flags, Reader& in)
{
    static const CThicknessFunction thickness[] = {
        CThicknessFunction(CThicknessFunction::HarkinsJura), CThicknessFunction(CThicknessFunction::Halsey),
        CThicknessFunction(CThicknessFunction::CarbonBlack), CThicknessFunction(CThicknessFunction::UserTable)};
    SBJHCalcInput input;
    input.m_thickness = (flags & 0x80) ? nullptr : &thickness[(flags >> 5) & 3];
    input.m_bjh = flags & 2;
    input.m_adsorption = flags & 4;
    input.m_correction = static_cast<CBJHCalc::ECorrection>((flags >> 3) & 3);
    input.m_volumeFactor = in.Next();
    input.m_kelvinConstant = in.Next();
    input.m_fraction = in.Next();
    input.m_maxDiameter = in.Next();
    input.m_minDiameter = in.Next();
    Points(in, input.m_pressures, input.m_quantities);
    const CBJHCalc calc(input);
    CNumVector<double> out;
    calc.GetBoundaryDiameters(out);
    calc.GetBoundaryPressures(out);
    calc.GetAverageDiameters(out);
    calc.GetVolumeCumulative(out, true);
    calc.GetAreaLogDerivative(out, flags & 0x40);
    calc.GetVolumeDerivative(out, true);
}

} // namespace

class ConverterOwner : public CCoordSubset {
public:
    ConverterOwner() : CCoordSubset(nullptr) {}
    std::uint16_t GetSubsetId() const override { return 338; }
    void Reset() override {}
};

std::string Settings(const CBJHBaseReportType& kind)
{
    std::ostringstream out;
    kind.WriteToStream(out);
    return out.str();
}

void RunConverter(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return;
    ConverterOwner owner;
    std::unique_ptr<CBJHBaseReportType> kind;
    if (data[1] & 2) kind = std::make_unique<CBJHDesReportType>(&owner);
    else kind = std::make_unique<CBJHAdReportType>(&owner);
    const std::string before = Settings(*kind);
    // A copy of exactly the record's bytes, so that any read past them is caught.
    std::vector<std::uint8_t> record(data + 2, data + size);
    COldBJHReportConverter converter(*kind);
    const bool converted = (data[1] & 1) ? converter.ConvertGasdatRecord(record.data(), record.size())
                                         : converter.ConvertSampleRecord(record.data(), record.size());
    if (!converted && (Settings(*kind) != before || converter.GetErrorText().IsEmpty())) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    if ((data[0] & 0x81) == 0x81) {
        RunConverter(data, size);
        return 0;
    }
    Reader in(data + 1, size - 1);
    RunBJH(data[0], in);
    return 0;
}
