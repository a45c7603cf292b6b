// The member tables of the thickness equations.

#include "reporttypes/surface/thickness/ThicknessDescriptors.h"

#include "foundation/NMeta.h"
#include "reporttypes/surface/thickness/Equation.h"
#include "reporttypes/surface/thickness/UserDefinedEquation.h"
#include "resources/ids/ThicknessEquations.h"

namespace {

// The cast from void moves no address and checks no type, so the pointer handed in must already be
// that of an Equation.
const Equation& EquationOf(const void* object) { return *static_cast<const Equation*>(object); }

// A member reached through the equation itself (the evaluator keeps its fields private).
SMemberEntry EquationEntry(const NMeta::TextSource& label, NMeta::Describer describer) {
    // The accessor answers the object itself instead of the address of a field. Each describer
    // below therefore finds the whole equation in desc.Value and takes what it needs through the
    // getters.
    return SMemberEntry{std::move(describer), label, [](const void* object) -> const void* { return object; }, false, {}};
}

// A list of numbers as one node with a child a value.
NMeta::STypeValue& DescribeEquationNumbers(const NMeta::SMemberDesc& desc, NMeta::STypeValue& node,
                                           const CNumVector<double>& values, CStr (*label)(std::uint32_t)) {
    // The list is filled on its own and joins the parent only when complete. An empty vector still
    // gives a list node, one with the label and no children.
    NMeta::STypeValue list(CStr(), CStr(), desc.Label);
    for (std::uint32_t i = 0; i < values.GetCount(); ++i) {
        // Six significant digits, and the same text fills both strings of the child, unlike the
        // type member below, whose two strings differ.
        const CStr text = NMeta::WriteSignificant(values[i], 6);
        const CStr name = label(i);
        // The label function holds its own copy of the name, since the local one is gone at the
        // end of each pass.
        list.Values.emplace_back(text, text, [name] { return name; });
    }
    // What goes back is the parent node, not the new list, as in the describers that add a single
    // value.
    node.Values.push_back(std::move(list));
    return node;
}

// Counts from 0, so the first point is labelled "0", whereas the settings rows of the user's curve
// number their points from 1.
CStr EquationIndexLabel(std::uint32_t i) { return CStr::FromUtf8(std::to_string(i)); }

// The index is cast straight to the field enumeration, so the order of the values passed along
// with this function has to follow the enumerators.
CStr EquationConstantLabel(std::uint32_t i) {
    return ThicknessFieldText(static_cast<CThicknessFunction::EField>(i));
}

} // namespace

// Builds one describer for each shown member, attaches all five to Equation, then registers the
// six kinds on top of it. The describers capture nothing and are copied into the entries, so it
// does not matter that they are locals.
void RegisterThicknessEquationDescriptors() {
    const NMeta::Describer constants = [](const NMeta::SMemberDesc& desc, NMeta::STypeValue& node) -> NMeta::STypeValue& {
        // This test has to come first in each describer, because EquationOf dereferences the
        // pointer; a null one gets the empty-member node instead.
        if (!desc.Value) return NMeta::AppendEmptyMemberValue(desc, node);
        const Equation& e = EquationOf(desc.Value);
        // The position in this array picks the label: A gets the text of field 0, B of field 1 and
        // P of field 2. Changing the order here would put the wrong names on the numbers.
        const double values[3] = {e.GetA(), e.GetB(), e.GetP()};
        return DescribeEquationNumbers(desc, node, CNumVector<double>(3, values), EquationConstantLabel);
    };
    const NMeta::Describer name = [](const NMeta::SMemberDesc& desc, NMeta::STypeValue& node) -> NMeta::STypeValue& {
        if (!desc.Value) return NMeta::AppendEmptyMemberValue(desc, node);
        const CStr& text = EquationOf(desc.Value).GetName();
        node.Values.emplace_back(text, text, desc.Label);
        return node;
    };
    const NMeta::Describer type = [](const NMeta::SMemberDesc& desc, NMeta::STypeValue& node) -> NMeta::STypeValue& {
        if (!desc.Value) return NMeta::AppendEmptyMemberValue(desc, node);
        const CThicknessFunction::EType kind = EquationOf(desc.Value).GetType();
        // The first string is the enumerator's number, the second the readable type text.
        node.Values.emplace_back(CStr::FromUtf8(std::to_string(static_cast<int>(kind))), ThicknessTypeText(kind), desc.Label);
        return node;
    };
    const NMeta::Describer pressures = [](const NMeta::SMemberDesc& desc, NMeta::STypeValue& node) -> NMeta::STypeValue& {
        if (!desc.Value) return NMeta::AppendEmptyMemberValue(desc, node);
        return DescribeEquationNumbers(desc, node, EquationOf(desc.Value).GetTableX(), EquationIndexLabel);
    };
    const NMeta::Describer thicknesses = [](const NMeta::SMemberDesc& desc, NMeta::STypeValue& node) -> NMeta::STypeValue& {
        if (!desc.Value) return NMeta::AppendEmptyMemberValue(desc, node);
        return DescribeEquationNumbers(desc, node, EquationOf(desc.Value).GetTableY(), EquationIndexLabel);
    };

    // The members are listed here once, and each kind below refers to them through its base entry.
    // A member meant for all kinds belongs in this list, while one meant for a single kind belongs
    // in that kind's own registration.
    RegisterTypeDescriptor<Equation>(
        NMeta::DefaultTextSource(),
        {EquationEntry(MakeResourceTextSource(res::IDS_THK_NAME_LABEL), name),
         EquationEntry(MakeResourceTextSource(res::IDS_THK_CONSTANTS_LABEL), constants),
         EquationEntry(MakeResourceTextSource(res::IDS_THK_TYPE_LABEL), type),
         EquationEntry(JoinTextSourcesParenthesised(MakeResourceTextSource(res::IDS_THK_PRESSURE_LABEL),
                                                    MakeResourceTextSource(res::IDS_THK_RELATIVE_LABEL)),
                       pressures),
         EquationEntry(MakeResourceTextSource(res::IDS_THK_THICKNESSES_LABEL), thicknesses)});
    RegisterTypeDescriptor<HalseyEquation>(MakeResourceTextSource(res::IDS_THK_KIND_HALSEY),
                                           {MakeBaseEntry<HalseyEquation, Equation>()});
    RegisterTypeDescriptor<HarkinsEquation>(MakeResourceTextSource(res::IDS_THK_KIND_HARKINS_JURA),
                                            {MakeBaseEntry<HarkinsEquation, Equation>()});
    RegisterTypeDescriptor<CCarbonEquation>(MakeResourceTextSource(res::IDS_THK_KIND_CARBON_BLACK),
                                            {MakeBaseEntry<CCarbonEquation, Equation>()});
    RegisterTypeDescriptor<BroekhoffDeBoerEquation>(MakeResourceTextSource(res::IDS_THK_KIND_BROEKHOFF_DE_BOER),
                                                    {MakeBaseEntry<BroekhoffDeBoerEquation, Equation>()});
    RegisterTypeDescriptor<KrukJaroniecSayariEquation>(MakeResourceTextSource(res::IDS_THK_KIND_KJS),
                                                       {MakeBaseEntry<KrukJaroniecSayariEquation, Equation>()});
    // The user's curve needs no entries of its own for its points, since the pressure and
    // thickness members above read them through Equation's table getters.
    RegisterTypeDescriptor<UserDefinedEquation>(MakeResourceTextSource(res::IDS_THK_KIND_USER),
                                                {MakeBaseEntry<UserDefinedEquation, Equation>()});
}
