#pragma once
// The gas-adsorption sample document ("*.SMP", section 300) and the method document ("*.MTH",
// section 338): one object per section of the container file, made, wired, saved and loaded in
// one fixed order. The method is the same document with its sample-ID template saved first.

#include "datafiles/CSampleBase.h"
#include "reporttypebase/IGADSample.h"

#include <cstdint>
#include <functional>
#include <vector>

class CAnalysisCondAdsorptiveData;
class CDegasCond;
class CGasAdsAnalysisCond;
class CGasAdsCollectedData;
class CGasAdsSmpInfo;
class CReportOptionsSubset;
class CSampleTube;
class CContainer;
class CExportOptions;
class CReportDataItemBase;
class CReportPageData;
namespace boost::python {
class dict;
}
namespace ui {
class Window;
}

class CGasAdsSample : public CSampleBase, public IGADSample {
public:
    static constexpr std::uint16_t kSectionId = 300;
    static constexpr std::uint16_t kDegasSectionId = 725;
    static constexpr std::uint16_t kStatusNew = 8;
    static constexpr std::int32_t kFeatureOldConversions = 1031;
    static constexpr std::int32_t kFeatureKeepPoSource = 1048;

    CGasAdsSample(const CFileSpec& spec, std::int32_t mode);
    ~CGasAdsSample() override;

    // Re-reads the own record (reload) or only attaches; then the older application names'
    // fix-ups and the adsorptive's compressibility.
    void InitialiseAfterOpen(bool reload);

    std::uint16_t GetSubsetId() const override { return kSectionId; }
    int LoadFromFile(CSubsetFile* file) override;
    int SaveToFile(CSubsetFile* file) override;
    void Reset() override;
    // A stored version other than 1 is refused.
    bool AcceptVersion(std::uint8_t version) const override { return version == 1; }
    void SetStatus(std::uint16_t status) override;

    CSampleInformationBase* GetSampleInformation() override;
    const CSampleInformationBase* GetSampleInformation() const override;
    CollectedDataBase* GetCollectedData() override;
    const CollectedDataBase* GetCollectedData() const override;

    CGasAdsSmpInfo* GetGasAdsSampleInformation() const { return m_information; }
    CSampleTube* GetSampleTube() const { return m_tube; }
    CDegasCond* GetDegasConditions() const { return m_degas; }
    CGasAdsAnalysisCond* GetAnalysisConditions() const { return m_conditions; }
    CAnalysisCondAdsorptiveData* GetAdsorptiveData() const { return m_adsorptive; }
    CReportOptionsSubset* GetReportOptions() const { return m_reportOptions; }
    CGasAdsCollectedData* GetGasAdsCollectedData() const { return m_collected; }
    std::uint16_t GetCollectedDataType() const;
    // What the interactive editors read of the sample: its kind is its status (2 while its
    // analysis collects, 4 for entered data); the free-space mode is how its conditions obtain
    // the free space (2: entered, stored in the conditions).
    std::uint16_t GetSampleKind() const { return GetStatus(); }
    std::uint16_t GetFreeSpaceMode() const;
    // The analysis adsorptive's correction switch: on, its entered non-ideality factor is used;
    // off, its compressibility data. The collection free-space page sets it by its source.
    void SetAdsorptiveSwitch(bool flag);

    // Older instruments' data files (SampleImport.cpp): a gas-data record (".MGD"), the port
    // `port` of a companion helium file (".HIsh"), or a legacy data file whose name begins "SI",
    // "SK" or "SM". Answers 0 (a reason appended to `errorText` where there is one), 1, or the
    // port count of a complete companion file; every section takes what it needs of the file.
    std::uint16_t ImportFromFile(CStr& errorText, const CFileSpec& file, std::uint16_t port);
    using CCoordSubset::ImportFromFile;
    // The main frame's import: data set `index` is the companion file's port. Notes of an import
    // that succeeded go to the message log, so that `errorText` is filled only on failure.
    int ImportDataSet(const CFileSpec& source, int index, CStr& errorText) override;

    // Conditions of another sample or method file; only at status 8 or 64 unless forced.
    int LoadConditionsFrom(const CFileSpec& spec, bool force);
    int ApplyTemplateSettings(const CFileSpec& spec, bool checkCounter) override;
    // With an empty file spec: commits the document to its own file by its access mode.
    int OpenFile(const CFileSpec& spec);
    int SaveCollectedData(CSubsetFile* file);
    // Only flags 4 and 8 act; 4 also empties the pressure table to one blank row.
    void ClearCollectedData(std::uint32_t flags);
    // Whether the sample can be selected: the base test and collected points.
    bool IsSelectable() const;
    int SaveInPlace() override { return OpenFile(CFileSpec()); }
    bool GetFileNumbering(const CFileSpec& pattern, const CFileSpec& file, NewSampleIDControl& numbering) override;
    int CreateEditors(CContainer* container) override;
    // The simple page (a method's on 5541, a sample's on 5431) in the document window `parent`;
    // none without a window, which owns it, or when the template cannot be measured.
    CVHEditor* CreateSimpleEditor(ui::Window* parent) override;
    int OpenSimpleEditor(ui::Window* parent) { return CreateSimpleEditor(parent) != nullptr ? 1 : 0; }
    // The window's second view is the simple page.
    int CreateSecondViewEditors(CContainer* container) override;

    // The report through the report generator (GenerateReports).
    void FillReport(CReportModel& model) override { GenerateReports(model); }
    void GenerateReports(CReportModel& model);

    // The sample's sections in a report or export (SampleReportContent.cpp): flag 1 of
    // `options` headings, 2 the sample log, 3 the condition sections, 4 and 5 the collected
    // data (never at status 8); each item below the one before. The last item, or `previous`.
    virtual CReportDataItemBase* AddToReport(CReportPageData* page, CReportModel* model, const CExportOptions& options,
                                             CReportDataItemBase* previous);
    // Headings and the collected data alone.
    CReportDataItemBase* AddToReportDefault(CReportPageData* page, CReportModel* model);
    // The options report's conditions: every section with its heading, then the
    // thermal-transpiration table with feature 8212.
    CReportDataItemBase* AddConditionsToOptionsReport(CReportPageData* page, CReportModel* model,
                                                      CReportDataItemBase* previous);
    // The parts of every report kind of the report options as one flat list.
    int GetReportPartCount() const;
    void GetReportPartName(CStr& text, int part) const;
    // Runs part `part` on a shared data-set list; 0 without an isotherm kind or such a part.
    std::uint16_t RunReportPart(ui::Window* parent, int part);
    // The sample window's extra views are the report parts (the isotherm kind's interactive
    // editor first); none without an isotherm kind, which every part needs to run.
    int GetExtraViewCount() const override;
    CStr GetExtraViewName(int index) const override;
    int CreateExtraViewEditors(CContainer* container, int index) override;

    // Curve files (SampleCurveFiles.cpp): "*.THK" (11) and "*.ALS" (10).
    void RegisterCurveFileTypes();
    // The curve file types come back whenever the sample (re)attaches to its file.
    int OnReloaded() override;
    // Writes a curve file of the active editor's sample; true when written.
    bool SaveCurveFile(const CFileSpec& spec);
    // The main frame's Save As offers the curve kinds and writes them through SaveCurveFile.
    std::vector<std::int32_t> GetOwnFileTypes() const override;
    int WriteOwnFileType(const CFileSpec& spec) override { return SaveCurveFile(spec) ? 1 : 0; }
    // One line a adsorption point: relative pressure, a tab, the quantity over the smoothed
    // quantity at 0.4. True when written or nothing to write (message 7361).
    bool WriteAlphaSReferenceFile(const CFileSpec& spec);

    // The sample's values and adsorption isotherm for user-defined reports
    // (SamplePythonExport.cpp, the only place that sees Boost.Python).
    void ExportToPython(boost::python::dict& dictionary);
    int CanReport() const override { return 1; }
    // The report options' modal dialog; true when it ends with OK.
    bool EditReportOptions() override;
    int HasReportData() const override { return GetSelectedReportCount(); }
    // Its data lie in the file whatever is ticked: what it lacks is a ticked report.
    unsigned GetNothingToReportText() const override;
    int GetSelectedReportCount() const;

    // IGADSample
    const CCoordSubset* GetReportOptionsSection() const override;
    const CReportListBase& GetReportKinds() const override;
    bool IsReportSelected(ReportID id) const override;
    bool SetReportSelected(ReportID id, bool selected) override;
    CPressureTable* GetCollectedPressureTable() override;
    const CPressureTable* GetCollectedPressureTable() const override;
    // The status word: 4 once the collected data are entered, 2 while an analysis collects.
    int GetSampleStatus() const override { return GetStatus(); }
    CFileSpec GetSampleFileSpec() const override { return GetFileSpec(); }
    CStr GetSampleComment() const override { return GetComment(); }
    const CGasCompressibilityBase* GetGasModel() const override;
    int FillDataSet(GAD& dataSet) override;
    bool IsFluidLibraryDataKind() const override;

    // Whether the document was made and wired whole.
    bool IsComplete() const { return m_wired; }

protected:
    virtual bool IsMethod() const { return false; }
    CStr GetObjectKindTag(const CSubsetFile* file) const override;
    // The section chain of a load or save, each step only when the one before succeeded.
    bool LoadSectionChain(CSubsetFile* file);
    bool SaveSectionChain(CSubsetFile* file);
    void SetupCollectedData();
    void WriteAttribute(CSubsetFile* file, std::int16_t id, const CStr& value);
    CStr RegisteredApplicationName() const;

private:
    friend void RegisterGasAdsSampleDescriptors();
    void Construct();
    void WireSections();
    bool SaveTemplateCollectedData(CSubsetFile* target);
    void ApplyModelFixups();
    // SampleImport.cpp: the import kinds and what every successful import ends with.
    std::uint16_t ImportGasDataFile(CStr& errorText, const CFileSpec& file);
    std::uint16_t ImportCompanionFile(CStr& errorText, const CFileSpec& file, std::uint16_t port);
    std::uint16_t ImportLegacyFile(CStr& errorText, const CFileSpec& file, char16_t layout);
    void FinishImport();

    CGasAdsSmpInfo* m_information = nullptr;
    CSampleTube* m_tube = nullptr;
    CDegasCond* m_degas = nullptr;
    CGasAdsAnalysisCond* m_conditions = nullptr;
    CAnalysisCondAdsorptiveData* m_adsorptive = nullptr;
    CReportOptionsSubset* m_reportOptions = nullptr;
    CGasAdsCollectedData* m_collected = nullptr;
    bool m_wired = false;
};

class CGasAdsMethod : public CGasAdsSample {
public:
    static constexpr std::uint16_t kSectionId = 338;

    CGasAdsMethod(const CFileSpec& spec, std::int32_t mode) : CGasAdsSample(spec, mode) {}
    std::uint16_t GetSubsetId() const override { return kSectionId; }
    // The sample-ID template first, then the sample's chain.
    int LoadFromFile(CSubsetFile* file) override;
    int SaveToFile(CSubsetFile* file) override;

protected:
    bool IsMethod() const override { return true; }
};

// The sample's member table (its six sections); start-up calls it after the sections' tables.
void RegisterGasAdsSampleDescriptors();

// Writes the sample's alpha-s reference file, asking OK/Cancel (1405) after each failed write;
// false when the user cancels.
bool WriteAlphaSWithRetry(CGasAdsSample& sample, const CFileSpec& spec);

CCoordSubset* CreateGasAdsSample(const CFileSpec& spec, std::int32_t mode);
CCoordSubset* CreateGasAdsMethod(const CFileSpec& spec, std::int32_t mode);

using AdsorptiveFactory = std::function<CCoordSubset*(const CFileSpec& spec, std::int32_t mode)>;
// The sample file's seven document types (300, 1021, 725, 320, 302, 304, 338) with their roles;
// an empty adsorptive factory stands for the gas-adsorption adsorptive document's.
void RegisterGasAdsSampleFactories(AdsorptiveFactory adsorptive);

// The interactive editors' overlay command (34027) picks the open sample's overlay files.
void InstallInteractiveOverlayChooser();
