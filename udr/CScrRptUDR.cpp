/*
 * Turns a schedule's recorded data into report items computed by user scripts. Build copies the
 * data sets and the log, runs the script of each slot in use as a job and waits for it, then
 * places what the jobs left in the sub-reports one item below the other. Configs, sub-reports and
 * the script list live in one shared state object, which the dialog and the jobs' output also
 * refer to. Reading, writing and cloning handle the settings and scripts, not the computed
 * results.
 */
#include "udr/CScrRptUDR.h"

#include "udr/editors/CScrUDRDialog.h"

#include "datafiles/CSampleLog.h"
#include "foundation/BinaryStream.h"
#include "foundation/CTableCellText.h"
#include "foundation/MessageFormat.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/ItemRect.h"
#include "resources/ids/ScriptedReports.h"
#include "schedule/CScrAnlStep.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrCollTableData.h"
#include "schedule/document/CScrCollectedData.h"
#include "schedule/document/CheckResults.h"
#include "udr/CPyManager.h"
#include "udr/CScrRptUDRView.h"
#include "udr/CUDRScripts.h"
#include "udr/UDROutputPage.h"
#include "udr/VhtModuleTexts.h"

#include <boost/format.hpp>

#include <istream>
#include <ostream>

namespace {

constexpr int kMessageBottom = 50;

// A text item of the schedule report's own messages, directly under `previous`.
CReportDataItemBase* AddMessageItem(CReportPageData& page, CReportDataItemBase* previous, const CStr& text) {
    // If the page gives no item, the previous one is returned, so a caller can go on chaining from
    // the result without a check.
    CReportTextData* item = page.AddTextItem();
    if (!item) return previous;
    item->SetText(CTableCellText(text, {}));
    item->SetRect(MakeItemRect(kUDRItemLeft, 0, kUDRItemRight, kMessageBottom), true);
    item->SetMarkB(1);
    if (previous) item->PlaceBelow(previous, 0);
    else item->ResetPlacement();
    // A traceback keeps all of its lines.
    int lines = 1;
    // Counting starts at 1 because n line breaks separate n + 1 lines: "a\nb\nc" gives 3. The
    // limit of 0xFFFF keeps the 16-bit cast from wrapping, where 65536 lines would become 0.
    for (char16_t c : text.Str()) lines += c == u'\n' ? 1 : 0;
    if (lines > 1) item->SetHeightForLines(static_cast<std::uint16_t>(std::min(lines, 0xFFFF)));
    return item;
}

// The parameter's key for scripts: its key text, else its name, else "parameter <id>", so that
// no two variables of a data set meet under one empty key.
std::string ParameterKey(const SScrParameterRow& row, std::uint16_t id) {
    if (!row.text.empty()) return row.text;
    const CStr name(static_cast<unsigned>(row.name));
    if (!name.IsEmpty()) return name.ToUtf8();
    return "parameter " + std::to_string(id);
}

} // namespace

namespace NScr {

// Both numbers are read into locals first, so a stream that ends inside them leaves the reset
// values in place. The title is read directly into the member, so after a false return the object
// should not be used as a complete config.
bool SUDRConfig::ReadBody(std::istream& in) {
    ResetBase();
    std::int32_t enabled = 0, script = 0;
    if (!ReadLE(in, enabled) || !ReadLE(in, script)) return false;
    title.Read(in);
    inUse = enabled;
    scriptId = script;
    return in.good();
}

// ReadBody takes two 32-bit integers and then the title, so width and order here must stay as they
// are or stored reports no longer load.
bool SUDRConfig::WriteBody(std::ostream& out) const {
    WriteLE(out, inUse);
    WriteLE(out, scriptId);
    title.Write(out);
    return out.good();
}

SUDRState::SUDRState() : SUDRStateBase(10) {
    // A config exists in each slot from construction on. Reset, Build, Clone and the stream
    // methods dereference these pointers without a null check.
    for (auto& config : configs) config = std::make_shared<SUDRConfig>();
}

// The array is new but the configs are not: a change made through a returned pointer changes this
// state.
std::array<std::shared_ptr<SUDRConfigBase>, kUDRSlotCount> SUDRState::GetConfigs() const {
    std::array<std::shared_ptr<SUDRConfigBase>, kUDRSlotCount> result;
    for (std::size_t i = 0; i < result.size(); ++i) result[i] = configs[i];
    return result;
}

// The two halves are independent. Data sets need both dataSets and data, while the log is copied
// whenever one is given, so a result may hold either part, both or neither.
SScheduleData CollectScheduleData(int registryKind, const SScrDataSetList* dataSets, const CScrCollectedData* data,
                                  const CSampleLog* log) {
    SScheduleData result;
    if (dataSets && data) {
        const SScrStepRegistry& registry = GetScriptStepRegistry(registryKind);
        for (std::uint16_t i = 0; i < dataSets->GetCount(); ++i) {
            const SScrDataSet* set = dataSets->GetAt(i);
            // Index 128 and later have no table of their own: table 0, as the recorder files them.
            const CScrCollTableData* table = data->FindTable(i < CScrCollectedData::kTables ? i : 0);
            if (!set || !table) continue;
            // Reading the records loads their blocks: a cache of the table, not a change to it.
            auto* records = const_cast<CScrCollTableData*>(table);
            std::vector<std::vector<float>> columns = records->ExportColumns();
            // The first column only sets the number of records; variables start at the second. A
            // table with fewer than two columns or with no records therefore has nothing to offer
            // a script.
            if (columns.size() < 2 || columns.front().empty()) continue;
            SScheduleData::SDataSet entry;
            entry.name = set->name;
            // Seconds in single precision: the millisecond counter times 0.001 as a float.
            for (std::uint32_t p = 0; p < records->GetTotalPoints(); ++p) {
                const SScrPointView point = records->GetPoint(p);
                if (point.IsValid()) entry.times.push_back(static_cast<float>(point.Time()) * 0.001F);
            }
            // Points that are not valid were skipped above, so the list can be shorter than the
            // first column. It is filled with 0.0 or cut to that length, which the variables then
            // follow.
            entry.times.resize(columns.front().size(), 0.0F);
            for (std::uint16_t j = 0; j < set->GetParameterCount(); ++j) {
                const std::uint16_t id = set->parameters[j];
                const SScrParameterRow& row = registry.GetParameter(id);
                SScheduleData::SVariable variable;
                variable.key = ParameterKey(row, id);
                // Parameter j has its values in column j + 1, so parameter 0 reads column 1. Each
                // column is used once and can be moved out. When the table has no such column the
                // values stay empty and the resize below fills them with zeros.
                if (static_cast<std::size_t>(j) + 1 < columns.size()) variable.values = std::move(columns[j + 1u]);
                // As long as the time list, whatever the table held.
                variable.values.resize(entry.times.size(), 0.0F);
                variable.name = CStr(static_cast<unsigned>(row.name));
                variable.format = GetParameterFormat(id, registryKind);
                variable.unit = CStr(static_cast<unsigned>(row.label));
                entry.variables.push_back(std::move(variable));
            }
            if (entry.variables.empty()) continue;
            result.dataSets.push_back(std::move(entry));
        }
    }
    if (log) {
        // At most the first 65535 entries are copied. Without the limit the 16-bit cast would
        // wrap, and a log of 70000 entries would yield 4464.
        const auto count = static_cast<std::uint16_t>(std::min<std::size_t>(log->GetEntryCount(), 0xFFFF));
        for (std::uint16_t i = 0; i < count; ++i) {
            const CSampleLogItem& item = log->GetEntry(i);
            result.log.emplace_back(item.time.ToTime64(), item.text);
        }
    }
    return result;
}

// The job shares ownership of the output and the data, so both stay alive while it runs. The data
// are const because one copy serves the jobs of several slots.
CPyScript::CPyScript(int registryKind, std::shared_ptr<CUDRSubReport> output, std::shared_ptr<const SScheduleData> data,
                     const CStr& errorPrefix, const CStr& script)
    : CUDRScriptBase(GetScheduleModuleText, std::move(output), errorPrefix, script), m_nRegistryKind(registryKind),
      m_pData(std::move(data)) {}

CStr CPyScript::GetDataType() const { return CStr(res::IDS_UDR_SERVICE_TEST_TYPE); }

} // namespace NScr

CScrRptUDR::CScrRptUDR(int registryKind)
    : CScrShowIfBase(registryKind), m_nRegistryKind(registryKind), m_pState(std::make_shared<NScr::SUDRState>()) {
    // The sub-reports must exist before Reset, which calls Clear on each of them.
    for (auto& sub : m_pState->subReports) sub = std::make_shared<CUDRSubReport>();
    Reset();
}

CScrRptUDR::~CScrRptUDR() = default;

// Objects are emptied in place and not replaced, so anyone holding the shared state keeps working
// on the same configs and scripts.
void CScrRptUDR::Reset() {
    m_Name = CStr(res::IDS_UDR_SCRIPT_TITLE);
    m_nEnabled = 1;
    for (auto& sub : m_pState->subReports) sub->Clear();
    for (auto& config : m_pState->configs) config->Reset();
    m_pState->scripts->Reset();
}

// The order is name, enabled byte, one config per slot, then the script list, as WriteBody writes
// it. Reading stops at the first failure and leaves the report partly filled.
bool CScrRptUDR::ReadBody(std::istream& in) {
    m_Name.Read(in);
    if (!in.good() || !ReadLE(in, m_nEnabled)) return false;
    for (auto& config : m_pState->configs)
        if (!config->ReadFromStream(in)) return false;
    return m_pState->scripts->ReadFromStream(in) && in.good();
}

bool CScrRptUDR::WriteBody(std::ostream& out) const {
    m_Name.Write(out);
    WriteLE(out, m_nEnabled);
    for (const auto& config : m_pState->configs) config->WriteToStream(out);
    m_pState->scripts->WriteToStream(out);
    // Results of the single writes need no check of their own: a stream that has failed stays
    // failed, so this one test covers them.
    return out.good();
}

// Configs are copied by value into the clone's own objects, so editing one report does not alter
// the other. Results are not copied; the clone's sub-reports are empty until its own Build.
std::unique_ptr<CScrRpt> CScrRptUDR::Clone() const {
    auto copy = std::make_unique<CScrRptUDR>(m_nRegistryKind);
    copy->m_Name = m_Name;
    copy->m_nEnabled = m_nEnabled;
    for (std::size_t i = 0; i < m_pState->configs.size(); ++i) *copy->m_pState->configs[i] = *m_pState->configs[i];
    // The whole list, its next id included, so no id is handed out twice.
    *copy->m_pState->scripts = *m_pState->scripts;
    return copy;
}

// Returns the last item placed, under which the caller can continue, or null when there are no
// data to report on.
CReportDataItemBase* CScrRptUDR::Build(CReportPageData& page, CReportModel&, CReportDataItemBase* previous,
                                       const SScrDataSetList* dataSets, const CScrCollectedData* data,
                                       const std::shared_ptr<CSampleLog>& log) {
    if (!dataSets || !data) return nullptr;
    if (!CPyManager::IsPythonAvailable()) return AddMessageItem(page, previous, CStr(res::IDS_UDR_PYTHON_MISSING));
    std::shared_ptr<const NScr::SScheduleData> input;
    CStr errors;
    for (std::size_t i = 0; i < m_pState->configs.size(); ++i) {
        const NScr::SUDRConfig& config = *m_pState->configs[i];
        const std::shared_ptr<CUDRSubReport>& output = m_pState->subReports[i];
        // Clearing comes before the test for use, so a slot that has been switched off does not
        // show the results of an earlier run.
        output->Clear();
        if (config.inUse == 0 || !m_pState->scripts->Contains(config.scriptId)) continue;
        // The copy is made for the first slot that really runs and shared by the later ones; a
        // report with no active slot copies nothing.
        if (!input)
            input = std::make_shared<NScr::SScheduleData>(NScr::CollectScheduleData(m_nRegistryKind, dataSets, data, log.get()));
        const CStr prefix = config.title + u" : ";
        auto job = std::make_shared<NScr::CPyScript>(m_nRegistryKind, output, input, prefix,
                                                     m_pState->scripts->GetText(config.scriptId));
        // The wait ends before the error text and the sub-report are read, so this thread does not
        // read them while the script is still filling them.
        if (!SubmitAndWaitForScriptJob(job)) continue;
        if (!job->GetErrorText().IsEmpty()) errors += prefix + job->GetErrorText();
    }
    if (!errors.IsEmpty()) PresentUDRErrors(errors);

    CReportDataItemBase* last = previous;
    const int count = CUserDefReportType::CountOutputItems(m_pState->subReports);
    if (count == 0) last = AddMessageItem(page, last, CStr(FormatFromResource(res::IDS_UDR_NO_RESULTS) % m_Name));
    for (int n = 0; n < count; ++n) {
        const OutputItemRef item = CUserDefReportType::GetOutputItem(m_pState->subReports, n);
        // An item with output set stands for a sub-report's combined text and is placed as a
        // message, or passed over when that text is empty. Other items are built by
        // BuildOutputItems.
        if (item.output) {
            if (!item.output->combinedText.IsEmpty()) last = AddMessageItem(page, last, item.output->combinedText);
            continue;
        }
        last = BuildOutputItems(item, page, last);
    }
    // A printed or exported report keeps the scripts' errors too.
    if (!errors.IsEmpty()) last = AddMessageItem(page, last, errors);
    return last;
}

bool CScrRptUDR::HasContent(const CScrCollectedData* data) const {
    // Without collected data the condition is still evaluated, with a null step map.
    return m_showIf.Evaluate(data ? &data->GetStepMap() : nullptr);
}

CheckResultList CScrRptUDR::GetPassFail(const SScrDataSetList*, const CScrCollectedData*) const {
    return CheckResultList::ConstructTitledList(CStr());
}

CReportDataItemBase* CScrRptUDR::DescribeSettings(CReportPageData& page, CReportDataItemBase* previous) const {
    CLabelValueTable table(&page, CTableCellText(CStr(res::IDS_UDR_SCHEDULE_SETTINGS_TITLE) + m_Name, {}), kUDRItemLeft,
                           kUDRItemRight);
    table.SetLabelFraction(0.5);
    table.AddYesNoRow(res::IDS_UDR_ENABLED_LABEL, IsEnabled());
    if (!CPyManager::IsPythonAvailable()) {
        // The table has to be placed first, because the message goes directly under it.
        CReportDataItemBase* placed = table.GetItem(previous);
        return AddMessageItem(page, placed, CStr(res::IDS_UDR_PYTHON_MISSING));
    }
    // Lists a slot under the same condition that Build uses to run it: in use, and with its script
    // still in the list.
    for (const auto& config : m_pState->configs)
        if (config->inUse != 0 && m_pState->scripts->Contains(config->scriptId))
            table.AddRow(config->title, m_pState->scripts->GetName(config->scriptId));
    return table.GetItem(previous);
}

void RegisterScheduleScriptReport() {
    SetScrRptMaker(CScrRpt::kScript, [](int scriptKind) { return std::make_unique<CScrRptUDR>(scriptKind); });
}

bool CScrRptUDR::Edit(ui::Window* parent, const SScrDataSetList*) {
    NScr::CUDRDialog dialog(parent, *this);
    return dialog.RunModal();
}
