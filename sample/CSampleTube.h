#pragma once
// The sample tube as a section of a sample or method file (id 1021) and as a "*.STB" document
// of its own: one tube record, saved with document attributes when it stands alone.

#include "datafiles/CCoordSubset.h"
#include "sample/CSampleTubeData.h"

#include <cstdint>
#include <functional>
#include <memory>

class CAnalysisSamplesData;
class CContainer;
class CReportDataItemBase;
class CReportPageData;
class CSubEditor;
class CVHEditor;
class CVHFieldContainerBase;
class CSampleTube;

// Where a tube file picker finds its tube when it is chosen: the sample at `index` of an
// analysis's sample list. Without a list the picker keeps the tube it was made for.
struct SSampleTubeOwnerLookup {
    std::shared_ptr<CAnalysisSamplesData> samples;
    unsigned index = 0;
};

// The tube editors live above this library; the sample document installs their makers.
struct SSampleTubeEditorFactories {
    // The full editor of the tube as a page of `container`; null when it cannot be made.
    std::function<CVHEditor*(CSampleTube& tube, CContainer* container)> makeEditor;
    // The tube file picker at `controlId` of `host`, which owns it; null when not made.
    std::function<CSubEditor*(CSampleTube& tube, CVHFieldContainerBase* host, std::int32_t controlId,
                              const SSampleTubeOwnerLookup& lookup)>
        makeNoviceSubEditor;
};

class CSampleTube : public CCoordSubset {
public:
    static constexpr std::uint16_t kSectionId = 1021;
    static constexpr std::uint16_t kTemplateTypeZero = 5240;
    static constexpr std::uint16_t kTemplateTypeTwo = 5320;
    static constexpr std::uint16_t kTemplateSystemTubes = 5322;
    static constexpr std::uint16_t kTemplateOther = 5323;

    // A section of the sample's document; reads itself from the sample's file.
    explicit CSampleTube(CCoordSubset* parent);
    // A tube document on its file; reads itself from the file.
    CSampleTube(const CFileSpec& spec, std::int32_t mode);
    ~CSampleTube() override;

    std::uint16_t GetSubsetId() const override { return kSectionId; }
    // The section in the low 16 bits; a document also stores its attributes, whose answer
    // goes into the high 16 bits. A section that was not written answers 0 whatever the
    // attributes did.
    int SaveToFile(CSubsetFile* file) override;
    const CStr& GetComment() const override { return m_data->m_name; }
    void SetComment(const CStr& text) override { m_data->m_name = text; }

    // The sample report's table of the tube on the page, placed below `previous`; answers it.
    // Without `freeSpaces` the tube's entered free spaces are left out: the sample's settings
    // list them where an analysis takes them from, which is the tube only for free space from
    // tube data.
    CReportDataItemBase* AddReportLines(CReportPageData* page, CReportDataItemBase* previous,
                                        bool freeSpaces = true) const;
    // The tube file picker, handed to `host`; null without a host or an installed maker.
    CSubEditor* AddNoviceSubEditor(CVHFieldContainerBase* host, std::int32_t controlId,
                                   const SSampleTubeOwnerLookup& lookup = {});
    // The full tube editor in `parent`, which must be an editor container; null otherwise.
    CVHEditor* CreateEditor(ui::Window* parent) override;
    int CreateEditors(CContainer* container) override;
    static void SetEditorFactories(SSampleTubeEditorFactories factories);
    // The dialog template of the tube editor, by tube type and feature 8208.
    std::uint16_t GetEditorTemplate() const;

    void Reset() override { m_data->Reset(); }
    std::uint8_t GetVersion() const override { return 1; }
    bool ReadBody(std::istream& in) override { return m_data->ReadFromStream(in); }
    bool WriteBody(std::ostream& out) const override { return m_data->WriteToStream(out); }

    CSampleTubeData& GetData() { return *m_data; }
    const CSampleTubeData& GetData() const { return *m_data; }

private:
    std::unique_ptr<CSampleTubeData> m_data;
};

// The factory of data-object type 1021: a tube document for the file.
CCoordSubset* CreateSampleTube(const CFileSpec& spec, std::int32_t mode);
// Registers the factory under type 1021 in category 1. Called from start-up (and tests).
void RegisterSampleTubeType();
