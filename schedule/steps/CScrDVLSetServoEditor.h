#pragma once
// The set-servo step's editor: the mode, the target, the rate-limit box and the limited
// evacuation's rate and time, which apply only while the servo controls and the box is checked.

#include "editor/fields/NVHActionField.h"
#include "schedule/steps/CScrDVLStepEditor.h"

#include <cstdint>

class CScrDVLSetServo;

class CScrDVLSetServoEditor : public CScrDVLStepEditor {
public:
    // Enabled while the mode is 0 (control) and the flag is set.
    struct SEnableIfControlled : NVHActionField::SEnableIf {
        SEnableIfControlled(const std::uint16_t* mode, const std::uint16_t* flag) : m_pMode(mode), m_pFlag(flag) {}
        int Evaluate() override { return *m_pMode == 0 && *m_pFlag != 0 ? kSetAsExpected : kNotSetButExpected; }
        const std::uint16_t* m_pMode;
        const std::uint16_t* m_pFlag;
    };

    CScrDVLSetServoEditor(ui::Window* parent, CScrDVLSetServo& step, bool editable);
};
