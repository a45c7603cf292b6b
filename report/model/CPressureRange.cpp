/*
 * Reads, writes, tests and describes a pair of pressure limits with a mode that tells relative
 * from absolute. ReadBody parses both stored forms into locals and hands them to Set only once
 * every value has arrived, so a short record never leaves a half-read range. ReadFromStream then
 * turns any failed read into the defaults of Reset.
 */
#include "report/model/CPressureRange.h"

#include "foundation/BinaryStream.h"
#include "foundation/NMeta.h"
#include "resources/ids/PressureRange.h"

#include <istream>
#include <ostream>

void CPressureRange::Reset() {
    lowerLimit = 0.0;
    upperLimit = 1.0;
    mode = 1;
}

bool CPressureRange::ReadFromStream(std::istream& in) {
    const bool ok = CDataContainer::ReadFromStream(in);
    // The framing leaves an object whose version it refused as it was; a range then takes its
    // defaults, as it does for a short record.
    if (!ok) Reset();
    return ok;
}

bool CPressureRange::ReadBody(std::istream& in) {
    double lower = 0.0;
    double upper = 0.0;
    if (!ReadLE(in, lower) || !ReadLE(in, upper)) return false;
    // The upper limit decides the mode: 0 to 760 becomes mode 0, absolute, while 0 to 1 becomes
    // mode 1, relative.
    if (GetStoredVersion() == 1) {
        // The first form kept two words in place of the mode; the limits tell absolute ranges.
        std::uint16_t unused = 0;
        // Both words go into the same variable, since they are read only to move the stream past
        // them.
        if (!ReadLE(in, unused) || !ReadLE(in, unused)) return false;
        Set(lower, upper, upper > 1.5 ? 0 : 1);
        return true;
    }
    std::int16_t stored = 0;
    if (!ReadLE(in, stored)) return false;
    // Taken unchecked; IsAbsolute treats every value but 0 as relative.
    Set(lower, upper, stored);
    return true;
}

bool CPressureRange::WriteBody(std::ostream& out) const {
    // The order and widths must match the newer branch of ReadBody: 8, 8 and 2 bytes.
    WriteLE(out, lowerLimit);
    WriteLE(out, upperLimit);
    WriteLE(out, mode);
    return out.good();
}

void CPressureRange::Set(double lower, double upper, std::int16_t value) {
    lowerLimit = lower;
    upperLimit = upper;
    mode = value;
}

bool CPressureRange::Contains(double x) const {
    // With limits 1.0 and 0.05, x = 0.3 fails the first test and passes the second. A NaN fails
    // both.
    return (lowerLimit <= x && x <= upperLimit) || (upperLimit <= x && x <= lowerLimit);
}

void CPressureRange::CopyFrom(const CPressureRange& other) {
    Set(other.lowerLimit, other.upperLimit, other.mode);
}

void RegisterPressureRangeDescriptors() {
    const NMeta::TextSource pressure = MakeResourceTextSource(res::IDS_RANGE_PRESSURE);
    RegisterTypeDescriptor<CPressureRange>(
        NMeta::DefaultTextSource(),
        {MakeMemberEntry(&CPressureRange::lowerLimit,
                         JoinTextSourcesParenthesised(pressure, MakeResourceTextSource(res::IDS_RANGE_LOWER)),
                         NMeta::MakeNumberDescriber<double>(6)),
         MakeMemberEntry(&CPressureRange::upperLimit,
                         JoinTextSourcesParenthesised(pressure, MakeResourceTextSource(res::IDS_RANGE_UPPER)),
                         NMeta::MakeNumberDescriber<double>(6)),
         MakeMemberEntry(&CPressureRange::mode, MakeResourceTextSource(res::IDS_RANGE_RELATIVE),
                         NMeta::MakeCodeDescriber<std::int16_t>(NMeta::BoolCodeText))});
}
