/*
 * Reads, writes and edits one pressure row. Reading tells three layouts apart by their leading
 * bytes: a marker form of version 2 or later, a version 1 record and a headerless one; writing
 * produces the version 5 marker form. Report selections live twice, as stored ids and as a working
 * bit mask. DoRead fills the ids and leaves the mask empty, so RebuildMask must follow with the
 * report list; after edits to the mask, StoreMaskAsIds must run before DoWrite, which stores ids
 * and not the mask.
 */
#include "conditions/CPressureData.h"

#include "foundation/BinaryStream.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportTypeBase.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>

namespace {

constexpr std::uint8_t kTag = 0xE0;

// A version-1 record is told from a headerless one by its first values being plausible numbers.
bool IsPlausible(double value) {
    // NaN and infinity fail the upper bound; exact zero has to be let through separately because
    // it lies below the lower one.
    const double magnitude = std::fabs(value);
    return magnitude < 1e10 && (value == 0.0 || magnitude > 1e-20);
}

// Where the remaining length is known, too large a count fails before the stream moves. The gcount
// test covers the other case, since ignore stops at the end of input without setting failbit.
bool Skip(std::istream& in, std::uint64_t count) {
    const auto remaining = RemainingBytes(in);
    if (remaining && *remaining < count) {
        in.setstate(std::ios::failbit);
        return false;
    }
    in.ignore(static_cast<std::streamsize>(count));
    return static_cast<std::uint64_t>(in.gcount()) == count && !in.fail();
}

bool ReadColumns(std::istream& in, NPressureData::SData& values) {
    return ReadLE(in, values.Columns[0]) && ReadLE(in, values.Columns[1]) && ReadLE(in, values.Columns[2]);
}

} // namespace

CPressureData::CPressureData(double absolutePressure, double relativePressure, double quantityAdsorbed,
                             double quantityDosed, std::uint16_t elapsedMinutes)
    : ElapsedMinutes(elapsedMinutes) {
    Values.Columns[0] = absolutePressure;
    Values.Columns[3] = absolutePressure;
    Values.Columns[1] = relativePressure;
    Values.Columns[4] = quantityAdsorbed;
    Values.Columns[2] = quantityDosed;
}

// The selection bytes inherited from AssignmentData are left alone. The equilibration interval
// returns to its descriptor's default, not to zero.
void CPressureData::Reset() {
    ElapsedMinutes = 0;
    Values = {};
    Selected = 0;
    ReportIdCount = 0;
    ReportIds.fill(0);
    AssignedMask = 0;
    StartPressure = 0.0;
    PressureIncrement.Set(0.0);
    DoseIncrement.Set(0.0);
    EquilibrationInterval.Set(EquilibrationInterval.GetDesc().defaultValue);
}

double& CPressureData::GetPointValue(std::uint32_t n) {
    return Values.Columns[std::min<std::uint32_t>(n, NPressureData::kColumnCount - 1)];
}

double CPressureData::GetPointValue(std::uint32_t n) const {
    return Values.Columns[std::min<std::uint32_t>(n, NPressureData::kColumnCount - 1)];
}

// The bound keeps the shift defined. Bit 31, which SetAllAssigned also sets, is therefore not
// reported here.
bool CPressureData::IsAssigned(std::uint16_t n) const {
    return n < kMaxReportIds && (AssignedMask >> n & 1u) != 0;
}

void CPressureData::SetAssigned(std::uint16_t n, bool on) {
    if (n >= kMaxReportIds) return;
    if (on)
        AssignedMask |= 1u << n;
    else
        AssignedMask &= ~(1u << n);
}

void CPressureData::SetAllAssigned(bool on) { AssignedMask = on ? 0xFFFFFFFFu : 0u; }

// With ids 4, 7, 9, switching 7 off moves 9 into its slot and drops the count to 2; the array then
// holds 4, 9, 9, so slots past the count must not be read.
void CPressureData::SetReportId(std::uint16_t id, bool on) {
    const auto used = ReportIds.begin() + std::min(ReportIdCount, kMaxReportIds);
    const auto found = std::find(ReportIds.begin(), used, id);
    if (on) {
        if (found == used && ReportIdCount < kMaxReportIds) ReportIds[ReportIdCount++] = id;
    } else if (found != used) {
        // The slot freed at the end keeps its old value.
        std::copy(found + 1, used, found);
        --ReportIdCount;
    }
}

// More than 31 stored ids cannot be held: the first 31 are kept and the rest skipped, so the
// record's remaining fields and the next row stay aligned.
bool CPressureData::ReadIds(std::istream& in, std::uint16_t count) {
    const std::uint16_t kept = std::min(count, kMaxReportIds);
    for (std::uint16_t i = 0; i < kept; ++i)
        if (!ReadLE(in, ReportIds[i])) return false;
    ReportIdCount = kept;
    return count == kept || Skip(in, static_cast<std::uint64_t>(count - kept) * 2);
}

bool CPressureData::DoRead(std::istream& in) {
    Reset();
    const int first = in.peek();
    if (first == std::char_traits<char>::eof()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    // A first byte other than the tag settles it. The tag alone proves nothing, because a
    // headerless row starts with the low byte of its absolute pressure, which can have the same
    // value.
    if (static_cast<std::uint8_t>(first) != kTag) return ReadHeaderless(in);

    const std::streampos start = in.tellg();
    std::uint8_t tag = 0;
    double marker = 0.0;
    std::uint16_t version = 0;
    // In a version 1 record these eight bytes would be the version and the start of the first
    // column, so the NaN is what marks the newer form.
    if (ReadLE(in, tag) && ReadLE(in, marker) && ReadLE(in, version) && std::isnan(marker) && version >= 2)
        return ReadMarkerForm(in, version);

    // The look-ahead may have run past a short record: clear before going back.
    in.clear();
    in.seekg(start);
    if (ReadLE(in, tag) && ReadLE(in, version) && tag == kTag && version == 1 && ReadColumns(in, Values) &&
        IsPlausible(Values.Columns[0]) && IsPlausible(Values.Columns[1]) && IsPlausible(Values.Columns[2]))
        return ReadVersion1Rest(in);

    // The rejected version 1 attempt may have left misaligned values in columns 0 to 2.
    Values = {};
    in.clear();
    in.seekg(start);
    return ReadHeaderless(in);
}

// Continues after the 11 bytes of tag, marker and version. Without ids, a version 2 record takes
// 41 bytes in all and a version 5 record 66: version 3 added the increments and interval, version
// 4 dropped the skipped byte and version 5 added the start pressure.
bool CPressureData::ReadMarkerForm(std::istream& in, std::uint16_t version) {
    std::uint16_t count = 0;
    if (!ReadColumns(in, Values) || !ReadLE(in, ElapsedMinutes)) return false;
    if (version < 4 && !Skip(in, 1)) return false;
    if (!ReadLE(in, count) || !ReadIds(in, count) || !ReadLE(in, Selected)) return false;
    if (version >= 5 && !ReadLE(in, StartPressure)) return false;
    if (version >= 3) {
        double increment = 0.0;
        double dose = 0.0;
        std::uint16_t interval = 0;
        // All three are read before any is set, so a record cut short here leaves the values from
        // Reset.
        if (!ReadLE(in, increment) || !ReadLE(in, dose) || !ReadLE(in, interval)) return false;
        PressureIncrement.Set(increment);
        DoseIncrement.Set(dose);
        EquilibrationInterval.Set(interval);
    }
    return in.good();
}

bool CPressureData::ReadVersion1Rest(std::istream& in) {
    std::uint16_t count = 0;
    if (!ReadLE(in, ElapsedMinutes) || !Skip(in, 1) || !ReadLE(in, count) || !ReadIds(in, count) ||
        !ReadLE(in, Selected))
        return false;
    return in.good();
}

// The id count is a single byte here and no selection flag is stored, so Selected stays 0 from
// Reset. A row takes 28 bytes plus two for each id.
bool CPressureData::ReadHeaderless(std::istream& in) {
    std::uint8_t count = 0;
    if (!ReadColumns(in, Values) || !ReadLE(in, ElapsedMinutes) || !ReadLE(in, count) || !Skip(in, 1) ||
        !ReadIds(in, count))
        return false;
    return in.good();
}

bool CPressureData::ReadWithTrailingFlag(std::istream& in) {
    if (!DoRead(in)) return false;
    return ReadLE(in, Selected) && in.good();
}

bool CPressureData::DoWrite(std::ostream& out) const {
    WriteLE(out, kTag);
    WriteLE(out, std::numeric_limits<double>::quiet_NaN());
    WriteLE(out, kVersion);
    for (std::uint32_t c = 0; c < 3; ++c) WriteLE(out, Values.Columns[c]);
    WriteLE(out, ElapsedMinutes);
    const std::uint16_t count = std::min(ReportIdCount, kMaxReportIds);
    WriteLE(out, count);
    for (std::uint16_t i = 0; i < count; ++i) WriteLE(out, ReportIds[i]);
    WriteLE(out, Selected);
    WriteLE(out, StartPressure);
    WriteLE(out, PressureIncrement.Get());
    WriteLE(out, DoseIncrement.Get());
    WriteLE(out, EquilibrationInterval.Get());
    return out.good();
}

// With list ids 10, 20, 30 and row ids 30, 10, bits 2 and 0 are set and the mask is 5. The list
// must have the order the mask is later used with.
void CPressureData::RebuildMask(const CReportListBase& list) {
    AssignedMask = 0;
    for (std::uint16_t i = 0; i < std::min(ReportIdCount, kMaxReportIds); ++i) {
        // An id the list does not hold answers -1, which as a 16-bit position is 0xFFFF.
        const auto position = static_cast<std::uint16_t>(list.IndexOfId(ReportIds[i]));
        if (position != 0xFFFF && position < kMaxReportIds) AssignedMask |= 1u << position;
    }
}

void CPressureData::StoreMaskAsIds(const CReportListBase& list) {
    for (std::uint16_t i = 0; i < list.GetCount(); ++i) {
        const CReportTypeBase* reportType = list.GetAt(i);
        if (!reportType) continue;
        // The position test comes first so that the shift stays below 32; types at position 31 or
        // later count as off. Continuing with ids 30, 10 and a mask changed to 6, 10 is removed
        // and 20 appended, giving 30, 20.
        SetReportId(reportType->GetReportId(), i < kMaxReportIds && (AssignedMask >> i & 1u) != 0);
    }
}
