/*
 * Connects a wizard to the instrument framework: the controller builds the wizard, hands it over
 * as its handler and makes a frame whose two views the wizard supplies. What happens on opening
 * depends on the wizard's run state: an idle one is entered afresh, a running one shows its
 * current page again. The wizard and its type may both be absent, and the methods check for that
 * before using them.
 */
#include "instrument/CWizConfMon.h"

#include "editor/CVHMenu.h"
#include "editor/wizard/CWizzardButtonView.h"
#include "editor/wizard/CWizzardView.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CWizConfMonOp.h"
#include "instrument/CWizConfMonType.h"
#include "instrument/CWizConfMonWizard.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"

namespace {

const SControllerDescriptor& WizConfMonDescriptor(const CWizConfMonType* type) {
    // Static because a reference to it is returned; it stands in when there is no type or the
    // type's record has no descriptor.
    static const SControllerDescriptor none{};
    return type && type->GetRecord().controllerDesc ? *type->GetRecord().controllerDesc : none;
}

} // namespace

CWizConfMonFrame::CWizConfMonFrame(CWizConfMon* controller, CWizConfMonWizard* wizard, int width, int height)
    : CInstrumentSystemFrame(controller), m_pWizard(wizard), m_nWidth(width), m_nHeight(height) {}

CWizConfMonFrame::~CWizConfMonFrame() = default;

bool CWizConfMonFrame::CreateContent() {
    if (!m_pWizard) return false;
    SetMinTrackRect({0, 0, m_nWidth, m_nHeight});
    SetButtonView(m_pWizard->CreateButtonView(this));
    SetMainView(m_pWizard->CreateView(this));
    return true;
}

CWizConfMon::CWizConfMon(std::shared_ptr<CInstConfigBase> config, std::unique_ptr<CWizConfMonType> type)
    : CInstrumentControllerBase(config, WizConfMonDescriptor(type.get()), false), m_pType(std::move(type)) {
    // The configuration is moved only now, after the base has taken its own copy of the pointer.
    auto wizard = std::make_unique<CWizConfMonWizard>(this, m_pType, std::move(config));
    // SetHandler takes over ownership below, so a plain pointer is kept for later calls.
    m_pWizard = wizard.get();
    // Read in a statement of its own, since the wizard pointer is given away in the next one.
    const bool runGoingOn = wizard->GetRunState() != CWizConfMonWizard::Idle;
    SetHandler(runGoingOn, std::move(wizard));
}

CWizConfMon::~CWizConfMon() = default;

int CWizConfMon::GetDefaultWidth() const { return m_pType ? m_pType->GetFrameWidth() : 0; }

int CWizConfMon::GetDefaultHeight() const { return m_pType ? m_pType->GetFrameHeight() : 0; }

std::unique_ptr<CVHViewFrame> CWizConfMon::CreateFrame() {
    if (!m_pWizard || !m_pType) return nullptr;
    auto frame = std::make_unique<CWizConfMonFrame>(this, m_pWizard, m_pType->GetFrameWidth(), m_pType->GetFrameHeight());
    if (!frame->CreateChildFrame({})) return nullptr;
    if (m_pWizard->GetRunState() == CWizConfMonWizard::Idle) {
        m_pWizard->Enter();
    } else {
        // A run going on shows its page again.
        m_pWizard->UpdateButtons();
        // Clearing the flag makes this a one-time step: a frame created later in the same run just
        // updates the buttons.
        if (m_pWizard->IsResumed()) {
            m_pWizard->Store();
            m_pWizard->ClearResumed();
            if (const auto& op = m_pWizard->GetOperation()) op->Follow();
        }
    }
    return frame;
}

void CWizConfMon::UpdateMenuItem(std::uint32_t commandId) {
    ui::Window* main = ui::FromHandle(ui::Application::Instance().GetMainWindow());
    CVHMenu* menu = main ? CVHMenu::FromWindow(*main) : nullptr;
    if (!menu || !m_pWizard || !m_pType) return;
    // Grey only when idle and the type cannot open. During a run the item stays enabled, whatever
    // CanOpen says, so the user can get back to the page.
    const bool grey = m_pWizard->GetRunState() == CWizConfMonWizard::Idle && !m_pType->CanOpen();
    menu->EnableMenuItem(commandId, ui::MF_BYCOMMAND | (grey ? ui::MF_GRAYED : ui::MF_ENABLED));
}
