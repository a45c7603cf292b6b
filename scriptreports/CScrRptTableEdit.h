#pragma once
// The table item's editor: name, show-if, record window and the eight column choices.

#include "editor/fields/CMessageFormDlg.h"

#include <array>
#include <cstdint>

class CScrRptTable;
struct SScrDataSet;
template <class T>
class CVHComboBoxTypedField;

class CScrReportOptionsTableEditor : public CMessageFormDlg {
public:
    // Entry values of the column combos: none, record time, elapsed time, then parameter p as
    // kParameterBase + p.
    enum : std::uint16_t { kChoiceNone = 0, kChoiceTime = 1, kChoiceElapsed = 2, kParameterBase = 3 };

    CScrReportOptionsTableEditor(int scriptKind, ui::Window* parent, const SScrDataSet* dataSet, CScrRptTable& item);
    bool CanOk() override;
    CVHComboBoxTypedField<std::uint16_t>* GetColumnCombo(int column) const { return m_combos[static_cast<std::size_t>(column)]; }

private:
    CScrRptTable& m_item;
    std::array<std::uint16_t, 8> m_choice{};
    std::array<CVHComboBoxTypedField<std::uint16_t>*, 8> m_combos{};
};
