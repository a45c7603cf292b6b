#pragma once
// The user-parameter grid of a sample-information page: per parameter a name and a value, and,
// where the form has the boxes (2190 to 2192), a not-in-use box that disables the parameter's
// name and value while it is checked.

#include "editor/fields/CSubEditor.h"

class CUserParameterList;
class CVHEditorBase;

class CParameterSubEditor : public CSubEditor {
public:
    static constexpr int kNameLength = 16;
    static constexpr double kLowestValue = -1000.0;
    static constexpr double kHighestValue = 1000.0;

    CParameterSubEditor(CUserParameterList* list, CVHFieldContainerBase* host);

    CUserParameterList* GetList() const { return m_pList; }

private:
    CUserParameterList* m_pList;
};

// The grid on `host`'s form; none (null) when the form has no parameter name field (2184).
CParameterSubEditor* CreateParameterSubEditor(CUserParameterList& list, CVHEditorBase& host);
