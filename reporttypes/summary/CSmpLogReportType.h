#pragma once
// The sample-log report kind: one part, the first sample's log as a table. Its one stored flag
// says whether the part is made; it has no options page and no check.

#include "reporttypebase/CReportType.h"

#include <array>
#include <cstdint>

enum ESmpLogReportEnum : int { eSmpLogTable = 0 };

class CSmpLogReportType : public CReportType {
public:
    static constexpr ReportID kReportId = 112;
    static constexpr std::uint16_t kSubsetId = 323;
    static constexpr std::uint8_t kVersion = 2;

    CSmpLogReportType(const CFileSpec& spec, std::int32_t access);
    explicit CSmpLogReportType(CCoordSubset* owner);
    ~CSmpLogReportType() override;

    // The flag to 1.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    // A refused version (0, newer) resets the record as a short body does.
    bool ReadFromStream(std::istream& in) override;
    // 2: the flag; 1: an old report record, then the flag.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    std::uint16_t GetOptionsDialogId() const override { return 0; }
    std::uint16_t HasOptions() const override { return 0; }
    ReportID GetReportId() const override { return kReportId; }
    // The sample-log title: the audited one while user rights are checked.
    CStr GetInteractiveCaptionText() const override;
    CReportTypeBase* Clone(CCoordSubset* owner) const override;
    CStr GetClassName() const override { return u"SmpLogReportType"; }
    CStr GetReportName() const override;
    std::uint16_t GetPartCount() const override { return flags[eSmpLogTable] != 0 ? 1 : 0; }

    // The first data set's sample's log (the list's fallback entry when it is empty); nothing,
    // and `previous` back, for a sample without one.
    CReportDataItemBase* MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                        CReportDataItemBase* previous) override;
    bool Validate(GADList& list) override;
    // False, after the missing-sample error, for an empty list.
    bool DoPlotReport(GADList& list, std::int32_t sampleCount) override;

    std::array<std::int16_t, 1> flags{1};
};

// 3567 for eSmpLogTable, 3433 for anything else.
CStr GetSmpLogReportLabel(int value);

// The member table (class label 3412, one member labelled 3564).
void RegisterSmpLogReportTypeDescriptor();
