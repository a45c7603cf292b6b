#pragma once
// A number held in internal units together with the constant descriptor of its quantity type:
// numeric format, limits and default. Quantity types (QuantityTypes.h) only bind a descriptor.

#include "foundation/CStr.h"
#include "foundation/SNumericFormat.h"

#include <cstddef>
#include <cstdint>

template <class T>
struct TNumericDesc {
    SNumericFormat format;
    T lowerLimit;
    T upperLimit;
    T defaultValue;

    // Compares as the user sees it: x and both limits each go through the entry text and back,
    // so a value that shows the same as a limit counts as inside.
    bool IsWithinLimits(T x) const;
};

template <class T>
class TFormattedNumeric {
public:
    explicit TFormattedNumeric(const TNumericDesc<T>& desc) : m_desc(&desc), m_value(desc.defaultValue) {}
    TFormattedNumeric(const TNumericDesc<T>& desc, T value) : m_desc(&desc), m_value(value) {}
    TFormattedNumeric(const TFormattedNumeric&) = default;
    TFormattedNumeric& operator=(const TFormattedNumeric&) = default;
    virtual ~TFormattedNumeric() = default;

    // Parses and stores the typed text; an unparsable text keeps the old value. A value inside
    // the limits as displayed is clamped to them, one outside is kept as typed for the editor
    // to report. Returns the held value.
    virtual T FromText(const CStr& text);
    virtual bool TryParse(const CStr& text, std::size_t& end, T& out) const;

    T Get() const { return m_value; }
    // Doubles are stored as given; the integer forms clamp like FromText.
    void Set(T value);
    const TNumericDesc<T>& GetDesc() const { return *m_desc; }

    CStr Format() const;          // text style
    CStr FormatForEntry() const;  // entry style
    CStr ToText() const { return Format(); }
    // The Format text, a blank, then string resource `unitTextId`, or the unit label when it is 0.
    CStr FormatWithUnit(unsigned unitTextId = 0) const;
    CStr GetUnitLabel() const;
    bool DiffersWhenShown(T x) const;

private:
    const TNumericDesc<T>* m_desc;
    T m_value;
};

extern template struct TNumericDesc<double>;
extern template struct TNumericDesc<uint16_t>;
extern template struct TNumericDesc<int16_t>;
extern template struct TNumericDesc<uint32_t>;
extern template class TFormattedNumeric<double>;
extern template class TFormattedNumeric<uint16_t>;
extern template class TFormattedNumeric<int16_t>;
extern template class TFormattedNumeric<uint32_t>;

// Run-time descriptors of dimensionless numbers with n decimals and the widest limits, made on
// demand (every missing entry up to n) and kept to program end.
const TNumericDesc<double>& GetGenericNumericDesc(unsigned decimals);
// A new dimensionless descriptor; the caller owns it.
TNumericDesc<double>* NewNumericDesc(double lower, double upper, double defaultValue, const SNumberStyle& textStyle,
                                     const SNumberStyle& entryStyle);
