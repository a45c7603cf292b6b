#pragma once
// The page-number cell of a page header's window: every printed sheet repeats the header with
// its own sheet number, and the cell's text is put back afterwards.

#include "foundation/CStr.h"

class IReportPageNumberCell {
public:
    virtual ~IReportPageNumberCell() = default;
    virtual CStr GetPageNumberCellText() const = 0;
    // The text for sheet `sheet` (from 1) of `total`.
    virtual void SetPageNumberText(int sheet, int total) = 0;
    virtual void RestorePageNumberCellText(const CStr& text) = 0;
};
