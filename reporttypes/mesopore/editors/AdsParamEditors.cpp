/*
 * Edits eight name and value rows of one record, with the same CAdsParamFields behind a page and a
 * modal dialog. Value fields write into the record on each valid change and then ask the owner to
 * rerun its report, while names pass through OnNameSelected, which refuses duplicates. The combos
 * are not bound to the record, so the hosts select the names again after each refresh. The fields
 * must be created first, then get their windows, and only then can AttachNames select and
 * subscribe.
 */
#include "reporttypes/mesopore/editors/AdsParamEditors.h"

#include "editor/containers/CContainer.h"
#include "editor/fields/CUnitText.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/lists/CGasMnemonicComboBox.h"
#include "foundation/CEventServer.h"
#include "foundation/UnitCatalogue.h"
#include "reporttypes/mesopore/records/AdsParameters.h"
#include "reporttypes/surface/editors/EquationEditors.h"
#include "reporttypes/surface/editors/SurfaceEditorFields.h"
#include "resources/ids/AdsParamEditors.h"

namespace {

constexpr double kValueMinimum = 0.0;
constexpr double kValueMaximum = 100.0;

// A value field that commits on every valid change and then has the owner rerun its report.
class CAdsValueField : public CVHNumericEditField {
public:
    CAdsValueField(int controlId, double* value, const TNumericDesc<double>& desc, std::function<void()> changed)
        : CVHNumericEditField(controlId, value, desc), m_changed(std::move(changed)) {
        SetImmediateChange(true);
    }
    void OnValidChange() override {
        // Stored before the callback, because the rerun reads the record.
        CommitChange();
        if (m_changed) m_changed();
    }

private:
    std::function<void()> m_changed;
};

// Works on a trimmed copy, so the two spaces of BlankItem count as blank as well as an empty text.
bool IsBlank(const CStr& text) {
    CStr trimmed = text;
    trimmed.Trim();
    return trimmed.IsEmpty();
}

} // namespace

const CStr& CAdsParamFields::BlankItem() {
    static const CStr blank(u"  ");
    return blank;
}

CAdsParamFields::CAdsParamFields(AdsParameters& record, CVHEditorBase& container, CVHEditorBase* owner, const CUnits& units)
    : m_record(record), m_container(container), m_owner(owner), m_units(units) {
    const SAttrCriterion filter = MakeAdsorptiveFeatureFilter(&container);
    for (int k = 0; k < kEntries; ++k) {
        // The field keeps a pointer to this entry's value, so the record must outlive the fields
        // and its entries must stay in place.
        AdsData& entry = m_record.m_entries[static_cast<std::size_t>(k)];
        auto* value = new CAdsValueField(res::IDC_ADS_VALUE_FIRST + k, &entry.m_value,
                                         surface_editors::FieldDesc(m_units, 9, 5, kValueMinimum, kValueMaximum),
                                         [this] { RerunOwner(); });
        m_values[static_cast<std::size_t>(k)] = value;
        container.AddField(value);
        // Every combo lists the installed adsorptives; its browse entry (kept last) adds the
        // chosen file's mnemonic.
        CGasMnemonicComboBox* name = MakeGasMnemonicComboField(res::IDC_ADS_NAME_FIRST + k, filter);
        // The blank item's data, 8, lies outside the row numbers 0 to 7 that SelectName gives to
        // names it adds.
        name->AddItem(BlankItem(), kBlankData, false);
        m_names[static_cast<std::size_t>(k)] = name;
        container.AddField(name);
    }
}

void CAdsParamFields::RerunOwner() const {
    // An owner that is null or no CVHEditor has no report to rerun and is passed over.
    if (auto* editor = dynamic_cast<CVHEditor*>(m_owner)) editor->RerunReport();
}

void CAdsParamFields::SelectName(int k) {
    CGasMnemonicComboBox* combo = m_names[static_cast<std::size_t>(k)];
    const CStr& name = m_record.m_entries[static_cast<std::size_t>(k)].m_name;
    // Without a window there is no list to select in; AttachNames comes again once the controls
    // exist.
    if (!combo || !combo->GetWnd()) return;
    if (combo->FindItem(BlankItem()) < 0) combo->AddItem(BlankItem(), kBlankData, false);
    // Muted while the selection is set from the record, so that it is not taken for the user's
    // choice and does not mark the host modified. The former setting is put back, not simply
    // switched on.
    const bool notify = combo->GetNotifyChanges();
    combo->SetNotifyChanges(false);
    if (name.IsEmpty()) {
        combo->SelectString(BlankItem(), true);
    } else if (combo->SelectString(name, true) < 0) {
        // A stored name may be missing from the list of installed adsorptives; it is added so that
        // the row still shows what the record holds.
        combo->AddItem(name, k, true);
        combo->SelectString(name, true);
    }
    combo->SetNotifyChanges(notify);
}

void CAdsParamFields::AttachNames() {
    // Names are selected before the subscription. On a later call m_listening stops a second set
    // of handlers, which would run OnNameSelected twice for one choice.
    for (int k = 0; k < kEntries; ++k) SelectName(k);
    if (m_listening) return;
    m_listening = true;
    for (int k = 0; k < kEntries; ++k)
        if (CGasMnemonicComboBox* combo = m_names[static_cast<std::size_t>(k)])
            combo->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0,
                                                   [this, k](zEvent*) { return OnNameSelected(k); });
}

void CAdsParamFields::SelectNames() {
    for (int k = 0; k < kEntries; ++k) SelectName(k);
}

void CAdsParamFields::SetValueLimits(int flag, double minimum, double maximum) {
    if (flag != 0) return;
    for (CVHNumericEditField* field : m_values)
        if (field) field->SetRange(minimum, maximum);
}

int CAdsParamFields::OnNameSelected(int k) {
    if (k < 0 || k >= kEntries) return 1;
    CGasMnemonicComboBox* combo = m_names[static_cast<std::size_t>(k)];
    // No combo and no selection both give -1 and leave the record alone.
    const int selected = combo ? combo->GetCurSel() : -1;
    if (selected < 0) return 1;
    const CStr text = combo->GetItemText(selected);
    AdsData& entry = m_record.m_entries[static_cast<std::size_t>(k)];
    if (IsBlank(text)) {
        // Replaces name and value together, so the value field has to be reloaded to show the new
        // number.
        entry.Assign(AdsData::Empty());
        if (CVHNumericEditField* value = m_values[static_cast<std::size_t>(k)]) value->LoadControl();
        m_container.SetModified(true);
        return 1;
    }
    // Choosing the name the row already has is allowed. If entry 0 holds the name chosen in row 3,
    // the holder is 0 and the choice is refused.
    const int holder = m_record.IndexOfName(text);
    if (holder == AdsParameters::kNotFound || holder == k) {
        // Only the name changes; the row keeps the value it had.
        entry.m_name = text;
        m_container.SetModified(true);
        return 1;
    }
    // Another entry has the name: the combo shows no adsorptive and the entry keeps its data.
    const bool notify = combo->GetNotifyChanges();
    // Muted, since a reported blank selection would come back to this method and empty the entry
    // that is meant to keep its data.
    combo->SetNotifyChanges(false);
    combo->SelectString(BlankItem(), true);
    combo->SetNotifyChanges(notify);
    m_container.ShowFieldMessage(CStr(res::IDS_ADS_NAME_TAKEN));
    return 1;
}

// The page

AdsParamEditor::AdsParamEditor(int templateId, AdsParameters& record, CContainer* container, const CFileSpec& folder,
                               CVHEditorBase* owner, const CUnits& units)
    : CVHEditor(templateId, container, &record, CFileSpec()), m_owner(owner) {
    (void)folder;
    // The order matters: the fields are built, AttachFields ties them to the page's controls, and
    // the names can then be selected in real windows.
    m_fields = std::make_shared<CAdsParamFields>(record, *this, owner, units);
    AttachFields();
    m_fields->AttachNames();
}

AdsParamEditor::~AdsParamEditor() = default;

void AdsParamEditor::RefreshFields() {
    CVHEditor::RefreshFields();
    // The base refresh does not know the names, as the combos were made without a pointer to the
    // record.
    if (m_fields) m_fields->SelectNames();
}

void AdsParamEditor::RestoreTrackedData() {
    CVHEditor::RestoreTrackedData();
    // Restored values do not pass through the value fields' change callback, so the rerun is asked
    // for here.
    if (auto* editor = dynamic_cast<CVHEditor*>(m_owner)) editor->RerunReport();
}

// The dialog

CAdsParamDlg::CAdsParamDlg(int templateId, ui::Window* parent, CVHEditorBase* owner, AdsParameters& record,
                           const CUnits& units)
    : CInteractiveModalDialog(owner, templateId, record, parent) {
    // Only the fields are built here; the names wait for OnInitDialog, when the dialog's controls
    // exist.
    m_fields = std::make_shared<CAdsParamFields>(record, *this, owner, units);
}

CAdsParamDlg::~CAdsParamDlg() = default;

bool CAdsParamDlg::OnInitDialog() {
    const bool result = CInteractiveModalDialog::OnInitDialog();
    // Runs after the base has initialised the dialog, because SelectName skips a combo without a
    // window.
    m_fields->AttachNames();
    return result;
}

void CAdsParamDlg::RefreshFields() {
    CInteractiveModalDialog::RefreshFields();
    if (m_fields) m_fields->SelectNames();
}

// Variants

namespace {
unsigned BJHTemplate(bool bjh) { return bjh ? res::IDD_BJH_ADS_PARAMS : res::IDD_DH_ADS_PARAMS; }
} // namespace

BJHAdsEditor::BJHAdsEditor(bool bjh, AdsParameters& record, CContainer* container, const CFileSpec& folder,
                           CVHEditorBase* owner)
    : AdsParamEditor(static_cast<int>(BJHTemplate(bjh)), record, container, folder, owner, UT_SmallLength()) {
    AddField(new CUnitText(res::IDC_ADS_UNIT, UT_SmallLength()));
    SetValueLimits(0, kValueMinimum, kValueMaximum);
}

CBJHAdsDlg::CBJHAdsDlg(bool bjh, ui::Window* parent, CVHEditorBase* owner, AdsParameters& record)
    : CAdsParamDlg(static_cast<int>(BJHTemplate(bjh)), parent, owner, record, UT_SmallLength()) {
    AddField(new CUnitText(res::IDC_ADS_UNIT, UT_SmallLength()));
    SetValueLimits(0, kValueMinimum, kValueMaximum);
}

DubininAdsEditor::DubininAdsEditor(AdsParameters& record, CContainer* container, const CFileSpec& folder,
                                   CVHEditorBase* owner)
    : AdsParamEditor(static_cast<int>(res::IDD_DUBININ_ADS_PARAMS), record, container, folder, owner, CUnits()) {
    // The coefficient has no unit, so unlike the BJH variant no unit text is added.
    SetValueLimits(0, kValueMinimum, kValueMaximum);
}

CDubininAdsDlg::CDubininAdsDlg(ui::Window* parent, CVHEditorBase* owner, AdsParameters& record)
    : CAdsParamDlg(static_cast<int>(res::IDD_DUBININ_ADS_PARAMS), parent, owner, record, CUnits()) {
    SetValueLimits(0, kValueMinimum, kValueMaximum);
}
