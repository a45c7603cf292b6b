#pragma once

#include "report/model/CReportDataItemBase.h"

class CReportHeaderData : public CReportDataItemBase {
public:
    CReportHeaderData();
    ~CReportHeaderData() override;
};
