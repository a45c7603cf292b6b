#pragma once
// The viewer of a schedule report in the service-test results: it lists the report's entries
// and shows the chosen one in the host control.

#include "editor/views/CVHView.h"

#include <cstdint>

class CVHListBoxBase;

class CScrRptView : public CVHView {
public:
    using CVHView::CVHView;

    virtual bool HasItemList() const { return false; }
    // Adds the entries to `list` (emptied by the caller) and selects `selected`; the count.
    virtual std::uint16_t FillItemList([[maybe_unused]] CVHListBoxBase& list, [[maybe_unused]] int selected) { return 0; }
    // Shows the entry selected in `list` over `host`.
    virtual void ShowItem([[maybe_unused]] CVHListBoxBase& list, [[maybe_unused]] ui::Window* host) {}
    virtual void CloseItem() {}
    virtual void ResizeItem() {}
};
