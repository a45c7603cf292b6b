#include "report/model/CReportTextData.h"

CReportTextData::CReportTextData() = default;
CReportTextData::~CReportTextData() = default;
