#pragma once
// A line of text for the reader of the script and its reports. It sends nothing to the unit
// but takes one message number of the script.

#include "schedule/steps/CScrDVLStep.h"

class CScrDVLCommentStep : public CScrDVLStep {
public:
    CScrDVLCommentStep() { Reset(); }

    void Reset() override { m_comment = u"REM "; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    std::uint16_t GetTypeCode() const override { return 0; }
    std::unique_ptr<CScrAnlStep> Clone() const override;
    CStr GetTypeName() const override;
    CStr GetSummary() const override;
    std::uint16_t GetMessageCount() const override { return 1; }
    CStr GetMessageText(std::uint16_t n) const override;
    void EmitRecords(CScrScriptDVL& buffer, std::uint16_t messageBase, SScrDataSetList& dataSets) override;

    const CStr& GetComment() const { return m_comment; }
    void SetComment(const CStr& comment) { m_comment = comment; }
    // The member the editor's field is bound to.
    CStr& CommentText() { return m_comment; }
    bool Edit(ui::Window* parent, bool editable, SScrDataSetList& dataSets, bool isNew) override;

private:
    CStr m_comment;
};
