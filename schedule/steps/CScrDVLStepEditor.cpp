#include "schedule/steps/CScrDVLStepEditor.h"

#include "editor/fields/CVHNumericEditField.h"
#include "foundation/LogDispatch.h"
#include "resources/ids/Schedule.h"
#include "schedule/CScrAnlStep.h"

CScrDVLStepEditor::CScrDVLStepEditor(ui::Window* parent, unsigned templateId, bool editable)
    : CMessageFormDlg(parent, static_cast<int>(templateId), !editable), m_bEditable(editable) {}

CScrDVLStepEditor::~CScrDVLStepEditor() {
    // Closed without OK or Cancel: the list must not lose the step's set. (The restore belongs
    // to the derived editor, whose members are gone by now.)
    if (m_bDetached && m_pStep) m_pStep->AttachData(*m_pDataSets);
}

CVHNumericEditField* CScrDVLStepEditor::AddNumericField(int controlId, TFormattedNumeric<double>& value, int labelId,
                                                        int unitId) {
    return AddTypedField(CreateNumericEditField(controlId, &value, labelId, unitId).release());
}

void CScrDVLStepEditor::HandleDataSet(CScrAnlStep& step, SScrDataSetList& dataSets, bool isNew,
                                      std::function<bool()> hasSelection, std::function<void()> restore) {
    m_pStep = &step;
    m_pDataSets = &dataSets;
    m_bNew = isNew;
    m_HasSelection = std::move(hasSelection);
    m_Restore = std::move(restore);
    // After the framework restored what it tracks.
    SetOnCancel([this] { PutBack(); });
}

bool CScrDVLStepEditor::OnInitDialog() {
    // Detached only once the dialog is really open, so a run that fails changes nothing.
    if (m_pStep && !m_bNew && !m_bDetached) {
        m_pStep->DetachData(*m_pDataSets);
        m_bDetached = true;
    }
    return CMessageFormDlg::OnInitDialog();
}

// A disabled OK can still be reached by Enter: a view-only editor never ends with OK.
bool CScrDVLStepEditor::CanOk() {
    if (!m_bEditable || !CMessageFormDlg::CanOk()) return false;
    if (!m_pStep) return true;
    if (m_HasSelection && !m_HasSelection()) {
        ShowMessageId(res::IDS_STEP_NEEDS_PARAMETER, this, 2);
        return false;
    }
    if (!m_pStep->CheckData(*m_pDataSets)) {
        ShowMessageId(res::IDS_STEP_DATASET_DIFFERS, this, 2);
        return false;
    }
    m_pStep->AttachData(*m_pDataSets);
    m_bDetached = false;
    return true;
}

void CScrDVLStepEditor::PutBack() {
    if (m_Restore) m_Restore();
    if (m_bDetached && m_pStep) m_pStep->AttachData(*m_pDataSets);
    m_bDetached = false;
}
