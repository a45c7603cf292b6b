/*
 * Creates a numeric edit field for a 16-bit member and hands it to the container, with one number
 * description shared by the fields made here.
 */
#include "editor/fields/UShortEditField.h"

#include "editor/fields/CVHFieldContainerBase.h"
#include "foundation/CUnits.h"

#include <algorithm>

namespace {
// Whole numbers without a unit; the limits are the field's own.
const TNumericDesc<std::uint16_t>& UShortPlainDesc() {
    // The shared description admits the whole range 0 to 65535; SetLimits narrows it for each
    // field.
    static const SNumberStyle style{0, 0, NOTATION_FIXED, 0.0, 0.0, 0};
    static const TNumericDesc<std::uint16_t> desc{SNumericFormat(GetNoUnits(), style, style), 0, 65535, 0};
    return desc;
}
} // namespace

CFixedNumericEditField* CreateUShortEditFieldWithLabel(CVHFieldContainerBase& container, int controlId, std::uint16_t* member,
                                                       std::uint16_t lower, std::uint16_t upper, int labelId) {
    if (!member) return nullptr;
    auto* field = new CFixedNumericEditField(controlId, member, UShortPlainDesc(), labelId);
    field->SetLimits(lower, upper);
    // Null when AddField returns null or a field of another kind.
    return dynamic_cast<CFixedNumericEditField*>(container.AddField(field));
}
