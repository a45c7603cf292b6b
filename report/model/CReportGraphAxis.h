#pragma once
// One axis of a report graph. Values are internal units; the axis converts them to the user's
// display units (and, under a complement rule, to base - v) when drawn or exported. Report code
// sets units and flags directly after adding the axis.

#include "foundation/CTableCellText.h"
#include "foundation/CUnits.h"
#include "report/model/ReportColor.h"
#include "report/model/SComplementRule.h"

#include <cstdint>
#include <memory>

class CUnitsContext;

enum EAxisPosition : std::int32_t {
    AXIS_BOTTOM = 0,
    AXIS_LEFT = 2,
    AXIS_RIGHT = 3,
};

class CReportGraphAxis {
public:
    CReportGraphAxis(std::int32_t position, std::int32_t id);

    double ToDisplay(double value) const;
    // ToDisplay for many values at once (the rule and the unit choices read once): valid while
    // neither changes.
    struct SDisplay {
        bool complement;
        double base;
        CDisplayConversion units;
        double operator()(double value) const { return units(complement ? base - value : value); }
        // The same for `count` values at once.
        void ShowAll(const double* values, double* shown, std::size_t count) const {
            if (!complement) return units.ConvertAll(values, shown, count);
            for (std::size_t i = 0; i < count; ++i) shown[i] = base - values[i];
            units.ConvertAll(shown, shown, count);
        }
    };
    SDisplay GetDisplay() const;
    double ToInternal(double display) const;
    // The ends of the explicit and of the data range in display units; under the complement
    // rule the lower end comes from the stored maximum.
    double GetMinDisplay() const;
    double GetMaxDisplay() const;
    double GetDataMinDisplay() const;
    double GetDataMaxDisplay() const;

    void SetScale(bool linear, bool autoMin, bool autoMax, double min, double max);
    void SetDataRange(double min, double max);
    void SetRangeFromDisplay(double displayMin, double displayMax);
    void SaveState();
    // Nothing when no state was saved.
    void RestoreState();

    // With the unit: title + " (" + unit + ")" when the unit has a label.
    CStr GetTitleText(bool withUnit) const;
    // Tenths of a degree: 900 on the left, 2700 on the right, 0 elsewhere.
    std::int32_t GetTextAngle() const;
    void SetPlaceholderContext(std::shared_ptr<CUnitsContext> context) { this->context = std::move(context); }

    std::int32_t position;
    std::int32_t id;
    CTableCellText title;
    std::shared_ptr<CUnitsContext> context;
    CUnits units;
    SComplementRule complement;
    std::uint8_t linear = 1;
    std::uint8_t logAllowed = 1;
    std::uint8_t autoMin = 1;
    std::uint8_t autoMax = 1;
    double min = 0.1;
    double max = 1.0;
    std::uint8_t reversed = 0;
    std::uint8_t grid = 1;
    std::uint8_t saved = 0;
    double savedMin = 0.0;
    double savedMax = 0.0;
    std::uint8_t savedAutoMin = 0;
    std::uint8_t savedAutoMax = 0;
    std::uint8_t visible = 1;
    double dataMin = 0.1;
    double dataMax = 1.0;
    // The least width an automatic range is given, centred on the data (display units).
    double minSpan = 0.0;
    COLORREF titleColor = 0;
    COLORREF labelColor = 0;
};

void SetAxisRange(CReportGraphAxis& axis, double min, double max);
void SetAxisScaleFlags(CReportGraphAxis& axis, bool autoMin, bool autoMax);
