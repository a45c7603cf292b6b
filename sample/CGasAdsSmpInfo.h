#pragma once
// The sample information of a gas-adsorption sample or method file (section 301): the generic
// sample information, three user parameters, and links to the sample's log and tube, which
// the editors use. Also fills itself from the records of older instruments' files.

#include "datafiles/CSampleInformationBase.h"
#include "sample/CUserParameterList.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string_view>

class CContainer;
class CGasAdsSmpInfo;
class CSampleLog;
class CSampleTube;
class CSubEditor;
class CVHEditorBase;
class NewSampleIDControl;

// The information editors live above this library; the sample document installs their makers.
// Each answers whether its editor was made.
struct SSmpInfoEditorFactories {
    // The page of a sample's information; `sample` is the owning sample document.
    std::function<bool(CGasAdsSmpInfo& info, CContainer* container, CCoordSubset* sample)> makeEditor;
    // The page of a method's default information with the method's sample-ID template.
    std::function<bool(CGasAdsSmpInfo& info, CContainer* container, CCoordSubset* method, NewSampleIDControl* numbering)>
        makeDefaultsEditor;
    // The information's part of the simple sample editor, owned by that editor; null when not made.
    std::function<CSubEditor*(CGasAdsSmpInfo& info, CVHEditorBase* simpleEditor)> makeSimpleSubEditor;
};

class CompanionImport;

class CGasAdsSmpInfo : public CSampleInformationBase {
public:
    static constexpr std::uint16_t kSectionId = 301;
    // The layout byte after the base record from version 13 on; from 2 on, versions 13 to 17
    // keep the three masses after the parameters.
    static constexpr std::uint8_t kLayout = 2;

    // Older instruments' records: the gas-data record and the header of the legacy data files.
    // A text ends at its terminating zero or at the next field, whichever comes first.
    struct SGasDataRecord {
        static constexpr std::size_t kUserText2 = 72, kUserText2End = 144;
        static constexpr std::size_t kUserText1 = 8498, kUserText1End = 8520;
        static constexpr std::size_t kMass = 8520;
        static constexpr std::size_t kMinimumSize = kMass + 4;
    };
    struct SLegacyHeader {
        static constexpr std::size_t kKind = 0;
        static constexpr std::size_t kUserText1 = 1, kUserText1End = 42;
        static constexpr std::size_t kUserText3 = 42, kUserText3End = 83;
        static constexpr std::size_t kUserText2 = 83, kUserText2End = 104;
        static constexpr std::size_t kMass = 193;
        static constexpr std::size_t kMinimumSize = kMass + 4;
        static constexpr std::int8_t kKindEntered = 4;
    };

    // Under the sample's document; reads itself from the sample's file (defaults without one).
    explicit CGasAdsSmpInfo(CCoordSubset* sample);
    ~CGasAdsSmpInfo() override;

    std::uint16_t GetSubsetId() const override { return kSectionId; }
    void Reset() override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    void SetSampleLog(std::shared_ptr<CSampleLog> log) { m_sampleLog = std::move(log); }
    const std::shared_ptr<CSampleLog>& GetSampleLog() const { return m_sampleLog; }
    // Not owned: the sample owns its tube section.
    void SetSampleTube(CSampleTube* tube) { m_sampleTube = tube; }
    CSampleTube* GetSampleTube() const { return m_sampleTube; }

    // The information's editors through the installed makers; false (null) without one.
    bool CreateEditor(CContainer* container, CCoordSubset* sample);
    using CCoordSubset::CreateEditor;
    bool CreateDefaultsEditor(CContainer* container, CCoordSubset* method, NewSampleIDControl* numbering);
    CSubEditor* MakeSimpleSubEditor(CVHEditorBase* simpleEditor);
    static void SetEditorFactories(SSmpInfoEditorFactories factories);

    CUserParameterList& GetUserParameters() { return m_userParameters; }
    const CUserParameterList& GetUserParameters() const { return m_userParameters; }

    // Each answers false, changing nothing, when the record is too short for its fields.
    // Field 1 from the text at 8498, field 2 from the text at 72, every backslash of field 3
    // turned into a slash; measured data; the mass the float's absolute value.
    bool FillFromGasDataRecord(std::string_view record);
    // Field 1 the companion file's sample text 1, field 2 its header text B, the notes its sample
    // text 2 (the remark); entered data; its mass.
    void FillFromCompanionFile(const CompanionImport& import);
    // Fields 1, 2, 3 from the texts at 1, 83, 42; entered data when the kind byte is 4; the
    // mass the float as stored.
    bool FillFromLegacyHeader(std::string_view header);
    // As FillFromLegacyHeader with the float's absolute value.
    bool FillFromLegacyHeaderAbs(std::string_view header);
    // The defaults first, then as FillFromLegacyHeaderAbs.
    bool ResetFromLegacyHeader(std::string_view header);

private:
    bool FillFromHeader(std::string_view header, bool absoluteMass);
    void SetImportedMass(double mass);

    std::shared_ptr<CSampleLog> m_sampleLog;
    CSampleTube* m_sampleTube = nullptr;
    CUserParameterList m_userParameters;
};

// Registers the member table of the section (the generic sample information's, and the user
// parameters'); start-up calls it once, after RegisterSampleInformationDescriptors and
// RegisterUserParameterDescriptors.
void RegisterGasAdsSmpInfoDescriptors();
