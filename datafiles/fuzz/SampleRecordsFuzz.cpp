// Fuzzes the sample records: the first byte picks the reader (information, mass, log, log
// chunk, numbering), the rest is its section, version byte first. No input may crash, read
// past its bytes or allocate ahead of them, and whatever reads must write and read back to the
// same bytes; a log read from memory must read as it does from a stream.

#include "datafiles/CSampleInformationBase.h"
#include "datafiles/CSampleLog.h"
#include "datafiles/CSampleMass.h"
#include "datafiles/NewSampleIDControl.h"
#include "foundation/BinaryStream.h"
#include "foundation/LogDispatch.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

class Root : public CCoordSubset {
public:
    std::uint16_t GetSubsetId() const override { return 300; }
    void Reset() override {}
};

class Info : public CSampleInformationBase {
public:
    explicit Info(CCoordSubset* sample) : CSampleInformationBase(sample) {}
    std::uint16_t GetSubsetId() const override { return 301; }
};

// Reads `bytes`; when that succeeds, the written form must read back and write the same again.
void CheckRoundTrip(CDataContainer& first, CDataContainer& second, const std::string& bytes) {
    std::istringstream in(bytes);
    if (!first.ReadFromStream(in)) return;
    std::ostringstream out;
    if (!first.WriteToStream(out)) return;
    std::istringstream again(out.str());
    if (!second.ReadFromStream(again)) std::abort();
    std::ostringstream out2;
    second.WriteToStream(out2);
    if (out2.str() != out.str()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    ScopedMessageLog log;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    Root root;
    switch (data[0] % 5) {
    case 0: {
        Info a(&root), b(&root);
        CheckRoundTrip(a, b, bytes);
        break;
    }
    case 1: {
        CSampleMass a, b;
        CheckRoundTrip(a, b, bytes);
        break;
    }
    case 2: {
        CSampleLog a(&root), b(&root);
        CheckRoundTrip(a, b, bytes);
        // Bytes in memory are read without the stream's field reads: same outcome, same entries.
        CSampleLog fromStream(&root), fromMemory(&root);
        std::istringstream in(bytes);
        CMemoryInBuf buf(bytes.data(), bytes.data() + bytes.size());
        std::istream memory(&buf);
        const bool ok = fromStream.ReadFromStream(in);
        if (fromMemory.ReadFromStream(memory) != ok) std::abort();
        if (fromStream.GetEntryCount() != fromMemory.GetEntryCount()) std::abort();
        for (std::size_t i = 0; i < fromStream.GetEntryCount(); ++i) {
            const CSampleLogItem &x = fromStream.GetEntries()[i], &y = fromMemory.GetEntries()[i];
            if (x.time != y.time || x.text.Str() != y.text.Str()) std::abort();
        }
        if (ok && in.tellg() != memory.tellg()) std::abort();
        break;
    }
    case 3: {
        CSampleLog parent(&root);
        CSampleLogSubset chunk(&parent, 0);
        std::istringstream in(bytes);
        chunk.ReadFromStream(in);
        if (parent.GetEntryCount() > bytes.size()) std::abort();  // every entry costs bytes
        break;
    }
    default: {
        NewSampleIDControl a, b;
        CheckRoundTrip(a, b, bytes);
        break;
    }
    }
    return 0;
}
