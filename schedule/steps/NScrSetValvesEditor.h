#pragma once
// The generic set-valves editor: one three-button radio group per valve of the configuration
// (and one for the extra item when the step has it) over a working copy of the step's state,
// written back only on OK; buttons set every valve at once or copy the previous step.

#include "editor/fields/CVHFormDialog.h"
#include "schedule/steps/NScrSetValvesConfig.h"

#include <optional>

struct zEvent;

namespace NScrSetValves {

class CEditor : public CVHFormDialog {
public:
    CEditor(const CConfig& config, SScrState& state, std::optional<SScrState> previous, ui::Window* parent,
            bool editable);

    bool CanOk() override;
    const SScrState& GetWorkingState() const { return m_copy; }

private:
    int OnButton(zEvent* event);
    void SetAll(EValveState state);

    const CConfig& m_config;
    SScrState& m_state;
    SScrState m_copy;
    std::optional<SScrState> m_previous;
    bool m_bEditable;
};

} // namespace NScrSetValves
