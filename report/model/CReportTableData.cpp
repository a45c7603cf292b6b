#include "report/model/CReportTableData.h"

CReportTableData::CReportTableData() = default;
CReportTableData::~CReportTableData() = default;
