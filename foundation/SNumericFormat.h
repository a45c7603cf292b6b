#pragma once
// How a quantity is shown and typed: its unit list and two layouts, the fixed-width entry style
// (edit fields, grid cells, limit checks) and the text style (every other display). Formatting
// runs in the program-wide number locale, fixed at start.

#include "foundation/CStr.h"
#include "foundation/CUnits.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <locale>

enum ENotation : int32_t {
    NOTATION_FIXED = 0,
    NOTATION_SCIENTIFIC = 1,
    NOTATION_AUTOMATIC = 2,  // fixed or scientific, chosen per value by the thresholds
};

struct SNumberStyle {
    int32_t width = 0;     // minimum length, padded on the left with blanks; 0 or less: none
    int32_t decimals = 0;  // after the point (fixed) or after the mantissa's point (scientific)
    int32_t notation = NOTATION_FIXED;
    double upper = 0.0;    // automatic only: scientific when |shown| >= upper
    double lower = 0.0;    // automatic only: scientific when |shown| <= lower
    int32_t scientificDecimals = 0;  // automatic only
};

struct SNumericFormat {
    SNumericFormat(const CUnits& units, const SNumberStyle& entryStyle, const SNumberStyle& textStyle)
        : units(units), entryStyle(entryStyle), textStyle(textStyle) {}

    // The internal value in displayed units, laid out by the text style.
    CStr Format(double internal) const;
    // The same with the entry style, one character wider for a negative value.
    CStr FormatSigned(double internal) const;
    // Adapts a fixed style to the current display unit: a unit that scales values up by a
    // decade or more loses decimals, one that scales them down gains them, and the width follows.
    SNumberStyle PlanDigits(const SNumberStyle& style) const;
    // Resolves the automatic notation for one displayed value.
    SNumberStyle MakeStreamFormat(const SNumberStyle& style, double shown) const;
    // Reads a whole typed number (grouping characters and decimal point of the number locale,
    // whatever the C locale) into internal units. On failure returns false and leaves `out` untouched; `end` is where the
    // conversion stopped, counted in the text without its grouping characters.
    bool ParseNumber(const CStr& text, std::size_t& end, double& out) const;
    // The same for unsigned 16-bit quantities: at most 65535, no sign.
    bool ParseUnsigned16(const CStr& text, std::size_t& end, uint16_t& out) const;
    CStr GetUnitLabel() const { return units.GetLabel(); }

    CUnits units;
    SNumberStyle entryStyle;
    SNumberStyle textStyle;
};

// Puts a resolved style into a stream: fixed, scientific, or any other notation as the general form.
std::wostream& ApplyNumberStyle(std::wostream& stream, const SNumberStyle& style);

// The user's default locale, or the "C" locale when that cannot be made.
std::locale MakeNumberLocale();
// The locale every formatting stream uses: made once on first use and never changed, except
// under a ScopedNumberLocale.
const std::locale& GetNumberLocale();

// For tests: another number locale while it lives. Tests set the process locale (setlocale)
// to the same locale, as the program does when its main window is made.
class ScopedNumberLocale {
public:
    explicit ScopedNumberLocale(const std::locale& locale);
    ~ScopedNumberLocale();
    ScopedNumberLocale(const ScopedNumberLocale&) = delete;
    ScopedNumberLocale& operator=(const ScopedNumberLocale&) = delete;

private:
    const std::locale* m_previous;
    std::locale m_locale;
};

// Wide-character helpers for the C runtime's number functions (wchar_t is 32-bit here).
std::wstring ToWideText(const CStr& text);
CStr FromWideText(const std::wstring& text);
