#pragma once
// The BJH adsorption report kind: the adsorption branch's pore-size distribution. The base holds
// every operation; this leaf answers its identity and the branch.

#include "reporttypes/mesopore/bjh/CBJHBaseReportType.h"

class CBJHAdReportType : public CBJHBaseReportType {
public:
    static constexpr std::uint16_t kSubsetId = 315;

    CBJHAdReportType(const CFileSpec& spec, std::int32_t access);
    explicit CBJHAdReportType(CCoordSubset* owner);
    ~CBJHAdReportType() override;

    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    ReportID GetReportId() const override { return kBJHAdsorptionId; }
    std::uint16_t GetOptionsPaneKey() const override;
    CStr GetInteractiveCaptionText() const override;
    CReportTypeBase* Clone(CCoordSubset* owner) const override;
    CStr GetClassName() const override { return u"CBJHAdReportType"; }
    CStr GetReportName() const override;
    unsigned GetBranchNameId() const override;
    bool IsAdsorptionBranch() const override { return true; }
    bool IsBJHMethod() const override { return true; }
};
