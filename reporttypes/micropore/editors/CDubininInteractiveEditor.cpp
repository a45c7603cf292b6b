/*
 * Lets the user drag the fit range of one Dubinin method on its transformed isotherm and see the
 * results follow. A drag is turned back into relative pressures, stored in the report, and
 * followed by a recomputation and a redraw. The report object holds the ranges and results, so it
 * must be recomputed before the graph or the markers are refreshed from it.
 */
#include "reporttypes/micropore/editors/CDubininInteractiveEditor.h"

#include "reporttypebase/GADList.h"
#include "reporttypes/micropore/dubinin/CDubininReportType.h"

#include <utility>

// The base gets a copy of the list pointer before the member takes it over by move; bases are
// initialised first, so the base never sees a moved-from pointer.
CDubininInteractiveEditor::CDubininInteractiveEditor(CDubininReportType* report, int method, CReportType* isothermKind,
                                                     std::shared_ptr<GADList> list, CContainer* container,
                                                     ui::Window* host)
    : DubininEditor(kTemplateId, report, container, host),
      CInteractiveReport(this, container, report, isothermKind, list), m_method(method != 0 ? 1 : 0),
      m_pList(std::move(list)) {
    // These controls belong to the exponent, which the Radushkevich method does not let the user
    // choose.
    if (m_method == 0)
        for (int id : {11444, 11446, 11445})
            if (ui::Window* item = GetDlgItem(id)) item->ShowWindow(ui::SW_HIDE);
    if (!m_pList) return;
    m_report.DoInitReport(*m_pList, m_report.GetSampleCount(*m_pList));
    ShowDefaultErrorPage(2, 0.5);
    // The Astakhov abscissae move with the fitted exponent: its range follows a finished drag only.
    CreateRangeGraph(0, m_method == 0);
    UpdateRangeMarkers();
    // The class name is needed because this class's own Recalculate, which takes no argument,
    // hides the base's version.
    CInteractiveReport::Recalculate(m_method == 0);
}

CDubininInteractiveEditor::~CDubininInteractiveEditor() { m_pList.reset(); }

void CDubininInteractiveEditor::UpdateRangeMarkers() {
    const std::array<double, 2>& range = m_method != 0 ? m_report.m_astRange : m_report.m_radRange;
    // The bounds swap places because abscissae fall as pressure rises: for a range of 0.01 to 0.1,
    // the abscissa of 0.1 is the low marker and that of 0.01 the high one.
    SetGraphRange(0, m_report.TransformedAbscissa(range[1], m_method), m_report.TransformedAbscissa(range[0], m_method));
}

void CDubininInteractiveEditor::OnGraphRangeChanged(int slot, double low, double high) {
    if (slot != 0) return;
    // Undoes the swap made for the markers, so the high abscissa becomes the low pressure. The
    // range must be stored before Recalculate, which computes from it.
    m_report.SetFitRange(m_method, m_report.RelativePressureOfAbscissa(high, m_method),
                         m_report.RelativePressureOfAbscissa(low, m_method));
    SetModified(true);
    Recalculate();
}

void CDubininInteractiveEditor::ApplyGraphRange(double low, double high, const SPointMask* mask) {
    CInteractiveReport::ApplyGraphRange(low, high, mask);
    UpdateRangeMarkers();
}

void CDubininInteractiveEditor::PrepareGraph(int slot, CReportModel&, CReportGraphData& graph) {
    if (m_pList && slot == 0) m_report.MakeInteractiveGraph(0, graph, *m_pList, m_method);
}

void CDubininInteractiveEditor::FillGraph(int slot, CReportGraphData& graph) {
    if (m_pList && slot == 0) m_report.RefreshInteractiveGraph(graph, *m_pList, m_method);
}

void CDubininInteractiveEditor::FillTopTable(CLabelValueTable& table) {
    m_report.AddInteractiveResultRows(table, m_method);
}

void CDubininInteractiveEditor::OnUpdate() {
    if (m_pList) m_report.DoInitReport(*m_pList, m_report.GetSampleCount(*m_pList));
    CInteractiveReport::OnUpdate();
    if (m_method != 0) UpdateRangeMarkers();
}

void CDubininInteractiveEditor::OnUnitSelectionChanged() {
    // Both bases have their own handler for a unit change, so each one is called by name.
    DubininEditor::OnUnitSelectionChanged();
    CInteractiveReport::OnUnitSelectionChanged();
}

void CDubininInteractiveEditor::OnSizeHook(unsigned, int cx, int cy) {
    LayoutInteractiveWindows(cx, cy, nullptr, nullptr, nullptr, nullptr);
}
