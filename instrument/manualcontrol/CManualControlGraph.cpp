/*
 * Builds the widgets of a schematic from lines of text and walks among them. ReadLayout replaces
 * all widgets with clones of the templates, sorts them into drawing order and derives a separate
 * tab order from them. Control indices are positions in the drawing order, whereas NavigateStep
 * moves through the tab order and translates its result back. The graph owns the clones; the tab
 * order and the view only borrow them, so the view has to forget them before they are deleted.
 */
#include "instrument/manualcontrol/CManualControlGraph.h"

#include "instrument/manualcontrol/CMCControl.h"

#include <algorithm>

CManualControlGraph::~CManualControlGraph() { ClearWidgets(); }

void CManualControlGraph::ClearWidgets() {
    m_TabOrder.clear();
    for (CMCControl* control : m_Widgets) delete control;
    m_Widgets.clear();
}

CManualControlViewGraph::CManualControlViewGraph(ui::Window* parent, int left, int top, int right, int bottom)
    : CManualControlViewBase(parent, left, top, right, bottom) {}

// The view base is destroyed before the graph base, whose destructor then deletes the widgets.
CManualControlViewGraph::~CManualControlViewGraph() {
    // The view part must not reach widgets that are going.
    ResetCurrentControl();
}

void CManualControlViewGraph::SetOperable(bool operable) {
    for (CMCControl* control : m_Widgets)
        if (control) control->SetOperable(operable);
    CManualControlViewBase::SetOperable(operable);
}

// Any index out of range, -1 for no current control included, gives null.
CMCControl* CManualControlViewGraph::GetControl(std::int32_t index) const {
    if (index < 0 || index >= GetControlCount()) return nullptr;
    return m_Widgets[static_cast<std::size_t>(index)];
}

std::int32_t CManualControlViewGraph::IndexOf(const CMCControl* control) const {
    const auto it = std::find(m_Widgets.begin(), m_Widgets.end(), control);
    return it == m_Widgets.end() ? -1 : static_cast<std::int32_t>(it - m_Widgets.begin());
}

void CManualControlViewGraph::ReadLayout(const char* const* lines, CMCControl* const* templates) {
    // Has to come before the deletion: the view's redraw list holds raw pointers to these widgets.
    ResetCurrentControl();
    ClearWidgets();
    std::vector<CMCControl*> models;
    for (CMCControl* const* t = templates; t && *t; ++t) models.push_back(*t);
    for (int row = 0; lines && lines[row]; ++row) {
        const char* line = lines[row];
        for (int column = 0; line[column] != '\0'; ++column) {
            const char c = line[column];
            // Hyphens fill the cells a larger widget covers.
            if (c == ' ' || c == '-') continue;
            // The first template with the character wins; characters without a template are
            // skipped. Column 5 of row 2 gives the point (40, 16).
            const auto model =
                std::find_if(models.begin(), models.end(), [c](const CMCControl* m) { return m && m->GetLayoutChar() == c; });
            if (model == models.end()) continue;
            const ui::Point point{kCellSize * column, kCellSize * row};
            char suffix = '\0';
            // The suffix is consumed here, so it is not looked up as a template itself. In "V1"
            // with a keyed template V, '1' becomes the suffix of V. The point was computed before
            // the column moved on.
            if ((*model)->TakesSuffix() && line[column + 1] != '\0') suffix = line[++column];
            if (CMCControl* copy = (*model)->Clone(point, suffix)) m_Widgets.push_back(copy);
        }
    }
    // Stable, so widgets with equal draw keys keep their reading order, row by row and from left
    // to right.
    std::stable_sort(m_Widgets.begin(), m_Widgets.end(),
                     [](const CMCControl* a, const CMCControl* b) { return a->GetDrawKey() < b->GetDrawKey(); });
    for (CMCControl* control : m_Widgets)
        if (control->IsSelectable()) m_TabOrder.push_back(control);
    std::stable_sort(m_TabOrder.begin(), m_TabOrder.end(),
                     [](const CMCControl* a, const CMCControl* b) { return a->GetTabKey() < b->GetTabKey(); });
    // What the window showed belongs to the widgets that went.
    InvalidateAll(true);
}

// Answers index 0, not -1, when the start is unusable or no other entry qualifies, so a caller
// cannot tell failure from the first widget.
std::int32_t CManualControlViewGraph::NavigateStep(std::int32_t index, bool forward) const {
    const CMCControl* start = GetControl(index);
    if (!start || !start->IsSelectable() || !start->IsVisible()) return 0;
    const auto found = std::find(m_TabOrder.begin(), m_TabOrder.end(), start);
    if (found == m_TabOrder.end()) return 0;
    const std::int32_t n = static_cast<std::int32_t>(m_TabOrder.size());
    std::int32_t at = static_cast<std::int32_t>(found - m_TabOrder.begin());
    // Up to the entry reached by the second wrap: every entry, the start included, is seen.
    int wraps = 0;
    // With three entries and a start at 1, going forward visits 2, 0, 1, 2, 0 and then stops.
    while (wraps < 2) {
        if (forward) {
            if (++at == n) {
                at = 0;
                ++wraps;
            }
        } else {
            if (--at < 0) {
                at = n - 1;
                ++wraps;
            }
        }
        const CMCControl* entry = m_TabOrder[static_cast<std::size_t>(at)];
        if (!entry) return 0;
        if (entry->IsSelectable() && entry->IsVisible() && !entry->IsFocused()) {
            const std::int32_t answer = IndexOf(entry);
            return answer < 0 ? 0 : answer;
        }
    }
    return 0;
}
