#include "report/model/CReportHeaderData.h"

CReportHeaderData::CReportHeaderData() = default;
CReportHeaderData::~CReportHeaderData() = default;
