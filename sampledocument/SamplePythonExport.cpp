// The sample's values and adsorption isotherm as a Python dictionary for user-defined reports.
// The only translation unit of the sample document that sees Boost.Python.

#include <boost/python.hpp>

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/CPressureData.h"
#include "reporttypebase/GAD.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsSample.h"

namespace {

// Texts go over as UTF-8, which is what Boost.Python decodes a char* as; the narrow code page
// would throw on any character outside ASCII.
boost::python::object ExportText(const CStr& text) {
    const std::string utf8 = text.ToUtf8();
    return boost::python::object(boost::python::handle<>(PyUnicode_FromStringAndSize(utf8.data(), static_cast<Py_ssize_t>(utf8.size()))));
}

} // namespace

void CGasAdsSample::ExportToPython(boost::python::dict& dictionary) {
    namespace py = boost::python;
    const CSampleInformationBase* info = GetSampleInformation();
    dictionary["sample description"] = ExportText(info ? info->GetUserValue(1) : CStr());
    dictionary["sample mass"] = py::object(info ? info->GetSampleMass().Get() : 0.0);
    dictionary["analysis gas"] = ExportText(m_adsorptive ? m_adsorptive->GetSecondName() : CStr());
    dictionary["average temperature"] = py::object(m_collected ? m_collected->GetAnalysisTemperature() : 0.0);
    dictionary["model id"] = ExportText(m_collected ? m_collected->GetModelId() : CStr());
    dictionary["serial number"] = ExportText(m_collected ? m_collected->GetSerialNumber() : CStr());
    dictionary["port number"] = py::object(static_cast<unsigned long>(m_collected ? m_collected->GetPortNumber() : 0));
    if (!m_collected) return;
    GAD record(this);
    if (m_collected->GetIsothermData(record) != 0) return;
    py::list relative;
    py::list absolute;
    py::list quantity;
    const std::uint16_t rows = std::min<std::uint16_t>(record.adsorptionCount, record.points.GetRowCount());
    for (std::uint16_t i = 0; i < rows; ++i) {
        const CPressureData& row = record.points.GetRow(i);
        quantity.append(row.GetPointValue(4));
        relative.append(row.GetPointValue(1));
        absolute.append(row.GetPointValue(0));
    }
    dictionary["relative pressure"] = relative;
    dictionary["absolute pressure"] = absolute;
    dictionary["quantity adsorbed"] = quantity;
}
