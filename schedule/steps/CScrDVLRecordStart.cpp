/*
 * Starts a timed recording: m_data holds the set's name and the chosen parameters, and m_interval
 * the seconds between samples. Storage and script output both go through m_data, with the interval
 * added here. CanInsertAt and CreateBlockEnd keep recording blocks paired and unnested.
 */
#include "schedule/steps/CScrDVLRecordStart.h"

#include "foundation/BinaryStream.h"
#include "resources/ids/Schedule.h"
#include "instrument/script/CScrScriptDVL.h"
#include "schedule/CScrAnlRecordStop.h"
#include "schedule/steps/CScrDVLRecordStartEdit.h"

namespace {

// Index and id are equal here and no entry is -1, so all eleven parameters can be recorded. m_data
// keeps a pointer to this table, which therefore has to be static.
constexpr std::int16_t kIds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

} // namespace

CScrDVLRecordStart::CScrDVLRecordStart() : m_data(1, std::size(kIds), kIds, u"Continuous") {}

void CScrDVLRecordStart::Reset() {
    m_data.Reset();
    m_interval = 1.0;
}

// The interval follows the selection in the body and is not read when the selection fails.
bool CScrDVLRecordStart::ReadBody(std::istream& in) { return m_data.ReadBody(in) && ReadLE(in, m_interval); }

bool CScrDVLRecordStart::WriteBody(std::ostream& out) const {
    if (!m_data.WriteBody(out)) return false;
    WriteLE(out, m_interval);
    return out.good();
}

std::unique_ptr<CScrAnlStep> CScrDVLRecordStart::Clone() const { return std::make_unique<CScrDVLRecordStart>(*this); }

// Counts the blocks still open before the position: code 1 opens one, code 2 closes one, and empty
// slots are skipped. With a start at 0 and its stop at 1, position 1 is refused (open is 1) and
// position 2 is allowed (open is 0).
bool CScrDVLRecordStart::CanInsertAt(std::uint16_t count, const std::unique_ptr<CScrAnlStep>* steps,
                                     std::uint16_t position) const {
    std::uint16_t open = 0;
    for (std::uint16_t i = 0; i < position && i < count; ++i) {
        if (!steps[i]) continue;
        if (steps[i]->GetTypeCode() == 1) ++open;
        else if (steps[i]->GetTypeCode() == 2) --open;
    }
    return open == 0;
}

CStr CScrDVLRecordStart::GetTypeName() const { return CStr(res::IDS_STEP_RECORD_START); }

CStr CScrDVLRecordStart::GetSummary() const {
    return FormatText(res::IDS_RECORD_START_FMT, {m_data.GetName(), Plain(m_interval)});
}

CStr CScrDVLRecordStart::GetDetails() const {
    CStr text = FormatText(res::IDS_RECORD_START_DETAILS_FMT, {m_data.GetName(), Plain(m_interval)});
    return text.Append(m_data.GetSelectionText());
}

std::unique_ptr<CScrAnlStep> CScrDVLRecordStart::CreateBlockEnd() const { return MakeRecordStop(2); }

void CScrDVLRecordStart::EmitRecords(CScrScriptDVL& buffer, std::uint16_t, SScrDataSetList& dataSets) {
    m_data.EmitStart(buffer, dataSets, m_interval);
}

bool CScrDVLRecordStart::Edit(ui::Window* parent, bool editable, SScrDataSetList& dataSets, bool isNew) {
    CScrDVLRecordStartEdit editor(parent, *this, editable, dataSets, isNew);
    return editor.RunModal();
}
