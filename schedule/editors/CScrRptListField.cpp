#include "schedule/editors/CScrRptListField.h"

#include "schedule/document/CScrRptList.h"

CScrRptListField::CScrRptListField(int controlId, CScrRptList* list) : CVHCheckListBoxField(controlId), m_list(list) {}

void CScrRptListField::LoadControl() {
    // Stored reports stay in the list's stream untouched; none of them can be offered yet.
    ResetContent();
}

int CScrRptListField::GetSelectedCount() const { return m_list ? m_list->CountEnabled() : 0; }
