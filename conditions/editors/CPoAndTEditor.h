#pragma once
// What the two Po and T pages share: the tube gas chooser and its saturation-pressure table
// pane, the table's range labels, and the section's tube gas as it was when the page opened
// (choosing the current-name line again gives it back).

#include "adsorptive/CPsatVsTDC.h"
#include "editor/containers/CVHEditor.h"
#include "foundation/CUnitSelectionChangeNotify.h"

#include <cstdint>

class CAdsorptiveComboBox;
class PoAndTDC;
struct zEvent;

class CPoAndTEditor : public CVHEditor, public CUnitSelectionChangeNotify {
public:
    static constexpr std::int32_t kFeatureLockMask = 8206;
    static constexpr std::int32_t kFeatureAmbient = 1050;

    CPoAndTEditor(int templateId, PoAndTDC* section, CContainer* container);

    // Relabels the page after a unit choice changed.
    virtual void OnUnitsChanged() = 0;
    void OnUnitSelectionChanged() override { OnUnitsChanged(); }
    // A changed tube gas table shows in the range labels.
    void OnRelatedDataChanged(const SFileKey& key) override;

    // The chosen file's tube gas into the section, or the saved one for the current-name line.
    int OnTubeGasSelected(zEvent* = nullptr);
    // The tube gas table's page: found and shown, else added.
    int OpenPsatTable(zEvent* = nullptr);
    void ShowTablePressureRange();
    void ShowTableTemperatureRange();

    PoAndTDC* GetSection() const { return m_pSection; }
    CAdsorptiveComboBox* GetTubeGasCombo() const { return m_pCombo; }

protected:
    // Adds the tube gas combo on the section's long name; its choice runs OnTubeGasSelected.
    CAdsorptiveComboBox* AddTubeGasCombo(std::uint32_t lockMask);
    void SaveTubeGas();
    // Page title and host caption: text 6247 with the Po unit name.
    void ShowUnitTitle();
    // Rewrites `from` as `to` in every child window's text of the page.
    void ReplaceInChildTexts(const CStr& from, const CStr& to);

    PoAndTDC* m_pSection;
    CAdsorptiveComboBox* m_pCombo = nullptr;
    CStr m_savedShortName;
    CStr m_savedLongName;
    CPsatVsTDC m_savedTable;
    double m_savedManifold = 0.0;
};
