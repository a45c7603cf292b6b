/*
 * Two forms edit the summary report's data in place: a page of results and tests, and a modal
 * dialog for one test. The page binds its fields to the report's members in its constructor, in
 * two rounds of AttachFields, and opens the dialog from a test's button. The dialog works on the
 * same CSummaryPassFail element the report holds, so the page rewrites that test's caption once
 * the dialog closes. A change of kind in the dialog sends both limits through UpdateLimitFormats,
 * and CanOk passes the modified state back to the page.
 */
#include "reporttypes/summary/editors/CSummaryEditor.h"

#include "editor/containers/CContainer.h"
#include "editor/fields/CUnitText.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/fields/CVHTextEditField.h"
#include "foundation/CEventServer.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/UnitCatalogue.h"
#include "reporttypes/summary/CSummaryReportType.h"
#include "resources/ids/SummaryReport.h"

#include <array>

namespace {

// Kind k has control 11501 + k, as a check on the page and as a radio button in the dialog, so the
// ids in both templates must follow the order of the kind values.
constexpr int kFirstResultCheck = 11501;
constexpr int kSelectAll = 11547;
constexpr int kClearAll = 11548;
constexpr double kLowestPressure = 1e-9;
constexpr int kMessageLength = 80;
// The micropore checks and their group controls: an optional product feature.
constexpr int kMicroporeControls[] = {11524, 11525, 11542, 11519, 11520, 11517, 11518, 11521, 11522, 11523, 11543, 11545, 11546};

TNumericDesc<double> PressureDesc() {
    SNumberStyle entry;
    entry.width = 10;
    entry.decimals = 8;
    SNumberStyle text;
    text.decimals = 8;
    return TNumericDesc<double>{SNumericFormat(UT_RelativePressure(), entry, text), kLowestPressure,
                                CSummaryReportType::kPoreSizePressureLimit, kLowestPressure};
}

// Hands the field back as a check, since callers go on to tie other fields to it with
// EnableWhenChecked.
CVHCheckField* AddCheck(CVHFieldContainerBase& fields, int id, std::int16_t* member) {
    return dynamic_cast<CVHCheckField*>(fields.AddField(new CVHCheckField(id, member)));
}

// Both forms use the same four ids for these texts. The wording follows the BJH pore dimension
// unit: choice 30 reads as radius, 31 as diameter, 29 as width.
void AddPoreDimensionTexts(CVHFieldContainerBase& fields) {
    const std::array<CUnitText::SChoiceText, 3> pairs = {
        {{30, res::IDS_SUM_DIM_RADIUS}, {31, res::IDS_SUM_DIM_DIAMETER}, {29, res::IDS_SUM_DIM_WIDTH}}};
    for (int id : {11536, 11537, 11550, 11551}) fields.AddField(new CUnitText(id, GetUnitSelectionBJHPoreDim(), pairs));
}

// Needed because the base class is initialised before the constructor body can test for a null
// report.
CFileSpec SummaryFile(const CSummaryReportType* report) { return report ? report->GetFileSpec() : CFileSpec(); }

} // namespace

// With a null report the base gets dialog id 0 and an empty file spec, and the page stays without
// fields. The report must outlive the page, as the fields point into it.
CSummaryEditor::CSummaryEditor(CSummaryReportType* report, CContainer* container)
    : CVHEditor(report ? report->GetOptionsDialogId() : 0, container, report, SummaryFile(report)), m_pReport(report) {
    if (!m_pReport) return;
    CSummaryReportType& r = *m_pReport;
    for (std::uint16_t kind = 0; kind < CSummaryPassFail::kKindCount; ++kind) {
        CVHCheckField* check = AddCheck(*this, kFirstResultCheck + kind, r.FlagOfKind(kind));
        // The two single-point volumes carry their pressures.
        if (kind == CSummaryPassFail::AdsTotalPoreVolume || kind == CSummaryPassFail::DesTotalPoreVolume) {
            // The adsorption pressure is control 11570 with 11571 as its companion, the desorption
            // one 11572 with 11573. Each can be edited only while the check of its own volume is
            // set.
            const bool ads = kind == CSummaryPassFail::AdsTotalPoreVolume;
            auto* pressure = new CVHNumericEditField(ads ? 11570 : 11572, ads ? &r.adsPoreVolumePressure : &r.desPoreVolumePressure,
                                                     PressureDesc(), 0, ads ? 11571 : 11573);
            AddField(pressure);
            check->EnableWhenChecked(pressure, true);
        }
    }
    AddCheck(*this, 11538, &r.freundlich);
    AddCheck(*this, 11539, &r.temkin);
    AddCheck(*this, 11540, &r.alphaS);
    AddCheck(*this, 11541, &r.dftPoreSize);
    AddCheck(*this, 11649, &r.dftSurfaceEnergy);
    AddCheck(*this, 11556, &r.dftDualModel);
    AddPoreDimensionTexts(*this);
    // Attaches the fixed fields; those added further down depend on what the template holds and
    // need the second call.
    AttachFields();

    const bool micropore = GetOptionFlag(1) != 0;
    for (int id : kMicroporeControls) EnableControl(id, micropore);

    ui::Window* window = GetWindow();
    // False without a window too, so the optional controls below are then all skipped.
    const auto has = [&](int id) { return window && window->GetDlgItem(id) != nullptr; };
    // The buttons come as a pair: a template with just one of them gets neither wired.
    if (has(kSelectAll) && has(kClearAll)) {
        AddField(new CVHButtonField(kSelectAll, this, &CSummaryEditor::OnSelectAll));
        AddField(new CVHButtonField(kClearAll, this, &CSummaryEditor::OnClearAll));
    }
    // Test k pairs check 11566 + k with button 11552 + k, so test 1 has 11567 and 11553. A fifth
    // test would run into 11570 and 11556, which already belong to the adsorption pressure and the
    // dual-model check.
    for (int k = 0; k < CSummaryReportType::kTestCount; ++k) {
        if (!has(kFirstTestCheck + k)) continue;
        CVHCheckField* check = AddCheck(*this, kFirstTestCheck + k, &r.passFail[static_cast<std::size_t>(k)].enabled);
        CVHField* button = AddField(new CVHButtonField(kFirstTestButton + k, this, &CSummaryEditor::OnEditTest));
        check->EnableWhenChecked(button, true);
    }
    AttachFields();
    for (int k = 0; k < CSummaryReportType::kTestCount; ++k) UpdateTestCaption(k);
    QueryFileStateAndLock(true);
}

CSummaryEditor::~CSummaryEditor() = default;

// Writes the flags in the report directly, so the fields must be refreshed afterwards or the
// checks would still show the old state.
void CSummaryEditor::SetAll(bool included) {
    m_pReport->SetAllIncluded(included);
    RefreshFields();
    SetModified(true);
}

int CSummaryEditor::OnSelectAll(zEvent*) {
    SetAll(true);
    return 1;
}

int CSummaryEditor::OnClearAll(zEvent*) {
    SetAll(false);
    return 1;
}

// Does nothing when the window or the check is absent, which lets the constructor call it for
// every index, even for tests the template leaves out.
void CSummaryEditor::UpdateTestCaption(int index) {
    ui::Window* window = GetWindow();
    ui::Window* check = window ? window->GetDlgItem(kFirstTestCheck + index) : nullptr;
    if (check) check->SetWindowText(m_pReport->passFail[static_cast<std::size_t>(index)].GetDescription().GetText());
}

// The index comes from the button's id: 11554 gives 2. A null event gives -11552, which the range
// test turns away before passFail is indexed.
int CSummaryEditor::OnEditTest(zEvent* event) {
    const int index = static_cast<int>(event ? event->id : 0) - kFirstTestButton;
    if (index < 0 || index >= CSummaryReportType::kTestCount) return 0;
    CSummaryPassFailEditor dialog(this, &m_pReport->passFail[static_cast<std::size_t>(index)], res::IDD_SUMMARY_PASS_FAIL, index);
    dialog.TrackDataContainer(*m_pReport);
    dialog.RunModal();
    // Runs whichever way the dialog was closed, as the result of RunModal is not looked at.
    UpdateTestCaption(index);
    return 0;
}

// The owner may be null, but the test may not: it is dereferenced at once and the fields keep
// pointers into it.
CSummaryPassFailEditor::CSummaryPassFailEditor(CSummaryEditor* owner, CSummaryPassFail* test, int templateId, int index)
    : CMessageFormDlg(owner ? owner->GetWindow() : nullptr, templateId), m_pTest(test), m_pOwner(owner), m_nIndex(index) {
    CSummaryPassFail& t = *m_pTest;
    auto* kind = new CVHRadioField(kFirstResultCheck, kFirstResultCheck + CSummaryPassFail::kKindCount - 1, &t.kind);
    AddField(kind);
    // The limits are shown in the format of the chosen kind, so each accepted choice has to reach
    // UpdateLimitFormats.
    kind->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0, &CSummaryPassFailEditor::OnKindChanged);
    auto* ads = new CVHNumericEditField(11570, &t.adsPressure, PressureDesc(), 0, 11571);
    auto* des = new CVHNumericEditField(11572, &t.desPressure, PressureDesc(), 0, 11573);
    AddField(ads);
    AddField(des);
    // The radio button is named by its control id, first id plus kind, and not by the bare kind
    // value.
    kind->EnableWhenSelected(ads, kFirstResultCheck + CSummaryPassFail::AdsTotalPoreVolume, true);
    kind->EnableWhenSelected(des, kFirstResultCheck + CSummaryPassFail::DesTotalPoreVolume, true);
    CVHCheckField* checkMax = AddCheck(*this, 11556, &t.checkMaximum);
    // Kept in a member, like the minimum field below, because UpdateLimitFormats uses both without
    // a null test; both must exist before AttachFields runs.
    m_pMaximum = new CVHNumericEditField(11558, &t.maximum, 0, 11563);
    AddField(m_pMaximum);
    CVHField* maxMessage = AddField(new CVHTextEditField(11560, &t.maximumMessage, kMessageLength));
    checkMax->EnableWhenChecked(m_pMaximum, true);
    checkMax->EnableWhenChecked(maxMessage, true);
    CVHCheckField* checkMin = AddCheck(*this, 11557, &t.checkMinimum);
    m_pMinimum = new CVHNumericEditField(11559, &t.minimum, 0, 11565);
    AddField(m_pMinimum);
    CVHField* minMessage = AddField(new CVHTextEditField(11561, &t.minimumMessage, kMessageLength));
    checkMin->EnableWhenChecked(m_pMinimum, true);
    checkMin->EnableWhenChecked(minMessage, true);
    AddPoreDimensionTexts(*this);
}

CSummaryPassFailEditor::~CSummaryPassFailEditor() = default;

// The formats are applied after the base has attached the fields, so the dialog opens with the
// units of the stored kind. They are applied even if attaching fails, and the base's result is
// returned unchanged.
bool CSummaryPassFailEditor::AttachFields() {
    const bool attached = CMessageFormDlg::AttachFields();
    UpdateLimitFormats();
    return attached;
}

void CSummaryPassFailEditor::UpdateLimitFormats() {
    ui::Window* window = GetWindow();
    for (auto [limit, field, unit] : {std::tuple{&m_pTest->maximum, m_pMaximum, 11563}, std::tuple{&m_pTest->minimum, m_pMinimum, 11565}}) {
        *limit = m_pTest->GetValueFormat();
        // The limit must have taken the kind's format first, since the field and the unit label
        // both read it from the limit.
        field->AdoptFormat(limit->GetDesc());
        if (ui::Window* label = window ? window->GetDlgItem(unit) : nullptr) label->SetWindowText(limit->GetUnitLabel().GetText());
    }
}

int CSummaryPassFailEditor::OnKindChanged(zEvent*) {
    UpdateLimitFormats();
    return 0;
}

bool CSummaryPassFailEditor::CanOk() {
    if (IsModified()) {
        SetModified(true);
        // The mark is only ever set here: an unchanged dialog leaves an earlier mark on the page
        // alone.
        if (m_pOwner) m_pOwner->SetModified(true);
    }
    return true;
}
