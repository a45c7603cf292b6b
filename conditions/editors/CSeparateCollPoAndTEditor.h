#pragma once
// The collected data's Po and temperature page with one radio group for how Po was obtained and
// one for the temperature, beside the analysis side's Po and T section. A Po from the tube gas or
// a temperature derived from Po that is not positive falls back to an entered value with a
// message; while the sample's file has status 2 entered values also go to the analysis side.

#include "editor/containers/CVHEditor.h"
#include "foundation/CUnitSelectionChangeNotify.h"

#include <cstdint>

class CGasCollPoAndT;
class CLocalAdsorptiveCombo;
class CVHNumericEditField;
class CVHRadioField;
class PoAndTDC;
struct zEvent;

class CSeparateCollPoAndTEditor : public CVHEditor, public CUnitSelectionChangeNotify {
public:
    // The Po radio's index (button 12600 + index).
    using EPoOption = std::uint16_t;
    static constexpr std::int32_t kFeatureIntervalButton = 1048;
    static constexpr std::int32_t kFeatureAllAdsorptives = 8196;
    static constexpr std::int32_t kFeatureAnalysisSide = 8206;
    static constexpr std::int32_t kFeatureAdsorptiveEditor = 8207;
    static constexpr std::uint32_t kLockMask = 4;
    static constexpr std::uint16_t kStatusWritesAnalysis = 2;

    CSeparateCollPoAndTEditor(int templateId, CGasCollPoAndT* section, PoAndTDC* analysis, CContainer* container,
                              const CFileSpec& file, bool newDocument);
    ~CSeparateCollPoAndTEditor() override;

    // Both radio groups: the option into the section, the checks, what each button offers.
    int OnOptionChanged(zEvent* = nullptr);
    // A Po from the tube gas not positive at a measured point, or a derived temperature not
    // positive: back to the entered value, with a message.
    void ValidateDerivedValues();
    int OnValueChanged(zEvent* = nullptr);
    int OnListChanged(zEvent* = nullptr);
    void OnUnitsChanged();
    void OnUnitSelectionChanged() override { OnUnitsChanged(); }
    int OpenPsatTableEditor(zEvent* = nullptr);
    // The tube gas record's editor: its pane shown, else made and registered modeless.
    int OpenAdsorptiveEditor(zEvent* = nullptr);
    void OnAdsorptiveEditorClosed();
    void SetNewDocument(bool newDocument);
    void RestoreTrackedData() override;

    EPoOption GetOption() const { return m_option; }
    CVHRadioField* GetOptionField() const { return m_pOption; }
    CVHRadioField* GetTemperatureField() const { return m_pTemperature; }
    CLocalAdsorptiveCombo* GetAdsorptiveList() const { return m_pAdsorptive; }
    CVHEditor* GetAdsorptiveEditor() const { return m_pAdsorptiveEditor; }
    CContainer* GetAdsorptivePane() const { return m_pAdsorptivePane; }

private:
    void CreateFields();
    void CreateAdsorptiveFields();
    void EnableOptionButtons();
    void Notify();
    // An option or temperature source without a button would be reset by its radio when
    // attached; the section keeps it.
    void AttachKeepingChoices();

    CGasCollPoAndT* m_pSection;
    PoAndTDC* m_pAnalysis;
    EPoOption m_option = 6;
    bool m_newDocument;
    CVHRadioField* m_pOption = nullptr;
    CVHRadioField* m_pTemperature = nullptr;
    CVHNumericEditField* m_pBath = nullptr;
    CLocalAdsorptiveCombo* m_pAdsorptive = nullptr;
    CVHEditor* m_pAdsorptiveEditor = nullptr;
    CContainer* m_pAdsorptivePane = nullptr;
};
