#pragma once
// Small helpers the micropore kinds' editors share.

#include "editor/containers/CContainer.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/fields/CVHMinMaxSubEditor.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/views/DialogFont.h"
#include "foundation/CUnits.h"
#include "foundation/SNumericFormat.h"
#include "foundation/TFormattedNumeric.h"
#include "platform/ui/Window.h"
#include "report/model/CPlotData.h"

namespace micropore_editors {

inline TNumericDesc<double> FieldDesc(const CUnits& units, int width, int decimals, double lower, double upper) {
    SNumberStyle entry;
    entry.width = width;
    entry.decimals = decimals;
    SNumberStyle text;
    text.decimals = decimals;
    return TNumericDesc<double>{SNumericFormat(units, entry, text), lower, upper, lower};
}

inline void SetControlText(const CVHEditorBase& editor, int controlId, const CStr& text) {
    ui::Window* window = editor.GetWindow();
    ui::Window* control = window ? window->GetDlgItem(controlId) : nullptr;
    if (control) control->SetWindowText(text.Str());
}

// Each automatic-axis check disables its axis' two fields; the fields pair up.
inline void AddAxisRules(CVHFieldContainerBase& fields, CVHCheckField* xAuto, CVHNumericEditField* xMin,
                         CVHNumericEditField* xMax, CVHCheckField* yAuto, CVHNumericEditField* yMin,
                         CVHNumericEditField* yMax) {
    for (auto [check, low, high] : {std::tuple{xAuto, xMin, xMax}, std::tuple{yAuto, yMin, yMax}}) {
        if (!check) continue;
        if (low) check->EnableWhenUnchecked(low, true);
        if (high) check->EnableWhenUnchecked(high, true);
    }
    MakeMinMaxSubEditor(&fields, xMin, xMax);
    MakeMinMaxSubEditor(&fields, yMin, yMax);
}

// A plot never loses both its lines and its markers: the other one comes back on.
inline void KeepOneCurve(CPlotData& plot, CVHCheckField* other, bool otherIsMarkers) {
    if (plot.flags[ePlotFlag0] != 0 || plot.flags[ePlotFlag1] != 0) return;
    plot.flags[otherIsMarkers ? ePlotFlag1 : ePlotFlag0] = 1;
    if (other) other->LoadControl();
}

// Panes are keyed by the object they edit together with their template: keys alone collide
// across kinds.
template <class Make>
void ShowOrAddPane(CContainer& container, const void* key, int templateId, CCoordSubset* data, Make make) {
    const int existing = container.FindPane(key, templateId);
    if (existing >= 0) {
        container.ShowPane(existing, ui::SW_SHOW);
        return;
    }
    const int index = container.AddPane(key, data);
    CContainer* pane = container.GetPaneWnd(index);
    if (!pane) return;
    if (MeasureDialogTemplate(static_cast<unsigned>(templateId)).success != 0) make(pane);
    container.FitPane(index);
    container.ShowPane(index, ui::SW_SHOW);
}

} // namespace micropore_editors
