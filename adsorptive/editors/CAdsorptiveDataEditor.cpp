/*
 * Builds the adsorptive document's form and keeps its controls in step with the document's record.
 * The constructor makes fields for controls that the template holds and the feature set allows,
 * binds them to the record and subscribes the handlers. These run as a chain: the dosing mode sets
 * the manifold limit and the vapour flag, and the vapour mode then settles the relation fields,
 * the file buttons and the mixture. The flag m_vaporMode is shared along this chain and mirrors
 * dosing mode 3. Fields may be absent, so handlers test their pointers.
 */
#include "adsorptive/editors/CAdsorptiveDataEditor.h"

#include "adsorptive/CAdsorptiveDataSubset.h"
#include "adsorptive/editors/AdsorptiveFieldBuilders.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/CVHIHub.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHMinMaxSubEditor.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/lists/CGasMnemonicComboBox.h"
#include "foundation/CharFilter.h"
#include "foundation/UnitCatalogue.h"

namespace {
// Serves two rules that must agree: above this pressure UpdateDosingButton3 disables the mode 3
// button, and in mode 3 ApplyDosingMode caps the manifold range here.
constexpr double kDosing3ManifoldLimit = 800.0;

const TNumericDesc<double>& HardSphereDiameterDesc() {
    // The statics are built on the first call and live until the program ends, so the returned
    // reference stays valid for as long as a field uses it.
    static const SNumberStyle style{6, 3, NOTATION_FIXED, 0.0, 0.0, 0};
    static const TNumericDesc<double> desc{SNumericFormat(UT_SmallLength(), style, style), 1.0, 10.0, 0.0};
    return desc;
}

// The edited file is a sample when its extension is that of "*.SMP".
bool AdsEditorIsSampleFile(const CFileSpec& file) { return file.GetExtensionWithoutDot().CompareNoCaseText(u"SMP") == 0; }
} // namespace

CAdsorptiveDataEditor::CAdsorptiveDataEditor(int templateId, CAdsorptiveDataSubset* data, CContainer* container,
                                             bool allModes)
    : CVHEditor(templateId, container, data, data ? data->GetFileSpec() : CFileSpec()),
      m_pData(data),
      m_lockMask(data ? data->GetFileStateLockMask() : 0) {
    // This must be set before the fields are made. On a form without the dosing group,
    // CreateFields runs ApplyVaporMode, which writes the mode from this flag; a flag left false
    // would turn a stored mode 3 into 0.
    m_vaporMode = m_pData && m_pData->GetData().DosingMode == 3;
    if (m_pData) CreateFields(allModes);
}

CAdsorptiveDataEditor::~CAdsorptiveDataEditor() = default;

bool CAdsorptiveDataEditor::Feature(std::int32_t id) const { return m_pData->GetFeatureSet().IsEnabled(id); }

// Accepts a null field, so a maker's result can be passed on untested, and treats a mask of 0 as
// no lock.
void CAdsorptiveDataEditor::Lock(CVHField* field, std::uint32_t mask) {
    if (field && mask) AddFileStateLockedField(field, mask);
}

CVHField* CAdsorptiveDataEditor::GetField(int controlId) const { return const_cast<CAdsorptiveDataEditor*>(this)->FindFieldById(controlId); }

// Makes the fields group by group. Where the template lacks a control or a feature is off, the
// group's remaining labels and units are hidden. The handlers run once at the end, so that the
// form starts out in a state that fits the record.
void CAdsorptiveDataEditor::CreateFields(bool allModes) {
    SAdsorptiveData& d = m_pData->GetData();
    // The form's window exists by now: a field is made only for a control it holds.
    const auto has = [this](int id) { return GetDlgItemHandle(id) != 0; };
    struct {
        decltype(has)& present;
        // Answers 0, which the field makers take as no label or no unit, when the form does not
        // hold the control.
        int IdIfPresent(int id) const { return present(id) ? id : 0; }
    } controls{has};
    const auto hideAll = [&](std::initializer_list<int> ids) {
        for (int id : ids) ShowControl(id, false);
    };

    // The library gas: a whole document taken over on choice.
    if (has(IDC_LIBRARY)) {
        // The combo is bound to a scratch text rather than to a member of the record: choosing a
        // library gas copies its values, and the choice itself is not kept in the document.
        m_pLibrary = AddTypedField(new CFileSelectComboField(IDC_LIBRARY, AdsorptiveDirectoryRecord(), AdsorptiveComboScratchText(),
                                                             u"*.ADP", true, CStr()));
        if (m_pLibrary) {
            // Without mixtures in the program, the library offers none.
            if (!Feature(8196)) m_pLibrary->AddAttributeFilter(kAdsorptiveMixtureAttribute, u"0", true);
            m_pLibrary->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, &CAdsorptiveDataEditor::TakeOverLibraryGas);
        }
    }
    if (has(IDC_SHORT_NAME)) {
        // The field lets an empty name through, so that CheckSecondName can mark it as missing and
        // show its own message.
        m_pShortName = AddTextEditField(&d.SecondName, 6, CVHEditField::kEmptyAllowed | CC_Printable, IDC_SHORT_NAME,
                                        controls.IdIfPresent(114));
        // The bit of value 4 is taken out, so that state alone does not lock the name. A mask of 5
        // becomes 1, and a mask of 4 becomes 0, for which Lock does nothing.
        Lock(m_pShortName, m_lockMask & ~4u);
        if (m_pShortName) m_pShortName->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0, &CAdsorptiveDataEditor::CheckSecondName);
    }
    // With feature 8199 on, 8209 is needed too. So 8198 alone shows these controls, while 8198
    // with 8199 but without 8209 hides them.
    const bool psatControls = Feature(8198) && (!Feature(8199) || Feature(8209));
    if (has(IDC_PSAT_TABLE)) {
        m_pPsatButton = ::AddButtonField(IDC_PSAT_TABLE, this, &CAdsorptiveDataEditor::OpenPsatTable);
        // The table button shows only if saturation is not checked and the controls are allowed.
        if (m_pPsatButton && !(!m_pData->IsSaturationChecked() && psatControls)) m_pPsatButton->Show(false);
    }
    if (has(IDC_NO_PSAT)) {
        m_pNoPsat = AddTypedField(new CVHCheckField(IDC_NO_PSAT, &d.NoSaturationPressure));
        Lock(m_pNoPsat, m_lockMask);
        if (m_pNoPsat) {
            // Ticking the box closes the table button. The button has to be made first, as it is
            // above, for this link to be set.
            if (m_pPsatButton) m_pNoPsat->EnableWhenUnchecked(m_pPsatButton, false);
            m_pNoPsat->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CAdsorptiveDataEditor::UpdateCorrectionFields);
            if (!psatControls) m_pNoPsat->Show(false);
            if (m_pData->IsSaturationChecked()) m_pNoPsat->Disable();
        }
    }
    // Manifold pressure.
    if (has(IDC_MANIFOLD) && Feature(8194)) {
        m_pManifold = AddNumericField(this, IDC_MANIFOLD, &d.ManifoldPressure, controls.IdIfPresent(113), controls.IdIfPresent(112));
        // With feature 8206 the lock is fixed at 5, whatever mask the document reports.
        Lock(m_pManifold, Feature(8206) ? 5u : m_lockMask);
        if (m_pManifold) m_pManifold->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0, &CAdsorptiveDataEditor::UpdateDosingButton3);
    } else {
        hideAll({111, 112, 113});
    }
    // Properties a mixture's active gas shares.
    const auto pushOnChange = [this](CVHNumericEditField* field) {
        if (field) field->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0, &CAdsorptiveDataEditor::PushPropertiesToActiveGas);
    };
    if (has(IDC_HSD) && Feature(8213)) {
        m_pHsd = AddNumericField(this, IDC_HSD, &d.HardSphereDiameter, HardSphereDiameterDesc(), controls.IdIfPresent(124), controls.IdIfPresent(123));
        Lock(m_pHsd, m_lockMask);
        pushOnChange(m_pHsd);
    } else {
        hideAll({122, 123, 124, 10013});
    }
    if (has(IDC_AREA)) {
        m_pArea = AddNumericField(this, IDC_AREA, &d.CrossSectionalArea, controls.IdIfPresent(104), controls.IdIfPresent(103));
        if (m_pArea) m_pArea->SetRange(0.001, 1.0);
        Lock(m_pArea, m_lockMask);
        pushOnChange(m_pArea);
    }
    if (has(IDC_MOLWEIGHT)) {
        m_pMolWeight = AddNumericField(this, IDC_MOLWEIGHT, &d.MolecularWeight, controls.IdIfPresent(133));
        Lock(m_pMolWeight, m_lockMask);
        pushOnChange(m_pMolWeight);
    }
    if (has(IDC_GAS_CONSTANT) && Feature(8193)) {
        m_pGasConstant = AddNumericField(this, IDC_GAS_CONSTANT, &d.MFCGasConstant, controls.IdIfPresent(108));
        Lock(m_pGasConstant, m_lockMask);
        pushOnChange(m_pGasConstant);
    } else {
        hideAll({107, 108});
    }
    if (has(IDC_CONDUCTIVITY) && Feature(8211)) {
        m_pConductivity = AddNumericField(this, IDC_CONDUCTIVITY, &d.ThermalConductivity, controls.IdIfPresent(152));
        // No push to the active gas is subscribed here, because PushPropertiesToActiveGas does not
        // carry the conductivity; for a mixture that value is computed.
        Lock(m_pConductivity, m_lockMask);
    } else {
        hideAll({152, 153});
    }
    // Compressibility: the correction method and the gas property file.
    const bool compressibility = Feature(8199);
    if (has(IDC_CORRECTION_FIRST) && compressibility && Feature(8209)) {
        m_pCorrection = AddCorrectionRadioGroup(this, &d.CompressibilityCorrection, IDC_CORRECTION_FIRST, IDC_CORRECTION_LAST);
        Lock(m_pCorrection, m_lockMask);
        if (m_pCorrection) m_pCorrection->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CAdsorptiveDataEditor::UpdateCorrectionFields);
    } else {
        hideAll({150, 151});
    }
    if (has(IDC_USE_COMPRESSIBILITY) && compressibility && Feature(8192)) {
        // The accessor gives a const reference, but the check box has to write the flag, hence the
        // cast.
        m_pUseCompressibility = AddTypedField(new CVHCheckField(IDC_USE_COMPRESSIBILITY, const_cast<std::int16_t*>(&m_pData->GetCompressibilityData().GetFlag())));
        Lock(m_pUseCompressibility, m_lockMask);
        // The box is open only while the first correction button is chosen. The group must
        // therefore exist by now, which is why it is made before this box.
        if (m_pUseCompressibility && m_pCorrection) m_pCorrection->EnableWhenSelected(m_pUseCompressibility, IDC_CORRECTION_FIRST, false);
    } else {
        hideAll({109});
    }
    if (has(IDC_SOURCE) && compressibility) {
        m_pSource = AddStaticField(IDC_SOURCE);
    } else {
        hideAll({128});
    }
    if (has(IDC_IMPORT) && compressibility) {
        ::AddButtonField(IDC_IMPORT, this, &CAdsorptiveDataEditor::ImportGasPropertyFile);
        ::AddButtonField(IDC_EXPORT, this, &CAdsorptiveDataEditor::ExportGasPropertyFile);
    } else {
        hideAll({110, 121});
    }
    if (has(IDC_NON_IDEALITY) && Feature(8209)) {
        m_pNonIdeality = AddNumericField(this, IDC_NON_IDEALITY, &d.NonIdeality, controls.IdIfPresent(118));
        m_pDensityFactor = AddNumericField(this, IDC_DENSITY_FACTOR, &d.DensityConversionFactor, controls.IdIfPresent(106));
        Lock(m_pNonIdeality, m_lockMask);
        Lock(m_pDensityFactor, m_lockMask);
    } else {
        hideAll({117, 118, 105, 106});
    }
    // Dosing.
    const bool dosingGroup = Feature(8204) && (Feature(8200) || Feature(8201) || !Feature(8205));
    if (has(IDC_DOSING_FIRST) && dosingGroup) {
        const int last = allModes ? 144 : Feature(8202) ? 143 : 142;
        m_pDosing = AddTypedField(new CVHRadioField(IDC_DOSING_FIRST, last, &d.DosingMode));
        Lock(m_pDosing, m_lockMask);
        if (m_pDosing) m_pDosing->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CAdsorptiveDataEditor::ApplyDosingMode);
        if (!allModes) hideAll({144});
        if (has(IDC_DOSING_OPTION1)) {
            m_pOption1 = AddTypedField(new CVHCheckField(IDC_DOSING_OPTION1, &d.DosingOption1));
            m_pOption2 = AddTypedField(new CVHCheckField(IDC_DOSING_OPTION2, &d.DosingOption2));
            for (CVHCheckField* option : {m_pOption1, m_pOption2}) {
                if (!option || !m_pDosing) continue;
                Lock(option, m_lockMask);
                // Enabled while button 141 or 142 is chosen: neither 140 nor 143 nor 144.
                for (int other : {140, 143, 144}) m_pDosing->EnableWhenNotSelected(option, other, false);
                // The options are hidden rather than left out, so ApplyDosingMode can still clear
                // them together with the record.
                if (!Feature(8203)) option->Show(false);
            }
        }
        m_pVaporStatic = AddStaticField(IDC_VAPOR_STATIC);
        m_pVaporDosing = AddTypedField(new CVHCheckField(IDC_VAPOR_DOSING, &d.VaporDosingOption));
        Lock(m_pVaporDosing, m_lockMask);
        if (m_pVaporDosing) m_pVaporDosing->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CAdsorptiveDataEditor::UpdateVaporTemperatureLimits);
        m_pVaporTemperature = AddNumericField(this, IDC_VAPOR_TEMPERATURE, &d.VaporTemperature, 0, controls.IdIfPresent(127));
        Lock(m_pVaporTemperature, m_lockMask);
    } else {
        hideAll({140, 141, 142, 143, 144, 100, 120, 126, 101, 125, 127});
    }
    // This stands in for the dosing group when there is none. It is bound to the flag, not to the
    // record, and ApplyVaporMode translates it into dosing mode 3 or 0.
    if (has(IDC_VAPOR_MODE) && !dosingGroup && Feature(8202)) {
        m_pVaporMode = AddTypedField(new CVHCheckField(IDC_VAPOR_MODE, &m_vaporMode));
        Lock(m_pVaporMode, m_lockMask);
        if (m_pVaporMode) m_pVaporMode->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CAdsorptiveDataEditor::ApplyVaporMode);
    } else {
        hideAll({169});
    }
    // Vapour pressure relation with its A, B, C and range.
    if (has(IDC_VAPOR_RELATION_FIRST) && compressibility && Feature(8214)) {
        m_pVaporRelation = AddVaporRelationRadioGroup(this, &d.VaporPressureRelation, IDC_VAPOR_RELATION_FIRST, IDC_VAPOR_RELATION_LAST);
        Lock(m_pVaporRelation, m_lockMask);
        if (m_pVaporRelation) m_pVaporRelation->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CAdsorptiveDataEditor::UpdateFileButtons);
        CVHStaticField* formula = AddStaticField(175);
        TFormattedNumeric<double>* members[5] = {&d.VaporParamA, &d.VaporParamB, &d.VaporParamC, &d.VaporRangeLow, &d.VaporRangeHigh};
        // A row holds the numbers of the value's control, its label and its unit. A 0 in the last
        // place means no unit, as for A, B and C.
        const int ids[5][3] = {{177, 176, 0}, {179, 178, 0}, {181, 180, 0}, {183, 182, 184}, {186, 185, 187}};
        for (int i = 0; i < 5; ++i) {
            m_pVaporFields[i] = AddNumericField(this, ids[i][0], members[i], controls.IdIfPresent(ids[i][1]), ids[i][2] ? controls.IdIfPresent(ids[i][2]) : 0);
            Lock(m_pVaporFields[i], m_lockMask);
            // The parameters are open only under the last relation button, the same choice that
            // ApplyVaporMode tests as relation 1.
            if (m_pVaporRelation && m_pVaporFields[i]) m_pVaporRelation->EnableWhenSelected(m_pVaporFields[i], IDC_VAPOR_RELATION_LAST, false);
        }
        if (m_pVaporRelation && formula) m_pVaporRelation->EnableWhenSelected(formula, IDC_VAPOR_RELATION_LAST, false);
        // Rows 3 and 4 are the low and high ends of the range, so changing the order of the rows
        // above would pair the wrong fields here.
        AddMinMaxSubEditor(this, m_pVaporFields[3], m_pVaporFields[4]);
    } else {
        hideAll({170, 172, 173, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187});
    }
    // Mixture.
    if (has(IDC_MIXTURE) && Feature(8195)) {
        if (CVHStaticField* label = AddStaticField(IDC_MIXTURE_LABEL)) {
            CStr text;
            text.LoadString(Feature(8193) ? 3362 : 3363);
            label->SetText(text);
        }
        m_pMixture = AddTypedField(new CVHCheckField(IDC_MIXTURE, &d.IsMixture));
        Lock(m_pMixture, m_lockMask);
        if (m_pMixture) m_pMixture->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CAdsorptiveDataEditor::UpdateMixture);
        m_pConcentration = AddNumericField(this, IDC_CONCENTRATION, &d.ActiveGasConcentration, controls.IdIfPresent(164), controls.IdIfPresent(163));
        Lock(m_pConcentration, m_lockMask);
        // A new concentration goes through the whole mixture update, since both computed
        // properties depend on it.
        if (m_pConcentration) m_pConcentration->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0, &CAdsorptiveDataEditor::UpdateMixture);
        m_pBalanceCombo = AddMixtureComponentCombo(this, IDC_BALANCE_GAS, d.MixtureBalanceGas, CStr(), &CAdsorptiveDataEditor::BalanceGasChanged);
        m_pActiveCombo = AddMixtureComponentCombo(this, IDC_ACTIVE_GAS, d.MixtureActiveGas, CStr(), &CAdsorptiveDataEditor::ActiveGasChanged);
        CVHField* mixtureDependents[] = {m_pConcentration, m_pBalanceCombo, m_pActiveCombo, AddStaticField(IDC_BALANCE_LABEL), AddStaticField(IDC_ACTIVE_LABEL)};
        for (CVHField* f : mixtureDependents) {
            // The combos get their lock here. The concentration already has one and the labels
            // need none, so null is passed for them and Lock ignores it.
            Lock(f == m_pBalanceCombo || f == m_pActiveCombo ? f : nullptr, m_lockMask);
            if (f && m_pMixture) m_pMixture->EnableWhenChecked(f, false);
        }
    } else {
        hideAll({160, 161, 162, 163, 164, 165, 166, 167, 168});
    }

    SetDosingTexts();
    UpdateVaporTemperatureLimits();
    AttachFields();
    // Without a gas constant in the table the field stays closed, the same rule that
    // ImportGasPropertyFile follows.
    if (m_pGasConstant && m_pData->GetCompressibilityTable().mfc <= 0) m_pGasConstant->Disable();
    // The components are loaded directly and not through their change handlers, which would take
    // over properties and mark the document as modified merely because it was opened.
    if (d.IsMixture) {
        if (!d.MixtureActiveGas.IsEmpty()) LoadComponent(m_pActiveGas, m_pActiveCombo);
        if (!d.MixtureBalanceGas.IsEmpty()) LoadComponent(m_pBalanceGas, m_pBalanceCombo);
    }
    // Both branches reach ApplyVaporMode, since ApplyDosingMode ends with it. The manifold limits
    // and the mode 3 button need both fields, so they are set only in the second branch.
    if (!m_pManifold || !m_pDosing) {
        ApplyVaporMode();
    } else {
        UpdateDosingButton3();
        ApplyDosingMode();
    }
    // This follows the vapour step because the source line it writes contains the mixture text,
    // which UpdateMixtureText has set by then.
    UpdateCorrectionFields();
    // The state is queried last, after the fields have been made and their locks registered.
    QueryFileStateAndLock(true);
}

void CAdsorptiveDataEditor::SetDosingTexts() {
    if (!m_pDosing) return;
    const bool f8200 = Feature(8200), f8201 = Feature(8201);
    // Button 141 serves whichever of the two features is present, and 142 is needed only for both.
    // With 8201 alone the limit text below therefore goes on 141; with both it goes on 142.
    ShowControl(141, f8200 || f8201);
    ShowControl(142, f8200 && f8201);
    if (f8201) {
        if (ui::Window* w = GetDlgItem(f8200 ? 142 : 141)) w->SetWindowText(GetDosingLimitText(m_pData->GetFeatureSet()).Str());
    }
    if (!Feature(8202)) {
        for (int id : {143, 101, 126, 125, 127}) ShowControl(id, false);
    }
    if (f8200 && !f8201) {
        for (int id : {100, 120, 101, 126, 125, 127}) ShowControl(id, false);
    }
    if (m_pVaporDosing && m_pVaporStatic && m_pVaporTemperature) {
        for (CVHField* f : std::initializer_list<CVHField*>{m_pVaporDosing, m_pVaporStatic, m_pVaporTemperature}) {
            // With feature 8215 the three vapour controls follow the mode 3 button. Without it
            // they are disabled here, whichever mode is chosen.
            if (Feature(8215)) {
                m_pDosing->EnableWhenSelected(f, IDC_DOSING_3, false);
            } else {
                f->Disable();
            }
        }
        if (!Feature(8215)) m_pVaporDosing->LoadControl();
    }
}

// The base class reloads the controls first; the rules for limits, options and buttons are then
// applied again to what was loaded.
void CAdsorptiveDataEditor::RefreshFields() {
    CVHEditor::RefreshFields();
    // The steps below read the record, so an editor without a document stops here.
    if (!m_pData) return;
    UpdateDosingButton3();
    ApplyDosingMode();
    UpdateCompressibilitySource();
}

void CAdsorptiveDataEditor::OnFileChanged(const SFileKey& key, std::int32_t value) {
    CVHEditor::OnFileChanged(key, value);
    // A change in this document's state may enable or disable the dosing group, and the mode 3
    // button depends on that as well as on the pressure. Changes to other files are ignored.
    if (m_pData && key == GetFileKey()) UpdateDosingButton3();
}

int CAdsorptiveDataEditor::CheckSecondName(zEvent*) {
    if (!m_pShortName) return 0;
    if (m_pData->GetData().SecondName.IsEmpty()) {
        m_pShortName->SetError(false, CVHField::kRequiredMissing, true);
        CStr text;
        text.LoadString(1713);
        ShowFieldMessage(text);
    } else {
        ShowFieldMessage(CStr());
    }
    if (ui::Window* w = GetWindow()) w->Invalidate(true);
    return 0;
}

int CAdsorptiveDataEditor::UpdateDosingButton3(zEvent*) {
    // Feature 8207 lifts the pressure limit, so the button is then left alone.
    if (Feature(8207) || !m_pDosing || !GetDlgItem(IDC_DOSING_3)) return 0;
    // The limit itself is still allowed: 800 keeps the button available, 800.1 disables it.
    if (m_pData->GetData().ManifoldPressure.Get() > kDosing3ManifoldLimit) {
        m_pDosing->EnableButton(IDC_DOSING_3, false);
    } else {
        // The button takes the state of its group instead of plain true; otherwise it would become
        // available inside a locked group.
        m_pDosing->EnableButton(IDC_DOSING_3, m_pDosing->IsEnabled());
    }
    return 0;
}

// Applies what follows from the chosen mode: the manifold range, the options that belong to other
// modes, and the vapour flag with everything hanging on it.
int CAdsorptiveDataEditor::ApplyDosingMode(zEvent*) {
    SAdsorptiveData& d = m_pData->GetData();
    const CFileManager* manager = CFileManager::GetInstance();
    if (m_pManifold && !Feature(8207) && !(manager && manager->IsAnalysisApplication(0))) {
        const TNumericDesc<double>& desc = d.ManifoldPressure.GetDesc();
        // Feature 8210 comes first with 1050. Without it, a missing 8208 gives 925, and otherwise
        // the value's own limit holds. Mode 3 then overrides whichever was chosen with 800.
        double upper = Feature(8210) ? 1050.0 : !Feature(8208) ? 925.0 : desc.upperLimit;
        if (d.DosingMode == 3) upper = kDosing3ManifoldLimit;
        m_pManifold->SetRange(desc.lowerLimit, upper);
        m_pManifold->LoadControl();
    }
    if (d.DosingMode == 3) {
        // The record is cleared as well as the boxes, because the boxes may not exist on this
        // form.
        d.DosingOption1 = 0;
        d.DosingOption2 = 0;
        for (CVHCheckField* f : {m_pOption1, m_pOption2})
            if (f) f->SetChecked(false);
    } else {
        d.VaporDosingOption = 0;
        if (m_pVaporDosing) m_pVaporDosing->SetChecked(false);
        // This has to come after the option is cleared, because the lower temperature limit is
        // chosen from it.
        UpdateVaporTemperatureLimits();
    }
    // The flag is set from the mode before its box is loaded and before ApplyVaporMode, since both
    // read it.
    m_vaporMode = d.DosingMode == 3;
    if (m_pVaporMode) m_pVaporMode->LoadControl();
    ApplyVaporMode();
    return 0;
}

int CAdsorptiveDataEditor::UpdateVaporTemperatureLimits(zEvent*) {
    if (!m_pVaporTemperature) return 0;
    const SAdsorptiveData& d = m_pData->GetData();
    // Vapour dosing raises the lower limit from -200 to 20; the upper limit remains that of the
    // value itself.
    m_pVaporTemperature->SetRange(d.VaporDosingOption ? 20.0 : -200.0, d.VaporTemperature.GetDesc().upperLimit);
    m_pVaporTemperature->LoadControl();
    return 0;
}

int CAdsorptiveDataEditor::ApplyVaporMode(zEvent*) {
    SAdsorptiveData& d = m_pData->GetData();
    // The relation group is switched before UpdateFileButtons is called, because that method picks
    // its rule by whether the group is enabled.
    if (m_pVaporRelation) m_pVaporRelation->Enable(m_vaporMode);
    EnableControl(170, m_vaporMode);
    UpdateFileButtons();
    // A, B, C and the range need vapour mode and relation 1 together. In vapour mode with relation
    // 0 they stay closed.
    const bool abc = m_vaporMode && d.VaporPressureRelation == 1;
    EnableControl(175, abc);
    for (CVHNumericEditField* f : m_pVaporFields)
        if (f) f->Enable(abc);
    if (m_pMixture) {
        // Vapour mode and a mixture exclude each other: the box is unticked and closed here, while
        // UpdateMixtureText does the reverse for a mixture.
        if (m_vaporMode) m_pMixture->SetChecked(false);
        m_pMixture->Enable(!m_vaporMode);
    }
    // Without the dosing group the flag decides the stored mode. With the group, the mode comes
    // from its buttons and must not be overwritten here.
    if (!m_pDosing) d.DosingMode = m_vaporMode ? 3 : 0;
    UpdateMixtureText();
    return 0;
}

// Tells whether the file's present state leaves the correction controls open to editing. With
// strict, a form without the correction group is refused too, unless an earlier test has already
// allowed it.
bool CAdsorptiveDataEditor::EditLockAllows(bool strict) const {
    CVHIHub* hub = CVHIHub::GetInstance();
    std::uint16_t state = 0;
    // Without a hub, a file key or a handled query, no state is known that could forbid editing,
    // so the answer is true.
    if (!hub || GetFileKey().IsNull() ||
        hub->QueryFileStatus(const_cast<CAdsorptiveDataEditor*>(this), GetFileKey(), state) != VHI_HANDLED)
        return true;
    if (state == 8 || state == 4) return true;
    // In other states a sample file is refused. A document with another extension passes, except
    // that strict also asks for the correction group.
    return !AdsEditorIsSampleFile(GetFileKey().file) && (!strict || m_pCorrection);
}

int CAdsorptiveDataEditor::UpdateCorrectionFields(zEvent*) {
    const SAdsorptiveData& d = m_pData->GetData();
    UpdateCompressibilitySource();
    // The density factor needs correction 1 and a saturation pressure in use, so ticking the
    // no-saturation box closes it even under correction 1.
    if (m_pDensityFactor) m_pDensityFactor->Enable(d.CompressibilityCorrection == 1 && d.NoSaturationPressure == 0);
    // When the lock does not allow a change, the field keeps the state it has and is not actively
    // disabled.
    if (m_pNonIdeality && EditLockAllows(true)) m_pNonIdeality->Enable(d.CompressibilityCorrection == 1);
    return 0;
}

// Decides whether the source line and the import and export buttons are open. In vapour mode the
// pressure relation decides, otherwise the correction method; export also needs a filled table in
// both cases.
int CAdsorptiveDataEditor::UpdateFileButtons(zEvent*) {
    const SAdsorptiveData& d = m_pData->GetData();
    const bool tableFilled = !m_pData->GetCompressibilityTable().IsEmpty();
    if (m_pVaporRelation && m_pVaporRelation->IsEnabled()) {
        // With relation 1 the property file is of use only if the form has the dosing group; with
        // relation 0 it is available either way.
        const bool a = d.VaporPressureRelation == 0 || HasDosingGroup();
        EnableControl(IDC_SOURCE, a);
        EnableControl(IDC_IMPORT, a);
        EnableControl(IDC_EXPORT, a && tableFilled);
        return 0;
    }
    const bool a = d.CompressibilityCorrection != 1;
    // The source line follows the correction where that group exists and is simply open beside the
    // vapour check box. A form with neither leaves it as it is.
    if (m_pCorrection) {
        EnableControl(IDC_SOURCE, a);
    } else if (m_pVaporMode) {
        EnableControl(IDC_SOURCE, true);
    }
    EnableControl(IDC_IMPORT, a && EditLockAllows(false));
    // Under checked saturation the source line names a model's fluid instead of a property file,
    // and export is closed.
    EnableControl(IDC_EXPORT, a && tableFilled && !m_pData->IsSaturationChecked());
    return 0;
}
