// Fuzzes the readers of the first sample-file records: the tube record, its system volumes, the
// pressure-table row, the pressure table and the fragment-pattern list. The bytes are read as
// given and behind every version byte; whatever a reader leaves must write out again and be
// described without any access outside its arrays (the sanitizers watch).

#include "adsorptive/CMassSpecList.h"
#include "conditions/CPressureTable.h"
#include "conditions/PressureTableDescriptors.h"
#include "foundation/NMeta.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportTypeBase.h"
#include "sample/CSampleTubeData.h"
#include "sample/SampleTubeDescriptors.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace {

// A report type that works on point selections, so rows convert masks and ids both ways.
class PointReport : public CReportTypeBase {
public:
    explicit PointReport(ReportID id) : CReportTypeBase(0), m_id(id) {}
    std::uint16_t GetSubsetId() const override { return 900; }
    void Reset() override {}
    CStr GetClassName() const override { return u"PointReport"; }
    CStr GetReportName() const override { return u"Points"; }
    std::uint16_t GetPartCount() const override { return 1; }
    std::uint16_t GetOptionsDialogId() const override { return 1; }
    ReportID GetReportId() const override { return m_id; }
    CStr GetInteractiveCaptionText() const override { return {}; }
    bool UsesPointSelection() const override { return true; }
    CReportTypeBase* Clone(CCoordSubset*) const override { return new PointReport(m_id); }

private:
    ReportID m_id;
};

const CReportListBase& Reports() {
    static const CReportListBase* list = [] {
        auto* made = new CReportListBase();
        made->SetOwning(true);
        for (ReportID id : {103, 104, 121}) made->Append(new PointReport(id));
        return made;
    }();
    return *list;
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
    return 0;
}
