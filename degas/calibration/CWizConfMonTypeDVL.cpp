/*
 * Gives the two calibration wizard types their common behaviour; they differ in descriptor, form,
 * texts and the record their script writes. CanOpen decides whether a wizard may start,
 * CreateOperation binds the step to the unit's schedule channel, CreateMonitorView shows readings
 * meanwhile, and OnUnitReport3 ends the round by logging and asking for the unit's block. They
 * reach the unit through m_pCalSystem, a plain pointer that is not owned, may be null and
 * otherwise has to outlive the type.
 */
#include "degas/calibration/CWizConfMonTypeDVL.h"

#include "degas/CInstConfig412.h"
#include "degas/CInstrumentDVL.h"
#include "degas/calibration/CCalDVLMonitor.h"
#include "degas/calibration/CCalSystemDVL.h"
#include "editor/views/DialogFont.h"
#include "editor/wizard/CInstrumentSystemFrame.h"
#include "foundation/CTimeStamp.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "instrument/script/CScrScriptDVL.h"
#include "logging/instlog/CInstLog.h"
#include "platform/sys/Clock.h"
#include "resources/ids/DegasCalibration.h"

#include <boost/format.hpp>

namespace {

// The base constructor needs its configuration before m_pCalSystem has a value, so this works from
// the parameter and turns a null system into a null pointer.
std::shared_ptr<CInstConfigBase> CalTypeConfig(CCalSystemDVL* calSystem) {
    return calSystem ? std::shared_ptr<CInstConfigBase>(calSystem->GetUnitConfig()) : nullptr;
}

std::shared_ptr<CInstLog> CalTypeLog(CCalSystemDVL* calSystem) { return calSystem ? calSystem->GetLog() : nullptr; }

} // namespace

// The constructor passes this object's address to the base, so it has to stay in static storage.
const SControllerDescriptor CCalTypeDVLZero::kDescriptor{38, 0, u"CalDVLZeroWindow", 8432, 200, 0};
const SControllerDescriptor CCalTypeDVLServo::kDescriptor{40, 0, u"CalDVLServoWindow", 8434, 200, 0};

CWizConfMonTypeDVL::CWizConfMonTypeDVL(const SWizConfMonTypeRecord& record, const STexts& texts, CCalSystemDVL* calSystem)
    : CWizConfMonType(record, CalTypeConfig(calSystem), CalTypeLog(calSystem)), m_pCalSystem(calSystem), m_Texts(texts) {}

CWizConfMonTypeDVL::~CWizConfMonTypeDVL() = default;

// Looked up at each CreateOperation, so a type built before the unit is attached still gets the
// channel later.
CScrCommTransport* CWizConfMonTypeDVL::GetScheduleTransport() const {
    return m_pCalSystem && m_pCalSystem->GetUnit() ? m_pCalSystem->GetUnit()->GetScheduleChannel() : nullptr;
}

bool CWizConfMonTypeDVL::CanOpen() {
    const CInstConfig412* config = m_pCalSystem ? m_pCalSystem->GetUnitConfig().get() : nullptr;
    if (!config || config->IsBusy()) return false;
    for (int port = 0; port < CInstConfig412::kPorts; ++port)
        if (config->IsPortBusy(port)) return false;
    return true;
}

CStr CWizConfMonTypeDVL::GetCancelLogText() { return CStr(m_Texts.cancelLogId); }

// The steps stand alone: without a log the message and the request still go out, and without a
// configuration the message has an empty name.
void CWizConfMonTypeDVL::OnUnitReport3() {
    if (!m_pCalSystem) return;
    if (const auto& log = m_pCalSystem->GetLog()) {
        CTimeStamp now;
        now.SetFromTime64(sys::CurrentClock().WallTime());
        log->LogCalibrationEvent(now, CStr(m_Texts.stepDoneEventId), true);
    }
    const auto& config = m_pCalSystem->GetUnitConfig();
    // LogError carries the step's success text here, not a failure.
    LogError(CStr(FormatFromResource(m_Texts.stepDoneMessageId) % (config ? config->GetDisplayName() : CStr())));
    // The unit's block comes back to the calibration system and is merged there.
    m_pCalSystem->RequestRecord();
}

CVHFrameInterface* CWizConfMonTypeDVL::CreateMonitorView(CInstrumentSystemFrame* frame, CWizConfMonWizard*) {
    if (!frame) return nullptr;
    CManualDVLSrc* source = m_pCalSystem && m_pCalSystem->GetUnit() ? m_pCalSystem->GetUnit()->GetManualSource() : nullptr;
    auto* view = new CCalDVLMonitor(frame, frame->GetFrameViewRect(), source);
    // On failure the caller receives just nullptr and could not free the view, so it is deleted
    // here.
    if (!view->GetWindow()) {
        delete view;
        return nullptr;
    }
    view->AttachFields();
    view->ShowReadings();
    return view;
}

int CWizConfMonTypeDVL::GetFrameWidth() { return kFrameWidthChars * GetDialogTextMetrics().aveCharWidth; }

CCalTypeDVLZero::CCalTypeDVLZero(CCalSystemDVL* calSystem)
    : CWizConfMonTypeDVL({kSubsetId, &kDescriptor, kFormId},
                         {res::IDS_CAL_ZERO_CANCELLED, res::IDS_CAL_ZERO_EVENT, res::IDS_CAL_ZERO_DONE}, calSystem) {}

std::shared_ptr<CWizConfMonOp> CCalTypeDVLZero::CreateOperation() {
    return std::make_shared<TWizConfMonOp<CCalTypeDVLZero>>(GetScheduleTransport());
}

void CCalTypeDVLZero::BuildStep(CScrScriptDVL& script) { script.WriteRecord14(); }

CCalTypeDVLServo::CCalTypeDVLServo(CCalSystemDVL* calSystem)
    : CWizConfMonTypeDVL({kSubsetId, &kDescriptor, kFormId},
                         {res::IDS_CAL_SERVO_CANCELLED, res::IDS_CAL_SERVO_EVENT, res::IDS_CAL_SERVO_DONE}, calSystem) {}

// The operation is given the channel but not this type object: its script comes from the static
// BuildStep.
std::shared_ptr<CWizConfMonOp> CCalTypeDVLServo::CreateOperation() {
    return std::make_shared<TWizConfMonOp<CCalTypeDVLServo>>(GetScheduleTransport());
}

void CCalTypeDVLServo::BuildStep(CScrScriptDVL& script) { script.WriteRecord15(); }
