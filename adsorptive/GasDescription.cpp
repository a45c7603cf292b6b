/*
 * Keeps a gas's properties in an owned record and moves a chosen part of them to and from a binary
 * stream. Reading resets the record first, then takes either the untagged old form or the tagged
 * one, where the version decides which fields follow. Writing produces the newest layout in the
 * order that reading expects. Resetting borrows its names from a shared default description, which
 * is therefore built without a reset.
 */
#include "adsorptive/GasDescription.h"

#include "foundation/BinaryStream.h"
#include "resources/ids/Adsorptive.h"

#include <istream>
#include <ostream>

namespace {

// Reads into a local first, so a short read leaves the caller's value as it was.
bool ReadValue(std::istream& in, TFormattedNumeric<double>& value)
{
    double stored = 0;
    if (!ReadLE(in, stored)) return false;
    value.Set(stored);
    return true;
}

void WriteValue(std::ostream& out, const TFormattedNumeric<double>& value) { WriteLE(out, value.Get()); }

constexpr int kLegacyNameBytes = 41;
constexpr int kLegacyShortNameBytes = 4;

} // namespace

// Must not call Reset: Default() builds its static object through this constructor and Reset calls
// Default(), so the static's initialization would be entered again while still running.
GasDescription::GasDescription(const CStr& name, const CStr& shortName) : m_data(std::make_unique<SAdsorptiveData>())
{
    m_data->Name = name;
    m_data->SecondName = shortName;
}

GasDescription::GasDescription() : m_data(std::make_unique<SAdsorptiveData>()) { GasDescription::Reset(); }

GasDescription::GasDescription(const GasDescription& other) : m_data(std::make_unique<SAdsorptiveData>(*other.m_data)) {}

GasDescription& GasDescription::operator=(const GasDescription& other)
{
    // Assigns into the existing record instead of replacing it, so references handed out by
    // GetData stay valid.
    if (this != &other) *m_data = *other.m_data;
    return *this;
}

GasDescription::~GasDescription() = default;

const GasDescription& GasDescription::Default()
{
    static const GasDescription description{CStr(res::IDS_ADS_DEFAULT_DESCRIPTION), CStr()};
    return description;
}

void GasDescription::Reset()
{
    m_data->Reset();
    // The names come after the record's own reset, which would otherwise have the last word on
    // them.
    m_data->Name = Default().m_data->Name;
    m_data->SecondName = Default().m_data->SecondName;
    m_data->Compressibility.Reset();
}

// Fields newer than the stream's version keep their reset values. A version 4 stream, for example,
// ends after the active gas concentration, leaving the compressibility table and all later fields
// reset.
bool GasDescription::DoRead(std::istream& in)
{
    Reset();
    SAdsorptiveData& d = *m_data;
    // Peeking leaves the byte in place, because in the old form it is already the first character
    // of the name.
    if (in.peek() != kTag) {
        d.Name.ReadNarrowText(in, kLegacyNameBytes).Trim();
        d.SecondName.ReadNarrowText(in, kLegacyShortNameBytes).Trim();
        return in.good();
    }
    std::uint8_t tag = 0, v = 0;
    if (!ReadLE(in, tag) || !ReadLE(in, v)) return false;
    d.Name.Read(in);
    d.SecondName.Read(in);
    if (!in.good() || !ReadValue(in, d.MFCGasConstant)) return false;
    // Whatever the read gives, the diameter stored is the one of a value that starts at its
    // type's default.
    DHardSphereDiameter diameter;
    ReadValue(in, diameter);
    d.HardSphereDiameter = diameter.Get();
    if (!in.good()) return false;
    if (v >= 2 && !ReadValue(in, d.ManifoldPressure)) return false;
    // Versions 3 to 6 carry two bytes here that no member keeps; they are read only to reach the
    // next field.
    std::uint16_t dropped = 0;
    if (v >= 3 && v <= 6 && !ReadLE(in, dropped)) return false;
    if (v >= 4 && !ReadValue(in, d.ActiveGasConcentration)) return false;
    if (v >= 5 && !d.Compressibility.ReadFromStream(in)) return false;
    if (v >= 6) {
        d.MixtureActiveGas.Read(in);
        d.MixtureBalanceGas.Read(in);
    }
    if (v >= 7) {
        if (!ReadLE(in, d.IsMixture) || !ReadValue(in, d.CrossSectionalArea) || !ReadValue(in, d.MolecularWeight) ||
            !ReadValue(in, d.ThermalConductivity))
            return false;
        d.CompressibilityFile.Read(in);
        if (!in.good() || !ReadLE(in, d.VaporPressureRelation) || !ReadValue(in, d.VaporParamA) ||
            !ReadValue(in, d.VaporParamB) || !ReadValue(in, d.VaporParamC) || !ReadValue(in, d.VaporRangeLow) ||
            !ReadValue(in, d.VaporRangeHigh))
            return false;
    }
    return in.good();
}

// The order must mirror DoRead's path for version 7, which has no two-byte value after the
// manifold pressure. A changed layout needs a new version number and a matching branch there.
bool GasDescription::DoWrite(std::ostream& out) const
{
    const SAdsorptiveData& d = *m_data;
    WriteLE(out, kTag);
    WriteLE(out, kVersion);
    d.Name.Write(out);
    d.SecondName.Write(out);
    WriteValue(out, d.MFCGasConstant);
    WriteLE(out, d.HardSphereDiameter);
    WriteValue(out, d.ManifoldPressure);
    WriteValue(out, d.ActiveGasConcentration);
    if (!out || !d.Compressibility.WriteToStream(out)) return false;
    d.MixtureActiveGas.Write(out);
    d.MixtureBalanceGas.Write(out);
    WriteLE(out, d.IsMixture);
    WriteValue(out, d.CrossSectionalArea);
    WriteValue(out, d.MolecularWeight);
    WriteValue(out, d.ThermalConductivity);
    d.CompressibilityFile.Write(out);
    WriteLE(out, d.VaporPressureRelation);
    for (const auto* value : {&d.VaporParamA, &d.VaporParamB, &d.VaporParamC, &d.VaporRangeLow, &d.VaporRangeHigh})
        WriteValue(out, *value);
    return out.good();
}
