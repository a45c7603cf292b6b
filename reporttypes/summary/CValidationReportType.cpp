/*
 * Runs the data checks of the ticked report kinds against a sample and lays out the outcome: a
 * heading, a result table and, below it, the details of the kinds with problems. The ticks live in
 * one flag array that the constructors fill with defaults before loading. The options listing and
 * the report part both read that array, and the function installed at the end lets other kinds
 * query it through IsSelected. The stored layout depends on the version, so reading and writing
 * have to change together.
 */
#include "reporttypes/summary/CValidationReportType.h"

#include "editor/containers/CContainer.h"
#include "foundation/BinaryStream.h"
#include "foundation/NMeta.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/ItemRect.h"
#include "report/model/ReportTypeText.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/IGADSample.h"
#include "reporttypes/summary/editors/CValidationEditor.h"
#include "resources/ids/IsothermPeriphery.h"
#include "resources/ids/IsothermReport.h"
#include "resources/ids/OptionsReport.h"

#include <istream>
#include <ostream>

namespace {

// The listing's rows: report id and row label, in the order the listing prints them.
constexpr struct {
    // Has to lie in 100 to 121, because AppendOptionsItems subtracts 100 and indexes the flags
    // without a bounds check: 121 reads flags[21], the last one. The ids are the same set that
    // IsWalked accepts; a kind added to one place only would be listed but not run, or run but not
    // listed.
    ReportID id;
    unsigned label;
} kValidationRows[] = {{102, 5488}, {103, 5201}, {104, 5131}, {113, 7211}, {114, 7241}, {105, 5607},
                       {117, 7322}, {106, 5221}, {107, 5223}, {120, 7831}, {121, 7833}, {108, 5791},
                       {118, 7392}, {119, 7393}, {109, 5626}, {110, 5951}};

} // namespace

CValidationReportType::CValidationReportType(const CFileSpec& spec, std::int32_t access)
    : CReportType(spec, access, 0) {
    // The defaults go in before the load, so whatever Reload does not replace still has a defined
    // value. Virtual calls made while the base constructor runs do not reach this class's
    // overrides, so both calls belong here.
    Reset();
    Reload();
}

CValidationReportType::CValidationReportType(CCoordSubset* owner) : CReportType(owner, 0) {
    Reset();
    Reload();
}

CValidationReportType::~CValidationReportType() = default;

void CValidationReportType::Reset() {
    flags.fill(0);
    flags[2] = 1;
    flags[3] = 1;
}

bool CValidationReportType::ReadFromStream(std::istream& in) {
    const bool ok = CReportType::ReadFromStream(in);
    // ReadBody stores each flag as it arrives, so a read that stops midway leaves new and old
    // values mixed; the defaults replace them.
    if (!ok) Reset();
    return ok;
}

bool CValidationReportType::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    // The old record lies ahead of the flags and has to be consumed, or its bytes would be taken
    // for flags.
    if (v < 3 && !SkipLegacyReportRecord(in)) return false;
    // The first layout knew no Dollimore-Heal kinds.
    const std::size_t stored = v < 2 ? 20 : flags.size();
    for (std::size_t i = 0; i < stored; ++i)
        if (!ReadLE(in, flags[i])) return false;
    // With 20 stored flags this clears indexes 20 and 21, which could still hold the constructor's
    // or an earlier load's values; with all 22 stored it does nothing.
    for (std::size_t i = stored; i < flags.size(); ++i) flags[i] = 0;
    return in.good();
}

bool CValidationReportType::WriteBody(std::ostream& out) const {
    // Count, order and width of the flags are the layout ReadBody expects from version 3 on;
    // changing any of them needs a new version and a branch there.
    for (std::int16_t flag : flags) WriteLE(out, flag);
    return out.good();
}

CStr CValidationReportType::GetInteractiveCaptionText() const { return CStr(res::IDS_VALIDATION_DESCRIPTION); }

CReportTypeBase* CValidationReportType::Clone(CCoordSubset* owner) const { return new CValidationReportType(owner); }

CStr CValidationReportType::GetReportName() const { return CStr(res::IDS_VALIDATION_NAME); }

bool CValidationReportType::CreateOptionsEditor(ui::Window* parent) {
    // The cast gives null for a null parent as well as for one of another class, so the one test
    // covers both.
    auto* pane = dynamic_cast<CContainer*>(parent);
    if (!pane || !CanCreateTemplate(kOptionsDialogId)) return false;
    new CValidationEditor(kOptionsDialogId, this, pane);
    return true;
}

CReportDataItemBase* CValidationReportType::AppendOptionsItems(CReportPageData* page, std::int32_t value,
                                                               const CBaseReport* context, CReportDataItemBase* previous) {
    (void)value;
    (void)context;
    CLabelValueTable table = CLabelValueTable::Create(true, page, CTableCellText(GetReportName(), {}), 75, 775);
    for (const auto& row : kValidationRows) table.AddYesNoRow(row.label, flags[static_cast<std::size_t>(row.id - 100)] != 0);
    return table.GetItem(previous);
}

// Walks the flags by ascending id, so the results can stand in another order than the options
// listing, which follows kValidationRows.
CReportDataItemBase* CValidationReportType::MakeReportPart(int part, CReportModel& model, CReportPageData& page,
                                                           GADList& list, CReportDataItemBase* previous) {
    (void)part;
    CReportTableData* heading = page.AddTableItem();
    heading->SetTitle(GetReportName());
    heading->SetRect(MakeItemRect(75, 0, 775, 50), true);
    if (previous)
        heading->PlaceBelow(previous, 6);
    else
        heading->ResetPlacement();
    CLabelValueTable results = CLabelValueTable::Create(true, &page, CTableCellText(CStr(res::IDS_VALIDATION_RESULTS), {}), 75, 775);
    CReportDataItemBase* resultItem = results.GetItem(heading);
    CReportDataItemBase* last = resultItem;

    const IGADSample* sample = list.GetAt(0).GetSample();
    int counted = 0;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        const auto id = static_cast<ReportID>(100 + i);
        if (flags[i] == 0 || !IsWalked(id)) continue;
        // Counted before the kind is looked up: a ticked kind that the sample lacks, or that has
        // no checks, gets no row but still keeps the notice about an empty selection away.
        ++counted;
        auto* kind = sample ? dynamic_cast<CReportType*>(sample->GetReportKinds().FindById(id)) : nullptr;
        if (!kind || !kind->HasValidation()) continue;
        const bool problems = kind->ValidateQuietly(list);
        CStr label = kind->GetInteractiveCaptionText();
        label += u":";
        results.AddRow(label, CStr(problems ? res::IDS_VALIDATION_PROBLEMS : res::IDS_VALIDATION_PASSED));
        // Each kind's details are placed after the previous kind's, so the returned item has to
        // become the anchor for the next.
        if (problems) last = kind->AppendValidationDetails(page, model, list, last);
    }
    if (counted == 0) {
        CReportTextData* notice = page.AddTextItem();
        notice->SetText(CTableCellText(CStr(res::IDS_VALIDATION_NONE_SELECTED), {}));
        notice->SetRect(MakeItemRect(75, 0, 775, 25), true);
        notice->SetAlignCenter();
        notice->PlaceBelow(resultItem, 0);
        last = notice;
    }
    return last;
}

// False is the answer MakeReportPart reads as "no problems" from the kinds it checks.
bool CValidationReportType::Validate(GADList& list) {
    (void)list;
    return false;
}

bool CValidationReportType::DoPlotReport(GADList& list, std::int32_t sampleCount) {
    (void)sampleCount;
    // MakeReportPart takes data set 0 without looking at the count, so an empty list has to be
    // turned away first.
    if (list.GetCount() > 0) return true;
    AddNoSampleDataError();
    return false;
}

// Ids 100, 101, 111, 112, 115 and 116 have a flag slot but are not walked, so a tick stored there
// has no effect.
bool CValidationReportType::IsWalked(ReportID reportId) {
    return (reportId >= 102 && reportId <= 110) || reportId == 113 || reportId == 114 ||
           (reportId >= 117 && reportId <= 121);
}

bool CValidationReportType::IsSelected(ReportID reportId) const {
    // IsWalked comes first because it also bounds the index: the ids it lets through give 2 to 21.
    return IsWalked(reportId) && flags[static_cast<std::size_t>(reportId - 100)] != 0;
}

CStr GetValidationSelLabel(int value) {
    // The label id is calculated, not looked up, so the texts from 3400 on have to stay in flag
    // order; flag 21 gives 3421.
    return value >= 0 && value < CValidationReportType::eSelCount ? CStr(static_cast<unsigned>(3400 + value))
                                                                  : CStr(res::IDS_PLOT_NO_LABEL);
}

void RegisterValidationReportTypeDescriptor() {
    RegisterTypeDescriptor<CValidationReportType>(
        MakeResourceTextSource(res::IDS_VALIDATION_CLASS),
        {MakeMemberEntry(&CValidationReportType::flags, MakeResourceTextSource(res::IDS_OPTIONS_REPORT_FLAGS),
                         NMeta::MakeArrayDescriber<std::int16_t, CValidationReportType::eSelCount>(
                             NMeta::MakeCodeDescriber<std::int16_t>(NMeta::BoolCodeText),
                             [](const std::int32_t& index) { return GetValidationSelLabel(index); }))});
}

void InstallValidationCheck() {
    CReportType::SetValidationCheck([](const CReportTypeBase& validationKind, ReportID reportId) {
        // A kind of another class makes the cast null and is answered with false.
        const auto* kind = dynamic_cast<const CValidationReportType*>(&validationKind);
        return kind && kind->IsSelected(reportId);
    });
}
