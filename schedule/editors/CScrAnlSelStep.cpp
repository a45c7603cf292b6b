/*
 * Lists the step types whose prototypes accept insertion at the given position and keeps the
 * registry index of the one picked. The constructor filters, sorts, then fills the list box in
 * that order, because list line n stands for the nth entry of m_choices. CanOk uses the same match
 * to turn the selected line back into a registry index.
 */
#include "schedule/editors/CScrAnlSelStep.h"

#include "editor/lists/CVHListBoxField.h"
#include "foundation/CEventServer.h"
#include "platform/ui/Messages.h"
#include "schedule/CScrAnlStep.h"
#include "schedule/SScrStepRegistry.h"

#include <algorithm>

CScrAnlSelStep::CScrAnlSelStep(ui::Window* parent, int kind, std::uint16_t count,
                               const std::unique_ptr<CScrAnlStep>* steps, std::uint16_t position)
    : CVHFormDialog(parent, kTemplate) {
    const SScrStepRegistry& registry = GetScriptStepRegistry(kind);
    for (std::uint16_t i = 0; i < registry.GetPrototypeCount(); ++i)
        if (const CScrAnlStep* prototype = registry.GetPrototype(i); prototype && prototype->CanInsertAt(count, steps, position))
            m_choices.push_back(i);
    // Sorts indices, not prototypes, so the registry keeps its order; types with equal names stay
    // in registry order.
    std::stable_sort(m_choices.begin(), m_choices.end(), [&registry](std::uint16_t a, std::uint16_t b) {
        return registry.GetPrototype(a)->GetTypeName().Compare(registry.GetPrototype(b)->GetTypeName()) < 0;
    });
    m_list = AddTypedField(new CVHListBoxField(kTypeList));
    if (!m_list) return;
    for (std::size_t line = 0; line < m_choices.size(); ++line)
        m_list->AddItem(registry.GetPrototype(m_choices[line])->GetTypeName(), static_cast<std::int32_t>(line), line == 0);
    m_list->GetClickedServer().Subscribe(this, CEventServer::EV_DBLCLICK, 0, 0, &CScrAnlSelStep::OnDoubleClick);
    SetFocusedField(m_list);
}

bool CScrAnlSelStep::CanOk() {
    // A missing list and an empty selection both give -1, which refuses OK and leaves m_chosen as
    // it was.
    const int line = m_list && m_list->Exists() ? static_cast<int>(m_list->SendMessage(ui::LB_GETCURSEL)) : -1;
    if (line < 0 || line >= static_cast<int>(m_choices.size())) return false;
    m_chosen = m_choices[static_cast<std::size_t>(line)];
    return true;
}

int CScrAnlSelStep::OnDoubleClick(zEvent*) {
    OnOkCommand();
    return 1;
}
