#pragma once
// Reads the result lists a script filled through the vht builders into the program's records,
// on the worker thread with the interpreter's lock held. Entries of the wrong shape are skipped;
// a Python error (a text that cannot be read, a number that is none) leaves as
// boost::python::error_already_set for the run to report.

#include "foundation/CStr.h"

namespace boost::python {
namespace api {
class object;
}
using api::object;
} // namespace boost::python

class CUDRSubReport;

void ReadScriptGraphs(const boost::python::object& graphs, const CStr& namePrefix, CUDRSubReport& output);
void ReadScriptTables(const boost::python::object& tables, const CStr& namePrefix, CUDRSubReport& output);
void ReadScriptSummaries(const boost::python::object& summaries, const CStr& namePrefix, CUDRSubReport& output);
