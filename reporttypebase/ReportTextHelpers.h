#pragma once
// The value-pair rows of report tables (a range, a value with its uncertainty), each one cell
// that keeps both numbers with their quantity types, and the member-table entry of a described
// object that report kinds register for their pressure range and other nested records.

#include "foundation/CStr.h"
#include "foundation/NMeta.h"
#include "foundation/TFormattedNumeric.h"

#include <type_traits>
#include <typeindex>

class CLabelValueTable;
struct SNumericFormat;

// The heading of a table column whose cells take `format`, from a resource format whose one
// argument is the unit. The table appends the format's unit label to every heading it shows
// (with the unit requested), so the heading leaves its own " (unit)" out and the unit appears
// once; a format without a unit label keeps the unit in the heading.
CStr ColumnHeadingOnce(unsigned formatId, const SNumericFormat& format);
// The same for a resource format of two arguments, `leading` and then the unit ("%s/Q (%s)").
CStr ColumnHeadingOnce(unsigned formatId, const CStr& leading, const SNumericFormat& format);

// A report part's title: the kind's title text and the part's. A kind title made to lead (one
// that ends in a blank, "BET ") is followed directly; another is kept apart by " - ", so that
// "Freundlich Report" and "Tabular Report" do not run together.
CStr KindPartTitle(unsigned kindTitleId, unsigned partTitleId);

// "{%0-v%} to {%1-v%} {%0-u%}", or "{%0-v%} to {%1-v%} " and the unit text: the first value's
// unit once, after the second value.
void FormatPressureRangeText(CLabelValueTable& table, const CStr& label, const TFormattedNumeric<double>& first,
                             const TFormattedNumeric<double>& second, const char16_t* unitText);
// "{%0-v%} ± {%1-v%} {%0-u%}", or "{%0-v%} ± {%1-v%} " and the unit text.
void FormatPlusMinusText(CLabelValueTable& table, const CStr& label, const TFormattedNumeric<double>& value,
                         const TFormattedNumeric<double>& uncertainty, const char16_t* unitText);
void FormatPlusMinusTextById(CLabelValueTable& table, unsigned labelId, const TFormattedNumeric<double>& value,
                             const TFormattedNumeric<double>& uncertainty, const char16_t* unitText);

namespace NReportMeta {
// Describes the object at the member through the registration of its run-time type, as one
// child labelled with the entry's label; a missing object gives a child of the label alone.
// The member's run-time type and the address of its most derived object.
struct SDynamicObject {
    std::type_index type;
    const void* object;
};
using DynamicObjectOf = SDynamicObject (*)(const void* member);
NMeta::Describer MakeDescribedObjectDescriber(DynamicObjectOf dynamicObject, bool toObjects);
} // namespace NReportMeta

// A described-object entry for a report kind's member (its pressure range, a plot record, ...).
template <class C, class M>
SMemberEntry BuildReportMemberDescriptor(M C::*member, const NMeta::TextSource& label) {
    static_assert(std::is_polymorphic_v<M>, "described objects are found by their run-time type");
    NReportMeta::DynamicObjectOf dynamicObject = [](const void* value) -> NReportMeta::SDynamicObject {
        const M& object = *static_cast<const M*>(value);
        return {std::type_index(typeid(object)), dynamic_cast<const void*>(&object)};
    };
    return SMemberEntry{NReportMeta::MakeDescribedObjectDescriber(dynamicObject, std::is_base_of_v<NMeta::IsDataContainer, M>),
                        label ? label : NMeta::DefaultTextSource(), MemberAccessor(member), false, {}};
}
