#include "foundation/CUnitSelection.h"

#include <set>

namespace {

// Live selections by address. Never destroyed: selections held by other statics may leave it
// during exit after a function-local registry would be gone.
std::set<CUnitSelection*>& Registry() {
    static auto* registry = new std::set<CUnitSelection*>;
    return *registry;
}

} // namespace

std::shared_ptr<CUnitSelection> CUnitSelection::Create(const CStr& name, const std::vector<NBaseUnit::SChoice>& choices) {
    std::shared_ptr<CUnitSelection> selection(new CUnitSelection(name, choices));
    Registry().insert(selection.get());
    return selection;
}

CUnitSelection::CUnitSelection(const CStr& name, const std::vector<NBaseUnit::SChoice>& choices)
    : m_name(name), m_current(choices.empty() ? 0 : choices.front().identifier), m_choices(choices) {}

CUnitSelection::~CUnitSelection() {
    Registry().erase(this);
}

CStr CUnitSelection::GetChoiceLabel() const {
    for (const auto& choice : m_choices)
        if (choice.identifier == m_current) return LoadUnitText(choice.labelText);
    return CStr();
}

void CUnitSelection::SelectByLabel(const CStr& text) {
    for (const auto& choice : m_choices) {
        if (LoadUnitText(choice.labelText) == text) {
            m_current = choice.identifier;
            return;
        }
    }
}

void ForEachUnitSelection(const CStr& argument,
                          const std::function<void(const CStr&, std::shared_ptr<CUnitSelection>)>& step) {
    // A copy, so that a step may make or drop selections without spoiling the walk.
    std::vector<std::shared_ptr<CUnitSelection>> live;
    for (auto* selection : Registry()) {
        // A selection whose last owner is letting go is still listed until its destructor runs.
        if (auto shared = selection->weak_from_this().lock()) live.push_back(std::move(shared));
    }
    for (auto& selection : live) step(argument, selection);
}

namespace {

std::vector<SUnitDialogRow>& DialogRows() {
    static auto* rows = new std::vector<SUnitDialogRow>;
    return *rows;
}

} // namespace

const std::vector<SUnitDialogRow>& GetUnitDialogRows() {
    return DialogRows();
}

void SetUnitDialogRows(const std::vector<SUnitDialogRow>& rows) {
    DialogRows() = rows;
}

ScopedUnitChoices::ScopedUnitChoices() {
    ForEachUnitSelection(CStr(), [this](const CStr&, std::shared_ptr<CUnitSelection> selection) {
        m_saved.emplace_back(selection, selection->GetCurrent());
    });
}

ScopedUnitChoices::~ScopedUnitChoices() {
    ForEachUnitSelection(CStr(), [this](const CStr&, std::shared_ptr<CUnitSelection> selection) {
        for (auto& [weak, current] : m_saved) {
            if (weak.lock() == selection) {
                selection->SetCurrent(current);
                return;
            }
        }
        const auto& choices = selection->GetChoices();
        selection->SetCurrent(choices.empty() ? 0 : choices.front().identifier);
    });
}
