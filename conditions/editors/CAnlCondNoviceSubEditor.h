#pragma once
// The simple sample and method pages' analysis conditions: one combo of "*.ANC" files; the
// conditions are loaded from the file picked.

#include "editor/fields/CSubEditor.h"

class CFileSelectComboField;
class CGasAdsAnalysisCond;
class CVHEditorBase;
struct zEvent;

class CAnlCondNoviceSubEditor : public CSubEditor {
public:
    static constexpr std::uint32_t kLockMask = 3;

    // `owner`: the page holding the combo, which takes its lock, focus and refresh.
    CAnlCondNoviceSubEditor(CVHFieldContainerBase* owner, CGasAdsAnalysisCond* conditions, int controlId);

    int OnFileSelected(zEvent* = nullptr);
    CFileSelectComboField* GetCombo() const { return m_pCombo; }

private:
    CVHEditorBase* OwnerEditor() const;

    CGasAdsAnalysisCond* m_pConditions;
    CFileSelectComboField* m_pCombo = nullptr;
};
