/*
 * Edits a store recording in place: the fields write into the step itself, while a copy taken
 * before they are created serves to undo the changes. The base class drives the data-set handling
 * and calls the two functions given to HandleDataSet, one to test for a selection before OK and
 * one to restore on Cancel.
 */
#include "schedule/steps/CScrDVLStoreRecordingEdit.h"

#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHEditField.h"
#include "editor/fields/CVHTextEditField.h"
#include "resources/ids/Schedule.h"
#include "schedule/steps/CScrDVLStoreRecording.h"

namespace {

constexpr int kStoreRecordingNameField = 179;
// Box ids run on with the parameter number: parameter 0 has box 181 and parameter 10 has 191,
// directly before the boxes of 17 to 19.
constexpr int kStoreFirstParameterBox = 181;
constexpr std::uint32_t kBoxedParameters = 11;  // 0 to 10; 11 to 16 have no box
constexpr int kStoreClearAllButton = 201;

// Parameters 17, 18, 19: their box, label text field and the field's label control.
struct SEntered {
    std::uint32_t parameter;
    int box;
    int text;
    int label;
};
constexpr SEntered kEntered[] = {{17, 192, 195, 198}, {18, 193, 196, 199}, {19, 194, 197, 200}};

} // namespace

CScrDVLStoreRecordingEdit::CScrDVLStoreRecordingEdit(ui::Window* parent, CScrDVLStoreRecording& step, bool editable,
                                                     SScrDataSetList& dataSets, bool isNew)
    : CScrDVLStepEditor(parent, res::IDD_STEP_STORE_RECORDING, editable), m_step(step),
      m_pCopy(std::make_unique<CScrDVLStoreRecording>(step)) {
    HandleDataSet(
        step, dataSets, isNew, [this] { return m_step.GetData().HasSelection(); },
        [this] {
            // The labels lie outside the recorded data, so assigning the selection does not bring
            // them back; each is copied separately.
            m_step.GetData().AssignSelection(m_pCopy->GetData());
            for (const SEntered& e : kEntered) {
                const auto parameter = static_cast<int>(e.parameter);
                m_step.SetLabel(parameter, m_pCopy->GetFieldText(parameter));
            }
        });
    step.GetData().AddFields(*this, kStoreRecordingNameField, kStoreFirstParameterBox, kBoxedParameters);
    // These three parameters need a box, a text field and a link between them, so they are added
    // one at a time and not by AddFields.
    for (const SEntered& e : kEntered) {
        CVHCheckField* box = step.GetData().AddParameterField(*this, e.box, e.parameter);
        CVHTextEditField* label = AddTextEditField(step.LabelText(static_cast<int>(e.parameter)), 0,
                                                   CVHEditField::kDefaultTextStyle, e.text, e.label);
        // The label can be edited only while its parameter is selected.
        if (box && label) box->EnableWhenChecked(label, false);
    }
    AddButtonField(kStoreClearAllButton)
        ->GetClickedServer()
        .Subscribe(this, CEventServer::EV_CLICK, kStoreClearAllButton, kStoreClearAllButton,
                   &CScrDVLStoreRecordingEdit::OnClearAll);
}

// Defined here because destroying the unique_ptr needs the complete step type, which the header
// only declares.
CScrDVLStoreRecordingEdit::~CScrDVLStoreRecordingEdit() = default;

// Clears the selection in the step and then refreshes the form to match. The label texts are not
// touched.
int CScrDVLStoreRecordingEdit::OnClearAll(zEvent*) {
    m_step.GetData().ClearSelection();
    RefreshFields();
    return 1;
}
