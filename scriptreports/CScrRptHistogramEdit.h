#pragma once
// The histogram item's editor: name, show-if, scale, bins and bounds (kept until OK) and the six
// slot parameters.

#include "editor/fields/CMessageFormDlg.h"

#include <array>
#include <cstdint>

class CScrRptHistogram;
struct SScrDataSet;

class CScrRptHistogramEditor : public CMessageFormDlg {
public:
    enum : std::int32_t { kNoParameter = -1 };

    CScrRptHistogramEditor(int scriptKind, ui::Window* parent, const SScrDataSet* dataSet, CScrRptHistogram& item);
    bool CanOk() override;

private:
    CScrRptHistogram& m_item;
    std::uint16_t m_bins;
    double m_lower;
    double m_upper;
    std::array<std::int32_t, 6> m_choice{};
};
