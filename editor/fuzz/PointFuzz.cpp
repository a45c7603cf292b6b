// Fuzzes the point value and the point table readers: any bytes must neither crash nor
// over-allocate. A point that reads writes back to the same 18 bytes but for its first word
// (always 2); a failed read leaves it at (0, 0). A table that reads writes back to what it read
// but for the reserved word and the points' first words.

#include "editor/grid/CVHPoint.h"
#include "foundation/TDynamicTableDC.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void FuzzPoint(const std::string& bytes) {
    std::istringstream in(bytes);
    CVHPoint point(1.0, 2.0);
    if (point.Read(in)) {
        std::ostringstream out;
        if (!point.Write(out) || out.str().size() != 18) std::abort();
        std::string expected = bytes.substr(0, 18);
        expected[0] = 2;
        expected[1] = 0;
        if (out.str() != expected) std::abort();
        if (!SameBits(point.At(0), point.X()) || !SameBits(point.At(-1), point.Y())) std::abort();
    } else if (point.X() != 0.0 || point.Y() != 0.0) {
        std::abort();  // a short read leaves (0, 0)
    }
}

void FuzzTable(const std::string& bytes) {
    std::istringstream in(bytes);
    TDynamicTableDC<CVHPoint, 0, 1> table;
    if (!table.ReadFromStream(in)) return;
    std::ostringstream out;
    if (!table.WriteToStream(out)) std::abort();
    // Read back, the written table is the same table.
    std::istringstream again(out.str());
    TDynamicTableDC<CVHPoint, 0, 1> copy;
    if (!copy.ReadFromStream(again) || copy.GetCount() != table.GetCount()) std::abort();
    for (std::uint16_t i = 0; i < table.GetCount(); ++i)
        if (!SameBits(copy[i].X(), table[i].X()) || !SameBits(copy[i].Y(), table[i].Y())) std::abort();
    std::ostringstream twice;
    if (!copy.WriteToStream(twice) || twice.str() != out.str()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    FuzzPoint(bytes);
    FuzzTable(bytes);
    return 0;
}
