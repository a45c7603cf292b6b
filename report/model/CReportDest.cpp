#include "report/model/CReportDest.h"

CReportDest::CReportDest(std::int16_t kind, std::int16_t copies, const CFileSpec& outputFile, std::int16_t fileType)
    : m_kind(kind), m_copies(copies), m_outputFile(outputFile), m_fileType(fileType) {}
