/*
 * Walks an old and a new value tree in step and appends text for what differs. The shared path
 * holds the labels of the enclosing sections and whether each has been written, so WriteChangeLine
 * can hold a heading back until the first line beneath it. Members present on one side only are
 * announced and then listed down to their leaves by ListTypeValues. Each recursion pops the labels
 * it pushed, so the caller gets the path back at its old depth.
 */
#include "editor/containers/ChangeAudit.h"

#include "foundation/MessageFormat.h"

#include <boost/format.hpp>

#include <algorithm>

namespace {

constexpr unsigned kChangedValue = 3664;   // (label, old value, new value)
constexpr unsigned kAddedMember = 3665;    // (label)
constexpr unsigned kRemovedMember = 3666;  // (label)
constexpr unsigned kAddedValue = 3667;     // (label, value)
constexpr unsigned kRemovedValue = 3668;   // (label, value)

CStr Format(unsigned id, const CStr& a) {
    boost::wformat f = FormatFromResource(id);
    // Placeholders that do not match the number of arguments are tolerated instead of throwing.
    f.exceptions(boost::io::no_error_bits);
    f % a;
    return CStr(f);
}

CStr Format(unsigned id, const CStr& a, const CStr& b) {
    boost::wformat f = FormatFromResource(id);
    f.exceptions(boost::io::no_error_bits);
    f % a % b;
    return CStr(f);
}

CStr Format(unsigned id, const CStr& a, const CStr& b, const CStr& c) {
    boost::wformat f = FormatFromResource(id);
    f.exceptions(boost::io::no_error_bits);
    f % a % b % c;
    return CStr(f);
}

bool IsLeaf(const NMeta::STypeValue& node) { return node.Values.empty() && node.Objects.empty(); }

} // namespace

// With the first of two labels already written, this adds the second indented by 2 spaces, marks
// it, and then puts `line` behind 4 spaces. The next line under the same path gets its indent
// alone.
void WriteChangeLine(AuditLabelPath& path, const CStr& line, CStr& text) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i].written) continue;
        text.AppendRepeated(u' ', static_cast<int>(2 * i));
        text.Append(path[i].label);
        text.AppendText(u"\r\n");
        path[i].written = true;
    }
    text.AppendRepeated(u' ', static_cast<int>(2 * path.size()));
    text.Append(line);
}

// The node's own label heads its Objects, pushed afresh for each one; leaves among its Values are
// written at the level the caller's path has reached.
void ListTypeValues(unsigned formatId, const NMeta::STypeValue& node, AuditLabelPath& path, CStr& text) {
    for (const NMeta::STypeValue& object : node.Objects) {
        const bool push = !node.Label.IsEmpty();
        if (push) path.push_back({node.Label, false});
        ListTypeValues(formatId, object, path, text);
        if (push) path.pop_back();
    }
    for (const NMeta::STypeValue& value : node.Values) {
        if (IsLeaf(value))
            WriteChangeLine(path, Format(formatId, value.Label, value.Literal), text);
        else
            ListTypeValues(formatId, value, path, text);
    }
}

void DiffTypeValues(const NMeta::STypeValue& oldNode, const NMeta::STypeValue& newNode, AuditLabelPath& path,
                    CStr& text) {
    const bool pushed = !oldNode.Label.IsEmpty();
    if (pushed) path.push_back({oldNode.Label, false});

    const std::size_t objects = std::min(oldNode.Objects.size(), newNode.Objects.size());
    for (std::size_t i = 0; i < objects; ++i) DiffTypeValues(oldNode.Objects[i], newNode.Objects[i], path, text);

    // Values pair up by position, not by label. With 3 old and 2 new values, indexes 0 and 1 are
    // compared and index 2 counts as removed.
    const std::size_t values = std::max(oldNode.Values.size(), newNode.Values.size());
    for (std::size_t i = 0; i < values; ++i) {
        const bool inOld = i < oldNode.Values.size();
        const bool inNew = i < newNode.Values.size();
        if (inOld && inNew) {
            // Raw decides whether a leaf changed, while the line shows the Literal texts; a
            // difference in display alone is therefore not reported.
            const NMeta::STypeValue& before = oldNode.Values[i];
            const NMeta::STypeValue& after = newNode.Values[i];
            if (!IsLeaf(before))
                DiffTypeValues(before, after, path, text);
            else if (before.Raw != after.Raw)
                WriteChangeLine(path, Format(kChangedValue, before.Label, before.Literal, after.Literal), text);
        } else if (inOld) {
            const NMeta::STypeValue& before = oldNode.Values[i];
            text.Append(Format(kRemovedMember, before.Label));
            // A leaf has nothing beneath it, so this adds lines only for a member that holds
            // further values.
            ListTypeValues(kRemovedValue, before, path, text);
        } else {
            const NMeta::STypeValue& after = newNode.Values[i];
            text.Append(Format(kAddedMember, after.Label));
            ListTypeValues(kAddedValue, after, path, text);
        }
    }

    if (pushed) path.pop_back();
}
