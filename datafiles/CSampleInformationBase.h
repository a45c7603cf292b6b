#pragma once
// The section of a sample document that describes the sample to people: four user fields with
// their labels (field 1 is the description), the mass part, notes, where the collected data
// come from. Concrete sections give the section id and append their own fields after this
// record.

#include "datafiles/CCoordSubset.h"
#include "datafiles/CSampleMass.h"
#include "foundation/CStr.h"
#include "foundation/NMeta.h"

#include <array>
#include <cstdint>
#include <functional>

enum CollectedDataType : std::int16_t { Measured = 0, Entered = 1 };

// The name of a collected-data type; the no-value text for any other number.
CStr CollectedDataTypeText(const std::int16_t& type);

class CSampleInformationBase : public CCoordSubset {
public:
    explicit CSampleInformationBase(CCoordSubset* sample);

    void Reset() override;
    std::uint8_t GetVersion() const override { return 19; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    // The data object's comment is the sample description.
    const CStr& GetComment() const override { return userValue[1]; }
    void SetComment(const CStr& text) override { userValue[1] = text; }

    // Fields 1 to 4; any other number gives the shared empty text.
    const CStr& GetUserValue(std::int16_t k) const;
    const CStr& GetUserLabel(std::int16_t k) const;
    // 0 for field 1, the flag for 2 to 4, 1 for any other number.
    std::int16_t IsUserFieldHidden(std::int16_t k) const;
    // Fields 1 to 3 only: field 4 is not set this way.
    void SetUserValue(std::int16_t k, const CStr& text);
    // Replaces "$" by the sample ID in user field k, 1 to 3.
    void FillIdPlaceholder(std::int16_t k, const CStr& id);
    const DSampleMass& GetSampleMass() const { return massInfo.sampleMass; }
    // The count and the confirmation flag of the kinds that keep them (the analysis-samples
    // panel shows them); 0 and not set here.
    virtual std::uint32_t GetRunCount() const { return 0; }
    virtual bool IsConfirmFlagSet() const { return false; }
    // The information's rows in the sample report, by the builder start-up installs (the report
    // builders live above the report model); without one the result item comes back unchanged.
    CReportDataItemBase* AddReportRows(CReportPageData* page, std::int32_t id, const CBaseReport* reportData,
                                       CReportDataItemBase* resultItem) override;
    using ReportRowsBuilder = std::function<CReportDataItemBase*(const CSampleInformationBase& information,
                                                                 CReportPageData* page, const CBaseReport* reportData,
                                                                 CReportDataItemBase* resultItem)>;
    static void SetReportRowsBuilder(ReportRowsBuilder builder);

    std::int16_t optionNumber = 0;
    std::int16_t collectedDataType = Measured;
    std::int16_t userField2Hidden = 0;
    std::int16_t userField3Hidden = 0;
    std::int16_t userField4Hidden = 1;
    // Index 0 is unused so that the fields keep their numbers.
    std::array<CStr, 5> userValue;
    std::array<CStr, 5> userLabel;
    CStr notes;
    CStr shortCode;
    CStr sourceDescription;
    CSampleMass massInfo;

private:
    bool ReadLegacy(std::istream& in, std::uint8_t version);
};

// Describes user field k: its value, labelled with the user's label (the companion member) or,
// when that is empty, with "User field k".
NMeta::Describer DescribeUserField(std::int16_t k);

// Registers the member tables of the sample information and its mass part; start-up calls it.
void RegisterSampleInformationDescriptors();

// Report-header texts of the sample report. The program's title without the first occurrence
// of the text the report leaves out (string 2557).
CStr GetReportProgramTitle(const CStr& title);
// The program's title, as the application object makes it its name (main window, message boxes,
// the program line of report headers): the product's name and version in the title format.
CStr GetProgramTitle();
// The application name stored with the object's file (attribute 8), or its title (attribute 0)
// when that is empty; empty without a file.
CStr GetApplicationNameOrTitle(const CCoordSubset& object);
