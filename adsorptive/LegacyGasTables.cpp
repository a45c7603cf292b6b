/*
 * Keeps the gas names that the numeric codes of old data files stand for, and reads the fixed-size
 * records that can change them. A record is read whole into memory, decoded field by field, or
 * filled with defaults when that fails; its names then go into one row of the process-wide tables.
 * The name getters look into the same tables, so their answers depend on which record was read
 * last. ScopedLegacyGasTables brackets such changes and takes them back.
 */
#include "adsorptive/LegacyGasTables.h"

#include <bit>
#include <filesystem>
#include <fstream>

namespace {

struct SGasCodeRow {
    CStr name;       // up to 40 characters
    CStr shortName;  // up to 5 characters
};

using GasCodeTable = std::array<SGasCodeRow, 5>;
using MixtureCodeTable = std::array<SGasCodeRow, 4>;

// The position of a row is its gas code, so the order must not change; row 1 is the one
// ReadGasTableRecord overwrites.
GasCodeTable StartGasCodes()
{
    return {{{u"Nitrogen", u"N2"}, {u"Other", u"OTH"}, {u"Argon", u"Ar"}, {u"Oxygen", u"O2"}, {u"Krypton", u"Kr"}}};
}

// The codes differ from the single-gas ones: argon is 1 here and 2 there. Row 0 is the one a
// mixture record overwrites.
MixtureCodeTable StartMixtureCodes()
{
    return {{{u"Other", u"OTH"}, {u"Argon", u"Ar"}, {u"Carbon Dioxide", u"CO2"}, {u"Nitrogen", u"N2"}}};
}

struct SGasCodeTables {
    GasCodeTable single = StartGasCodes();
    MixtureCodeTable mixture = StartMixtureCodes();
};

// The tables are built on the first call, so they are ready whenever a caller first asks; the
// reference gives write access to the shared rows.
SGasCodeTables& GasCodeTables()
{
    static SGasCodeTables tables;
    return tables;
}

// A text of N or more characters is cut and leaves no NUL in the field, which is why
// GasTableFieldText also stops at the field's length.
template <std::size_t N>
void SetGasTableText(std::array<char16_t, N>& field, const char16_t* text)
{
    field.fill(u'\0');
    for (std::size_t i = 0; i < N && text[i] != u'\0'; ++i) field[i] = text[i];
}

// Little-endian fields of a whole record read into memory.
class GasTableCursor {
public:
    // The cursor checks no bounds and does not own the bytes: they must outlive it and hold every
    // field that is read.
    explicit GasTableCursor(const std::uint8_t* bytes) : m_bytes(bytes) {}

    std::uint32_t U32()
    {
        std::uint32_t v = 0;
        // The highest byte is taken first, so the result does not depend on the machine's byte
        // order: 00 00 80 3F gives 0x3F800000, which F32 returns as 1.0.
        for (int i = 3; i >= 0; --i) v = (v << 8) | m_bytes[m_at + static_cast<std::size_t>(i)];
        m_at += 4;
        return v;
    }
    float F32() { return std::bit_cast<float>(U32()); }
    template <std::size_t N>
    void Text(std::array<char16_t, N>& field)
    {
        for (char16_t& c : field) {
            c = static_cast<char16_t>(m_bytes[m_at] | (m_bytes[m_at + 1] << 8));
            m_at += 2;
        }
    }
    template <std::size_t N>
    void Raw(std::array<std::uint8_t, N>& field)
    {
        for (std::uint8_t& b : field) b = m_bytes[m_at++];
    }

private:
    const std::uint8_t* m_bytes;
    std::size_t m_at = 0;
};

template <std::size_t N>
bool ReadGasTableBytes(std::istream& in, std::array<std::uint8_t, N>& bytes)
{
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(N));
    return in.gcount() == static_cast<std::streamsize>(N);
}

template <std::size_t N>
void CopyGasTableNames(SGasCodeRow& row, const std::array<char16_t, 16>& name, const std::array<char16_t, N>& shortName)
{
    row.name = GasTableFieldText(name.data(), name.size());
    row.shortName = GasTableFieldText(shortName.data(), shortName.size());
}

} // namespace

CStr GasTableFieldText(const char16_t* field, std::size_t length)
{
    std::size_t n = 0;
    while (n < length && field[n] != u'\0') ++n;
    return CStr(std::u16string(field, n));
}

void SetGasTableDefaults(SGasTableRecord& record)
{
    SetGasTableText(record.name, u"OTHER");
    SetGasTableText(record.shortName, u"OTH");
    record.constants = {0.0015468f, 0.001558f, 9.53f};
    record.gases = {{{0.162f, 6.6e-05f, 1.0f, 0.0f},
                     {0.162f, 6.6e-05f, 1.0f, 0.0f},
                     {0.138f, 0.000114f, 1.3633f, -3.744f},
                     {0.136f, 6.3e-05f, 1.25f, -3.242f},
                     {0.21f, 3e-05f, 1.919f, -11.82f}}};
    record.userGases.fill({0.162f, 6.6e-05f, 1.0f, 0.0f});
}

void SetGasMixtureTableDefaults(SGasMixtureTableRecord& record)
{
    SetGasTableText(record.name, u"OTHER");
    SetGasTableText(record.shortName, u"OTH");
    record.reserved.fill(0);
    for (auto& entry : record.entries) {
        entry.values = {6.6e-05f, 0.142f, 0.00128f, 2.95f, 2.53f, 3.145f, 3.625f};
        entry.extra.fill(0);
    }
    // These two rows must follow the loop, which gives all ten entries the common values.
    record.entries[2].values = {6.6e-05f, 0.17f, 0.00181589f, 3.23f, 2.77f, 3.145f, 3.604f};
    record.entries[3].values = {6.6e-05f, 0.162f, 0.001546f, 3.0f, 2.574f, 3.145f, 3.86f};
}

bool DecodeGasTableRecord(SGasTableRecord& record, std::istream& in)
{
    // The local buffer keeps the record untouched when the stream is too short. The fields below
    // take exactly its size: 32 + 8 + 12 + 80 + 400 = 532 bytes.
    std::array<std::uint8_t, SGasTableRecord::kSize> bytes{};
    if (!ReadGasTableBytes(in, bytes)) return false;
    GasTableCursor at(bytes.data());
    at.Text(record.name);
    at.Text(record.shortName);
    for (float& f : record.constants) f = at.F32();
    for (auto& block : record.gases)
        for (float& f : block) f = at.F32();
    for (auto& block : record.userGases)
        for (float& f : block) f = at.F32();
    return true;
}

bool DecodeGasMixtureTableRecord(SGasMixtureTableRecord& record, std::istream& in)
{
    // The fields add up to 32 + 8 + 16 + 10 · (28 + 16) = 496 bytes; a change to one of them must
    // keep this sum.
    std::array<std::uint8_t, SGasMixtureTableRecord::kSize> bytes{};
    if (!ReadGasTableBytes(in, bytes)) return false;
    GasTableCursor at(bytes.data());
    at.Text(record.name);
    at.Text(record.shortName);
    at.Raw(record.reserved);
    for (auto& entry : record.entries) {
        for (float& f : entry.values) f = at.F32();
        at.Raw(entry.extra);
    }
    return true;
}

SGasTableRecord& ReadGasTableRecord(SGasTableRecord& record, const CFileSpec& file)
{
    std::ifstream in;
    if (!file.IsEmpty()) in.open(file.GetSystemPath(), std::ios::binary);
    // With an empty file name the stream was never opened but still tests as good; the decoder
    // then gets no bytes and fails, which leads to the defaults as well.
    if (!in || !DecodeGasTableRecord(record, in)) SetGasTableDefaults(record);
    // This also runs after a failed read, so code 1 then answers "OTHER" and "OTH" from the
    // defaults, in place of the row's earlier text.
    CopyGasTableNames(GasCodeTables().single[1], record.name, record.shortName);
    return record;
}

SGasMixtureTableRecord& ReadGasMixtureTableRecord(SGasMixtureTableRecord& record, const CFileSpec& file)
{
    SetGasMixtureTableDefaults(record);
    std::ifstream in;
    if (!file.IsEmpty()) in.open(file.GetSystemPath(), std::ios::binary);
    if (!in || !DecodeGasMixtureTableRecord(record, in)) SetGasMixtureTableDefaults(record);
    CopyGasTableNames(GasCodeTables().mixture[0], record.name, record.shortName);
    return record;
}

// Works on the text of the path alone and does not look at the disk: folder "C:/data/run1" with
// "..\GASDAT.DAT" gives "C:/data/GASDAT.DAT". An absolute relativeName would replace the folder,
// as path's operator/ does.
CFileSpec ResolveBesideDataFile(const CFileSpec& dataFile, const CStr& relativeName)
{
    if (dataFile.IsEmpty() || dataFile.GetFolderPath().IsEmpty()) return {};
    std::u16string relative = relativeName.Str();
    // Outside Windows a backslash is an ordinary character, and ".." would not be seen as a folder
    // step.
    for (char16_t& c : relative)
        if (c == u'\\') c = u'/';
    const std::filesystem::path folder(dataFile.GetFolderPath().ToUtf8());
    const std::filesystem::path joined = (folder / CStr(relative).ToUtf8()).lexically_normal();
    return CFileSpec(CStr::FromUtf8(joined.generic_string()));
}

CStr GetLegacyGasName(std::int32_t code)
{
    const auto& rows = GasCodeTables().single;
    // The sign is tested before the cast, which would turn a negative code into a huge index.
    return code >= 0 && static_cast<std::size_t>(code) < rows.size() ? rows[static_cast<std::size_t>(code)].name : CStr();
}

CStr GetLegacyGasShortName(std::int32_t code)
{
    const auto& rows = GasCodeTables().single;
    return code >= 0 && static_cast<std::size_t>(code) < rows.size() ? rows[static_cast<std::size_t>(code)].shortName : CStr();
}

CStr GetLegacyMixtureGasName(std::int32_t code)
{
    const auto& rows = GasCodeTables().mixture;
    return code >= 0 && static_cast<std::size_t>(code) < rows.size() ? rows[static_cast<std::size_t>(code)].name : CStr();
}

CStr GetLegacyMixtureGasShortName(std::int32_t code)
{
    const auto& rows = GasCodeTables().mixture;
    return code >= 0 && static_cast<std::size_t>(code) < rows.size() ? rows[static_cast<std::size_t>(code)].shortName
                                                                      : CStr();
}

struct ScopedLegacyGasTables::Saved {
    SGasCodeTables tables;
};

// The copy is taken in the initializer, before the body puts the start-up rows back.
ScopedLegacyGasTables::ScopedLegacyGasTables() : m_saved(std::make_unique<Saved>(Saved{GasCodeTables()}))
{
    GasCodeTables() = SGasCodeTables();
}

// Nested scopes must end in reverse order, or an outer scope's rows would be overwritten by an
// inner one's.
ScopedLegacyGasTables::~ScopedLegacyGasTables() { GasCodeTables() = m_saved->tables; }
