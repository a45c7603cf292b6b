/*
 * Runs the materials dialog on two working copies, m_adsorbent and m_adsorbate, whose members the
 * numeric fields are bound to by address. The constructor takes the copies, adds the fields and
 * fills both lists; AttachFields then selects the entries that match the set. A switch of material
 * writes the old copy back, loads the new one into the same object and refreshes the fields. CanOk
 * writes both copies a last time and records which materials are in use. With a null set the
 * dialog has no fields and the handlers do nothing.
 */
#include "reporttypes/micropore/editors/HKAdsOptionsEditor.h"

#include "editor/lists/CGasMnemonicComboBox.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "foundation/CEventServer.h"
#include "foundation/UnitCatalogue.h"
#include "reporttypes/micropore/editors/MicroporeEditorFields.h"
#include "resources/ids/MicroporeEditors.h"
#include "sample/CHKPhysicalParams.h"

#include <array>

using micropore_editors::FieldDesc;

namespace {

// Scientific notation is needed because the constants shown this way run from 1e-30 to 9.99e15;
// with three fixed decimals the small ones would all read 0.000.
TNumericDesc<double> ScientificDesc(double lower, double upper) {
    SNumberStyle style;
    style.width = 10;
    style.decimals = 3;
    style.notation = NOTATION_SCIENTIFIC;
    return TNumericDesc<double>{SNumericFormat(CUnits(), style, style), lower, upper, lower};
}

// One material's five fields; the last three only count for a calculated parameter.
void AddMaterialFields(CVHEditorBase& editor, CPhysParameter& m, const std::array<int, 5>& ids,
                       const std::array<std::array<int, 2>, 5>& companions, bool calculated) {
    // Each field gets the address of a member of m, so m must outlive the fields and a new
    // material must be assigned into it, not put in another object.
    editor.AddField(new CVHNumericEditField(ids[0], &m.m_diameter, FieldDesc(UT_SmallLength(), 7, 3, 2.0, 100.0), 0,
                                            companions[0][0]));
    editor.AddField(new CVHNumericEditField(ids[1], &m.m_zeroEnergyDist, FieldDesc(UT_SmallLength(), 6, 3, 1.0, 10.0), 0,
                                            companions[1][0]));
    // The three arrays run in step: for the adsorbent, i = 0 is the polarizability, edited in
    // control ids[2] = 11254 with companions 11255 and 11256 and limits 1e-25 to 9.99e-23.
    double* constants[] = {&m.m_polarizability, &m.m_magSusceptibility, &m.m_density};
    const std::array<std::array<double, 2>, 3> limits{{{1e-25, 9.99e-23}, {1e-30, 9.99e-28}, {1e13, 9.99e15}}};
    for (std::size_t i = 0; i < 3; ++i) {
        CVHField* field = editor.AddField(new CVHNumericEditField(ids[i + 2], constants[i],
                                                                  ScientificDesc(limits[i][0], limits[i][1]),
                                                                  companions[i + 2][0], companions[i + 2][1]));
        if (field && !calculated) field->Enable(false);
    }
}

} // namespace

HKAdsOptionsEditor::HKAdsOptionsEditor(ui::Window* parent, CDataContainer*, CHKPhysicalParams* params, bool calculated)
    : CMessageFormDlg(parent, res::IDD_HK_ADS_OPTIONS), m_params(params) {
    if (!m_params) return;
    m_adsorbentRow = m_params->m_selectedAdsorbent;
    // Tracking has to start before the lists are live, because a switch of material writes to the
    // set at once, long before OK.
    TrackDataContainer(*m_params);
    // This copy and m_adsorbentRow must belong together, since StoreAdsorbent writes the copy back
    // to that row.
    m_adsorbent = m_params->GetAdsorbent(-1);
    m_adsorbate = m_params->FindAdsorbate(m_params->m_adsorbateName);

    m_adsorbentList = AddTypedField(new CVHComboBoxTypedField<int>(11231, &m_adsorbentChoice));
    AddMaterialFields(*this, m_adsorbent, {11233, 11236, 11254, 11240, 11251},
                      {{{11234, 0}, {11237, 0}, {11255, 11256}, {11241, 11250}, {11252, 11253}}}, calculated);
    m_adsorbateList = AddTypedField(new CGasMnemonicComboBox(11260, MakeAdsorptiveFeatureFilter(this), m_params->m_adsorbateName));
    AddMaterialFields(*this, m_adsorbate, {11262, 11265, 11267, 11330, 11333},
                      {{{11261, 0}, {11264, 0}, {11270, 11271}, {11331, 11332}, {11334, 11335}}}, calculated);

    if (m_adsorbentList) {
        m_adsorbentList->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0,
                                                         &HKAdsOptionsEditor::OnAdsorbentChanged);
        // The row travels as item data: a stored set may hold a free row before a named one.
        for (std::uint16_t row = 0; row < m_params->m_adsorbents.GetCount(); ++row) {
            const CPhysParameter& material = m_params->GetAdsorbent(row);
            if (material.m_name.IsEmpty()) continue;
            m_adsorbentList->AddItemWithData(material.m_name, row, false);
            // Unnamed rows are skipped, so position and row can differ: with names in rows 0 and 2
            // only, this vector holds 0 and 2, and row 2 is found at position 1.
            m_adsorbentRows.push_back(row);
        }
    }
    if (m_adsorbateList) {
        m_adsorbateList->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0,
                                                         &HKAdsOptionsEditor::OnAdsorbateChanged);
        for (std::uint16_t row = 0; row < m_params->GetAdsorbateCount(); ++row) {
            const CPhysParameter& material = m_params->GetAdsorbate(row);
            if (!material.m_name.IsEmpty()) m_adsorbateList->AddItemWithData(material.m_name, row, false);
        }
    }
}

HKAdsOptionsEditor::~HKAdsOptionsEditor() = default;

bool HKAdsOptionsEditor::AttachFields() {
    const bool attached = CMessageFormDlg::AttachFields();
    if (m_params && m_adsorbentList) {
        // Turns the selected row back into a list position. If that row has no name it was not
        // listed, and no entry is selected here.
        for (std::size_t i = 0; i < m_adsorbentRows.size(); ++i)
            if (m_adsorbentRows[i] == m_params->m_selectedAdsorbent) m_adsorbentList->SetCurSel(static_cast<int>(i), true);
    }
    if (m_params && m_adsorbateList) m_adsorbateList->SelectString(m_params->m_adsorbateName, true);
    return attached;
}

int HKAdsOptionsEditor::OnAdsorbentChanged(zEvent*) {
    if (!m_params || !m_adsorbentList) return 0;
    const int position = m_adsorbentList->GetCurSel();
    if (position < 0) return 0;
    // Stores before m_adsorbentRow moves on: going from row 0 to row 2, the edits must reach row 0
    // before row 2 is loaded over them.
    StoreAdsorbent();
    m_adsorbentRow = static_cast<std::uint16_t>(m_adsorbentList->GetItemData(position));
    m_adsorbent = m_params->GetAdsorbent(m_adsorbentRow);
    RefreshFields();
    return 1;
}

int HKAdsOptionsEditor::OnAdsorbateChanged(zEvent*) {
    if (!m_params || !m_adsorbateList) return 0;
    const int position = m_adsorbateList->GetCurSel();
    if (position < 0) return 0;
    m_params->StoreAdsorbate(m_adsorbate);
    const CStr name = m_adsorbateList->GetItemText(position);
    // Unlike the adsorbent, the gas is looked up by its name, not by item data. A name the set
    // does not know starts from a reset record that carries only that name.
    const int row = m_params->FindAdsorbateIndex(name);
    if (row >= 0) {
        m_adsorbate = m_params->GetAdsorbate(static_cast<std::uint16_t>(row));
    } else {
        m_adsorbate.Reset();
        m_adsorbate.m_name = name;
    }
    RefreshFields();
    return 1;
}

// Callers must have checked m_params, as it is used here without a test.
void HKAdsOptionsEditor::StoreAdsorbent() {
    // Past the rows GetAdsorbent answers the shared default element, which must stay as it is.
    if (m_adsorbentRow < m_params->m_adsorbents.GetCount()) m_params->GetAdsorbent(m_adsorbentRow) = m_adsorbent;
}

bool HKAdsOptionsEditor::CanOk() {
    // Nothing is written to the set when the base class refuses OK.
    if (!CMessageFormDlg::CanOk()) return false;
    if (!m_params) return true;
    m_params->SetSelectedAdsorbent(m_adsorbentRow);
    StoreAdsorbent();
    m_params->StoreAdsorbate(m_adsorbate);
    m_params->m_adsorbateName = m_adsorbate.m_name;
    return true;
}
