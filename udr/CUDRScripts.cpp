/*
 * Keeps the scripts of one report in a vector, reads and writes them as a versioned record, and
 * finds them by id. Lookups and edits go through Find, so an unknown id gives an empty text or
 * false and not an error. The list and the next id change together: what loading or adding leaves
 * behind must keep the next id above the ids in use and below kLastId. The last functions search a
 * script's text and build its checksum label.
 */
#include "udr/CUDRScripts.h"

#include "foundation/BinaryStream.h"
#include "link/Crc16.h"
#include "resources/ids/ScriptedReports.h"

#include <boost/format.hpp>

#include <algorithm>
#include <limits>
#include <istream>
#include <ostream>
#include <string>

CUDRScripts::~CUDRScripts() = default;

void CUDRScripts::Reset() {
    m_nNextId = 1;
    m_Scripts.clear();
}

namespace {

// Ids are handed out by counting up; the next id to hand out always stays below this.
constexpr std::int32_t kLastId = std::numeric_limits<std::int32_t>::max();

} // namespace

// A false return can leave the entries read so far in the list; CUDRType clears everything when
// its own read fails. Version 1 entries have no flag on the stream and keep the default 1.
bool CUDRScripts::ReadBody(std::istream& in) {
    Reset();
    std::uint32_t count = 0;
    std::int32_t nextId = 0;
    if (!ReadLE(in, count) || !ReadLE(in, nextId)) return false;
    if (count > static_cast<std::uint32_t>(std::max(m_nMaximum, 0))) return false;
    const bool withFlag = GetStoredVersion() >= 2;
    std::int32_t highest = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        SEntry entry;
        if (!ReadLE(in, entry.id)) return false;
        entry.name.Read(in);
        if (!in.good()) return false;
        entry.text.Read(in);
        if (!in.good()) return false;
        if (withFlag && !ReadLE(in, entry.flag)) return false;
        if (entry.id == kLastId) return false;  // its successor would overflow
        highest = std::max(highest, entry.id);
        m_Scripts.push_back(std::move(entry));
    }
    // A stored next id at or below an id in use would hand that id out again; one at the top
    // leaves none to hand out, and is never written.
    m_nNextId = std::max(nextId, highest + 1);
    if (m_nNextId == kLastId) return false;
    return in.good();
}

bool CUDRScripts::WriteBody(std::ostream& out) const {
    WriteLE(out, static_cast<std::uint32_t>(m_Scripts.size()));
    WriteLE(out, m_nNextId);
    for (const SEntry& entry : m_Scripts) {
        WriteLE(out, entry.id);
        entry.name.Write(out);
        entry.text.Write(out);
        WriteLE(out, entry.flag);
    }
    return out.good();
}

// Also 0 when the ids run out: handing out kLastId - 1 would make the next id kLastId, which
// ReadBody refuses.
std::int32_t CUDRScripts::AddScript(const CStr& name, const CStr& text) {
    if (static_cast<std::int32_t>(m_Scripts.size()) >= m_nMaximum) return 0;
    if (m_nNextId >= kLastId - 1) return 0;
    const std::int32_t id = m_nNextId++;
    m_Scripts.push_back({id, name, text, 1});
    return id;
}

bool CUDRScripts::AddEntry(const SEntry& entry) {
    if (static_cast<std::int32_t>(m_Scripts.size()) >= m_nMaximum || entry.id == 0 || entry.id >= kLastId - 1 ||
        Contains(entry.id))
        return false;
    m_Scripts.push_back(entry);
    // With next id 4, adding id 7 moves it to 8, while adding id 2 leaves it at 4.
    m_nNextId = std::max(m_nNextId, entry.id + 1);
    return true;
}

bool CUDRScripts::RemoveScript(std::int32_t id) {
    if (id == 0) return false;
    const auto it = std::find_if(m_Scripts.begin(), m_Scripts.end(), [id](const SEntry& e) { return e.id == id; });
    if (it == m_Scripts.end()) return false;
    // The next id stays as it is, so a slot still naming the removed id finds nothing, not a newer
    // script.
    m_Scripts.erase(it);
    return true;
}

// Id 0 stands for no script. The pointer goes into the vector, so adding or removing an entry can
// invalidate it.
const CUDRScripts::SEntry* CUDRScripts::Find(std::int32_t id) const {
    if (id == 0) return nullptr;
    for (const SEntry& entry : m_Scripts)
        if (entry.id == id) return &entry;
    return nullptr;
}

CStr CUDRScripts::GetName(std::int32_t id) const {
    const SEntry* entry = Find(id);
    return entry ? entry->name : CStr();
}

CStr CUDRScripts::GetText(std::int32_t id) const {
    const SEntry* entry = Find(id);
    return entry ? entry->text : CStr();
}

bool CUDRScripts::SetName(std::int32_t id, const CStr& name) {
    auto* entry = const_cast<SEntry*>(Find(id));
    if (entry) entry->name = name;
    return entry != nullptr;
}

bool CUDRScripts::SetText(std::int32_t id, const CStr& text) {
    auto* entry = const_cast<SEntry*>(Find(id));
    if (entry) entry->text = text;
    return entry != nullptr;
}

bool CUDRScripts::ScriptMentions(std::int32_t id, const CStr& word) const {
    const SEntry* entry = Find(id);
    if (!entry) return false;
    const CStr quote(res::IDS_UDR_QUOTE);
    // The quotes keep short names apart: a search for dft does not match a quoted nldft. The text
    // is searched as plain characters, so a match in a Python comment counts too.
    const CStr quoted = quote + word + quote;
    return entry->text.Str().find(quoted.Str()) != std::u16string::npos;
}

std::uint16_t ScriptTextCrc(const CStr& text) {
    std::string bytes;
    if (!text.AppendStored(bytes)) return 0;
    return Crc16Update(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 0);
}

CStr CUDRScripts::MakeEntryText(int position, const SEntry& entry) {
    // The CRC is not padded: 0x0A3F shows as A3F.
    return CStr(boost::wformat(L"[%d] %s (%X)") % position % entry.name % ScriptTextCrc(entry.text));
}
