#pragma once
// Older files kept the compressibility table outside their record, in ten sections of the same
// document: section `base` for the axes and columns, sections base + 1 to base + 9 for the rows
// of the Z grid. This loader fills a container from such a file; it never writes (saving
// answers false), so an old file is converted when its record is next saved whole.

#include "datafiles/CCoordSubset.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>

class CCompressibilityDataContainer;
class CNumMatrix;

class CCompressibilityData : public CCoordSubset {
public:
    static constexpr int kSegmentCount = 9;
    // Segments 0 to 3 are in every file; older files lack the others.
    static constexpr int kHeldSegments = 4;

    // One run of grid rows; segment 0 also carries the grid's size.
    class CCompressibilitySegment : public CCoordSubset {
    public:
        CCompressibilitySegment(CCompressibilityData& owner, std::int16_t index);
        ~CCompressibilitySegment() override;

        std::uint16_t GetSubsetId() const override;
        void Reset() override {}
        std::uint8_t GetVersion() const override { return 1; }
        bool ReadBody(std::istream& in) override;
        bool WriteBody(std::ostream& out) const override;
        // Segments 4 to 8 that the file lacks answer 1 without reading: older files held fewer.
        int LoadFromFile(CSubsetFile* file) override;

    private:
        CCompressibilityData& m_owner;
        std::int16_t m_index;
    };

    CCompressibilityData(CCoordSubset* parent, CCompressibilityDataContainer& target, std::int16_t baseId);
    ~CCompressibilityData() override;

    std::uint16_t GetSubsetId() const override { return static_cast<std::uint16_t>(m_baseId); }
    // A failed read leaves the target reset rather than half read.
    void Reset() override;
    std::uint8_t GetVersion() const override { return 6; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    // Its own section, then the nine segments in order; the answer is the last segment's.
    int LoadFromFile(CSubsetFile* file) override;
    int SaveToFile(CSubsetFile* file) override;

    // The section bodies on plain streams (the loader's steps, and what fuzzing drives).
    // The axes and columns of a section of `version` 1 to 6 into the target's table and flag.
    static bool ReadBody(std::istream& in, std::uint8_t version, CCompressibilityDataContainer& target);
    // Segment `index` into `grid`. Segment 0 sizes the grid, refusing one whose rows in
    // segments 0 to 3 need more than `gridBytes` (what the sections of those segments hold);
    // rows must lie within the grid and be as long as it is wide, else the stream fails.
    static bool ReadSegmentBody(std::istream& in, int index, CNumMatrix& grid, std::uint64_t gridBytes);
    // Segments 0 to 7 carry ⌊rows / 9⌋ rows each and segment 8 the rest.
    static bool WriteSegmentBody(std::ostream& out, int index, const CNumMatrix& grid);

private:
    CCompressibilityDataContainer& m_target;
    std::int16_t m_baseId;
    std::uint64_t m_gridBytes = 0;
    std::array<std::unique_ptr<CCompressibilitySegment>, kSegmentCount> m_segments;
};
