/*
 * Ties the step to the script's shared list of data sets, where a set is found by name and counts
 * its users. CheckData tells whether the step can share a set, and AttachData joins it without
 * repeating that test.
 */
#include "schedule/steps/CScrDVLMeasureOutgasLeak.h"

#include "schedule/SScrDataSetList.h"
#include "schedule/steps/CScrDVLMeasureOutgasLeakEditor.h"

std::unique_ptr<CScrAnlStep> CScrDVLMeasureOutgasLeak::Clone() const {
    return std::make_unique<CScrDVLMeasureOutgasLeak>(*this);
}

void CScrDVLMeasureOutgasLeak::AttachData(SScrDataSetList& dataSets) {
    if (SScrDataSet* set = dataSets.Find(dataSetName)) {
        ++set->useCount;
        return;
    }
    // The new set gets {3} with the source flag, else {2}.
    dataSets.Add(dataSetName)->parameters = {GetParameter()};
}

// Finds the set by the current name, so a rename must come after the detach.
void CScrDVLMeasureOutgasLeak::DetachData(SScrDataSetList& dataSets) {
    if (SScrDataSet* set = dataSets.Find(dataSetName)) set->Release();
}

// With source 1, a set holding {2} fails, because GetParameter gives 3.
bool CScrDVLMeasureOutgasLeak::CheckData(const SScrDataSetList& dataSets) const {
    const SScrDataSet* set = dataSets.Find(dataSetName);
    return set == nullptr || (set->parameters.size() == 1 && set->parameters[0] == GetParameter());
}

bool CScrDVLMeasureOutgasLeak::Edit(ui::Window* parent, bool editable, SScrDataSetList& dataSets, bool isNew) {
    CScrDVLMeasureOutgasLeakEditor editor(parent, *this, editable, dataSets, isNew);
    return editor.RunModal();
}
