#include "adsorptive/CMassSpecTable.h"

#include "datafiles/CDefaults.h"
#include "datafiles/CSubsetFile.h"

#include <charconv>
#include <fstream>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr std::size_t kMaxLine = 255;
constexpr std::uint32_t kFragments = SMassSpecTableEntry::kFragments;

enum class ELine { Read, End, TooLong };

// One line without its end (LF or CR LF), at most kMaxLine characters.
ELine ReadBoundedLine(std::istream& in, std::string& line)
{
    line.clear();
    if (in.peek() == std::char_traits<char>::eof()) return ELine::End;
    for (int c = in.get(); c != std::char_traits<char>::eof() && c != '\n'; c = in.get()) {
        if (line.size() == kMaxLine + 1) return ELine::TooLong;
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line.size() > kMaxLine ? ELine::TooLong : ELine::Read;
}

// Fields between tabs; a run of tabs separates like one and leading tabs are skipped.
std::vector<std::string> SplitAtTabs(const std::string& line)
{
    std::vector<std::string> tokens;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of('\t', at);
        if (start == std::string::npos) break;
        const std::size_t end = line.find('\t', start);
        tokens.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        at = end == std::string::npos ? line.size() : end;
    }
    return tokens;
}

// A decimal number at the start of the field after white space, in any locale.
bool ParseNumber(const std::string& token, double& value)
{
    std::size_t at = token.find_first_not_of(" \f\n\r\t\v");
    if (at == std::string::npos) return false;
    if (token[at] == '+') ++at;
    const char* first = token.data() + at;
    const auto result = std::from_chars(first, token.data() + token.size(), value);
    return result.ec == std::errc() && result.ptr != first;
}

// Fields `from` to `from` + 9 of the line as numbers.
bool ParseTen(const std::vector<std::string>& tokens, std::size_t from, CNumVector<double>& values)
{
    if (tokens.size() < from + kFragments) return false;
    for (std::uint32_t i = 0; i < kFragments; ++i)
        if (!ParseNumber(tokens[from + i], values[i])) return false;
    return true;
}

std::unique_ptr<CMassSpecTable>& Instance()
{
    static std::unique_ptr<CMassSpecTable> table;
    return table;
}

} // namespace

bool ReadMassSpecDefinitions(std::istream& in, CMassSpecList& list)
{
    std::string line;
    for (;;) {
        const ELine read = ReadBoundedLine(in, line);
        if (read == ELine::End) return true;
        if (read == ELine::TooLong) return false;
        const std::vector<std::string> tokens = SplitAtTabs(line);
        if (tokens.empty()) return true;
        if (tokens.front().front() == '#') continue;
        SMassSpecTableEntry entry;
        entry.name.AssignNarrowString(tokens.front());
        const bool masses = ParseTen(tokens, 1, entry.masses);
        // The intensities' line is consumed even when the masses already failed.
        const ELine second = ReadBoundedLine(in, line);
        if (!masses || second != ELine::Read || !ParseTen(SplitAtTabs(line), 0, entry.intensities)) return false;
        list.InsertOrReplace(entry);
    }
}

CMassSpecTable::CMassSpecTable(const CFileSpec& spec, std::int32_t mode) : CCoordSubset(spec, mode, 1)
{
    const CSubsetFile* file = GetSubsetFile();
    const bool stored = file && file->GetSectionIds().count(kSubsetId) != 0;
    // A document without its section resets, which reads the definitions.
    Reload();
    if (!IsOpen()) {
        Reset();
    } else if (!stored && m_definitionsRead && GetSubsetFile() && !GetSubsetFile()->IsReadOnly()) {
        // Written at once, so that the next start reads the library document; only from whole
        // definitions, so that a missing or damaged file does not hide one installed later.
        SaveAs(CFileSpec());
    }
}

CMassSpecTable::~CMassSpecTable() = default;

void CMassSpecTable::Reset()
{
    m_list.Clear();
    m_definitionsRead = false;
    CFileSpec definitions = GetFileSpec();
    if (definitions.IsEmpty()) return;
    definitions.SetFileName(u"MS-GAS.DEF");
    std::ifstream in(definitions.GetSystemPath(), std::ios::binary);
    if (in) m_definitionsRead = ReadMassSpecDefinitions(in, m_list) && m_list.GetCount() > 0;
}

bool CMassSpecTable::ReadBody(std::istream& in) { return m_list.ReadFromStream(in); }

bool CMassSpecTable::WriteBody(std::ostream& out) const { return m_list.WriteToStream(out); }

const SMassSpecTableEntry& CMassSpecTable::FindByName(const CStr& name) const
{
    return m_list.GetAt(m_list.IndexOf(name));
}

CMassSpecTable& GetMassSpecTable()
{
    std::unique_ptr<CMassSpecTable>& table = Instance();
    if (!table) {
        CFileSpec spec;
        if (const CDefaults* defaults = GetDefaults()) {
            spec = defaults->GetIniFolder();
            if (!spec.IsEmpty()) spec.SetFileName(u"MS-GAS.DAT");
        }
        table = std::make_unique<CMassSpecTable>(spec, VHI_EXCLUSIVE);
    }
    return *table;
}

void ResetMassSpecTable() { Instance().reset(); }
