// Feeds fuzzed bytes to the schedule report readers: list streams (log and data records
// inside, with their one-dimensional statistics items), a lone data report, a lone
// one-dimensional statistics record of any version, a show-if record, and the number-pair reader.

#include "foundation/TextStreamSearch.h"
#include "scriptreports/CScrRpt1DStat.h"
#include "scriptreports/CScrRptData.h"
#include "scriptreports/CScrRptItem.h"
#include "scriptreports/CScrRptLog.h"
#include "scriptreports/RegisterScheduleReports.h"
#include "schedule/document/CScrRptList.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (RegisterScheduleReports(), true);
    (void)registered;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::istringstream in(bytes);
        CScrRptList list(1);
        if (list.ReadFromStream(in)) {
            std::ostringstream out;
            list.WriteToStream(out);
        }
    }
    {
        std::istringstream in(bytes);
        CScrRptData report(1);
        report.ReadFromStream(in);
    }
    {
        std::istringstream in(bytes);
        CScrRptLog report;
        report.ReadFromStream(in);
    }
    {
        std::istringstream in(bytes);
        CScrRpt1DStat item(1);
        if (item.ReadFromStream(in)) {
            std::ostringstream out;
            item.WriteToStream(out);
        }
    }
    {
        std::istringstream in(bytes);
        CScrShowIfData showIf(1);
        showIf.ReadFromStream(in);
    }
    {
        std::istringstream in(bytes);
        std::vector<double> xs, ys;
        ReadNumberPairs(in, xs, ys, 1000, -1);
    }
    return 0;
}
