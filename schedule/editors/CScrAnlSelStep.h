#pragma once
// The step-choice dialog: the step types of the kind that may be inserted at a position, by
// name; OK (or a double click on a line) answers the chosen type's prototype index.

#include "editor/fields/CVHFormDialog.h"

#include <cstdint>
#include <memory>
#include <vector>

class CScrAnlStep;
class CVHListBoxField;
struct zEvent;

class CScrAnlSelStep : public CVHFormDialog {
public:
    static constexpr int kTemplate = 1123;
    static constexpr int kTypeList = 1510;

    CScrAnlSelStep(ui::Window* parent, int kind, std::uint16_t count, const std::unique_ptr<CScrAnlStep>* steps,
                   std::uint16_t position);

    // The insertable prototypes' indices, sorted by type name.
    const std::vector<std::uint16_t>& GetChoices() const { return m_choices; }
    // The chosen prototype index after OK, -1 before.
    int GetChosen() const { return m_chosen; }
    bool CanOk() override;

private:
    int OnDoubleClick(zEvent*);

    std::vector<std::uint16_t> m_choices;
    int m_chosen = -1;
    CVHListBoxField* m_list = nullptr;
};
