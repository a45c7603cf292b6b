/*
 * Keeps fragment patterns in an ordered list, stores them in a stream and describes them through
 * member tables. Add and InsertOrReplace refuse invalid entries, and both Assign and ReadBody go
 * through Add, so the list holds only entries that passed IsValid. Intensities and masses are
 * parallel arrays: element i of one belongs to element i of the other, and sorting moves them as
 * pairs. Names are looked up in list order, and a failed lookup ends in one shared empty entry.
 */
#include "adsorptive/CMassSpecList.h"

#include "foundation/BinaryStream.h"
#include "foundation/NMeta.h"
#include "resources/ids/MassSpec.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace {

bool SameArray(const CNumVector<double>& a, const CNumVector<double>& b) {
    // The counts are compared first, since std::equal takes the second array to be as long as the
    // first.
    return a.GetCount() == b.GetCount() && std::equal(a.begin(), a.end(), b.begin());
}

void WriteArray(std::ostream& out, const CNumVector<double>& values) {
    WriteLE<std::uint32_t>(out, values.GetCount());
    for (double v : values) WriteLE(out, v);
}

// The count is checked against what remains before anything is allocated.
bool ReadArray(std::istream& in, CNumVector<double>& values) {
    std::uint32_t count = 0;
    if (!ReadLE(in, count)) return false;
    const auto remaining = RemainingBytes(in);
    // The product is taken in 64 bits: a count of 536870912 times 8 is 2^32, which would wrap to 0
    // in 32 bits and pass.
    if (remaining && std::uint64_t{count} * 8 > *remaining) {
        in.setstate(std::ios::failbit);
        return false;
    }
    CNumVector<double> read(count);
    for (std::uint32_t i = 0; i < count; ++i)
        if (!ReadLE(in, read[i])) return false;
    // Moved in only after every element was read, so a failed read leaves the caller's array as it
    // was.
    values = std::move(read);
    return true;
}

} // namespace

SMassSpecTableEntry::SMassSpecTableEntry() : intensities(kFragments), masses(kFragments) {}

bool SMassSpecTableEntry::operator==(const SMassSpecTableEntry& other) const {
    return name.Compare(other.name) == 0 && SameArray(intensities, other.intensities) &&
           SameArray(masses, other.masses);
}

bool SMassSpecTableEntry::IsValid() const {
    if (name.IsBlank()) return false;
    // Only complete pairs are judged; surplus elements of the longer array are ignored.
    const std::uint32_t n = std::min(masses.GetCount(), intensities.GetCount());
    for (std::uint32_t i = 0; i < n; ++i)
        if (masses[i] == 0.0 && intensities[i] != 0.0) return false;
    return true;
}

double SMassSpecTableEntry::GetFragmentFraction(double mass) const {
    double sum = 0.0;
    double matched = 0.0;
    bool found = false;
    const std::uint32_t n = std::min(masses.GetCount(), intensities.GetCount());
    // The first intensity of 0 ends the pattern. With intensities 100, 50, 0, 50 at masses 28, 14,
    // 0, 16, mass 14 gives 50 / 150 = 0.333, and mass 16 gives 0 because it lies behind the end.
    // If a mass occurs twice, both add to the sum but the later one is the match.
    for (std::uint32_t i = 0; i < n && intensities[i] != 0.0; ++i) {
        sum += intensities[i];
        if (std::fabs(masses[i] - mass) <= 1e-6) {
            matched = intensities[i];
            found = true;
        }
    }
    // Negative intensities can cancel to a sum of 0, so a match alone does not make the division
    // possible.
    if (!found || sum == 0.0) return 0.0;
    return matched / sum;
}

void SMassSpecTableEntry::SortFragments() {
    const std::uint32_t n = std::min({masses.GetCount(), intensities.GetCount(), kFragments});
    std::vector<std::pair<double, double>> fragments;
    for (std::uint32_t i = 0; i < n; ++i) fragments.emplace_back(intensities[i], masses[i]);
    // Intensities 5, 100, 5 at masses 1, 2, 3 become 100, 5, 5 at 2, 1, 3: equal ones keep their
    // order. Zeros move behind the positive values, so they no longer end the pattern early for
    // GetFragmentFraction.
    std::stable_sort(fragments.begin(), fragments.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::uint32_t i = 0; i < n; ++i) {
        intensities[i] = fragments[i].first;
        masses[i] = fragments[i].second;
    }
}

CMassSpecList::CMassSpecList(const CMassSpecList& other) : CDataContainer(other), m_entries(other.m_entries) {}

CMassSpecList& CMassSpecList::operator=(const CMassSpecList& other) {
    if (this != &other) {
        CDataContainer::operator=(other);
        // Entries are added again one by one, whereas the copy constructor copies the list as it
        // is.
        Assign(other);
    }
    return *this;
}

bool CMassSpecList::Add(const SMassSpecTableEntry& entry) {
    if (!entry.IsValid()) return false;
    m_entries.push_back(entry);
    return true;
}

bool CMassSpecList::InsertOrReplace(const SMassSpecTableEntry& entry) {
    if (!entry.IsValid()) return false;
    auto last = m_entries.end();
    for (auto it = m_entries.begin(); it != m_entries.end() && it->name.Compare(entry.name) == 0; ++it) last = it;
    if (last == m_entries.end()) {
        m_entries.push_front(entry);
        last = m_entries.begin();
    } else {
        *last = entry;
    }
    // Sorts the list's own copy; the caller's entry keeps its order.
    last->SortFragments();
    return true;
}

bool CMassSpecList::RemoveByName(const CStr& name) {
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const SMassSpecTableEntry& e) { return e.name.Compare(name) == 0; });
    if (it == m_entries.end()) return false;
    // Only the first entry of that name goes; Add accepts duplicates, so others may remain.
    m_entries.erase(it);
    return true;
}

int CMassSpecList::IndexOf(const CStr& name) const {
    int index = 0;
    for (const auto& e : m_entries) {
        if (e.name.Compare(name) == 0) return index;
        ++index;
    }
    // GetAt answers -1 with the empty entry, so the two calls can be chained without a test, as
    // CMassSpecTable::FindByName does.
    return -1;
}

const SMassSpecTableEntry& CMassSpecList::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) return EmptyEntry();
    return *std::next(m_entries.begin(), index);
}

void CMassSpecList::Assign(const CMassSpecList& other) {
    // Needed because Clear would otherwise empty the source as well.
    if (this == &other) return;
    Clear();
    for (const auto& e : other.m_entries)
        if (!Add(e)) break;
}

bool CMassSpecList::ReadBody(std::istream& in) {
    Clear();
    std::uint16_t count = 0;
    if (!ReadLE(in, count)) return false;
    // After a failure the entries already added stay in the list; the caller learns of it from the
    // result.
    for (std::uint16_t i = 0; i < count && in.good(); ++i) {
        SMassSpecTableEntry entry;
        entry.name.Read(in);
        if (!in.good() || !ReadArray(in, entry.intensities) || !ReadArray(in, entry.masses)) break;
        // The list can therefore end up shorter than the stored count, while the reading goes on
        // with the next entry.
        Add(entry);  // an invalid entry is dropped
    }
    return in.good();
}

bool CMassSpecList::WriteBody(std::ostream& out) const {
    WriteLE<std::uint16_t>(out, static_cast<std::uint16_t>(m_entries.size()));
    for (const auto& e : m_entries) {
        // Name, intensities, masses: ReadBody takes them in this order.
        e.name.Write(out);
        WriteArray(out, e.intensities);
        WriteArray(out, e.masses);
    }
    return out.good();
}

const SMassSpecTableEntry& CMassSpecList::EmptyEntry() {
    // Built on the first call and kept until the program ends, so references to it stay valid.
    static const SMassSpecTableEntry empty;
    return empty;
}

void RegisterMassSpecDescriptors() {
    // Both arrays get the same describer, which numbers the fragments from 1: key 0 is shown as
    // "1. ".
    const auto values = [](CNumVector<double> SMassSpecTableEntry::*member, unsigned label) {
        return MakeMemberEntry(member, MakeResourceTextSource(label),
                               NMeta::MakeTableDescriber<CNumVector<double>>(
                                   NMeta::MakeNumberDescriber<double>(6),
                                   [](const int32_t& k) { return CStr::FromUtf8(std::to_string(k + 1) + ". "); }));
    };
    RegisterTypeDescriptor<SMassSpecTableEntry>(
        NMeta::DefaultTextSource(),
        {
            MakeTextMemberEntry(&SMassSpecTableEntry::name, MakeResourceTextSource(res::IDS_MASSSPEC_LABEL_NAME)),
            values(&SMassSpecTableEntry::intensities, res::IDS_MASSSPEC_LABEL_INTENSITIES),
            values(&SMassSpecTableEntry::masses, res::IDS_MASSSPEC_LABEL_MASSES),
        });
    SMemberEntry entries;
    entries.Describer = NMeta::MakeTableDescriber<CMassSpecList>(
        NMeta::MakeMembersDescriber<SMassSpecTableEntry>(),
        [](const int32_t& k) { return CStr::FromUtf8(std::to_string(k + 1) + ". "); });
    entries.Label = NMeta::DefaultTextSource();
    // The list has no named members: its one entry is the object itself, which the table describer
    // then walks pattern by pattern.
    entries.Access = [](const void* object) -> const void* { return object; };
    RegisterTypeDescriptor<CMassSpecList>(NMeta::DefaultTextSource(), {entries});
}
