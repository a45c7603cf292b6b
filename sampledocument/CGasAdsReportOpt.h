#pragma once
// The report options of a gas-adsorption sample or method (section 304) and the "*.RPO"
// document: the data and record are CReportOptionsSubset's; this adds the options page, the
// thermal-transpiration rows of the settings listing and the imports of report selections from
// older instruments' data.

#include "conditions/LegacyRecord.h"
#include "sample/CReportOptionsSubset.h"

class CompanionImport;
class CContainer;

class CGasAdsReportOpt : public CReportOptionsSubset {
public:
    static constexpr std::int32_t kFeatureTranspiration = 8212;
    // Offsets of the gas-data record (19604 bytes) that select report kinds.
    static constexpr std::size_t kGdBET = 8296, kGdLangmuir = 8297, kGdTPlot = 8299;
    static constexpr std::size_t kGdPoreSize = 8349, kGdPoreBranches = 8372;

    // A section of `owner`'s document on the report list of sample files.
    CGasAdsReportOpt(const CReportListBase& registry, CCoordSubset* owner);
    // The "*.RPO" document.
    CGasAdsReportOpt(const CFileSpec& spec, std::int32_t mode, const CReportListBase& registry);
    ~CGasAdsReportOpt() override;

    // The options page (template 5110); 0 when the template cannot be made.
    int CreateEditors(CContainer* container) override;
    // The options page in a modal dialog; Cancel puts the options and their kinds' settings back.
    bool RunDialog() override;
    // With feature 8212: the transpiration switch and, while it is on, the tube diameter.
    void AddSettingsRows(CLabelValueTable& table) const override;
    // A version-1 record starts a legacy read: the legacy summary marks start from nothing.
    bool ReadBody(std::istream& in) override;

    // Each import clears the selection, selects what the older data say and lets every report
    // kind that keeps older settings take its own. Bytes outside the given view read as 0.
    void ImportFromGasDataRecord(CStr& message, legacy::Record record);
    // `title` is a narrow (Windows-1252) field, read up to its zero byte or its end.
    void ImportFromLayoutA(CStr& message, legacy::Record title, legacy::Record block, const CStr& adsorptive);
    void ImportFromLayoutB(CStr& message, legacy::Record title, legacy::Record block, const CStr& adsorptive);
    void ImportFromCompanionFile(CStr& message, const CompanionImport& companion);
};

// The "*.RPO" document over the report list of sample files; null when none is registered.
CCoordSubset* CreateGasAdsReportOpt(const CFileSpec& spec, std::int32_t mode);
// The member table (text 3437, the base's members). Again changes nothing.
void RegisterGasAdsReportOptDescriptors();
