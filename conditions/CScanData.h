#pragma once
// The scan record of an analysis: the points measured while it ran, kept in a streamed section
// of the sample's file. The section stores only that section's id; the points are read on
// request. Each point is 156 bytes (little-endian); `kScanFields` gives every field's key (the
// name report scripts know it by), place and kind, in file order.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CDataContainer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <variant>
#include <vector>

class CCoordSubset;

struct ScanPoint {
    DPressure press;
    DPortVolume vol;
    DTemperature temp;
    std::int64_t time = 0;
    DPressure portPress;
    DPortVolume portVol;
    DTemperature portTemp;
    DAmbientTemperature ambTemp;
    DTemperature anlTemp;
    double ambFs = 0.0;  // warm free space, cm3 STP
    double anlFs = 0.0;  // cold free space, cm3 STP
    DQuantityDosed qdose;
    DQuantityDosed qads;
    std::int16_t active = 0;
    std::int16_t portOpen = 0;
    std::int32_t points = 0;
    std::int32_t tableIndex = 0;
    std::int64_t lastTime = 0;
    DPressure lastPress;
    DQuantityDosed lastQdose;
    DQuantityDosed lastQads;
    DPressure lastPo;
};

// How a field is stored and published: doubles, 64-bit times passed through, 16-bit flags
// published as true when non-zero, 32-bit integers.
enum class EScanFieldKind : std::uint8_t { Real, Time, Flag, Integer };

// A field of a point, where it lies in the point's bytes.
struct SScanField {
    std::string_view key;
    std::uint8_t offset;
    std::uint8_t bytes;
    EScanFieldKind kind;
};

inline constexpr std::uint32_t kScanPointBytes = 156;
inline constexpr std::array<SScanField, 22> kScanFields = {{
    {"press", 0, 8, EScanFieldKind::Real},
    {"vol", 8, 8, EScanFieldKind::Real},
    {"temp", 16, 8, EScanFieldKind::Real},
    {"time", 24, 8, EScanFieldKind::Time},
    {"port_press", 32, 8, EScanFieldKind::Real},
    {"port_vol", 40, 8, EScanFieldKind::Real},
    {"port_temp", 48, 8, EScanFieldKind::Real},
    {"amb_temp", 56, 8, EScanFieldKind::Real},
    {"anl_temp", 64, 8, EScanFieldKind::Real},
    {"amb_fs", 72, 8, EScanFieldKind::Real},
    {"anl_fs", 80, 8, EScanFieldKind::Real},
    {"qdose", 88, 8, EScanFieldKind::Real},
    {"qads", 96, 8, EScanFieldKind::Real},
    {"active", 104, 2, EScanFieldKind::Flag},
    {"port_open", 106, 2, EScanFieldKind::Flag},
    {"points", 108, 4, EScanFieldKind::Integer},
    {"table_index", 112, 4, EScanFieldKind::Integer},
    {"last_time", 116, 8, EScanFieldKind::Time},
    {"last_press", 124, 8, EScanFieldKind::Real},
    {"last_qdose", 132, 8, EScanFieldKind::Real},
    {"last_qads", 140, 8, EScanFieldKind::Real},
    {"last_Po", 148, 8, EScanFieldKind::Real},
}};

// A field's value as published: a double, a 64-bit time, a flag or a 32-bit integer.
using ScanFieldValue = std::variant<double, std::int64_t, bool, std::int32_t>;

// Field `index` of a point (the index of `kScanFields`); 0.0 past the end.
ScanFieldValue GetScanField(const ScanPoint& point, std::size_t index);

// Decodes one point from its 156 bytes.
void DecodeScanPoint(const unsigned char* bytes, ScanPoint& point);
// The 156 bytes of a point.
void EncodeScanPoint(const ScanPoint& point, unsigned char* bytes);

// Reads `count` bytes into the buffer; false once the source cannot give them all.
using ScanByteReader = std::function<bool(void* buffer, std::uint32_t count)>;
// A segment's leading byte, then points until the source ends; none when even the leading byte
// is missing, and a point cut short is dropped.
std::vector<ScanPoint> ReadScanPointRecords(const ScanByteReader& read);

class CScanData : public CDataContainer {
public:
    explicit CScanData(CCoordSubset* owner) : m_owner(owner) { CScanData::Reset(); }

    void Reset() override { m_segmentId = 0; }
    std::uint8_t GetVersion() const override { return 1; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The points of the segment in file order: none without a segment, an owner, its file or
    // root, or when the segment cannot be read; a point cut short at the end is dropped.
    std::vector<ScanPoint> ReadScanPoints() const;

    std::uint16_t m_segmentId = 0;

private:
    CCoordSubset* m_owner;
};
