#pragma once
// The page on which a user edits one adsorptive record, as an "*.ADP" document or as the
// adsorptive section of a sample or method. Around its plain fields it keeps the record
// consistent: which fields exist for the program's features, which the correction method and
// dosing mode enable, the manifold limits, gas property file import and export, taking a gas
// over from the library, and the properties of a two-gas mixture from its components.

#include "editor/containers/CVHEditor.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <memory>

class CAdsorptiveDataSubset;
class CFileSelectComboField;
class CSubsetOptions;
class CVHCheckField;
class CVHField;
class CVHNumericEditField;
class CVHRadioField;
class CVHStaticField;
class CVHTextEditField;
struct SAdsorptiveData;
struct zEvent;

// The mixture's gas constant and thermal conductivity from its two components, written into
// `mixture`; x is the mixture's active-gas concentration in percent.
void ComputeMixtureProperties(SAdsorptiveData& mixture, const SAdsorptiveData& active, const SAdsorptiveData& balance);

class CAdsorptiveDataEditor : public CVHEditor {
public:
    // Control ids the rules name.
    enum : int {
        IDC_LIBRARY = 130,
        IDC_SHORT_NAME = 115,
        IDC_PSAT_TABLE = 119,
        IDC_NO_PSAT = 116,
        IDC_MANIFOLD = 111,
        IDC_HSD = 122,
        IDC_AREA = 102,
        IDC_MOLWEIGHT = 132,
        IDC_GAS_CONSTANT = 107,
        IDC_CONDUCTIVITY = 153,
        IDC_CORRECTION_FIRST = 150,
        IDC_CORRECTION_LAST = 151,
        IDC_USE_COMPRESSIBILITY = 109,
        IDC_SOURCE = 128,
        IDC_IMPORT = 110,
        IDC_EXPORT = 121,
        IDC_NON_IDEALITY = 117,
        IDC_DENSITY_FACTOR = 105,
        IDC_DOSING_FIRST = 140,
        IDC_DOSING_3 = 143,
        IDC_DOSING_OPTION1 = 100,
        IDC_DOSING_OPTION2 = 120,
        IDC_VAPOR_STATIC = 126,
        IDC_VAPOR_DOSING = 101,
        IDC_VAPOR_TEMPERATURE = 125,
        IDC_VAPOR_MODE = 169,
        IDC_VAPOR_RELATION_FIRST = 172,
        IDC_VAPOR_RELATION_LAST = 173,
        IDC_MIXTURE = 160,
        IDC_MIXTURE_LABEL = 161,
        IDC_CONCENTRATION = 162,
        IDC_BALANCE_GAS = 165,
        IDC_BALANCE_LABEL = 166,
        IDC_ACTIVE_GAS = 167,
        IDC_ACTIVE_LABEL = 168,
    };

    CAdsorptiveDataEditor(int templateId, CAdsorptiveDataSubset* data, CContainer* container, bool allModes);
    ~CAdsorptiveDataEditor() override;

    void RefreshFields() override;
    void OnFileChanged(const SFileKey& key, std::int32_t value) override;

    // Handlers (the event may be null when a rule calls another).
    int CheckSecondName(zEvent* = nullptr);
    int UpdateDosingButton3(zEvent* = nullptr);
    int ApplyDosingMode(zEvent* = nullptr);
    int UpdateVaporTemperatureLimits(zEvent* = nullptr);
    int ApplyVaporMode(zEvent* = nullptr);
    int UpdateCorrectionFields(zEvent* = nullptr);
    int UpdateFileButtons(zEvent* = nullptr);
    int ImportGasPropertyFile(zEvent* = nullptr);
    int ExportGasPropertyFile(zEvent* = nullptr);
    int OpenPsatTable(zEvent* = nullptr);
    int TakeOverLibraryGas(zEvent* = nullptr);
    int ActiveGasChanged(zEvent* = nullptr);
    int BalanceGasChanged(zEvent* = nullptr);
    int UpdateMixture(zEvent* = nullptr);
    int PushPropertiesToActiveGas(zEvent* = nullptr);
    void UpdateCompressibilitySource();
    void UpdateMixtureText();
    void TakeOverActiveGasProperties();

    // Whether the file's state lets locked settings change: no state, or state 8 or 4; with
    // another state only a file that is not a sample (and, strictly, a form with the correction
    // group).
    bool EditLockAllows(bool strict) const;

    CAdsorptiveDataSubset* GetAdsorptive() const { return m_pData; }
    CVHField* GetField(int controlId) const;
    CVHNumericEditField* GetManifoldField() const { return m_pManifold; }
    CVHRadioField* GetDosingField() const { return m_pDosing; }
    CFileSelectComboField* GetLibraryCombo() const { return m_pLibrary; }
    CFileSelectComboField* GetActiveGasCombo() const { return m_pActiveCombo; }
    CFileSelectComboField* GetBalanceGasCombo() const { return m_pBalanceCombo; }
    CAdsorptiveDataSubset* GetActiveGasObject() const { return m_pActiveGas.get(); }
    CAdsorptiveDataSubset* GetBalanceGasObject() const { return m_pBalanceGas.get(); }
    bool IsActiveGasInError() const { return m_activeInError; }
    bool IsBalanceGasInError() const { return m_balanceInError; }
    bool GetVaporMode() const { return m_vaporMode; }
    const CStr& GetMixtureText() const { return m_mixtureText; }
    const CStr& GetCompressibilitySourceText() const { return m_sourceText; }

private:
    void CreateFields(bool allModes);
    void SetDosingTexts();
    void LoadComponent(std::unique_ptr<CAdsorptiveDataSubset>& component, CFileSelectComboField* combo);
    bool IsUsableComponent(const CAdsorptiveDataSubset* component) const;
    void MarkComponentError(bool& flag, int labelId, bool inError);
    bool Feature(std::int32_t id) const;
    bool HasDosingGroup() const { return m_pDosing != nullptr; }
    void Lock(CVHField* field, std::uint32_t mask);

    CAdsorptiveDataSubset* m_pData;
    std::uint32_t m_lockMask;
    bool m_vaporMode = false;
    CStr m_mixtureText;
    CStr m_sourceText;
    std::unique_ptr<CAdsorptiveDataSubset> m_pActiveGas;
    std::unique_ptr<CAdsorptiveDataSubset> m_pBalanceGas;
    bool m_activeInError = false;
    bool m_balanceInError = false;

    CFileSelectComboField* m_pLibrary = nullptr;
    CVHTextEditField* m_pShortName = nullptr;
    CVHField* m_pPsatButton = nullptr;
    CVHCheckField* m_pNoPsat = nullptr;
    CVHNumericEditField* m_pManifold = nullptr;
    CVHNumericEditField* m_pHsd = nullptr;
    CVHNumericEditField* m_pArea = nullptr;
    CVHNumericEditField* m_pMolWeight = nullptr;
    CVHNumericEditField* m_pGasConstant = nullptr;
    CVHNumericEditField* m_pConductivity = nullptr;
    CVHRadioField* m_pCorrection = nullptr;
    CVHCheckField* m_pUseCompressibility = nullptr;
    CVHStaticField* m_pSource = nullptr;
    CVHNumericEditField* m_pNonIdeality = nullptr;
    CVHNumericEditField* m_pDensityFactor = nullptr;
    CVHRadioField* m_pDosing = nullptr;
    CVHCheckField* m_pOption1 = nullptr;
    CVHCheckField* m_pOption2 = nullptr;
    CVHCheckField* m_pVaporDosing = nullptr;
    CVHNumericEditField* m_pVaporTemperature = nullptr;
    CVHCheckField* m_pVaporMode = nullptr;
    CVHRadioField* m_pVaporRelation = nullptr;
    CVHNumericEditField* m_pVaporFields[5] = {};
    CVHStaticField* m_pVaporStatic = nullptr;
    CVHCheckField* m_pMixture = nullptr;
    CVHNumericEditField* m_pConcentration = nullptr;
    CFileSelectComboField* m_pBalanceCombo = nullptr;
    CFileSelectComboField* m_pActiveCombo = nullptr;
};
