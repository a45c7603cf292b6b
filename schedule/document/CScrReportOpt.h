#pragma once
// The script report options: a description and the schedule report list, the list stored in a
// streamed segment of the same container. A section of a schedule, or a report-options
// document of its own ("*.SRO", "*.SRO-412").

#include "datafiles/CCoordSubset.h"
#include "foundation/CStr.h"
#include "schedule/document/CScrRptList.h"

#include <cstdint>

class CReportDataItemBase;
class CReportPageData;
class CScrReportOpt : public CCoordSubset {
public:
    // Its table on `page`, 12 below `placement`; the last item added.
    CReportDataItemBase* AddReportPart(CReportPageData& page, CReportDataItemBase* placement) const;
    CScrReportOpt(int scriptKind, const CFileSpec& spec, std::int32_t mode);
    CScrReportOpt(int scriptKind, CCoordSubset* schedule);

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

    bool DropPendingSegment(CSubsetFile* file);
    int GetScriptKind() const { return m_kind; }
    CScrRptList& GetReportList() { return m_list; }
    const CScrRptList& GetReportList() const { return m_list; }
    std::uint16_t GetListSegmentId() const { return m_segmentId; }

private:
    void ReadOnConstruction();
    bool ReadReportList(CSubsetFile* file);
    bool WriteReportList(CSubsetFile* file);

    int m_kind;
    CStr m_description;
    CScrRptList m_list;
    std::uint16_t m_segmentId = 0;
};

CCoordSubset* MakeScriptReportOptions(int scriptKind, const CFileSpec& spec, std::int32_t mode);
