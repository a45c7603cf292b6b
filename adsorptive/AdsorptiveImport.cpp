// The analysis gas of older instruments' data files, matched against the adsorptive library.

#include "adsorptive/AdsorptiveLibrary.h"
#include "adsorptive/CAdsorptiveDataSubset.h"
#include "adsorptive/LegacyGasTables.h"

#include "datafiles/SFileKey.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/Adsorptive.h"

#include <boost/format.hpp>

#include <bit>
#include <cstring>

namespace {

using LibraryEntries = std::vector<std::shared_ptr<CGasAdsAdsorptiveData>>;

// The first library gas whose short name equals `shortName`; an empty short name matches none.
const CGasAdsAdsorptiveData* FindLibraryGas(const LibraryEntries& library, const CStr& shortName, bool ignoreCase)
{
    if (shortName.IsEmpty()) return nullptr;
    // The first match in library order wins when several gases share a short name. The result
    // points into an entry that `library` owns, so callers keep the list alive until they have
    // copied the values.
    for (const auto& entry : library) {
        const CStr& other = entry->GetSecondName();
        if (ignoreCase ? other.CompareNoCase(shortName) == 0 : other == shortName) return entry.get();
    }
    return nullptr;
}

void AppendNotInLibrary(CStr& message, const CStr& shortName)
{
    message.Append(CStr(FormatFromResource(res::IDS_ADS_IMPORT_NOT_IN_LIBRARY) % shortName));
}

float LegacyRecordFloat(const std::uint8_t* record, std::size_t offset)
{
    std::uint32_t bits = 0;
    // Puts the four bytes together from the last to the first, which reads a little-endian float
    // on any host and at any alignment: 00 00 80 3F becomes 0x3F800000, or 1.0. The caller has to
    // make sure that offset + 4 lies within the record.
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | record[offset + static_cast<std::size_t>(i)];
    return std::bit_cast<float>(bits);
}

} // namespace

void CAdsorptiveDataSubset::ImportLegacyGasCode(CStr& message, std::int32_t code, const SGasTableRecord&)
{
    const LibraryEntries library = ListLibraryAdsorptives(VHI_READ_ONLY);
    // Clears whatever the subset held before, so a gas without a match ends up with the defaults
    // and the placeholder names, not with a mix of two gases.
    ResetToDefaults();
    m_data->Name = GetLegacyGasName(code);
    m_data->SecondName = GetLegacyGasShortName(code);
    const auto unmatched = [this] {
        m_data->Name = CStr(res::IDS_ADS_IMPORT_UNKNOWN_GAS);
        m_data->SecondName = u"??";
    };
    // Row 1 is the user's own gas: no library gas stands for it.
    if (code == 1) {
        unmatched();
        message.Append(CStr(res::IDS_ADS_IMPORT_OTHER_GAS));
        return;
    }
    // Case counts here, unlike in the mixture and by-name imports, so "n2" does not find "N2". A
    // match replaces the whole record, including the two names set above.
    if (const CGasAdsAdsorptiveData* match = FindLibraryGas(library, m_data->SecondName, false)) {
        CopyValuesFrom(*match);
        return;
    }
    AppendNotInLibrary(message, m_data->SecondName);
    unmatched();
}

void CAdsorptiveDataSubset::ImportLegacyMixtureCode(CStr& message, std::int32_t code, const SGasMixtureTableRecord&,
                                                    double hardSphereDiameter)
{
    const LibraryEntries library = ListLibraryAdsorptives(VHI_READ_ONLY);
    ResetToDefaults();
    m_data->Name = GetLegacyMixtureGasName(code);
    m_data->SecondName = GetLegacyMixtureGasShortName(code);
    const auto unmatched = [this] {
        m_data->Name = CStr(res::IDS_ADS_IMPORT_UNKNOWN_GAS);
        m_data->SecondName = u"??";
    };
    if (code == 0) {
        unmatched();
        m_data->HardSphereDiameter = hardSphereDiameter;
        message.Append(CStr(res::IDS_ADS_IMPORT_OTHER_GAS));
    }
    if (const CGasAdsAdsorptiveData* match = FindLibraryGas(library, m_data->SecondName, true)) {
        CopyValuesFrom(*match);
    } else if (code != 0) {
        // Code 0 has already left its message and placeholder names above, so only the other codes
        // report a miss here. Again the message comes before the name is overwritten.
        AppendNotInLibrary(message, m_data->SecondName);
        unmatched();
    }
    // The old file's own diameter wins over the library's.
    m_data->HardSphereDiameter = hardSphereDiameter;
}

void CAdsorptiveDataSubset::ImportLegacyByName(CStr& message, const CStr& shortName)
{
    const LibraryEntries library = ListLibraryAdsorptives(VHI_READ_ONLY);
    ResetToDefaults();
    m_data->Name = shortName;
    m_data->SecondName = shortName;
    if (const CGasAdsAdsorptiveData* match = FindLibraryGas(library, m_data->SecondName, true)) {
        CopyValuesFrom(*match);
        return;
    }
    // Reports the name that was asked for, which the next two assignments then replace.
    AppendNotInLibrary(message, m_data->SecondName);
    m_data->Name = CStr(res::IDS_ADS_IMPORT_UNKNOWN_GAS);
    m_data->SecondName = u"??";
}

void CAdsorptiveDataSubset::ImportFromCompanionRecord(CStr&, const SCompanionGasRecord& record)
{
    ResetToDefaults();
    m_data->SecondName = record.gasName;
    // Copies a library gas only while Name is still the default, which is why just SecondName was
    // set above.
    FillFromLibrary(record.gasName);
    // A Name that is still the default shows that the library supplied nothing, so the companion
    // record's own few values are used.
    if (m_data->Name.CompareNoCase(CStr(res::IDS_ADS_DEFAULT_NAME)) == 0) {
        m_data->SecondName = record.gasName;
        m_data->Name = record.gasName;
        SetMolecularWeight(record.molecularWeight);
        // The sense turns round: a condensable value of 0 sets the flag to 1, and any other value
        // clears it.
        m_data->NoSaturationPressure = record.condensable == 0 ? 1 : 0;
    }
    // From here on the steps apply to a matched gas too, so they override the correction and the
    // flag that came with the library gas.
    ResetCompressibilityTable();
    m_data->CompressibilityCorrection = CORRECTION_COMPRESSIBILITY_DATA;
    m_data->Compressibility.SetFlag(0);
}

void CAdsorptiveDataSubset::ImportLegacyValues(CStr&, const std::uint8_t* record, std::size_t size)
{
    constexpr std::size_t kCsArea = 8336, kDcf = 8340, kNonIdeality = 8344;
    ResetToDefaults();
    // kNonIdeality is the highest of the three offsets, so this one test covers all the reads: the
    // record needs at least 8344 + 4 = 8348 bytes. A null or shorter record leaves the defaults in
    // place.
    if (!record || size < kNonIdeality + 4) return;
    m_data->CrossSectionalArea.Set(LegacyRecordFloat(record, kCsArea));
    m_data->DensityConversionFactor.Set(LegacyRecordFloat(record, kDcf));
    // The stored number is scaled down on import: 76 becomes 0.001. The divisor is a double, so
    // the quotient is not rounded to float.
    m_data->NonIdeality.Set(LegacyRecordFloat(record, kNonIdeality) / 76000.0);
}
