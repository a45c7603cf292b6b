#pragma once
// The graph item's editor: name, show-if, record window, drawing flags and per slot the
// parameter, range and scale.

#include "editor/fields/CMessageFormDlg.h"

#include <array>
#include <cstdint>

class CScrRptGraph;
struct SScrDataSet;

class CScrRptGraphEditor : public CMessageFormDlg {
public:
    // Entry values of the slot combos: the leading entries (time, elapsed time, or no
    // parameter) are negative, the parameters their own ids.
    enum : std::int32_t { kLeadFirst = -1, kLeadSecond = -2 };

    CScrRptGraphEditor(int scriptKind, ui::Window* parent, const SScrDataSet* dataSet, CScrRptGraph& item);
    bool CanOk() override;

private:
    CScrRptGraph& m_item;
    std::array<std::int32_t, 7> m_choice{};
};
