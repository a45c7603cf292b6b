/*
 * Turns objects of registered types into trees of STypeValue nodes that hold a label, a raw text
 * and a literal text. DescribeObject looks the type up in the registry and runs its describer on a
 * root node; a class describer walks its member table, and record describers look up the member's
 * type in turn and so go deeper. Describers take untyped pointers and append to the node they are
 * given. Labels are functions, run when a node is built.
 */
#include "foundation/NMeta.h"

#include "foundation/SNumericFormat.h"
#include "resources/ids/Foundation.h"

#include <boost/format.hpp>

#include <charconv>
#include <locale>
#include <memory>
#include <sstream>
#include <system_error>

namespace NMeta {

const TextSource& DefaultTextSource() {
    static const TextSource empty = [] { return CStr(); };
    return empty;
}

STypeValue::STypeValue(const CStr& raw, const CStr& literal, const TextSource& label)
    : Raw(raw), Literal(literal), Label(label ? label() : DefaultTextSource()()) {}

CStr NoValueText() {
    return CStr(res::IDS_META_NO_VALUE);
}

// A null value still gets its labelled row, with the no-value text as both raw and literal.
STypeValue& AppendEmptyMemberValue(const SMemberDesc& desc, STypeValue& node) {
    node.Values.emplace_back(NoValueText(), NoValueText(), desc.Label);
    return node;
}

CStr WriteSignificant(double value, int precision) {
    // A stream per number costs more than the rest of a node; in the classic locale the stream
    // writes exactly what to_chars does, so only another global locale takes the stream.
    if (precision >= 0 && std::locale() == std::locale::classic()) {
        char buffer[64];
        // With precision 6, 1234567 becomes 1.23457e+06 and 0.01 stays 0.01. No terminator is
        // written, hence the end pointer; a result too long for the buffer falls through to the
        // stream.
        const auto [end, error] =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
        if (error == std::errc()) return CStr(std::u16string(buffer, end));
    }
    std::wostringstream stream;
    stream.precision(precision);
    stream << value;
    return FromWideText(stream.str());
}

CStr BoolCodeText(const int16_t& value) {
    return CStr(value != 0 ? res::IDS_ANSWER_YES : res::IDS_ANSWER_NO);
}

Describer DescribeClassMembers(const MemberTable& table) {
    // The describer may outlive the caller's table, so it keeps a copy; the shared pointer lets
    // copies of the describer use the same rows.
    auto rows = std::make_shared<const MemberTable>(table);
    return [rows](const SMemberDesc& desc, STypeValue& node) -> STypeValue& {
        if (!desc.Value) return AppendEmptyMemberValue(desc, node);
        for (const auto& row : *rows) {
            if (!row.Describer) continue;
            SMemberDesc member;
            // A row without an accessor gets the whole object. A null from an accessor is passed
            // on for the row's describer to deal with.
            member.Value = row.Access ? row.Access(desc.Value) : desc.Value;
            member.Label = row.Label ? row.Label : DefaultTextSource();
            member.Extra = row.HasExtra && row.ExtraAccess ? row.ExtraAccess(desc.Value) : nullptr;
            row.Describer(member, node);
        }
        return node;
    };
}

Describer MakeTextMemberDescriber(const TextFormatter& formatter) {
    return [formatter](const SMemberDesc& desc, STypeValue& node) -> STypeValue& {
        if (!desc.Value) return AppendEmptyMemberValue(desc, node);
        const CStr& text = *static_cast<const CStr*>(desc.Value);
        // The text Run 1 is kept raw as it is and, without a formatter, gets the literal "Run 1"
        // in double quotes.
        node.Values.emplace_back(text, formatter ? formatter(text) : u"\"" + text + u"\"", desc.Label);
        return node;
    };
}

Describer MakeQuantityDescriber(const QuantityFormatter& formatter) {
    return [formatter](const SMemberDesc& desc, STypeValue& node) -> STypeValue& {
        if (!desc.Value) return AppendEmptyMemberValue(desc, node);
        // The cast is unchecked: the row's accessor must yield a TFormattedNumeric<double>.
        const auto& quantity = *static_cast<const TFormattedNumeric<double>*>(desc.Value);
        node.Values.emplace_back(WriteSignificant(quantity.Get(), 6),
                                 formatter ? formatter(quantity) : quantity.FormatWithUnit(0), desc.Label);
        return node;
    };
}

// Adds nothing, not even a no-value row for a null pointer.
Describer DescribeNothing() {
    return [](const SMemberDesc&, STypeValue& node) -> STypeValue& { return node; };
}

// Puts the member one level down in a child node, under Objects or Values as toObjects says. The
// type is looked up at each call, so it may be registered after this describer is made.
Describer MakeRecordDescriber(std::type_index type, bool toObjects) {
    return [type, toObjects](const SMemberDesc& desc, STypeValue& node) -> STypeValue& {
        if (!desc.Value) return AppendEmptyMemberValue(desc, node);
        STypeValue child(CStr(), CStr(), desc.Label);
        const SMemberEntry& entry = FindTypeDescriptor(type);
        // An unregistered member type leaves the node holding only its label.
        if (entry.Describer) entry.Describer({desc.Value, entry.Label ? entry.Label : DefaultTextSource(), nullptr}, child);
        (toObjects ? node.Objects : node.Values).push_back(std::move(child));
        return node;
    };
}

// Unlike a record describer, this adds the members straight to the caller's node, without a level
// of their own.
Describer MakeMembersDescriber(std::type_index type) {
    return [type](const SMemberDesc& desc, STypeValue& node) -> STypeValue& {
        if (!desc.Value) return AppendEmptyMemberValue(desc, node);
        // Looked up at call time: registration order does not matter.
        const SMemberEntry& entry = FindTypeDescriptor(type);
        if (entry.Describer) entry.Describer(desc, node);
        return node;
    };
}

// Flattens the elements' values into one list node. Two elements of three values each reserve six
// places and give six neighbours, told apart by the index prefix in their labels. An empty vector
// still adds an empty list node.
STypeValue& AppendIndexedElements(const SMemberDesc& desc, STypeValue& node, const std::vector<const void*>& elements,
                                  const Describer& element, const IndexText& indexText) {
    STypeValue list(CStr(), CStr(), desc.Label);
    STypeValue scratch;  // reused, so its list is not grown again for every element
    for (std::size_t k = 0; k < elements.size(); ++k) {
        scratch.Values.clear();
        scratch.Objects.clear();
        element({elements[k], DefaultTextSource(), nullptr}, scratch);
        // Elements of one table give alike nodes: the first tells how many to expect.
        if (k == 0) list.Values.reserve(scratch.Values.size() * elements.size());
        const int32_t index = static_cast<int32_t>(k);
        // Indexes start at 0, and an empty prefix leaves the label alone.
        const CStr prefix = indexText ? indexText(index) : CStr();
        for (auto& value : scratch.Values) {
            if (!prefix.IsEmpty()) value.Label = prefix + value.Label;
            list.Values.push_back(std::move(value));
        }
    }
    node.Values.push_back(std::move(list));
    return node;
}

} // namespace NMeta

NMeta::TextSource MakeResourceTextSource(unsigned id) {
    return [id] { return CStr(id); };
}

NMeta::TextSource MakeFixedTextSource(const char16_t* text) {
    return [fixed = CStr(text)] { return fixed; };
}

// The number is fixed when the source is made; the format text is read at each call.
NMeta::TextSource MakeFormattedResourceTextSource(unsigned id, int32_t n) {
    return [id, n] {
        boost::wformat format(ToWideText(CStr(id)));
        format.exceptions(boost::io::no_error_bits);
        format % n;
        return CStr(format);
    };
}

NMeta::TextSource JoinTextSourcesComma(const NMeta::TextSource& a, const NMeta::TextSource& b) {
    return [a, b] {
        CStr text = a();
        text += u", ";
        text += b();
        return text;
    };
}

NMeta::TextSource JoinTextSourcesComma3(const NMeta::TextSource& a, const NMeta::TextSource& b,
                                        const NMeta::TextSource& c) {
    return [a, b, c] {
        CStr text = a();
        text += u", ";
        text += b();
        text += u", ";
        text += c();
        return text;
    };
}

NMeta::TextSource JoinTextSourcesParenthesised(const NMeta::TextSource& a, const NMeta::TextSource& b) {
    // Appended in place: labels are joined again for every node of every tree.
    return [a, b] {
        CStr text = a();
        text += u" (";
        text += b();
        text += u')';
        return text;
    };
}

NMeta::TextSource CopyTextSource(const NMeta::TextSource& source) {
    return source;
}

// Built at the first call, so code that registers during static initialisation finds it ready.
TypeRegistryMap& GetDescriptorRegistry() {
    static TypeRegistryMap registry;
    return registry;
}

SMemberEntry MakeClassEntry(const NMeta::TextSource& classLabel, const MemberTable& table) {
    SMemberEntry entry;
    entry.Describer = NMeta::DescribeClassMembers(table);
    entry.Label = classLabel ? classLabel : NMeta::DefaultTextSource();
    return entry;
}

const SMemberEntry& FindTypeDescriptor(std::type_index type) {
    const auto& registry = GetDescriptorRegistry();
    auto it = registry.find(type);
    if (it != registry.end()) return it->second;
    // An unknown type gets this shared entry with no Describer and an empty label; being static,
    // it can be returned by reference.
    static const SMemberEntry unregistered{{}, NMeta::DefaultTextSource(), {}, false, {}};
    return unregistered;
}

// The pointer carries no type of its own, so the object must really be of the type passed with it.
// A null object gives an empty root, not a no-value row.
NMeta::STypeValue DescribeObject(const void* object, std::type_index type) {
    NMeta::STypeValue root;
    if (!object) return root;
    FindTypeDescriptor(type).Describer({object, NMeta::DefaultTextSource(), nullptr}, root);
    return root;
}
