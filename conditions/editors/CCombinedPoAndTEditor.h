#pragma once
// The Po and T page with one choice that fixes both how Po and how the bath temperature are
// obtained. Each choice shows the controls it needs; imported conditions hold it to the entered
// Po with an entered temperature.

#include "conditions/editors/CPoAndTEditor.h"

#include <cstdint>

class CVHField;
class CVHNumericEditField;
class CVHRadioField;
class CUnitText;
class CVHStaticField;

class CCombinedPoAndTEditor : public CPoAndTEditor {
public:
    static constexpr std::int32_t kFeatureMeasured = 1032;
    static constexpr std::int32_t kFeatureEnteredWithInterval = 1029;
    static constexpr std::uint16_t kStateUnanswered = 8;

    CCombinedPoAndTEditor(int templateId, PoAndTDC* section, CContainer* container, bool restricted);

    void SetRestricted(bool restricted) override;
    void OnUnitsChanged() override;
    // Writes the choice's options into the section and shows its controls.
    int OnChoiceChanged(zEvent* = nullptr);

    std::uint16_t GetChoice() const { return m_choice; }
    std::uint16_t GetState() const { return m_state; }
    bool IsRestricted() const { return m_restricted; }
    // No fields: the hub refused the file's status.
    bool IsRefused() const { return m_refused; }
    CVHRadioField* GetChoiceField() const { return m_pChoice; }
    std::uint32_t GetLockMask() const { return m_lockMask; }

private:
    void CreateFields();
    bool IsStateLocked() const { return m_state == 1 || m_state == 2 || m_state == 4; }
    void LockForState();
    void ShowChoiceControls();
    // Text 6270 while restricted, else the choice's own.
    CStr ChoiceFiveText() const;

    std::uint16_t m_choice = 5;
    std::uint16_t m_state = kStateUnanswered;
    bool m_restricted = false;
    bool m_refused = false;
    bool m_measuredButtons = false;
    std::uint32_t m_lockMask = 7;
    int m_firstButton = 0;
    int m_lastButton = 0;
    CVHRadioField* m_pChoice = nullptr;
    CVHNumericEditField* m_pEntered = nullptr;
    CVHNumericEditField* m_pThird = nullptr;
    CVHNumericEditField* m_pInterval = nullptr;
    CVHNumericEditField* m_pBath = nullptr;
    CVHNumericEditField* m_pAmbient = nullptr;
    CUnitText* m_pPoName = nullptr;
    CVHStaticField* m_pPoStatic = nullptr;
    CVHStaticField* m_pShortName = nullptr;
};
