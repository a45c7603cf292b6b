#pragma once
// The script analysis conditions: a description and the step script. The script is stored in a
// streamed segment of the same container; the section keeps the segment's id. A section of a
// schedule, or a conditions document of its own ("*.SAC", "*.SAC-412").

#include "datafiles/CCoordSubset.h"
#include "foundation/CStr.h"
#include "schedule/CScrAnlScript.h"

#include <cstdint>

class CReportDataItemBase;
class CReportPageData;
class CScrAnalysisCond : public CCoordSubset {
public:
    // Its table on `page`, 12 below `placement`; the last item added.
    CReportDataItemBase* AddReportPart(CReportPageData& page, CReportDataItemBase* placement) const;
    // A document of its own.
    CScrAnalysisCond(int scriptKind, const CFileSpec& spec, std::int32_t mode);
    // A section of `schedule`.
    CScrAnalysisCond(int scriptKind, CCoordSubset* schedule);

    std::uint16_t GetSubsetId() const override;
    void Reset() override;
    std::uint8_t GetVersion() const override { return 3; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    int LoadFromFile(CSubsetFile* file) override;
    int SaveToFile(CSubsetFile* file) override;
    const CStr& GetComment() const override { return m_description; }
    void SetComment(const CStr& text) override { m_description = text; }
    CStr& Description() { return m_description; }
    int CreateEditors(CContainer* container) override;

    // Removes the segment the section still names from `file`; the id becomes 0.
    bool DropPendingSegment(CSubsetFile* file);

    int GetScriptKind() const { return m_kind; }
    CScrAnlScript& GetScript() { return m_script; }
    const CScrAnlScript& GetScript() const { return m_script; }
    std::uint16_t GetScriptSegmentId() const { return m_segmentId; }

private:
    void ReadOnConstruction();
    bool ReadScript(CSubsetFile* file);
    bool WriteScript(CSubsetFile* file);

    int m_kind;
    CStr m_description;
    CScrAnlScript m_script;
    std::uint16_t m_segmentId = 0;
};

// The conditions documents' factories (kind 0 and kind 1).
CCoordSubset* MakeScriptConditions(int scriptKind, const CFileSpec& spec, std::int32_t mode);
