#pragma once
// The text of what changed between two value trees of one object, for the audit entry of a
// saved sample: section labels on lines of their own, two spaces of indent per level, each
// changed, added or removed value on a line below its sections. Lines end in CR LF (the texts
// of the change lines carry theirs).

#include "foundation/CStr.h"
#include "foundation/NMeta.h"

#include <vector>

struct SAuditLabel {
    CStr label;
    bool written = false;
};
using AuditLabelPath = std::vector<SAuditLabel>;

// Appends the changes from `oldNode` to `newNode` to `text`.
void DiffTypeValues(const NMeta::STypeValue& oldNode, const NMeta::STypeValue& newNode, AuditLabelPath& path,
                    CStr& text);
// Lists every leaf under `node` with the text of resource `formatId` (label, displayed value).
void ListTypeValues(unsigned formatId, const NMeta::STypeValue& node, AuditLabelPath& path, CStr& text);
// Writes the labels of `path` not written yet, then `line` under them.
void WriteChangeLine(AuditLabelPath& path, const CStr& line, CStr& text);
