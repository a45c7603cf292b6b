/*
 * Holds an ordered list of steps, stores and reloads it, compiles it into a script buffer and
 * describes it for status lines and reports. The script's kind picks the registry whose tag,
 * version and prototypes govern storage. Steps share one data set list: they attach to it when
 * read, receive it when compiled, and must detach before they are destroyed. Message numbers run
 * through the whole script, so compiling and looking up a text have to count the steps' messages
 * in the same order.
 */
#include "schedule/CScrAnlScript.h"

#include "foundation/BinaryStream.h"
#include "instrument/script/CScrScriptDVL.h"
#include "platform/ui/Dialog.h"
#include "report/model/CColumnTable.h"
#include "report/model/CTableColumnInfo.h"
#include "resources/ids/Schedule.h"
#include "schedule/CScrAnlStep.h"
#include "schedule/SScrStepRegistry.h"

#include <boost/format.hpp>

#include <istream>
#include <ostream>
#include <utility>

namespace {

// The size of the tag field in stored version 1, where it is narrow text.
constexpr int kNarrowTagBytes = 32;
// The least a stored step takes: its type code and its version byte.
constexpr std::uint64_t kMinimumStepBytes = 3;
constexpr std::int32_t kReportLeft = 75;
constexpr std::int32_t kReportRight = 775;
// The two columns fill the table's width: 100 + 600 = 775 - 75.
constexpr std::int32_t kNumberColumnWidth = 100;
constexpr std::int32_t kStepColumnWidth = 600;

} // namespace

CScrAnlScript::CScrAnlScript(int kind) : m_kind(kind), m_dataSets(kind) {}

// The steps go here, while m_dataSets still exists for them to detach from.
CScrAnlScript::~CScrAnlScript() { ClearSteps(); }

void CScrAnlScript::ClearSteps() {
    for (auto& step : m_steps) step->DetachData(m_dataSets);
    m_steps.clear();
}

// ReadSteps can refuse a header with the former steps still in place, so a failed read empties the
// script here.
bool CScrAnlScript::ReadFromStream(std::istream& in) {
    if (CDataContainer::ReadFromStream(in)) return true;
    ClearSteps();
    return false;
}

// Writes tag, format version, step count, and then a type code and the step's own data for each
// step. ReadSteps relies on this order.
bool CScrAnlScript::WriteSteps(std::ostream& out) const {
    const auto& registry = GetScriptStepRegistry(m_kind);
    registry.tag.Write(out);
    WriteLE(out, registry.formatVersion);
    WriteLE(out, GetStepCount());
    for (const auto& step : m_steps) {
        if (!out) break;
        WriteLE(out, step->GetTypeCode());
        if (!step->WriteToStream(out)) break;
    }
    return out.good();
}

bool CScrAnlScript::ReadSteps(std::istream& in) {
    const auto& registry = GetScriptStepRegistry(m_kind);
    CStr tag;
    if (GetStoredVersion() == 1)
        tag.ReadNarrowText(in, kNarrowTagBytes);
    else
        tag.Read(in);
    std::uint16_t version = 0, count = 0;
    ReadLE(in, version);
    ReadLE(in, count);
    // An older format version is accepted, a newer one refused.
    if (!in.good() || tag != registry.tag || version > registry.formatVersion) {
        in.setstate(std::ios::failbit);
        return false;
    }
    ClearSteps();
    // A damaged count must not reserve room for steps the bytes cannot hold.
    if (const auto remaining = RemainingBytes(in); remaining && *remaining < count * kMinimumStepBytes) {
        // A count of 100 needs at least 300 bytes, so 299 are refused. When the remaining length
        // is unknown, the loop below finds the shortage.
        in.setstate(std::ios::failbit);
        return false;
    }
    if (m_steps.capacity() < count) m_steps.reserve(count);

    // Steps gather here first, so m_steps receives all of them or none.
    std::vector<std::unique_ptr<CScrAnlStep>> read;
    bool ok = true;
    for (std::uint16_t i = 0; i < count && ok; ++i) {
        std::uint16_t code = 0;
        // A failed read and an unknown type code both end in a null prototype.
        const CScrAnlStep* prototype = ReadLE(in, code) ? registry.GetPrototype(code) : nullptr;
        if (!prototype) {
            ok = false;
            break;
        }
        auto step = prototype->Clone();
        // A step that fails here has not attached anything yet, so it needs no detaching.
        if (!step->ReadFromStream(in)) {
            ok = false;
            break;
        }
        step->AttachData(m_dataSets);
        read.push_back(std::move(step));
    }
    if (!ok) {
        // What the refused steps attached goes with them, last first.
        while (!read.empty()) {
            read.back()->DetachData(m_dataSets);
            read.pop_back();
        }
        in.setstate(std::ios::failbit);
        return false;
    }
    // Room was reserved above, so these moves do not allocate.
    for (auto& step : read) m_steps.push_back(std::move(step));
    return in.good();
}

// A position equal to the step count appends. The limit keeps the count within the 16 bits it is
// stored in. On refusal the caller still owns the step, since it is moved from only on success.
bool CScrAnlScript::InsertStep(std::unique_ptr<CScrAnlStep>&& step, std::uint16_t position) {
    if (!step || position > m_steps.size() || m_steps.size() >= 0xFFFF) return false;
    m_steps.insert(m_steps.begin() + position, std::move(step));
    return true;
}

void CScrAnlScript::RemoveStep(std::uint16_t position) {
    if (position >= m_steps.size()) return;
    m_steps[position]->DetachData(m_dataSets);
    m_steps.erase(m_steps.begin() + position);
}

bool CScrAnlScript::SwapSteps(std::uint16_t a, std::uint16_t b) {
    if (a >= m_steps.size() || b >= m_steps.size()) return false;
    std::swap(m_steps[a], m_steps[b]);
    return true;
}

// The script keeps ownership; the pointer is good until the step is removed or the script cleared.
CScrAnlStep* CScrAnlScript::GetStep(std::uint16_t position) const {
    return position < m_steps.size() ? m_steps[position].get() : nullptr;
}

// Each step gets the number of messages before it as its base. With counts 2, 0 and 3 the bases
// are 0, 2 and 2.
std::uint16_t CScrAnlScript::Compile(CScrScriptDVL& buffer, const ScrRunContext& settings) {
    buffer.WriteBegin();
    std::uint16_t messageBase = 0;
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        buffer.WriteStepIndex(static_cast<std::uint16_t>(i));
        m_steps[i]->Emit(buffer, messageBase, m_dataSets, settings);
        messageBase = static_cast<std::uint16_t>(messageBase + m_steps[i]->GetMessageCount());
    }
    // The unit keeps at most 128 data sets.
    if (m_dataSets.GetCount() > 128) buffer.SetTooManyDataSets();
    // Counted after the loop, because the steps are handed the list while emitting. 128 sets pass,
    // 129 raise the flag, and the count is returned either way.
    return m_dataSets.GetCount();
}

void CScrAnlScript::PrepareRun(const ScrRunContext& settings) {
    for (auto& step : m_steps) step->PrepareRun(settings);
}

// Finds the step whose range holds the number and passes on the number within that step. With
// counts 2, 0 and 3, number 3 is message 1 of the third step. A number past the last range gives
// an empty text.
CStr CScrAnlScript::GetMessageText(std::uint16_t number) const {
    std::uint32_t base = 0;
    for (const auto& step : m_steps) {
        const std::uint32_t n = step->GetMessageCount();
        if (number >= base && number < base + n) return step->GetMessageText(static_cast<std::uint16_t>(number - base));
        base += n;
    }
    return {};
}

CStr CScrAnlScript::GetStepFieldText(std::uint16_t position, int fieldId) const {
    const auto* step = GetStep(position);
    return step ? step->GetFieldText(fieldId) : CStr();
}

std::unique_ptr<ui::Dialog> CScrAnlScript::CreateStepRunItem(CScrAnlMonCtrl* observer, std::uint16_t position,
                                                             std::uint16_t parameterIndex, const CStr& caption,
                                                             const std::shared_ptr<CScrSample>& schedule) const {
    auto* step = GetStep(position);
    return step ? step->CreateRunItem(observer, parameterIndex, caption, schedule) : nullptr;
}

// Positions count from 0 but are shown from 1. A position without a step gives its number and no
// summary.
CStr CScrAnlScript::GetStatusText(std::uint16_t position) const {
    const auto* step = GetStep(position);
    return CStr(boost::wformat(L"%d. %s") % (position + 1) % (step ? step->GetSummary() : CStr()));
}

bool CScrAnlScript::HasTimedWait(std::uint16_t position) const {
    const auto* step = GetStep(position);
    if (!step) return false;
    double seconds = 0, minutes = 0;
    // Both are asked before the test, so a step that answers in minutes is not missed. A wait of
    // zero does not count as timed.
    const bool s = step->GetWaitSeconds(&seconds);
    const bool m = step->GetWaitMinutes(&minutes);
    return (s || m) && (seconds > 0 || minutes > 0);
}

// Gives the nesting level of a step. Block starts and ends before it are counted, and a block end
// itself steps back to the level of its start: start, step, end give 0, 1, 0. An end without a
// start leaves the level at 0.
int CScrAnlScript::GetStepDepth(std::uint16_t position) const {
    int depth = 0;
    for (std::size_t i = 0; i < m_steps.size() && i < position; ++i) {
        if (m_steps[i]->IsBlockStart()) ++depth;
        if (m_steps[i]->IsBlockEnd() && depth > 0) --depth;
    }
    const auto* step = GetStep(position);
    if (step && step->IsBlockEnd() && depth > 0) --depth;
    return depth;
}

CReportTableData* CScrAnlScript::BuildStepsTable(CReportPageData& page, CReportDataItemBase* previous) const {
    CColumnTable table(&page, CTableCellText(), 2, kReportLeft, kReportRight);
    table.SetColumnTitle(0, CStr(res::IDS_STEPS_HEAD_NUMBER));
    table.SetColumnTitle(1, CStr(res::IDS_STEPS_HEAD_STEP));
    table.GetColumn(0)->width = kNumberColumnWidth;
    table.GetColumn(1)->width = kStepColumnWidth;
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        table.AddColumnText(0, CStr(boost::wformat(L"%d") % (i + 1)));
        table.AddColumnText(1, m_steps[i]->GetReportText());
    }
    // An empty script still gets one blank row.
    if (m_steps.empty()) {
        table.AddColumnText(0, CStr());
        table.AddColumnText(1, CStr());
    }
    return table.GetItem(previous);
}
