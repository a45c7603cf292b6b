#pragma once
// The block at the top of a report page: logo, title and the small tables and texts that name
// the sample, the file and the run. It owns its parts and keeps them together when it moves or
// is resized; title and logo follow the report style until a report sets its own title.

#include "foundation/CStr.h"
#include "report/model/CReportDataItemBase.h"

#include <array>
#include <cstdint>
#include <memory>

class CReportImageData;
class CReportTableData;
class CReportTextData;

class CReportHeaderData : public CReportDataItemBase {
public:
    CReportHeaderData();
    ~CReportHeaderData() override;

    // The parts in the order exporters walk them.
    enum EPart { PART_LOGO, PART_TITLE, PART_IDENTITY, PART_LABEL_VALUE, PART_FIELDS, PART_COMMENT, PART_LINES, PART_PREP, PART_COUNT };
    using PartList = std::array<CReportDataItemBase*, PART_COUNT>;

    // Shows `title` (an empty one hides title and logo) and stops following the style.
    void SetTitle(const CStr& title);
    // Takes title and logo from the report style, unless a report set its own title. A logo
    // file that cannot be opened hides the logo.
    void ApplyStyleHeader();

    void SetProgramLine(const CStr& text);
    void SetIdentityLines(const CStr& first, const CStr& second, int count1, int count2, const CStr& third);
    void SetNumberLine(int number);
    void AddLabelValue(const CStr& label, const CStr& value);
    // Message 10345 stands in for an empty label.
    void AddLabelValueOrDefault(const CStr& value, const CStr& label);
    // Two label/value pairs a row, left pair first; pairs beyond 10 rows are dropped.
    void AddField(const CStr& label, const CStr& value);
    void AddFieldById(unsigned labelId, const CStr& value);
    void AddFieldByIds(unsigned labelId, unsigned valueId);
    // At most 7 lines; further ones are dropped.
    void AddLine(const CStr& text);
    void SetComment(const CStr& text);
    // Adds n centred columns sharing 700 evenly; columns added before stay.
    void SetPrepColumns(int columns);
    // Nothing for a column the preparation table does not have.
    void AddPrepCell(int column, const CStr& text);

    // The logo and every part but the preparation table travel with the header.
    void MoveTo(std::int32_t left, std::int32_t top, bool notify) override;
    // They take the new width and keep their heights; the header always sends code 2.
    void SetSize(std::int32_t width, std::int32_t height, bool notify) override;

    const PartList& GetParts() const { return m_parts; }
    CReportImageData* GetLogo() const { return m_logo.get(); }
    CReportTextData* GetTitleItem() const { return m_title.get(); }
    CReportTableData* GetIdentityTable() const { return m_identity.get(); }
    CReportTableData* GetLabelValueTable() const { return m_labelValue.get(); }
    CReportTableData* GetFieldTable() const { return m_fields.get(); }
    CReportTableData* GetLineTable() const { return m_lines.get(); }
    CReportTextData* GetCommentItem() const { return m_comment.get(); }
    CReportTableData* GetPrepTable() const { return m_prep.get(); }

    std::int32_t GetFieldRows() const { return m_fieldRows; }
    std::int32_t GetLineCount() const { return m_lineCount; }
    std::int32_t GetPrepColumns() const { return m_prepColumns; }
    bool IsReportTitleSet() const { return m_reportTitleSet != 0; }
    bool IsShowTitle() const { return m_showTitle != 0; }
    bool IsShowLogo() const { return m_showLogo != 0; }

private:
    std::int32_t m_fieldRows = 0;
    std::int32_t m_pairIndex = 0;
    std::int32_t m_lineCount = 0;
    std::unique_ptr<CReportImageData> m_logo;
    std::unique_ptr<CReportTextData> m_title;
    std::unique_ptr<CReportTableData> m_identity;
    std::unique_ptr<CReportTableData> m_labelValue;
    std::unique_ptr<CReportTableData> m_fields;
    std::unique_ptr<CReportTableData> m_lines;
    std::unique_ptr<CReportTextData> m_comment;
    std::unique_ptr<CReportTableData> m_prep;
    PartList m_parts{};
    std::int32_t m_prepColumns = 0;
    std::uint8_t m_reportTitleSet = 0;
    std::uint8_t m_showTitle = 1;
    std::uint8_t m_showLogo = 1;
};
