#pragma once

#include "report/model/CReportDataItemBase.h"

class CReportTableData : public CReportDataItemBase {
public:
    CReportTableData();
    ~CReportTableData() override;
};
