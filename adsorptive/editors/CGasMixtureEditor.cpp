/*
 * Edits up to five rows of gas and percentage on copies and writes them to the adsorptive's list
 * and shares only in ApplyMixture. The constructor copies the shares and creates the fields;
 * AttachFields then fills the combos and records the starting choices for IsModified. All combos
 * share one order: an empty entry, the components missing from the library or differing from it,
 * then the library's gases, so an index alone identifies a gas. A gas change rechecks duplicates
 * and then the percentage sum; a duplicate blocks acceptance, while a sum other than 100 only
 * shows a warning.
 */
#include "adsorptive/editors/CGasMixtureEditor.h"

#include "adsorptive/CMassSpecTable.h"
#include "adsorptive/editors/AdsorptiveFieldBuilders.h"
#include "editor/lists/CVHComboBoxField.h"
#include "foundation/LogDispatch.h"

namespace {
constexpr unsigned kAskDiscardMixtureErrors = 1711;
constexpr unsigned kAskApplyMixture = 3244;
constexpr unsigned kDuplicateGasText = 3245;
constexpr unsigned kNotInLibraryText = 3247;
constexpr unsigned kDiffersText = 3248;

CStr GasMixtureText(unsigned id) {
    CStr text;
    text.LoadString(id);
    return text;
}

// Same counts and values in both arrays (the names are compared by the callers).
bool GasMixtureSameValues(const SMassSpecTableEntry& a, const SMassSpecTableEntry& b) {
    // Giving the copy the other entry's name takes the name out of the comparison.
    SMassSpecTableEntry named = b;
    named.name = a.name;
    return a == named;
}
} // namespace

CGasMixtureEditor::CGasMixtureEditor(ui::Window* parent, CMassSpecList& list, CNumVector<double>& factors,
                                     CVHEditorBase* owner)
    : CMessageFormDlg(parent, kTemplateId),
      m_list(list),
      m_factors(factors),
      m_pOwner(owner) {
    // Rows without a component keep the default share.
    const int components = m_list.GetCount();
    for (int r = 0; r < kRows; ++r) {
        if (r < components && r < static_cast<int>(m_factors.GetCount())) m_percent[r].Set(m_factors[r]);
        // Read back after the optional Set, so that an untouched default share does not count as a
        // change later.
        m_initialPercent[r] = m_percent[r].Get();
    }
    for (int r = 0; r < kRows; ++r) {
        m_pGas[r] = AddTypedField(new CVHComboBoxField(IDC_GAS_FIRST + r));
        if (m_pGas[r]) m_pGas[r]->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, &CGasMixtureEditor::OnGasChanged);
        m_pPercent[r] = AddNumericField(this, IDC_PERCENT_FIRST + r, &m_percent[r], IDC_PERCENT_LABEL_FIRST + r);
        if (m_pPercent[r]) m_pPercent[r]->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0, &CGasMixtureEditor::OnPercentChanged);
    }
}

CGasMixtureEditor::~CGasMixtureEditor() = default;

int CGasMixtureEditor::Choice(int row) const { return m_pGas[row] ? m_pGas[row]->GetCurSel() : 0; }

bool CGasMixtureEditor::AttachFields() {
    const bool attached = CMessageFormDlg::AttachFields();
    const CMassSpecTable& library = GetMassSpecTable();
    std::vector<CStr> choices{CStr()};
    bool notInLibrary = false;
    bool differs = false;
    for (const SMassSpecTableEntry& component : m_list) {
        if (component.name.IsEmpty()) continue;
        const int index = library.IndexOf(component.name);
        unsigned marker = 0;
        if (index < 0) {
            notInLibrary = true;
            marker = kNotInLibraryText;
        } else if (!GasMixtureSameValues(component, library.GetAt(index))) {
            differs = true;
            marker = kDiffersText;
        }
        // A name enters m_local only once, and the combo text is added only with it. This keeps
        // the two in step: entry k of m_local is combo index k + 1.
        if (marker && m_local.IndexOf(component.name) < 0 && m_local.Add(component)) {
            CStr text = GasMixtureText(marker);
            text += component.name;
            choices.push_back(text);
        }
    }
    if (ui::Window* text = GetDlgItem(IDC_NOT_IN_LIBRARY_TEXT)) text->SetWindowText(GasMixtureText(kNotInLibraryText).Str());
    if (ui::Window* text = GetDlgItem(IDC_DIFFERS_TEXT)) text->SetWindowText(GasMixtureText(kDiffersText).Str());
    for (int id : {IDC_NOT_IN_LIBRARY_MARK, IDC_NOT_IN_LIBRARY_TEXT}) ShowControl(id, notInLibrary);
    for (int id : {IDC_DIFFERS_MARK, IDC_DIFFERS_TEXT}) ShowControl(id, differs);
    for (const SMassSpecTableEntry& entry : library.GetList()) choices.push_back(entry.name);

    const int localCount = m_local.GetCount();
    for (int r = 0; r < kRows; ++r) {
        if (!m_pGas[r]) continue;
        m_pGas[r]->ResetContent();
        for (const CStr& text : choices) m_pGas[r]->AddString(text);
        const SMassSpecTableEntry& component = m_list.GetAt(r);
        int choice = 0;
        const int local = m_local.IndexOf(component.name);
        // With two local entries, the second local one is choice 1 + 1 = 2 and the first library
        // gas is choice 2 + 0 + 1 = 3. A local entry is taken only if its values match this
        // component; otherwise a library gas of the same name is selected, and with neither the
        // row starts empty.
        if (!component.name.IsEmpty() && local >= 0 && GasMixtureSameValues(m_local.GetAt(local), component))
            choice = local + 1;
        else if (!component.name.IsEmpty() && library.IndexOf(component.name) >= 0)
            choice = localCount + library.IndexOf(component.name) + 1;
        m_pGas[r]->SetCurSel(choice, true);
        m_initialChoice[r] = choice;
    }
    OnGasChanged();
    OnPercentChanged();
    return attached;
}

// Compares each chosen row with the later ones and marks both rows of a pair. Choices 3, 0, 3 in
// the first three rows mark rows 0 and 2 and disable the percentage of row 1. Empty rows are
// skipped, so two of them are no duplicate.
int CGasMixtureEditor::OnGasChanged(zEvent*) {
    m_duplicate = false;
    int marks[kRows] = {};
    for (int r = 0; r < kRows; ++r) {
        const int choice = Choice(r);
        if (choice <= 0) {
            if (m_pPercent[r]) m_pPercent[r]->Disable();
            continue;
        }
        if (m_pPercent[r]) m_pPercent[r]->Enable(true);
        for (int later = r + 1; later < kRows; ++later) {
            if (Choice(later) != choice) continue;
            m_duplicate = true;
            marks[r] = marks[later] = 1;
        }
    }
    // Cleared first and raised again below while a duplicate stands, so that mending the last
    // duplicate lifts the error.
    OnFieldErrorCleared(nullptr);
    bool newlyMarked = false;
    for (int r = 0; r < kRows; ++r) newlyMarked = newlyMarked || (marks[r] && !m_duplicateMark[r]);
    // The OK button stays off while any duplicate stands, not only when it first appears.
    if (newlyMarked || m_duplicate) OnFieldErrorRaised(nullptr);
    std::copy(std::begin(marks), std::end(marks), m_duplicateMark);
    ShowFieldMessage(m_duplicate ? GasMixtureText(kDuplicateGasText) : CStr());
    return OnPercentChanged();
}

int CGasMixtureEditor::OnPercentChanged(zEvent*) {
    double sum = 0.0;
    bool anyEnabled = false;
    for (int r = 0; r < kRows; ++r) {
        // A disabled percentage belongs to a row without a gas: it keeps its number but must not
        // count. With no gas chosen at all, anyEnabled stays false and the sum of 0 gives no
        // warning.
        if (!m_pPercent[r] || !m_pPercent[r]->IsEnabled()) continue;
        anyEnabled = true;
        sum += m_percent[r].Get();
    }
    // Compared as the fields show it: 33.4 + 33.3 + 33.3 adds up to 100 only up to the last bit.
    const bool hundred = DGasMixturePercent(sum).Format() == DGasMixturePercent(100.0).Format();
    ShowControl(IDC_SUM_WARNING, anyEnabled && !hundred);
    return 1;
}

bool CGasMixtureEditor::IsModified() const {
    for (int r = 0; r < kRows; ++r) {
        if (Choice(r) != m_initialChoice[r]) return true;
        // Compared as formatted text, so a difference too small to be displayed is no change.
        if (m_percent[r].Format() != DGasMixturePercent(m_initialPercent[r]).Format()) return true;
    }
    return false;
}

bool CGasMixtureEditor::CanOk() {
    // A gas chosen twice would be stored once with one share: accepting waits until it is mended.
    if (m_duplicate || !CMessageFormDlg::CanOk()) return false;
    if (IsModified()) ApplyMixture();
    return true;
}

// With errors or a duplicate the only question is whether to drop the edits, so they cannot be
// applied from here. Otherwise a modified mixture offers three ways out: apply and close, close
// without applying, or stay in the dialog.
bool CGasMixtureEditor::CanCancel() {
    SLogAnswer answer = 0;
    if (HasErrors() || m_duplicate) return AskYesNoId(answer, kAskDiscardMixtureErrors, this) == kAnswerFirst;
    if (!IsModified()) return true;
    switch (AskYesNoCancelId(answer, kAskApplyMixture, this)) {
    case kAnswerFirst:
        ApplyMixture();
        return true;
    case kAnswerSecond:
        return true;
    default:
        return false;
    }
}

void CGasMixtureEditor::ApplyMixture() {
    const CMassSpecTable& library = GetMassSpecTable();
    const int localCount = m_local.GetCount();
    CMassSpecList chosen;
    double shares[kRows] = {};
    for (int r = 0; r < kRows; ++r) {
        const int c = Choice(r);
        if (c <= 0) continue;
        // Reverses the index order built in AttachFields: with two local entries, choice 2 reads
        // local entry 1 and choice 3 reads library entry 3 - 2 - 1 = 0.
        const SMassSpecTableEntry entry = c <= localCount ? m_local.GetAt(c - 1) : library.GetAt(c - localCount - 1);
        if (entry == CMassSpecList::EmptyEntry()) continue;
        // The share follows the entry's place in the new list, not its row, which closes gaps:
        // gases in rows 0 and 2 become components 0 and 1. An entry that is not added stores no
        // share.
        if (chosen.Add(entry)) shares[chosen.GetCount() - 1] = m_percent[r].Get();
    }
    const auto count = static_cast<std::uint32_t>(chosen.GetCount());
    m_list.Assign(chosen);
    // Built with the same count as the list, because the constructor pairs shares and components
    // by index when the dialog opens again.
    m_factors = CNumVector<double>(count, shares);
    if (m_pOwner) m_pOwner->SetModified(true);
}
