/*
 * Builds the prompt for an analysis action and carries the action out on confirmation.
 * NeedsSampleChoice picks one of two templates, and the template id is afterwards the record of
 * that decision, tested by the constructor and CanOk alike. The check boxes are bound to the
 * selection flags in the shared samples data; CanOk reads those flags, calls the state's action
 * and then logs it for the selected samples.
 */
#include "editor/wizard/CAnalysisStatePromptBase.h"

#include "datafiles/CAnalysisSamplesData.h"
#include "datafiles/CSampleBase.h"
#include "editor/fields/CModelessOwner.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/wizard/AnalysisHooks.h"
#include "editor/wizard/CAnalysisStateInterface.h"
#include "editor/wizard/CWizardHeader.h"
#include "foundation/CFileSpec.h"
#include "foundation/CTimeStamp.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/EditorWizard.h"

#include <boost/format.hpp>

#include <ctime>

namespace {
constexpr int kFirstBox = 100, kBoxCount = 6, kTextId = 2017;
} // namespace

// A single-sample run never asks, whatever the state says; without a state the choice is offered.
bool CAnalysisStatePromptBase::NeedsSampleChoice(const CAnalysisSamplesData* data, CAnalysisStateInterface* state, int action) {
    if (data && data->IsSingleSample()) return false;
    if (!state) return true;
    switch (action) {
    case 0: return state->ChooseSamplesForAction0();
    case 1:
    case 2: return state->ChooseSamplesForActions1And2();
    case 3: return state->ChooseSamplesForAction3();
    default: return true;
    }
}

// The base is initialised before the members, so data is still intact when the template is chosen
// and is moved from only later.
CAnalysisStatePromptBase::CAnalysisStatePromptBase(ui::Window* parent, int action, const CStr& text, CWizardHeader* header,
                                                   CAnalysisStateInterface* state, std::shared_ptr<CAnalysisSamplesData> data)
    : CVHFormDialog(parent, static_cast<int>(NeedsSampleChoice(data.get(), state, action) ? res::IDD_PROMPT_SAMPLES
                                                                                         : res::IDD_PROMPT_TEXT)),
      m_pHeader(header), m_pState(state), m_pData(std::move(data)), m_nAction(action), m_Text(text) {
    SetTitle(m_Text);
    const int count = m_pData ? m_pData->GetCount() : 0;
    // The flags belong to shared data that can outlive a prompt, so an earlier selection must not
    // carry over.
    for (int i = 0; i < count; ++i) m_pData->SetSelected(i, false);
    if (GetTemplateId() == static_cast<int>(res::IDD_PROMPT_SAMPLES)) {
        for (int id = kFirstBox; id < kFirstBox + kBoxCount; ++id) {
            const int i = id - kFirstBox;
            // Ids 100 to 105 stand for samples 0 to 5. With three samples, boxes 103 to 105 are
            // bound to the placeholder and hidden.
            if (i >= count) {
                AddCheckField(&m_nPlaceholder, id)->Hide();
                continue;
            }
            CVHCheckField* box = AddCheckField(m_pData->SelectedFlag(i), id);
            const std::uint16_t status = m_pData->SampleStatus(i);
            // Action 2 accepts status 2 only and action 1 refuses it: a sample with status 2 is
            // enabled for actions 0, 2 and 3, one with status 3 for actions 0, 1 and 3.
            const bool off = !m_pData->Sample(i) || status == 0 || status == 5 || (action == 2 && status != 2) ||
                             (action == 1 && status == 2);
            if (off) {
                box->Disable();
            } else {
                box->Enable(true);
                // Disabled boxes keep the false set above, so a default selection cannot pick
                // them.
                m_pData->SetSelected(i, m_pState && m_pState->DefaultSampleSelection(action, i));
            }
        }
    } else {
        AddTextEditField(&m_Text, 0, 0, kTextId);
    }
}

CAnalysisStatePromptBase::~CAnalysisStatePromptBase() = default;

bool CAnalysisStatePromptBase::CanOk() {
    if (!m_pHeader) return true;
    // Both buttons are disabled before the action runs, so it cannot be confirmed twice; every
    // path below returns true.
    EnableControl(ui::IDOK, false);
    EnableControl(ui::IDCANCEL, false);
    const bool choice = GetTemplateId() == static_cast<int>(res::IDD_PROMPT_SAMPLES);
    // The text template has nothing to choose and counts as chosen; the check box template needs
    // at least one flag set.
    bool chosen = !choice;
    const int count = m_pData ? m_pData->GetCount() : 0;
    for (int i = 0; i < count && !chosen; ++i) chosen = m_pData->IsSelected(i);
    const bool single = m_pData && m_pData->IsSingleSample();
    if (single) {
        const int current = m_pData->GetCurrentSample();
        m_pData->SetSelected(current, m_pState && m_pState->DefaultSampleSelection(m_nAction, current));
    } else if (!chosen) {
        // Nothing was ticked: the prompt closes without an action or a log entry.
        return true;
    }
    if (m_pState) {
        switch (m_nAction) {
        case 0:
            m_pState->OnAction0();
            // Set after the handler returns, so OnAction0 runs before this call changes the flag.
            if (m_pData) m_pData->SetEndFlag(true);
            break;
        case 1: m_pState->OnAction1(); break;
        case 2: m_pState->OnAction2(); break;
        case 3: m_pState->OnAction3(); break;
        default: break;
        }
    }
    const unsigned message = m_pHeader->GetLogMessageId(m_nAction);
    if (!m_pData) return true;
    if (single) {
        const int current = m_pData->GetCurrentSample();
        LogToSample(message, m_pData->Sample(current), current);
    } else {
        // The flags are read again after the action, so changes made by the handler decide what is
        // logged.
        for (int i = 0; i < count; ++i)
            if (m_pData->IsSelected(i)) LogToSample(message, m_pData->Sample(i), i);
    }
    return true;
}

void CAnalysisStatePromptBase::LogToSample(unsigned messageId, const std::shared_ptr<CSampleBase>& sample, int index) {
    // A message id of zero means the action is not logged.
    if (!sample || !messageId) return;
    // The text counts samples from 1, so index 0 appears as 1.
    const CStr text(FormatFromResource(messageId) % sample->GetFileSpec().GetFullPath() % (index + 1));
    CTimeStamp now;
    now.SetFromTime64(static_cast<std::int64_t>(std::time(nullptr)));
    if (sample->GetSampleLog()) sample->AddLogEntry(now, text);
    // The header is not tested here: CanOk has already returned when it is null. Both logs get the
    // same time and text.
    if (AnalysisHooks().logAnalysisEvent) AnalysisHooks().logAnalysisEvent(m_pHeader->GetInstLog().get(), now, text, 0);
}

std::unique_ptr<CModelessOwner> MakeModelessDialog(CVHFormDialog* dialog, ui::Window* parent) {
    auto owner = std::make_unique<CModelessOwner>(dialog);
    // A dialog that already has a window is only wrapped, not created a second time.
    if (dialog && !dialog->Exists()) owner->Create(parent);
    return owner;
}
