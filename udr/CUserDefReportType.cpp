/*
 * Runs the scripts of the five slots one after another and presents what they produced as one
 * numbered sequence of output items. Index i ties a slot's configuration to its sub-report: a run
 * clears and refills the sub-report, and the counting, lookup and naming functions then read
 * across all five in slot order. Error texts gathered during a run are shown together at its end,
 * through a replaceable presenter or a default dialog. The last function registers how the state
 * and its scripts are described to the metadata tree.
 */
#include "udr/CUserDefReportType.h"

#include "editor/fields/CVHPostErrorDlg.h"
#include "foundation/NMeta.h"
#include "platform/ui/Application.h"
#include "report/model/CReport.h"
#include "resources/ids/ScriptedReports.h"
#include "udr/CPyManager.h"
#include "udr/CUDRScriptBase.h"
#include "udr/CUDRScripts.h"
#include "udr/UDROutputPage.h"

#include <boost/format.hpp>

#include <typeindex>

namespace {

// Built on first use, so it can be set from another file's static initialisation. The reference
// lets the setter overwrite the same object; until then it is empty, which selects the default
// dialog.
UDRErrorPresenter& Presenter() {
    static UDRErrorPresenter presenter;
    return presenter;
}

// Every script of the list, each its own text labelled 3642.
NMeta::Describer DescribeScriptEntries() {
    return [](const NMeta::SMemberDesc& desc, NMeta::STypeValue& node) -> NMeta::STypeValue& {
        if (!desc.Value) return NMeta::AppendEmptyMemberValue(desc, node);
        const auto& scripts = *static_cast<const std::vector<CUDRScripts::SEntry>*>(desc.Value);
        int position = 1;
        for (const CUDRScripts::SEntry& entry : scripts) {
            // Positions count from 1, in list order.
            const CStr text = CUDRScripts::MakeEntryText(position++, entry);
            node.Values.emplace_back(text, text, MakeResourceTextSource(res::IDS_UDR_SCRIPT_LABEL));
        }
        return node;
    };
}

// A shared member described by the members of the type it points to.
template <class T>
NMeta::Describer DescribeShared() {
    return [](const NMeta::SMemberDesc& desc, NMeta::STypeValue& node) -> NMeta::STypeValue& {
        if (!desc.Value) return NMeta::AppendEmptyMemberValue(desc, node);
        const auto& pointer = *static_cast<const std::shared_ptr<T>*>(desc.Value);
        if (!pointer) return NMeta::AppendEmptyMemberValue(desc, node);
        // The concrete state's own table when its kind registered one (its configurations).
        const std::type_index dynamic(typeid(*pointer));
        const bool registered = static_cast<bool>(FindTypeDescriptor(dynamic).Describer);
        // A registered table belongs to the most derived type and its accessors cast from a bare
        // address, so they need the start of the complete object. The base pointer may point at an
        // inner subobject instead; it fits only the fallback table of T.
        const void* object = registered ? dynamic_cast<const void*>(pointer.get()) : pointer.get();
        return NMeta::MakeRecordDescriber(registered ? dynamic : std::type_index(typeid(T)), true)(
            {object, desc.Label, nullptr}, node);
    };
}

} // namespace

SUDRConfigBase::SUDRConfigBase() { ResetBase(); }

SUDRConfigBase::~SUDRConfigBase() = default;

// Not virtual, so the constructor can call it and derived members stay untouched.
void SUDRConfigBase::ResetBase() {
    inUse = 0;
    overlays = 0;
    scriptId = 0;
    title = CStr(res::IDS_UDR_SCRIPT_TITLE);
    rerun = 0;
}

SUDRStateBase::SUDRStateBase(std::int32_t scriptMaximum) : scripts(std::make_shared<CUDRScripts>(scriptMaximum)) {}

SUDRStateBase::~SUDRStateBase() = default;

CUserDefReportType::CUserDefReportType(std::shared_ptr<SUDRStateBase> state) : m_pState(std::move(state)) {
    // Every slot gets a fresh sub-report, replacing any the state brought along. The parameter has
    // been moved from by now, so the body has to read the member.
    if (m_pState)
        for (auto& sub : m_pState->subReports) sub = std::make_shared<CUDRSubReport>();
}

CUserDefReportType::~CUserDefReportType() = default;

CStr CUserDefReportType::GetSlotTitle(int i) const {
    if (i < 0 || i >= kUDRSlotCount || !m_pState) return CStr(res::IDS_UDR_SCRIPT_TITLE);
    const auto configs = m_pState->GetConfigs();
    const auto& config = configs[static_cast<std::size_t>(i)];
    return config ? config->title : CStr(res::IDS_UDR_SCRIPT_TITLE);
}

// The result tells only whether Python could be used: failing scripts and a missing state still
// give true. Script errors travel through the report and the presenter.
bool CUserDefReportType::RunScripts(CReport* report, bool interactive, SCreateScript& factory) {
    if (!CPyManager::IsPythonAvailable()) {
        if (report) report->AddErrorMessage(res::IDS_UDR_PYTHON_MISSING);
        return false;
    }
    if (!m_pState) return true;
    // Once per run, after the Python check and before the first job is made.
    factory.Prepare();
    CStr errors;
    for (int i = 0; i < kUDRSlotCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // GetConfigs returns its array by value; the copied pointer keeps the configuration alive
        // after that temporary is gone.
        const std::shared_ptr<SUDRConfigBase> config = m_pState->GetConfigs()[slot];
        const std::shared_ptr<CUDRSubReport>& output = m_pState->subReports[slot];
        if (!config || !output) continue;
        // Has to come before the clearing, so that a slot not asked to rerun keeps the items of
        // its last run.
        if (interactive && config->rerun == 0) continue;
        // Clearing before the checks below empties a slot that was switched off or whose script
        // has left the list; otherwise its old items would still be counted as parts.
        output->Clear();
        if (config->inUse == 0 || !m_pState->scripts || !m_pState->scripts->Contains(config->scriptId)) continue;
        std::shared_ptr<CUDRScriptBase> job;
        factory.CreateScript(job, output, m_pState->scripts, i);
        // Waits for the job, so slots never overlap and the error text is read only after the
        // script has ended.
        if (!job || !SubmitAndWaitForScriptJob(job)) continue;
        const CStr& error = job->GetErrorText();
        if (error.IsEmpty()) continue;
        // A printed or exported report keeps the whole text too.
        if (report) report->AddErrorText(error);
        errors += error;
    }
    if (!errors.IsEmpty()) PresentUDRErrors(errors);
    return true;
}

int CUserDefReportType::CountOutputItems(const UDRSubReports& subReports) {
    int count = 0;
    for (const auto& sub : subReports) count += sub ? sub->GetCount() : 0;
    return count;
}

// Walks the slots, taking each count off n until n falls inside one. With counts 2, 0, 3, n = 3
// becomes 1 after the first slot, stays 1 after the empty one and gives item 1 of the third; n = 5
// runs past the end and gives the empty item.
OutputItemRef CUserDefReportType::GetOutputItem(const UDRSubReports& subReports, int n) {
    if (n < 0) return {};
    for (const auto& sub : subReports) {
        const int count = sub ? sub->GetCount() : 0;
        if (n < count) return sub->GetItem(n);
        n -= count;
    }
    return {};
}

CStr CUserDefReportType::MakePartName(const UDRSubReports& subReports, int n) {
    int kind = 4;
    const CStr title = GetOutputItem(subReports, n).GetTitle(kind);
    // Three items titled "A" with kinds 1, 1, 2: for n = 1 sameTitle is 3, sameKind 2 and rank 2,
    // giving "A (kind 2)" with the kind's text; for n = 2 sameKind is 1, giving "A (kind)".
    int sameTitle = 0, sameKind = 0, rank = 0, index = 0;
    for (const auto& sub : subReports) {
        const int count = sub ? sub->GetCount() : 0;
        // index advances in the loop header, so items skipped by the continue still count and
        // index keeps the same numbering as GetOutputItem.
        for (int i = 0; i < count; ++i, ++index) {
            int otherKind = 4;
            if (sub->GetItem(i).GetTitle(otherKind) != title) continue;
            ++sameTitle;
            if (otherKind == kind) ++sameKind;
            // Read after sameKind was raised for this item, so ranks start at 1.
            if (index == n) rank = sameKind;
        }
    }
    if (sameTitle <= 1) return title;
    const CStr kindText = GetKindText(kind);
    if (sameKind == 1) return CStr(boost::wformat(L"%s (%s)") % title % kindText);
    return CStr(boost::wformat(L"%s (%s %d)") % title % kindText % rank);
}

// An empty presenter brings the default dialog back.
void SetUDRErrorPresenter(UDRErrorPresenter presenter) { Presenter() = std::move(presenter); }

void PresentUDRErrors(const CStr& text) {
    if (Presenter()) {
        Presenter()(text);
        return;
    }
    ui::Window* main = ui::FromHandle(ui::Application::Instance().GetMainWindow());
    // A modeless dialog outlives this call, so it cannot be a local object; it is deleted here
    // only when its window could not be created.
    auto* dialog = new CVHPostErrorDlg(main, text, true, 0);
    dialog->SetModeless(true);
    if (!dialog->CreateModeless(main)) delete dialog;
}

void RegisterUDRDescriptors() {
    // The accessor hands over an untyped address, so what it points at must match the cast in the
    // describer: here the vector of entries.
    RegisterTypeDescriptor<CUDRScripts>(
        NMeta::DefaultTextSource(),
        {SMemberEntry{DescribeScriptEntries(), NMeta::DefaultTextSource(),
                      [](const void* object) -> const void* { return &static_cast<const CUDRScripts*>(object)->GetScripts(); }, false, {}}});
    RegisterTypeDescriptor<SUDRStateBase>(
        NMeta::DefaultTextSource(),
        {MakeMemberEntry(&SUDRStateBase::scripts, MakeResourceTextSource(res::IDS_UDR_SCRIPTS_LABEL),
                         DescribeShared<CUDRScripts>())});
    // The state pointer is protected, so the entry goes through GetState, which returns a
    // reference; the address taken is that of the member itself, not of a copy.
    RegisterTypeDescriptor<CUserDefReportType>(
        NMeta::DefaultTextSource(),
        {SMemberEntry{DescribeShared<SUDRStateBase>(), MakeResourceTextSource(res::IDS_UDR_STATE_LABEL),
                      [](const void* object) -> const void* { return &static_cast<const CUserDefReportType*>(object)->GetState(); }, false, {}}});
}
