// Dialog templates and menus of the resource library, as data. Each subsystem keeps its rows in
// dialogs/<Subsystem>.inc and menus/<Subsystem>.inc; the rows of one template stay together
// and in order (tab order, menu order), templates are found by id.

#include "resources/ResourceApi.h"

#include <algorithm>
#include <vector>

namespace {

// Dialog and menu rows are compiled in as two flat arrays, and the exported functions return the
// run of rows that belongs to one id. On first use each array is copied into a vector sorted by
// id; after that a lookup is two binary searches. Callers receive a pointer into that vector and a
// count, so nothing is copied for them and nothing has to be freed.
constexpr DravelinDialogRow kDialogRows[] = {
#include "resources/dialogs/PlatformUi.inc"
#include "resources/dialogs/Editor.inc"
#include "resources/dialogs/ReportWindows.inc"
#include "resources/dialogs/ReportEditors.inc"
#include "resources/dialogs/Schedule.inc"
#include "resources/dialogs/ScheduleStatistics.inc"
#include "resources/dialogs/Logging.inc"
#include "resources/dialogs/EditorGrid.inc"
#include "resources/dialogs/EditorWizard.inc"
#include "resources/dialogs/App.inc"
#include "resources/dialogs/Users.inc"
#include "resources/dialogs/SampleEditors.inc"
#include "resources/dialogs/SampleInfoEditors.inc"
#include "resources/dialogs/ReportOptionsEditor.inc"
#include "resources/dialogs/FileSelector.inc"
#include "resources/dialogs/Instrument.inc"
#include "resources/dialogs/AdsorptiveEditors.inc"
#include "resources/dialogs/ConditionsEditors.inc"
#include "resources/dialogs/DegasEditors.inc"
#include "resources/dialogs/DegasUnits.inc"
#include "resources/dialogs/DegasViews.inc"
#include "resources/dialogs/DegasRuns.inc"
#include "resources/dialogs/ServiceTest.inc"
#include "resources/dialogs/ScriptedReports.inc"
#include "resources/dialogs/ColumnArrayDialog.inc"
#include "resources/dialogs/SurfaceReports.inc"
#include "resources/dialogs/BJHEditors.inc"
#include "resources/dialogs/DFTReport.inc"
#include "resources/dialogs/SummaryReport.inc"
#include "resources/dialogs/AdsParamEditors.inc"
#include "resources/dialogs/MicroporeReports.inc"
#include "resources/dialogs/IsothermEditors.inc"
#include "resources/dialogs/ImportedPoreData.inc"
#include "resources/dialogs/IsothermInteractiveEditor.inc"
};

// Rows with the same menu id in different fragments would be joined into one menu, in the order of
// these includes.
constexpr DravelinMenuRow kMenuRows[] = {
#include "resources/menus/PlatformUi.inc"
#include "resources/menus/App.inc"
#include "resources/menus/ReportWindows.inc"
#include "resources/menus/Instrument.inc"
#include "resources/menus/ConditionsEditors.inc"
#include "resources/menus/DegasUnits.inc"
#include "resources/menus/DegasViews.inc"
#include "resources/menus/DegasRuns.inc"
};

// Stable sort by template id keeps each template's own row order.
template <class Row>
const std::vector<Row>& SortedRows(const Row* begin, const Row* end, unsigned Row::*key) {
    // There is one table per row type, filled by the first call; later calls ignore their
    // arguments. This works because each row type is used with a single array and key. The vector
    // never changes afterwards, so pointers into it stay valid.
    static const std::vector<Row> rows = [&] {
        std::vector<Row> v(begin, end);
        // Rows with ids 20a, 10b, 20c become 10b, 20a, 20c. An unstable sort could swap 20a and
        // 20c and so change the tab order.
        std::stable_sort(v.begin(), v.end(), [key](const Row& a, const Row& b) { return a.*key < b.*key; });
        return v;
    }();
    return rows;
}

// Needs rows sorted by the same key. With keys 10, 20, 20, 20, 30, id 20 gives the range from
// index 1 to 4 and returns 3.
template <class Row>
unsigned Find(const std::vector<Row>& rows, unsigned Row::*key, unsigned id, const Row** out) {
    auto lo = std::lower_bound(rows.begin(), rows.end(), id, [key](const Row& r, unsigned k) { return r.*key < k; });
    auto hi = std::upper_bound(lo, rows.end(), id, [key](unsigned k, const Row& r) { return k < r.*key; });
    // An unknown id gives an empty range, perhaps at the end of the vector, so it is reported as
    // null and never dereferenced. A caller that wants just the count may pass null.
    if (out) *out = lo == hi ? nullptr : &*lo;
    return static_cast<unsigned>(hi - lo);
}

} // namespace

extern "C" __attribute__((visibility("default")))
unsigned DravelinResourceDialog(unsigned id, const DravelinDialogRow** rows) {
    const auto& all = SortedRows(std::begin(kDialogRows), std::end(kDialogRows), &DravelinDialogRow::dialog);
    return Find(all, &DravelinDialogRow::dialog, id, rows);
}

// Uses its own row type and so its own sorted table: a menu and a dialog may share an id without
// mixing.
extern "C" __attribute__((visibility("default")))
unsigned DravelinResourceMenu(unsigned id, const DravelinMenuRow** rows) {
    const auto& all = SortedRows(std::begin(kMenuRows), std::end(kMenuRows), &DravelinMenuRow::menu);
    return Find(all, &DravelinMenuRow::menu, id, rows);
}
