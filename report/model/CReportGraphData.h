#pragma once

#include "report/model/CReportDataItemBase.h"

class CReportGraphData : public CReportDataItemBase {
public:
    CReportGraphData();
    ~CReportGraphData() override;
};
