/*
 * Streams a fixed block of eight named value pairs and finds one by name. The stream holds no
 * count or index, so reading and writing must walk the entries in the same order. Writing uses the
 * tagged form only.
 */
#include "reporttypes/surface/base/AdsParameters.h"

#include "foundation/BinaryStream.h"

#include <istream>
#include <ostream>

namespace {

constexpr std::uint8_t kAdsDataTag = 0xE0;
constexpr int kAdsDataOldNameBytes = 8;

bool AdsNamesMatch(const CStr& a, const CStr& b) { return a.CompareNoCase(b) == 0; }

} // namespace

void AdsData::Reset() {
    m_Name = CStr();
    m_Value = {0.0, 0.0};
}

const AdsData& AdsData::Empty() {
    static const AdsData empty;
    return empty;
}

bool AdsData::DoRead(std::istream& in) {
    const int next = in.peek();
    // Peeked, not taken, because in the older form this byte already belongs to the name. At end
    // of stream peek gives -1, not 224, so the older branch runs.
    if (next == kAdsDataTag) {
        in.get();
        m_Name.Read(in);
    } else {
        m_Name.ReadNarrowText(in, kAdsDataOldNameBytes);
    }
    if (in.good()) ReadLE(in, m_Value[0]);
    if (in.good()) ReadLE(in, m_Value[1]);
    return in.good();
}

bool AdsData::DoWrite(std::ostream& out) const {
    WriteLE(out, kAdsDataTag);
    m_Name.Write(out);
    WriteLE(out, m_Value[0]);
    WriteLE(out, m_Value[1]);
    return out.good();
}

void AdsParameters::Reset() {
    for (AdsData& entry : m_Entries) entry.Reset();
}

bool AdsParameters::ReadBody(std::istream& in) {
    for (AdsData& entry : m_Entries) {
        // After a failure the remaining entries keep their earlier contents.
        if (!in.good()) break;
        entry.DoRead(in);
    }
    return in.good();
}

bool AdsParameters::WriteBody(std::ostream& out) const {
    for (const AdsData& entry : m_Entries) entry.DoWrite(out);
    return out.good();
}

const AdsData& AdsParameters::FindByName(const CStr& name) const {
    const std::size_t index = IndexOfName(name);
    // A miss gives index 9, past the last entry's 7, and so the empty entry.
    return index < kEntryCount ? m_Entries[index] : AdsData::Empty();
}

std::size_t AdsParameters::IndexOfName(const CStr& name) const {
    // Of duplicate names the lowest index wins.
    for (std::size_t k = 0; k < kEntryCount; ++k)
        if (AdsNamesMatch(m_Entries[k].m_Name, name)) return k;
    return kNotFound;
}
