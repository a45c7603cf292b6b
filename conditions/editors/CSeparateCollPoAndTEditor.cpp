/*
 * Edits where a gas collection section takes its Po and its temperature from. The Po radio group
 * is bound to m_option, an index that PoOptionToSeparateIndex and SeparateIndexToPoOption
 * translate to and from the section's m_poSource, so the two have to be kept in step. Option
 * changes run through OnOptionChanged, which stores the choice, checks derived values, reloads the
 * radios, sets the enabled states and notifies the owner. Accepted values are checked the same way
 * and may also be copied to the analysis section. The adsorptive record can be open in its own
 * pane, and the page follows it through a callback.
 */
#include "conditions/editors/CSeparateCollPoAndTEditor.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/CGasCollPoAndT.h"
#include "conditions/CGasCollPressTable.h"
#include "conditions/CPoAndT.h"
#include "conditions/CPoFromPsat.h"
#include "conditions/IGasCollOwner.h"
#include "conditions/PoAndTChoices.h"
#include "conditions/PoAndTDC.h"
#include "conditions/editors/PoAndTPages.h"
#include "conditions/editors/SectionEditorSupport.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "editor/fields/CRedrawGuard.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/lists/CLocalAdsorptiveCombo.h"
#include "foundation/CEventServer.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/Window.h"
#include "resources/ids/ConditionsEditors.h"

#include <boost/format.hpp>

#include <iterator>

namespace {
constexpr std::int16_t kSepCollPublicAttribute = 10;  // "0" on the adsorptive files every product offers
constexpr std::int32_t kSepCollMessageValue = 2;
// These two are positions in the Po radio group, not EPoOption values of the section, and must
// match the order of its buttons.
constexpr std::uint16_t kSepCollOptionFromBath = 5;
constexpr std::uint16_t kSepCollOptionEntered = 6;
// Points store minutes while GetPoAt takes milliseconds: 90 minutes become 5400000.
constexpr std::uint32_t kSepCollMsPerMinute = 60000;
} // namespace

CSeparateCollPoAndTEditor::CSeparateCollPoAndTEditor(int templateId, CGasCollPoAndT* section, PoAndTDC* analysis,
                                                     CContainer* container, const CFileSpec& file, bool newDocument)
    : CVHEditor(templateId, container, section, file), m_pSection(section), m_pAnalysis(analysis),
      m_newDocument(newDocument) {
    // A null section leaves a page without fields; SetNewDocument and OnOptionChanged test for
    // this again.
    if (!m_pSection) return;
    // Set before CreateFields, because the radio field is bound to m_option. SetNewDocument comes
    // last, as it runs OnOptionChanged over the finished fields.
    m_option = PoOptionToSeparateIndex(m_pSection->m_poSource);
    CreateFields();
    AttachKeepingChoices();
    OnUnitsChanged();
    SetNewDocument(m_newDocument);
}

CSeparateCollPoAndTEditor::~CSeparateCollPoAndTEditor() {
    // The callback captures this page, and the adsorptive editor may still be open when the page
    // goes, so the link is cut here.
    if (m_pAdsorptiveEditor) m_pAdsorptiveEditor->SetEditorCallback(nullptr);
}

// Attaching can write to the variables the radio fields are bound to. The two choices are
// therefore saved first, put back afterwards and loaded into the controls again, so that the
// stored section decides and not the state of the template.
void CSeparateCollPoAndTEditor::AttachKeepingChoices() {
    const EPoOption option = m_option;
    const std::uint16_t temperature = m_pSection->m_tempSource;
    AttachFields();
    m_option = option;
    m_pSection->m_tempSource = temperature;
    if (m_pOption) m_pOption->LoadControl();
    if (m_pTemperature) m_pTemperature->LoadControl();
}

void CSeparateCollPoAndTEditor::CreateFields() {
    const SectionControls controls(*this);
    const CSubsetOptions& features = GetOwnerFeatureSet(m_pSection->GetOwner());
    // The interval button is the end of the group when its feature is on; otherwise the group
    // stops at the entered option and the button is hidden below.
    const int lastOption = features.IsEnabled(kFeatureIntervalButton) ? res::IDC_POOPT_INTERVAL : res::IDC_POOPT_ENTERED;
    // Creating the radio fields gets the same protection as attaching them: both bound values are
    // saved and put back.
    const EPoOption option = m_option;
    const std::uint16_t temperature = m_pSection->m_tempSource;
    m_pOption = AddTypedField(new CVHRadioField(res::IDC_POOPT_FIRST, lastOption, &m_option));
    m_pTemperature = AddTypedField(new CVHRadioField(res::IDC_TEMPOPT_ENTERED, res::IDC_TEMPOPT_FROM_PO, &m_pSection->m_tempSource));
    m_option = option;
    m_pSection->m_tempSource = temperature;
    for (CVHRadioField* radio : {m_pOption, m_pTemperature}) {
        if (!radio) continue;
        AddFileStateLockedField(radio, kLockMask);
        radio->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CSeparateCollPoAndTEditor::OnOptionChanged);
    }
    if (m_pOption) SetFirstFocusField(m_pOption);
    if (!features.IsEnabled(kFeatureIntervalButton)) ShowControl(res::IDC_POOPT_INTERVAL, false);
    // Page templates differ, so a control that is not there yields null, and a missing label or
    // unit id is left out by IdIfPresent.
    auto numeric = [&](int id, TFormattedNumeric<double>* value, int label, int unit) -> CVHNumericEditField* {
        if (!controls.Has(id)) return nullptr;
        return AddTypedField(CreateNumericEditField(id, value, controls.IdIfPresent(label), controls.IdIfPresent(unit)).release());
    };
    // The reference Po field exists but stays hidden; its option button is given the reference
    // caption instead.
    if (auto* reference = numeric(res::IDC_POT_SECOND, &m_pSection->m_referencePo, res::IDC_POT_SECOND_LABEL, res::IDC_POT_SECOND_UNIT)) {
        reference->Show(false);
        if (ui::Window* button = GetWindow() ? GetWindow()->GetDlgItem(res::IDC_POOPT_SECOND) : nullptr)
            button->SetWindowText(CStr(res::IDS_POT_REFERENCE_OPTION).Str());
    }
    CVHStaticField* label = controls.Has(res::IDC_POT_TUBE_EDITOR_LABEL) ? AddStaticField(res::IDC_POT_TUBE_EDITOR_LABEL) : nullptr;
    if (label && m_pOption) m_pOption->EnableWhenSelected(label, res::IDC_POOPT_TUBE, false);
    CreateAdsorptiveFields();
    // Subscribes to accepted values and hands the field back; null passes straight through, so it
    // can wrap the numeric helper.
    auto changes = [&](CVHNumericEditField* field) {
        if (field)
            field->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0,
                                                &CSeparateCollPoAndTEditor::OnValueChanged);
        return field;
    };
    auto* entered = changes(numeric(res::IDC_POT_ENTERED, &m_pSection->m_enteredPo, res::IDC_POT_PO_NAME, res::IDC_POT_ENTERED_UNIT));
    if (entered && m_pOption) m_pOption->EnableWhenSelected(entered, res::IDC_POOPT_ENTERED, false);
    // The bath field is not tied to a Po option. OnOptionChanged enables it according to the
    // temperature source.
    m_pBath = changes(numeric(res::IDC_POT_BATH, &m_pSection->m_bathTemperature, res::IDC_POT_BATH_LABEL, res::IDC_POT_BATH_UNIT));
    if (controls.Has(res::IDC_POT_THIRD))
        for (int id : {res::IDC_POT_THIRD, res::IDC_POT_THIRD_LABEL, res::IDC_POT_THIRD_UNIT}) ShowControl(id, false);
}

// Builds one of two forms. With the adsorptive editor feature the page shows the combo and a
// button for the record's own editor; without it, the short name and a button for the
// saturation-pressure table, with the combo disabled. Fields passed through whenTube follow the
// tube option of the Po group, so m_pOption has to exist before this runs.
void CSeparateCollPoAndTEditor::CreateAdsorptiveFields() {
    const SectionControls controls(*this);
    const CSubsetOptions& features = GetOwnerFeatureSet(m_pSection->GetOwner());
    auto whenTube = [&](CVHField* field) {
        if (field && m_pOption) m_pOption->EnableWhenSelected(field, res::IDC_POOPT_TUBE, false);
    };
    CCollPsatAdsorptiveData* psat = m_pSection->GetPsatAdsorptive();
    if (controls.Has(res::IDC_POT_TUBE_GAS) && psat) {
        m_pAdsorptive = AddTypedField(new CLocalAdsorptiveCombo(res::IDC_POT_TUBE_GAS, *psat));
        // Without the feature for all adsorptives, the list is filtered down to files whose public
        // attribute is "0".
        if (m_pAdsorptive && !features.IsEnabled(kFeatureAllAdsorptives))
            m_pAdsorptive->AddAttributeFilter(kSepCollPublicAttribute, CStr(u"0"), true);
    }
    if (features.IsEnabled(kFeatureAdsorptiveEditor)) {
        if (controls.Has(res::IDC_POT_TUBE_EDITOR))
            whenTube(AddTypedField(new CVHButtonField(res::IDC_POT_TUBE_EDITOR, this, &CSeparateCollPoAndTEditor::OpenAdsorptiveEditor)));
        if (m_pAdsorptive) {
            whenTube(m_pAdsorptive);
            m_pAdsorptive->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0,
                                                           &CSeparateCollPoAndTEditor::OnListChanged);
        }
        // The record's own editor holds its name and table: the other form's controls go.
        for (int id : {res::IDC_POT_TUBE_SHORT, res::IDC_POT_TUBE_SHORT_LABEL, res::IDC_POT_PSAT_TABLE,
                       res::IDC_POT_PRESSURE_RANGE, res::IDC_POT_TEMPERATURE_RANGE})
            ShowControl(id, false);
        return;
    }
    ShowControl(res::IDC_POT_TUBE_EDITOR, false);
    if (controls.Has(res::IDC_POT_TUBE_SHORT)) {
        CVHStaticField* name = AddStaticField(res::IDC_POT_TUBE_SHORT);
        if (name && psat) name->SetText(psat->GetSecondName());
        whenTube(name);
    }
    if (m_pAdsorptive) m_pAdsorptive->Enable(false);
    if (controls.Has(res::IDC_POT_PSAT_TABLE))
        whenTube(AddTypedField(new CVHButtonField(res::IDC_POT_PSAT_TABLE, this, &CSeparateCollPoAndTEditor::OpenPsatTableEditor)));
    ShowControl(res::IDC_POT_PRESSURE_RANGE, false);
    ShowControl(res::IDC_POT_TEMPERATURE_RANGE, false);
}

void CSeparateCollPoAndTEditor::Notify() {
    // An owner that is missing or is not an IGasCollOwner makes the cast null, and nobody is
    // notified.
    if (auto* owner = dynamic_cast<IGasCollOwner*>(m_pSection->GetOwner())) owner->NotifyListeners();
}

void CSeparateCollPoAndTEditor::SetNewDocument(bool newDocument) {
    m_newDocument = newDocument;
    if (!m_pSection) return;
    // A new document keeps just the entered and the bath temperature sources; another one, such as
    // PoFromPsatTube, falls back to entered.
    if (m_newDocument && m_pSection->m_poSource != PoEntered && m_pSection->m_poSource != PoFromBathTemperature)
        m_pSection->m_poSource = PoEntered;
    // OnOptionChanged writes m_option back into the section, so a stale index here would undo the
    // source just set.
    m_option = PoOptionToSeparateIndex(m_pSection->m_poSource);
    OnOptionChanged();
}

int CSeparateCollPoAndTEditor::OnOptionChanged(zEvent*) {
    if (!m_pSection) return 1;
    CRedrawGuard redraw(GetWindow() ? GetWindow()->GetHandle() : ui::HWND{}, true);
    m_pSection->m_poSource = SeparateIndexToPoOption(m_option);
    // Po derived from the bath temperature needs that temperature entered; taking it from Po would
    // be circular.
    if (m_option == kSepCollOptionFromBath) m_pSection->m_tempSource = TempEntered;
    // The check may fall back to entered values, so it has to precede the radio reload and the
    // enabling, which read the outcome.
    ValidateDerivedValues();
    if (m_pOption) m_pOption->LoadControl();
    if (m_pTemperature) m_pTemperature->LoadControl();
    // The interval fields stay hidden whichever option is chosen.
    for (int id : {res::IDC_POT_INTERVAL, res::IDC_POT_INTERVAL_LABEL, res::IDC_POT_INTERVAL_UNIT}) ShowControl(id, false);
    EnableOptionButtons();
    if (m_pBath) m_pBath->Enable(m_pSection->m_tempSource == TempEntered);
    std::uint16_t status = 0;
    // Applied after the enabling above, which could otherwise open controls that the file state
    // locks.
    if (QuerySectionFileStatus(*this, status) == VHI_HANDLED) ApplyFileStateLock(status, true);
    Notify();
    return 1;
}

void CSeparateCollPoAndTEditor::EnableOptionButtons() {
    const CGasCollPoAndT& s = *m_pSection;
    // Position k holds the condition for the button IDC_POOPT_FIRST + k, so the order must follow
    // the radio group. Options built on readings need at least one reading; 5 and 6, from bath and
    // entered, have no condition.
    const bool rules[] = {
        s.m_readings5.GetCount() > 0, s.m_referenceFlag != 0, s.m_readings5.GetCount() > 0, s.m_readings8.GetCount() > 0,
        s.m_readings2.GetCount() > 0, true, true, s.m_readings1.GetCount() > 0,
    };
    for (EPoOption k = 0; k < std::size(rules); ++k)
        if (m_pOption) m_pOption->EnableButton(res::IDC_POOPT_FIRST + k, rules[k] || k == m_option);
    if (m_pTemperature) {
        // With Po taken from the bath temperature, the temperature cannot be taken from Po in
        // turn.
        m_pTemperature->EnableButton(res::IDC_TEMPOPT_FROM_PO, m_option != kSepCollOptionFromBath);
        m_pTemperature->EnableButton(res::IDC_TEMPOPT_ENTERED, true);
    }
}

// Tests whether the chosen source really yields usable values, and falls back to entered ones with
// a message if not. Po from the tube's Psat relation is tested at the time of each collection
// point, the temperature from Po once. If neither is in use, or no source can be built, the
// choices stay.
void CSeparateCollPoAndTEditor::ValidateDerivedValues() {
    if (m_pSection->m_poSource != PoFromPsatTube && m_pSection->m_tempSource != TempFromPo) return;
    std::shared_ptr<CPoAndT> source;
    m_pSection->GetPoAndT(source);
    if (!source) return;
    if (m_pSection->m_poSource == PoFromPsatTube) {
        auto* owner = dynamic_cast<IGasCollOwner*>(m_pSection->GetOwner());
        const CGasCollPressTable* points = owner ? owner->GetGasCollTable() : nullptr;
        // Without a table the count is 0, the loop does not run and the Po choice stands.
        const std::uint16_t count = points ? points->GetPoints().GetRowCount() : 0;
        for (std::uint16_t i = 0; i < count; ++i) {
            const std::uint32_t ms = points->GetPoints().GetRow(i).ElapsedMinutes * kSepCollMsPerMinute;
            // Written as "greater than zero", so zero, negative and NaN results are all treated as
            // failures.
            if (source->GetPoAt(ms) > 0.0) continue;
            // The index and the section's source change together; the reload then shows the
            // fallback.
            m_option = kSepCollOptionEntered;
            m_pSection->m_poSource = PoEntered;
            if (m_pOption) m_pOption->LoadControl();
            // Only a Po from a Psat relation derives a temperature; any other source shows 0 K.
            const auto* psat = dynamic_cast<const CPoFromPsat*>(source.get());
            const DBathTemp temperature(psat ? psat->GetTemperatureAt(ms) : 0.0);
            ShowMessage(CStr(FormatFromResource(res::IDS_POT_DERIVED_PO_FAILED) % PoUnitName() % temperature.FormatWithUnit()),
                        GetWindow(), kSepCollMessageValue);
            // One failing point is enough, so a single message appears. The temperature test is
            // left out too, because source was built for the choice just given up.
            return;
        }
    }
    if (m_pSection->m_tempSource == TempFromPo && source->GetAnalysisTemperature() <= 0.0) {
        m_pSection->m_tempSource = TempEntered;
        if (m_pTemperature) m_pTemperature->LoadControl();
        ShowMessage(CStr(FormatFromResource(res::IDS_POT_DERIVED_T_FAILED) % DPoPress(source->GetPo()).FormatWithUnit()),
                    GetWindow(), kSepCollMessageValue);
    }
}

int CSeparateCollPoAndTEditor::OnValueChanged(zEvent*) {
    // Comes first because a fallback changes the option and temperature source that decide below
    // what is copied.
    ValidateDerivedValues();
    Notify();
    if (!m_pAnalysis || !GetOwnerFeatureSet(m_pAnalysis->GetOwner()).IsEnabled(kFeatureAnalysisSide)) return 1;
    std::uint16_t status = 0;
    // The analysis section is written in just one file status; an unanswered status query counts
    // as no permission.
    if (QuerySectionFileStatus(*this, status) != VHI_HANDLED || status != kStatusWritesAnalysis) return 1;
    // Values are copied only when they are the entered ones; a derived Po or temperature leaves
    // the analysis section's own value in place.
    if (m_option == kSepCollOptionEntered) m_pAnalysis->SetEnteredPo(m_pSection->m_enteredPo);
    if (m_pSection->m_tempSource == TempEntered) m_pAnalysis->m_bathTemperature = m_pSection->m_bathTemperature;
    return 1;
}

int CSeparateCollPoAndTEditor::OnListChanged(zEvent*) {
    Notify();
    return 0;
}

void CSeparateCollPoAndTEditor::OnUnitsChanged() {
    ShowPoUnitTitle(*this);
    const CStr current = PoUnitName();
    const CStr lower(res::IDS_POT_PO_LOWER);
    // The page text may still carry the other spelling of the Po name. If the current name is the
    // lower one, the upper one is searched for and replaced, and the other way round.
    ReplaceInChildTexts(GetWindow(), current.Compare(lower) == 0 ? CStr(res::IDS_POT_PO_UPPER) : lower, current);
}

int CSeparateCollPoAndTEditor::OpenPsatTableEditor(zEvent*) {
    ui::Window* page = GetWindow();
    // The table button doubles as the test that this page has the table form at all.
    if (!page || !page->GetDlgItem(res::IDC_POT_PSAT_TABLE)) return 0;
    CStr title(res::IDS_POT_UNNAMED_TABLE);
    if (m_pAdsorptive && m_pAdsorptive->GetCurSel() >= 0) title = m_pAdsorptive->GetItemText(m_pAdsorptive->GetCurSel());
    return OpenPsatTablePane(*this, m_pSection->m_psatTable, title) ? 1 : 0;
}

int CSeparateCollPoAndTEditor::OpenAdsorptiveEditor(zEvent*) {
    CCollPsatAdsorptiveData* record = m_pSection->GetPsatAdsorptive();
    if (!record) return 0;
    CContainer* pane = nullptr;
    CVHEditor* editor = OpenAdsorptiveEditorPane(*this, *record, pane);
    // A pane that could not be opened changes nothing, and the combo stays usable.
    if (!editor) return 0;
    m_pAdsorptiveEditor = editor;
    m_pAdsorptivePane = pane;
    // The combo is locked while its record is open in the other editor; OnAdsorptiveEditorClosed
    // enables it again.
    if (m_pAdsorptive) m_pAdsorptive->Enable(false);
    editor->SetEditorCallback([this] { OnAdsorptiveEditorClosed(); });
    return 1;
}

// The pane is released while its pointer is still held, then both pointers are cleared so that the
// destructor does not call into a closed editor. The list is rebuilt because the record may have
// been edited.
void CSeparateCollPoAndTEditor::OnAdsorptiveEditorClosed() {
    ReleaseAdsorptiveEditorPane(m_pAdsorptivePane);
    m_pAdsorptiveEditor = nullptr;
    m_pAdsorptivePane = nullptr;
    if (!m_pAdsorptive) return;
    m_pAdsorptive->RebuildList();
    m_pAdsorptive->Enable(true);
}

void CSeparateCollPoAndTEditor::RestoreTrackedData() {
    CVHEditor::RestoreTrackedData();
    if (m_pAdsorptive) m_pAdsorptive->RestoreSnapshot();
    if (m_pSection) {
        // The base class restores the section, but the Po radio is bound to m_option, so the index
        // has to be derived again before the controls reload.
        m_option = PoOptionToSeparateIndex(m_pSection->m_poSource);
        if (m_pOption) m_pOption->LoadControl();
        if (m_pTemperature) m_pTemperature->LoadControl();
    }
    // Sent last, so listeners find the restored data.
    Notify();
}
