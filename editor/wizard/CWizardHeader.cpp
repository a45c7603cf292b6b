/*
 * Creates the header's buttons on first use and keeps them: SetupActions and SetSamples add what
 * is not there yet, later calls show it again, and Reset only hides it. An action click goes
 * through OpenPrompt to a modeless dialog that works on the analysis state and the samples. Sample
 * and report clicks leave through the AnalysisHooks callbacks, each of which is checked before it
 * is called.
 */
#include "editor/wizard/CWizardHeader.h"

#include "datafiles/CAnalysisSamplesData.h"
#include "datafiles/CSampleBase.h"
#include "editor/fields/CModelessOwner.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/views/DialogFont.h"
#include "editor/wizard/AnalysisHooks.h"
#include "editor/wizard/CAnalysisStatePromptBase.h"
#include "editor/wizard/CWizardFrameBase.h"
#include "foundation/CEventServer.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/Font.h"
#include "platform/ui/SystemMetrics.h"
#include "resources/ids/EditorWizard.h"

#include <boost/format.hpp>

namespace {
constexpr int kAction3Id = 500, kAction1Id = 501, kAction2Id = 502, kActionSpacerId = 503;
constexpr int kFirstSampleId = 520, kSampleSpacerId = 550, kReportId = 551;
} // namespace

CWizardHeader::CWizardHeader(CWizardFrameBase* frame, std::shared_ptr<CInstConfigBase> config, std::shared_ptr<CInstLog> log)
    : CWizardHeaderViewBase(frame), m_pConfig(std::move(config)), m_pInstLog(std::move(log)) {}

CWizardHeader::~CWizardHeader() {
    // The prompt was given this header, the state pointer and the samples, so it goes before the
    // header lets go of them.
    m_pPrompt.reset();
    m_SampleButtons.clear();
    m_pData.reset();
    m_pConfig.reset();
    m_pInstLog.reset();
}

unsigned CWizardHeader::GetLogMessageId(int action) const {
    static constexpr unsigned ids[] = {res::IDS_LOG_ACTION0, res::IDS_LOG_ACTION1, res::IDS_LOG_ACTION2, res::IDS_LOG_ACTION3};
    return action >= 0 && action < 4 ? ids[action] : 0;
}

// Null when there is no field with that id or the field is not a button; ShowActionButtons relies
// on this to create each button once.
CVHButtonField* CWizardHeader::Button(int id) const { return dynamic_cast<CVHButtonField*>(const_cast<CWizardHeader*>(this)->FindFieldById(id)); }

CVHButtonField* CWizardHeader::GetSampleButton(int index) const {
    return index >= 0 && index < static_cast<int>(m_SampleButtons.size()) ? m_SampleButtons[static_cast<size_t>(index)] : nullptr;
}

// With an icon the button is as high as the system icon plus 3 pixels and `widthFactor` times as
// wide, cut to whole pixels: a 32 pixel icon gives 35, and a factor of 1.5 a width of 52. Without
// an icon the text plus 8 pixels each way decides, and the factor is not used.
CVHButtonField* CWizardHeader::AddHeaderButton(const CStr& text, int id, int (CWizardHeader::*handler)(zEvent*),
                                               unsigned iconId, double widthFactor) {
    ui::Size size;
    if (iconId) {
        const int side = ui::GetSystemMetrics(ui::SM_CYICON) + 3;
        size = {static_cast<int>(side * widthFactor), side};
    } else {
        const ui::Size text_ = ui::GetTextExtent(CreateDialogFont(), text.Str());
        size = {text_.cx + 8, text_.cy + 8};
    }
    CVHButtonField* button = CVHButtonField::CreateWithIcon(this, {0, 0, size.cx, size.cy}, 0, text, id, iconId).release();
    AddButton(button, kRight);
    // The spacers pass no handler, so nothing is subscribed for them.
    if (handler)
        button->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, static_cast<std::uint32_t>(id),
                                             static_cast<std::uint32_t>(id), handler);
    return button;
}

void CWizardHeader::Attach(CAnalysisStateInterface* state, std::shared_ptr<CAnalysisSamplesData> data) {
    SetupActions(state, std::move(data), res::IDI_ACTION1, res::IDI_ACTION2, res::IDI_ACTION3, res::IDS_ACTION1_CAPTION,
                 res::IDS_ACTION2_CAPTION, res::IDS_ACTION3_CAPTION);
}

// A null `state` leaves the action buttons as they are but replaces the old state, so prompts no
// longer open. Null `data` keeps the earlier samples and their buttons.
void CWizardHeader::SetupActions(CAnalysisStateInterface* state, std::shared_ptr<CAnalysisSamplesData> data, unsigned icon501,
                                 unsigned icon502, unsigned icon500, unsigned caption501, unsigned caption502,
                                 unsigned caption500) {
    m_pState = state;
    if (state) ShowActionButtons(icon501, icon502, icon500, caption501, caption502, caption500);
    if (data) {
        // Stored before SetSamples runs, because EnableSampleButton looks the samples up in
        // m_pData and not in the reference passed on.
        m_pData = data;
        SetSamples(*data);
    }
    LayoutButtons();
}

void CWizardHeader::ShowActionButtons(unsigned icon501, unsigned icon502, unsigned icon500, unsigned caption501,
                                      unsigned caption502, unsigned caption500) {
    // Icons and captions count only when a button is created; a later call with other ones leaves
    // the existing buttons unchanged.
    if (!Button(kAction1Id)) AddHeaderButton(CStr(caption501), kAction1Id, &CWizardHeader::OnAction1Clicked, icon501, 1.0);
    if (!Button(kAction2Id)) AddHeaderButton(CStr(caption502), kAction2Id, &CWizardHeader::OnAction2Clicked, icon502, 1.0);
    if (!Button(kAction3Id)) AddHeaderButton(CStr(caption500), kAction3Id, &CWizardHeader::OnAction3Clicked, icon500, 1.0);
    // Shown, but off until the run says which apply.
    for (int id : {kAction1Id, kAction2Id, kAction3Id}) {
        Button(id)->Show(true);
        Button(id)->Disable();
    }
    if (!Button(kActionSpacerId)) AddHeaderButton(CStr(), kActionSpacerId, nullptr, 0, 1.0)->Hide();
    CreateTabFields();
}

// Null drops the samples but leaves the sample buttons as they are; a click on one then only
// closes the prompt.
void CWizardHeader::SetData(std::shared_ptr<CAnalysisSamplesData> data) {
    m_pData = std::move(data);
    if (m_pData) SetSamples(*m_pData);
}

void CWizardHeader::EnableSampleButton(int index) {
    if (CVHButtonField* button = GetSampleButton(index)) button->Enable(m_pData && m_pData->Sample(index) != nullptr);
}

// The first data with at least one sample settles how many buttons there are, with their captions
// and icons. Later calls show those buttons again and check anew which samples exist.
void CWizardHeader::SetSamples(const CAnalysisSamplesData& data) {
    if (m_SampleButtons.empty()) {
        const int count = data.GetCount();
        const bool single = data.IsSingleSample();
        for (int i = 0; i < count; ++i) {
            // Samples without a button still take a slot, so that the vector index stays the
            // sample index. With four samples in single mode and the current one at 2, the slots
            // are null, null, button, null, and the button has id 522.
            if (single && i != data.GetCurrentSample()) {
                m_SampleButtons.push_back(nullptr);
                continue;
            }
            CStr caption;
            if (count == 1 || single) caption = CStr(res::IDS_SAMPLE_CAPTION);
            else caption = CStr(FormatFromResource(res::IDS_SAMPLE_N_CAPTION) % (i + 1));
            const unsigned icon = single ? res::IDI_SINGLE_SAMPLE : res::IDI_SAMPLE_FIRST + static_cast<unsigned>(i);
            m_SampleButtons.push_back(AddHeaderButton(caption, kFirstSampleId + i, &CWizardHeader::OnSampleClicked, icon, 1.5));
            EnableSampleButton(i);
        }
    } else {
        for (int i = 0; i < static_cast<int>(m_SampleButtons.size()); ++i)
            if (CVHButtonField* button = m_SampleButtons[static_cast<size_t>(i)]) {
                button->Show(true);
                EnableSampleButton(i);
            }
        if (m_pReportButton) m_pReportButton->Show(true);
    }
    if (!Button(kSampleSpacerId)) AddHeaderButton(CStr(), kSampleSpacerId, nullptr, 0, 1.0)->Hide();
    // The flag is read at each call until the button exists; clearing it afterwards does not
    // remove the button.
    if (!m_pReportButton && m_bWantsReportButton)
        m_pReportButton = AddHeaderButton(CStr(res::IDS_REPORT_CAPTION), kReportId, &CWizardHeader::OnReportClicked, res::IDI_REPORT, 1.5);
}

// The result tells whether the button exists, not whether it is now enabled; the other two work
// alike.
bool CWizardHeader::EnableAction1Button(bool on) {
    CVHButtonField* b = Button(kAction1Id);
    if (b) b->Enable(on);
    return b != nullptr;
}

bool CWizardHeader::EnableAction2Button(bool on) {
    CVHButtonField* b = Button(kAction2Id);
    if (b) b->Enable(on);
    return b != nullptr;
}

bool CWizardHeader::EnableAction3Button(bool on) {
    CVHButtonField* b = Button(kAction3Id);
    if (b) b->Enable(on);
    return b != nullptr;
}

// A new target is told the unit number of this header's configuration, or 0 when no hook supplies
// one. A null target only disables the report button.
void CWizardHeader::SetReportTarget(CScheduleReportTarget* target) {
    m_pReportTarget = target;
    if (target) {
        const std::uint16_t unit = AnalysisHooks().unitNumber ? AnalysisHooks().unitNumber(m_pConfig.get()) : 0;
        if (AnalysisHooks().setReportTargetUnit) AnalysisHooks().setReportTargetUnit(target, unit);
    }
    if (m_pReportButton) m_pReportButton->Enable(target != nullptr);
}

void CWizardHeader::ShowReportButton(bool show) {
    if (m_pReportButton) m_pReportButton->Show(show);
}

// Action 0 has no button in the header, so its prompt opens only through this call.
void CWizardHeader::PromptAction0() { OpenPrompt(0, res::IDS_PROMPT_ACTION0); }

void CWizardHeader::HidePromptAndActions() {
    m_pPrompt.reset();
    for (int id : {kAction3Id, kAction1Id, kAction2Id})
        if (CVHButtonField* b = Button(id)) b->Hide();
}

// Samples, report target and button pointers are kept. As m_SampleButtons stays filled, the next
// SetSamples takes its second branch and shows the same buttons again.
void CWizardHeader::Reset() {
    m_pState = nullptr;
    HidePromptAndActions();
    for (CVHButtonField* button : m_SampleButtons)
        if (button) button->Hide();
    if (m_pReportButton) {
        m_pReportButton->Hide();
        // The button stays off, even when shown again, until SetReportTarget gets a target.
        m_pReportButton->Disable();
    }
}

// Returns 1 in every case, which the click handlers pass on as their own result. Without a state
// there is nothing to act on, so no prompt opens and one that is already open stays.
int CWizardHeader::OpenPrompt(int action, unsigned textId) {
    if (!m_pState) return 1;
    const CStr unit = AnalysisHooks().unitDisplayText ? AnalysisHooks().unitDisplayText(m_pConfig.get()) : CStr();
    const CStr text(FormatFromResource(textId) % unit);
    ui::Window* frame = GetOwnerWindow();
    auto* prompt = new CAnalysisStatePromptBase(frame, action, text, this, m_pState, m_pData);
    // After the swap `owner` holds the old prompt and destroys it on return, when m_pPrompt
    // already refers to the new one.
    std::unique_ptr<CModelessOwner> owner = MakeModelessDialog(prompt, frame);
    // The previous prompt closes as the new one takes its place.
    std::swap(m_pPrompt, owner);
    return 1;
}

int CWizardHeader::OnAction1Clicked(zEvent*) { return OpenPrompt(1, res::IDS_PROMPT_ACTION1); }
int CWizardHeader::OnAction2Clicked(zEvent*) { return OpenPrompt(2, res::IDS_PROMPT_ACTION2); }
int CWizardHeader::OnAction3Clicked(zEvent*) { return OpenPrompt(3, res::IDS_PROMPT_ACTION3); }

int CWizardHeader::OnSampleClicked(zEvent* event) {
    // An open action prompt is closed by any sample click, even one that finds no data or no
    // sample.
    m_pPrompt.reset();
    // The id carries the sample index: 522 is sample 2.
    const int index = static_cast<int>(event->id) - kFirstSampleId;
    if (!m_pData) return 1;
    // The local shared pointer keeps the sample alive while the hook runs, even if the header's
    // data is replaced meanwhile.
    if (std::shared_ptr<CSampleBase> sample = m_pData->Sample(index); sample && AnalysisHooks().previewSampleReport)
        AnalysisHooks().previewSampleReport(*sample, sample->GetFileSpec());
    return 1;
}

int CWizardHeader::OnReportClicked(zEvent*) {
    if (m_pReportTarget && AnalysisHooks().openReportTarget) AnalysisHooks().openReportTarget(m_pReportTarget);
    return 1;
}
