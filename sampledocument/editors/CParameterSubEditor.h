#pragma once
// The user parameters on a sample-information page, in one of two layouts chosen by the form:
// the definition layout (per parameter a not-in-use box, the name and the value; the box
// disables the parameter's name and value while it is checked) where the form has the boxes
// (2190 to 2192), else the value layout (each name a label beside its value, parameters not in
// use hidden, and the heading 2193 hidden while none is in use).

#include "editor/fields/CSubEditor.h"

class CUserParameterList;
class CVHEditorBase;

class CParameterSubEditor : public CSubEditor {
public:
    static constexpr int kNameLength = 16;
    static constexpr double kLowestValue = -1000.0;
    static constexpr double kHighestValue = 1000.0;

    CParameterSubEditor(CUserParameterList* list, CVHFieldContainerBase* host, bool valueLayout);

    CUserParameterList* GetList() const { return m_pList; }
    bool IsValueLayout() const { return m_valueLayout; }

    // Value layout only: the names into their labels and what is shown by what is in use.
    void Refresh();
    void Update() override { Refresh(); }

private:
    CUserParameterList* m_pList;
    bool m_valueLayout;
};

// The parameter fields of `host`'s form; none (null) when the form has no parameter name
// control (2184).
CParameterSubEditor* CreateUserParameterFields(CUserParameterList& list, CVHEditorBase& host);
