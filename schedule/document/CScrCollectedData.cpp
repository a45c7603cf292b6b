/*
 * Takes the recording records a unit sends during a run and spreads their points over 128 tables,
 * one per data set. For each table it remembers the value count, the current sequence and how many
 * points of that sequence were taken, so a record that repeats earlier points adds just the new
 * ones. The section holds these counters, the run text, the tables' block lists, the times and the
 * step map; the points themselves lie in block sections, which SaveToFile writes after the
 * section. Block ids are shared by all tables and handed out here.
 */
#include "schedule/document/CScrCollectedData.h"

#include "datafiles/CSubsetFile.h"
#include "foundation/BinaryStream.h"
#include "foundation/LogDispatch.h"
#include "schedule/document/ScheduleKinds.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <set>

namespace {
constexpr std::size_t kCollV1Tables = 32;
constexpr int kCollLegacyRunText = 64;
// Five 16-bit fields are read from the header, at offsets 0 to 8; the points begin at offset 12.
constexpr std::size_t kCollRecordHeader = 12;
// A point must fit a block after one growth step; wider data sets are not this unit's.
constexpr std::uint16_t kCollMaxValues = 255;

// Low byte first: the bytes 34 12 (hex) give 0x1234. The casts stop a byte of 0x80 or more from
// being sign-extended. The caller must have checked that two bytes are there.
std::uint16_t CollU16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

bool CollRereadsOnFlush(std::int32_t mode) { return mode == 3 || mode == 5 || mode == 7; }
bool CollBlockWritable(std::int32_t mode) { return mode == 3 || mode == 4 || mode == 5 || mode == 7; }
} // namespace

// The tables must exist before Reload, because Reset and ReadBody work on all of them.
CScrCollectedData::CScrCollectedData(CCoordSubset* schedule) : CollectedDataBase(schedule) {
    m_tables.reserve(kTables);
    for (std::size_t i = 0; i < kTables; ++i) m_tables.push_back(std::make_unique<CScrCollTableData>(this));
    Reload();
}

CScrCollectedData::~CScrCollectedData() {
    // The tables' loaded blocks are children of this object: they go first.
    m_tables.clear();
}

void CScrCollectedData::Reset() {
    for (auto& table : m_tables) table->Reset();
    m_valueCounts.fill(0);
    m_sequences.fill(0);
    m_taken.fill(0);
    m_runText = CStr();
    m_startTime.Clear();
    m_endTime.Clear();
}

bool CScrCollectedData::ReadBody(std::istream& in) {
    const std::uint8_t version = GetStoredVersion();
    // Old sections hold 32 entries in each array and 32 tables. The Reset below leaves the entries
    // and tables beyond those at zero and empty.
    const std::size_t tables = version < 2 ? kCollV1Tables : kTables;
    Reset();
    for (auto* values : {&m_valueCounts, &m_sequences, &m_taken})
        for (std::size_t i = 0; i < tables; ++i) ReadLE(in, (*values)[i]);
    if (version < 3)
        m_runText.ReadNarrowText(in, kCollLegacyRunText);
    else
        m_runText.Read(in);
    std::set<std::uint16_t> blockIds;
    for (std::size_t i = 0; i < tables && in.good(); ++i) {
        if (!m_tables[i]->ReadFromStream(in)) return false;
        // Two tables naming one block would write over each other's points.
        for (const auto& entry : m_tables[i]->GetBlocks())
            if (!blockIds.insert(entry.id).second) return false;
    }
    m_startTime.ReadRaw(in);
    m_endTime.ReadRaw(in);
    if (version >= 4) {
        std::uint32_t count = 0;
        if (!ReadLE(in, count)) return false;
        // Each map entry takes 6 bytes, a 32-bit key and a 16-bit value, so a count too large for
        // the section is refused before the loop.
        if (const auto remaining = RemainingBytes(in); remaining && *remaining < std::uint64_t(count) * 6) return false;
        std::map<std::uint32_t, std::uint16_t> map;
        for (std::uint32_t i = 0; i < count && in.good(); ++i) {
            std::uint32_t key = 0;
            std::uint16_t value = 0;
            ReadLE(in, key);
            ReadLE(in, value);
            map[key] = value;
        }
        // The map is replaced as a whole once all its entries have been read; for a key that
        // occurs twice the later value stays.
        if (in.good()) m_stepMap = std::move(map);
    }
    return in.good();
}

// Writes the fields in the order in which ReadBody expects them for version 4. A change of layout
// needs a higher version and a branch there, or stored sections become unreadable.
bool CScrCollectedData::WriteBody(std::ostream& out) const {
    for (const auto* values : {&m_valueCounts, &m_sequences, &m_taken})
        for (std::uint16_t v : *values) WriteLE(out, v);
    m_runText.Write(out);
    for (const auto& table : m_tables)
        if (!table->WriteToStream(out)) return false;
    m_startTime.WriteRaw(out);
    m_endTime.WriteRaw(out);
    WriteLE(out, static_cast<std::uint32_t>(m_stepMap.size()));
    for (const auto& [key, value] : m_stepMap) {
        WriteLE(out, key);
        WriteLE(out, value);
    }
    return out.good();
}

CScrCollTableData& CScrCollectedData::GetTable(std::size_t index) { return *m_tables[index < kTables ? index : 0]; }

std::uint16_t CScrCollectedData::GetStepValue(std::uint32_t key) const {
    const auto it = m_stepMap.find(key);
    return it == m_stepMap.end() ? 0 : it->second;
}

// Takes the highest id in use plus one and does not fill gaps: after 2005 comes 2006, after 2999
// comes 0. Nothing is reserved, so the caller must enter the id in its table before asking again.
std::uint16_t CScrCollectedData::AllocateBlockId() const {
    std::uint32_t candidate = schedulefile::kFirstBlockId;
    for (const auto& table : m_tables)
        for (const auto& entry : table->GetBlocks()) candidate = std::max<std::uint32_t>(candidate, entry.id + 1u);
    return candidate > schedulefile::kLastBlockId ? 0 : static_cast<std::uint16_t>(candidate);
}

void CScrCollectedData::WarnNoBlockId(const CScrCollTableData* table) {
    // The insert succeeds only the first time for a table; its address serves merely as a key.
    if (m_warned.insert(table).second)
        LogWarning(CStr(u"Schedule collected data: no block left for a data set; its further points are dropped."));
}

// Returns false without touching a table when the record is too short, names no table or does not
// match the table's value count.
bool CScrCollectedData::AddDataRecord(std::string_view record) {
    if (record.size() < kCollRecordHeader) return false;
    const std::size_t i = CollU16(record, 0);
    const std::uint16_t n = CollU16(record, 2);
    const bool last = CollU16(record, 4) != 0;
    const std::uint16_t sequence = CollU16(record, 6);
    const std::uint16_t c = CollU16(record, 8);
    if (i >= kTables) return false;
    // Ten points of 3 values need 12 + 10 x 16 = 172 bytes.
    const std::size_t size = ScrPointSize(n);
    // The record must hold the points it announces, of a width a block can take.
    if (n > kCollMaxValues || record.size() < kCollRecordHeader + std::size_t(c) * size) {
        LogWarning(CStr(u"Schedule collected data: a recording record that does not hold its points was dropped."));
        return false;
    }
    CScrCollTableData& table = *m_tables[i];
    // The first record of an empty table fixes its value count; later records must keep to it,
    // since the section stores one count per table.
    if (table.GetTotalPoints() == 0) {
        m_valueCounts[i] = n;
        m_sequences[i] = 0;
        m_taken[i] = 0;
    } else if (n != m_valueCounts[i]) {
        LogWarning(CStr(u"Schedule collected data: a recording record of another value count was dropped."));
        return false;
    }
    if (sequence != m_sequences[i]) {
        m_sequences[i] = sequence;
        m_taken[i] = 0;
    }
    // A record carries its sequence from the first point on. With 3 points taken and c = 5, points
    // 3 and 4 are added; with c = 3 the loop does nothing.
    for (std::uint16_t p = m_taken[i]; p < c; ++p)
        table.AddPoint(reinterpret_cast<const unsigned char*>(record.data()) + kCollRecordHeader + p * size, n);
    // The larger count stays, so a shorter record arriving late does not cause points to be added
    // again by the next one.
    m_taken[i] = std::max(m_taken[i], c);
    table.NotifyObservers();
    for (auto* observer : std::vector<CScrCollDataNotify*>(m_observers)) observer->OnCollDataChanged();
    // The flag closes the sequence: the expected number goes from 7 to 8, or from 65535 round to
    // 0, and counting restarts.
    if (last) {
        ++m_sequences[i];
        m_taken[i] = 0;
    }
    return true;
}

int CScrCollectedData::SaveToFile(CSubsetFile* file) {
    if (!file) return 0;
    bool ok = CollectedDataBase::SaveToFile(file) != 0;
    CSubsetFile* own = GetSubsetFile();
    for (std::size_t t = 0; t < kTables && ok; ++t) {
        CScrCollTableData& table = *m_tables[t];
        // In the own file the other blocks already have their sections, so just the loaded one
        // needs writing.
        if (file == own) {
            ok = table.SaveOpenBlock(file);
            continue;
        }
        // Into another file: every block comes over from the own file.
        for (const auto& entry : table.GetBlocks()) {
            if (!own) break;
            // A temporary block reads its section from the own file and leaves the table's open
            // block in place.
            CScrCollDataBlock block(entry.id, entry.points, this);
            if (CollBlockWritable(block.GetAccessMode())) ok = file->WriteSubset(block);
            if (!ok) break;
        }
        // Comes after the copies because the loaded block may hold points its stored section
        // lacks; it overwrites that copy.
        if (ok) ok = table.SaveOpenBlock(file);
    }
    return ok ? 1 : 0;
}

int CScrCollectedData::SaveMerged(CSubsetFile* file) { return FlushToFile(file); }

// Writes the section alone and no loaded block. If the read fails, nothing is written and the
// stored section stays.
int CScrCollectedData::FlushToFile(CSubsetFile* file) {
    if (!file) return 0;
    const std::int32_t mode = GetAccessMode();
    if (CollRereadsOnFlush(mode) && !file->ReadSection(*this, this)) return 0;
    return file->WriteSubset(*this) ? 1 : 0;
}

// Null and repeated observers are ignored; unlike the tables, there is no upper limit.
void CScrCollectedData::AddObserver(CScrCollDataNotify* observer) {
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end()) m_observers.push_back(observer);
}

void CScrCollectedData::RemoveObserver(CScrCollDataNotify* observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}
