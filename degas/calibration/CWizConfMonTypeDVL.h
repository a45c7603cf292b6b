#pragma once
// The unit's zero and servo calibrations as confirm/monitor wizard types: each sends the unit
// a one-step script on its schedule channel, shows the gauge pressure while the unit runs it,
// and when the unit reports the step done logs it and has the calibration system read the
// unit's calibration block back.

#include "instrument/CInstrumentControllerBase.h"
#include "instrument/CWizConfMonOp.h"
#include "instrument/CWizConfMonType.h"

#include <memory>

class CCalSystemDVL;
class CScrScriptDVL;

class CWizConfMonTypeDVL : public CWizConfMonType {
public:
    // The texts a concrete type logs: a cancel confirmed, the step done (calibration event)
    // and the step done in the message log (with the unit's display name).
    struct STexts {
        unsigned cancelLogId = 0;
        unsigned stepDoneEventId = 0;
        unsigned stepDoneMessageId = 0;
    };
    // The frame is wider than the base's: the monitor shows a pressure with its unit.
    static constexpr int kFrameWidthChars = 75;

    CWizConfMonTypeDVL(const SWizConfMonTypeRecord& record, const STexts& texts, CCalSystemDVL* calSystem);
    ~CWizConfMonTypeDVL() override;

    // Not while the unit or one of its ports is busy.
    bool CanOpen() override;
    CStr GetCancelLogText() override;
    void OnUnitReport3() override;
    CVHFrameInterface* CreateMonitorView(CInstrumentSystemFrame* frame, CWizConfMonWizard* wizard) override;
    int GetFrameWidth() override;

    CCalSystemDVL* GetCalSystem() const { return m_pCalSystem; }

protected:
    // The unit's schedule channel, null before the unit has started.
    CScrCommTransport* GetScheduleTransport() const;

private:
    CCalSystemDVL* m_pCalSystem;
    STexts m_Texts;
};

// The script operation of a calibration type: `Type::BuildStep` writes its one record.
template <class Type>
class TWizConfMonOp : public NWizConfMon::CWizOpScriptCal {
public:
    using NWizConfMon::CWizOpScriptCal::CWizOpScriptCal;
    void BuildScript(CScrScriptDVL& script) override { Type::BuildStep(script); }
};

class CCalTypeDVLZero : public CWizConfMonTypeDVL {
public:
    static constexpr std::uint16_t kSubsetId = 1352;
    static constexpr int kFormId = 5073;
    static const SControllerDescriptor kDescriptor;

    explicit CCalTypeDVLZero(CCalSystemDVL* calSystem);
    std::shared_ptr<CWizConfMonOp> CreateOperation() override;
    // Step record 14, no payload.
    static void BuildStep(CScrScriptDVL& script);
};

class CCalTypeDVLServo : public CWizConfMonTypeDVL {
public:
    static constexpr std::uint16_t kSubsetId = 1355;
    static constexpr int kFormId = 5074;
    static const SControllerDescriptor kDescriptor;

    explicit CCalTypeDVLServo(CCalSystemDVL* calSystem);
    std::shared_ptr<CWizConfMonOp> CreateOperation() override;
    // Step record 15, no payload.
    static void BuildStep(CScrScriptDVL& script);
};
