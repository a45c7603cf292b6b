#pragma once
// The simple page of a sample: the information's first fields and mass, a method picker, one
// file picker for each section (tube, degas, analysis conditions, adsorptive, report options),
// taking the sections of another sample file and a sample-log note, all on one form.

#include "datafiles/SFileKey.h"
#include "editor/containers/CVHEditor.h"
#include "foundation/CFileSpec.h"

class CGasAdsSample;
class CMethodCombo;
class CSimpleSmpInfoSubEditor;
class CSubEditor;
struct zEvent;

class CGasAdsSimpleSampleEditor : public CVHEditor {
public:
    static constexpr std::uint32_t kLoadButtonMask = 7;
    static constexpr std::int32_t kFeatureTubePicker = 1035;

    // A page of `container` on `templateId` over the sample (or method) `document`.
    CGasAdsSimpleSampleEditor(int templateId, CGasAdsSample* document, CContainer* container);
    // Leaves the hold of the analysis conditions' file.
    ~CGasAdsSimpleSampleEditor() override;

    // Button 501: a note in the sample log; answers 0.
    int OnAddLogEntry(zEvent* event);
    // Button 500: the sections of a sample file the user picks.
    int OnLoadConditions(zEvent* event);
    // Field 1169: the chosen method's settings taken over.
    int OnMethodFileChosen(zEvent* event);

    CGasAdsSample* GetDocument() const { return m_pDocument; }
    CSimpleSmpInfoSubEditor* GetInformationFields() const { return m_pInformation; }
    CMethodCombo* GetMethodField() const { return m_pMethodField; }
    const SFileKey& GetConditionsKey() const { return m_conditionsKey; }

private:
    CGasAdsSample* m_pDocument;
    CSimpleSmpInfoSubEditor* m_pInformation = nullptr;
    // The hold of the analysis conditions' file (type 302), told when another holder changes it.
    SFileKey m_conditionsKey;
    CFileSpec m_keyFile;
    CMethodCombo* m_pMethodField = nullptr;
};
