// Fuzzes the text import of imported pore data: byte 0 bit 0 picks a list of 0 or 24 sets,
// the rest is the text. The list never holds more than 25 sets, every set's name stays within
// a line and its numbers are finite, and nothing crashes.

#include "reporttypes/mesopore/imported/ImportedPoreData.h"
#include "sample/CImportedPoreDataSet.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

bool Finite(const CNumVector<double>& values) {
    for (std::uint32_t i = 0; i < values.GetCount(); ++i)
        if (!std::isfinite(values[i])) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    CImportedPoreDataSetList list;
    if (data[0] & 1) {
        for (int i = 0; i < 24; ++i) {
            std::istringstream seed("S (A, cm3/g, Incremental)\n2 1\n1 2\n");
            CStr report;
            ImportFromStream(list, seed, report, CStr(u"seed"));
        }
        if (list.GetSize() != 24) std::abort();
    }
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1),
                          std::ios::in | std::ios::binary);
    CStr report;
    const std::size_t before = list.GetSize();
    const int imported = ImportFromStream(list, in, report, CStr(u"fuzz"));
    if (list.GetSize() > CImportedPoreDataSetList::kMaxDataSets) std::abort();
    if (imported < 0 || before + static_cast<std::size_t>(imported) != list.GetSize()) std::abort();
    for (const CImportedPoreDataSet& set : list) {
        if (set.m_name.Str().size() > 999) std::abort();
        if (!Finite(set.m_boundaries) || !Finite(set.m_values) || !std::isfinite(set.m_startValue) ||
            !std::isfinite(set.m_endValue))
            std::abort();
        if (set.m_boundaries.GetCount() != set.m_values.GetCount() + 1) std::abort();
    }
    return 0;
}
