#pragma once
// A report definition stored as a section of a sample or method file. Report types derive from
// it; report lists own them.

#include "datafiles/CCoordSubset.h"
#include "report/model/CReport.h"
#include "report/model/SReportResults.h"

#include <cstdint>

class CPressureRange;

class CReportTypeBase : public CCoordSubset, public CReport {
public:
    // `optionFlag` names the global option flag that makes the report type available.
    explicit CReportTypeBase(int optionFlag);
    // The section in the document file of `spec` (report-type prototypes); not open until the
    // most derived constructor reloads it.
    CReportTypeBase(const CFileSpec& spec, std::int32_t mode, int optionFlag);
    CReportTypeBase(CCoordSubset* parent, int optionFlag);
    ~CReportTypeBase() override;

    virtual std::uint16_t GetOptionsDialogId() const = 0;
    virtual std::uint16_t GetOptionsPaneKey() const { return GetOptionsDialogId(); }
    virtual ReportID GetReportId() const = 0;
    virtual CStr GetInteractiveCaptionText() const = 0;
    // Whether the report works on a chosen selection of pressure points.
    virtual bool UsesPointSelection() const { return false; }
    // The pressures the report works on; none unless the kind keeps a range.
    virtual CPressureRange* GetPressureRange() { return nullptr; }
    // A new report type of the same class and settings under `owner`; null when it fails.
    virtual CReportTypeBase* Clone(CCoordSubset* owner) const = 0;

    std::uint16_t HasOptions() const override { return 1; }
    CStr GetInteractiveCaption(int index) const override;

    // Told that an old (version-1) report-options record selected the report type.
    virtual void MarkSelectedInLegacyOptions(bool selected) { (void)selected; }
    // While its option flag is set.
    bool IsAvailable() const;
    int GetOptionFlagIndex() const { return m_optionFlag; }

private:
    int m_optionFlag;
};
