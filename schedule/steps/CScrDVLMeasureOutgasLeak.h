#pragma once
// The registry's measure-outgas-or-leak type: its data set holds the one parameter its source
// flag selects, so two steps naming one set must agree on the source.

#include "schedule/steps/CScrDVLMeasureOutgasLeakBase.h"

class CScrDVLMeasureOutgasLeak : public CScrDVLMeasureOutgasLeakBase {
public:
    std::unique_ptr<CScrAnlStep> Clone() const override;
    bool Edit(ui::Window* parent, bool editable, SScrDataSetList& dataSets, bool isNew) override;
    void AttachData(SScrDataSetList& dataSets) override;
    void DetachData(SScrDataSetList& dataSets) override;
    bool CheckData(const SScrDataSetList& dataSets) const override;
    CStr GetDataSetName() const override { return dataSetName; }
};
