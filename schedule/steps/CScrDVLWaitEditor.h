#pragma once
// The wait step's editor: the wait type and the settings of every wait type, each enabled only
// while a wait type that uses it is chosen. Settings of the other types keep their values.

#include "editor/fields/NVHActionField.h"
#include "schedule/steps/CScrDVLStepEditor.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class CScrDVLWait;

class CScrDVLWaitEditor : public CScrDVLStepEditor {
public:
    // Enabled while the wait type is one of a list.
    struct SEnableIfWaitType : NVHActionField::SEnableIf {
        SEnableIfWaitType(const std::uint16_t* waitType, std::initializer_list<std::uint16_t> types)
            : m_pWaitType(waitType), m_Types(types) {}
        int Evaluate() override;
        const std::uint16_t* m_pWaitType;
        std::vector<std::uint16_t> m_Types;
    };

    CScrDVLWaitEditor(ui::Window* parent, CScrDVLWait& step, bool editable);
};
