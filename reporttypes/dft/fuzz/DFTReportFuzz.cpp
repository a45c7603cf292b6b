// Fuzzes the DFT report records. The first byte picks one:
//   0 a pore-size, 1 a surface-energy, 2 a dual-model report record (any version, with its
//     sub-report list of 12 or 7 entries, or the 10-entry list of version 1)
//   3 a pore result table (with its column set; the column values read, 0 to 65535, then make
//     its column table), 4 a result graph (either category)
// None may crash, read outside the bytes or allocate what a count claims without the bytes
// behind it. Whatever reads is written back, read again and written again to the same bytes.

#include "report/model/CColumnTable.h"
#include "reporttypes/dft/report/CDFTPoreResultTable.h"
#include "reporttypes/dft/report/CDFTReportType.h"
#include "reporttypes/dft/report/CDFTResultGraph.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// The report options a kind belongs to.
class FuzzOwner : public CCoordSubset {
public:
    FuzzOwner() : CCoordSubset(nullptr) {}
    std::uint16_t GetSubsetId() const override { return 338; }
    void Reset() override {}
};

template <class Record>
void RoundTrip(const std::function<std::unique_ptr<Record>()>& make, const std::string& bytes) {
    std::unique_ptr<Record> record = make();
    std::istringstream in(bytes);
    if (!record->ReadFromStream(in)) return;
    std::ostringstream first;
    Require(record->WriteToStream(first));
    std::unique_ptr<Record> again = make();
    std::istringstream back(first.str());
    Require(again->ReadFromStream(back));
    std::ostringstream second;
    Require(again->WriteToStream(second));
    Require(first.str() == second.str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    FuzzOwner owner;
    switch (data[0] % 6) {
    case 0: RoundTrip<CDFTReportType>([&] { return std::make_unique<CDFTPoreSizeReportType>(&owner); }, bytes); break;
    case 1: RoundTrip<CDFTReportType>([&] { return std::make_unique<CDFTSurfaceEnergyReportType>(&owner); }, bytes); break;
    case 2: RoundTrip<CDFTReportType>([&] { return std::make_unique<CDFTDualModelReportType>(&owner); }, bytes); break;
    case 3: {
        RoundTrip<CDFTPoreResultTable>([] { return std::make_unique<CDFTPoreResultTable>(); }, bytes);
        CDFTPoreResultTable table;
        std::istringstream in(bytes);
        table.ReadFromStream(in);
        CColumnTable columns(nullptr, CTableCellText(), static_cast<std::uint16_t>(table.CountColumns()), 75, 775);
        table.FillPoreColumnTable(columns, MakeDFTCalc(CDFTCalcInput()));
        break;
    }
    case 4:
        RoundTrip<CDFTResultGraph>(
            [] { return std::make_unique<CDFTResultGraph>(1, CDFTResultGraph::eGraphAreaPerWidth); }, bytes);
        break;
    default:
        RoundTrip<CDFTResultGraph>(
            [] { return std::make_unique<CDFTResultGraph>(0, CDFTResultGraph::eGraphVolumePerWidth); }, bytes);
        break;
    }
    return 0;
}
