#pragma once
// The small field builders the surface kinds' options pages and dialogs share.

#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHMinMaxSubEditor.h"
#include "editor/fields/CVHFieldContainerBase.h"
#include "editor/fields/CVHNumericEditField.h"
#include "foundation/CUnits.h"
#include "foundation/SNumericFormat.h"
#include "foundation/TFormattedNumeric.h"

#include <cstdint>
#include <tuple>

namespace surface_editors {

// A plain double's entry format: `width` and `decimals`, the unit and the limits.
inline TNumericDesc<double> FieldDesc(const CUnits& units, int width, int decimals, double lower, double upper) {
    SNumberStyle entry;
    entry.width = width;
    entry.decimals = decimals;
    SNumberStyle text;
    text.decimals = decimals;
    return TNumericDesc<double>{SNumericFormat(units, entry, text), lower, upper, lower};
}

inline CVHCheckField* AddCheck(CVHFieldContainerBase& fields, int id, std::int16_t* member) {
    return dynamic_cast<CVHCheckField*>(fields.AddField(new CVHCheckField(id, member)));
}

inline CVHNumericEditField* AddNumber(CVHFieldContainerBase& fields, int id, double* member,
                                      const TNumericDesc<double>& desc, int label, int unit) {
    return dynamic_cast<CVHNumericEditField*>(fields.AddField(new CVHNumericEditField(id, member, desc, label, unit)));
}

// A plot's checks and ranges: the plot check enables its overlay and automatic-axis checks,
// each automatic-axis check disables its axis' two fields, and the fields pair up.
inline void AddPlotRules(CVHFieldContainerBase& fields, CVHCheckField* plot, CVHCheckField* overlays, CVHCheckField* xAuto,
                         CVHCheckField* yAuto, CVHNumericEditField* xMin, CVHNumericEditField* xMax,
                         CVHNumericEditField* yMin, CVHNumericEditField* yMax) {
    if (plot) {
        for (CVHField* dependent : {static_cast<CVHField*>(overlays), static_cast<CVHField*>(xAuto),
                                    static_cast<CVHField*>(yAuto)})
            if (dependent) plot->EnableWhenChecked(dependent, true);
    }
    for (auto [check, low, high] : {std::tuple{xAuto, xMin, xMax}, std::tuple{yAuto, yMin, yMax}}) {
        if (!check) continue;
        if (low) check->EnableWhenUnchecked(low, true);
        if (high) check->EnableWhenUnchecked(high, true);
    }
    MakeMinMaxSubEditor(&fields, xMin, xMax);
    MakeMinMaxSubEditor(&fields, yMin, yMax);
}

} // namespace surface_editors
