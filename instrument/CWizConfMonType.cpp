/*
 * Supplies the defaults a concrete operation inherits: the config is busy from entry to leaving,
 * quitting is granted without a question, and the confirmation page is a form built from the
 * record's template. The cancel confirmation is made on demand and kept until the wizard has it
 * deleted.
 */
#include "instrument/CWizConfMonType.h"

#include "editor/views/CVHFormView.h"
#include "editor/views/DialogFont.h"
#include "editor/wizard/CInstrumentSystemFrame.h"
#include "instrument/CCalibConfirmCancel.h"
#include "instrument/CInstConfigBase.h"
#include "resources/ids/Instrument.h"

CWizConfMonType::CWizConfMonType(const SWizConfMonTypeRecord& record, std::shared_ptr<CInstConfigBase> config,
                                 std::shared_ptr<CInstLog> log)
    : m_Record(record), m_pConfig(std::move(config)), m_pLog(std::move(log)) {}

CWizConfMonType::~CWizConfMonType() = default;

void CWizConfMonType::OnEnter() {
    if (m_pConfig) m_pConfig->SetBusy();
}

void CWizConfMonType::OnLeave() {
    if (m_pConfig) m_pConfig->ClearBusy();
}

bool CWizConfMonType::ConfirmQuit(CWizConfMonWizard*, ui::Window*) { return true; }

void CWizConfMonType::DeleteCancelConfirm() { m_pCancelConfirm.reset(); }

bool CWizConfMonType::ConfirmCancel(CWizConfMonWizard* wizard, ui::Window* parent) {
    const CStr logText = GetCancelLogText();
    if (logText.IsEmpty()) return true;
    // Made at the first cancel and asked again at later ones, so its parent and texts stay those
    // of the first call until DeleteCancelConfirm drops it.
    if (!m_pCancelConfirm) {
        CStr title = GetCancelTitle();
        if (title.IsEmpty()) title.LoadString(res::IDS_WIZ_CANCEL_TITLE);
        m_pCancelConfirm = std::make_unique<CCalibConfirmCancel>(wizard, m_pLog, parent, logText, GetCancelPrompt(), title);
    }
    return m_pCancelConfirm->Ask();
}

CVHFrameInterface* CWizConfMonType::CreateConfirmView(CInstrumentSystemFrame* frame, CWizConfMonWizard*) {
    if (!frame) return nullptr;
    const ui::Rect r = frame->GetFrameViewRect();
    auto* view = new CVHFormView(frame, m_Record.formId, r.left, r.top, r.right, r.bottom);
    // A form without a window is deleted here, since the caller gets only null and could not free
    // it.
    if (!view->GetWindow()) {
        delete view;
        return nullptr;
    }
    view->AttachFields();
    return view;
}

CVHFrameInterface* CWizConfMonType::CreateMonitorView(CInstrumentSystemFrame*, CWizConfMonWizard*) { return nullptr; }

// Sizes follow the dialog font: an average width of 6 gives 65 * 6 = 390.
int CWizConfMonType::GetFrameWidth() { return 65 * GetDialogTextMetrics().aveCharWidth; }

int CWizConfMonType::GetFrameHeight() {
    const ui::TextMetrics& tm = GetDialogTextMetrics();
    return 22 * (tm.height + tm.externalLeading);
}
