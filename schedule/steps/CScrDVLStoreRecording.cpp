/*
 * Wraps a recorded data set, m_data, and adds label texts for three of its parameters. Name,
 * selection and handling of the data-set list are left to m_data, while reset, reading and writing
 * have to cover both m_data and the labels. The labels are part of the stored body, but neither
 * the details text nor EmitRecords uses them.
 */
#include "schedule/steps/CScrDVLStoreRecording.h"

#include "instrument/script/CScrScriptDVL.h"
#include "resources/ids/Schedule.h"
#include "schedule/steps/CScrDVLStoreRecordingEdit.h"

#include <istream>
#include <ostream>

namespace {

// The parameter ids this step offers; the constructor passes the table together with its length,
// so the two stay in agreement when it changes.
constexpr std::int16_t kStoreRecordingIds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

} // namespace

CScrDVLStoreRecording::CScrDVLStoreRecording() : m_data(1, std::size(kStoreRecordingIds), kStoreRecordingIds, u"Store") {}

void CScrDVLStoreRecording::Reset() {
    m_data.Reset();
    m_label17.Empty();
    m_label18.Empty();
    m_label19.Empty();
}

// The labels are stored in the order 17, 19, 18.
bool CScrDVLStoreRecording::ReadBody(std::istream& in) {
    if (!m_data.ReadBody(in)) return false;
    // The results of the label reads are not looked at here; the stream state after the last one
    // decides. Swapping two reads would give existing bodies' labels to the wrong parameters.
    m_label17.Read(in);
    m_label19.Read(in);
    m_label18.Read(in);
    return in.good();
}

// Has to mirror ReadBody, including the position of label 19 before label 18.
bool CScrDVLStoreRecording::WriteBody(std::ostream& out) const {
    if (!m_data.WriteBody(out)) return false;
    m_label17.Write(out);
    m_label19.Write(out);
    m_label18.Write(out);
    return out.good();
}

std::unique_ptr<CScrAnlStep> CScrDVLStoreRecording::Clone() const {
    return std::make_unique<CScrDVLStoreRecording>(*this);
}

// Returns the label by value, which lets the editor copy labels back from its private copy of the
// step.
CStr CScrDVLStoreRecording::GetFieldText(int fieldId) const {
    switch (fieldId) {
    case 17: return m_label17;
    case 18: return m_label18;
    case 19: return m_label19;
    default: return {};
    }
}

// A parameter other than 17 to 19 is ignored.
void CScrDVLStoreRecording::SetLabel(int parameter, const CStr& label) {
    if (parameter == 17) m_label17 = label;
    else if (parameter == 18) m_label18 = label;
    else if (parameter == 19) m_label19 = label;
}

// Points into this step, so the pointer is valid only as long as the step itself.
CStr* CScrDVLStoreRecording::LabelText(int parameter) {
    switch (parameter) {
    case 17: return &m_label17;
    case 18: return &m_label18;
    case 19: return &m_label19;
    default: return nullptr;
    }
}

bool CScrDVLStoreRecording::Edit(ui::Window* parent, bool editable, SScrDataSetList& dataSets, bool isNew) {
    CScrDVLStoreRecordingEdit editor(parent, *this, editable, dataSets, isNew);
    return editor.RunModal();
}

CStr CScrDVLStoreRecording::GetTypeName() const { return CStr(res::IDS_STEP_STORE_RECORDING); }
CStr CScrDVLStoreRecording::GetSummary() const { return FormatText(res::IDS_STORE_FMT, {m_data.GetName()}); }

CStr CScrDVLStoreRecording::GetDetails() const {
    CStr text = FormatText(res::IDS_STORE_DETAILS_FMT, {m_data.GetName()});
    // The selection text comes after the formatted name, and the full stop is added last to close
    // the sentence.
    text.Append(m_data.GetSelectionText());
    return text.AppendChar(u'.');
}

void CScrDVLStoreRecording::EmitRecords(CScrScriptDVL& buffer, std::uint16_t, SScrDataSetList& dataSets) {
    m_data.EmitStore(buffer, dataSets);
}
