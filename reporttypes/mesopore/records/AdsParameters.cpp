/*
 * Keeps, looks up and streams a fixed block of eight named value pairs. The block reads and writes
 * its entries in array order and each entry handles its own bytes, so an entry's position is part
 * of the stored form. Name lookups and SetEntry share IndexOfName. A miss is answered with a
 * reference to the one shared empty entry, so a caller can recognise it by address.
 */
#include "reporttypes/mesopore/records/AdsParameters.h"

#include "foundation/BinaryStream.h"

#include <istream>
#include <ostream>

namespace {
constexpr std::uint8_t kTextTag = 0xE0;
constexpr int kOldNameBytes = 8;
} // namespace

const AdsData& AdsData::Empty() {
    static const AdsData empty;
    return empty;
}

void AdsData::Reset() {
    m_name = CStr();
    m_value = 0.0;
    m_value2 = 0.0;
}

bool AdsData::DoRead(std::istream& in) {
    // The tag is peeked at before it is consumed, because in the older form this byte is already
    // the first character of the name.
    if (PeekStringTag(in)) {
        in.get();
        m_name.Read(in);
    } else {
        m_name.ReadNarrowText(in, kOldNameBytes);
    }
    if (!in) return false;
    return ReadLE(in, m_value) && ReadLE(in, m_value2) && in.good();
}

bool AdsData::DoWrite(std::ostream& out) const {
    WriteLE<std::uint8_t>(out, kTextTag);
    m_name.Write(out);
    WriteLE(out, m_value);
    WriteLE(out, m_value2);
    return out.good();
}

void AdsData::Assign(const AdsData& other) {
    m_name = other.m_name;
    m_value = other.m_value;
    m_value2 = other.m_value2;
}

bool AdsData::Equals(const AdsData& other) const {
    return m_name.CompareNoCase(other.m_name) == 0 && m_value == other.m_value && m_value2 == other.m_value2;
}

void AdsParameters::Reset() {
    for (AdsData& entry : m_entries) entry.Assign(AdsData::Empty());
}

bool AdsParameters::ReadBody(std::istream& in) {
    for (AdsData& entry : m_entries)
        if (!in.good() || !entry.Read(in)) return false;
    return in.good();
}

bool AdsParameters::WriteBody(std::ostream& out) const {
    for (const AdsData& entry : m_entries) entry.Write(out);
    return out.good();
}

const AdsData& AdsParameters::FindByName(const CStr& name) const {
    const int i = IndexOfName(name);
    // kNotFound is 9 and the last index is 7, so this one bound test also catches a miss.
    return i < kEntryCount ? m_entries[static_cast<std::size_t>(i)] : AdsData::Empty();
}

int AdsParameters::IndexOfName(const CStr& name) const {
    for (int i = 0; i < kEntryCount; ++i)
        if (m_entries[static_cast<std::size_t>(i)].m_name.CompareNoCase(name) == 0) return i;
    return kNotFound;
}

const AdsData& AdsParameters::SetEntry(const CStr& name, double value, double value2) {
    AdsData* target = nullptr;
    const int i = IndexOfName(name);
    if (i < kEntryCount) {
        target = &m_entries[static_cast<std::size_t>(i)];
    } else {
        // A free entry has no name and both values 0, so a nameless entry that still carries a
        // value is passed over.
        for (AdsData& entry : m_entries)
            if (entry.IsEmpty()) {
                target = &entry;
                break;
            }
    }
    if (!target) return AdsData::Empty();
    target->Assign(AdsData(name, value, value2));
    return *target;
}

const AdsData& AdsParameters::Value(int i) const {
    return i >= 0 && i < kEntryCount ? m_entries[static_cast<std::size_t>(i)] : AdsData::Empty();
}
