#pragma once
// The adsorptive data object: one SAdsorptiveData record as a section of a document. The same
// class is the stand-alone adsorptive document ("*.ADP", section and type 320, tag "AdsProp")
// and, through the classes of CGasAdsAdsorptiveData.h, the adsorptive sections of sample and
// method files under their own section ids.
//
// A new object starts at the defaults, takes the library's gas of its default name while its
// name is still the default one, then loads from its file (a section only fills from the
// library when its parent's file has nothing for it).

#include "adsorptive/SAdsorptiveData.h"
#include "datafiles/CCoordSubset.h"

#include <cstdint>
#include <memory>

class CGasCompressibilityBase;
class CSubsetOptions;
struct SCompanionGasRecord;
struct SGasMixtureTableRecord;
struct SGasTableRecord;

class CAdsorptiveDataSubset : public CCoordSubset {
public:
    enum ECompressibilityCorrection : std::uint16_t { CORRECTION_COMPRESSIBILITY_DATA = 0, CORRECTION_NON_IDEALITY = 1 };
    enum EVaporPressureRelation : std::uint16_t { VAPOR_RELATION_NONE = 0, VAPOR_RELATION_ABC = 1 };

    static constexpr std::uint16_t kDocumentTypeId = 320;
    // Older records (versions 5 to 8) keep their compressibility data in sections 1090 to 1099.
    static constexpr std::int16_t kLegacyCompressibilityId = 1090;
    static constexpr std::uint16_t kBaseEditorFormId = 1380;

    // A document on its own file.
    CAdsorptiveDataSubset(const CFileSpec& spec, std::int32_t mode, std::uint16_t subsetId, const CStr& defaultName);
    // A section of `parent`'s document.
    CAdsorptiveDataSubset(CCoordSubset* parent, std::uint16_t subsetId, const CStr& defaultName);
    // A document read from its file's bytes, holding no file (CCoordSubset's), at the record a
    // document of that file holds before it loads: `libraryGas` (see OpenLibraryGas), or the
    // defaults without one. The caller reads the section into it.
    CAdsorptiveDataSubset(const CFileSpec& spec, const CFAttrGroup& attributes, std::uint16_t subsetId,
                          const SAdsorptiveData* libraryGas);
    ~CAdsorptiveDataSubset() override;

    std::uint16_t GetSubsetId() const override { return m_subsetId; }
    // The base's load; records of versions 5 to 8 also read their compressibility sections.
    int LoadFromFile(CSubsetFile* file) override;
    // The base's save; a document also stores its file attributes. The section write's result.
    int SaveToFile(CSubsetFile* file) override;
    const CStr& GetComment() const override { return m_data->Name; }
    void SetComment(const CStr& text) override { m_data->Name = text; }
    // The adsorptive editor on the object's form in `parent`, a document window's container;
    // null without one (nothing else would own the page).
    CVHEditor* CreateEditor(ui::Window* parent) override;
    // The document window's page.
    int CreateEditors(CContainer* container) override;
    bool OpenEditor(ui::Window* parent);
    virtual std::uint16_t GetEditorFormId() const { return kBaseEditorFormId; }
    // The file-state bits under which an editor locks the fields bound to this object.
    virtual std::uint16_t GetFileStateLockMask() const { return 7; }

    // The record's properties as a label-value table after `resultItem`, rows by the record's
    // selectors and the root's features; with the saturation-pressure table after it when the
    // features show it. The last item; `resultItem` without a page.
    CReportDataItemBase* AddReportRows(CReportPageData* page, std::int32_t id, const CBaseReport* reportData,
                                       CReportDataItemBase* resultItem) override;

    void Reset() override { ResetToDefaults(); }
    std::uint8_t GetVersion() const override { return SAdsorptiveData::kVersion; }
    // A refused version resets as a damaged body does.
    bool ReadFromStream(std::istream& in) override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    void ResetToDefaults();
    // Takes the library document of `defaultName` while the name is still the default one.
    void FillFromLibrary(const CStr& defaultName);
    // The library document FillFromLibrary takes for `defaultName`, open; null when there is none
    // to take (no such file, or one still named as a new document).
    static std::unique_ptr<CAdsorptiveDataSubset> OpenLibraryGas(const CStr& defaultName);
    // Every member of the other object's record.
    void CopyValuesFrom(const CAdsorptiveDataSubset& other);

    // Accessors.
    SAdsorptiveData& GetData() { return *m_data; }
    const SAdsorptiveData& GetData() const { return *m_data; }
    CCompressibilityDataContainer& GetCompressibilityData() { return m_data->Compressibility; }
    CGasCompressibilityTable& GetCompressibilityTable() { return m_data->Compressibility.GetTable(); }
    const CGasCompressibilityTable& GetCompressibilityTable() const { return m_data->Compressibility.GetTable(); }
    const CStr& GetSecondName() const { return m_data->SecondName; }
    CPsatVsTDC& GetPsatVsT() { return m_data->PsatVsT; }
    CMassSpecList& GetMassSpecList() { return m_data->MassSpecList; }
    CNumVector<double>& GetMassSpecFactors() { return m_data->MassSpecFactors; }
    const CStr& GetCompressibilityFile() const { return m_data->CompressibilityFile; }
    std::uint16_t GetDosingMode() const { return m_data->DosingMode; }
    double GetNonIdeality() const { return m_data->NonIdeality.Get(); }
    double GetCrossSectionalArea() const { return m_data->CrossSectionalArea.Get(); }
    double GetHardSphereDiameter() const { return m_data->HardSphereDiameter; }
    TFormattedNumeric<double>& GetMolecularWeightField() { return m_data->MolecularWeight; }
    TFormattedNumeric<double>& GetNonIdealityField() { return m_data->NonIdeality; }
    TFormattedNumeric<double>& GetDCFField() { return m_data->DensityConversionFactor; }
    TFormattedNumeric<double>& GetCSAreaField() { return m_data->CrossSectionalArea; }
    double& GetHardSphereDiameterField() { return m_data->HardSphereDiameter; }
    std::uint16_t& GetCompressibilityCorrectionField() { return m_data->CompressibilityCorrection; }
    std::uint16_t& GetNoSaturationField() { return m_data->NoSaturationPressure; }
    bool HasNoSaturationPressure() const { return m_data->NoSaturationPressure != 0; }
    bool UsesNonIdealityCorrection() const { return m_data->CompressibilityCorrection == CORRECTION_NON_IDEALITY; }
    // Pressures are corrected with the compressibility data (the switch's other setting uses the
    // entered non-ideality factor); a reset adsorptive is.
    bool HasCompressibilityCorrection() const { return !UsesNonIdealityCorrection(); }
    bool IsSaturationChecked() const { return m_saturationChecked; }
    void SetName(const CStr& name) { m_data->Name = name; }
    void SetSecondName(const CStr& name) { m_data->SecondName = name; }
    void SetMolecularWeight(double value) { m_data->MolecularWeight = TFormattedNumeric<double>(DAdsorbateMolWeight::Descriptor(), value); }
    void SetCompressibilityCorrection(bool nonIdeality)
    {
        m_data->CompressibilityCorrection = nonIdeality ? CORRECTION_NON_IDEALITY : CORRECTION_COMPRESSIBILITY_DATA;
    }
    void ResetCompressibilityTable() { m_data->Compressibility.GetTable() = CGasCompressibilityTable(); }

    // Imports of older instruments' data: the gas by a code of the gas-code tables, by a short
    // name or from a companion file, taken from the adsorptive library when it holds a gas of
    // that short name, else reset and named as unknown; remarks are appended to `message`.
    void ImportLegacyGasCode(CStr& message, std::int32_t code, const SGasTableRecord& record);
    void ImportLegacyMixtureCode(CStr& message, std::int32_t code, const SGasMixtureTableRecord& record,
                                 double hardSphereDiameter);
    void ImportLegacyByName(CStr& message, const CStr& shortName);
    void ImportFromCompanionRecord(CStr& message, const SCompanionGasRecord& record);
    // The few values of an old fixed-layout sample record (19604 bytes); a shorter one gives
    // the defaults only.
    void ImportLegacyValues(CStr& message, const std::uint8_t* record, std::size_t size);

    // Derived values.
    // The manifold pressure, kept below the saturation pressure at T (97.5 % of it) when the
    // gas is corrected with compressibility data; T = 0 always gives the stored pressure.
    TFormattedNumeric<double> GetEffectiveManifoldPressure(double temperature) const;
    // The stored factor while the gas uses the non-ideality correction and its saturation was
    // never checked; else the model's liquid molar volume per 22414 cm3 STP, not below 0.
    double GetDensityConversionFactor(double temperature, const CGasCompressibilityBase& model) const;
    // Whether the gas has a saturation pressure at T by the model (below its critical
    // temperature); a flag the user set stays.
    void CheckSaturationRange(const CGasCompressibilityBase& model, double temperature);

protected:
    struct SkipLibrary {};
    // A document that does not look in the library: the library's own entries open this way.
    CAdsorptiveDataSubset(const CFileSpec& spec, std::int32_t mode, std::uint16_t subsetId, SkipLibrary);

private:
    friend void RegisterAdsorptiveSubsetMembers();

    void Construct();
    void LoadDocument();

    std::uint16_t m_subsetId;
    bool m_saturationChecked = false;
    std::unique_ptr<SAdsorptiveData> m_data;
};

// The dosing row's text for a limited dosing mode: the family's limit (feature 8217's value)
// when the dosing options are offered and the set holds one, else the text without a limit.
CStr GetDosingLimitText(const CSubsetOptions& features);
