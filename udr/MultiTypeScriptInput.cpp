// The multi-type document's input: "notify" and "control". Worker thread, interpreter lock held.

#include <boost/python.hpp>

#include "udr/CMultiTypeUDR.h"
#include "udr/PyText.h"

namespace py = boost::python;

namespace NMultiType {

bool CScript::FillInputData(py::dict& input) {
    py::dict notify;
    notify["save directory"] = TextToPy(m_Notify.saveDirectory);
    notify["save name"] = TextToPy(m_Notify.saveName);
    notify["do read state"] = m_Notify.readState;
    notify["do write state"] = m_Notify.writeState;
    notify["do print"] = m_Notify.print;
    input["notify"] = notify;
    // The kept values are data: a literal, never evaluated. Values that do not read as a list
    // are dropped, and the script runs on its own defaults.
    py::object control = py::list();
    try {
        py::object value = py::import("ast").attr("literal_eval")(TextToPy(m_ControlValues));
        if (PyList_Check(value.ptr())) control = value;
    } catch (const py::error_already_set&) {
        PyErr_Clear();
    }
    input["control"] = control;
    return true;
}

} // namespace NMultiType
