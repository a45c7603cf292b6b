#pragma once
// The check list of the schedule report list. Until the report classes exist the list holds no
// report it can run, so it lists nothing and no report is selected.

#include "editor/lists/CVHCheckListBoxField.h"

class CScrRptList;

class CScrRptListField : public CVHCheckListBoxField {
public:
    static constexpr int kControl = 2233;
    CScrRptListField(int controlId, CScrRptList* list);
    void LoadControl() override;
    int GetSelectedCount() const;

private:
    CScrRptList* m_list;
};
