// Feeds fuzzed bytes to the schedule report readers: list streams (log and data records
// inside, with their items), a lone data report, lone table, graph, histogram, one- and
// two-dimensional statistics records, summary variables, sub-reports and summary reports of any version, a
// show-if record, the number-pair reader, and the bytes as a formula parsed and evaluated over
// two variables.

#include "foundation/TextStreamSearch.h"
#include "foundation/CStr.h"
#include "foundation/SymExpressionParser.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/document/CScrCollectedData.h"
#include "scriptreports/CScrRpt1DStat.h"
#include "scriptreports/CScrRpt2DStat.h"
#include "scriptreports/CScrRptSummary.h"
#include "scriptreports/CScrRptSummaryVar.h"
#include "scriptreports/CScrRptGraph.h"
#include "scriptreports/CScrRptHistogram.h"
#include "scriptreports/CScrRptTable.h"
#include "scriptreports/CScrSummarySubRpt.h"
#include "scriptreports/CScrRptData.h"
#include "scriptreports/CScrRptItem.h"
#include "scriptreports/CScrRptLog.h"
#include "scriptreports/RegisterScheduleReports.h"
#include "schedule/document/CScrRptList.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The fuzzer calls this many times in one process. Each block opens a stream of its own from the
// first byte, so every reader sees the whole input, wherever the one before it stopped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The comma expression registers the report kinds on the first call; later calls skip it.
    static const bool registered = (RegisterScheduleReports(), true);
    (void)registered;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::istringstream in(bytes);
        CScrRptList list(1);
        // What the reader accepts must also be writable. The written bytes aren't compared with
        // the input: a fault shows as a crash or a sanitizer report.
        if (list.ReadFromStream(in)) {
            std::ostringstream out;
            list.WriteToStream(out);
        }
    }
    {
        // Read without the list's framing around it, so the input's first byte is already the
        // record's own and mutations reach its fields directly.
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
        // The statistics items store their limits and texts in fixed arrays, so short input can
        // end in the middle of one; a record that reads to its end is written back.
        std::istringstream in(bytes);
        CScrRpt1DStat item(1);
        if (item.ReadFromStream(in)) {
            std::ostringstream out;
            item.WriteToStream(out);
        }
    }
    {
        std::istringstream in(bytes);
        CScrRptTable item(1);
        if (item.ReadFromStream(in)) {
            std::ostringstream out;
            item.WriteToStream(out);
        }
    }
    {
        std::istringstream in(bytes);
        CScrRptGraph item(1);
        if (item.ReadFromStream(in)) {
            std::ostringstream out;
            item.WriteToStream(out);
        }
    }
    {
        std::istringstream in(bytes);
        CScrRptHistogram item(1);
        if (item.ReadFromStream(in)) {
            std::ostringstream out;
            item.WriteToStream(out);
        }
    }
    {
        std::istringstream in(bytes);
        CScrRpt2DStat item(1);
        if (item.ReadFromStream(in)) {
            std::ostringstream out;
            item.WriteToStream(out);
        }
    }
    {
        std::istringstream in(bytes);
        // Made without a data set list, so reading and writing a variable have to work with a null
        // one.
        CScrRptSummaryVar variable(1, nullptr, nullptr);
        if (variable.ReadFromStream(in)) {
            std::ostringstream out;
            variable.WriteToStream(out);
        }
    }
    {
        std::istringstream in(bytes);
        CScrSummarySubRpt sub(1, nullptr, nullptr);
        if (sub.ReadFromStream(in)) {
            std::ostringstream out;
            sub.WriteToStream(out);
        }
    }
    {
        // Counts up to 2^32 - 1 over a short body must stop at the first failed element.
        std::istringstream in(bytes);
        CScrRptSummary summary(1);
        if (summary.ReadFromStream(in)) {
            std::ostringstream out;
            summary.WriteToStream(out);
        }
    }
    {
        // Variable a over a set with two records, b over a set the schedule lacks.
        static SScrDataSetList sets(1);
        // The sets, records and variables are static because the variables point at the sets. They
        // are built on the first input and shared by all later ones.
        static CScrCollectedData collected(nullptr);
        static std::vector<std::unique_ptr<CScrRptSummaryVar>> variables = [] {
            // One parameter in the set, and one value in each point added to its table below.
            sets.Add(CStr(u"Set"))->parameters = {0};
            // Two points one minute apart, both with the value 2.5.
            for (std::uint32_t t : {0u, 60000u}) {
                std::ostringstream point;
                point.write(reinterpret_cast<const char*>(&t), 4);
                const float v = 2.5F;
                point.write(reinterpret_cast<const char*>(&v), 4);
                const std::string p = point.str();
                collected.GetTable(0).AddPoint(reinterpret_cast<const unsigned char*>(p.data()), 1);
            }
            std::vector<std::unique_ptr<CScrRptSummaryVar>> list;
            for (const char16_t* name : {u"a", u"b"}) {
                list.push_back(std::make_unique<CScrRptSummaryVar>(1, nullptr, &sets));
                list.back()->name = CStr(name);
                list.back()->dataSetName = CStr(name[0] == u'a' ? u"Set" : u"Gone");
            }
            // The last variable is b, so the one whose set is missing also takes the
            // two-dimensional path.
            list.back()->statisticMode = CScrRptSummaryVar::TwoDimensional;
            return list;
        }();
        // The cut to 256 bytes bounds the work and the nesting depth a single input can ask for.
        // Parsing through c_str() ends at the first zero byte, so the bytes "a", 0, "b" are parsed
        // as the formula a.
        const std::string formula = bytes.substr(0, std::min<std::size_t>(bytes.size(), 256));
        // New for each input, so no values or errors of an earlier formula are left in it.
        CSymExpressionContextScrFormula context(1, variables, &sets, &collected);
        bool error = false;
        CStr messages;
        const CSymExpression expression = ParseSymExpression(formula.c_str(), context, error, messages);
        // A formula that didn't parse isn't evaluated. The error text and the value lines below
        // are still asked for, which covers them with a context that was never evaluated as well.
        if (!error) expression.Evaluate(&context, error);
        CStr text;
        context.AppendErrorText(text);
        for (std::size_t i = 0; i < context.GetValues().size(); ++i) context.FormatValueLine(i);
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
    // libFuzzer expects 0 from an input that was run; it may then keep it in the corpus.
    return 0;
}
