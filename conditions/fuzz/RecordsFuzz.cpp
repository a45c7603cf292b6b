// Fuzzes the readers of the first sample-file records: the tube record, its system volumes, the
// pressure-table row, the pressure table, the fragment-pattern list, the analysis conditions
// with each of their nested sections, and the saturation-pressure table. The bytes are read as
// given and behind every version byte; whatever a reader leaves must write out again and be
// described without any access outside its arrays (the sanitizers watch). The conditions and
// their sections must also read back what they wrote and write it again unchanged; each section
// read is also reported on a page, its features off and on.

#include "adsorptive/CMassSpecList.h"
#include "adsorptive/CPsatVsT.h"
#include "adsorptive/CPsatVsTDC.h"
#include "conditions/AnalysisCondDescriptors.h"
#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CPressureTable.h"
#include "conditions/PressureTableDescriptors.h"
#include "conditions/fuzz/SectionReportsFuzz.h"
#include "conditions/fuzz/CollectionSectionsFuzz.h"
#include "conditions/fuzz/GasCollFuzz.h"
#include "conditions/tests/PointReports.h"
#include "degas/DegasDescriptors.h"
#include "foundation/NMeta.h"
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

// What the object wrote reads back and writes again byte for byte. A pressure-table row does not
// carry every column it holds (a reset target row gains one on its first read), so the
// conditions are compared from their second write on.
template <class T>
std::string WriteOf(const T& object) {
    std::ostringstream out;
    return object.WriteToStream(out) ? out.str() : std::string();
}

template <class T, class Make>
void CheckRoundTrip(T& object, Make make, int cycles) {
    (void)Describe(object);
    std::string written = WriteOf(object);
    if (written.empty()) return;
    for (int i = 0; i < cycles; ++i) {
        auto& copy = make();
        std::istringstream in(written);
        if (!copy.ReadFromStream(in)) __builtin_trap();
        std::string again = WriteOf(copy);
        if (i + 1 == cycles && again != written) __builtin_trap();
        written = std::move(again);
    }
}

// Two objects of a kind, built once and brought back to the state of a new one before each
// use, so that every input starts from the same state.
void Renew(CDataContainer& object) { object.Reset(); }
void Renew(CGasAdsAnalysisEquil& object) {
    object.m_rows = {};
    object.Reset();
}
void Renew(CGasAdsAnalysisCond& object) {
    object.m_equilibration.m_rows = {};
    object.Reset();
    object.m_pressureTable.RemoveAll();
}

template <class T, class Build>
auto Fresh(Build build) {
    return [build]() -> T& {
        static std::unique_ptr<T> pool[2] = {build(), build()};
        static int next = 0;
        T& object = *pool[next];
        next = 1 - next;
        Renew(object);
        return object;
    };
}

// Reads the bytes behind every version byte into a fresh object, then describes, writes and
// reads back what it holds. `make` hands out a fresh object each time it is called (a recycled
// one, as the conditions are costly to build).
template <class Make>
void EveryVersionRoundTrip(const std::string& bytes, std::uint8_t newest, Make make, int cycles = 1) {
    for (unsigned v = 0; v <= newest + 1u; ++v) {
        auto& object = make();
        std::istringstream in(std::string(1, static_cast<char>(v)) + bytes);
        object.ReadFromStream(in);
        FuzzReportSection(object);
        CheckRoundTrip(object, make, cycles);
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
                          Fresh<CGasAdsAnalysisPrep>([] { return std::make_unique<CGasAdsAnalysisPrep>(nullptr, nullptr); }));
    EveryVersionRoundTrip(bytes, CGasAdsFreespace::kVersion,
                          Fresh<CGasAdsFreespace>([] { return std::make_unique<CGasAdsFreespace>(nullptr); }));
    EveryVersionRoundTrip(bytes, CGasAdsAnalysisEquil::kVersion,
                          Fresh<CGasAdsAnalysisEquil>([] { return std::make_unique<CGasAdsAnalysisEquil>(nullptr); }));
    EveryVersionRoundTrip(bytes, CGasAdsAnalysisBackf::kVersion,
                          Fresh<CGasAdsAnalysisBackf>([] { return std::make_unique<CGasAdsAnalysisBackf>(nullptr, nullptr); }));
    EveryVersionRoundTrip(bytes, CGasAdsPressureOpt::kVersion,
                          Fresh<CGasAdsPressureOpt>([] { return std::make_unique<CGasAdsPressureOpt>(nullptr); }));
    EveryVersionRoundTrip(bytes, CGasAdsDoseOpt::kVersion,
                          Fresh<CGasAdsDoseOpt>([] { return std::make_unique<CGasAdsDoseOpt>(nullptr); }));
    EveryVersionRoundTrip(bytes, CGasAdsDoseOptEntry::kVersion,
                          Fresh<CGasAdsDoseOptEntry>([] { return std::make_unique<CGasAdsDoseOptEntry>(); }));
    EveryVersionRoundTrip(bytes, PoAndTDC::kVersion, Fresh<PoAndTDC>([] { return std::make_unique<PoAndTDC>(nullptr, nullptr); }));
    // The saturation-pressure table has no member table of its own: written back only.
    for (unsigned v = 0; v <= 3; ++v) {
        CPsatVsTDC table;
        std::istringstream in(std::string(1, static_cast<char>(v)) + bytes);
        table.ReadFromStream(in);
        std::ostringstream out;
        table.WriteToStream(out);
    }
    EveryVersionRoundTrip(bytes, CGasAdsAnalysisCond::kVersion, Fresh<CGasAdsAnalysisCond>([] {
        static Root root;
        return std::make_unique<CGasAdsAnalysisCond>(&root);
    }), 2);
    FuzzCollectionSections(bytes);
    FuzzGasCollSections(bytes);
    return 0;
}
