/*
 * Rebuilds a compressibility table from a main section and nine row segments. LoadFromFile reads
 * the main section first, because that read empties the table and frees its Z grid; it then adds
 * up the sizes of the first four segment sections and runs the segments in order. Segment 0 has to
 * come first, since it sizes the grid into which the others put their rows. Segments keep no rows
 * themselves but write straight into the owner's target. The static functions do the parsing and
 * need only a stream.
 */
#include "adsorptive/CCompressibilityData.h"

#include "adsorptive/CCompressibilityDataContainer.h"
#include "datafiles/CSubsetFile.h"
#include "foundation/BinaryStream.h"
#include "foundation/CStr.h"
#include "foundation/NumArrayStream.h"

#include <istream>
#include <limits>
#include <ostream>

namespace {

// Marks the stream failed, so a rejected value looks like a short read to callers that test only
// the stream.
bool Fail(std::istream& in)
{
    in.setstate(std::ios_base::failbit);
    return false;
}

// Rows in segment `index` of a grid of `rows` rows, and the first of them.
void SegmentRows(int index, std::uint32_t rows, std::uint32_t& count, std::uint32_t& first)
{
    // With 20 rows n is 2: segments 0 to 7 take two rows each and segment 8 starts at 16 with the
    // remaining four. Below nine rows n is 0 and segment 8 holds the whole grid.
    const std::uint32_t n = rows / CCompressibilityData::kSegmentCount;
    first = static_cast<std::uint32_t>(index) * n;
    count = index == CCompressibilityData::kSegmentCount - 1 ? rows - first : n;
}

} // namespace

// ---- the segments ----

CCompressibilityData::CCompressibilitySegment::CCompressibilitySegment(CCompressibilityData& owner, std::int16_t index)
    : CCoordSubset(&owner), m_owner(owner), m_index(index)
{
}

CCompressibilityData::CCompressibilitySegment::~CCompressibilitySegment() = default;

std::uint16_t CCompressibilityData::CCompressibilitySegment::GetSubsetId() const
{
    // With base 1090, segment 0 is section 1091 and segment 8 is section 1099.
    return static_cast<std::uint16_t>(m_owner.m_baseId + m_index + 1);
}

bool CCompressibilityData::CCompressibilitySegment::ReadBody(std::istream& in)
{
    return ReadSegmentBody(in, m_index, m_owner.m_target.GetTable().z, m_owner.m_gridBytes);
}

bool CCompressibilityData::CCompressibilitySegment::WriteBody(std::ostream& out) const
{
    return WriteSegmentBody(out, m_index, m_owner.m_target.GetTable().z);
}

int CCompressibilityData::CCompressibilitySegment::LoadFromFile(CSubsetFile* file)
{
    if (!file) return 0;
    // The rows of a skipped segment stay as segment 0's resize left them.
    if (m_index >= 4 && file->GetSectionIds().count(GetSubsetId()) == 0) return 1;
    return file->ReadSubset(*this, this, false) ? 1 : 0;
}

// ---- the loader ----

CCompressibilityData::CCompressibilityData(CCoordSubset* parent, CCompressibilityDataContainer& target,
                                           std::int16_t baseId)
    : CCoordSubset(parent), m_target(target), m_baseId(baseId)
{
    for (int i = 0; i < kSegmentCount; ++i)
        m_segments[i] = std::make_unique<CCompressibilitySegment>(*this, static_cast<std::int16_t>(i));
}

CCompressibilityData::~CCompressibilityData()
{
    // The segments go first: they are children of this object.
    for (auto& segment : m_segments) segment.reset();
}

void CCompressibilityData::Reset() { m_target.Reset(); }

// The version stored in the file picks the layout, not the one GetVersion reports.
bool CCompressibilityData::ReadBody(std::istream& in) { return ReadBody(in, GetStoredVersion(), m_target); }

bool CCompressibilityData::WriteBody(std::ostream& out) const
{
    (void)out;
    return false;
}

int CCompressibilityData::SaveToFile(CSubsetFile* file)
{
    (void)file;
    return 0;
}

int CCompressibilityData::LoadFromFile(CSubsetFile* file)
{
    if (!file) return 0;
    if (!file->ReadSubset(*this, this, false)) {
        Reset();
        return 0;
    }
    // Must be complete before segment 0 runs, which checks the grid's claimed size against this
    // sum.
    m_gridBytes = 0;
    for (int i = 0; i < kHeldSegments; ++i) m_gridBytes += file->GetSectionSize(static_cast<std::uint16_t>(m_baseId + i + 1));
    int loaded = 0;
    for (auto& segment : m_segments) {
        loaded = segment->LoadFromFile(file);
        // Records from before the grid moved into them (version below 7) take a damaged
        // segment as empty.
        if (!loaded && GetStoredVersion() < 7) {
            segment->Reset();
            loaded = 1;
        }
    }
    return loaded;
}

bool CCompressibilityData::ReadBody(std::istream& in, std::uint8_t version, CCompressibilityDataContainer& target)
{
    CGasCompressibilityTable& table = target.GetTable();
    // In version 2 the leading string is optional, so the stream is peeked. Without one the body
    // is handled as version 3: no string is read, but the three columns below are. Version 1 has
    // neither string nor columns.
    if (version == 2) {
        if (PeekLegacyStringMagic(in) || PeekStringTag(in)) {
            CStr dropped;
            dropped.Read(in);
        } else {
            version = 3;
        }
    } else if (version >= 3) {
        CStr dropped;
        dropped.Read(in);
    }
    // A failure up to here leaves the target as it was; LoadFromFile then resets it.
    if (!in.good()) return false;
    table.Reset();
    // The segments size the grid again; rows none of them holds must not keep an earlier
    // document's values.
    table.z.Free();
    const bool axes = ReadDoubleArray(in, table.pressures) && ReadDoubleArray(in, table.temperatures);
    // The sublimation column is not stored: zero-filled to the temperatures just read.
    table.ResizeColumnToTemperatures(CGasCompressibilityTable::Psub);
    bool complete = axes;
    // The stream order is Psat, Gamma, VLiquid, and the first column that fails stops the rest.
    if (axes && version >= 3) {
        for (auto column : {CGasCompressibilityTable::Psat, CGasCompressibilityTable::Gamma,
                            CGasCompressibilityTable::VLiquid})
            if (complete) complete = ReadDoubleArray(in, table.columns[column]);
    }
    // Version 4 stores the flag as one byte, reduced to 0 or 1, and later versions as an int16.
    // Earlier versions and incomplete reads leave it 0.
    std::int16_t flag = 0;
    if (complete && version == 4) {
        std::uint8_t byte = 0;
        if (ReadLE(in, byte)) flag = byte != 0 ? 1 : 0;
        else Fail(in);
    } else if (complete && version >= 5) {
        if (!ReadLE(in, flag)) Fail(in);
    }
    target.SetFlag(flag);
    return in.good();
}

bool CCompressibilityData::ReadSegmentBody(std::istream& in, int index, CNumMatrix& grid, std::uint64_t gridBytes)
{
    if (index == 0) {
        std::uint16_t rows = 0, columns = 0;
        if (!ReadLE(in, rows) || !ReadLE(in, columns)) return Fail(in);
        // Checked before anything is allocated: a damaged header must not size a grid that
        // the segments every file holds cannot carry their share of.
        const std::uint64_t heldRows = std::uint64_t{rows} / kSegmentCount * kHeldSegments;
        // Every held row needs at least its doubles and 4 bytes more. For 90 rows of 10 columns,
        // segments 0 to 3 hold 40 rows of 84 bytes, so fewer than 3360 bytes refuses the grid. The
        // sum is done in 64 bits because the largest header asks for about 15 billion bytes.
        if (heldRows * (4 + std::uint64_t{columns} * 8) > gridBytes) return Fail(in);
        grid.Resize(rows, columns);
    }
    std::uint16_t count = 0, first = 0;
    if (!ReadLE(in, count) || !ReadLE(in, first)) return Fail(in);
    // Both numbers come from the file, so they are checked before any row is assigned: first 18
    // with count 3 fails on a 20-row grid.
    if (std::uint32_t{first} + count > grid.GetRowCount()) return Fail(in);
    for (std::uint32_t r = first; r < std::uint32_t{first} + count; ++r) {
        CNumVector<double> row;
        if (!ReadDoubleArray(in, row)) return false;
        // The row is read into a temporary so that its length is known before it replaces a grid
        // row; rows stored earlier in the run stay.
        if (row.GetCount() != grid.GetColumnCount()) return Fail(in);
        grid[r] = std::move(row);
    }
    return in.good();
}

bool CCompressibilityData::WriteSegmentBody(std::ostream& out, int index, const CNumMatrix& grid)
{
    constexpr std::uint32_t kMax = std::numeric_limits<std::uint16_t>::max();
    // Counts are stored in 16 bits, so a larger grid is refused before the first byte is written
    // rather than cut short.
    if (index < 0 || index >= kSegmentCount || grid.GetRowCount() > kMax || grid.GetColumnCount() > kMax) return false;
    if (index == 0) {
        WriteLE(out, static_cast<std::uint16_t>(grid.GetRowCount()));
        WriteLE(out, static_cast<std::uint16_t>(grid.GetColumnCount()));
    }
    std::uint32_t count = 0, first = 0;
    SegmentRows(index, grid.GetRowCount(), count, first);
    WriteLE(out, static_cast<std::uint16_t>(count));
    WriteLE(out, static_cast<std::uint16_t>(first));
    for (std::uint32_t r = first; r < first + count; ++r) WriteDoubleArray(out, grid[r]);
    return out.good();
}
