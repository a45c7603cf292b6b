#pragma once
// A text with placeholders and the quantities they refer to; report cells, titles and text
// items carry numbers this way and show them in the units in force when drawn.
//   "{%k%}"   value k: Format text, a blank, unit label      "{%k-u%}" unit label of value k
//   "{%k-v%}" Format text of value k                          (k decimal, from 0, no sign)
//   "{%US:name%}" current choice label of a context's selection
//   "{%UT:name%}" label of a context's unit list
// Tokens that name no value or no context entry stay as written.

#include "foundation/CStr.h"
#include "foundation/TFormattedNumeric.h"

#include <utility>
#include <vector>

class CTableCellText {
public:
    CTableCellText() = default;
    CTableCellText(const CStr& text, const std::vector<TFormattedNumeric<double>>& values)
        : m_text(text), m_values(values) {}
    // A plain text, taken over.
    explicit CTableCellText(CStr&& text) : m_text(std::move(text)) {}

    const CStr& GetText() const { return m_text; }
    const std::vector<TFormattedNumeric<double>>& GetValues() const { return m_values; }

private:
    CStr m_text;
    std::vector<TFormattedNumeric<double>> m_values;
};
