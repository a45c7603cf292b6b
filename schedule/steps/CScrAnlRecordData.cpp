/*
 * Keeps a data set's name and one flag for each recordable parameter, and turns them into script
 * commands. Steps share data sets by name through an SScrDataSetList: Attach enters the set, Check
 * compares a step's selection with it, and Detach gives it up. The emit methods take the set's
 * index from that list, so Attach has to come first.
 */
#include "schedule/steps/CScrAnlRecordData.h"

#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHEditField.h"
#include "editor/fields/CVHEditorBase.h"
#include "foundation/BinaryStream.h"
#include "foundation/CharFilter.h"
#include "instrument/script/CScrScriptBase.h"
#include "schedule/CScrAnlStep.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/steps/SaturatingConversion.h"

#include <algorithm>
#include <istream>
#include <ostream>

// The id table is kept as a pointer, not copied: it must outlive this object and hold at least
// `parameterCount` entries, unless it is null. The flag count is fixed here.
CScrAnlRecordData::CScrAnlRecordData(int kind, std::uint32_t parameterCount, const std::int16_t* ids,
                                     const CStr& defaultName)
    : m_kind(kind), m_ids(ids), m_defaultName(defaultName), m_name(defaultName), m_flags(parameterCount, 0) {}

void CScrAnlRecordData::Reset() {
    m_name = m_defaultName;
    std::fill(m_flags.begin(), m_flags.end(), std::int16_t{0});
}

// No flag count is stored, so the reader must have been built with as many parameters as the
// writer. With three parameters, six bytes follow the name. A short stream returns false and may
// leave some flags already changed.
bool CScrAnlRecordData::ReadBody(std::istream& in) {
    m_name.Read(in);
    for (auto& flag : m_flags)
        if (!ReadLE(in, flag)) return false;
    return in.good();
}

bool CScrAnlRecordData::WriteBody(std::ostream& out) const {
    m_name.Write(out);
    for (auto flag : m_flags) WriteLE(out, flag);
    return out.good();
}

// Copies name and flags but keeps this object's kind, ids and default name. If the other has three
// flags and this one five, the last two become 0.
void CScrAnlRecordData::AssignSelection(const CScrAnlRecordData& other) {
    m_name = other.m_name;
    for (std::size_t i = 0; i < m_flags.size(); ++i) m_flags[i] = i < other.m_flags.size() ? other.m_flags[i] : 0;
}

bool CScrAnlRecordData::HasSelection() const {
    return std::any_of(m_flags.begin(), m_flags.end(), [](std::int16_t f) { return f != 0; });
}

CStr CScrAnlRecordData::GetSelectionText() const {
    const SScrStepRegistry& registry = GetScriptStepRegistry(m_kind);
    CStr text;
    for (std::uint16_t index : SelectedIndices()) text.AppendWithSeparator(CStr(registry.GetParameter(index).name), u", ");
    return text;
}

// The indices come out in rising order, so two equal selections give equal lists; Check relies on
// that.
std::vector<std::uint16_t> CScrAnlRecordData::SelectedIndices() const {
    std::vector<std::uint16_t> indices;
    for (std::size_t i = 0; i < m_flags.size(); ++i)
        if (m_flags[i] != 0) indices.push_back(static_cast<std::uint16_t>(i));
    return indices;
}

// Gives the ids for the unit rather than positions: flags {1, 0, 1} with ids {10, 11, 12} give
// {10, 12}. An id of -1 is left out. The table must not be null, which WriteDeclaration checks for
// the emit methods.
std::vector<std::int16_t> CScrAnlRecordData::SelectedIds() const {
    std::vector<std::int16_t> ids;
    for (std::size_t i = 0; i < m_flags.size(); ++i)
        if (m_flags[i] != 0 && m_ids[i] != -1) ids.push_back(m_ids[i]);
    return ids;
}

// The first step to use a name fixes the set's parameters; later ones only raise the use count. If
// "A" was entered with {0, 2}, a step with {0, 3} doesn't alter it, and Check returns false for
// that step.
void CScrAnlRecordData::Attach(SScrDataSetList& list) const {
    if (SScrDataSet* set = list.Find(m_name)) {
        ++set->useCount;
        return;
    }
    list.Add(m_name)->parameters = SelectedIndices();
}

// A name not in the list has nothing to conflict with and passes.
bool CScrAnlRecordData::Check(const SScrDataSetList& list) const {
    const SScrDataSet* set = list.Find(m_name);
    return set == nullptr || set->parameters == SelectedIndices();
}

void CScrAnlRecordData::Detach(SScrDataSetList& list) const {
    if (SScrDataSet* set = list.Find(m_name)) set->Release();
}

// Writes the number of sets, then this set's index and parameter count. Without an id table it
// writes nothing and returns false, and the caller must then emit nothing either.
bool CScrAnlRecordData::WriteDeclaration(CScrScriptBase& buffer, const SScrDataSetList& list,
                                         std::uint16_t& index) const {
    if (m_ids == nullptr) return false;
    index = list.IndexOf(m_name);
    const SScrDataSet* set = list.Find(m_name);
    buffer.WriteSingle(list.GetCount());
    buffer.WritePair(index, set != nullptr ? set->GetParameterCount() : std::uint16_t{0});
    return true;
}

void CScrAnlRecordData::EmitStore(CScrScriptBase& buffer, const SScrDataSetList& list) const {
    std::uint16_t index = 0;
    if (!WriteDeclaration(buffer, list, index)) return;
    const auto ids = SelectedIds();
    buffer.WriteStoreRecording(index, static_cast<std::uint16_t>(ids.size()), ids.data());
}

void CScrAnlRecordData::EmitStart(CScrScriptBase& buffer, const SScrDataSetList& list, double intervalSeconds) const {
    std::uint16_t index = 0;
    if (!WriteDeclaration(buffer, list, index)) return;
    const auto ids = SelectedIds();
    // The interval is passed on in thousandths of a second: 2.5 becomes 2500. The saturating
    // conversion keeps a very large value from wrapping round to a short interval.
    buffer.WriteTimedRecording(index, SaturateToU32(intervalSeconds * 1000.0), static_cast<std::uint16_t>(ids.size()),
                               ids.data());
}

void CScrAnlRecordData::AddFields(CVHEditorBase& editor, int nameFieldId, int firstCheckId, std::uint32_t count) {
    // The name is required: a set without a name could not be told apart in the unit's replies.
    editor.AddTextEditField(&m_name, kMaxNameLength, CC_Printable, nameFieldId);
    // A count of 0 means all parameters, and a larger count is cut to the number there are.
    const std::uint32_t n = count == 0 ? GetParameterCount() : std::min(count, GetParameterCount());
    for (std::uint32_t i = 0; i < n; ++i)
        if (m_ids && m_ids[i] != -1) AddParameterField(editor, firstCheckId + static_cast<int>(i), i);
}

CVHCheckField* CScrAnlRecordData::AddParameterField(CVHEditorBase& editor, int controlId, std::uint32_t parameter) {
    if (parameter >= m_flags.size()) return nullptr;
    // The field gets the address of the flag itself, so m_flags must not be resized while an
    // editor is open.
    return editor.AddCheckField(&m_flags[parameter], controlId);
}

// Unlike Reset, this keeps the name.
void CScrAnlRecordData::ClearSelection() { std::fill(m_flags.begin(), m_flags.end(), std::int16_t{0}); }
