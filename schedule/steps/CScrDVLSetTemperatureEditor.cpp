/*
 * Binds the controls of six mantles straight to the step's arrays and links each mantle's rate and
 * target to its two boxes. The three buttons bypass the fields: OnButton writes the flags into the
 * step and then refreshes the form. The step is held by reference and must outlive the editor.
 */
#include "schedule/steps/CScrDVLSetTemperatureEditor.h"

#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "resources/ids/Schedule.h"
#include "schedule/steps/CScrDVLSetTemperature.h"

#include <memory>

namespace {
// The first ten constants but the option box and the buttons start blocks of six consecutive
// control ids, one per mantle: the set boxes are 100 to 105 and the heat boxes 106 to 111.
constexpr int kFirstSetBox = 100;
constexpr int kFirstHeatBox = 106;
constexpr int kFirstRateLabel = 112;
constexpr int kFirstRateField = 118;
constexpr int kFirstRateUnit = 124;
constexpr int kFirstTargetLabel = 130;
constexpr int kFirstTargetField = 136;
constexpr int kFirstTargetUnit = 142;
constexpr int kTemperatureOptionBox = 148;
constexpr int kSetAllButton = 149;
constexpr int kSetNoneButton = 150;
constexpr int kSetAllWithoutHeatButton = 151;
} // namespace

CScrDVLSetTemperatureEditor::CScrDVLSetTemperatureEditor(ui::Window* parent, CScrDVLSetTemperature& step,
                                                         bool editable)
    : CScrDVLStepEditor(parent, res::IDD_STEP_SET_TEMPERATURE, editable), m_step(step) {
    TrackDataContainer(step);
    for (int k = 0; k < static_cast<int>(CScrDVLSetTemperature::kMantles); ++k) {
        const auto m = static_cast<std::size_t>(k);
        auto* set = AddTypedField(new CVHCheckField(kFirstSetBox + k, &step.set[m]));
        auto* heat = AddTypedField(new CVHCheckField(kFirstHeatBox + k, &step.heat[m]));
        // The rule reads the two flags through pointers into the step, so it sees changes made by
        // the boxes and by the buttons alike.
        auto both = std::make_shared<SEnableIfBothChecked>(&step.set[m], &step.heat[m]);
        m_Rules.push_back(both);
        CVHField* rate = AddNumericField(kFirstRateField + k, step.rate[m], kFirstRateLabel + k, kFirstRateUnit + k);
        CVHField* target =
            AddNumericField(kFirstTargetField + k, step.target[m], kFirstTargetLabel + k, kFirstTargetUnit + k);
        // Either box can change the outcome, so both fields depend on both boxes through the same
        // rule.
        for (CVHField* field : {rate, target}) {
            set->AddDependent(field, both, false);
            heat->AddDependent(field, both, false);
        }
    }
    AddTypedField(new CVHCheckField(kTemperatureOptionBox, &step.option));
    // The three buttons share one handler, which tells them apart by the event's id.
    for (int id : {kSetAllButton, kSetNoneButton, kSetAllWithoutHeatButton})
        AddButtonField(id)->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, static_cast<std::uint32_t>(id),
                                                         static_cast<std::uint32_t>(id),
                                                         &CScrDVLSetTemperatureEditor::OnButton);
}

// Setting all or none leaves the heat flags as they were; only the third button clears them. An
// unknown id returns on the first pass, before a flag has changed.
int CScrDVLSetTemperatureEditor::OnButton(zEvent* event) {
    for (std::size_t m = 0; m < CScrDVLSetTemperature::kMantles; ++m) {
        switch (static_cast<int>(event->id)) {
        case kSetAllButton: m_step.set[m] = 1; break;
        case kSetNoneButton: m_step.set[m] = 0; break;
        case kSetAllWithoutHeatButton:
            m_step.set[m] = 1;
            m_step.heat[m] = 0;
            break;
        default: return 0;
        }
    }
    // The loop changed the step and not the controls, so the fields have to be brought up to date.
    RefreshFields();
    return 1;
}
