// The sample script job's input dictionary, built from its copies. Worker thread, interpreter
// lock held; no sample object is touched here.

#include <boost/python.hpp>

#include "udr/PyText.h"
#include "udr/SampleScript.h"

namespace py = boost::python;

namespace NGasAds {

namespace {

// The position is the only key a script has here, so the order must stay as it is. Entry 5, the
// adsorption count, splits the five point lists before it: with 12, indexes 0 to 11 are adsorption
// and the rest desorption.
py::list IsothermList(const CPyScript::SData& data) {
    py::list list;
    list.append(ToPyFloatList(data.relativePressures));
    list.append(ToPyFloatList(data.absolutePressures));
    list.append(ToPyFloatList(data.quantitiesAdsorbed));
    list.append(ToPyFloatList(data.quantitiesDosed));
    list.append(ToPyFloatList(data.compressibilityFactors));
    list.append(static_cast<long>(data.adsorptionCount));
    list.append(data.warmFreeSpace);
    list.append(data.coldFreeSpace);
    const auto mass = data.numbers.find("sample mass");
    list.append(mass != data.numbers.end() ? mass->second : 0.0);
    const auto description = data.texts.find("sample description");
    list.append(TextToPy(description != data.texts.end() ? description->second : CStr()));
    return list;
}

py::dict SampleInfo(const CPyScript::SData& data) {
    py::dict info;
    for (const auto& [key, value] : data.numbers) info[Utf8ToPy(key)] = value;
    for (const auto& [key, value] : data.texts) info[Utf8ToPy(key)] = TextToPy(value);
    return info;
}

py::dict ScanData(const CPyScript::SData& data) {
    py::dict scan;
    for (const auto& [key, values] : data.scanNumbers) scan[Utf8ToPy(key)] = ToPyFloatList(values);
    for (const auto& [key, values] : data.scanIntegers) {
        py::list list;
        // Kept unsigned, so values above the signed 64-bit range reach Python as positive
        // integers.
        for (const std::uint64_t value : values) list.append(static_cast<unsigned long long>(value));
        scan[Utf8ToPy(key)] = list;
    }
    for (const auto& [key, values] : data.scanFlags) {
        py::list list;
        // The copy into a bool matters: vector<bool> hands out proxy objects, which have no Python
        // conversion.
        for (const bool value : values) list.append(value);
        scan[Utf8ToPy(key)] = list;
    }
    return scan;
}

py::dict ResultsDict(const SReportResults& results) {
    py::dict dict;
    for (const auto& [key, value] : results.values) dict[Utf8ToPy(key)] = value;
    // A curve is added as [first, second] under its label, and replaces a value of the same key.
    if (!results.first.empty()) {
        py::list pair;
        pair.append(ToPyFloatList(results.first));
        pair.append(ToPyFloatList(results.second));
        dict[TextToPy(results.label)] = pair;
    }
    return dict;
}

} // namespace

bool CPyScript::FillInputData(py::dict& input) {
    // Checked before the input is touched, because the loop indexes both lists with the same i.
    if (m_data.size() != m_results.size()) return false;
    py::dict overlay, sampleInfo, scanData, reportData;
    for (std::size_t i = 0; i < m_data.size(); ++i) {
        const SData& data = *m_data[i];
        const long key = static_cast<long>(i);
        // Data set 0 goes to "Isotherm" and the others to "Overlay" from key 1, while the three
        // other dictionaries start at key 0. Without data sets "Isotherm" is missing, but the rest
        // are present and empty.
        if (i == 0)
            input["Isotherm"] = IsothermList(data);
        else
            overlay[key] = IsothermList(data);
        sampleInfo[key] = SampleInfo(data);
        scanData[key] = ScanData(data);
        py::dict reports;
        // Reports are keyed by name, so of two with the same name the later one stays.
        for (const auto& results : m_results[i])
            if (results) reports[TextToPy(results->name)] = ResultsDict(*results);
        reportData[key] = reports;
    }
    input["Overlay"] = overlay;
    input["ReportData"] = reportData;
    input["SampleInfo"] = sampleInfo;
    input["ScanData"] = scanData;
    py::dict imported;
    // Imported sets are numbered from 1, and a null entry uses up no number.
    long number = 1;
    for (const auto& results : m_imported)
        if (results) imported[number++] = ResultsDict(*results);
    input["Import"] = imported;
    return true;
}

} // namespace NGasAds
