#pragma once
// The options report kind: one part that lists the settings of the report's first sample, so a
// sample's conditions print beside its results. Its one stored flag is listed with the
// settings and not consulted by the part.

#include "reporttypebase/CReportType.h"

#include <array>
#include <cstdint>

enum OptionsReportEnum : int { eOptionsReportFlag = 0 };

class COptionsReportType : public CReportType {
public:
    static constexpr ReportID kReportId = 101;
    static constexpr std::uint16_t kSubsetId = 305;
    static constexpr std::uint8_t kVersion = 3;

    COptionsReportType(const CFileSpec& spec, std::int32_t access);
    explicit COptionsReportType(CCoordSubset* owner);
    ~COptionsReportType() override;

    // The flag to 1.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    // A refused version (0, newer) resets the record as a short body does.
    bool ReadFromStream(std::istream& in) override;
    // 3: the flag; 2: an old report record, then the flag; 1: the old record and the old name
    // list, then the flag.
    bool ReadBody(std::istream& in) override;
    // The flag alone.
    bool WriteBody(std::ostream& out) const override;

    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    std::uint16_t GetOptionsDialogId() const override { return 0; }
    ReportID GetReportId() const override { return kReportId; }
    CStr GetInteractiveCaptionText() const override;
    CReportTypeBase* Clone(CCoordSubset* owner) const override;
    CStr GetClassName() const override { return u"COptionsReportType"; }
    CStr GetReportName() const override;
    std::uint16_t GetPartCount() const override { return 1; }
    // No options page.
    bool CreateOptionsEditor(ui::Window* parent) override;

    // The first data set's sample's settings (the list's fallback entry when it is empty).
    CReportDataItemBase* MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                        CReportDataItemBase* previous) override;
    bool Validate(GADList& list) override;
    // False, after the missing-sample error, for an empty list.
    bool DoPlotReport(GADList& list, std::int32_t sampleCount) override;

    std::array<std::int16_t, 1> flags{1};
};

// The flag's label: 3567 for eOptionsReportFlag, 3433 for anything else.
CStr GetOptionsReportLabel(int value);

// The member table (class label 3401, one member labelled 3564).
void RegisterOptionsReportTypeDescriptor();
