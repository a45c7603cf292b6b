#pragma once

#include "report/model/CReportDataItemBase.h"

class CReportTextData : public CReportDataItemBase {
public:
    CReportTextData();
    ~CReportTextData() override;
};
