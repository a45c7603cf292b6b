/*
 * Stores one graph axis's options, restores them from a stream, describes them for the member
 * table and makes their sub-editor. Reading and writing share one field order, and a failed read
 * ends in the reset state. The sub-editor comes from a maker installed from outside, held in a
 * single static that CreateSubEditor and SetGraphAxisSubEditorMaker share.
 */
#include "report/model/CGraphAxisOptions.h"

#include "foundation/BinaryStream.h"
#include "foundation/NMeta.h"
#include "resources/ids/IsothermReport.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <utility>

namespace {

GraphAxisSubEditorMaker& AxisSubEditorMaker() {
    // A static inside the function is built on first use, so a maker can be installed at any point
    // of start-up.
    static GraphAxisSubEditorMaker maker;
    return maker;
}

// A limit of the quantity, kept inside the quantity's range where the format accepts it.
double AxisLimit(const TNumericDesc<double>& desc, double limit) {
    if (desc.IsWithinLimits(limit)) return std::clamp(limit, desc.lowerLimit, desc.upperLimit);
    return limit;
}

SMemberEntry AxisQuantityEntry(TFormattedNumeric<double> CGraphAxisOptions::*member, unsigned labelId) {
    SMemberEntry entry;
    entry.Describer = NMeta::MakeQuantityDescriber();
    entry.Label = MakeResourceTextSource(labelId);
    entry.Access = [member](const void* object) -> const void* {
        // The table hands objects over as untyped pointers, so `object` must point to a
        // CGraphAxisOptions.
        return &(static_cast<const CGraphAxisOptions*>(object)->*member);
    };
    return entry;
}

} // namespace

// Minimum and maximum start equal, both at the prototype's value, until Reset or a caller spreads
// them.
CGraphAxisOptions::CGraphAxisOptions(const TFormattedNumeric<double>& prototype)
    : minimum(prototype.GetDesc(), prototype.Get()), maximum(prototype.GetDesc(), prototype.Get()) {}

// `subEditor` is left out, so the copy starts with null.
CGraphAxisOptions::CGraphAxisOptions(const CGraphAxisOptions& other)
    : CDataContainer(other), autoScale(other.autoScale), minimum(other.minimum), maximum(other.maximum),
      axisScale(other.axisScale) {}

// The target keeps its own `subEditor`.
CGraphAxisOptions& CGraphAxisOptions::operator=(const CGraphAxisOptions& other) {
    if (this == &other) return *this;
    CDataContainer::operator=(other);
    autoScale = other.autoScale;
    minimum = other.minimum;
    maximum = other.maximum;
    axisScale = other.axisScale;
    return *this;
}

void CGraphAxisOptions::Reset() {
    autoScale = 1;
    minimum.Set(AxisLimit(minimum.GetDesc(), minimum.GetDesc().lowerLimit));
    maximum.Set(AxisLimit(maximum.GetDesc(), maximum.GetDesc().upperLimit));
    axisScale = eLinearAxis;
}

bool CGraphAxisOptions::ReadFromStream(std::istream& in) {
    const bool ok = CDataContainer::ReadFromStream(in);
    // ReadBody may have set some fields before it failed; the reset keeps a half-read record from
    // being used.
    if (!ok) Reset();
    return ok;
}

bool CGraphAxisOptions::ReadBody(std::istream& in) {
    double value = 0.0;
    if (!ReadLE(in, autoScale)) return false;
    if (!ReadLE(in, value)) return false;
    // Only the number is stored. Its quantity is the one given at construction, so the record must
    // be built with the right prototype before it is read.
    minimum.Set(value);
    if (!ReadLE(in, value)) return false;
    maximum.Set(value);
    // Version 1 bodies end after the maximum; reading a scale there would take bytes that belong
    // to whatever follows.
    if (GetStoredVersion() < 2) axisScale = eLinearAxis;
    else if (!ReadLE(in, axisScale)) return false;
    return in.good();
}

// This is the version 2 layout, in the order ReadBody expects. A further field needs a higher
// kVersion and a branch for older records there.
bool CGraphAxisOptions::WriteBody(std::ostream& out) const {
    WriteLE(out, autoScale);
    WriteLE(out, minimum.Get());
    WriteLE(out, maximum.Get());
    WriteLE(out, axisScale);
    return out.good();
}

CGraphAxisSubEditor* CGraphAxisOptions::CreateSubEditor(CVHFieldContainerBase& editor, int baseId,
                                                        bool withScaleChoice) {
    const GraphAxisSubEditorMaker& maker = AxisSubEditorMaker();
    // Calling an empty std::function would throw.
    if (!maker) return nullptr;
    // The earlier pointer is overwritten without being deleted, because the editor owns it.
    subEditor = maker(editor, *this, baseId, withScaleChoice);
    return subEditor;
}

CStr GetLogLinearAxisLabel(int value) {
    switch (value) {
    case eLinearAxis: return CStr(res::IDS_ISO_LINEAR);
    case eLogAxis: return CStr(res::IDS_ISO_LOG);
    default: return CStr(res::IDS_PLOT_NO_LABEL);
    }
}

void RegisterGraphAxisOptionsDescriptor() {
    RegisterTypeDescriptor<CGraphAxisOptions>(
        NMeta::DefaultTextSource(),
        {MakeMemberEntry(&CGraphAxisOptions::autoScale, MakeResourceTextSource(res::IDS_PLOT_FLAG_AUTOMATIC),
                         NMeta::MakeCodeDescriber<std::int16_t>(NMeta::BoolCodeText)),
         AxisQuantityEntry(&CGraphAxisOptions::minimum, res::IDS_PLOT_SCALE_MIN),
         AxisQuantityEntry(&CGraphAxisOptions::maximum, res::IDS_PLOT_SCALE_MAX),
         MakeMemberEntry(&CGraphAxisOptions::axisScale, MakeResourceTextSource(res::IDS_PLOT_LIMITS),
                         NMeta::MakeCodeDescriber<std::int16_t>(
                             [](const std::int16_t& value) { return GetLogLinearAxisLabel(value); }))});
}

GraphAxisSubEditorMaker SetGraphAxisSubEditorMaker(GraphAxisSubEditorMaker maker) {
    return std::exchange(AxisSubEditorMaker(), std::move(maker));
}
