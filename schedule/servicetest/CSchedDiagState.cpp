/*
 * Handles one script each time the state is entered: it takes the script off the shared list,
 * decides between running, skipping and asking, and posts the matching event to the wizard. A skip
 * leads back into this state, so the list is worked through until it is empty or a stop is
 * requested. The ask timer and the question dialog are tied together: whichever finishes first
 * settles the answer.
 */
#include "schedule/servicetest/CSchedDiagState.h"

#include "foundation/MessageFormat.h"
#include "instrument/CInstConfigBase.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "resources/ids/ServiceTestWindow.h"
#include "schedule/document/CScrSample.h"
#include "schedule/servicetest/CSchedDiagWizard.h"
#include "schedule/servicetest/CSchedSkipOrRunDlg.h"
#include "schedule/servicetest/CServiceTestSamplesData.h"

#include <boost/format.hpp>

namespace {
// Events of the scheduled-diagnostic table from state 1.
constexpr int kSchedDiagRun = 1;
// Matches the row (1, 2, 1) that the wizard adds, which enters state 1 again for the next script.
constexpr int kSchedDiagSkip = 2;
constexpr int kSchedDiagClose = 3;
constexpr std::int32_t kSchedDiagReadAccess = 2;
constexpr std::int32_t kSchedDiagRunAccess = 3;
} // namespace

CSchedDiagState::CSchedDiagState(CSchedDiagWizard* wizard, std::shared_ptr<CInstConfigBase> config,
                                 std::shared_ptr<CServiceTestSamplesData> samples, std::vector<CFileSpec>* scripts, bool ask,
                                 int askMinutes)
    : CWizzardState(wizard),
      m_pWizard(wizard),
      m_pConfig(std::move(config)),
      m_pSamples(std::move(samples)),
      m_pScripts(scripts),
      m_bAsk(ask),
      m_nAskMinutes(askMinutes) {
    m_Timer.SetCallback([this] { OnAskTimeout(); });
}

// The timer's callback holds this object, so it is stopped before the members go.
CSchedDiagState::~CSchedDiagState() { m_Timer.Stop(); }

void CSchedDiagState::Enter() {
    CWizzardState::Enter();
    if (m_pWizard) m_pWizard->SaveState();
    if (m_pSamples) m_pSamples->ReleaseSlot(0);
    if (!m_pScripts || m_pScripts->empty() || (m_pSamples && m_pSamples->IsStopRequested())) {
        m_pWizard->PostEvent(kSchedDiagClose);
        return;
    }
    // A copy, because TakeNextScript erases the front element and the question still needs the
    // path.
    const CFileSpec script = m_pScripts->front();
    const bool marked = IsMarkedForConfirmation(script);
    // Taken off before the decision; a skipped script left at the front would come up again on the
    // next entry, without end.
    TakeNextScript();
    if (!marked) {
        m_nActivity = 3;
        m_pWizard->PostEvent(kSchedDiagRun);
        return;
    }
    if (!m_bAsk) {
        m_pWizard->PostEvent(kSchedDiagSkip);
        return;
    }
    // 15 minutes become 900,000 milliseconds. The wizard passes a 16-bit count, and even 65535 *
    // 60,000 = 3,932,100,000 fits in 32 unsigned bits.
    m_Timer.Start(static_cast<std::uint32_t>(m_nAskMinutes) * 60'000u);
    const CStr text(FormatFromResource(res::IDS_SCHED_SKIP_OR_RUN) % CStr(script.GetFullPath().Str() + u"\n"));
    CSchedSkipOrRunDlg question(this, text, m_pConfig ? m_pConfig->GetApplicationTitle() : CStr());
    // Set only while the dialog is open, so that OnAskTimeout can end it; the dialog lives on this
    // stack frame, so the pointer must be cleared afterwards.
    m_pQuestion = &question;
    const int answer = question.DoModal();
    m_pQuestion = nullptr;
    m_Timer.Stop();
    if (answer == ui::IDCANCEL) {
        m_pWizard->PostEvent(kSchedDiagSkip);
        return;
    }
    m_nActivity = 3;
    m_pWizard->PostEvent(kSchedDiagRun);
}

void CSchedDiagState::OnButton2() {
    if (GetOwner()) GetOwner()->GoToState(kSchedDiagClose);
}

void CSchedDiagState::OnAskTimeout() {
    m_Timer.Stop();
    if (m_pQuestion && m_pQuestion->Exists()) m_pQuestion->EndDialog(ui::IDCANCEL);
}

// Opens the script in a local document that is gone before TakeNextScript opens the same file in
// slot 0.
bool CSchedDiagState::IsMarkedForConfirmation(const CFileSpec& script) const {
    CScrSample schedule(m_pConfig ? m_pConfig->GetScriptKind() : 0, script, kSchedDiagReadAccess, true);
    if (!schedule.IsOpen()) return false;
    const CScrSampleInfo* info = schedule.GetScrSampleInfo();
    return info && info->confirmFlag != 0;
}

// The list belongs to the wizard, so the erase shortens the wizard's own list too.
void CSchedDiagState::TakeNextScript() {
    if (!m_pScripts || m_pScripts->empty()) return;
    if (m_pSamples) m_pSamples->OpenSample(0, m_pScripts->front(), kSchedDiagRunAccess, true);
    m_pScripts->erase(m_pScripts->begin());
}
