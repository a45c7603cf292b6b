#include "report/model/CReportGraphData.h"

CReportGraphData::CReportGraphData() = default;
CReportGraphData::~CReportGraphData() = default;
