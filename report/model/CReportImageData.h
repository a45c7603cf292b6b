#pragma once

#include "report/model/CReportDataItemBase.h"

class CReportImageData : public CReportDataItemBase {
public:
    CReportImageData();
    ~CReportImageData() override;
};
