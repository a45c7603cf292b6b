#pragma once
// The analysis conditions editor of the applications with feature 1028: the conditions' own
// fields (description, collection type, the two switches, the analysis adsorptive) and a button
// per section that opens the section's page in a pane beside it. It keeps the panes in step with
// the collection type and the absolute-pressure switch, and loads whole conditions from a picked
// "*.ANC" file.

#include "conditions/editors/CAnalysisCondPanes.h"
#include "editor/containers/CVHEditor.h"
#include "foundation/CUnitSelectionChangeNotify.h"

#include <cstdint>

class CFileSelectComboField;
class CGasAdsAnalysisCond;
class CLocalAdsorptiveCombo;
class CVHCheckField;
class CVHRadioField;
struct zEvent;

class CGasAdsAnalysisCondEditor : public CVHEditor, public CUnitSelectionChangeNotify {
public:
    static constexpr std::int32_t kFeatureFullEditor = 1028;
    static constexpr std::int32_t kFeatureLongForms = 1034;

    CGasAdsAnalysisCondEditor(int templateId, CGasAdsAnalysisCond* conditions, CContainer* container);

    // The section pages, each answering 1 (the Po and T page 0 when the model check refuses).
    virtual int OpenPreparation(zEvent* = nullptr);
    virtual int OpenFreeSpace(zEvent* = nullptr);
    virtual int OpenEquilibration(zEvent* = nullptr);
    virtual int OpenBackfill(zEvent* = nullptr);
    virtual int OpenPressureOptions(zEvent* = nullptr);
    virtual int OpenPressureTable(zEvent* = nullptr);
    virtual int OpenDosing(zEvent* = nullptr);
    virtual int OpenPoAndT(zEvent* = nullptr);

    int OnCollectTypeChanged(zEvent* = nullptr);
    int OnAbsolutePressuresChanged(zEvent* = nullptr);
    int OnConditionsFileSelected(zEvent* = nullptr);
    int OnEditAdsorptive(zEvent* = nullptr);

    void OnFileChanged(const SFileKey& key, std::int32_t value) override;
    void OnUnitSelectionChanged() override;

    int GetPressureOptionsTemplate() const { return m_pressureOptionsTemplate; }
    int GetDosingTemplate() const { return m_dosingTemplate; }
    CVHRadioField* GetCollectTypeField() const { return m_pCollectType; }
    CFileSelectComboField* GetFileCombo() const { return m_pFileCombo; }
    CLocalAdsorptiveCombo* GetAdsorptiveCombo() const { return m_pAdsorptiveCombo; }
    CVHEditor* GetPressureTableEditor() const { return m_pPressureTableEditor; }
    CVHEditor* GetEquilibrationEditor() const { return m_pEquilibrationEditor; }
    CVHEditor* GetPoAndTEditor() const { return m_pPoAndTEditor; }
    CVHEditor* GetDosingEditor() const { return m_pDosingEditor; }
    CVHEditor* GetAdsorptiveEditor() const { return m_panes.GetAdsorptiveEditor(); }
    bool IsAdsorptiveComboEnabledAtStart() const { return m_adsorptiveComboEnabled; }

private:
    void CreateFields();
    void LockByFileStatus();
    bool Feature(std::int32_t id) const;

    CGasAdsAnalysisCond* m_pConditions;
    int m_pressureOptionsTemplate;
    int m_dosingTemplate;
    int m_pressureTableTemplate;
    CVHRadioField* m_pCollectType = nullptr;
    CVHCheckField* m_pAbsolute = nullptr;
    CVHCheckField* m_pSwitch8682 = nullptr;
    CVHEditor* m_pPressureTableEditor = nullptr;
    CVHEditor* m_pEquilibrationEditor = nullptr;
    CVHEditor* m_pPoAndTEditor = nullptr;
    CVHEditor* m_pDosingEditor = nullptr;
    CFileSelectComboField* m_pFileCombo = nullptr;
    CLocalAdsorptiveCombo* m_pAdsorptiveCombo = nullptr;
    bool m_adsorptiveComboEnabled = false;
    // Last: its destruction silences the pages' close callbacks before the panes go.
    CAnalysisCondPanes m_panes;
};

// The "*.ANC" combo of both conditions editors at `controlId`, bound to the conditions' title.
CFileSelectComboField* NewConditionsFileCombo(int controlId, CStr& title);
