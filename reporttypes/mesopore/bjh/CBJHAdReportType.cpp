/*
 * Fills in what the shared BJH base leaves to a leaf for the adsorption branch: resource ids for
 * its texts, a way to make another object of its kind, and the first load of its settings.
 */
#include "reporttypes/mesopore/bjh/CBJHAdReportType.h"

#include "resources/ids/BJHReport.h"

// Loading waits for the leaf's constructor because ReadBody asks IsBJHMethod, which is pure
// virtual in the base.
CBJHAdReportType::CBJHAdReportType(const CFileSpec& spec, std::int32_t access) : CBJHBaseReportType(spec, access, 0) {
    Reset();
    Reload();
}

CBJHAdReportType::CBJHAdReportType(CCoordSubset* owner) : CBJHBaseReportType(owner, 0) {
    Reset();
    Reload();
}

CBJHAdReportType::~CBJHAdReportType() = default;

std::uint16_t CBJHAdReportType::GetOptionsPaneKey() const { return res::IDS_BJH_KIND_NAME_AD; }

CStr CBJHAdReportType::GetInteractiveCaptionText() const { return CStr(res::IDS_BJH_DESCRIPTION_AD); }

// Only the owner is handed on; this object's current settings are not.
CReportTypeBase* CBJHAdReportType::Clone(CCoordSubset* owner) const { return new CBJHAdReportType(owner); }

CStr CBJHAdReportType::GetReportName() const { return CStr(res::IDS_BJH_REPORT_NAME_AD); }

unsigned CBJHAdReportType::GetBranchNameId() const { return res::IDS_BJH_BRANCH_AD; }
