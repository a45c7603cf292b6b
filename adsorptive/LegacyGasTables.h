#pragma once
// The gas of older instruments' data files: two gas-code tables (process-wide, a row of each
// replaced by reading the gas-table files that may sit next to old data), the records of those
// files ("GASDAT.DAT", 532 bytes; "GASDATM.DAT", 496 bytes, little-endian, UTF-16 names), and
// where the files are looked for. The imports that use them are operations of
// CAdsorptiveDataSubset.

#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>

struct SGasTableRecord {
    static constexpr std::size_t kSize = 532;

    std::array<char16_t, 16> name{};
    std::array<char16_t, 4> shortName{};
    std::array<float, 3> constants{};
    std::array<std::array<float, 4>, 5> gases{};
    std::array<std::array<float, 4>, 25> userGases{};
};

struct SGasMixtureTableRecord {
    static constexpr std::size_t kSize = 496;

    struct SEntry {
        std::array<float, 7> values{};
        std::array<std::uint8_t, 16> extra{};
    };
    std::array<char16_t, 16> name{};
    std::array<char16_t, 4> shortName{};
    std::array<std::uint8_t, 16> reserved{};
    std::array<SEntry, 10> entries{};
};

// The gas of a companion file, as the sample's companion-file reader gives it.
struct SCompanionGasRecord {
    CStr gasName;
    double molecularWeight = 0;
    std::uint8_t condensable = 0;
};

void SetGasTableDefaults(SGasTableRecord& record);
void SetGasMixtureTableDefaults(SGasMixtureTableRecord& record);
// The record from the file (the defaults when it cannot be opened or is shorter than the
// record); its names then replace row 1 of the single-gas table, or row 0 of the mixture table.
SGasTableRecord& ReadGasTableRecord(SGasTableRecord& record, const CFileSpec& file);
SGasMixtureTableRecord& ReadGasMixtureTableRecord(SGasMixtureTableRecord& record, const CFileSpec& file);
// The record's bytes from a stream; false (the record untouched) when fewer are left.
bool DecodeGasTableRecord(SGasTableRecord& record, std::istream& in);
bool DecodeGasMixtureTableRecord(SGasMixtureTableRecord& record, std::istream& in);
// A name field up to its first NUL, never beyond the field.
CStr GasTableFieldText(const char16_t* field, std::size_t length);

// A gas-table file named relative to an imported data file ("..\GASDAT.DAT"): resolved against
// that file's folder, never the process's current folder. Empty without a data file.
CFileSpec ResolveBesideDataFile(const CFileSpec& dataFile, const CStr& relativeName);

// The gas-code tables: codes 0 to 4 and 0 to 3; other codes give the empty text.
CStr GetLegacyGasName(std::int32_t code);
CStr GetLegacyGasShortName(std::int32_t code);
CStr GetLegacyMixtureGasName(std::int32_t code);
CStr GetLegacyMixtureGasShortName(std::int32_t code);

// Puts both tables back to their start-up rows for the scope and restores what they held
// before when it ends (tests).
class ScopedLegacyGasTables {
public:
    ScopedLegacyGasTables();
    ~ScopedLegacyGasTables();
    ScopedLegacyGasTables(const ScopedLegacyGasTables&) = delete;
    ScopedLegacyGasTables& operator=(const ScopedLegacyGasTables&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> m_saved;
};
