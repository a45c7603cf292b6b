#pragma once
// A degassing unit's calibration as the PC runs it: the unit's calibration data, kept merged
// with the block the unit reports after every calibration step (the start-up read, a change of
// the unit word, a dialog's OK, a calibration wizard's step), the two service calibrations of
// the unit's menu (vacuum level and pressure scale) and the import, export and printout of the
// calibration data.

#include "degas/COperDVLSrc.h"
#include "foundation/CStr.h"
#include "link/CComDVLOpFE.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

class CCalData412;
class CComDVLOpFE;
class CFileSpec;
class CInstConfig412;
class CInstLog;
class CInstrumentDVL;
class CVHMenu;
struct zEvent;

class CCalSystemDVL : public CComDVLOpFENotify, public COperDVLSnk {
public:
    // What the last confirmed dialog sent, logged with the next answer 101.
    enum EPending : std::int32_t { PendingNone = 0, PendingPressureScale = 1, PendingDefaultPressure = 2, PendingVacuumLevel = 3 };
    // The unit's menu: vacuum level B + 37, pressure scale B + 39.
    enum : int { CMD_VACUUM_LEVEL = 37, CMD_PRESSURE_SCALE = 39 };
    // The calibration kinds of requests 1 and 2.
    static constexpr std::int32_t kKindStartup = 0, kKindRead = 1, kKindDefaultPressure = 2;
    // The default pressure calibration: the transducer's nominal offset and scale.
    static constexpr std::uint32_t kDefaultOffsetBits = 0x4C75C28F, kDefaultScaleBits = 0x36A47944;

    CCalSystemDVL(std::shared_ptr<CInstConfig412> config, std::shared_ptr<CInstLog> log);
    ~CCalSystemDVL() override;
    CCalSystemDVL(const CCalSystemDVL&) = delete;
    CCalSystemDVL& operator=(const CCalSystemDVL&) = delete;

    // The unit has started: the calibrated flag, the warning for an uncalibrated real unit, the
    // two menu items and the unit word (whose replay reads the unit's block at once).
    void AttachUnit(const std::shared_ptr<CInstrumentDVL>& unit);

    void OnAnswer101(const std::uint8_t* record72) override;
    // Merges the unit's 72-byte record into the PC's copy, gives the unit the merged block back
    // when the PC's copy had something newer (or the unit's newer items had no date), and logs
    // what the pending dialog calibrated. During the start-up read `config` and `channel` are the
    // start-up's own.
    void OnCalibrationRecord(const std::uint8_t* record72, CInstConfig412& config, CComDVLOpFE* channel);
    void OnUnitWord(std::int32_t unitWord) override;

    int UpdateCalibrationMenu(zEvent* event);
    int OpenPressureScale(zEvent* event);
    int OpenVacuumLevel(zEvent* event);
    // Whether the two dialogs may open now: the unit is not busy and the program is in service mode.
    bool CanCalibrate() const;

    // False (after its message) when the file could not be read or the calibration file written;
    // the previous data are then kept.
    bool ImportCalibration(const CFileSpec& path);
    bool ExportCalibration(const CFileSpec& path);
    void PrintCalibration(std::wostream& out) const;

    // A dialog's OK: what it sent, logged with the next answer 101.
    void SetPending(std::int32_t kind, double value);
    // Operation request 1 with kind 1: the unit's block comes back to this system.
    bool RequestRecord();

    CCalData412& GetCalData() const { return *m_pCalData; }
    const std::shared_ptr<CInstrumentDVL>& GetUnit() const { return m_pUnit; }
    const std::shared_ptr<CInstConfig412>& GetUnitConfig() const { return m_pConfig; }
    const std::shared_ptr<CInstLog>& GetLog() const { return m_pLog; }
    CComDVLOpFE* GetOperationChannel() const;
    int GetCommandBase() const { return m_nCommandBase; }
    std::int32_t GetPendingKind() const { return m_nPendingKind; }
    double GetPendingValue() const { return m_dPendingValue; }

private:
    void LogCalibration(const CStr& eventText, const CStr& messageText);
    void Unsubscribe();

    std::shared_ptr<CInstConfig412> m_pConfig;
    std::unique_ptr<CCalData412> m_pCalData;
    std::shared_ptr<CInstrumentDVL> m_pUnit;
    std::shared_ptr<CInstLog> m_pLog;
    std::int32_t m_nPendingKind = PendingNone;
    double m_dPendingValue = 0;
    int m_nCommandBase = 0;
    CVHMenu* m_pMenu = nullptr;  // where the menu handlers were subscribed
};

// The 72-byte record of request 2: the block, `kind`, four reserved zero bytes.
void BuildCalibrationRecord(const std::string& block64, std::int32_t kind, std::uint8_t* record72);
// Rounds a reading to `decimals` places, half up.
double RoundCalibrationReading(double value, int decimals);
