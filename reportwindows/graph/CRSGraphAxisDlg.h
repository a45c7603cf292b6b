#pragma once
// The scaling of up to three axes of a report graph (bottom x, left y, right y): automatic or
// fixed ends, linear or logarithmic, reversed, grid lines. OK writes the axis records; a row
// without an axis view is hidden and left alone.

#include "platform/ui/Dialog.h"

#include <array>

class CGraphAxisView;

class CRSGraphAxisDlg : public ui::Dialog {
public:
    struct SRow {
        CGraphAxisView* view = nullptr;
        int autoMax = 1;
        double max = 0.0;  // display units
        int autoMin = 1;
        double min = 0.0;
        int reversed = 0;
        int grid = 0;
        int scale = 0;  // 0 linear, 1 logarithmic
    };

    CRSGraphAxisDlg(ui::Window* parent, CGraphAxisView* bottom, CGraphAxisView* left, CGraphAxisView* right);

    const SRow& GetRow(int n) const { return rows_[static_cast<std::size_t>(n)]; }
    void UpdateAxisControls();

    static const ui::MessageMap* Map();
    const ui::MessageMap* GetMessageMap() const override { return Map(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnAutoClicked(unsigned id);
    void WriteControls();
    // Reads the check boxes and radios; with `numbers` the edits too (false when one is not a
    // number, which is then focused).
    bool ReadControls(bool numbers);

    std::array<SRow, 3> rows_;
};
