/*
 * Stores a point as 18 little-endian bytes, a 16-bit number and two doubles, and registers a
 * descriptor that reaches the same two coordinates through a pointer to their array.
 */
#include "editor/grid/CVHPoint.h"

#include "foundation/BinaryStream.h"
#include "foundation/NMeta.h"
#include "resources/ids/EditorGrid.h"

#include <string>

bool CVHPoint::DoRead(std::istream& in) {
    std::uint16_t ignored = 0;
    double x = 0.0;
    double y = 0.0;
    // All three reads must succeed before m_coordinates is assigned, so a stream that ends early
    // leaves the point as it was.
    if (!ReadLE(in, ignored) || !ReadLE(in, x) || !ReadLE(in, y)) return false;
    m_coordinates = {x, y};
    return in.good();
}

bool CVHPoint::DoWrite(std::ostream& out) const {
    WriteLE<std::uint16_t>(out, 2);
    WriteLE(out, m_coordinates[0]);
    WriteLE(out, m_coordinates[1]);
    return out.good();
}

void RegisterVHPointDescriptor() {
    SMemberEntry coordinates;
    coordinates.Describer = NMeta::MakeArrayDescriber<double, 2>(
        NMeta::MakeNumberDescriber<double>(6), [](const int32_t& k) { return CStr(k == 0 ? u"x " : u"y "); });
    coordinates.Label = MakeResourceTextSource(res::IDS_POINT_COORDINATES);
    coordinates.Access = [](const void* object) -> const void* {
        return static_cast<const CVHPoint*>(object)->Coordinates().data();
    };
    RegisterTypeDescriptor<CVHPoint>(NMeta::DefaultTextSource(), {coordinates});
}
