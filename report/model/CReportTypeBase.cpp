#include "report/model/CReportTypeBase.h"

#include "foundation/COptionKeyNotify.h"

CReportTypeBase::CReportTypeBase(int optionFlag) : m_optionFlag(optionFlag) {}

CReportTypeBase::CReportTypeBase(const CFileSpec& spec, std::int32_t mode, int optionFlag)
    : CCoordSubset(spec, mode, 0), m_optionFlag(optionFlag) {}

CReportTypeBase::CReportTypeBase(CCoordSubset* parent, int optionFlag) : CCoordSubset(parent), m_optionFlag(optionFlag) {}

CReportTypeBase::~CReportTypeBase() = default;

CStr CReportTypeBase::GetInteractiveCaption(int index) const {
    (void)index;
    return GetInteractiveCaptionText();
}

bool CReportTypeBase::IsAvailable() const {
    // A flag position outside the table would stop the program: such a report is never offered.
    if (m_optionFlag < 0 || m_optionFlag >= OPTION_FLAG_COUNT) return false;
    return GetOptionFlag(m_optionFlag) != 0;
}
