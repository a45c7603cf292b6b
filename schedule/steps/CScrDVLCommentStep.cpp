/*
 * Keeps one text, m_comment, that is the whole stored body of the step, and lets a modal editor
 * change it in place. In a script the text travels as the step's one message; EmitRecords adds no
 * record.
 */
#include "schedule/steps/CScrDVLCommentStep.h"

#include "resources/ids/Schedule.h"
#include "schedule/steps/CScrDVLCommentStepEditor.h"

#include <istream>
#include <ostream>

bool CScrDVLCommentStep::ReadBody(std::istream& in) {
    m_comment.Read(in);
    return in.good();
}

bool CScrDVLCommentStep::WriteBody(std::ostream& out) const {
    m_comment.Write(out);
    return out.good();
}

std::unique_ptr<CScrAnlStep> CScrDVLCommentStep::Clone() const { return std::make_unique<CScrDVLCommentStep>(*this); }

CStr CScrDVLCommentStep::GetTypeName() const { return CStr(res::IDS_STEP_COMMENT); }
CStr CScrDVLCommentStep::GetSummary() const { return FormatText(res::IDS_STEP_COMMENT_FMT, {m_comment}); }
// Only message 0 exists, so a higher n gives an empty string.
CStr CScrDVLCommentStep::GetMessageText(std::uint16_t n) const { return n == 0 ? m_comment : CStr(); }
void CScrDVLCommentStep::EmitRecords(CScrScriptDVL&, std::uint16_t, SScrDataSetList&) {}

bool CScrDVLCommentStep::Edit(ui::Window* parent, bool editable, SScrDataSetList&, bool) {
    CScrDVLCommentStepEditor editor(parent, *this, editable);
    return editor.RunModal();
}
