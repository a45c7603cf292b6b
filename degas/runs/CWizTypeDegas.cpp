/*
 * Lets the operator put a sample or conditions file on free ports, then turns the choices into one
 * start request to the controller. ChoosePort checks the picked files and stores them in
 * m_PortFiles, ClearPort takes one out, and RefreshPorts drops them and shows the text of the
 * runs. StartRun checks the stored files again, because a port or a sample's status may have
 * changed since. Both steps gather their error lines first and place files or start runs only when
 * there are none, so a batch goes through whole or not at all.
 */
#include "degas/runs/CWizTypeDegas.h"

#include "datafiles/CSampleBase.h"
#include "datafiles/DataObjectRegistry.h"
#include "datafiles/SFileKey.h"
#include "degas/CDegasCond.h"
#include "degas/CDravelinChain.h"
#include "degas/CInstConfig412.h"
#include "degas/CInstrumentDVL.h"
#include "degas/RunWizardWindows.h"
#include "degas/runs/CDegasSystem412.h"
#include "degas/runs/CPortState.h"
#include "degas/runs/DegasRunData.h"
#include "editor/fields/CModelessOwner.h"
#include "editor/fields/CVHPostErrorDlg.h"
#include "editor/views/DialogFont.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "instrument/CInstrumentControllerBase.h"
#include "instrument/CWizConfMonOp.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "resources/ids/DegasRuns.h"

#include <boost/format.hpp>

#include <algorithm>
#include <memory>

// The chooser lives in a function-local static, so it exists from the first call on, whichever
// part of the program installs it. Until one is installed it is empty, and ChoosePort returns
// without doing anything.
DegasRunFileChooser& DegasRunFileChooserHook() {
    static DegasRunFileChooser chooser;
    return chooser;
}

namespace {

constexpr int kDegasWizardSection = 1392;
constexpr std::int32_t kDegasWizardSeverity = 2;
constexpr int kDegasWizardPathLength = 60;

SWizConfMonTypeRecord DegasWizardRecord() {
    SWizConfMonTypeRecord r;
    r.subsetId = kDegasWizardSection;
    r.controllerDesc = &DegasRunWindow();
    r.formId = CWizTypeDegas::kTemplate;
    return r;
}

bool DegasWizardIsSample(const CFileSpec& file) { return file.HasSameExtension(CFileSpec(u"*.SMP")); }
bool DegasWizardIsConditions(const CFileSpec& file) { return file.HasSameExtension(CFileSpec(u"*.DEG")); }

// Waiting (8) and degassed (64) samples may start, so a finished sample can be degassed again. One
// in status 32 is refused, as a run already has it.
bool DegasWizardSampleWaits(const CSampleBase& sample) {
    return sample.GetStatus() == CPortState::kStatusWaiting || sample.GetStatus() == CPortState::kStatusDegassed;
}

// Ports count from 0 in the code and from 1 in messages: port 2 is reported as 3. The line break
// at the end lets callers simply append one line after another.
CStr DegasWizardLine(unsigned id, const CStr& name, int port) {
    return CStr(CStr(FormatFromResource(id) % name % (port + 1)).Str() + u"\r\n");
}

// A sample that another holder keeps (its window, a run) refuses the wizard's open: that, not
// missing conditions, is why it cannot be used.
unsigned DegasWizardUnopenedReason(const CFileSpec& file) {
    // Conditions files are not opened for editing here, so another holder cannot be the reason.
    if (!DegasWizardIsSample(file)) return res::IDS_RUN_FILE_UNUSABLE;
    // A second try in a sharing mode tells the two cases apart: if the sample opens now, the
    // earlier refusal came from another holder. The object is closed again when the function
    // returns.
    std::unique_ptr<CCoordSubset> object(CreateObjectFromFile(file, VHI_SHARE, false));
    const auto* sample = dynamic_cast<const CSampleBase*>(object.get());
    return sample && sample->IsOpen() ? res::IDS_RUN_SAMPLE_IN_USE : res::IDS_RUN_FILE_UNUSABLE;
}

} // namespace

// The base class is initialised before the members, so the unit's configuration is read while
// `unit` still holds the pointer; m_pUnit takes it over afterwards.
CWizTypeDegas::CWizTypeDegas(CDegasSystemInterface412* controller, std::shared_ptr<CInstrumentDVL> unit,
                             std::shared_ptr<NDVL::CDegasSamplesData> samplesData, std::shared_ptr<CInstLog> log)
    : CWizTypeSelect(true, DegasWizardRecord(), unit ? unit->GetConfig() : nullptr, std::move(log)),
      m_pController(controller), m_pUnit(std::move(unit)), m_pSamplesData(std::move(samplesData)) {}

// Defined here because the header only forward-declares CModelessOwner, and the unique_ptr needs
// the complete type to delete it.
CWizTypeDegas::~CWizTypeDegas() = default;

std::shared_ptr<CWizConfMonOp> CWizTypeDegas::CreateOperation() { return std::make_shared<NWizConfMon::CWizOpConfirmOnly>(); }

bool CWizTypeDegas::CanOpen() { return m_pController && m_pController->CanStart(); }

int CWizTypeDegas::GetFrameWidth() { return 115 * GetDialogTextMetrics().aveCharWidth; }

int CWizTypeDegas::GetFrameHeight() {
    const ui::TextMetrics& tm = GetDialogTextMetrics();
    return 22 * (tm.height + tm.externalLeading);
}

void CWizTypeDegas::BlockController() {
    if (m_pController) m_pController->SetBlocked(true);
}

void CWizTypeDegas::UnblockController() {
    if (m_pController) m_pController->SetBlocked(false);
}

bool CWizTypeDegas::HoldsRun(int port) const { return m_pSamplesData && m_pSamplesData->GetPortState(port).HoldsRun(); }

// Two sources must agree: the PC's own port record and the unit's in-use mark. Without a 412
// configuration there is no mark to ask, and the record alone decides.
bool CWizTypeDegas::IsAvailable(int port) const {
    if (HoldsRun(port)) return false;
    const auto* config = m_pUnit ? dynamic_cast<const CInstConfig412*>(m_pUnit->GetConfig().get()) : nullptr;
    return !(config && config->IsPortBusy(port));
}

// Also serves as a plain test: ChoosePort drops the result and looks only at whether it is null.
std::shared_ptr<CDegasCond> CWizTypeDegas::ReadConditions(const CFileSpec& file) {
    auto cond = std::make_shared<CDegasCond>(file, 2, CDegasCond::kSampleSectionId);
    return cond->IsOpen() ? cond : nullptr;
}

void CWizTypeDegas::RefreshPorts() {
    for (int p = 0; p < kPorts; ++p) {
        m_PortFiles[static_cast<std::size_t>(p)] = CFileSpec();
        SetPortText(p, m_pSamplesData ? m_pSamplesData->GetPortState(p).GetPortText() : CStr());
        ShowPort(p, IsAvailable(p));
    }
    // No file is chosen after a refresh, so there is nothing to start.
    EnableButton(0, false);
}

void CWizTypeDegas::ChoosePort(int port) {
    if (port < 0 || port >= kPorts) return;
    const DegasRunFileChooser& chooser = DegasRunFileChooserHook();
    SDegasFileRequest request;
    request.degasFiles = UnitMenusOnMenuBar();
    // Several files can be picked from the first port only; they then spread over the ports that
    // hold no run.
    request.multiple = port == 0;
    std::vector<CFileSpec> chosen;
    if (!chooser || !chooser(request, chosen) || chosen.empty()) return;

    // The free ports from this one on, whatever the unit's in-use marks say.
    std::vector<int> candidates;
    // For example, with port 0 chosen and a run on port 1, the candidates are 0, 2, 3, 4 and 5,
    // and three files go to 0, 2 and 3.
    for (int q = port; q < kPorts; ++q)
        if (!HoldsRun(q)) candidates.push_back(q);
    if (chosen.size() > candidates.size()) {
        ShowMessage(CStr(FormatFromResource(res::IDS_RUN_TOO_MANY_FILES) % candidates.size()), nullptr, kDegasWizardSeverity);
        return;
    }
    // The size check above keeps this range inside the candidates.
    std::vector<int> targets(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(chosen.size()));

    std::u16string errors;
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        const CFileSpec& f = chosen[k];
        const int q = targets[k];
        const CStr& name = f.GetFileName();
        if (DegasWizardIsSample(f)) {
            for (int i = 0; i < kPorts; ++i) {
                // Target ports are left out because their present files are about to be replaced;
                // a clash with those would not last.
                if (std::find(targets.begin(), targets.end(), i) != targets.end()) continue;
                const CFileSpec& held = m_PortFiles[static_cast<std::size_t>(i)];
                // Full paths are compared without regard to case, so the same file spelled
                // differently is still found. The message names port i, where the file already is,
                // not the port it was meant for.
                if (!held.IsEmpty() && held.GetFullPath().CompareNoCaseText(f.GetFullPath().Str().c_str()) == 0)
                    errors += DegasWizardLine(res::IDS_RUN_FILE_CHOSEN, name, i).Str();
            }
            const std::shared_ptr<CSampleBase> sample = OpenSampleFile(f, 3);
            if (!sample) errors += DegasWizardLine(DegasWizardUnopenedReason(f), name, q).Str();
            else if (!DegasWizardSampleWaits(*sample)) errors += DegasWizardLine(res::IDS_RUN_SAMPLE_STATUS, name, q).Str();
        } else if (!DegasWizardIsConditions(f) || !ReadConditions(f)) {
            errors += DegasWizardLine(res::IDS_RUN_FILE_UNUSABLE, name, q).Str();
        }
    }
    // One bad file rejects the whole selection, and the earlier choices stay as they were.
    if (!errors.empty()) {
        ShowErrors(CStr(errors), true);
        return;
    }
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        const int q = targets[k];
        m_PortFiles[static_cast<std::size_t>(q)] = chosen[k];
        SetPortText(q, chosen[k].GetCompactPath(kDegasWizardPathLength));
        ShowPort(q, true);
    }
    EnableButton(0, true);
}

// The start button stays enabled as long as another port still has a file.
void CWizTypeDegas::ClearPort(int port) {
    if (port < 0 || port >= kPorts) return;
    m_PortFiles[static_cast<std::size_t>(port)] = CFileSpec();
    SetPortText(port, CStr());
    ShowPort(port, true);
    bool any = false;
    for (const CFileSpec& f : m_PortFiles) any = any || !f.IsEmpty();
    EnableButton(0, any);
}

bool CWizTypeDegas::StartRun() {
    DegasPortConditions entries;
    std::u16string errors;
    for (int p = 0; p < kPorts; ++p) {
        const CFileSpec file = m_PortFiles[static_cast<std::size_t>(p)];
        if (file.IsEmpty()) continue;
        const CStr& name = file.GetFileName();
        if (!IsAvailable(p)) {
            // ClearPort leaves the port empty and shown as free, so the run's text and the
            // unavailable state must be set after it.
            ClearPort(p);
            SetPortText(p, m_pSamplesData ? m_pSamplesData->GetPortState(p).GetPortText() : CStr());
            ShowPort(p, false);
            errors += CStr(FormatFromResource(res::IDS_RUN_PORT_TAKEN) % (p + 1)).Str() + u"\r\n";
            continue;
        }
        // Opened and let go before the run opens it again for good.
        if (const std::shared_ptr<CSampleBase> sample = OpenSampleFile(file, 3); sample && !DegasWizardSampleWaits(*sample)) {
            errors += DegasWizardLine(res::IDS_RUN_SAMPLE_STATUS, name, p).Str();
            continue;
        }
        std::shared_ptr<CDegasCond> cond = ReadConditions(file);
        if (!cond) errors += DegasWizardLine(res::IDS_RUN_FILE_UNUSABLE, name, p).Str();
        // A null entry tells the controller not to start that port. One left by unreadable
        // conditions does not get that far, because its error line stops the call below.
        entries[static_cast<std::size_t>(p)] = std::move(cond);
    }
    if (errors.empty()) {
        if (m_pController) m_pController->StartDegas(entries, false);
        return true;
    }
    // Files on ports that were not taken stay chosen, so the operator can correct the rest and
    // start again.
    ShowErrors(CStr(errors), false);
    return false;
}

CVHFormDialog* CWizTypeDegas::GetErrorDialog() const { return m_pErrorDialog ? m_pErrorDialog->GetDialog() : nullptr; }

// The modal form logs the text and returns once the operator closes it. The modeless form returns
// at once, so its owner is kept in m_pErrorDialog; a later report replaces the earlier one.
void CWizTypeDegas::ShowErrors(const CStr& text, bool modal) {
    ui::Window* main = ui::FromHandle(ui::Application::Instance().GetMainWindow());
    if (modal) {
        LogInformation(text, kDegasWizardSeverity);
        CVHPostErrorDlg dialog(main, text, true, 0);
        dialog.RunModal();
        return;
    }
    m_pErrorDialog = std::make_unique<CModelessOwner>(new CVHPostErrorDlg(main, text, true, 0));
    m_pErrorDialog->Create(main);
}
