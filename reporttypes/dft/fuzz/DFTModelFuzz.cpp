// Fuzzes the DFT readers of outside bytes. The first byte picks one:
//   0 a model file (header of any version byte, counts, grid and kernel)
//   1 a model-choice record of any version
//   2 a smoothing record of any version
// None may crash, read outside the bytes or allocate what a count claims without the bytes
// behind it. Whatever reads is written back, read again and written again to the same bytes.

#include "reporttypes/dft/models/CDFTModel.h"
#include "reporttypes/dft/models/CDFTModelSpec.h"
#include "reporttypes/dft/models/CDFTRegularization.h"
#include "reporttypes/dft/models/DFTModelFileWriter.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

std::string WriteModel(std::uint8_t version, const CDFTModel& model) {
    std::ostringstream out;
    WriteDFTModelFile(out, version, model.GetHeader(), model.GetRhoMin(), model.GetPressures(), model.GetGrid(),
                      model.GetKernel());
    return out.str();
}

template <class Record>
void RoundTrip(const std::string& bytes) {
    std::istringstream in(bytes);
    Record record;
    if (!record.ReadFromStream(in)) return;
    std::ostringstream first;
    Require(record.WriteToStream(first));
    Record again;
    std::istringstream back(first.str());
    Require(again.ReadFromStream(back));
    std::ostringstream second;
    Require(again.WriteToStream(second));
    Require(first.str() == second.str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0: {
        std::istringstream in(bytes);
        CDFTModel model(in);
        if (!model.IsValid() || bytes.empty()) break;
        const auto version = static_cast<std::uint8_t>(bytes[0]);
        const std::string first = WriteModel(version, model);
        std::istringstream back(first);
        CDFTModel again(back);
        // A lenient first read can keep a header the writer does not reproduce exactly; what is
        // read back must then write the same bytes again.
        if (!again.IsValid()) break;
        Require(WriteModel(version, again) == first);
        // Matching never reads outside the kernel, whatever its numbers.
        again.MatchIsotherm({0.01, 0.1, 0.5, 0.9}, {1.0, 2.0, 3.0, 4.0});
        break;
    }
    case 1: RoundTrip<CDFTModelSpec>(bytes); break;
    default: RoundTrip<CDFTRegularization>(bytes); break;
    }
    return 0;
}
