#pragma once
// The report options of a gas-adsorption sample (section 304 of sample and method files) and
// the "*.RPO" document: the base part (selection, comment, option word, overlays, the report
// types), the thermal-transpiration switch with its tube inside diameter, and the imported
// pore-data sets. Every report type of the list keeps its settings in a section of its own.

#include "report/model/CReportOptionsBase.h"
#include "sample/CImportedPoreDataSet.h"

#include <cstdint>

class CAdsorptiveDataSubset;
class CFileSpec;
class CLabelValueTable;

class CReportOptionsSubset : public CReportOptionsBase {
public:
    static constexpr std::uint16_t kSectionId = 304;
    static constexpr std::uint8_t kVersion = 4;
    static constexpr double kDefaultTubeDiameter = 9.53;
    static constexpr ReportID kSummaryId = static_cast<ReportID>(100);
    static constexpr ReportID kHKId = static_cast<ReportID>(108);
    static constexpr ReportID kUserDefinedId = static_cast<ReportID>(124);
    static constexpr std::int32_t kFeatureHighPressure = 8208;

    // The document on its file; `registry` is the report list of file type 300.
    CReportOptionsSubset(const CFileSpec& spec, std::int32_t mode, const CReportListBase& registry);
    // A section of `parent`'s document.
    CReportOptionsSubset(CCoordSubset* parent, const CReportListBase& registry);
    ~CReportOptionsSubset() override;

    std::uint16_t GetSubsetId() const override { return kSectionId; }
    // The base save, then, for a document, its attributes; the base's answer.
    int SaveToFile(CSubsetFile* file) override;

    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    // The version-1 body.
    bool ReadLegacyBody(std::istream& in);

    double GetTubeDiameter() const { return m_tubeDiameter; }
    // Only 1.0 to 12.0 inclusive is taken.
    void SetTubeDiameter(double diameter);
    std::uint16_t GetThermalTranspiration() const { return m_thermalTranspiration; }
    void SetThermalTranspiration(std::uint16_t on) { m_thermalTranspiration = on; }
    CImportedPoreDataSetList& GetImportedPoreData() { return m_poreData; }
    const CImportedPoreDataSetList& GetImportedPoreData() const { return m_poreData; }

    // Mode 2 and the main frame's selector flags of sample files (7 without a main frame).
    void ConfigureOverlaySelection();
    // The Horvath-Kawazoe parameters, the summary and the user-defined range follow the new
    // analysis adsorptive.
    void OnAdsorptiveChanged(const CAdsorptiveDataSubset& adsorptive);

private:
    friend void RegisterReportOptionsDescriptors();
    // Its fields are bound to the switch and the diameter.
    friend class CGasAdsReportOptEditor;
    void Construct(const CReportListBase& registry);

    double m_tubeDiameter = kDefaultTubeDiameter;
    std::uint16_t m_thermalTranspiration = 0;
    CImportedPoreDataSetList m_poreData;
};

// Member tables of the report options, their overlay list and the imported pore data. Called
// from start-up (and tests); again changes nothing.
void RegisterReportOptionsDescriptors();
// The report-options document ("*.RPO", data-object type 304) over the report list of sample
// files, until the report-options editor's document takes its place.
CCoordSubset* CreateReportOptionsDocument(const CFileSpec& spec, std::int32_t mode);
void RegisterReportOptionsType();
