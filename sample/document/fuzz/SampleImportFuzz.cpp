// Fuzzes the fills of the collected data and of the analysis conditions from older
// instruments' records: the bytes as a gas-data record (zero-filled to its 19604 bytes) and as
// a 3072-byte block of each layout with kinds 1, 3 and 4, each through its fills on fresh
// sections. No input may crash or read past its bytes, no stored point may hold a NaN or an
// infinity, and no table may pass its room.

#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CGasCollPressTable.h"
#include "datafiles/CCoordSubset.h"
#include "foundation/LogDispatch.h"
#include "sample/document/CGasAdsCollectedData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

class ImportFuzzRoot : public CCoordSubset {
public:
    std::uint16_t GetSubsetId() const override { return 300; }
    void Reset() override {}
};

void ImportFuzzCheck(const CGasAdsCollectedData& data) {
    const CGasCollPressTable& table = data.GetPortData();
    if (table.m_adsorptionCount > table.GetRowCount()) std::abort();
    for (std::uint16_t r = 0; r < table.GetRowCount(); ++r)
        for (std::uint32_t c : {0u, 3u, 4u})
            if (!std::isfinite(table.GetPoints().GetRow(r).GetPointValue(c))) std::abort();
}

void ImportFuzzRun(const std::vector<std::uint8_t>& record,
                   const std::function<void(CGasAdsCollectedData&, CStr&, legacy::Record)>& fill) {
    ImportFuzzRoot root;
    CGasAdsCollectedData data(&root);
    CStr text;
    fill(data, text, record);
    ImportFuzzCheck(data);
}

void ImportFuzzConditions(const std::vector<std::uint8_t>& record,
                          const std::function<void(CGasAdsAnalysisCond&, CStr&, legacy::Record)>& fill,
                          std::uint16_t room) {
    ImportFuzzRoot root;
    CGasAdsAnalysisCond conditions(&root);
    CStr text;
    fill(conditions, text, record);
    const CPressureTable& table = conditions.m_pressureTable;
    if (table.GetRowCount() > room) std::abort();
    for (std::uint16_t r = 0; r < table.GetRowCount(); ++r)
        if (!std::isfinite(table.GetRow(r).GetPointValue(1))) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    ScopedMessageLog log;
    std::vector<std::uint8_t> gas(std::max<std::size_t>(size, 19604), 0);
    std::copy(bytes, bytes + size, gas.begin());
    ImportFuzzRun(gas, [](CGasAdsCollectedData& d, CStr& t, legacy::Record r) { d.FillFromGasDataRecord(t, r); });
    // The record as it stands too: short ones read their missing fields as 0.
    ImportFuzzRun(std::vector<std::uint8_t>(bytes, bytes + size),
                  [](CGasAdsCollectedData& d, CStr& t, legacy::Record r) { d.FillFromGasDataRecord(t, r); });
    ImportFuzzConditions(gas, [](CGasAdsAnalysisCond& c, CStr& t, legacy::Record r) { c.ImportFromGasDataRecord(t, r); },
                         1000 + 3830);
    for (const std::uint8_t kind : {std::uint8_t{1}, std::uint8_t{3}, std::uint8_t{4}}) {
        std::vector<std::uint8_t> block(3072, 0);
        std::copy(bytes, bytes + std::min<std::size_t>(size, block.size()), block.begin());
        block[0] = kind;
        using Fill = void (CGasAdsCollectedData::*)(CStr&, legacy::Record);
        for (const Fill fill : {&CGasAdsCollectedData::FillFromLayoutARecord, &CGasAdsCollectedData::FillFromLayoutARecordEntered,
                                &CGasAdsCollectedData::FillFromLayoutARecordWithPort, &CGasAdsCollectedData::FillFromLayoutBRecord,
                                &CGasAdsCollectedData::FillFromLayoutBRecordEntered})
            ImportFuzzRun(block, [fill](CGasAdsCollectedData& d, CStr& t, legacy::Record r) { (d.*fill)(t, r); });
        // x from the record itself, so that any value (0, NaN, negative) reaches the conversion.
        const double po = static_cast<double>(legacy::F32(block, 2952));
        const auto signedByte = [&](std::size_t at) { return static_cast<std::int8_t>(block[at]); };
        ImportFuzzConditions(block, [&](CGasAdsAnalysisCond& c, CStr& t, legacy::Record r) {
            c.ImportFromLayoutARecord(t, r, static_cast<std::int8_t>(kind), po, signedByte(710), signedByte(201));
        }, 200);
        ImportFuzzConditions(block, [&](CGasAdsAnalysisCond& c, CStr& t, legacy::Record r) {
            c.ImportFromLayoutARecordWithPort(t, r, static_cast<std::int8_t>(kind), po);
        }, 200);
        ImportFuzzConditions(block, [&](CGasAdsAnalysisCond& c, CStr& t, legacy::Record r) {
            c.ImportFromLayoutBRecord(t, r, static_cast<std::int8_t>(kind), po);
        }, 200);
    }
    return 0;
}
