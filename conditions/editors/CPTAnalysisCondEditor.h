#pragma once
// The analysis conditions editor of the applications without feature 1028: the pressure-table
// page of the conditions with their other fields around the grid (description, adsorptive, the
// two switches) and a button per remaining section, opened in panes as the full editor does.
// There is no collection type to choose: the isotherm follows the table.

#include "conditions/editors/CAnalysisCondPanes.h"
#include "conditions/editors/CGasAdsPressTableEditor.h"
#include "foundation/CUnitSelectionChangeNotify.h"

#include <cstdint>

class CFileSelectComboField;
class CLocalAdsorptiveCombo;
struct zEvent;

class CPTAnalysisCondEditor : public CGasAdsPressTableEditor, public CUnitSelectionChangeNotify {
public:
    static constexpr std::int32_t kFeatureAllAdsorptives = 8196;
    static constexpr std::int16_t kPublicAttribute = 10;

    CPTAnalysisCondEditor(int templateId, CGasAdsAnalysisCond* conditions, CContainer* container);

    virtual int OpenPreparation(zEvent* = nullptr);
    virtual int OpenFreeSpace(zEvent* = nullptr);
    virtual int OpenEquilibration(zEvent* = nullptr);
    virtual int OpenPoAndT(zEvent* = nullptr);
    virtual int OpenBackfill(zEvent* = nullptr);
    virtual int OpenDosingOrPressureOptions(zEvent* = nullptr);

    int OnConditionsFileSelected(zEvent* = nullptr);
    int OnAbsolutePressuresChanged(zEvent* = nullptr);
    int OnEditAdsorptive(zEvent* = nullptr);

    void OnFileChanged(const SFileKey& key, std::int32_t value) override;
    void OnUnitSelectionChanged() override;

    CFileSelectComboField* GetFileCombo() const { return m_pFileCombo; }
    CLocalAdsorptiveCombo* GetAdsorptiveCombo() const { return m_pAdsorptiveCombo; }
    CVHEditor* GetPoAndTEditor() const { return m_pPoAndTEditor; }
    CVHEditor* GetEquilibrationEditor() const { return m_pEquilibrationEditor; }
    CVHEditor* GetDosingEditor() const { return m_pDosingEditor; }
    CVHEditor* GetPressureOptionsEditor() const { return m_pPressureOptionsEditor; }
    CVHEditor* GetAdsorptiveEditor() const { return m_panes.GetAdsorptiveEditor(); }

private:
    void CreateFields();
    bool Feature(std::int32_t id) const;
    // Label 11770 of the open Po and T page: text 8171 with the Po unit's label.
    void LabelPoAndTPage();

    CGasAdsAnalysisCond* m_pConditions;
    CFileSelectComboField* m_pFileCombo = nullptr;
    CVHEditor* m_pPoAndTEditor = nullptr;
    CVHEditor* m_pEquilibrationEditor = nullptr;
    CVHEditor* m_pDosingEditor = nullptr;
    CVHEditor* m_pPressureOptionsEditor = nullptr;
    CLocalAdsorptiveCombo* m_pAdsorptiveCombo = nullptr;
    bool m_adsorptiveComboEnabled = true;
    CAnalysisCondPanes m_panes;
};
