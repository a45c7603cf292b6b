#pragma once
// Keeps a minimum field at or below a maximum field (less a gap): the field the user changes
// is the one put in error (code 5); once the pair is in order again both are cleared.

#include "editor/fields/CSubEditor.h"

class CVHNumericEditField;
struct zEvent;

template <class T>
class CVHMinMaxSubEditor;

template <>
class CVHMinMaxSubEditor<double> : public CSubEditor {
public:
    static constexpr int kOrderError = 5;

    // The fields belong to `parent` already; the sub-editor only watches them.
    CVHMinMaxSubEditor(CVHFieldContainerBase* parent, CVHNumericEditField* minimum, CVHNumericEditField* maximum,
                       double gap);

    // The minimum's check, run whenever the editor refreshes its sub-editors.
    void Update() override;

    CVHNumericEditField* GetMinimumField() const { return m_pMinimum; }
    CVHNumericEditField* GetMaximumField() const { return m_pMaximum; }

private:
    int OnMinimumChanged(zEvent*);
    int OnMaximumChanged(zEvent*);
    void CheckMinimum();
    void CheckMaximum();

    CVHNumericEditField* m_pMinimum;
    CVHNumericEditField* m_pMaximum;
    double m_dGap;
    bool m_bInMinimum = false;
    bool m_bInMaximum = false;
};

// The pair over two fields of `parent` with gap 0.0, handed to `parent` (which owns it from then
// on); null without either field.
CVHMinMaxSubEditor<double>* MakeMinMaxSubEditor(CVHFieldContainerBase* parent, CVHNumericEditField* minimum,
                                                CVHNumericEditField* maximum);
// The same for an editor's own pair.
CVHMinMaxSubEditor<double>* AddMinMaxSubEditor(CVHFieldContainerBase* editor, CVHNumericEditField* minimum,
                                               CVHNumericEditField* maximum);
