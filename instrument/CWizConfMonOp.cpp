/*
 * Carries the wizard's start, cancel and acknowledge steps to the schedule channel and the
 * channel's state codes back to the wizard. A derived class fills the script in BuildScript, Start
 * loads it, and reports reach the wizard once Follow has attached the object.
 */
#include "instrument/CWizConfMonOp.h"

#include "instrument/CWizConfMonWizard.h"
#include "instrument/script/CScrScriptDVL.h"

#include <vector>

CWizConfMonOp::~CWizConfMonOp() = default;

namespace NWizConfMon {

CWizOpScriptCal::CWizOpScriptCal(CScrCommTransport* transport) : m_pTransport(transport) {}

CWizOpScriptCal::~CWizOpScriptCal() { StopFollowing(); }

bool CWizOpScriptCal::IsRunning() { return m_pTransport && m_pTransport->GetStateCode() != 0; }

bool CWizOpScriptCal::Start() {
    if (!m_pTransport) return false;
    CScrScriptDVL script(kScriptCapacity);
    BuildScript(script);
    // A script that lost a record is not the operation's script.
    if (script.HasOverflowed()) return false;
    const std::uint32_t length = script.GetLength();
    // The length is read while the script still owns its buffer; a null buffer leaves `bytes`
    // empty.
    const std::unique_ptr<std::uint8_t[]> data = script.ReleaseData();
    std::vector<std::uint8_t> bytes;
    if (data) bytes.assign(data.get(), data.get() + length);
    return m_pTransport->LoadScript(std::move(bytes), kScriptValue);
}

void CWizOpScriptCal::Follow() {
    // The check keeps a second Follow from attaching twice.
    if (m_pTransport && !IsRegistered()) Attach(m_pTransport);
}

void CWizOpScriptCal::Abort() {
    if (m_pTransport) m_pTransport->AbortSchedule();
}

void CWizOpScriptCal::Acknowledge(int) {
    if (m_pTransport) m_pTransport->ResetSchedule();
}

void CWizOpScriptCal::StopFollowing() {
    if (IsRegistered()) Detach();
}

void CWizOpScriptCal::OnStateCode(std::int8_t code) {
    if (m_pWizard) m_pWizard->OnUnitReport(code);
}

} // namespace NWizConfMon
