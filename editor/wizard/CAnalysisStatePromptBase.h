#pragma once
// The small modeless prompt of an analysis action: either six sample check boxes (only those
// of the run's samples shown, each enabled by the sample's status and the action) or the
// prompt text. Confirming performs the action through the analysis state and logs it.

#include "editor/fields/CVHFormDialog.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <memory>

class CAnalysisSamplesData;
class CAnalysisStateInterface;
class CModelessOwner;
class CSampleBase;
class CWizardHeader;

class CAnalysisStatePromptBase : public CVHFormDialog {
public:
    CAnalysisStatePromptBase(ui::Window* parent, int action, const CStr& text, CWizardHeader* header,
                             CAnalysisStateInterface* state, std::shared_ptr<CAnalysisSamplesData> data);
    ~CAnalysisStatePromptBase() override;

    // Performs and logs the action; the prompt always closes.
    bool CanOk() override;

    // Whether the action's prompt lets the operator choose samples.
    static bool NeedsSampleChoice(const CAnalysisSamplesData* data, CAnalysisStateInterface* state, int action);

    int GetAction() const { return m_nAction; }
    const CStr& GetPromptText() const { return m_Text; }

private:
    void LogToSample(unsigned messageId, const std::shared_ptr<CSampleBase>& sample, int index);

    CWizardHeader* m_pHeader;
    CAnalysisStateInterface* m_pState;
    std::shared_ptr<CAnalysisSamplesData> m_pData;
    std::int16_t m_nPlaceholder = 0;
    std::int32_t m_nAction;
    CStr m_Text;
};

// Wraps the dialog in a new owner and, when it has no window yet, creates it modeless under
// the parent.
std::unique_ptr<CModelessOwner> MakeModelessDialog(CVHFormDialog* dialog, ui::Window* parent);
