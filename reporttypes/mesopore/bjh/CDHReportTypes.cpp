/*
 * Supplies the two Dollimore-Heal leaves, adsorption and desorption, and registers their type
 * descriptors. Each constructor hands over to the shared base and then resets and reloads, while
 * the remaining methods answer from resource ids. The pairs differ only in class and ids.
 */
#include "reporttypes/mesopore/bjh/CDHReportTypes.h"

#include "foundation/NMeta.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "resources/ids/BJHEditors.h"

CDHAdReportType::CDHAdReportType(const CFileSpec& spec, std::int32_t access) : CBJHBaseReportType(spec, access, 0) {
    // These run in the leaf's body because a virtual call during the base constructor would not
    // yet reach this class's answers, such as its branch and method.
    Reset();
    Reload();
}

CDHAdReportType::CDHAdReportType(CCoordSubset* owner) : CBJHBaseReportType(owner, 0) {
    Reset();
    Reload();
}

CDHAdReportType::~CDHAdReportType() = default;

// The kind's name id doubles as the pane key, so it must fit in 16 bits.
std::uint16_t CDHAdReportType::GetOptionsPaneKey() const { return res::IDS_DH_KIND_NAME_AD; }

CStr CDHAdReportType::GetInteractiveCaptionText() const { return CStr(res::IDS_DH_DESCRIPTION_AD); }

// Passes on only the owner: the new object starts from the constructor's Reset and Reload, not
// from this one's settings. The caller receives a raw pointer from new.
CReportTypeBase* CDHAdReportType::Clone(CCoordSubset* owner) const { return new CDHAdReportType(owner); }

CStr CDHAdReportType::GetReportName() const { return CStr(res::IDS_DH_REPORT_NAME_AD); }

unsigned CDHAdReportType::GetBranchNameId() const { return res::IDS_DH_BRANCH_AD; }

CDHDesReportType::CDHDesReportType(const CFileSpec& spec, std::int32_t access) : CBJHBaseReportType(spec, access, 0) {
    Reset();
    Reload();
}

CDHDesReportType::CDHDesReportType(CCoordSubset* owner) : CBJHBaseReportType(owner, 0) {
    Reset();
    Reload();
}

CDHDesReportType::~CDHDesReportType() = default;

std::uint16_t CDHDesReportType::GetOptionsPaneKey() const { return res::IDS_DH_KIND_NAME_DES; }

CStr CDHDesReportType::GetInteractiveCaptionText() const { return CStr(res::IDS_DH_DESCRIPTION_DES); }

CReportTypeBase* CDHDesReportType::Clone(CCoordSubset* owner) const { return new CDHDesReportType(owner); }

CStr CDHDesReportType::GetReportName() const { return CStr(res::IDS_DH_REPORT_NAME_DES); }

unsigned CDHDesReportType::GetBranchNameId() const { return res::IDS_DH_BRANCH_DES; }

void RegisterDHReportTypeDescriptors() {
    RegisterTypeDescriptor<CDHAdReportType>(MakeResourceTextSource(res::IDS_DH_CLASS_AD),
                                            {MakeBaseEntry<CDHAdReportType, CBJHBaseReportType>()});
    RegisterTypeDescriptor<CDHDesReportType>(MakeResourceTextSource(res::IDS_DH_CLASS_DES),
                                             {MakeBaseEntry<CDHDesReportType, CBJHBaseReportType>()});
}
