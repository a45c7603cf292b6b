/*
 * Edits one dose entry in place: the fields are bound to the entry's own members, so the entry
 * must outlive the dialog. The exception is the start pressure in absolute mode, where the field
 * works on the scaled copy m_absolute and CanOk carries it back to the entry.
 */
#include "conditions/editors/CGasAdsDoseOptEntryDlg.h"

#include "conditions/CGasAdsDoseOptEntry.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "resources/ids/ConditionsEditors.h"

namespace {
const TNumericDesc<double>& DoseEntryParameterDesc() {
    // Built once on first use; the returned reference stays valid afterwards, so a field may hold
    // on to it.
    static const TNumericDesc<double> desc = [] {
        SNumberStyle entry;
        entry.width = 7;
        entry.decimals = 3;
        SNumberStyle text;
        text.decimals = 3;
        return TNumericDesc<double>{SNumericFormat(CUnits(), entry, text), 1.0, 100.0, 10.0};
    }();
    return desc;
}
} // namespace

CGasAdsDoseOptEntryDlg::CGasAdsDoseOptEntryDlg(CGasAdsDoseOptEntry* entry, ui::Window* parent, bool firstEntry, bool absolute)
    : CVHFormDialog(parent, res::IDD_DOSE_ENTRY), m_pEntry(entry), m_bAbsolute(absolute),
      m_absolute(entry->m_startPressure.Get() * kAbsoluteScale) {
    // Chooses what the pressure field edits: a stored 0.25 appears as 250 in absolute mode and as
    // 0.25 otherwise. The cast gives both branches one pointer type.
    TFormattedNumeric<double>* pressure = m_bAbsolute ? static_cast<TFormattedNumeric<double>*>(&m_absolute) : &entry->m_startPressure;
    AddField(CreateNumericEditField(res::IDC_DOSE_ENTRY_PRESSURE, pressure, 0, res::IDC_DOSE_ENTRY_PRESSURE_UNIT).release());
    auto* type = AddTypedField(new CVHRadioField(res::IDC_DOSE_ENTRY_BY_INCREMENT, res::IDC_DOSE_ENTRY_BY_PARAMETER, &entry->m_doseType));
    auto* increment = AddTypedField(
        CreateNumericEditField(res::IDC_DOSE_ENTRY_INCREMENT, &entry->m_doseIncrement, 0, res::IDC_DOSE_ENTRY_INCREMENT_UNIT).release());
    if (increment) increment->SetRange(0.0001, 999.0);
    auto* parameter = AddTypedField(new CVHNumericEditField(res::IDC_DOSE_ENTRY_PARAMETER, &entry->m_doseParameter,
                                                            DoseEntryParameterDesc(), 0, res::IDC_DOSE_ENTRY_PARAMETER_CAPTION));
    if (type) {
        if (firstEntry) type->EnableButton(res::IDC_DOSE_ENTRY_BY_PARAMETER, false);
        // Ties each value field to its radio button, so that only the value for the chosen dose
        // type can be edited.
        if (increment) type->EnableWhenSelected(increment, res::IDC_DOSE_ENTRY_BY_INCREMENT, false);
        if (parameter) type->EnableWhenSelected(parameter, res::IDC_DOSE_ENTRY_BY_PARAMETER, false);
    }
}

bool CGasAdsDoseOptEntryDlg::CanOk() {
    if (m_bAbsolute) m_pEntry->m_startPressure.Set(m_absolute.Get() / kAbsoluteScale);
    return true;
}
