// Fuzzes the Po point table reader: any bytes must neither crash nor over-allocate; a table
// that reads writes back to the same bytes (the reserved word as 0); a failed read leaves it
// empty. Each table is then read as a measured Po series (minutes times 60000, an empty table
// as one entered Po at time 0), whose Po at any time lies between the smallest and largest
// reading.

#include "conditions/CMeasuredPo.h"
#include "conditions/PoTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream in(bytes);
    PoTable table;
    if (table.ReadFromStream(in)) {
        std::ostringstream out;
        if (!table.WriteToStream(out)) std::abort();
        // A read table writes back unchanged but for the reserved word after the count.
        std::string expected = bytes.substr(0, static_cast<std::size_t>(in.tellg()));
        expected[3] = expected[4] = 0;
        if (out.str() != expected) std::abort();
    } else if (bytes.size() > 0 && static_cast<unsigned char>(bytes[0]) == 1 && table.GetCount() != 0) {
        std::abort();  // a failed body leaves the table empty
    }
    if (size > 0) {
        const std::uint16_t count = table.GetCount();
        const bool refused = !table.SetPoint(data[size - 1] == 0xFF ? 0xFFFF : data[size - 1], 755.0, 3);
        if (refused != (data[size - 1] == 0xFF) || (refused && table.GetCount() != count)) std::abort();
    }

    CNumVector<double> values(table.GetCount());
    CNumVector<std::uint32_t> times(table.GetCount());
    for (std::uint16_t i = 0; i < table.GetCount(); ++i) {
        values[i] = table[i].m_Po;
        times[i] = table[i].m_Minutes * 60000u;
    }
    if (values.IsEmpty()) {
        values = CNumVector<double>(1);
        values[0] = 760.0;
        times = CNumVector<std::uint32_t>(1);
    }
    const CMeasuredPo po(values, times, 77.35, 295.0);
    const bool finite = std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
    const double lo = *std::min_element(values.begin(), values.end());
    const double hi = *std::max_element(values.begin(), values.end());
    // Rounding scales with the largest magnitude; a spread that overflows once multiplied by a
    // span of minutes (up to 2^32 ms) has no bounds to keep.
    const double slack = 1e-9 * std::max(std::fabs(lo), std::fabs(hi));
    const bool bounded = finite && std::isfinite((hi - lo) * 1e5);
    auto check = [&](std::uint32_t t) {
        const double v = po.GetPoAt(t);
        if (bounded && !(v >= lo - slack && v <= hi + slack)) std::abort();
    };
    // A sample of the reading times keeps long tables fast (each look-up walks the series).
    const std::uint32_t step = std::max<std::uint32_t>(1, times.GetCount() / 32);
    for (std::uint32_t i = 0; i < times.GetCount(); i += step) {
        const std::uint32_t t = times[i];
        check(t);
        check(t + 30000);
        if (t > 0) check(t - 1);
    }
    check(0);
    check(0xFFFFFFFFu);
    (void)po.GetPo();
    return 0;
}
