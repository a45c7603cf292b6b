#pragma once
// The free-space page of a sample's collected data: the free-space type (measured types only
// when the values were measured), the entered values, the measured values as text, the port
// volume, and the non-ideality source with its factor. What it asks of the collected data goes
// through the collection side's owner interface.

#include "editor/containers/CVHEditor.h"

#include <cstdint>

class CGasCollFreespace;
class CVHNumericEditField;
class CVHRadioField;
class CVHStaticField;
class IGasCollOwner;
struct zEvent;

class CGasCollFreespaceEditor : public CVHEditor {
public:
    static constexpr std::uint32_t kTypeLockMask = 6;
    static constexpr std::int32_t kFeatureNonIdeality = 8209;
    static constexpr std::int32_t kFeatureNonIdealityFile = 8199;

    // The template is the section's (GetEditorTemplateId), or a larger form holding its
    // controls (`templateId` above 0). `keepStoredType` leaves a run sample's measured type
    // alone even without both measured values: a view that opens with every sample window must
    // not change the isotherm of a sample nobody edited.
    CGasCollFreespaceEditor(CGasCollFreespace* section, CContainer* container, int templateId = 0,
                            bool keepStoredType = false);

    bool AttachFields() override;
    bool CommitAll() override;

    // The interactive editor's buttons: 100 (when the collected data allow it), 102, 104, 105
    // and 107 enabled, 101, 103 and 106 disabled.
    void EnableInteractiveButtons(bool allowMeasured);
    // The values the entered fields show now (typed, not yet committed), internal units.
    double GetEnteredWarmValue();
    double GetEnteredColdValue();

    CVHRadioField* GetTypeField() const { return m_pType; }
    CVHNumericEditField* GetWarmField() const { return m_pWarm; }
    CVHNumericEditField* GetColdField() const { return m_pCold; }
    CVHRadioField* GetSourceField() const { return m_pSource; }
    CVHNumericEditField* GetNonIdealityField() const { return m_pNonIdeality; }

private:
    void CreateFields();
    void ApplyTypeButtons();
    void RefreshMeasuredTexts();
    void RefreshFileName();
    void WidenSystemLabels();
    int OnValueChanged(zEvent*);
    int OnSourceChanged(zEvent*);
    int OnFileOptionChanged(zEvent*);
    IGasCollOwner* Owner() const;
    bool IsNumberTemplate() const;

    CGasCollFreespace* m_pSection;
    double m_dColdNumber = 0.0;  // the cold value as a plain number (template 5462)
    bool m_bWidened = false;
    CVHRadioField* m_pType = nullptr;
    CVHNumericEditField* m_pWarm = nullptr;
    CVHNumericEditField* m_pCold = nullptr;
    CVHStaticField* m_pMeasuredCold = nullptr;
    CVHStaticField* m_pMeasuredWarm = nullptr;
    CVHStaticField* m_pFileName = nullptr;
    CVHRadioField* m_pSource = nullptr;
    CVHNumericEditField* m_pNonIdeality = nullptr;
};
