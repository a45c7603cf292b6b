/*
 * Keeps two registries, show-if condition tables by script kind and item makers by item kind, and
 * builds on them the show-if rule and the storing of report items. A condition table must be
 * registered before items of its script kind are created, because CScrShowIfData sizes its states
 * from the table once, in its constructor. Reading an item takes the kind from the stream, has the
 * maker create the item, and lets that item read its own record.
 */
#include "scriptreports/CScrRptItem.h"

#include "foundation/BinaryStream.h"
#include "foundation/MessageFormat.h"
#include "editor/views/CVHDrawView.h"
#include "report/model/CLabelValueTable.h"
#include "resources/ids/Schedule.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/document/CScrCollectedData.h"
#include "schedule/document/CScrRpt.h"
#include "schedule/document/CheckResults.h"

#include <boost/format.hpp>

#include <array>
#include <istream>
#include <ostream>

namespace {
struct SShowIfKind {
    std::vector<std::uint16_t> counts;
    std::vector<unsigned> nameIds;
};

// A function-local static is created on the first call, so registering from another file's static
// initialisers does not depend on initialisation order.
std::map<int, SShowIfKind>& ShowIfKinds() {
    static std::map<int, SShowIfKind> kinds;
    return kinds;
}

std::array<ScrRptItemMaker, CScrRptItem::kKindCount>& ItemMakers() {
    static std::array<ScrRptItemMaker, CScrRptItem::kKindCount> makers;
    return makers;
}

std::uint16_t CurrentConditionCount(int scriptKind) {
    const std::vector<std::uint16_t>& counts = GetShowIfConditionCounts(scriptKind);
    return counts.empty() ? 0 : counts.back();
}

CStr ConditionName(int scriptKind, std::size_t index) {
    const auto found = ShowIfKinds().find(scriptKind);
    if (found == ShowIfKinds().end() || index >= found->second.nameIds.size()) return CStr();
    return CStr(found->second.nameIds[index]);
}
} // namespace

// An empty count table removes the kind, so a kind found in the map has at least one count.
void RegisterShowIfConditionCounts(int scriptKind, std::vector<std::uint16_t> counts, std::vector<unsigned> nameIds) {
    if (counts.empty()) {
        ShowIfKinds().erase(scriptKind);
        return;
    }
    ShowIfKinds()[scriptKind] = SShowIfKind{std::move(counts), std::move(nameIds)};
}

const std::vector<std::uint16_t>& GetShowIfConditionCounts(int scriptKind) {
    static const std::vector<std::uint16_t> none;
    const auto found = ShowIfKinds().find(scriptKind);
    return found == ShowIfKinds().end() ? none : found->second.counts;
}

CScrShowIfData::CScrShowIfData(int kind) : states(CurrentConditionCount(kind), kIgnore), scriptKind(kind) {}

void CScrShowIfData::Reset() {
    alwaysShown = 1;
    std::fill(states.begin(), states.end(), kIgnore);
}

std::uint8_t CScrShowIfData::GetVersion() const {
    // A kind without a table is treated as one without conditions, version 1.
    const std::size_t n = GetShowIfConditionCounts(scriptKind).size();
    // The version is the index of the last table entry: counts 0, 5, 8 give version 2. It has to
    // fit in one byte, hence the cap at 255.
    return static_cast<std::uint8_t>(n > 1 ? std::min<std::size_t>(n - 1, 255) : 1);
}

// Only as many states are read as the stored version carried. With counts 0, 5, 8, a version 1
// record fills the first five states and leaves the last three on ignore. A version beyond the
// table reads no states.
bool CScrShowIfData::ReadBody(std::istream& in) {
    std::fill(states.begin(), states.end(), kIgnore);
    if (!ReadLE(in, alwaysShown)) return false;
    const std::vector<std::uint16_t>& counts = GetShowIfConditionCounts(scriptKind);
    const std::uint8_t version = GetStoredVersion();
    const std::size_t stored = version < counts.size() ? counts[version] : 0;
    for (std::size_t i = 0; i < stored && i < states.size(); ++i)
        if (!ReadLE(in, states[i])) return false;
    return in.good();
}

bool CScrShowIfData::WriteBody(std::ostream& out) const {
    WriteLE(out, alwaysShown);
    for (std::uint16_t state : states) WriteLE(out, state);
    return out.good();
}

void CScrShowIfData::SetFromLegacyNumber(std::int32_t n) {
    Reset();
    if (n == 0) return;
    alwaysShown = 0;
    // A number without a matching condition leaves every state on ignore, and Evaluate then shows
    // the item: with 8 conditions, 8 marks condition 7 while 9 marks nothing.
    if (n >= 1 && static_cast<std::size_t>(n - 1) < states.size()) states[static_cast<std::size_t>(n - 1)] = kMustHold;
}

// The map is keyed by condition index; a missing key and a stored 0 both mean that the condition
// did not occur. The first rule that fails hides the item.
bool CScrShowIfData::Evaluate(const std::map<std::uint32_t, std::uint16_t>* source) const {
    if (alwaysShown || !source) return true;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const auto found = source->find(static_cast<std::uint32_t>(i));
        const bool occurred = found != source->end() && found->second != 0;
        if (states[i] == kMustHold && !occurred) return false;
        if (states[i] == kMustNotHold && occurred) return false;
    }
    return true;
}

std::pair<CStr, CStr> CScrShowIfData::GetConditionNames() const {
    std::pair<CStr, CStr> names;
    if (alwaysShown) return names;
    for (std::size_t i = 0; i < states.size(); ++i) {
        CStr* list = states[i] == kMustHold ? &names.first : states[i] == kMustNotHold ? &names.second : nullptr;
        if (!list) continue;
        if (!list->IsEmpty()) *list += u",";
        *list += ConditionName(scriptKind, i);
    }
    return names;
}

bool CScrShowIfBase::EditShowIf(ui::Window*) {
    // The show-if editor is a step type's; no step type of the units carries show-if data.
    return false;
}

CheckResultEntry CScrRptItem::GetPassFail(const SScrDataSet*, const CScrCollTableData*) const { return MakeEmptyPassFail(); }

std::unique_ptr<CVHDrawView> CScrRptItem::CreateView(ui::Window*, ui::Window*, const ui::Rect&, const SScrDataSet*,
                                                     const CScrCollTableData*, const std::shared_ptr<CSampleLog>&) {
    return nullptr;
}

// A kind outside the range is dropped without notice, and a later maker for a kind replaces the
// earlier one.
void SetScrRptItemMaker(int kind, ScrRptItemMaker maker) {
    if (kind >= 0 && kind < CScrRptItem::kKindCount) ItemMakers()[static_cast<std::size_t>(kind)] = std::move(maker);
}

std::unique_ptr<CScrRptItem> MakeScrRptItem(int kind, int scriptKind) {
    if (kind < 0 || kind >= CScrRptItem::kKindCount || !ItemMakers()[static_cast<std::size_t>(kind)]) return nullptr;
    return ItemMakers()[static_cast<std::size_t>(kind)](scriptKind);
}

// The kind goes first, as 16 bits, because ReadReportItem needs it to create the item before the
// record can be read.
bool WriteReportItem(std::ostream& out, const CScrRptItem* item) {
    if (!item) return false;
    WriteLE(out, static_cast<std::int16_t>(item->GetKind()));
    return item->WriteToStream(out) && out.good();
}

bool ReadReportItem(std::istream& in, int scriptKind, std::unique_ptr<CScrRptItem>& item) {
    item.reset();
    std::int16_t kind = 0;
    if (!ReadLE(in, kind)) return false;
    if (kind < CScrRptItem::kTable || kind > CScrRptItem::kHistogram) return false;
    item = MakeScrRptItem(kind, scriptKind);
    if (!item) {
        NoteScrRptMakerMissing();
        return false;
    }
    return item->ReadFromStream(in) && in.good();
}

// The position in the parameter list is the column. With parameters 4, 9, 2, id 9 gives 1, while
// id 6 gives the count, 3, which is no valid column, so callers must test for it. A null data set
// gives 0.
std::uint16_t GetParameterColumn(std::uint16_t parameterId, const SScrDataSet* dataSet) {
    if (!dataSet) return 0;
    for (std::size_t i = 0; i < dataSet->parameters.size(); ++i)
        if (dataSet->parameters[i] == parameterId) return static_cast<std::uint16_t>(i);
    return dataSet->GetParameterCount();
}

// A rule that is not marked always shown but ignores every condition is also listed as "always",
// in line with Evaluate.
void AddShowIfRows(const CScrShowIfData& showIf, CLabelValueTable& table) {
    const auto [hold, notHold] = showIf.GetConditionNames();
    if (hold.IsEmpty() && notHold.IsEmpty()) {
        table.AddRow(CStr(res::IDS_SCR_SHOWIF_ALWAYS), CStr());
        return;
    }
    if (!hold.IsEmpty()) table.AddRow(CStr(FormatFromResource(res::IDS_SCR_SHOWIF_FORMAT) % CStr(res::IDS_SCR_SHOWIF_HOLD)), hold);
    if (!notHold.IsEmpty())
        table.AddRow(CStr(FormatFromResource(res::IDS_SCR_SHOWIF_FORMAT) % CStr(res::IDS_SCR_SHOWIF_NOT_HOLD)), notHold);
}

CheckResultEntry MakeEmptyPassFail() { return CheckResultEntry(CStr(), 0, 0, 0, 0); }

CheckResultEntry MakeNoDataPassFail(const CStr& dataSetName) { return CheckResultEntry(dataSetName, 0, 0, 0, 1); }
