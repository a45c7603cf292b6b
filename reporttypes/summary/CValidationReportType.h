#pragma once
// The validation report kind: the user ticks the report kinds of the sample to check; its part
// runs each ticked kind's data checks and lists the outcome, with the details of every kind
// whose checks found problems below the list.

#include "reporttypebase/CReportType.h"

#include <array>
#include <cstdint>

class CValidationReportType : public CReportType {
public:
    static constexpr ReportID kReportId = 122;
    static constexpr std::uint16_t kSubsetId = 330;
    static constexpr std::uint8_t kVersion = 3;
    static constexpr std::uint16_t kOptionsDialogId = 5356;
    // Index i stands for report id 100 + i.
    enum ESel : int { eFirstSel = 0, eSelCount = 22 };

    CValidationReportType(const CFileSpec& spec, std::int32_t access);
    explicit CValidationReportType(CCoordSubset* owner);
    ~CValidationReportType() override;

    // The isotherm (102) and BET (103) flags set, the rest clear.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    bool ReadFromStream(std::istream& in) override;
    // 3: the 22 flags; 2: an old report record, then the 22 flags; 1: the old record and the
    // first 20 flags (the two Dollimore-Heal flags cleared).
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    std::uint16_t GetOptionsDialogId() const override { return kOptionsDialogId; }
    ReportID GetReportId() const override { return kReportId; }
    CStr GetInteractiveCaptionText() const override;
    CReportTypeBase* Clone(CCoordSubset* owner) const override;
    CStr GetClassName() const override { return u"CValidationReportType"; }
    CStr GetReportName() const override;
    std::uint16_t GetPartCount() const override { return 1; }
    bool CreateOptionsEditor(ui::Window* parent) override;
    // One yes/no row a kind the part can walk, in the listing's order.
    CReportDataItemBase* AppendOptionsItems(CReportPageData* page, std::int32_t value, const CBaseReport* context,
                                            CReportDataItemBase* previous) override;
    // The heading, the result table of the ticked kinds' checks and the details of those that
    // found problems; a notice when no kind the part walks is ticked.
    CReportDataItemBase* MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                        CReportDataItemBase* previous) override;
    bool Validate(GADList& list) override;
    bool DoPlotReport(GADList& list, std::int32_t sampleCount) override;

    // Whether the kind of `reportId` is ticked; false for a kind without checks to run.
    bool IsSelected(ReportID reportId) const;
    // Whether the part walks the kind of `reportId`.
    static bool IsWalked(ReportID reportId);

    std::array<std::int16_t, eSelCount> flags{};
};

// 3400 + value for 0 to 21, 3433 for anything else.
CStr GetValidationSelLabel(int value);

// The member table (class label 3422, one member labelled 3564).
void RegisterValidationReportTypeDescriptor();
// Lets every kind ask a sample's validation kind whether it is ticked.
void InstallValidationCheck();
