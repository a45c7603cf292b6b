#pragma once
// The reflection layer: every described class lists its members once in a member table,
// registered under its type; a describer turns an object into a labelled value tree that the
// editor container compares before and after an edit, so trees come out in the same shape and
// order every time. Labels are text sources, evaluated when a tree is built.
//
// Rows reach their member through an accessor made from a member pointer (never a byte offset:
// offsetof is ill-formed on polymorphic classes). Registration is an explicit call made from
// start-up and from tests, never a static initialiser.

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "foundation/IsIterable.h"
#include "foundation/TFormattedNumeric.h"

#include <array>
#include <cstdint>
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace NMeta {

// A callable yielding a label text.
using TextSource = std::function<CStr()>;
// The source of the empty text, used wherever a source is optional and none is given.
const TextSource& DefaultTextSource();

struct STypeValue {
    CStr Raw;      // machine-readable text of the value: what consumers compare
    CStr Literal;  // display text (formatted, quoted, with unit)
    CStr Label;
    std::vector<STypeValue> Values;   // members that are values, records, arrays, tables
    std::vector<STypeValue> Objects;  // members and base parts that are data containers

    STypeValue() = default;
    // Label = the source's text (the empty source when `label` is empty).
    STypeValue(const CStr& raw, const CStr& literal, const TextSource& label);

    friend bool operator==(const STypeValue& a, const STypeValue& b) = default;
};

struct SMemberDesc {
    const void* Value = nullptr;  // null: there is no object to describe
    TextSource Label;
    const void* Extra = nullptr;  // a companion member of the same object, or null
};

// Appends what it makes of the member to the node and returns that node; never removes anything.
using Describer = std::function<STypeValue&(const SMemberDesc&, STypeValue&)>;

// The tag bases IsDataContainer (persistent classes, CDataContainer.h) and IsIterable (record
// tables, IsIterable.h) choose the describer families at compile time.

// Appends one node with message 3433 as raw and literal text and the descriptor's label.
STypeValue& AppendEmptyMemberValue(const SMemberDesc& desc, STypeValue& node);

} // namespace NMeta

// From the described object to one of its members.
using MemberAccess = std::function<const void*(const void* object)>;

// One row of a member table.
struct SMemberEntry {
    NMeta::Describer Describer;  // empty: the row is inert
    NMeta::TextSource Label;
    MemberAccess Access;         // empty: the object itself (a class entry)
    bool HasExtra = false;
    MemberAccess ExtraAccess;
};

using MemberTable = std::vector<SMemberEntry>;
using TypeRegistryMap = std::unordered_map<std::type_index, SMemberEntry>;

// Text sources.
NMeta::TextSource MakeResourceTextSource(unsigned id);
NMeta::TextSource MakeFixedTextSource(const char16_t* text);
// Resource format text `id` with one integer argument.
NMeta::TextSource MakeFormattedResourceTextSource(unsigned id, int32_t n);
NMeta::TextSource JoinTextSourcesComma(const NMeta::TextSource& a, const NMeta::TextSource& b);
NMeta::TextSource JoinTextSourcesComma3(const NMeta::TextSource& a, const NMeta::TextSource& b,
                                        const NMeta::TextSource& c);
NMeta::TextSource JoinTextSourcesParenthesised(const NMeta::TextSource& a, const NMeta::TextSource& b);
NMeta::TextSource CopyTextSource(const NMeta::TextSource& source);

// The registry, made on first use.
TypeRegistryMap& GetDescriptorRegistry();
// The class entry: DescribeClassMembers over a copy of the table, with the class label.
SMemberEntry MakeClassEntry(const NMeta::TextSource& classLabel, const MemberTable& table);
// The class entry of a type, or an entry without describer when the type is not registered.
const SMemberEntry& FindTypeDescriptor(std::type_index type);

// Registers T once; a later registration of the same type is discarded (first one wins).
template <class T>
void RegisterTypeDescriptor(const NMeta::TextSource& classLabel, const MemberTable& table) {
    GetDescriptorRegistry().try_emplace(std::type_index(typeid(T)), MakeClassEntry(classLabel, table));
}

// Describes an object through the class entry of its type; a null object gives an empty root.
// An unregistered type throws std::bad_function_call.
NMeta::STypeValue DescribeObject(const void* object, std::type_index type);
template <class T>
NMeta::STypeValue Describe(const T& object) {
    if constexpr (std::is_polymorphic_v<T>)
        return DescribeObject(&object, typeid(object));
    else
        return DescribeObject(&object, typeid(T));
}

// Describer families.
namespace NMeta {

using TextFormatter = std::function<CStr(const CStr&)>;
using QuantityFormatter = std::function<CStr(const TFormattedNumeric<double>&)>;
using IndexText = std::function<CStr(const int32_t&)>;

Describer DescribeClassMembers(const MemberTable& table);
// A CStr: raw the text, literal the formatter's result or the text in double quotes.
Describer MakeTextMemberDescriber(const TextFormatter& formatter = {});
// A TFormattedNumeric<double>: raw the double in 6 significant digits, literal with unit.
Describer MakeQuantityDescriber(const QuantityFormatter& formatter = {});
Describer DescribeNothing();

// Message 10348 for nonzero, 10349 for zero.
CStr BoolCodeText(const int16_t& value);

// A number: raw with `precision` significant digits, literal the formatter's result or raw.
template <class N>
Describer MakeNumberDescriber(int precision, std::function<CStr(const N&)> formatter = {});
// An enumeration or code: raw the decimal value, literal the text (message 3433 when empty).
template <class N>
Describer MakeCodeDescriber(std::function<CStr(const N&)> text);

// A member of registered type T: one node with the member's label, filled by T's describer.
// Records land in Values, data containers (IsDataContainer) in Objects; the dynamic form
// looks the type up by the object's run-time type.
Describer MakeRecordDescriber(std::type_index type, bool toObjects);
template <class T>
Describer MakeRecordDescriber() {
    return MakeRecordDescriber(typeid(T), std::is_base_of_v<IsDataContainer, T>);
}
// T's members straight into the node given, without a node of their own (array and table
// elements); nothing when T is not registered.
Describer MakeMembersDescriber(std::type_index type);
template <class T>
Describer MakeMembersDescriber() {
    return MakeMembersDescriber(typeid(T));
}
template <class T>
Describer MakeDynamicDescriber();
// A T* member: the inner describer on the target, or the message-3433 node for null.
template <class T>
Describer MakePointerDescriber(Describer inner);
// Element k's values land in one node, each label prefixed by the index text of k.
template <class E, std::size_t N>
Describer MakeArrayDescriber(Describer element, IndexText indexText);
template <class Table>
Describer MakeTableDescriber(Describer element, IndexText indexText);

} // namespace NMeta

// Row builders: the member by member pointer, its label and the family's parameter.
template <class C, class M>
MemberAccess MemberAccessor(M C::*member) {
    return [member](const void* object) -> const void* { return &(static_cast<const C*>(object)->*member); };
}
template <class C, class M>
SMemberEntry MakeMemberEntry(M C::*member, const NMeta::TextSource& label, NMeta::Describer describer) {
    return SMemberEntry{std::move(describer), label, MemberAccessor(member), false, {}};
}
template <class C>
SMemberEntry MakeTextMemberEntry(CStr C::*member, const NMeta::TextSource& label,
                                 const NMeta::TextFormatter& formatter = {}) {
    return MakeMemberEntry(member, label, NMeta::MakeTextMemberDescriber(formatter));
}
// A class's base part, described as the base class (a record or a data container).
template <class Derived, class Base>
SMemberEntry MakeBaseEntry(const NMeta::TextSource& label = NMeta::DefaultTextSource()) {
    static_assert(std::is_base_of_v<Base, Derived>);
    MemberAccess access = [](const void* object) -> const void* {
        return static_cast<const Base*>(static_cast<const Derived*>(object));
    };
    return SMemberEntry{NMeta::MakeRecordDescriber<Base>(), label, std::move(access), false, {}};
}

// Template definitions.
namespace NMeta {

CStr NoValueText();
CStr WriteSignificant(double value, int precision);

template <class N>
Describer MakeNumberDescriber(int precision, std::function<CStr(const N&)> formatter) {
    return [precision, formatter](const SMemberDesc& desc, STypeValue& node) -> STypeValue& {
        if (!desc.Value) return AppendEmptyMemberValue(desc, node);
        const N& value = *static_cast<const N*>(desc.Value);
        const CStr raw = WriteSignificant(static_cast<double>(value), precision);
        node.Values.emplace_back(raw, formatter ? formatter(value) : raw, desc.Label);
        return node;
    };
}

template <class N>
Describer MakeCodeDescriber(std::function<CStr(const N&)> text) {
    return [text](const SMemberDesc& desc, STypeValue& node) -> STypeValue& {
        if (!desc.Value) return AppendEmptyMemberValue(desc, node);
        const N& value = *static_cast<const N*>(desc.Value);
        CStr literal = text ? text(value) : CStr();
        if (literal.IsEmpty()) literal = NoValueText();
        const std::string digits = std::to_string(static_cast<long long>(value));
        node.Values.emplace_back(CStr::FromUtf8(digits), literal, desc.Label);
        return node;
    };
}

template <class T>
Describer MakeDynamicDescriber() {
    static_assert(std::is_polymorphic_v<T>);
    return [](const SMemberDesc& desc, STypeValue& node) -> STypeValue& {
        if (!desc.Value) return AppendEmptyMemberValue(desc, node);
        const T& object = *static_cast<const T*>(desc.Value);
        // The registered describer expects the most derived object's address.
        return MakeRecordDescriber(typeid(object), false)({dynamic_cast<const void*>(&object), desc.Label, nullptr},
                                                          node);
    };
}

template <class T>
Describer MakePointerDescriber(Describer inner) {
    return [inner](const SMemberDesc& desc, STypeValue& node) -> STypeValue& {
        if (!desc.Value) return AppendEmptyMemberValue(desc, node);
        const T* target = *static_cast<T* const*>(desc.Value);
        if (!target) return AppendEmptyMemberValue(desc, node);
        return inner({target, desc.Label, nullptr}, node);
    };
}

STypeValue& AppendIndexedElements(const SMemberDesc& desc, STypeValue& node, const std::vector<const void*>& elements,
                                  const Describer& element, const IndexText& indexText);

template <class E, std::size_t N>
Describer MakeArrayDescriber(Describer element, IndexText indexText) {
    return [element, indexText](const SMemberDesc& desc, STypeValue& node) -> STypeValue& {
        if (!desc.Value) return AppendEmptyMemberValue(desc, node);
        const E* first = static_cast<const E*>(desc.Value);
        std::vector<const void*> elements;
        for (std::size_t k = 0; k < N; ++k) elements.push_back(first + k);
        return AppendIndexedElements(desc, node, elements, element, indexText);
    };
}

template <class Table>
Describer MakeTableDescriber(Describer element, IndexText indexText) {
    return [element, indexText](const SMemberDesc& desc, STypeValue& node) -> STypeValue& {
        if (!desc.Value) return AppendEmptyMemberValue(desc, node);
        const Table& table = *static_cast<const Table*>(desc.Value);
        std::vector<const void*> elements;
        for (const auto& e : table) elements.push_back(&e);
        return AppendIndexedElements(desc, node, elements, element, indexText);
    };
}

} // namespace NMeta
