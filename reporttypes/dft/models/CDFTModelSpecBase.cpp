/*
 * Reads, writes, copies and compares the header that names a DFT model. Both stream directions
 * handle three 16-bit codes, the temperature and four texts in that order; the version changes
 * only the form of the texts. Read can stop halfway and leave a mix of new and old members, so a
 * caller must reset or discard the header when it fails.
 */
#include "reporttypes/dft/models/CDFTModelSpecBase.h"

#include "foundation/BinaryStream.h"
#include "resources/ids/DFTReport.h"

#include <cstring>
#include <istream>
#include <ostream>
#include <string>

namespace {

// Codes other than 0 and 1 can arrive here, since ReadEnum16 does not check the range; they show
// as the no-value text.
CStr EnumText(std::int32_t value, unsigned zeroText, unsigned oneText) {
    if (value == 0) return CStr(zeroText);
    if (value == 1) return CStr(oneText);
    return CStr(res::IDS_DFT_NO_VALUE);
}

// Reads an enumeration stored as an unsigned 16-bit value; the target is untouched on failure.
template <class E>
void ReadEnum16(std::istream& in, E& value) {
    std::uint16_t stored = 0;
    if (ReadLE(in, stored)) value = static_cast<E>(stored);
}

// Writes exactly `width` bytes, so that the fields after it keep their places. The zero-filled
// buffer pads short text: a 2-character gas in the 4-byte field is followed by two zeros, while 4
// or more characters fill it and leave no terminator.
void WriteFixedNarrow(std::ostream& out, const CStr& text, int width) {
    std::string field(static_cast<std::size_t>(width), '\0');
    const char* narrow = text.GetNarrow();
    const std::size_t length = std::min<std::size_t>(std::strlen(narrow), field.size());
    std::memcpy(field.data(), narrow, length);
    out.write(field.data(), static_cast<std::streamsize>(field.size()));
}

} // namespace

CStr GetDFTCategoryText(std::int32_t category) {
    return EnumText(category, res::IDS_DFT_CATEGORY_PORE_SIZE, res::IDS_DFT_CATEGORY_SURFACE_ENERGY);
}

CStr GetDFTTypeText(std::int32_t type) { return EnumText(type, res::IDS_DFT_TYPE_DFT, res::IDS_DFT_TYPE_OTHER); }

CStr GetDFTGeometryText(std::int32_t geometry) {
    return EnumText(geometry, res::IDS_DFT_GEOMETRY_SLIT, res::IDS_DFT_GEOMETRY_CYLINDER);
}

CDFTModelSpecBase::CDFTModelSpecBase() { Reset(); }

void CDFTModelSpecBase::Reset() {
    m_category = eDFTPoreSize;
    m_type = eDFTTypeDFT;
    m_geometry = eDFTSlit;
    m_bathTemperature = 0.0;
    m_listTag = 0;
    m_headerRead = false;
    m_gas = CStr();
    m_identifier = CStr();
    m_label = CStr();
    m_description = CStr();
}

void CDFTModelSpecBase::Set(EDFTCategory category, EDFTType type, EDFTGeometry geometry, double bathTemperature,
                            const CStr& gas, const CStr& identifier) {
    // Also clears what the arguments do not cover: label, description, list tag and read flag.
    Reset();
    m_category = category;
    m_type = type;
    m_geometry = geometry;
    m_bathTemperature = bathTemperature;
    m_gas = gas;
    m_identifier = identifier;
}

bool CDFTModelSpecBase::Read(std::istream& in, std::uint8_t version) {
    ReadEnum16(in, m_category);
    ReadEnum16(in, m_type);
    ReadEnum16(in, m_geometry);
    double temperature = 0.0;
    if (ReadLE(in, temperature)) m_bathTemperature = temperature;
    // One test covers the codes and the temperature, because a failed stream stays failed. Values
    // read before the failure are already stored.
    if (!in) return false;
    if (version >= 2) {
        m_gas.Read(in);
        m_identifier.Read(in);
        m_label.Read(in);
        m_description.Read(in);
    } else {
        // The fixed fields take 4 + 40 + 40 + 128 = 212 bytes and carry no lengths, so widths and
        // order must match those in Write.
        m_gas.ReadNarrowText(in, kGasField);
        m_identifier.ReadNarrowText(in, kIdentifierField);
        m_label.ReadNarrowText(in, kLabelField);
        m_description.ReadNarrowText(in, kDescriptionField);
    }
    // Stricter than the test above: good() is also false once the end-of-file bit is set.
    return in.good();
}

bool CDFTModelSpecBase::Write(std::ostream& out, std::uint8_t version) const {
    WriteLE(out, static_cast<std::uint16_t>(m_category));
    WriteLE(out, static_cast<std::uint16_t>(m_type));
    WriteLE(out, static_cast<std::uint16_t>(m_geometry));
    WriteLE(out, m_bathTemperature);
    if (version >= 2) {
        m_gas.Write(out);
        m_identifier.Write(out);
        m_label.Write(out);
        m_description.Write(out);
    } else {
        WriteFixedNarrow(out, m_gas, kGasField);
        WriteFixedNarrow(out, m_identifier, kIdentifierField);
        WriteFixedNarrow(out, m_label, kLabelField);
        WriteFixedNarrow(out, m_description, kDescriptionField);
    }
    return out.good();
}

void CDFTModelSpecBase::Assign(const CDFTModelSpecBase& other) {
    if (this == &other) return;
    m_category = other.m_category;
    m_type = other.m_type;
    m_geometry = other.m_geometry;
    m_bathTemperature = other.m_bathTemperature;
    m_gas = other.m_gas;
    m_identifier = other.m_identifier;
    m_label = other.m_label;
    m_description = other.m_description;
    m_modelFile = other.m_modelFile;
    m_headerRead = other.m_headerRead;
}

bool CDFTModelSpecBase::IsSameKind(const CDFTModelSpecBase& other) const {
    return m_category == other.m_category && m_type == other.m_type && m_geometry == other.m_geometry;
}

// Gas, temperature and file path play no part, so headers that differ only in those count as the
// same model.
bool CDFTModelSpecBase::IsSameModel(const CDFTModelSpecBase& other) const {
    return IsSameKind(other) && m_identifier.CompareNoCase(other.m_identifier) == 0;
}

bool CDFTModelSpecBase::IsForGas(const CStr& gas) const { return m_gas.CompareNoCase(gas) == 0; }

bool CDFTModelSpecBase::IsNearTemperature(double temperature) const {
    // With a bath at 77, 78.9 is accepted while 75 and 79 are not. A temperature that is not a
    // number fails both comparisons.
    return temperature > m_bathTemperature - 2.0 && temperature < m_bathTemperature + 2.0;
}
