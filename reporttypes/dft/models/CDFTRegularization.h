#pragma once
// The smoothing choice of a DFT fit: fifteen smoothing values (no smoothing, thirteen half-decade
// steps from 1e-5 to 10, and the user's value), the chosen index, and whether the second
// differences are weighted for the grid's logarithmic spacing.

#include "foundation/CDataContainer.h"
#include "foundation/QuantityTypes.h"

#include <array>
#include <cstdint>

class CDFTRegularizationEdit;
class CModelSpecChangeNotify;
class CVHFieldContainerBase;

class CDFTRegularization : public CDataContainer {
public:
    // A smoothing value: dimensionless, shown with 5 decimals, typed within 0 to 10.
    class DRegParam : public TQuantityType<DRegParam> {
    public:
        DRegParam() : TQuantityType(0.0) {}
        using TQuantityType::TQuantityType;
        static const TNumericDesc<double>& Descriptor();
    };

    // The index of the chosen value; values 0 to 14.
    enum EType : std::uint16_t {
        eRegUserValue = 14,
    };
    static constexpr std::size_t kValueCount = 15;

    CDFTRegularization();
    CDFTRegularization(const CDFTRegularization& other);
    // The defaults with the entry that shows as `value` does chosen; when none does, the user
    // value becomes |value| and is chosen.
    explicit CDFTRegularization(double value);
    CDFTRegularization& operator=(const CDFTRegularization& other);
    ~CDFTRegularization() override;

    void Assign(const CDFTRegularization& other);

    void Reset() override;
    std::uint8_t GetVersion() const override { return 3; }
    // A refused version, like a short record, leaves the defaults.
    bool ReadFromStream(std::istream& in) override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    double GetValue() const;
    EType GetIndex() const { return m_index; }
    // 0 above the last index.
    double GetPresetValue(std::uint32_t index) const;
    // The chosen value in message 3346; empty for an index out of range.
    CStr GetValueText() const;
    // The smoothing sub-editor over this record, owned by `parent` from then on.
    CDFTRegularizationEdit* AddEditor(CVHFieldContainerBase& parent, CModelSpecChangeNotify* observer, bool showCheckBox);

    std::int16_t m_logSmoothing = 1;
    EType m_index = EType{0};
    std::array<DRegParam, kValueCount> m_values;
};

// The text of a smoothing index: the number below 14, the user-value text for 14.
CStr GetDFTRegularizationIndexText(std::int32_t index);
