#pragma once
// The Dollimore-Heal report kinds: the BJH settings, stream and report with the Dollimore-Heal
// walk. The leaves answer their identity, the branch and the method; the fraction is not theirs.

#include "reporttypes/mesopore/bjh/CBJHBaseReportType.h"

class CDHAdReportType : public CBJHBaseReportType {
public:
    static constexpr std::uint16_t kSubsetId = 331;

    CDHAdReportType(const CFileSpec& spec, std::int32_t access);
    explicit CDHAdReportType(CCoordSubset* owner);
    ~CDHAdReportType() override;

    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    ReportID GetReportId() const override { return kDHAdsorptionId; }
    std::uint16_t GetOptionsPaneKey() const override;
    CStr GetInteractiveCaptionText() const override;
    CReportTypeBase* Clone(CCoordSubset* owner) const override;
    CStr GetClassName() const override { return u"DHAdReportType"; }
    CStr GetReportName() const override;
    unsigned GetBranchNameId() const override;
    bool IsAdsorptionBranch() const override { return true; }
    bool IsBJHMethod() const override { return false; }
};

class CDHDesReportType : public CBJHBaseReportType {
public:
    static constexpr std::uint16_t kSubsetId = 332;

    CDHDesReportType(const CFileSpec& spec, std::int32_t access);
    explicit CDHDesReportType(CCoordSubset* owner);
    ~CDHDesReportType() override;

    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    ReportID GetReportId() const override { return kDHDesorptionId; }
    std::uint16_t GetOptionsPaneKey() const override;
    CStr GetInteractiveCaptionText() const override;
    CReportTypeBase* Clone(CCoordSubset* owner) const override;
    CStr GetClassName() const override { return u"DHDesReportType"; }
    CStr GetReportName() const override;
    unsigned GetBranchNameId() const override;
    bool IsAdsorptionBranch() const override { return false; }
    bool IsBJHMethod() const override { return false; }
};

// The member tables of both Dollimore-Heal leaves (the BJH record's table must stand first).
void RegisterDHReportTypeDescriptors();
