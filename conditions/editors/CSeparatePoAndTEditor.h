#pragma once
// The Po and T page with one radio group for how Po is obtained and one for the bath
// temperature. The tube gas is chosen from the adsorptive files or, on the selector form, edited
// as the conditions' own record in a pane of its own.

#include "conditions/editors/CPoAndTEditor.h"

#include <cstdint>

class CContainer;
class CLocalAdsorptiveCombo;
class CVHNumericEditField;
class CVHRadioField;

class CSeparatePoAndTEditor : public CPoAndTEditor {
public:
    // The Po radio's index (button 12600 + index).
    using EPoOption = std::uint16_t;
    static constexpr std::int32_t kFeatureIntervalButton = 1048;
    static constexpr std::int32_t kFeatureNoSecondSeries = 1053;
    static constexpr std::int32_t kFeatureAllAdsorptives = 8196;
    static constexpr EPoOption kIndexFromBath = 5;

    CSeparatePoAndTEditor(int templateId, PoAndTDC* section, CContainer* container, bool restricted);
    ~CSeparatePoAndTEditor() override;

    void SetRestricted(bool restricted) override;
    void OnUnitsChanged() override;
    // Cancel: the section from its snapshot, then the selector shows it again.
    void RestoreTrackedData() override;
    int OnOptionChanged(zEvent* = nullptr);
    // The tube gas record's editor: its pane shown, else made and registered modeless.
    int OpenTubeGasEditor(zEvent* = nullptr);
    void OnTubeGasEditorClosed();

    EPoOption GetIndex() const { return m_index; }
    bool IsRestricted() const { return m_restricted; }
    CVHRadioField* GetPoRadio() const { return m_pPoRadio; }
    CVHRadioField* GetTempRadio() const { return m_pTempRadio; }
    CVHNumericEditField* GetBathField() const { return m_pBath; }
    CVHNumericEditField* GetThirdField() const { return m_pThird; }
    CLocalAdsorptiveCombo* GetLocalCombo() const { return m_pLocal; }
    CVHEditor* GetTubeGasEditor() const { return m_pTubeGasEditor; }
    CContainer* GetTubeGasPane() const { return m_pTubeGasPane; }

private:
    void CreateFields(std::uint32_t mask);
    void CreateTubeGasFields(std::uint32_t mask);

    EPoOption m_index = 6;
    bool m_restricted = false;
    bool m_changedOnOpen = false;
    CVHRadioField* m_pPoRadio = nullptr;
    CVHRadioField* m_pTempRadio = nullptr;
    CVHNumericEditField* m_pBath = nullptr;
    CVHNumericEditField* m_pThird = nullptr;
    CLocalAdsorptiveCombo* m_pLocal = nullptr;
    CVHEditor* m_pTubeGasEditor = nullptr;
    CContainer* m_pTubeGasPane = nullptr;
};
