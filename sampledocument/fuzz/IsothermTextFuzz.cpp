// Fuzzes isotherm text import: the bytes are the text, imported into collected data whose
// conditions give a Po and a free space, so accepted points reach the calculation. No input may
// crash, and no amount or relative pressure stored may be NaN or infinite.

#include "conditions/CGasCollFreespace.h"
#include "conditions/CGasCollPoAndT.h"
#include "conditions/CGasCollPressTable.h"
#include "datafiles/CCoordSubset.h"
#include "foundation/LogDispatch.h"
#include "sampledocument/CGasAdsCollectedData.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

class IsothermFuzzRoot : public CCoordSubset {
public:
    std::uint16_t GetSubsetId() const override { return 300; }
    void Reset() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScopedMessageLog log;
    IsothermFuzzRoot root;
    CGasAdsCollectedData collected(&root);
    CGasCollPoAndT& po = collected.GetPoAndTSection();
    po.m_poSource = PoEntered;
    po.m_enteredPo.Set(760.0);
    po.SetBathTemperature(DBathTemp(77.35));
    CGasCollFreespace& fs = collected.GetFreeSpaceSection();
    fs.m_type = FreeSpaceEntered;
    fs.SetEnteredFreeSpace(40.0, 15.0);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const int read = collected.ImportIsothermText(in, nullptr);
    const CPressureTable& rows = collected.GetPortData().GetPoints();
    if (read < 0 || rows.GetRowCount() > read) std::abort();
    for (std::uint16_t r = 0; r < rows.GetRowCount(); ++r)
        for (std::uint32_t c : {1u, 4u})
            if (!std::isfinite(rows.GetRow(r).GetPointValue(c))) std::abort();
    return 0;
}
