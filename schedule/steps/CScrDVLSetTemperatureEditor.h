#pragma once
// The set-temperature step's editor: per mantle the set and heat boxes, and the target and ramp
// rate, which apply only while both boxes are checked; the step-wide option box and the three
// buttons that set the flags of all mantles at once.

#include "editor/fields/NVHActionField.h"
#include "schedule/steps/CScrDVLStepEditor.h"

#include <cstdint>

class CScrDVLSetTemperature;

class CScrDVLSetTemperatureEditor : public CScrDVLStepEditor {
public:
    // Enabled while both flags are set.
    struct SEnableIfBothChecked : NVHActionField::SEnableIf {
        SEnableIfBothChecked(const std::uint16_t* first, const std::uint16_t* second)
            : m_pFirst(first), m_pSecond(second) {}
        int Evaluate() override { return *m_pFirst != 0 && *m_pSecond != 0 ? kSetAsExpected : kNotSetButExpected; }
        const std::uint16_t* m_pFirst;
        const std::uint16_t* m_pSecond;
    };

    CScrDVLSetTemperatureEditor(ui::Window* parent, CScrDVLSetTemperature& step, bool editable);

private:
    int OnButton(zEvent* event);

    CScrDVLSetTemperature& m_step;
};
