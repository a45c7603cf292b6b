/*
 * Sets the defaults of an adsorptive record and moves it between memory and a binary stream. The
 * writer knows one layout, the newest; the reader accepts older ones too and uses the version
 * number to decide which fields are present, how wide the names are and how old values map to
 * present ones. It also adapts some settings to what the instrument's features allow. Fields carry
 * no tags, so reader and writer must keep the same order, and one wrong width shifts everything
 * after it.
 */
#include "adsorptive/SAdsorptiveData.h"

#include "datafiles/CSubsetOptions.h"
#include "foundation/BinaryStream.h"
#include "foundation/NumArrayStream.h"
#include "resources/ids/Adsorptive.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace {

constexpr std::uint32_t kLegacyStringMarker = 0x05765768;
// Bytes between the start of a version-6 short name of 6 characters and the saturation table:
// the name, dosing mode, manifold pressure, no-saturation flag and four doubles.
constexpr std::int64_t kVersion6LookAhead = 50;

// The value changes only when all its bytes could be read.
bool ReadAdsorptiveValue(std::istream& in, TFormattedNumeric<double>& value)
{
    double stored = 0;
    if (!ReadLE(in, stored)) return false;
    value.Set(stored);
    return true;
}

void WriteAdsorptiveValue(std::ostream& out, const TFormattedNumeric<double>& value) { WriteLE(out, value.Get()); }

bool Fail(std::istream& in)
{
    in.setstate(std::ios_base::failbit);
    return false;
}

// The width of a version-6 short name: 6 when the legacy text marker of the compressibility
// file name stands where a 6-character name puts it, else 4. The stream is left where it was,
// also when the look-ahead runs past its end.
int Version6ShortNameWidth(std::istream& in, const CPsatVsTDC& table)
{
    // A stream that cannot tell its position cannot be searched ahead, so the narrow width is
    // assumed.
    const std::streampos start = in.tellg();
    if (start == std::streampos(-1)) return 4;
    // The size is that of the table as the record holds it now, before it is read from this
    // stream. With a 6-character name the marker lies at 50 + s; with 4 characters it would lie at
    // 48 + s.
    const std::int64_t s = CDataContainer::GetSerializedSize(table);
    std::uint32_t marker = 0;
    in.seekg(start + std::streamoff(kVersion6LookAhead + s));
    const bool found = in.good() && ReadLE(in, marker) && marker == kLegacyStringMarker;
    // The error state must go first, since seekg does nothing on a failed stream.
    in.clear();
    in.seekg(start);
    return found ? 6 : 4;
}

// The two bytes just read were the start of what follows them: the stream yields them again.
void PushBackTwoBytes(std::istream& in)
{
    // Peeking does not move the position, so two bytes back from it is where the selector was
    // read.
    in.clear();
    in.seekg(-2, std::ios_base::cur);
}

} // namespace

void SAdsorptiveData::ResetMassSpecFactors()
{
    if (MassSpecFactors.GetCapacity() < kMassSpecFactorCount) MassSpecFactors.FreeArrayBuffer();
    // Fill follows Resize so that kept and added factors alike end at 0.
    MassSpecFactors.Resize(kMassSpecFactorCount);
    MassSpecFactors.Fill(0.0);
}

void SAdsorptiveData::Reset()
{
    Name = CStr(res::IDS_ADS_DEFAULT_NAME);
    SecondName.Empty();
    DosingMode = DOSING_MODE_0;
    ManifoldPressure = DManifoldPress();
    NoSaturationPressure = 0;
    NonIdeality = DNonIdeality();
    DensityConversionFactor = DDCF();
    HardSphereDiameter = kDefaultHardSphereDiameter;
    CrossSectionalArea = DAdsorbateCSArea();
    MolecularWeight = DAdsorbateMolWeight();
    MFCGasConstant = DMFCGasConstant();
    PsatVsT.Reset();
    CompressibilityFile.Empty();
    CompressibilityCorrection = 0;
    VaporPressureRelation = 0;
    VaporParamA = DVaporParamA();
    VaporParamB = DVaporParamB();
    VaporParamC = DVaporParamC();
    VaporRangeLow = DKelvin2();
    VaporRangeHigh = DKelvin2();
    ResetMassSpecFactors();
    Compressibility.Reset();
    DosingOption1 = 0;
    DosingOption2 = 0;
    VaporDosingOption = 0;
    VaporTemperature = DVaporTemperature();
    ThermalConductivity = DThermalConductivity();
    IsMixture = 0;
    ActiveGasConcentration = DActiveGasPctConc();
    MixtureBalanceGas.Empty();
    MixtureActiveGas.Empty();
}

// The caller supplies the version v, which is not read here. Several fields missing from an older
// version, such as the molecular weight before 11 or the vapour relation before 15, keep what d
// held, so d should be reset beforehand if defaults are wanted. After a false return d may be
// partly filled.
bool ReadAdsorptiveRecord(std::istream& in, std::uint8_t v, const CSubsetOptions& features, SAdsorptiveData& d)
{
    using namespace adsorptivefeature;
    // 1, 2: the names.
    if (v <= 1) d.Name.ReadNarrowText(in, 40);
    else if (v <= 7) d.Name.ReadNarrowText(in, 41);
    else d.Name.Read(in);
    // Version 7 is tested before the last branch, which leaves only version 6 for the look-ahead.
    if (v >= 8) d.SecondName.Read(in);
    else if (v <= 5) d.SecondName.ReadNarrowText(in, 4);
    else if (v == 7) d.SecondName.ReadNarrowText(in, 6);
    else d.SecondName.ReadNarrowText(in, Version6ShortNameWidth(in, d.PsatVsT));
    if (!in.good()) return false;

    // 3: modes 2 and 3 were 1 and 2 before version 10; modes the instrument lacks become 0.
    std::uint16_t mode = 0;
    if (!ReadLE(in, mode)) return Fail(in);
    if (v <= 2) {
        // Up to version 2 any nonzero word means mode 1, and the instrument's features are not
        // asked.
        d.DosingMode = mode != 0 ? DOSING_MODE_1 : DOSING_MODE_0;
    } else {
        // In versions 3 to 9 a stored 2 becomes 3, while 0 and 1 stay. The shift must come before
        // the feature tests, which compare present-day numbers.
        if (v <= 9 && mode > 1) ++mode;
        const bool modes12 = features.IsEnabled(kDosingModes1And2);
        // Either feature permits mode 1, but only the combined one permits mode 2; higher modes
        // pass unchanged.
        if (mode == DOSING_MODE_1 && !(features.IsEnabled(kDosingMode1) || modes12)) mode = DOSING_MODE_0;
        if (mode == DOSING_MODE_2 && !modes12) mode = DOSING_MODE_0;
        d.DosingMode = mode;
    }

    // 4 to 8: pressures and constants.
    if (!ReadAdsorptiveValue(in, d.ManifoldPressure)) return Fail(in);
    // Stays 0 for versions below 4, which have no such field.
    d.NoSaturationPressure = 0;
    if (v >= 4 && !ReadLE(in, d.NoSaturationPressure)) return Fail(in);
    if (!ReadAdsorptiveValue(in, d.NonIdeality) || !ReadAdsorptiveValue(in, d.DensityConversionFactor) ||
        !ReadLE(in, d.HardSphereDiameter) || !ReadAdsorptiveValue(in, d.CrossSectionalArea))
        return Fail(in);
    if (v >= 11 && !ReadAdsorptiveValue(in, d.MolecularWeight)) return Fail(in);
    if (v >= 13) {
        if (!ReadAdsorptiveValue(in, d.MFCGasConstant)) return Fail(in);
    } else {
        d.MFCGasConstant = DMFCGasConstant();
    }

    // 9 to 12: saturation table, compressibility source and correction.
    if (!d.PsatVsT.ReadFromStream(in)) return false;
    if (v >= 5) d.CompressibilityFile.Read(in);
    else d.CompressibilityFile.Empty();
    if (!in.good()) return false;
    const bool nonIdeality = features.IsEnabled(kNonIdealityFactor);
    const bool compressibility = features.IsEnabled(kCompressibilityData);
    if (v <= 5) {
        // Up to version 5 the stream holds no selector, so the instrument's features decide it.
        d.CompressibilityCorrection = nonIdeality ? 1 : 0;
        if (nonIdeality) d.Compressibility.Reset();
    } else {
        if (!ReadLE(in, d.CompressibilityCorrection)) return Fail(in);
        // Only an instrument with exactly one of the two features overrides the stored choice: 0
        // becomes 1 with the non-ideality factor alone, and 1 becomes 0 with compressibility data
        // alone. With both or neither it stands.
        if (d.CompressibilityCorrection == 0 && nonIdeality && !compressibility) d.CompressibilityCorrection = 1;
        else if (d.CompressibilityCorrection == 1 && compressibility && !nonIdeality) d.CompressibilityCorrection = 0;
    }
    // Some version-7 records were written without the selector: what was read is the start of
    // the fragment list, whose count word follows with a zero byte.
    if (v == 7 && in.peek() == 0) {
        PushBackTwoBytes(in);
        // What was read as the selector was part of the list's count, so it is replaced whatever
        // the features gave above.
        d.CompressibilityCorrection = 1;
    }
    if (!in.good()) return false;

    // 13: the vapour-pressure relation.
    if (v >= 15) {
        if (!ReadLE(in, d.VaporPressureRelation) || !ReadAdsorptiveValue(in, d.VaporParamA) || !ReadAdsorptiveValue(in, d.VaporParamB) ||
            !ReadAdsorptiveValue(in, d.VaporParamC) || !ReadAdsorptiveValue(in, d.VaporRangeLow) || !ReadAdsorptiveValue(in, d.VaporRangeHigh))
            return Fail(in);
    }

    // 14: fragments; always five factors, the added ones 0.
    if (v <= 6) {
        d.MassSpecList.Clear();
        d.ResetMassSpecFactors();
    } else {
        // A list that cannot be read gives zero factors at first; the stream test after this block
        // then decides whether the whole record fails.
        if (d.MassSpecList.ReadFromStream(in)) {
            if (!ReadDoubleArray(in, d.MassSpecFactors)) return false;
        } else {
            d.ResetMassSpecFactors();
        }
        // The count must be taken before Resize changes it. With three stored factors, elements 3
        // and 4 are set to 0; with seven, the last two are cut off and nothing is filled.
        const std::uint32_t kept = std::min(d.MassSpecFactors.GetCount(), SAdsorptiveData::kMassSpecFactorCount);
        d.MassSpecFactors.Resize(SAdsorptiveData::kMassSpecFactorCount);
        std::fill(d.MassSpecFactors.begin() + kept, d.MassSpecFactors.end(), 0.0);
    }
    if (!in.good()) return false;

    // 15 to 17.
    if (v >= 9 && !d.Compressibility.ReadFromStream(in)) return false;
    // Version 11 lacks these four fields although version 10 has them.
    if (v == 10 || v >= 12) {
        if (!ReadLE(in, d.DosingOption1) || !ReadLE(in, d.DosingOption2) || !ReadLE(in, d.VaporDosingOption) ||
            !ReadAdsorptiveValue(in, d.VaporTemperature))
            return Fail(in);
        // The option is cleared only after it was read, so the stream stays in step on instruments
        // without it.
        if (!features.IsEnabled(kVaporDosingOption)) d.VaporDosingOption = 0;
    }
    if (v >= 14) {
        if (!ReadAdsorptiveValue(in, d.ThermalConductivity) || !ReadLE(in, d.IsMixture) || !ReadAdsorptiveValue(in, d.ActiveGasConcentration))
            return Fail(in);
        d.MixtureBalanceGas.Read(in);
        d.MixtureActiveGas.Read(in);
    }
    return in.good();
}

// Writes no version number: the caller has to store one, at least 15, for ReadAdsorptiveRecord to
// expect all these fields. Feature settings play no part, so the values go out as the record holds
// them.
bool WriteAdsorptiveRecord(std::ostream& out, const SAdsorptiveData& d)
{
    d.Name.Write(out);
    d.SecondName.Write(out);
    WriteLE(out, d.DosingMode);
    WriteAdsorptiveValue(out, d.ManifoldPressure);
    WriteLE(out, d.NoSaturationPressure);
    WriteAdsorptiveValue(out, d.NonIdeality);
    WriteAdsorptiveValue(out, d.DensityConversionFactor);
    WriteLE(out, d.HardSphereDiameter);
    WriteAdsorptiveValue(out, d.CrossSectionalArea);
    WriteAdsorptiveValue(out, d.MolecularWeight);
    WriteAdsorptiveValue(out, d.MFCGasConstant);
    // The stream is tested ahead of each table, so a failure in the plain fields ends the writing
    // there.
    if (!out || !d.PsatVsT.WriteToStream(out)) return false;
    d.CompressibilityFile.Write(out);
    WriteLE(out, d.CompressibilityCorrection);
    WriteLE(out, d.VaporPressureRelation);
    // The order in this list is the order in the file and must match the reader's.
    for (const auto* value : {&d.VaporParamA, &d.VaporParamB, &d.VaporParamC, &d.VaporRangeLow, &d.VaporRangeHigh})
        WriteAdsorptiveValue(out, *value);
    if (!out || !d.MassSpecList.WriteToStream(out)) return false;
    WriteDoubleArray(out, d.MassSpecFactors);
    if (!out || !d.Compressibility.WriteToStream(out)) return false;
    WriteLE(out, d.DosingOption1);
    WriteLE(out, d.DosingOption2);
    WriteLE(out, d.VaporDosingOption);
    WriteAdsorptiveValue(out, d.VaporTemperature);
    WriteAdsorptiveValue(out, d.ThermalConductivity);
    WriteLE(out, d.IsMixture);
    WriteAdsorptiveValue(out, d.ActiveGasConcentration);
    d.MixtureBalanceGas.Write(out);
    d.MixtureActiveGas.Write(out);
    return out.good();
}
