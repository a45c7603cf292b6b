#pragma once
// The header that names a DFT model: category, type and geometry, the adsorptive, the
// identifier and two descriptive texts, and the bath temperature. It opens every model file and
// is the body of the report's stored model choice (CDFTModelSpec).

#include "foundation/CStr.h"
#include "reporttypes/dft/models/DFTModelEnums.h"

#include <cstdint>
#include <iosfwd>

class CDFTModelSpecBase {
public:
    // Widths of the fixed narrow fields of the oldest header form (version byte below 2).
    static constexpr int kGasField = 4;
    static constexpr int kIdentifierField = 40;
    static constexpr int kLabelField = 40;
    static constexpr int kDescriptionField = 128;

    CDFTModelSpecBase();

    // Zeros and empty texts; the model file path is kept.
    void Reset();
    void Set(EDFTCategory category, EDFTType type, EDFTGeometry geometry, double bathTemperature, const CStr& gas,
             const CStr& identifier);
    // The header record after a version byte: a version of 2 or more selects the tagged string
    // forms, a smaller one the fixed narrow fields (Windows-1252). Answers whether the stream is
    // still good; m_headerRead is the caller's to set.
    bool Read(std::istream& in, std::uint8_t version);
    // The same record in the form `version` selects; texts longer than a fixed field are cut.
    bool Write(std::ostream& out, std::uint8_t version) const;
    // Everything but the list tag, which belongs to whoever filled the list.
    void Assign(const CDFTModelSpecBase& other);

    bool IsSameModel(const CDFTModelSpecBase& other) const;
    bool IsSameKind(const CDFTModelSpecBase& other) const;
    bool IsForGas(const CStr& gas) const;
    // Within 2 degrees of the bath temperature, the bounds excluded.
    bool IsNearTemperature(double temperature) const;

    EDFTCategory m_category = eDFTPoreSize;
    EDFTType m_type = eDFTTypeDFT;
    EDFTGeometry m_geometry = eDFTSlit;
    CStr m_gas;
    CStr m_identifier;
    CStr m_label;
    CStr m_description;
    double m_bathTemperature = 0.0;
    // Given by whoever fills the model list (2: usable in the dual-model report); never stored.
    std::int32_t m_listTag = 0;
    // The model file the header came from; never stored with a report's choice.
    CStr m_modelFile;
    bool m_headerRead = false;
};
