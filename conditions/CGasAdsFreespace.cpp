/*
 * Loads, saves and names the free-space settings. ReadBody picks one of two layouts by the stored
 * version, brings older type numbers into the present numbering, and then repairs values or skips
 * a trailing field where that version needs it. WriteBody knows only the current layout. The value
 * getters choose between the two sets of volumes by m_type, so the type must be set before they
 * are asked.
 */
#include "conditions/CGasAdsFreespace.h"

#include "foundation/BinaryStream.h"
#include "foundation/NMeta.h"
#include "resources/ids/Conditions.h"

#include <istream>
#include <ostream>

namespace {

// The target changes only after a successful read.
bool ReadFreespaceValue(std::istream& in, TFormattedNumeric<double>& value) {
    double stored = 0;
    if (!ReadLE(in, stored)) return false;
    value.Set(stored);
    return true;
}

// Version 1 records could hold anything: a value shown outside its limits takes the default.
void Repair(TFormattedNumeric<double>& value, double fallback) {
    if (!value.GetDesc().IsWithinLimits(value.Get())) value.Set(fallback);
}

} // namespace

void CGasAdsFreespace::Reset() {
    m_type = FreeSpaceMeasured;
    m_measure = 1;
    m_evacuationTime = DEvacuationTime();
    m_outgasTest = 0;
    m_outgasDuration = DOutgasDuration();
    m_warm = DFreespaceVolume(kDefaultWarm);
    m_cold = DFreespaceVolume(kDefaultCold);
    m_secondEvacuationTime = DEvacuationTime();
    m_secondWarm = DFreespaceVolume(kDefaultWarm);
    m_secondCold = DFreespaceVolume(kDefaultCold);
}

bool CGasAdsFreespace::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    std::uint16_t type = 0;
    if (!ReadLE(in, type) || !ReadLE(in, m_measure)) return false;
    if (v >= 4) {
        if (!ReadFreespaceValue(in, m_evacuationTime) || !ReadLE(in, m_outgasTest) || !ReadFreespaceValue(in, m_outgasDuration) ||
            !ReadFreespaceValue(in, m_warm) || !ReadFreespaceValue(in, m_cold) || !ReadFreespaceValue(in, m_secondEvacuationTime) ||
            !ReadFreespaceValue(in, m_secondWarm) || !ReadFreespaceValue(in, m_secondCold))
            return false;
    } else {
        // Type 1 did not exist yet.
        if (type != 0) ++type;
        // The older layout holds the outgas duration as a 16-bit whole number and places it last:
        // 2 + 2 + 3 x 8 + 2 + 2 = 32 bytes.
        std::uint16_t seconds = 0;
        if (!ReadFreespaceValue(in, m_evacuationTime) || !ReadFreespaceValue(in, m_warm) || !ReadFreespaceValue(in, m_cold) ||
            !ReadLE(in, m_outgasTest) || !ReadLE(in, seconds))
            return false;
        m_outgasDuration.Set(seconds);
        // The older layout has no second-method values. Setting them here keeps those of an
        // earlier load from surviving.
        m_secondEvacuationTime = DEvacuationTime();
        m_secondWarm = DFreespaceVolume(kDefaultWarm);
        m_secondCold = DFreespaceVolume(kDefaultCold);
    }
    // The type is already renumbered here: an old 1 arrives as 2, while 0 stays 0.
    m_type = static_cast<EnumFreeSpaceType>(type);
    // Must follow the reads, since it judges the loaded values. The second-method values need no
    // check because they have just been given their defaults.
    if (v < 2) {
        Repair(m_evacuationTime, DEvacuationTime::Descriptor().defaultValue);
        Repair(m_outgasDuration, DOutgasDuration::Descriptor().defaultValue);
        Repair(m_warm, kDefaultWarm);
        Repair(m_cold, kDefaultCold);
    }
    // These two versions end with two more bytes. The value is unused, but it must be consumed to
    // leave the stream at the end of the body.
    if (v == 3 || v == 4) {
        std::uint16_t dropped = 0;
        if (!ReadLE(in, dropped)) return false;
    }
    return in.good();
}

bool CGasAdsFreespace::WriteBody(std::ostream& out) const {
    // The order must match the version 4 and later branch of ReadBody, and the type goes out in
    // the present numbering.
    WriteLE(out, static_cast<std::uint16_t>(m_type));
    WriteLE(out, m_measure);
    WriteLE(out, m_evacuationTime.Get());
    WriteLE(out, m_outgasTest);
    WriteLE(out, m_outgasDuration.Get());
    WriteLE(out, m_warm.Get());
    WriteLE(out, m_cold.Get());
    WriteLE(out, m_secondEvacuationTime.Get());
    WriteLE(out, m_secondWarm.Get());
    WriteLE(out, m_secondCold.Get());
    return out.good();
}

double CGasAdsFreespace::GetWarmFreeSpaceValue() const {
    return m_type == FreeSpaceMeasuredSecondMethod ? m_secondWarm.Get() : m_warm.Get();
}

double CGasAdsFreespace::GetColdFreeSpaceValue() const {
    // Tests the type exactly as the warm getter does, so both values come from the same set.
    return m_type == FreeSpaceMeasuredSecondMethod ? m_secondCold.Get() : m_cold.Get();
}

CStr EnumFreeSpaceTypeName(std::uint16_t value) {
    switch (value) {
    case 0:
        return CStr(res::IDS_FS_TYPE_0);
    case 1:
        return CStr(res::IDS_FS_TYPE_1);
    case 2:
        return CStr(res::IDS_COND_ENTERED);
    case 3:
        return CStr(res::IDS_FS_TYPE_3);
    case 4:
        return CStr(res::IDS_COND_CALCULATED);
    case 5:
        // Joins two texts, the second in parentheses; the final call on the joined source produces
        // the string.
        return JoinTextSourcesParenthesised(MakeResourceTextSource(res::IDS_COND_CALCULATED),
                                            MakeResourceTextSource(res::IDS_COND_PER_MINUTE))();
    case 6:
        return CStr(res::IDS_FS_TYPE_6);
    default:
        return CStr(res::IDS_COND_NO_VALUE);
    }
}
