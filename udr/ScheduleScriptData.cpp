// The schedule's data as the service-test functions of vht hand them to a script. Worker thread,
// interpreter lock held; the data were copied on the GUI thread.

#include <boost/python.hpp>

#include "udr/CScrRptUDR.h"
#include "udr/PyText.h"

namespace py = boost::python;

namespace {

// Single-precision values become Python floats.
py::list ToFloatList(const std::vector<float>& values) {
    py::list list;
    for (float value : values) list.append(static_cast<double>(value));
    return list;
}

} // namespace

bool NScr::CPyScript::AddScheduleData(py::dict& input) {
    py::dict dataSets;
    if (m_pData) {
        for (const SScheduleData::SDataSet& set : m_pData->dataSets) {
            py::dict variables;
            for (const SScheduleData::SVariable& variable : set.variables) {
                py::dict entry;
                entry["value"] = ToFloatList(variable.values);
                entry["name"] = TextToPy(variable.name);
                entry["format"] = TextToPy(variable.format);
                entry["unit"] = TextToPy(variable.unit);
                variables[Utf8ToPy(variable.key)] = entry;
            }
            py::dict entry;
            entry["time"] = ToFloatList(set.times);
            entry["var"] = variables;
            dataSets[TextToPy(set.name)] = entry;
        }
    }
    py::list log;
    if (m_pData)
        for (const auto& [seconds, text] : m_pData->log)
            log.append(py::make_tuple(static_cast<long long>(seconds), TextToPy(text)));
    input["krx-datasets"] = dataSets;
    input["krx-log"] = log;
    return true;
}
