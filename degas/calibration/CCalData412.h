#pragma once
// A degas unit's calibration kept on the PC: section 1380 of the unit's calibration file
// ("cal" + configuration name + ".dat" in its hardware folder). The unit's calibration system
// merges what the unit reports into it, asks whether the unit is fully calibrated and prints
// it; the unit configuration dialog shows its dates and values.

#include "datafiles/CCoordSubset.h"
#include "degas/calibration/SCalibrationRecord.h"
#include "instrument/CInstConfigData.h"

#include <array>
#include <iosfwd>
#include <memory>

class CInstConfigBase;
class CVHEditorBase;

class CCalData412 : public CCoordSubset, public CInstConfigData {
public:
    static constexpr std::uint16_t kSubsetId = 1380;
    // The dialog's controls: offset date and value, scale date and value, gauge date, servo date.
    static constexpr int kFirstConfigControl = 164;
    static constexpr int kConfigControlCount = 6;

    // Reads the configuration's calibration file; a file that cannot be opened is reported
    // (not for the demo unit) and leaves the defaults.
    explicit CCalData412(const std::shared_ptr<CInstConfigBase>& config);
    ~CCalData412() override;

    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    void Reset() override;
    std::uint8_t GetVersion() const override { return 1; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The offset, the scale, the gauge's vacuum point and both servo points have valid times.
    bool IsFullyCalibrated() const;
    // Takes what is newer from the unit's record (a time of -1 in it becomes now, written into
    // `unit`); with `force` the whole record. Always saves.
    void MergeFromUnit(SCalibrationRecord& unit, bool& older, bool& updated, bool& dated, bool force);
    // Writes the calibration file; a failure is shown with that file's path. True when written.
    bool Save();

    // The configuration dialog's editor: adds the six texts to it.
    void FillConfigPage(void* page) override;
    void FillConfigDialog(CVHEditorBase* dialogEditor);
    // The text of control 164 + i as the dialog shows it.
    CStr GetConfigText(int i) const;

    void PrintVacuumGauge(std::wostream& out) const;
    void PrintPressureOffset(std::wostream& out) const;
    void PrintPressureScale(std::wostream& out) const;
    void PrintServoValve(std::wostream& out) const;

    const SCalibrationRecord& GetRecord() const { return m_Record; }
    SCalibrationRecord& GetRecord() { return m_Record; }
    CVHEditorBase* GetDialog() const { return m_pDialog; }

private:
    SCalibrationRecord m_Record;
    CVHEditorBase* m_pDialog = nullptr;
};

// Merges the unit's points into `stored` as MergeFromUnit does, a -1 in `unit` dated `now`.
void MergeCalibrationRecord(SCalibrationRecord& stored, SCalibrationRecord& unit, std::int32_t now, bool& older,
                            bool& updated, bool& dated);

// The nominal pressure in mmHg the vacuum gauge's standard curve gives for a reading in
// counts, held to 0.001 to 1.
double CalGaugeNominalPressure(double reading);
