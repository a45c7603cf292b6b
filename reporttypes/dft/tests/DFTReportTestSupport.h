#pragma once
// A sample with a DFT kind in its report options and an isotherm, installed synthetic models,
// and the byte pieces of the DFT report records.

#include "report/model/CGraphAxisOptions.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/dft/models/CDFTModelList.h"
#include "reporttypes/dft/report/CDFTReportType.h"
#include "reporttypes/dft/tests/DFTTestSupport.h"
#include "reporttypes/surface/tests/SurfaceTestSupport.h"

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

template <class T>
std::string DFTWrite(const T& object) {
    std::ostringstream out;
    object.WriteToStream(out);
    return out.str();
}

template <class T>
bool DFTRead(T& object, const std::string& bytes) {
    std::istringstream in(bytes);
    return object.ReadFromStream(in);
}

// The installed model list for a test's scope.
class ScopedDFTModels {
public:
    ScopedDFTModels() { CDFTModelList::Instance().clear(); }
    ~ScopedDFTModels() { CDFTModelList::Instance().clear(); }
    void Add(const CDFTModelSpecBase& header) {
        auto entry = std::make_unique<CDFTModelSpec>();
        entry->Assign(header);
        entry->m_modelFile = header.m_modelFile;
        entry->m_headerRead = header.m_headerRead;
        CDFTModelList::Instance().push_back(std::move(entry));
    }
};

// A sample whose report options hold one DFT kind; data sets over its collected rows.
template <class Kind>
class DFTSample {
public:
    DFTSample() : kind(std::make_unique<Kind>(&sample.options)) { sample.kinds.Append(kind.get()); }
    ~DFTSample() { sample.kinds.RemoveAll(); }

    void SetRows(const std::vector<std::pair<double, double>>& rows, std::uint16_t adsorption) {
        sample.SetRows(rows);
        sample.adsorptionCount = adsorption;
        sample.desorptionCount = static_cast<std::uint16_t>(rows.size() - adsorption);
    }
    // `count` data sets over the sample (the first the sample's own).
    void Fill(GADList& list, std::size_t count = 1, const char16_t* gas = u"N2", double temperature = 77.0) {
        for (std::size_t i = 0; i < count; ++i) {
            auto dataSet = std::make_unique<GAD>(&sample);
            sample.FillDataSet(*dataSet);
            dataSet->gasName = gas;
            dataSet->analysisTemperature = temperature;
            list.Append(std::move(dataSet));
        }
    }

    TestSample sample{std::initializer_list<std::pair<ReportID, bool>>{}};
    std::unique_ptr<Kind> kind;
};
