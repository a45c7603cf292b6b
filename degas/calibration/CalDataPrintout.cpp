// The calibration printout: four sections of fixed texts, each its title, its lines or
// "    None", and an empty line.

#include "degas/calibration/CCalData412.h"

#include "foundation/CInterpolationTable.h"
#include "foundation/CTimeStamp.h"
#include "foundation/QuantityTypes.h"
#include "foundation/SNumericFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <ostream>

namespace {

// The CR is written out, so the stream must not translate line ends itself; a Windows text-mode
// stream would give CR CR LF.
constexpr const wchar_t* kCalEol = L"\r\n";
constexpr const wchar_t* kCalDate = L"    Date:              ";
constexpr const wchar_t* kCalNone = L"    None\r\n";

// The gauge's standard curve: output voltage against pressure in mmHg.
constexpr double kGaugeVolts[] = {0.115, 0.118, 0.122, 0.138, 0.208, 0.4,   0.45,  0.5,   0.55,  0.62,  0.7,
                                  0.765, 0.85,  0.95,  1.06,  1.19,  1.345, 1.645, 2.025, 2.145, 2.27,  2.4,
                                  2.535, 2.67,  2.75,  2.87,  2.95,  3.075, 3.175, 3.285, 3.41,  3.48,  3.53,
                                  3.555, 3.59,  3.61,  3.635, 3.665, 3.695, 3.725, 3.745, 3.76};
// Paired with kGaugeVolts by index, from 760 mmHg at 0.115 V down to 0.001 mmHg at 3.76 V; a point
// added to one table needs its partner at the same place in the other.
constexpr double kGaugePressures[] = {760,   100,   30,    10,    3,     1,     0.9,   0.8,   0.7,   0.6,  0.5,
                                      0.45,  0.4,   0.35,  0.3,   0.25,  0.2,   0.15,  0.1,   0.09,  0.08, 0.07,
                                      0.06,  0.05,  0.045, 0.04,  0.035, 0.03,  0.025, 0.02,  0.015, 0.012, 0.01,
                                      0.009, 0.008, 0.007, 0.006, 0.005, 0.004, 0.003, 0.002, 0.001};
static_assert(std::size(kGaugeVolts) == 42 && std::size(kGaugePressures) == 42);

std::wstring CalWide(const CStr& text) { return ToWideText(text); }

// Callers test IsValidTime first; 0 or -1 would otherwise print as a date around the start of
// 1970.
std::wstring CalDate(std::int32_t t) {
    CTimeStamp stamp;
    stamp.SetFromTime64(t);
    return CalWide(stamp.FormatLocal());
}

// Single precision, as the unit computes it.
float CalPressureOfCounts(float counts, float offset, float scale) { return (counts - offset) * scale; }

// Turns a servo setting into counts, then into mmHg on the nominal transducer line. The added
// constant makes the top setting land on (4095 + 1.052735) * 65535.15625 = 268435456 counts, about
// 1000 mmHg, while 982 comes within a few counts of the nominal offset, practically 0 mmHg.
float CalServoNominal(float setting) {
    const float counts = (setting + 1.0527350539432518f) * 65535.15625f;
    return CalPressureOfCounts(counts, SCalibrationRecord::kNominalOffset, SCalibrationRecord::kNominalScale);
}

std::wstring CalServoText(float pressure) { return CalWide(DServoTarget(static_cast<double>(pressure)).FormatWithUnit()); }

} // namespace

// Converts a raw gauge reading to mmHg along the standard curve. k is volts per count, (3.76 -
// 0.115) / 244611808 or about 1.49e-8, and c is the count at 0 V, which these constants bring to
// 0. The default reading 252329328 therefore gives 3.76 V and 0.001 mmHg.
double CalGaugeNominalPressure(double reading) {
    const auto n = static_cast<std::uint32_t>(std::size(kGaugeVolts));
    CInterpolationTable toPressure(n, kGaugeVolts, kGaugePressures, CInterpolationTable::Linear);
    CInterpolationTable toVolts(n, kGaugePressures, kGaugeVolts, CInterpolationTable::Linear);
    const double vacVolts = toVolts.Evaluate(0.001);
    const double atmVolts = toVolts.Evaluate(760.0);
    const double k = (vacVolts - atmVolts) / 244611808.0;
    const double c = std::floor(252329328.0 - vacVolts / k);
    // The clamp means that a reading near atmosphere, such as 7717519.5 or 0.115 V, comes out as 1
    // and not 760.
    return std::clamp(toPressure.Evaluate((reading - c) * k), 0.001, 1.0);
}

void CCalData412::PrintVacuumGauge(std::wostream& out) const {
    const SCalibrationRecord& r = m_Record;
    out << L"Vacuum Gauge:" << kCalEol;
    if (SCalibrationRecord::IsValidTime(r.gaugeVacTime)) {
        // Both pressures are in mmHg and multiplied by 1000 for DDVCalVac, so 0.001 is handed over
        // as 1.
        const double nominal = CalGaugeNominalPressure(static_cast<double>(r.gaugeVacReading)) * 1000.0;
        const double actual = static_cast<double>(r.gaugeVacPressure) * 1000.0;
        out << kCalDate << CalDate(r.gaugeVacTime) << kCalEol;
        out << L"    Nominal    = " << CalWide(DDVCalVac(nominal).FormatWithUnit()) << L", Actual = "
            << CalWide(DDVCalVac(actual).FormatWithUnit()) << kCalEol;
    } else {
        out << kCalNone;
    }
    out << kCalEol;
}

void CCalData412::PrintPressureOffset(std::wostream& out) const {
    const SCalibrationRecord& r = m_Record;
    out << L"Pressure Offset:" << kCalEol;
    if (SCalibrationRecord::IsValidTime(r.offsetTime)) {
        // Shows the calibrated zero as a pressure on the nominal scale: an offset of 64424508
        // counts gives 0, one 204011 counts higher about 1 mmHg.
        const float pressure = CalPressureOfCounts(r.offset, SCalibrationRecord::kNominalOffset,
                                                   SCalibrationRecord::kNominalScale);
        out << kCalDate << CalDate(r.offsetTime) << kCalEol;
        out << L"Nominal=" << CalWide(DCalPressure1000Scale(static_cast<double>(pressure)).FormatWithUnit()) << kCalEol;
    } else {
        out << kCalNone;
    }
    out << kCalEol;
}

void CCalData412::PrintPressureScale(std::wostream& out) const {
    const SCalibrationRecord& r = m_Record;
    out << L"Pressure Scale:" << kCalEol;
    if (SCalibrationRecord::IsValidTime(r.scaleTime)) {
        // The nominal scale prints as 100.00, a scale of 0.00000495 as 100.99.
        const float percent = r.scale * 100.0f / SCalibrationRecord::kNominalScale;
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(percent));
        out << kCalDate << CalDate(r.scaleTime) << kCalEol;
        out << L"    Percent of Nominal = " << CalWide(CStr::FromUtf8(text)) << kCalEol;
    } else {
        out << kCalNone;
    }
    out << kCalEol;
}

void CCalData412::PrintServoValve(std::wostream& out) const {
    const SCalibrationRecord& r = m_Record;
    out << L"Servo Valve:" << kCalEol;
    // One dated point is enough to print both. The maximum also handles the never values: -1 and 0
    // give 0, hence None, while -1 and a real time give the real time.
    const std::int32_t later = std::max(r.servoLowTime, r.servoHighTime);
    if (SCalibrationRecord::IsValidTime(later)) {
        out << kCalDate << CalDate(later) << kCalEol;
        // Nominal comes from the setting and fixed constants, Actual from the recorded counts with
        // this unit's own offset and scale, so a later pressure calibration changes Actual even
        // when the servo points stay the same.
        out << L"    Low Point:  " << L"    Nominal = " << CalServoText(CalServoNominal(r.servoLow)) << L"  "
            << L"    Actual = " << CalServoText(CalPressureOfCounts(r.servoLowCounts, r.offset, r.scale)) << L"  "
            << L"    High Point: " << L"    Nominal = " << CalServoText(CalServoNominal(r.servoHigh)) << L"  "
            << L"    Actual = " << CalServoText(CalPressureOfCounts(r.servoHighCounts, r.offset, r.scale)) << L"  "
            << kCalEol;
    } else {
        out << kCalNone;
    }
    out << kCalEol;
}
