#pragma once
// The description of one grid column: its heading and the hint shown while one of its cells
// has the focus. Numeric columns add their units and number formats.

#include "foundation/CStr.h"

struct SNumericFormat;

class CVHBaseColumnInfo {
public:
    CVHBaseColumnInfo(int column, const CStr& heading, const CStr& hint)
        : m_nColumn(column), m_Heading(heading), m_Hint(hint) {}
    virtual ~CVHBaseColumnInfo() = default;
    CVHBaseColumnInfo(const CVHBaseColumnInfo&) = delete;
    CVHBaseColumnInfo& operator=(const CVHBaseColumnInfo&) = delete;

    // The number format of the column's cells; none for a plain column.
    virtual const SNumericFormat* GetFormat() const { return nullptr; }
    virtual void GetHeading(CStr& text) const { text = m_Heading; }
    virtual void GetHint(CStr& text) const { text = m_Hint; }
    void SetHeading(const CStr& text) { m_Heading = text; }

    int GetColumn() const { return m_nColumn; }

protected:
    int m_nColumn;
    CStr m_Heading;
    CStr m_Hint;
};
