#pragma once
// The dialog of one dose entry: its start pressure (relative, or absolute in absolute mode),
// and the dose by increment or by parameter. The first entry cannot dose by parameter.

#include "editor/fields/CVHFormDialog.h"
#include "foundation/AnalysisQuantityTypes.h"

class CGasAdsDoseOptEntry;

class CGasAdsDoseOptEntryDlg : public CVHFormDialog {
public:
    static constexpr double kAbsoluteScale = 1000.0;

    CGasAdsDoseOptEntryDlg(CGasAdsDoseOptEntry* entry, ui::Window* parent, bool firstEntry, bool absolute);

    // Absolute mode: the entered absolute pressure goes back to the relative scale.
    bool CanOk() override;

private:
    CGasAdsDoseOptEntry* m_pEntry;
    bool m_bAbsolute;
    DPressureAbs m_absolute;
};
