#pragma once
// The script job of one part slot of a sample's user-defined report. Everything a script may
// read of the report's data sets is copied into the job on the GUI thread; the worker only turns
// the copies into the input dictionary ("Isotherm", "Overlay", "SampleInfo", "ScanData",
// "ReportData", "Import").

#include "report/model/CPressureRange.h"
#include "report/model/SReportResults.h"
#include "udr/CUDRScriptBase.h"
#include "udr/CUDRType.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class GAD;
class GADList;

namespace NGasAds {

class CPyScript : public CUDRScriptBase {
public:
    // One data set as the script sees it.
    struct SData {
        std::vector<double> relativePressures;
        std::vector<double> absolutePressures;
        std::vector<double> quantitiesAdsorbed;
        std::vector<double> quantitiesDosed;
        std::vector<double> compressibilityFactors;
        std::int32_t adsorptionCount = 0;  // selected rows of the adsorption branch
        double warmFreeSpace = 0.0;
        double coldFreeSpace = 0.0;
        std::map<std::string, double> numbers;
        std::map<std::string, CStr> texts;
        std::map<std::string, std::vector<double>> scanNumbers;
        std::map<std::string, std::vector<std::uint64_t>> scanIntegers;
        std::map<std::string, std::vector<bool>> scanFlags;
    };

    // Copies n data sets of the list (an entry without a sample is skipped), the referenced
    // reports' results of each and the imported distributions of the first data set's sample.
    CPyScript(std::shared_ptr<CUDRSubReport> output, const CStr& name, const ReferencedReports& referenced,
              const CPressureRange& range, const GADList& list, std::int16_t count, const CStr& script);
    ~CPyScript() override;

    CStr GetDataType() const override { return CStr(u"Physisorption"); }
    // False, and nothing added, when the per-data-set lists differ in length.
    bool FillInputData(boost::python::dict& input) override;

    const std::vector<std::shared_ptr<SData>>& GetSampleData() const { return m_data; }
    const std::vector<std::vector<std::shared_ptr<SReportResults>>>& GetReportResults() const { return m_results; }
    const std::vector<std::shared_ptr<SReportResults>>& GetImportedData() const { return m_imported; }

    // The data set's copy with the points the range selects.
    static std::shared_ptr<SData> MakeSampleData(const GAD& dataSet, const CPressureRange& range);

private:
    std::vector<std::shared_ptr<SData>> m_data;
    std::vector<std::vector<std::shared_ptr<SReportResults>>> m_results;
    std::vector<std::shared_ptr<SReportResults>> m_imported;
};

// The cold part of the analysis free space from the warm and cold free spaces and the ambient
// and analysis temperatures.
double ColdPartOfFreeSpace(double warm, double cold, double ambientTemperature, double analysisTemperature);

} // namespace NGasAds
