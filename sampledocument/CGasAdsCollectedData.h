#pragma once
// The collected data of a gas-adsorption sample (section 303 of sample files): the instrument
// header, the measured points (gas-collection pressure table), the Po and temperature section,
// the free-space section and the scan data of the collection, the free-space factor and
// non-ideality correction, the analysis gas's compressibility table and an optional
// mass-spectrometer block (masses and one row of intensities per point). Reports read the
// isotherm only through GetIsothermData, which recalculates the points from their raw columns.
//
// Columns of a point row as used here: 0 measured pressure (mmHg), 1 relative pressure, 2
// quantity dosed, 3 pressure as reports use it (corrected for thermal transpiration), 4
// quantity adsorbed, 5 to 9 gas composition (%), 10 residual of the composition fit. Columns 3
// to 10 are recomputed, never trusted from the file.

#include "adsorptive/CCompressibilityDataContainer.h"
#include "conditions/IGasCollOwner.h"
#include "conditions/LegacyRecord.h"
#include "datafiles/CollectedDataBase.h"
#include "foundation/CNumMatrix.h"
#include "foundation/CNumVector.h"

#include <array>
#include <cstdint>
#include <memory>

class CAdsorptiveDataSubset;
class CExportOptions;
class CReportDataItemBase;
class CReportModel;
class CReportPageData;
class CCollPsatAdsorptiveData;
class CompanionImport;
class CFreeSpace;
class CGasAdsAnalysisCond;
class CGasCollFreespace;
class CGasCollPoAndT;
class CGasCollPressTable;
class CGasCompressibilityBase;
class CGasCompressibilityTable;
class CPoAndT;
class CPressureTable;
class CReportListBase;
class CReportOptionsSubset;
class CSampleInformationBase;
class CSampleTubeData;
class CScanData;
class GAD;

class CGasAdsCollectedData;

// Told when the collected data changed (an isotherm editor keeps itself up to date).
class ICollectedDataListener {
public:
    virtual void OnCollectedDataChanged(CGasAdsCollectedData& data) = 0;

protected:
    ~ICollectedDataListener() = default;
};

class CGasAdsCollectedData : public CollectedDataBase, public IGasCollOwner {
public:
    static constexpr std::uint16_t kSectionId = 303;
    static constexpr std::uint8_t kVersion = 14;
    static constexpr std::uint16_t kCompressibilitySectionId = 1600;
    static constexpr std::int32_t kFeatureOldConversions = 1031;
    static constexpr std::int32_t kFeatureHighPressure = 8208;
    static constexpr std::int32_t kFeatureVaporRelation = 8209;
    static constexpr double kDefaultFSFactor = 0.0075;
    static constexpr double kIniDefaultFSFactor = 0.003;
    static constexpr std::size_t kListenerSlots = 5;

    // A document on its own file.
    CGasAdsCollectedData(const CFileSpec& spec, std::int32_t mode);
    // A section of `parent`'s document.
    explicit CGasAdsCollectedData(CCoordSubset* parent);
    ~CGasAdsCollectedData() override;

    // Links to sibling sections (owned by the sample document).
    void SetSampleInformation(const CSampleInformationBase* information) { m_information = information; }
    void SetSampleTube(const CSampleTubeData* tube);
    void SetReportOptions(const CReportOptionsSubset* options) { m_reportOptions = options; }
    // Also hands the gas's Psat table to the Po/T section; records older than version 10 take
    // the gas's compressibility data.
    void SetAdsorptive(CAdsorptiveDataSubset* adsorptive);
    // The collection sections from the analysis conditions, the compressibility table and its
    // text from the adsorptive.
    void SetupFromConditions(const CGasAdsAnalysisCond& conditions, double portVolume);
    void SetCompressibility(const CStr& text, const CCompressibilityDataContainer& container);
    // A fluid-library model of the adsorptive's gas replaces the one held (none when it cannot
    // be made).
    void MakeRefPropModel();

    // The isotherm record of reports; the recalculation's status (see Recalculate).
    int GetIsothermData(GAD& record);

    // The fluid-library model when the model id names that data kind and one exists, else the
    // stored table.
    const CGasCompressibilityBase& GetActiveData() const;
    CGasCollPressTable& GetPortData() { return *m_pressureTable; }
    const CGasCollPressTable& GetPortData() const { return *m_pressureTable; }
    CGasCollPoAndT& GetPoAndTSection() { return *m_poAndT; }
    CGasCollFreespace& GetFreeSpaceSection() { return *m_freeSpace; }
    CCompressibilityDataContainer& GetCompressibilityContainer() { return *m_compressibility; }
    const CGasCompressibilityTable& GetCompressibilityTable() const;
    CScanData& GetScanData() { return *m_scanData; }
    CCollPsatAdsorptiveData& GetPoAndTAdsorptive() { return *m_psat; }
    // 0 when the Po/T section gives no source.
    double GetPo() const;
    double GetAnalysisTemperature() const;
    std::uint16_t GetAdsorptionPointCount() const;
    std::uint16_t GetPointCount() const;
    double GetPortVolume() const;
    // The adsorptive's with feature 1031 (0 without one), else the free-space section's.
    double GetNonIdeality() const;
    // Through the free-space section; none without a source.
    std::shared_ptr<CFreeSpace> GetFreeSpaceModel(const CPoAndT* source) const;
    std::shared_ptr<CPoAndT> GetPoAndTSource() const;
    // The free-space model's warm and cold free space, with or without its correction (port)
    // volume; both 0 without a Po and temperature source.
    void GetFreeSpaceValues(double& warm, double& cold, bool withCorrection) const;

    // The collected data's report items (CollectedDataReport.cpp): flag 3 of `options` the
    // header table, flag 5 the Po/T and free-space tables, then the points after a
    // recalculation; each placed below the one before. The last item.
    CReportDataItemBase* AddReportItems(CReportPageData* page, CReportModel* model, const CExportOptions& options,
                                        CReportDataItemBase* previous);
    // The free-space table by the free-space section's mode; in mode 3 the section's own items
    // follow it. The last item.
    CReportDataItemBase* AddFreeSpaceTable(CReportPageData* page, CReportModel* model, CReportDataItemBase* previous,
                                           bool showLabels) const;
    bool IsRefPropModel() const;
    bool UsesRefProp() const;
    CStr GetCompressibilitySourceText() const;
    // Kinds 1 to 3; empty for others.
    CStr GetPoText(int kind) const;
    bool IsEmpty() const;

    const CNumVector<double>& GetMassList() const { return m_masses; }
    const CNumMatrix& GetIntensityMatrix() const { return m_intensities; }
    void SetMassSpecData(const CNumVector<double>& masses, const CNumMatrix& intensities);
    double GetFSFactor() const { return m_fsFactor; }
    void SetFSFactor(double factor) { m_fsFactor = factor; }
    double GetNonidealityCorrection() const { return m_nonidealityCorrection; }
    void SetNonidealityCorrection(double value) { m_nonidealityCorrection = value; }

    // Listeners: five slots.
    void AddListener(ICollectedDataListener* listener);
    void RemoveListener(ICollectedDataListener* listener);
    void NotifyListeners() override;
    void SuspendNotifications(bool suspend) { m_notificationsSuspended = suspend ? 1 : 0; }

    // The .INI settings, read once per run; tests reset the caches.
    static bool IsFSFactorDisabled();
    static double ReadIniFSFactor();
    static double ReadIniNonidealityCorrection();
    double GetEffectiveFSFactor() const;
    double GetEffectiveNonidealityCorrection() const;
    static void ResetIniCache();

    // The isotherm calculation (CollectedDataCalculation.cpp).
    // 0 done; 1 analysis temperature below 0 with temperature source 1; 2 smoothing asked and
    // failed; 3 a saturation pressure of 0 or less stopped the relative pressures.
    int Recalculate(std::uint8_t thermalTranspiration);
    int RecalculateWithReportOptions();
    void CalculateQuantities(CNumVector<double>& quantities, const CNumVector<double>& pressures,
                             const CNumVector<double>& doses, const CNumVector<std::uint32_t>& times,
                             const CPoAndT& source) const;
    // Column 2 of `table` from its columns 3 and 4.
    void ComputeDosesFromAdsorbed(CPressureTable& table, double sampleMass) const;
    void FitGasComposition();
    CStr CheckMassSpecData() const;
    void AddWarmFreeSpaceToDoses();
    void ConvertOldQuantities();
    // The corrected pressures smoothed against the quantities; 0, or 2 when smoothing failed.
    int SmoothIsotherm(CNumVector<double>& pressures, const CNumVector<double>& quantities) const;

    // Isotherm text import (IsothermTextImport.cpp). An accepted header's unit choices: the
    // pressure's (kIsothermRelativeUnit for relative pressures) and the amount's.
    struct SIsothermHeader {
        std::int32_t pressureUnit = 0;
        std::int32_t amountUnit = 0;
    };
    // Leaves the stream after the header line when it is accepted.
    static bool ScanIsothermHeader(std::istream& in, SIsothermHeader& header);
    // The points read (0 when the header was refused); `source` is null for the clipboard.
    int ImportIsothermText(std::istream& in, const CFileSpec* source);
    // Pressures relative or in mmHg, amounts in cm3/g STP. Points whose pressures or dose come
    // out not finite are left out; true when the table's rows were replaced. Without a Po/T
    // source or a free-space model, or without a point left, the table is not touched.
    bool ImportPoints(bool relative, const CNumVector<double>& pressures, const CNumVector<double>& amounts);

    // Older instruments' records (LegacyCollectedData.cpp): the instrument header, then the Po/T
    // section, then the pressure table. `text` collects what the import tells the user.
    void FillFromGasDataRecord(CStr& text, legacy::Record record);
    void FillFromCompanionFile(CStr& text, const CompanionImport& import);
    void FillFromLayoutARecord(CStr& text, legacy::Record record);
    void FillFromLayoutARecordEntered(CStr& text, legacy::Record record);
    void FillFromLayoutARecordWithPort(CStr& text, legacy::Record record);
    void FillFromLayoutBRecord(CStr& text, legacy::Record record);
    void FillFromLayoutBRecordEntered(CStr& text, legacy::Record record);

    // IGasCollOwner
    const CGasCompressibilityBase* GetActiveCompressibility() const override { return &GetActiveData(); }
    bool IsFluidLibraryDataKind() const override { return IsRefPropModel(); }
    const CGasCollPressTable* GetGasCollTable() const override { return m_pressureTable.get(); }
    double GetImportPo() const override { return GetPo(); }
    // Through the owning sample, which holds the adsorptive the switch belongs to.
    void SetUsesEnteredNonIdeality(bool entered) override;
    void ComputeImportDoses(CPressureTable& points, double sampleMass) const override {
        ComputeDosesFromAdsorbed(points, sampleMass);
    }

    std::uint16_t GetSubsetId() const override { return kSectionId; }
    bool IsModifiable() const override { return false; }
    int LoadFromFile(CSubsetFile* file) override;
    // The section, then the Po/T adsorptive's own section; nonzero only when both were written.
    int SaveToFile(CSubsetFile* file) override;
    int SaveMerged(CSubsetFile* file) override;
    void RereadFromFile(const SFileKey& key, std::int32_t value) override;

    void Reset() override { ResetToDefaults(); }
    void ResetToDefaults();
    std::uint8_t GetVersion() const override { return kVersion; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    // Record versions 1 and 2.
    bool ReadOldLayout(std::istream& in);

private:
    friend void RegisterCollectedDataDescriptors();

    void Construct();
    bool FeatureOn(std::int32_t id) const;
    double SampleMass() const;
    double SampleDensity() const;

    CStr m_compressibilityText;
    std::unique_ptr<CGasCollPressTable> m_pressureTable;
    std::unique_ptr<CCollPsatAdsorptiveData> m_psat;
    std::unique_ptr<CGasCollPoAndT> m_poAndT;
    std::unique_ptr<CGasCollFreespace> m_freeSpace;
    const CSampleInformationBase* m_information = nullptr;
    const CSampleTubeData* m_tube = nullptr;
    CAdsorptiveDataSubset* m_adsorptive = nullptr;
    const CReportOptionsSubset* m_reportOptions = nullptr;
    std::unique_ptr<CGasCompressibilityBase> m_refProp;
    double m_fsFactor = kDefaultFSFactor;
    double m_nonidealityCorrection = 0.0;
    std::array<ICollectedDataListener*, kListenerSlots> m_listeners{};
    std::uint16_t m_notificationsSuspended = 0;
    CNumVector<double> m_masses;
    CNumMatrix m_intensities;
    std::unique_ptr<CCompressibilityDataContainer> m_compressibility;
    std::unique_ptr<CScanData> m_scanData;
};
