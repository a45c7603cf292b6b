// Fuzzes the readers of the first sample-file records: the tube record, its system volumes, the
// pressure-table row, the pressure table, the fragment-pattern list, the analysis conditions
// with each of their nested sections, and the saturation-pressure table. The bytes are read as
// given and behind every version byte; whatever a reader leaves must write out again and be
// described without any access outside its arrays (the sanitizers watch). The conditions and
// their sections must also read back what they wrote to the same description.

#include "adsorptive/CMassSpecList.h"
#include "adsorptive/CPsatVsT.h"
#include "adsorptive/CPsatVsTDC.h"
#include "conditions/AnalysisCondDescriptors.h"
#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CPressureTable.h"
#include "conditions/PressureTableDescriptors.h"
#include "foundation/NMeta.h"
#include "conditions/tests/PointReports.h"
#include "degas/DegasDescriptors.h"
#include "sample/CSampleTubeData.h"
#include "sample/SampleTubeDescriptors.h"

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace {

const CReportListBase& Reports() {
    static const PointReportList list{{103, true}, {104, true}, {121, true}};
    return list;
}

// The document the conditions belong to: no file, no sections of its own.
class Root : public CCoordSubset {
public:
    std::uint16_t GetSubsetId() const override { return 300; }
    void Reset() override {}
};

// What the object wrote reads back to the same description.
template <class T, class Make>
void CheckRoundTrip(const T& object, Make make) {
    std::ostringstream out;
    if (!object.WriteToStream(out)) return;
    auto copy = make();
    std::istringstream in(out.str());
    if (!copy->ReadFromStream(in) || !(Describe(*copy) == Describe(object))) __builtin_trap();
}

// Reads the bytes behind every version byte into a fresh object, then writes, describes and
// reads back what it holds.
template <class Make>
void EveryVersionRoundTrip(const std::string& bytes, std::uint8_t newest, Make make) {
    for (unsigned v = 0; v <= newest + 1u; ++v) {
        auto object = make();
        std::istringstream in(std::string(1, static_cast<char>(v)) + bytes);
        object->ReadFromStream(in);
        CheckRoundTrip(*object, make);
    }
}

template <class T>
void WriteAndDescribe(const T& object) {
    std::ostringstream out;
    object.WriteToStream(out);
    (void)Describe(object);
}

template <class T, class Make>
void EveryVersion(const std::string& bytes, std::uint8_t newest, Make make) {
    for (unsigned v = 0; v <= newest + 1u; ++v) {
        T object = make();
        std::istringstream in(std::string(1, static_cast<char>(v)) + bytes);
        object.ReadFromStream(in);
        WriteAndDescribe(object);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        RegisterSampleTubeDescriptors();
        RegisterPressureTableDescriptors();
        RegisterMassSpecDescriptors();
        NPsatVsT::RegisterDescriptors();
        RegisterDegasDescriptors();
        RegisterAnalysisCondDescriptors();
        return true;
    }();
    (void)registered;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    {
        CPressureData row;
        std::istringstream in(bytes);
        while (in.good() && row.Read(in)) {
            row.RebuildMask(Reports());
            std::ostringstream out;
            row.Write(out);
            (void)Describe(row);
        }
    }
    EveryVersion<CSampleTubeData>(bytes, 5, [] { return CSampleTubeData(nullptr); });
    EveryVersion<CSampleTubeSystemData>(bytes, 2, [] { return CSampleTubeSystemData(); });
    EveryVersion<CMassSpecList>(bytes, 1, [] { return CMassSpecList(); });
    for (unsigned v = 0; v <= CPressureTable::kVersion + 1u; ++v) {
        CPressureTable table(Reports());
        std::istringstream in(std::string(1, static_cast<char>(v)) + bytes);
        table.ReadFromStream(in);
        WriteAndDescribe(table);
    }

    EveryVersionRoundTrip(bytes, CGasAdsAnalysisPrep::kVersion,
                          [] { return std::make_unique<CGasAdsAnalysisPrep>(nullptr, nullptr); });
    EveryVersionRoundTrip(bytes, CGasAdsFreespace::kVersion, [] { return std::make_unique<CGasAdsFreespace>(nullptr); });
    EveryVersionRoundTrip(bytes, CGasAdsAnalysisEquil::kVersion, [] {
        auto equil = std::make_unique<CGasAdsAnalysisEquil>(nullptr);
        equil->Reset();
        return equil;
    });
    EveryVersionRoundTrip(bytes, CGasAdsAnalysisBackf::kVersion,
                          [] { return std::make_unique<CGasAdsAnalysisBackf>(nullptr, nullptr); });
    EveryVersionRoundTrip(bytes, CGasAdsPressureOpt::kVersion, [] { return std::make_unique<CGasAdsPressureOpt>(nullptr); });
    EveryVersionRoundTrip(bytes, CGasAdsDoseOpt::kVersion, [] { return std::make_unique<CGasAdsDoseOpt>(nullptr); });
    EveryVersionRoundTrip(bytes, CGasAdsDoseOptEntry::kVersion, [] { return std::make_unique<CGasAdsDoseOptEntry>(); });
    EveryVersionRoundTrip(bytes, PoAndTDC::kVersion, [] { return std::make_unique<PoAndTDC>(nullptr, nullptr); });
    EveryVersion<CPsatVsTDC>(bytes, 2, [] { return CPsatVsTDC(); });

    Root root;
    EveryVersionRoundTrip(bytes, CGasAdsAnalysisCond::kVersion,
                          [&root] { return std::make_unique<CGasAdsAnalysisCond>(&root); });
    return 0;
}
