// Fuzzes the readers of the BJH and Dollimore-Heal settings records. The first byte picks one:
//   0 to 3 a settings body (version byte included) of report id 106, 107, or of the
//   Dollimore-Heal kinds 120, 121
//   4 a BJH plot record, 5 a column choice, 6 a fixed pore-size table, 7 the adsorptive constants
// None may crash or read outside the bytes; a record that reads is written, read again and
// written again, and both writes must be equal.

#include "reporttypes/mesopore/bjh/BJHColumnArray.h"
#include "reporttypes/mesopore/bjh/CBJHBaseReportType.h"
#include "reporttypes/mesopore/bjh/CBJHPlotData.h"
#include "reporttypes/mesopore/bjh/CDHReportTypes.h"
#include "reporttypes/mesopore/records/AdsParameters.h"
#include "reporttypes/mesopore/records/CFixedPoreTable.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

class BJHFuzzOwner : public CCoordSubset {
public:
    BJHFuzzOwner() : CCoordSubset(nullptr) {}
    std::uint16_t GetSubsetId() const override { return 338; }
    void Reset() override {}
};

class BJHFuzzKind : public CBJHBaseReportType {
public:
    BJHFuzzKind(CCoordSubset* owner, ReportID id) : CBJHBaseReportType(owner, 0), id(id) {}
    bool IsAdsorptionBranch() const override { return id == 106 || id == 120; }
    bool IsBJHMethod() const override { return id == 106 || id == 107; }
    std::uint16_t GetSubsetId() const override { return 901; }
    ReportID GetReportId() const override { return id; }
    CStr GetInteractiveCaptionText() const override { return u"BJH"; }
    CReportTypeBase* Clone(CCoordSubset* owner) const override { return new BJHFuzzKind(owner, id); }
    CStr GetClassName() const override { return u"BJHFuzzKind"; }
    CStr GetReportName() const override { return u"BJH"; }
    std::uint16_t GetPartCount() const override { return 1; }
    unsigned GetBranchNameId() const override { return IsAdsorptionBranch() ? 5241 : 5242; }
    bool Validate(GADList&) override { return false; }
    bool DoPlotReport(GADList&, std::int32_t) override { return false; }

    ReportID id;
};

std::string BJHFuzzWrite(const CDataContainer& object) {
    std::ostringstream out;
    object.WriteToStream(out);
    return out.str();
}

template <class Make>
void BJHFuzzRoundTrip(Make make, const std::uint8_t* body, std::size_t length) {
    auto first = make();
    std::istringstream in(std::string(reinterpret_cast<const char*>(body), length));
    if (!first->ReadFromStream(in)) return;
    const std::string written = BJHFuzzWrite(*first);
    auto second = make();
    std::istringstream again(written);
    if (!second->ReadFromStream(again) || BJHFuzzWrite(*second) != written) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static BJHFuzzOwner owner;
    const std::uint8_t* body = data + 1;
    const std::size_t length = size - 1;
    const int pick = data[0] % 8;
    switch (pick) {
    case 0:
    case 1: {
        static constexpr ReportID kIds[] = {106, 107};
        const ReportID id = kIds[pick];
        BJHFuzzRoundTrip([id] {
            auto kind = std::make_unique<BJHFuzzKind>(&owner, id);
            kind->Reset();
            return kind;
        }, body, length);
        break;
    }
    // The Dollimore-Heal kinds themselves: the BJH body behind their ids.
    case 2: BJHFuzzRoundTrip([] { return std::make_unique<CDHAdReportType>(&owner); }, body, length); break;
    case 3: BJHFuzzRoundTrip([] { return std::make_unique<CDHDesReportType>(&owner); }, body, length); break;
    case 4: BJHFuzzRoundTrip([] { return std::make_unique<CBJHPlotData>(); }, body, length); break;
    case 5: BJHFuzzRoundTrip([] { return std::make_unique<BJHColumnArray>(); }, body, length); break;
    case 6: BJHFuzzRoundTrip([] { return std::make_unique<CFixedPoreTable>(); }, body, length); break;
    default: BJHFuzzRoundTrip([] { return std::make_unique<AdsParameters>(); }, body, length); break;
    }
    return 0;
}
