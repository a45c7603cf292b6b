#include "report/model/CReportImageData.h"

CReportImageData::CReportImageData() = default;
CReportImageData::~CReportImageData() = default;
