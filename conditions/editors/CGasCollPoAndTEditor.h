#pragma once
// The Po and temperature page of a sample's collected data: one choice that says both how Po
// and how the analysis temperature were obtained, offered only where the section holds the
// readings it needs, with the values the choice asks for. Every change tells the collected
// data's listeners.

#include "editor/containers/CVHEditor.h"
#include "foundation/CUnitSelectionChangeNotify.h"

#include <cstdint>

class CGasCollPoAndT;
class CLocalAdsorptiveCombo;
class CVHNumericEditField;
class CVHRadioField;
struct zEvent;

class CGasCollPoAndTEditor : public CVHEditor, public CUnitSelectionChangeNotify {
public:
    static constexpr std::int32_t kFeatureMeasured = 1032;
    static constexpr std::int32_t kFeatureSixChoices = 1048;
    static constexpr std::int32_t kFeatureAmbient = 1050;
    static constexpr std::uint32_t kLockMask = 4;

    // `newDocument`: the page opens for a sample not yet run (only entered values are offered).
    CGasCollPoAndTEditor(int templateId, CGasCollPoAndT* section, CContainer* container, const CFileSpec& file,
                         bool newDocument);

    // The choice into the section (when it differs), then what the choice shows and offers.
    int OnSelectionChanged(zEvent* = nullptr);
    // The entered Po, bath or ambient temperature changed.
    int OnFieldChanged(zEvent* = nullptr);
    void OnUnitsChanged();
    void OnUnitSelectionChanged() override { OnUnitsChanged(); }
    // The section's Psat table in its pane (made once); 0 when the page has no table button.
    int OpenPsatTableEditor(zEvent* = nullptr);
    // Cancel: the section from its snapshot, the choice from the section, then the listeners.
    void RestoreTrackedData() override;

    std::uint16_t GetSelection() const { return m_selection; }
    CVHRadioField* GetSelectionField() const { return m_pSelection; }
    bool IsNewDocument() const { return m_newDocument; }
    // The button of a choice on this page, 0 when the choice has none.
    int ButtonOf(std::uint16_t selection) const;

private:
    void CreateFields();
    void Notify();
    void EnableMeasuredButtons();
    void EnableChoiceButtons();

    CGasCollPoAndT* m_pSection;
    bool m_newDocument;
    std::uint16_t m_selection = 5;
    bool m_measuredButtons = false;  // the buttons of template 5030
    bool m_measured = false;         // feature 1032: choices by the readings a run measured
    int m_firstButton = 0;
    int m_lastButton = 0;
    CVHRadioField* m_pSelection = nullptr;
    CVHNumericEditField* m_pPo = nullptr;
    CVHNumericEditField* m_pBath = nullptr;
    CVHNumericEditField* m_pAmbient = nullptr;
    CLocalAdsorptiveCombo* m_pAdsorptive = nullptr;
};
