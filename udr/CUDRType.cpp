/*
 * Implements the report type whose pages come from user scripts, with a fixed number of slots that
 * each name a script by id, a title and a pressure range. The slots and the script list live in
 * one shared state object, which the stored record, the editors and the script runs all work on. A
 * run goes from DoPlotReport through the job factory, which first has the built-in reports named
 * in the scripts calculated and then makes a job per slot; the output lands in the state's
 * sub-reports, from which the part methods build pages. The registration function at the end makes
 * the type known by name and describes its settings as text.
 */
#include "udr/CUDRType.h"

#include "editor/containers/CContainer.h"
#include "udr/editors/CUDREditor.h"
#include "udr/editors/CUDRInteractiveEditor.h"

#include "editor/fields/CVHEditorBase.h"
#include "foundation/BinaryStream.h"
#include "foundation/MessageFormat.h"
#include "foundation/NMeta.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportTableData.h"
#include "report/model/ReportTypeText.h"
#include "report/model/SampleReportTypes.h"
#include "resources/ids/ScriptedReports.h"
#include "udr/CUDRScripts.h"
#include "udr/SampleScript.h"
#include "udr/UDROutputPage.h"

#include <boost/format.hpp>

#include <algorithm>
#include <istream>
#include <ostream>

namespace NGasAds {

namespace {

// The built-in reports a script can name, in ascending id order.
const std::array<SReferencedReport, 9>& ShortNames() {
    // Built on the first call and then shared. PrepareReferencedReports walks it in this order, so
    // its result is in ascending id order too.
    static const std::array<SReferencedReport, 9> names = {{{103, CStr(u"bet")},
                                                            {105, CStr(u"tplot")},
                                                            {106, CStr(u"bjhads")},
                                                            {107, CStr(u"bjhdes")},
                                                            {108, CStr(u"hk")},
                                                            {118, CStr(u"dft")},
                                                            {120, CStr(u"dhads")},
                                                            {121, CStr(u"dhdes")},
                                                            {125, CStr(u"nldft")}}};
    return names;
}

CStr SlotText(int slot) {
    boost::wformat format = FormatFromResource(res::IDS_UDR_SLOT_FORMAT);
    // A resource text with too few or too many placeholders then gives an imperfect label instead
    // of an exception.
    format.exceptions(boost::io::no_error_bits);
    return CStr(format % slot);
}

// The job factory of one initialisation: the data sets, the report type and what it prepared.
struct SCreateGasScript : CUserDefReportType::SCreateScript {
    SCreateGasScript(GADList& list, CUDRType& type) : list(list), type(type) {}

    void CreateScript(std::shared_ptr<CUDRScriptBase>& job, const std::shared_ptr<CUDRSubReport>& output,
                      const std::shared_ptr<CUDRScripts>& scripts, int slot) override {
        // The job stays as the caller passed it when the state, the slot or the script list is
        // unusable.
        const auto state = type.GetConcreteState();
        if (!state || slot < 0 || slot >= kUDRSlotCount || !scripts) return;
        const SUDRConfig& config = *state->configs[static_cast<std::size_t>(slot)];
        const std::int32_t count = type.SlotSampleCount(slot, list);
        // The job takes a 16-bit sample count, so it is capped: 40000 data sets are passed as
        // 32767. A script id no longer in the list gives an empty script text here.
        job = std::make_shared<CPyScript>(output, type.MakeJobName(slot), type.GetReferencedReports(), config.range, list,
                                          static_cast<std::int16_t>(std::min<std::int32_t>(count, 0x7fff)),
                                          scripts->GetText(config.scriptId));
    }
    // Has to run before CreateScript, which hands the referenced reports found here to the job.
    void Prepare() override { type.PrepareReferencedReports(list); }

    // Both are references, so the factory must not outlive the call in DoPlotReport that creates
    // it.
    GADList& list;
    CUDRType& type;
};

} // namespace

void SUDRConfig::Reset() {
    ResetBase();
    range.Reset();
}

// The numbers are read into locals of the stored widths (32, 16 and 32 bits) and assigned only
// once the title and range have been read, so a failed read leaves them at their defaults.
bool SUDRConfig::ReadBody(std::istream& in) {
    Reset();
    std::int32_t used = 0, script = 0;
    std::int16_t overlay = 0;
    if (!ReadLE(in, used) || !ReadLE(in, overlay) || !ReadLE(in, script)) return false;
    title.Read(in);
    if (!in.good() || !range.ReadFromStream(in)) return false;
    inUse = used;
    overlays = overlay;
    scriptId = script;
    return in.good();
}

// The order and the member widths are the stored format: changing a member's integer type would
// shift what ReadBody reads after it. The rerun mark is not written.
bool SUDRConfig::WriteBody(std::ostream& out) const {
    WriteLE(out, inUse);
    WriteLE(out, overlays);
    WriteLE(out, scriptId);
    title.Write(out);
    range.WriteToStream(out);
    return out.good();
}

SUDRState::SUDRState() : SUDRStateBase(10) {
    // The other methods dereference the slots' configs mostly without a test, so the array must be
    // filled here and keep its objects.
    for (auto& config : configs) config = std::make_shared<SUDRConfig>();
}

std::array<std::shared_ptr<SUDRConfigBase>, kUDRSlotCount> SUDRState::GetConfigs() const {
    std::array<std::shared_ptr<SUDRConfigBase>, kUDRSlotCount> result;
    // Only the pointers are copied, so an edit made through the result changes this state's own
    // configs.
    for (std::size_t i = 0; i < result.size(); ++i) result[i] = configs[i];
    return result;
}

// The base class gets the concrete state object here; GetConcreteState casts it back for the
// methods that need the slots.
CUDRType::CUDRType(const CFileSpec& spec, std::int32_t access)
    : CUserDefReportType(std::make_shared<SUDRState>()), CReportType(spec, access, 0) {
    Construct();
}

CUDRType::CUDRType(CCoordSubset* owner)
    : CUserDefReportType(std::make_shared<SUDRState>()), CReportType(owner, 0) {
    Construct();
}

CUDRType::~CUDRType() = default;

// Called from the constructor bodies, when the state and the range already exist. A base
// constructor could not do this, as calls made there do not reach this class's overrides.
void CUDRType::Construct() {
    // A section that was never written reads as nothing at all: the defaults come first.
    Reset();
    Reload();
}

// Null when there is no state or it is of another type, which is why callers test the result
// before using it.
std::shared_ptr<SUDRState> CUDRType::GetConcreteState() const { return std::dynamic_pointer_cast<SUDRState>(m_pState); }

// Clears the existing objects in place and does not replace them, so editors and others that hold
// pointers to the configs or sub-reports keep seeing the live ones.
void CUDRType::Reset() {
    if (const auto state = GetConcreteState()) {
        for (const auto& sub : state->subReports)
            if (sub) sub->Clear();
        for (const auto& config : state->configs)
            if (config) config->Reset();
        if (state->scripts) state->scripts->Reset();
    }
    range.Set(0.0, 1.0, 1);
    m_referenced.clear();
}

bool CUDRType::ReadFromStream(std::istream& in) {
    const bool ok = CReportType::ReadFromStream(in);
    // A read that fails half way may have filled some slots and scripts; they are dropped so that
    // no mixture of old and new settings stays in use.
    if (!ok) Reset();
    return ok;
}

bool CUDRType::ReadBody(std::istream& in) {
    const auto state = GetConcreteState();
    if (!state) return false;
    // Records before version 2 start with an older report record, which has to be passed over
    // before the first config can be read.
    if (GetStoredVersion() < 2 && !SkipLegacyReportRecord(in)) return false;
    for (const auto& config : state->configs)
        if (!config->ReadFromStream(in)) return false;
    if (!state->scripts->ReadFromStream(in)) return false;
    return in.good();
}

bool CUDRType::WriteBody(std::ostream& out) const {
    const auto state = GetConcreteState();
    if (!state) return false;
    // Configs come before the scripts, as ReadBody expects. The results of the single writes are
    // not looked at; the stream's state at the end decides.
    for (const auto& config : state->configs) config->WriteToStream(out);
    state->scripts->WriteToStream(out);
    return out.good();
}

std::uint16_t CUDRType::GetOptionsDialogId() const { return res::IDD_UDR_OPTIONS; }

CStr CUDRType::GetInteractiveCaptionText() const { return CStr(res::IDS_UDR_DESCRIPTION); }

// Nothing of this object is copied here: the new one starts with the defaults and then does its
// own Reload.
CReportTypeBase* CUDRType::Clone(CCoordSubset* owner) const { return new CUDRType(owner); }

CStr CUDRType::GetReportName() const { return CStr(res::IDS_UDR_REPORT_NAME); }

CStr CUDRType::GetDescription() const { return CStr(res::IDS_UDR_DESCRIPTION); }

std::uint16_t CUDRType::GetPartCount() const {
    if (!m_pState) return 0;
    // Capped because the result has 16 bits: 70000 items would otherwise wrap round to 4464.
    return static_cast<std::uint16_t>(std::min(CountOutputItems(m_pState->subReports), 0xffff));
}

CStr CUDRType::GetNothingToPrintAdvice() const {
    const auto state = GetConcreteState();
    if (!state) return CStr(res::IDS_UDR_CHOOSE_A_SCRIPT);
    // A slot counts only when it is in use and its script is still in the list. If the only slot
    // in use names a removed script, the advice is to choose a script, not that the scripts
    // printed nothing.
    const bool runs = std::any_of(state->configs.begin(), state->configs.end(), [&state](const auto& config) {
        return config->inUse != 0 && state->scripts && state->scripts->Contains(config->scriptId);
    });
    return CStr(runs ? res::IDS_UDR_SCRIPTS_PRINTED_NOTHING : res::IDS_UDR_CHOOSE_A_SCRIPT);
}

bool CUDRType::CreateOptionsEditor(ui::Window* parent) {
    // The page joins the report options' pane, which owns it from then on.
    auto* pane = dynamic_cast<CContainer*>(parent);
    const auto state = GetConcreteState();
    // Everything is tested before the editor is created, so false means that nothing was added to
    // the pane.
    if (!pane || !state || !CanCreateTemplate(res::IDD_UDR_OPTIONS)) return false;
    // The pressure helper gets the configs as shared pointers, so ranges edited through it go
    // straight into this state.
    new CUDREditor(res::IDD_UDR_OPTIONS, *state, this, GetFileSpec(),
                   std::make_unique<CUDREditPressures>(*this, state->GetConfigs()), pane);
    return true;
}

bool CUDRType::CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind, std::shared_ptr<GADList> list,
                                       int editorIndex) {
    // The editor joins the frame's container, which owns it from then on.
    auto* container = dynamic_cast<CContainer*>(parent);
    // The index is a slot number from 0, so it is checked against the slot count along with the
    // container, the data sets and the dialog template.
    if (!container || !list || editorIndex < 0 || editorIndex >= kUDRSlotCount ||
        !CanCreateTemplate(CUDRInteractiveEditor::kTemplateId))
        return false;
    new CUDRInteractiveEditor(this, isothermKind, editorIndex, std::move(list), container);
    return true;
}

bool CUDRType::RunInteractiveDialog(ui::Window* parent, int argument) {
    const auto state = GetConcreteState();
    if (!state || !CanCreateTemplate(res::IDD_UDR_DIALOG)) return false;
    // The parent is passed twice: as an editor, which is null when the window is not one, and as
    // the plain window. The dialog lives only for this modal call.
    CUDRDlg dialog(dynamic_cast<CVHEditorBase*>(parent), parent, res::IDD_UDR_DIALOG, argument, *state, *this,
                   std::make_unique<CUDREditPressures>(*this, state->GetConfigs()), true);
    return dialog.RunModal();
}

bool CUDRType::DoPlotReport(GADList& list, std::int32_t count) {
    (void)count;
    SCreateGasScript factory(list, *this);
    return RunScripts(this, IsInteractive(), factory);
}

CStr CUDRType::GetPartTitle(int part) const {
    return m_pState ? MakePartName(m_pState->subReports, part) : CStr();
}

CReportDataItemBase* CUDRType::MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                              CReportDataItemBase* previous) {
    (void)list;
    // Without a state the item is empty, and an empty item has kind 4, so it takes the error
    // branch below.
    const OutputItemRef item = m_pState ? GetOutputItem(m_pState->subReports, part) : OutputItemRef{};
    if (item.GetKind() > 3) {
        // A failed initialisation's page: what went wrong, when anything was recorded.
        if (!HasErrors()) return previous;
        return AddReportErrorTable(page, previous);
    }
    return BuildOutputPage(*this, item, model, page, previous);
}

CReportDataItemBase* CUDRType::AppendOptionsItems(CReportPageData* page, std::int32_t value, const CBaseReport* context,
                                                  CReportDataItemBase* previous) {
    (void)value;
    (void)context;
    CLabelValueTable table(page, CTableCellText(GetReportName(), {}), 75, 775);
    const auto state = GetConcreteState();
    // The state is tested in the loop condition, so without one the table has its heading only. A
    // slot that is not in use gets just its yes/no row and the blank row.
    for (int i = 0; state && i < kUDRSlotCount; ++i) {
        const SUDRConfig& config = *state->configs[static_cast<std::size_t>(i)];
        table.AddYesNoRowText(SlotText(i + 1), config.inUse != 0);
        if (config.inUse != 0) {
            table.AddRowById(res::IDS_UDR_TITLE_LABEL, config.title);
            // The name is empty when the slot's script has been removed from the list.
            table.AddRowById(res::IDS_UDR_SCRIPT_NAME_LABEL, state->scripts->GetName(config.scriptId));
            table.AddYesNoRow(res::IDS_UDR_OVERLAYS_LABEL, config.overlays != 0);
        }
        table.AddBlankRow();
    }
    return table.GetItem(previous);
}

// Gives all slots the same range, replacing any range set for a single slot. The type's own range
// is left alone.
void CUDRType::SetPressureRange(const CPressureRange& pressures) {
    if (const auto state = GetConcreteState())
        for (const auto& config : state->configs) config->range.CopyFrom(pressures);
}

// Finds which built-in reports the scripts name in quotes and calculates them ahead of the
// scripts, so that their results exist when a script asks for them.
void CUDRType::PrepareReferencedReports(GADList& list) {
    m_referenced.clear();
    const auto state = GetConcreteState();
    if (!state) return;
    const bool interactive = IsInteractive();
    // The names form the outer loop and the slots the inner one, so a report named by several
    // scripts is still added once: two slots that both mention bet give one entry.
    for (const SReferencedReport& entry : ShortNames()) {
        for (const auto& config : state->configs) {
            // In interactive use only the slots marked for a rerun decide which reports are
            // needed.
            if (interactive && config->rerun == 0) continue;
            if (interactive && !state->scripts->Contains(config->scriptId)) break;
            if (state->scripts->ScriptMentions(config->scriptId, entry.shortName)) {
                m_referenced.push_back(entry);
                break;
            }
        }
    }
    // The reports are looked up in the first data set, so there must be one. The list of
    // referenced reports is already filled at this point.
    if (list.GetCount() == 0) return;
    for (const SReferencedReport& entry : m_referenced) {
        CReportType* kind = list.GetAt(0).FindReportType(entry.id);
        // A report type that the data set lacks is skipped but stays in the referenced list. The
        // comparison with this object stops the method from starting its own scripts again through
        // DoPlotReport.
        if (!kind || kind == this) continue;
        // Error collection is off while the helper report is calculated over all data sets.
        // Afterwards it is switched on outright, not put back to an earlier setting.
        kind->SetCollectErrors(false);
        kind->DoPlotReport(list, static_cast<std::int32_t>(list.GetCount()));
        kind->SetCollectErrors(true);
    }
}

// With five data sets, a slot in use gives 5 with overlays and 1 without; a slot not in use, a bad
// slot number or an empty list gives 0.
std::int32_t CUDRType::SlotSampleCount(int slot, const GADList& list) const {
    const auto state = GetConcreteState();
    if (!state || slot < 0 || slot >= kUDRSlotCount || list.GetCount() == 0) return 0;
    const SUDRConfig& config = *state->configs[static_cast<std::size_t>(slot)];
    if (config.inUse == 0) return 0;
    // Interactively the choice of samples comes from UsesAllSamples, and the slot's stored overlay
    // setting is ignored.
    const bool overlay = IsInteractive() ? UsesAllSamples() : config.overlays != 0;
    return overlay ? static_cast<std::int32_t>(list.GetCount()) : 1;
}

CStr CUDRType::GetInteractiveCaption(int index) const {
    const CStr title = GetSlotTitle(index);
    // Only the default title gets a number, as slots left with it would otherwise look alike:
    // index 2 gives the default title followed by 3. A title the user chose is returned as it is.
    if (index < 0 || index >= kUDRSlotCount || title != CStr(res::IDS_UDR_SCRIPT_TITLE)) return title;
    boost::wformat numbered(L"%s %d");
    numbered % title % (index + 1);
    return CStr(numbered);
}

// The name serves as a prefix in the job, so a chosen title gets a separator: Pores becomes "Pores
// : ". With the default title the numbered slot text is used instead, counted from 1.
CStr CUDRType::MakeJobName(int slot) const {
    const CStr title = GetSlotTitle(slot);
    if (title == CStr(res::IDS_UDR_SCRIPT_TITLE)) return SlotText(slot + 1);
    return title + u" : ";
}

void CUDREditPressures::EditPressures(int slot) {
    if (!m_editor || slot < 0 || slot >= kUDRSlotCount) return;
    // The helper holds configs by their base type, which has no range, so the concrete type is
    // needed here.
    auto config = std::dynamic_pointer_cast<SUDRConfig>(m_configs[static_cast<std::size_t>(slot)]);
    if (!config) return;
    // The kind's dialog edits the kind's own range: the slot's range goes through it.
    CPressureRange kept;
    // The order matters: if the kind's range is A and the slot's is B, the dialog sees B. When it
    // is changed to C, the slot receives C before the kind gets A back. Restoring first would lose
    // the edit.
    kept.CopyFrom(m_type.range);
    m_type.range.CopyFrom(config->range);
    m_type.EditReportPressures(m_editor, nullptr, nullptr);
    config->range.CopyFrom(m_type.range);
    m_type.range.CopyFrom(kept);
}

} // namespace NGasAds

// Registers how the settings are shown as text and how the type is created from its name.
void RegisterUserDefinedReportTypes() {
    using namespace NGasAds;
    RegisterUDRDescriptors();
    RegisterPressureRangeDescriptors();
    // There are two yes/no describers because the members are reached through untyped pointers:
    // the use mark has 32 bits and the overlay setting 16, and each must be read at its own width.
    NMeta::Describer yesNo = NMeta::MakeCodeDescriber<std::int32_t>(
        [](const std::int32_t& value) { return CStr(value != 0 ? res::IDS_UDR_YES : res::IDS_UDR_NO); });
    NMeta::Describer yesNo16 = NMeta::MakeCodeDescriber<std::int16_t>(
        [](const std::int16_t& value) { return CStr(value != 0 ? res::IDS_UDR_YES : res::IDS_UDR_NO); });
    // Each entry pairs a label and a describer with a function that returns the member's address
    // in an untyped object. A member whose type changes needs a matching describer here.
    RegisterTypeDescriptor<SUDRConfig>(
        NMeta::DefaultTextSource(),
        {SMemberEntry{yesNo, MakeResourceTextSource(res::IDS_UDR_IN_USE_LABEL),
                      [](const void* o) -> const void* { return &static_cast<const SUDRConfig*>(o)->inUse; }, false, {}},
         SMemberEntry{yesNo16, MakeResourceTextSource(res::IDS_UDR_OVERLAY_LABEL),
                      [](const void* o) -> const void* { return &static_cast<const SUDRConfig*>(o)->overlays; }, false, {}},
         SMemberEntry{NMeta::MakeNumberDescriber<std::int32_t>(10), MakeResourceTextSource(res::IDS_UDR_CONFIG_SCRIPT_ID),
                      [](const void* o) -> const void* { return &static_cast<const SUDRConfig*>(o)->scriptId; }, false, {}},
         SMemberEntry{NMeta::MakeTextMemberDescriber(), MakeResourceTextSource(res::IDS_UDR_CONFIG_TITLE),
                      [](const void* o) -> const void* { return &static_cast<const SUDRConfig*>(o)->title; }, false, {}},
         MakeMemberEntry(&SUDRConfig::range,
                         JoinTextSourcesComma(MakeResourceTextSource(res::IDS_UDR_RANGE_PRESSURE),
                                              MakeResourceTextSource(res::IDS_UDR_RANGE_LABEL)),
                         NMeta::MakeRecordDescriber<CPressureRange>())});
    RegisterTypeDescriptor<SUDRState>(
        NMeta::DefaultTextSource(),
        {MakeBaseEntry<SUDRState, SUDRStateBase>(),
         SMemberEntry{[](const NMeta::SMemberDesc& desc, NMeta::STypeValue& node) -> NMeta::STypeValue& {
                          // The cast below must name the exact type of the configs member, as
                          // nothing checks it through the untyped pointer. A missing value is
                          // shown as an empty member, and all configs are added to the same node
                          // under the same label.
                          if (!desc.Value) return NMeta::AppendEmptyMemberValue(desc, node);
                          const auto& configs = *static_cast<const std::array<std::shared_ptr<SUDRConfig>, kUDRSlotCount>*>(desc.Value);
                          for (const auto& config : configs)
                              if (config) NMeta::MakeRecordDescriber<SUDRConfig>()({config.get(), desc.Label, nullptr}, node);
                          return node;
                      },
                      MakeResourceTextSource(res::IDS_UDR_CONFIGS_LABEL),
                      [](const void* o) -> const void* { return &static_cast<const SUDRState*>(o)->configs; }, false, {}}});
    RegisterTypeDescriptor<CUDRType>(MakeResourceTextSource(res::IDS_UDR_TYPE_LABEL),
                                     {MakeBaseEntry<CUDRType, CUserDefReportType>()});
    // The text is the key for this constructor, so it has to stay the same as the name used to ask
    // for the type. The object is made with the file-based constructor, which loads its settings
    // at once through Construct.
    SetReportTypeConstructor(u"NGasAds::CUDRType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CUDRType(spec, access);
    });
}
