/*
 * Builds the BJH desorption kind on the shared base, and answers its texts and clones from
 * resource ids.
 */
#include "reporttypes/mesopore/bjh/CBJHDesReportType.h"

#include "resources/ids/BJHReport.h"

CBJHDesReportType::CBJHDesReportType(const CFileSpec& spec, std::int32_t access) : CBJHBaseReportType(spec, access, 0) {
    // Virtual calls made inside Reset and Reload reach this class's overrides only once the base
    // constructor has finished, so both stand in the leaf.
    Reset();
    Reload();
}

CBJHDesReportType::CBJHDesReportType(CCoordSubset* owner) : CBJHBaseReportType(owner, 0) {
    Reset();
    Reload();
}

CBJHDesReportType::~CBJHDesReportType() = default;

std::uint16_t CBJHDesReportType::GetOptionsPaneKey() const { return res::IDS_BJH_KIND_NAME_DES; }

CStr CBJHDesReportType::GetInteractiveCaptionText() const { return CStr(res::IDS_BJH_DESCRIPTION_DES); }

CReportTypeBase* CBJHDesReportType::Clone(CCoordSubset* owner) const { return new CBJHDesReportType(owner); }

CStr CBJHDesReportType::GetReportName() const { return CStr(res::IDS_BJH_REPORT_NAME_DES); }

unsigned CBJHDesReportType::GetBranchNameId() const { return res::IDS_BJH_BRANCH_DES; }
