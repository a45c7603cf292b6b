/*
 * Keeps the table of smoothing values with the chosen index and reads three stored layouts of it.
 * Older records are brought up to the current form while reading, and writing produces only the
 * current one. A number given at construction is matched to the table by its formatted text, not
 * by the exact double. A failed read ends in a reset, so the body reader may fill members as it
 * goes.
 */
#include "reporttypes/dft/models/CDFTRegularization.h"

#include "foundation/BinaryStream.h"
#include "foundation/CUnits.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/DFTReport.h"

#include <boost/format.hpp>

#include <cmath>
#include <istream>
#include <ostream>
#include <string>

namespace {

// Positions matter: records store the index, so reordering would change what an existing choice
// means. The last entry, 0.2, is the starting user value.
constexpr double kDefaultValues[CDFTRegularization::kValueCount] = {
    0.0, 0.00001, 0.0000316, 0.0001, 0.000316, 0.001, 0.00316, 0.01, 0.0316, 0.1, 0.316, 1.0, 3.16, 10.0, 0.2};

// Version 1 stored the first five values only.
constexpr std::size_t kVersion1Values = 5;

SNumberStyle RegStyle() {
    SNumberStyle style;
    style.width = 8;
    style.decimals = 5;
    return style;
}

} // namespace

const TNumericDesc<double>& CDFTRegularization::DRegParam::Descriptor() {
    static const TNumericDesc<double> desc{SNumericFormat(GetNoUnits(), RegStyle(), RegStyle()), 0.0, 10.0, 0.0};
    return desc;
}

CDFTRegularization::CDFTRegularization() { Reset(); }

CDFTRegularization::CDFTRegularization(const CDFTRegularization& other) : CDataContainer() { Assign(other); }

CDFTRegularization::CDFTRegularization(double value) {
    Reset();
    // Comparing shown texts tolerates rounding: 0.0000317 and the preset 0.0000316 both show as
    // 0.00003, so index 2 is chosen. The first match wins, and 0.000001 shows as zero, which
    // selects index 0.
    const CStr wanted = DRegParam(value).Format();
    for (std::size_t i = 0; i < kValueCount; ++i) {
        if (m_values[i].Format() == wanted) {
            m_index = static_cast<EType>(i);
            return;
        }
    }
    // For example, -0.5 matches no entry and becomes the user value 0.5.
    m_values[eRegUserValue].Set(std::fabs(value));
    m_index = eRegUserValue;
}

CDFTRegularization& CDFTRegularization::operator=(const CDFTRegularization& other) {
    Assign(other);
    return *this;
}

CDFTRegularization::~CDFTRegularization() = default;

void CDFTRegularization::Assign(const CDFTRegularization& other) {
    if (this == &other) return;
    m_logSmoothing = other.m_logSmoothing;
    m_index = other.m_index;
    m_values = other.m_values;
}

void CDFTRegularization::Reset() {
    for (std::size_t i = 0; i < kValueCount; ++i) m_values[i].Set(kDefaultValues[i]);
    m_index = EType{0};
    m_logSmoothing = 1;
}

bool CDFTRegularization::ReadFromStream(std::istream& in) {
    const bool ok = CDataContainer::ReadFromStream(in);
    // The framing leaves a record whose version it refused as it was.
    if (!ok) Reset();
    return ok;
}

bool CDFTRegularization::ReadBody(std::istream& in) {
    const std::uint8_t version = GetStoredVersion();
    std::uint16_t index = 0;
    if (!ReadLE(in, index)) return false;
    // An index past the table becomes 0 instead of failing the read, which keeps the lookup in
    // m_values below within bounds.
    if (index >= kValueCount) index = 0;
    const std::size_t count = version <= 1 ? kVersion1Values : kValueCount;
    for (std::size_t i = 0; i < count; ++i) {
        double value = 0.0;
        if (!ReadLE(in, value)) return false;
        m_values[i].Set(value);
    }
    if (version <= 1) {
        // The oldest records knew no list: their chosen value lives on as the user value.
        const double chosen = m_values[index].Get();
        // The chosen value had to be copied out first, because this puts the defaults back over
        // the whole table. A record with index 3 and 0.5 as its fourth value ends with index 14
        // and user value 0.5.
        Reset();
        m_values[eRegUserValue].Set(chosen);
        m_index = eRegUserValue;
        m_logSmoothing = 0;
        return true;
    }
    m_index = static_cast<EType>(index);
    if (version == 2) {
        // Version 2 holds all the values but no flag. The 0 is set explicitly, because a reset
        // record carries 1.
        m_logSmoothing = 0;
        return true;
    }
    std::int16_t flag = 0;
    if (!ReadLE(in, flag)) return false;
    m_logSmoothing = flag;
    return true;
}

// The version 3 path of ReadBody relies on this order: 2 bytes of index, 15 doubles and 2 bytes of
// flag, 124 bytes in all.
bool CDFTRegularization::WriteBody(std::ostream& out) const {
    WriteLE(out, static_cast<std::uint16_t>(m_index));
    for (const DRegParam& value : m_values) WriteLE(out, value.Get());
    WriteLE(out, m_logSmoothing);
    return out.good();
}

double CDFTRegularization::GetValue() const { return GetPresetValue(m_index); }

// GetValue comes through here too, so an index outside the table gives 0 there as well.
double CDFTRegularization::GetPresetValue(std::uint32_t index) const {
    return index < kValueCount ? m_values[index].Get() : 0.0;
}

CStr CDFTRegularization::GetValueText() const {
    if (m_index >= kValueCount) return CStr();
    // The text style pads to 8 places; inside a sentence the blanks would show.
    CStr value = m_values[m_index].Format();
    return CStr(FormatFromResource(res::IDS_DFT_SMOOTHING_VALUE) % value.Trim());
}

CStr GetDFTRegularizationIndexText(std::int32_t index) {
    if (index >= 0 && index < CDFTRegularization::eRegUserValue) return CStr::FromUtf8(std::to_string(index));
    if (index == CDFTRegularization::eRegUserValue) return CStr(res::IDS_DFT_USER_VALUE);
    return CStr(res::IDS_DFT_NO_VALUE);
}
