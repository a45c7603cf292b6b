/*
 * Edits a record start in place, with fields bound to its name, flags and interval. HandleDataSet
 * gets two callbacks: one tells whether any parameter is selected, the other puts the values back
 * from m_pCopy. That copy is made before any field exists, so it holds the values from before the
 * edit.
 */
#include "schedule/steps/CScrDVLRecordStartEdit.h"

#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "resources/ids/Schedule.h"
#include "schedule/steps/CScrDVLRecordStart.h"

namespace {

constexpr int kRecordStartNameField = 179;
constexpr int kIntervalField = 180;
constexpr int kFirstParameterBox = 181;
constexpr int kClearAllButton = 201;

// A plain number of seconds, no unit: 6 wide, 2 decimals.
const TNumericDesc<double>& IntervalDesc() {
    // Six characters are just enough for the upper limit, 999.99.
    static const SNumberStyle style{6, 2, NOTATION_FIXED, 0.0, 0.0, 0};
    static const TNumericDesc<double> desc{SNumericFormat(GetNoUnits(), style, style), 0.01, 999.99, 1.0};
    return desc;
}

} // namespace

CScrDVLRecordStartEdit::CScrDVLRecordStartEdit(ui::Window* parent, CScrDVLRecordStart& step, bool editable,
                                               SScrDataSetList& dataSets, bool isNew)
    : CScrDVLStepEditor(parent, res::IDD_STEP_RECORD_START, editable), m_step(step),
      m_pCopy(std::make_unique<CScrDVLRecordStart>(step)) {
    HandleDataSet(
        step, dataSets, isNew, [this] { return m_step.GetData().HasSelection(); },
        [this] {
            // AssignSelection covers the name and flags only, so the interval is restored
            // separately.
            m_step.GetData().AssignSelection(m_pCopy->GetData());
            m_step.SetInterval(m_pCopy->GetInterval());
        });
    // The 0 asks for all parameters, which gives the boxes ids 181 to 191.
    step.GetData().AddFields(*this, kRecordStartNameField, kFirstParameterBox, 0);
    AddTypedField(new CVHNumericEditField(kIntervalField, &step.IntervalValue(), IntervalDesc()));
    AddButtonField(kClearAllButton)
        ->GetClickedServer()
        .Subscribe(this, CEventServer::EV_CLICK, kClearAllButton, kClearAllButton, &CScrDVLRecordStartEdit::OnClearAll);
}

// Defined here because the unique_ptr needs the complete CScrDVLRecordStart to delete it.
CScrDVLRecordStartEdit::~CScrDVLRecordStartEdit() = default;

int CScrDVLRecordStartEdit::OnClearAll(zEvent*) {
    m_step.GetData().ClearSelection();
    // The flags were changed behind the check boxes, so the fields have to be refreshed to show
    // it.
    RefreshFields();
    return 1;
}
