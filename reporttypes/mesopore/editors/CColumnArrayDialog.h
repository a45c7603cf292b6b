#pragma once
// The six-column choice of a tabular pore report: one list per column slot offering the
// column array's choice texts for that slot (a list index is the column value). A choice is
// written to the column array at once; the array is tracked, so Cancel puts every column back.
// The lists are refilled when a unit selection changes (their texts may carry unit labels).

#include "editor/fields/CVHFormDialog.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "foundation/CEventServer.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "reporttypes/mesopore/CColumnArray.h"
#include "resources/ids/ColumnArrayDialog.h"

#include <array>
#include <cstddef>
#include <vector>

template <class E, std::size_t N>
class CColumnArrayDialog : public CVHFormDialog, public CUnitSelectionChangeNotify {
public:
    static constexpr int kFirstControl = static_cast<int>(res::IDC_COLUMN_ARRAY_FIRST);

    CColumnArrayDialog(CColumnArray<E, N>& columns, ui::Window* parent, int templateId)
        : CVHFormDialog(parent, templateId), m_columns(&columns) {
        for (std::size_t i = 0; i < N; ++i) {
            m_cells[i] = 0;
            auto* combo = AddTypedField(MakeComboBoxTypedFieldInt(kFirstControl + static_cast<int>(i), &m_cells[i]).release());
            m_combos[i] = combo;
            if (combo)
                combo->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0,
                                                       &CColumnArrayDialog::OnColumnSelected);
        }
    }
    ~CColumnArrayDialog() override = default;

    bool AttachFields() override {
        const bool attached = CVHFormDialog::AttachFields();
        LoadColumnLists();
        return attached;
    }
    void OnUnitSelectionChanged() override { LoadColumnLists(); }

    virtual void LoadColumnLists() {
        for (std::size_t i = 0; i < N; ++i) {
            CVHComboBoxTypedField<int>* combo = m_combos[i];
            if (!combo) continue;
            std::vector<CStr> names;
            m_columns->GetSlotChoiceNames(static_cast<int>(i), names);
            combo->ResetContent();
            for (const CStr& name : names) combo->AddString(name);
            const int column = m_columns->GetColumn(static_cast<int>(i));
            combo->SetCurSel(column, true);
            m_cells[i] = column;
        }
    }

    int OnColumnSelected(zEvent* event) {
        const std::uint32_t slot = event->id - static_cast<std::uint32_t>(kFirstControl);
        if (slot < N) {
            const int selection = m_combos[slot] ? m_combos[slot]->GetCurSel() : -1;
            if (selection >= 0) m_columns->SetColumn(static_cast<int>(slot), selection);
        }
        SetModified(true);
        return 0;
    }

    CVHComboBoxTypedField<int>* GetCombo(std::size_t slot) const { return slot < N ? m_combos[slot] : nullptr; }

private:
    CColumnArray<E, N>* m_columns;
    std::array<CVHComboBoxTypedField<int>*, N> m_combos{};
    std::array<int, N> m_cells{};
};

// Message 8831 with the report's name.
CStr FormatColumnArrayTitle(const CStr& reportName);
// Whether template 5102 can be made (message 1771 logged when not).
bool CanCreateColumnArrayDialog();

// Runs the column dialog; true unless the user cancelled it (also when the template cannot be
// made and nothing was shown).
template <class E, std::size_t N>
bool CColumnArray<E, N>::EditColumns(ui::Window* parent, const CStr& reportName) {
    const int templateId = static_cast<int>(res::IDD_COLUMN_ARRAY);
    if (!CanCreateColumnArrayDialog()) return true;
    CColumnArrayDialog<E, N> dialog(*this, parent, templateId);
    dialog.SetTitle(FormatColumnArrayTitle(reportName));
    dialog.TrackDataContainer(*this);
    dialog.RunModal();
    return !dialog.IsCancelled();
}
