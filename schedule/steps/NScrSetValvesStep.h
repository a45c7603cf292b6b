#pragma once
// Sets each valve of a configuration to one of two states or leaves it alone. All steps made
// from one prototype share its configuration. The extra item's state is not stored.

#include "schedule/steps/CScrDVLStep.h"
#include "schedule/steps/NScrSetValvesConfig.h"

#include <memory>

namespace NScrSetValves {

class CStep : public CScrDVLStep {
public:
    explicit CStep(std::shared_ptr<const CConfig> config);

    void Reset() override;
    std::uint8_t GetVersion() const override { return m_config->GetVersion(); }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    std::uint16_t GetTypeCode() const override { return m_config->GetTypeCode(); }
    std::unique_ptr<CScrAnlStep> Clone() const override;
    // Needs the step list (for the copy-previous button): Edit keeps the default and opens nothing.
    bool EditAt(ui::Window* parent, bool editable, SScrDataSetList& dataSets, bool isNew,
                const std::unique_ptr<CScrAnlStep>* steps, std::uint16_t position) override;
    CStr GetTypeName() const override { return m_config->GetTypeName(); }
    CStr GetDetails() const override;
    void EmitRecords(CScrScriptDVL& buffer, std::uint16_t messageBase, SScrDataSetList& dataSets) override;

    const std::shared_ptr<const CConfig>& GetConfig() const { return m_config; }
    SScrState& GetState() { return m_state; }
    const SScrState& GetState() const { return m_state; }

private:
    std::shared_ptr<const CConfig> m_config;
    SScrState m_state;
};

} // namespace NScrSetValves
