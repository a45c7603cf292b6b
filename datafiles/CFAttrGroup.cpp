/*
 * Keeps a table of texts numbered by id, tests them against search criteria and converts them to
 * and from their stored forms. Lookups by id take the first matching row, and setting overwrites
 * that row, so it never adds a second one for an id. One form is written but three are read:
 * DoRead tells two apart by the first 16-bit word, and ReadVersion1 is a separate entry point. The
 * readers append rows as they go, so a failed read can leave the rows before the damage.
 */
#include "datafiles/CFAttrGroup.h"

#include "datafiles/SampleStatus.h"
#include "foundation/BinaryStream.h"
#include "platform/sys/CodePage.h"

#include <istream>
#include <ostream>
#include <string>

namespace {

constexpr std::uint16_t kGroupMarker = 0xFFFF;
constexpr std::uint8_t kTableVersion = 1;
constexpr int kFixedEntries = 12;
constexpr std::size_t kNarrowBlock = 128;
constexpr std::size_t kWideBlock = 32;      // units; the form is 136 bytes
constexpr std::size_t kLongWideBlock = 64;  // units, in the 200-byte form some files hold
// An attribute's smallest stored form: its id and an empty text (tag, version, length, zero).
constexpr std::uint64_t kSmallestDesc = 2 + 7;

// A static object, because the getters return references and need one that outlives the call when
// there is no row to refer to.
const CStr& EmptyText() {
    static const CStr empty;
    return empty;
}

struct FixedEntry {
    std::uint16_t id = 0, length = 0, offset = 0;
};

} // namespace

CFAttrGroup& CFAttrGroup::operator=(const CFAttrGroup& other) {
    if (this != &other) m_table = other.m_table;
    return *this;
}

const CStr& CFAttrGroup::GetTextAt(std::uint16_t index) const {
    return index < m_table.size() ? m_table[index].name : EmptyText();
}

std::int16_t CFAttrGroup::GetIdAt(std::uint16_t index) const {
    return index < m_table.size() ? m_table[index].id : CFAttrDesc::kDefaultId;
}

std::uint16_t CFAttrGroup::FindIndex(std::int16_t id) const {
    for (std::size_t i = 0; i < m_table.size(); ++i)
        if (m_table[i].id == id) return static_cast<std::uint16_t>(i);
    return kNotFound;
}

const CStr& CFAttrGroup::GetValue(std::int16_t id) const {
    const auto i = FindIndex(id);
    return i == kNotFound ? EmptyText() : m_table[i].name;
}

void CFAttrGroup::SetAttribute(const SFAttrItem& item) {
    const auto i = FindIndex(item.id);
    if (i == kNotFound) {
        m_table.emplace_back(item.id, item.text);
    } else {
        m_table[i].id = item.id;
        m_table[i].name = item.text;
    }
}

void CFAttrGroup::SetAttribute(std::int16_t id, const CStr& text) { SetAttribute(SFAttrItem{id, text, 0}); }

// Items apply in order, so a repeated id ends with its last text; the result counts the items
// passed, not the rows added.
int CFAttrGroup::SetAttributes(const std::vector<SFAttrItem>& items) {
    for (const auto& item : items) SetAttribute(item);
    return static_cast<int>(items.size());
}

std::vector<SFAttrItem>& CFAttrGroup::GetAttributes(std::vector<SFAttrItem>& items) const {
    for (const auto& a : m_table) items.push_back({a.id, a.name, 0});
    return items;
}

bool CFAttrGroup::Matches(const SFAttrItem& criterion, bool presenceOnly) const {
    const auto i = FindIndex(criterion.id);
    if (i == kNotFound) return false;
    const CStr& value = m_table[i].name;
    if (presenceOnly) return !value.IsEmpty();
    // An attribute that is present passes an empty criterion, even when its own text is empty.
    if (criterion.text.IsEmpty()) return true;
    // Id 3 is compared as the decimal text of its converted status, which also depends on the
    // value of attribute 0; its stored text is not compared directly.
    if (criterion.id == 3) {
        const int status = ConvertSampleStatus(GetValue(0), value);
        return criterion.text == CStr::FromUtf8(std::to_string(status));
    }
    return criterion.text == value;
}

bool CFAttrGroup::MatchesNone(const std::vector<SFAttrItem>& criteria, bool skipStatus) const {
    for (const auto& c : criteria) {
        if (skipStatus && c.id == 3) continue;
        if (Matches(c, false)) return false;
    }
    return true;
}

bool CFAttrGroup::DoWrite(std::ostream& out) const {
    WriteLE(out, kGroupMarker);
    out.put(static_cast<char>(kTableVersion));
    WriteLE(out, static_cast<std::uint16_t>(m_table.size()));
    WriteLE(out, std::uint16_t{0});
    // ReadTable reads and discards this default descriptor and the zero word before it, so both
    // must be written or the rows would be misread.
    CFAttrDesc().DoWrite(out);
    for (const auto& a : m_table) a.DoWrite(out);
    return bool(out);
}

bool CFAttrGroup::DoRead(std::istream& in) {
    std::uint16_t first = 0;
    if (!ReadLE(in, first)) return false;
    m_table.clear();
    // Without the marker, the word already consumed is the first entry's id, so it is handed on
    // rather than read again.
    const bool ok = first == kGroupMarker ? ReadTable(in) : ReadFixedNarrow(in, first);
    DropDuplicates();
    return ok && bool(in);
}

bool CFAttrGroup::ReadTable(std::istream& in) {
    const int version = in.get();
    // At the end of the stream get() gives -1, so a record cut off here is refused too.
    if (version < 1 || version > kTableVersion) {
        in.setstate(std::ios::failbit);
        return false;
    }
    std::uint16_t count = 0, unused = 0;
    if (!ReadLE(in, count) || !ReadLE(in, unused)) return false;
    CFAttrDesc defaults;
    if (!defaults.Read(in)) return false;
    // Never reserve rows for a count the remaining bytes cannot hold.
    if (const auto left = RemainingBytes(in); left && *left < count * kSmallestDesc) {
        in.setstate(std::ios::failbit);
        return false;
    }
    for (std::uint16_t i = 0; i < count; ++i) {
        CFAttrDesc a;
        if (!a.Read(in)) return false;
        m_table.push_back(std::move(a));
    }
    return true;
}

bool CFAttrGroup::ReadFixedNarrow(std::istream& in, std::uint16_t firstId) {
    FixedEntry entries[kFixedEntries];
    entries[0].id = firstId;
    for (int i = 0; i < kFixedEntries; ++i) {
        if (i > 0 && !ReadLE(in, entries[i].id)) return false;
        if (!ReadLE(in, entries[i].length) || !ReadLE(in, entries[i].offset)) return false;
    }
    char block[kNarrowBlock];
    std::uint16_t reserved = 0, count = 0;
    if (!in.read(block, kNarrowBlock) || !ReadLE(in, reserved) || !ReadLE(in, count)) return false;
    if (count > kFixedEntries) {
        in.setstate(std::ios::failbit); // a damaged record: never read outside it
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const auto& e = entries[i];
        if (e.length == 0) break;
        // Offsets and lengths are in bytes here: offset 100 with length 28 ends at 128 and passes,
        // length 29 is refused.
        if (e.length >= kNarrowBlock || std::size_t(e.offset) + e.length > kNarrowBlock) {
            in.setstate(std::ios::failbit);
            return false;
        }
        const std::string narrow(block + e.offset, e.length);
        m_table.emplace_back(static_cast<std::int16_t>(e.id), CStr(sys::AnsiToUtf16(narrow)));
    }
    return true;
}

bool CFAttrGroup::ReadVersion1(std::istream& in) {
    m_table.clear();
    // The section's size tells the two block sizes apart.
    const auto left = RemainingBytes(in);
    // The 12 entries take 72 bytes; 64 two-byte units bring that to 200, 32 units to 136. Any
    // other or unknown size is read as the 32-unit form.
    const std::size_t units = left && *left == 6 * kFixedEntries + 2 * kLongWideBlock ? kLongWideBlock : kWideBlock;
    FixedEntry entries[kFixedEntries];
    for (auto& e : entries)
        if (!ReadLE(in, e.id) || !ReadLE(in, e.length) || !ReadLE(in, e.offset)) return false;
    std::u16string block(units, u'\0');
    for (auto& c : block) {
        std::uint16_t unit = 0;
        if (!ReadLE(in, unit)) return false;
        c = static_cast<char16_t>(unit);
    }
    for (const auto& e : entries) {
        // Here offsets and lengths count 16-bit units. The second test also keeps the offset
        // within the block, beyond which substr would throw.
        if (e.length >= kLongWideBlock || std::size_t(e.offset) + e.length > units) {
            in.setstate(std::ios::failbit);
            return false;
        }
        std::u16string name = block.substr(e.offset, e.length);
        if (const auto nul = name.find(u'\0'); nul != std::u16string::npos) name.resize(nul);
        // This form stores no count, so the first empty text ends the list.
        if (name.empty()) break;
        m_table.emplace_back(static_cast<std::int16_t>(e.id), CStr(std::move(name)));
    }
    return true;
}

// Keeps the first row of each id, the one FindIndex finds: ids 5, 7, 5 become 5, 7.
void CFAttrGroup::DropDuplicates() {
    for (std::size_t i = 0; i < m_table.size(); ++i) {
        const auto id = m_table[i].id;
        // Goes from the end so that an erase shifts only rows already checked.
        for (std::size_t j = m_table.size(); j-- > i + 1;)
            if (m_table[j].id == id) m_table.erase(m_table.begin() + static_cast<std::ptrdiff_t>(j));
    }
}
