#pragma once
// The sample information's part of the simple sample editor: the first two user fields under
// their labels, the mass fields and the user parameters' values.

#include "editor/fields/CSubEditor.h"

class CGasAdsSmpInfo;
class CMassFieldsSubEditor;
class CVHEditorBase;
class CVHStaticField;

class CSimpleSmpInfoSubEditor : public CSubEditor {
public:
    static constexpr int kUserValueLength = 51;

    // Owned by `simpleEditor`, which also gets the mass fields.
    CSimpleSmpInfoSubEditor(CGasAdsSmpInfo* info, CVHEditorBase* simpleEditor);

    // The user labels on the form again (after the information changed); they show once the
    // form's window exists.
    void ApplyLabels();
    CMassFieldsSubEditor* GetMassFields() const { return m_pMass; }

private:
    CGasAdsSmpInfo* m_pInfo;
    [[maybe_unused]] CVHEditorBase* m_pEditor;
    CMassFieldsSubEditor* m_pMass = nullptr;
    CVHStaticField* m_pLabel1 = nullptr;
    CVHStaticField* m_pLabel2 = nullptr;
};
