/*
 * Puts up one confirm page for an evacuate or backfill run and passes the ticked ports to the
 * degas controller. The page and the run type share one CConfig: the fields are bound to its
 * conditions and port flags, and ConfirmStart reads them back from there. CreateConfirmView builds
 * the page and lets AttachFields create and fill the fields; OnLeaveView drops the borrowed
 * pointers to wizard and page. Between OnEnter and OnLeave the unit's controller is blocked.
 */
#include "degas/runs/NEvacBackfillWizard.h"

#include "degas/CInstConfig412.h"
#include "degas/CInstrumentDVL.h"
#include "degas/RunWizardWindows.h"
#include "degas/runs/CDegasSystem412.h"
#include "editor/fields/CModelessOwner.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHPostErrorDlg.h"
#include "editor/lists/CVHComboBoxField.h"
#include "editor/views/DialogFont.h"
#include "editor/wizard/CInstrumentSystemFrame.h"
#include "foundation/BinaryStream.h"
#include "foundation/CEventServer.h"
#include "foundation/MessageFormat.h"
#include "instrument/CInstrumentControllerBase.h"
#include "instrument/CWizConfMonOp.h"
#include "instrument/CWizConfMonWizard.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "resources/ids/DegasRuns.h"

#include <boost/format.hpp>

namespace NEvacBackfill {

// ---- the confirm page ----

CConfirmView::CConfirmView(CWizType* type, std::shared_ptr<CConfig> config, ui::Window* parent, const ui::Rect& rect)
    : CVHFormView(parent, config->IsEvacuate() ? kEvacuateTemplate : kBackfillTemplate, rect.left, rect.top, rect.right,
                  rect.bottom),
      m_pType(type), m_pConfig(std::move(config)) {}

// The fields get addresses inside the shared configuration rather than copies, so the
// configuration has to live as long as they do. Evacuate binds three values, backfill the servo
// target.
void CConfirmView::CreateFields() {
    CCond& c = m_pConfig->GetCond();
    if (m_pConfig->IsEvacuate()) {
        AddField(new CVHNumericEditField(207, &c.m_evacRate, 206, 208));
        AddField(new CVHNumericEditField(210, &c.m_unresEvac, 209, 211));
        AddField(new CVHNumericEditField(213, &c.m_vacLevel, 212, 214));
    } else {
        AddField(new CVHNumericEditField(171, &c.m_servoTarget, 170, 172));
    }
    m_pGasList = dynamic_cast<CVHComboBoxField*>(AddField(new CVHComboBoxField(kGasList)));
    if (m_pGasList) {
        m_pGasList->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, kGasList, kGasList, &CConfirmView::OnGasChanged);
        if (m_pConfig->HasGasChoice()) {
            std::vector<CStr> names;
            m_pConfig->GetGasNames(names);
            // An empty name list still gives one row, so that the list has something to select.
            if (names.empty()) names.emplace_back(kDefaultGas);
            for (std::size_t i = 0; i < names.size(); ++i) m_pGasList->AddItem(names[i], static_cast<std::int32_t>(i), false);
        }
    }
    m_PortBoxes.clear();
    for (int i = 0; i < m_pConfig->GetPortCount() && i < 6; ++i) {
        CVHCheckField* box = AddCheckField(m_pConfig->GetPortSelection(i), kFirstPortBox + i);
        if (!box) continue;
        box->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, static_cast<std::uint32_t>(kFirstPortBox + i),
                                          static_cast<std::uint32_t>(kFirstPortBox + i), &CConfirmView::OnPortClicked);
        m_PortBoxes.push_back(box);
    }
    DisableBusyPorts();
}

void CConfirmView::DisableBusyPorts() {
    for (std::size_t i = 0; i < m_PortBoxes.size(); ++i) {
        if (!m_pConfig->IsPortBusy(static_cast<int>(i))) continue;
        *m_pConfig->GetPortSelection(static_cast<int>(i)) = 0;
        // The flag is cleared first and the box then loaded from it; without the reload the box
        // would go on showing its tick.
        m_PortBoxes[i]->LoadControl();
        m_PortBoxes[i]->Disable();
    }
}

// Creates the fields before the base class attaches them, then settles the flags, and loads the
// boxes and sets the start button at the end, when the flags no longer change.
bool CConfirmView::AttachFields() {
    CreateFields();
    const bool attached = CVHFormView::AttachFields();
    DisableBusyPorts();
    bool anyPresent = false;
    for (int i = 0; i < m_pConfig->GetPortCount() && i < 6; ++i) {
        if (m_pConfig->IsPortAbsent(i)) {
            *m_pConfig->GetPortSelection(i) = 0;
            ShowControl(kFirstPortBox + i, false);
        } else {
            anyPresent = true;
        }
    }
    if (!anyPresent) ShowControl(kPortGroup, false);
    int preselected = -1;
    // A preselected port replaces the whole selection: port 2 of six leaves the flags 0 0 1 0 0 0.
    if (m_pConfig->GetPreselectedPort(preselected))
        for (int i = 0; i < m_pConfig->GetPortCount(); ++i) *m_pConfig->GetPortSelection(i) = i == preselected ? 1 : 0;
    // The box ids run from 160 to 165. A unit with four ports would have 164 and 165 hidden.
    for (int i = m_pConfig->GetPortCount(); i < 6; ++i) ShowControl(kFirstPortBox + i, false);
    if (m_pGasList) {
        // Tries the stored gas, then the default, then the first row; the second search runs only
        // if the first returned a negative index.
        if (m_pGasList->SelectString(m_pConfig->GetCond().m_gasName, true) < 0 &&
            m_pGasList->SelectString(CStr(kDefaultGas), true) < 0)
            m_pGasList->SetCurSel(0, true);
    }
    // Without a gas choice (this unit's case) the list and its label stay hidden.
    if (!m_pConfig->HasGasChoice()) {
        ShowControl(kGasList, false);
        ShowControl(kGasLabel, false);
    }
    // The flags were changed above without the boxes knowing, so each box is loaded once more.
    for (CVHCheckField* box : m_PortBoxes) box->LoadControl();
    m_pType->EnableStartButton(!HasErrors());
    // With a gas choice, the conditions now take what the list really shows, so a stored gas that
    // the list lacks gives way to the fallback row.
    TakeSelectedGas();
    return attached;
}

// Busy ports go first: their flags must be cleared before the base class refreshes and before
// HasErrors looks for a tick.
void CConfirmView::RefreshFields() {
    DisableBusyPorts();
    CVHFormView::RefreshFields();
    m_pType->EnableStartButton(!HasErrors());
}

// Goes by the flags, not the boxes, so a port whose flag was cleared as busy or absent does not
// count as ticked.
bool CConfirmView::HasErrors() const {
    if (CVHFormView::HasErrors()) return true;
    for (int i = 0; i < m_pConfig->GetPortCount(); ++i)
        if (*m_pConfig->GetPortSelection(i) != 0) return false;
    return true;
}

int CConfirmView::OnPortClicked(zEvent*) {
    m_pType->EnableStartButton(!HasErrors());
    return 1;
}

int CConfirmView::OnGasChanged(zEvent*) {
    TakeSelectedGas();
    return 1;
}

// Without a gas choice or a selected row the conditions keep the gas name they had.
void CConfirmView::TakeSelectedGas() {
    if (!m_pGasList || !m_pConfig->HasGasChoice()) return;
    const int selected = m_pGasList->GetCurSel();
    if (selected >= 0) m_pConfig->GetCond().m_gasName = m_pGasList->GetItemText(selected);
}

// ---- the run type ----

CWizType::CWizType(std::shared_ptr<CConfig> config, const SWizConfMonTypeRecord& record,
                   std::shared_ptr<CInstConfigBase> unitConfig, std::shared_ptr<CInstLog> log)
    : CWizConfMonType(record, std::move(unitConfig), std::move(log)), m_pConfig(std::move(config)) {}

CWizType::~CWizType() = default;

void CWizType::Reset() {
    m_pConfig->GetCond().Reset();
    for (int i = 0; i < m_pConfig->GetPortCount(); ++i) *m_pConfig->GetPortSelection(i) = 0;
}

// The number of flags is not stored, so reader and writer must have the same port count: six ports
// take 12 bytes after the conditions. A nonzero flag becomes 1. If a later flag fails to read, the
// conditions and the flags before it stay changed.
bool CWizType::ReadBody(std::istream& in) {
    if (!m_pConfig->GetCond().ReadFromStream(in)) return false;
    for (int i = 0; i < m_pConfig->GetPortCount(); ++i) {
        std::int16_t flag = 0;
        if (!ReadLE(in, flag)) return false;
        *m_pConfig->GetPortSelection(i) = flag != 0 ? 1 : 0;
    }
    return true;
}

bool CWizType::WriteBody(std::ostream& out) const {
    if (!m_pConfig->GetCond().WriteToStream(out)) return false;
    for (int i = 0; i < m_pConfig->GetPortCount(); ++i) WriteLE(out, *m_pConfig->GetPortSelection(i));
    return bool(out);
}

CStr CWizType::GetCancelTitle() {
    return CStr(m_pConfig->IsEvacuate() ? res::IDS_RUN_EVAC_CANCEL : res::IDS_RUN_BACKFILL_CANCEL);
}

CStr CWizType::GetCancelPrompt() {
    return CStr(m_pConfig->IsEvacuate() ? res::IDS_RUN_EVAC_CANCEL_DETAIL : res::IDS_RUN_BACKFILL_CANCEL_DETAIL);
}

CVHFrameInterface* CWizType::CreateConfirmView(CInstrumentSystemFrame* frame, CWizConfMonWizard* wizard) {
    if (!frame) return nullptr;
    // Must be set before AttachFields, which switches the start button through it; with a null
    // wizard that call would do nothing.
    m_pWizard = wizard;
    auto* view = new CConfirmView(this, m_pConfig, frame, frame->GetFrameViewRect());
    // A page without a window is deleted here, and the caller gets null just as for a missing
    // frame.
    if (!view->GetWindow()) {
        delete view;
        return nullptr;
    }
    m_pView = view;
    view->AttachFields();
    return view;
}

void CWizType::OnLeaveView() {
    m_pWizard = nullptr;
    m_pView = nullptr;
}

// The comparison keeps a late call for an older page from clearing the pointer to a newer one.
void CWizType::ForgetView(CConfirmView* view) {
    if (m_pView == view) m_pView = nullptr;
}

int CWizType::GetFrameWidth() { return 67 * GetDialogTextMetrics().aveCharWidth; }

// With a text height of 16 and no external leading, evacuate gives 23 * 16 = 368 and backfill 20 *
// 16 = 320.
int CWizType::GetFrameHeight() {
    const ui::TextMetrics& tm = GetDialogTextMetrics();
    return (m_pConfig->IsEvacuate() ? 23 : 20) * (tm.height + tm.externalLeading);
}

// Has no effect while no wizard is known, that is before CreateConfirmView and after OnLeaveView.
void CWizType::EnableStartButton(bool on) {
    if (m_pWizard) m_pWizard->SetButtonEnabled(0, on);
}

void CWizType::RefreshConfirmView() {
    if (m_pView) m_pView->RefreshFields();
}

} // namespace NEvacBackfill

// ---- the degassing unit's run types ----

CEvacBackfillConfig412::CEvacBackfillConfig412(bool evacuate, CDegasSystemInterface412* controller,
                                               std::shared_ptr<CInstrumentDVL> unit)
    : NEvacBackfill::CConfig(evacuate), m_pController(controller), m_pUnit(std::move(unit)) {}

// The result is never null, so callers dereference it unchecked. A port outside 0 to 5 gets the
// dummy, whose value belongs to no port.
std::int16_t* CEvacBackfillConfig412::GetPortSelection(int port) {
    return port >= 0 && port < 6 ? &m_PortSelected[static_cast<std::size_t>(port)] : &m_Dummy;
}

// Without a unit, or with a configuration of another type, the port counts as free.
bool CEvacBackfillConfig412::IsPortBusy(int port) {
    const auto* config = m_pUnit ? dynamic_cast<const CInstConfig412*>(m_pUnit->GetConfig().get()) : nullptr;
    return config && config->IsPortBusy(port);
}

namespace {

SWizConfMonTypeRecord EvacBackfillRecord(bool evacuate) {
    SWizConfMonTypeRecord r;
    r.subsetId = evacuate ? 1394 : 1395;
    r.controllerDesc = evacuate ? &EvacuationRunWindow() : &BackfillRunWindow();
    r.formId = 0;
    return r;
}

} // namespace

// The configuration is passed on without std::move because the record argument reads it in the
// same call, and the order in which arguments are evaluated is not fixed.
CWizTypeEvacBackfill412::CWizTypeEvacBackfill412(std::shared_ptr<CEvacBackfillConfig412> config,
                                                 CDegasSystemInterface412* controller,
                                                 std::shared_ptr<CInstConfigBase> unitConfig, std::shared_ptr<CInstLog> log)
    : NEvacBackfill::CWizType(config, EvacBackfillRecord(config->IsEvacuate()), std::move(unitConfig), std::move(log)),
      m_pController(controller) {}

CWizTypeEvacBackfill412::~CWizTypeEvacBackfill412() = default;

std::shared_ptr<CWizConfMonOp> CWizTypeEvacBackfill412::CreateOperation() {
    return std::make_shared<NWizConfMon::CWizOpConfirmOnly>();
}

bool CWizTypeEvacBackfill412::CanOpen() { return m_pController && m_pController->CanStart(); }

// Pairs with OnLeave: a missing call there would leave the controller blocked.
void CWizTypeEvacBackfill412::OnEnter() {
    if (m_pController) m_pController->SetBlocked(true);
}

void CWizTypeEvacBackfill412::OnLeave() {
    if (m_pController) m_pController->SetBlocked(false);
}

CVHFormDialog* CWizTypeEvacBackfill412::GetErrorDialog() const { return m_pErrorDialog ? m_pErrorDialog->GetDialog() : nullptr; }

// Collects the ticked ports and starts them together, or not at all. One busy port refuses the
// whole start: with ports 0 and 2 ticked and 2 busy, 0 stays ticked, 2 is cleared and nothing is
// started until the operator confirms again. The button goes off first and comes back with the
// first free ticked port.
bool CWizTypeEvacBackfill412::ConfirmStart() {
    NEvacBackfill::CConfig& config = *GetConfiguration();
    EnableStartButton(false);
    std::vector<int> ports;
    std::u16string errors;
    for (int i = 0; i < config.GetPortCount(); ++i) {
        if (*config.GetPortSelection(i) == 0) continue;
        if (config.IsPortBusy(i)) {
            *config.GetPortSelection(i) = 0;
            // Ports count from 0 in the code and from 1 in the text, so index 2 is reported as
            // port 3.
            errors += CStr(FormatFromResource(res::IDS_RUN_PORT_TAKEN) % (i + 1)).Str() + u"\r\n";
        } else {
            EnableStartButton(true);
            ports.push_back(i);
        }
    }
    if (errors.empty()) {
        // Nothing ticked or no controller: refused without a report.
        if (ports.empty() || !m_pController) return false;
        if (config.IsEvacuate()) m_pController->Evacuate(ports, config.GetCond());
        else m_pController->Backfill(ports, config.GetCond());
        return true;
    }
    // Brings the page up to date before the report appears: the busy boxes lose their ticks, and
    // the start button follows the flags that are left.
    RefreshConfirmView();
    ui::Window* main = ui::FromHandle(ui::Application::Instance().GetMainWindow());
    // Assigning the new owner destroys the previous one, so one report at most is held.
    m_pErrorDialog = std::make_unique<CModelessOwner>(new CVHPostErrorDlg(main, CStr(errors), true, 0));
    m_pErrorDialog->Create(main);
    return false;
}
