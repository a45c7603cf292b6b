// The adsorptive editor's two-gas mixture: its component documents, the properties the active
// gas gives and takes, and the mixture's gas constant and thermal conductivity.

#include "adsorptive/CAdsorptiveDataSubset.h"
#include "adsorptive/editors/CAdsorptiveDataEditor.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/lists/CFileSelectComboField.h"
#include "foundation/MessageFormat.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>

namespace {
constexpr long kComponentErrorRgb = 0x0000FF;  // red, as 0x00BBGGRR
} // namespace

// Derives the mixture's gas constant and thermal conductivity from its two components, weighted by
// the active gas's share. Where the inputs do not allow a calculation, the value already in the
// mixture is kept.
void ComputeMixtureProperties(SAdsorptiveData& mixture, const SAdsorptiveData& active, const SAdsorptiveData& balance) {
    double x = mixture.ActiveGasConcentration.Get() / 100.0;
    // The percentage becomes a fraction held between 0 and 1: 25 gives 0.25, 120 gives 1 and -5
    // gives 0. Written as "x > 0", the test also turns a NaN into 0.
    x = x > 0 ? std::min(x, 1.0) : 0.0;
    const double k1 = active.MFCGasConstant.Get(), k2 = balance.MFCGasConstant.Get();
    double k = mixture.MFCGasConstant.Get();
    // A pure gas takes its component's constant as it stands, even if the other component's
    // constant is unknown.
    if (x == 1.0) {
        k = k1;
    } else if (x == 0.0) {
        k = k2;
    } else if (k1 > 0 && k2 > 0) {
        // This is the reciprocal of x / k1 + (1 - x) / k2. With k1 = 1, k2 = 0.5 and x = 0.5 it
        // gives 0.5 / 0.75, about 0.667, which lies below the plain average of 0.75.
        k = k1 * k2 / (k1 * (1 - x) + k2 * x);
    }
    const double l1 = active.ThermalConductivity.Get(), l2 = balance.ThermalConductivity.Get();
    const double s1 = active.HardSphereDiameter, s2 = balance.HardSphereDiameter;
    const double m1 = active.MolecularWeight.Get(), m2 = balance.MolecularWeight.Get();
    double lambda = mixture.ThermalConductivity.Get();
    // Besides giving the pure gas's own value, handling both ends here keeps the divisions by x
    // and by 1 - x below away from zero.
    if (x == 1.0) {
        lambda = l1;
    } else if (x == 0.0) {
        lambda = l2;
    } else if (s1 > 0 && s2 > 0 && m1 > 0 && m2 > 0) {
        // The factors weigh how much one gas hinders conduction in the other, from their diameters
        // and molecular weights. For two identical gases both are 1, and at x = 0.25 the sum is l
        // / 4 + 3l / 4, which is l again.
        const double a12 = std::pow((s1 + s2) / (2 * s1), 2) * std::sqrt((m1 + m2) / (2 * m2));
        const double a21 = std::pow((s1 + s2) / (2 * s2), 2) * std::sqrt((m1 + m2) / (2 * m1));
        lambda = l1 / (1 + a12 * (1 - x) / x) + l2 / (1 + a21 * x / (1 - x));
    }
    mixture.MFCGasConstant.Set(k);
    mixture.ThermalConductivity.Set(lambda);
}

// Loads the document chosen in the combo. No combo or no selection leaves the present component in
// place, whereas a chosen document that fails to open clears it, so a component set here is one
// that opened.
void CAdsorptiveDataEditor::LoadComponent(std::unique_ptr<CAdsorptiveDataSubset>& component, CFileSelectComboField* combo) {
    CFileSpec file;
    if (combo) {
        if (!combo->GetSelectedFileEx(file, true)) return;
    } else {
        return;
    }
    auto loaded = std::make_unique<CAdsorptiveDataSubset>(file, 2, CAdsorptiveDataSubset::kDocumentTypeId, u"N2");
    if (loaded->IsOpen()) {
        // The new document is complete before it replaces the old one, which is freed by this
        // assignment.
        component = std::move(loaded);
    } else {
        component.reset();
    }
}

bool CAdsorptiveDataEditor::IsUsableComponent(const CAdsorptiveDataSubset* component) const {
    // Stricter than the combo's filter, which turns away mixtures and mode 3: here a component
    // must be in dosing mode 0.
    return component && !component->GetData().IsMixture && component->GetData().DosingMode == 0;
}

// Records the error, shows the message and colours the label. Ending an error does not remove the
// message, because the other component may still need it; UpdateMixture clears it once both are in
// order.
void CAdsorptiveDataEditor::MarkComponentError(bool& flag, int labelId, bool inError) {
    flag = inError;
    if (inError) {
        CStr text;
        text.LoadString(3365);
        ShowFieldMessage(text);
    }
    // The component's label turns red while its combo is in error; the background stays.
    if (ui::Window* label = GetDlgItem(labelId)) {
        label->SetControlColors(inError ? kComponentErrorRgb : -1, -1);
        label->Invalidate(true);
    }
}

// The order matters: the component is loaded, its properties are taken over, and then the mixture
// values are computed, because the takeover also copies the active gas's own gas constant into the
// record.
int CAdsorptiveDataEditor::ActiveGasChanged(zEvent*) {
    SAdsorptiveData& d = m_pData->GetData();
    LoadComponent(m_pActiveGas, m_pActiveCombo);
    if (d.IsMixture && IsUsableComponent(m_pActiveGas.get())) TakeOverActiveGasProperties();
    if (d.IsMixture && m_pActiveGas && m_pActiveGas->IsOpen() && m_pBalanceGas && m_pBalanceGas->IsOpen())
        ComputeMixtureProperties(d, m_pActiveGas->GetData(), m_pBalanceGas->GetData());
    UpdateMixtureText();
    // The calculation writes to the record behind the controls, so the two fields it affects are
    // loaded again.
    for (CVHField* f : std::initializer_list<CVHField*>{m_pGasConstant, m_pConductivity})
        if (f) f->LoadControl();
    MarkComponentError(m_activeInError, IDC_ACTIVE_LABEL, d.IsMixture && !IsUsableComponent(m_pActiveGas.get()));
    SetModified(true);
    return 0;
}

// Follows ActiveGasChanged without the takeover: the balance gas influences the record only
// through the computed gas constant and conductivity.
int CAdsorptiveDataEditor::BalanceGasChanged(zEvent*) {
    SAdsorptiveData& d = m_pData->GetData();
    LoadComponent(m_pBalanceGas, m_pBalanceCombo);
    if (d.IsMixture && m_pActiveGas && m_pActiveGas->IsOpen() && m_pBalanceGas && m_pBalanceGas->IsOpen())
        ComputeMixtureProperties(d, m_pActiveGas->GetData(), m_pBalanceGas->GetData());
    UpdateMixtureText();
    for (CVHField* f : std::initializer_list<CVHField*>{m_pGasConstant, m_pConductivity})
        if (f) f->LoadControl();
    MarkComponentError(m_balanceInError, IDC_BALANCE_LABEL, d.IsMixture && !IsUsableComponent(m_pBalanceGas.get()));
    SetModified(true);
    return 0;
}

int CAdsorptiveDataEditor::UpdateMixture(zEvent*) {
    ActiveGasChanged();
    BalanceGasChanged();
    // The two handlers write a message only on an error, so an old one would otherwise stay. It
    // can be cleared only after both have run, since success of the second says nothing about the
    // first.
    if (!m_activeInError && !m_balanceInError) ShowFieldMessage(CStr());
    return 0;
}

void CAdsorptiveDataEditor::TakeOverActiveGasProperties() {
    SAdsorptiveData& d = m_pData->GetData();
    // The mixture keeps its own identity and composition.
    const CStr name = d.Name, secondName = d.SecondName, balance = d.MixtureBalanceGas, active = d.MixtureActiveGas;
    // The conductivity is kept because ComputeMixtureProperties falls back on the mixture's
    // present value when diameters or molecular weights are missing.
    const TFormattedNumeric<double> conductivity = d.ThermalConductivity, concentration = d.ActiveGasConcentration;
    const std::uint16_t isMixture = d.IsMixture;
    // This overwrites the fields saved above as well, so the copies must be taken before it and
    // put back after it.
    m_pData->CopyValuesFrom(*m_pActiveGas);
    d.Name = name;
    d.SecondName = secondName;
    d.ThermalConductivity = conductivity;
    d.IsMixture = isMixture;
    d.ActiveGasConcentration = concentration;
    d.MixtureBalanceGas = balance;
    d.MixtureActiveGas = active;
}

// Carries properties edited on the form, or imported from a file, to the loaded active gas, so
// that the mixture is computed from the new numbers. It changes the component in memory and writes
// no file here.
int CAdsorptiveDataEditor::PushPropertiesToActiveGas(zEvent*) {
    SAdsorptiveData& d = m_pData->GetData();
    if (!d.IsMixture || !m_pActiveGas || !m_pActiveGas->IsOpen()) return 0;
    SAdsorptiveData& a = m_pActiveGas->GetData();
    a.HardSphereDiameter = d.HardSphereDiameter;
    a.CrossSectionalArea = d.CrossSectionalArea;
    a.MolecularWeight = d.MolecularWeight;
    a.MFCGasConstant = d.MFCGasConstant;
    if (m_pBalanceGas && m_pBalanceGas->IsOpen()) ComputeMixtureProperties(d, a, m_pBalanceGas->GetData());
    return 0;
}

void CAdsorptiveDataEditor::UpdateMixtureText() {
    SAdsorptiveData& d = m_pData->GetData();
    if (d.IsMixture && m_pActiveGas) {
        // The base class's method is named explicitly. This class's own RefreshFields reaches
        // UpdateMixtureText again through ApplyDosingMode and ApplyVaporMode, and would recurse
        // without end.
        CVHEditor::RefreshFields();
    }
    m_mixtureText = CStr();
    // The text names the active gas while the mixture's molecular weight still shows the same as
    // that gas's. Once the two differ at display precision, the text stays empty.
    if (d.IsMixture && m_pActiveGas && !m_pActiveGas->GetData().MolecularWeight.DiffersWhenShown(d.MolecularWeight.Get())) {
        boost::wformat text = FormatFromResource(3361);
        text % m_pActiveGas->GetData().SecondName;
        m_mixtureText = CStr(text);
    }
    // The labels are written even when the text is empty, which removes what an earlier gas left
    // there.
    for (int id : {10013, 10014, 10015})
        if (ui::Window* w = GetDlgItem(id)) w->SetWindowText(m_mixtureText.Str());
    // A mixture excludes vapour mode, so the flag is cleared before its check box is loaded from
    // it and disabled.
    if (d.IsMixture) m_vaporMode = false;
    if (m_pVaporMode) {
        m_pVaporMode->LoadControl();
        m_pVaporMode->Enable(!d.IsMixture);
    }
}
