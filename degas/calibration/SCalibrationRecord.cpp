/*
 * Fills the calibration record with its uncalibrated values and moves it to and from 64 bytes:
 * sixteen four-byte little-endian fields. ReadBody and WriteBody walk the fields in the same
 * order, which is the layout of the block, so a change to one has to be made in the other. ToBytes
 * and FromBytes wrap them in string streams.
 */
#include "degas/calibration/SCalibrationRecord.h"

#include "foundation/BinaryStream.h"

#include <sstream>

// The constructor calls this too, so a new record starts with nominal values and no valid time.
void SCalibrationRecord::Reset() {
    offsetTime = scaleTime = 0;
    offset = kNominalOffset;
    scale = kNominalScale;
    gaugeVacTime = gaugeAtmTime = 0;
    gaugeVacReading = 252329328.0f;
    gaugeAtmReading = 7717519.5f;
    gaugeVacPressure = 0.001f;
    gaugeAtmPressure = 760.0f;
    servoLowTime = servoHighTime = 0;
    servoLow = 982.0f;
    servoHigh = 4095.0f;
    // On the nominal line the low point is 0 mmHg and the high one (268435456 - 64424508) *
    // 0.000004901698, about 1000 mmHg.
    servoLowCounts = kNominalOffset;
    servoHighCounts = 268435456.0f;
}

bool SCalibrationRecord::ReadBody(std::istream& in) {
    // Read into a copy so a short record changes nothing.
    SCalibrationRecord r;
    const bool ok = ReadLE(in, r.offsetTime) && ReadLE(in, r.scaleTime) && ReadLE(in, r.offset) && ReadLE(in, r.scale) &&
                    ReadLE(in, r.gaugeVacTime) && ReadLE(in, r.gaugeAtmTime) && ReadLE(in, r.gaugeVacReading) &&
                    ReadLE(in, r.gaugeAtmReading) && ReadLE(in, r.gaugeVacPressure) && ReadLE(in, r.gaugeAtmPressure) &&
                    ReadLE(in, r.servoLowTime) && ReadLE(in, r.servoHighTime) && ReadLE(in, r.servoLow) &&
                    ReadLE(in, r.servoHigh) && ReadLE(in, r.servoLowCounts) && ReadLE(in, r.servoHighCounts);
    if (!ok) return false;
    // Copied field by field, which leaves the CDataContainer base of this object alone.
    offsetTime = r.offsetTime;
    scaleTime = r.scaleTime;
    offset = r.offset;
    scale = r.scale;
    gaugeVacTime = r.gaugeVacTime;
    gaugeAtmTime = r.gaugeAtmTime;
    gaugeVacReading = r.gaugeVacReading;
    gaugeAtmReading = r.gaugeAtmReading;
    gaugeVacPressure = r.gaugeVacPressure;
    gaugeAtmPressure = r.gaugeAtmPressure;
    servoLowTime = r.servoLowTime;
    servoHighTime = r.servoHighTime;
    servoLow = r.servoLow;
    servoHigh = r.servoHigh;
    servoLowCounts = r.servoLowCounts;
    servoHighCounts = r.servoHighCounts;
    return true;
}

bool SCalibrationRecord::WriteBody(std::ostream& out) const {
    WriteLE(out, offsetTime);
    WriteLE(out, scaleTime);
    WriteLE(out, offset);
    WriteLE(out, scale);
    WriteLE(out, gaugeVacTime);
    WriteLE(out, gaugeAtmTime);
    WriteLE(out, gaugeVacReading);
    WriteLE(out, gaugeAtmReading);
    WriteLE(out, gaugeVacPressure);
    WriteLE(out, gaugeAtmPressure);
    WriteLE(out, servoLowTime);
    WriteLE(out, servoHighTime);
    WriteLE(out, servoLow);
    WriteLE(out, servoHigh);
    WriteLE(out, servoLowCounts);
    WriteLE(out, servoHighCounts);
    // A failed stream stays failed, so this one test covers the sixteen writes.
    return bool(out);
}

std::string SCalibrationRecord::ToBytes() const {
    std::ostringstream out;
    WriteBody(out);
    return out.str();
}

bool SCalibrationRecord::FromBytes(const std::string& bytes) {
    // Bytes after the 64th are ignored: 72 bytes are read by their first 64, 63 are refused.
    if (bytes.size() < kSize) return false;
    std::istringstream in(bytes.substr(0, kSize));
    return ReadBody(in);
}
