#pragma once
// The BJH desorption report kind: the desorption branch's pore-size distribution. The base holds
// every operation; this leaf answers its identity and the branch.

#include "reporttypes/mesopore/bjh/CBJHBaseReportType.h"

class CBJHDesReportType : public CBJHBaseReportType {
public:
    static constexpr std::uint16_t kSubsetId = 316;

    CBJHDesReportType(const CFileSpec& spec, std::int32_t access);
    explicit CBJHDesReportType(CCoordSubset* owner);
    ~CBJHDesReportType() override;

    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    ReportID GetReportId() const override { return kBJHDesorptionId; }
    std::uint16_t GetOptionsPaneKey() const override;
    CStr GetInteractiveCaptionText() const override;
    CReportTypeBase* Clone(CCoordSubset* owner) const override;
    CStr GetClassName() const override { return u"CBJHDesReportType"; }
    CStr GetReportName() const override;
    unsigned GetBranchNameId() const override;
    bool IsAdsorptionBranch() const override { return false; }
    bool IsBJHMethod() const override { return true; }
};
