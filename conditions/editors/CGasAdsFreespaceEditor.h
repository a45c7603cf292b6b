#pragma once
// The free-space page of the analysis conditions: the free-space type and the values each type
// uses (entered warm and cold free space, measuring with evacuation time and outgas test, the
// second method's values), each enabled while its type is chosen. Fields are made only for the
// controls the template has; the document's file state locks them.

#include "editor/containers/CVHEditor.h"

#include <cstdint>

class CGasAdsFreespace;
class CVHCheckField;
class CVHNumericEditField;
class CVHRadioField;
struct zEvent;

class CGasAdsFreespaceEditor : public CVHEditor {
public:
    // Features of the sample's feature set the page follows.
    static constexpr std::int32_t kFeatureColdNumber = 1031;
    static constexpr std::int32_t kFeatureSecondMethod = 1042;
    static constexpr std::int32_t kFeatureLockMask = 8206;
    static constexpr std::int32_t kFeatureSystemLabels = 8208;

    CGasAdsFreespaceEditor(int templateId, CGasAdsFreespace* section, CContainer* container);

    // The hub hears of the change to the file first.
    void SetModified(bool modified) override;
    bool CommitAll() override;

    std::uint32_t GetLockMask() const { return m_nLockMask; }
    CVHRadioField* GetTypeField() const { return m_pType; }
    CVHNumericEditField* GetWarmField() const { return m_pWarm; }
    CVHNumericEditField* GetColdField() const { return m_pCold; }
    CVHCheckField* GetMeasureField() const { return m_pMeasure; }
    CVHNumericEditField* GetEvacuationField() const { return m_pEvacuation; }
    CVHCheckField* GetOutgasField() const { return m_pOutgas; }
    CVHNumericEditField* GetOutgasDurationField() const { return m_pOutgasDuration; }

private:
    void CreateFields();
    // With feature 1031 the cold value is a plain number the field edits through a copy.
    int OnColdNumberAccepted(zEvent*);
    void StoreColdNumber();

    CGasAdsFreespace* m_pSection;
    std::uint32_t m_nLockMask = 7;
    bool m_bColdNumber = false;
    double m_dColdNumber = 0.0;
    CVHRadioField* m_pType = nullptr;
    CVHNumericEditField* m_pWarm = nullptr;
    CVHNumericEditField* m_pCold = nullptr;
    CVHCheckField* m_pMeasure = nullptr;
    CVHNumericEditField* m_pEvacuation = nullptr;
    CVHCheckField* m_pOutgas = nullptr;
    CVHNumericEditField* m_pOutgasDuration = nullptr;
};
