/*
 * Keeps net, tare and gross mass consistent while the user edits them, along with density and a
 * disabled copy of the net mass. An accepted net mass recomputes the gross; an accepted tare or
 * gross recomputes the net. The handlers write to the CSampleMass first and then reload the
 * affected controls silently, ending in Refresh, which compares the sample with the values last
 * shown.
 */
#include "dataeditors/CMassFieldsSubEditor.h"

#include "dataeditors/TemplateControls.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "foundation/CEventServer.h"

namespace {

// A computed value is shown without counting as a change the user made.
void Reload(CVHField* field) {
    if (!field) return;
    // The earlier setting is put back afterwards, not simply switched on, so a field that was
    // already silent stays silent.
    const bool notify = field->SetNotifyChanges(false);
    field->LoadControl();
    field->SetNotifyChanges(notify);
}

} // namespace

CMassFieldsSubEditor::CMassFieldsSubEditor(CVHEditorBase* editor, CSampleMass* mass)
    : CSubEditor(editor), m_pMass(mass), m_ShownMass(mass->sampleMass.Get()), m_ShownDensity(mass->density.Get()) {
    Init(0);
}

CMassFieldsSubEditor::CMassFieldsSubEditor(CVHFieldContainerBase* parent, CSampleMass* mass, int idOffset)
    : CSubEditor(parent), m_pMass(mass) {
    Init(idOffset);
}

CMassFieldsSubEditor::~CMassFieldsSubEditor() = default;

void CMassFieldsSubEditor::Init(int idOffset) {
    CreateFields(idOffset);
    // The stored gross is overwritten here: tare 2 and net 3 give 5, whatever it held before.
    UpdateGross();
    Reload(m_pGross);
    Refresh();
}

void CMassFieldsSubEditor::CreateFields(int a) {
    const TemplateControls controls(GetParent());
    auto make = [&](int id, TFormattedNumeric<double>* value) -> CVHNumericEditField* {
        // A control the template lacks leaves a null pointer, which later code has to test for.
        if (!controls.Has(id + a)) return nullptr;
        auto field = CreateNumericEditField(id + a, value, controls.IdIfPresent(id + a + kLabelOffset),
                                            controls.IdIfPresent(id + a + kUnitOffset));
        return dynamic_cast<CVHNumericEditField*>(AddField(field.release()));
    };
    if (controls.Has(kDirectRadio))
        m_pType = dynamic_cast<CVHRadioField*>(AddField(new CVHRadioField(kDirectRadio, kTareAndGrossRadio, &m_pMass->massType)));
    m_pNet = make(kNetMass, &m_pMass->sampleMass);
    m_pTare = make(kTare, &m_pMass->tareMass);
    m_pGross = make(kGross, &m_pMass->grossMass);
    // The copy is bound to m_ShownMass, not to the sample, so it changes only when Refresh updates
    // that value.
    m_pCopy = make(kMassCopy, &m_ShownMass);
    m_pDensity = make(kDensity, &m_pMass->density);
    if (m_pCopy) m_pCopy->Disable();

    if (m_pType) {
        if (m_pNet) m_pType->EnableWhenSelected(m_pNet, kDirectRadio, false);
        if (m_pTare) m_pType->EnableWhenSelected(m_pTare, kTareAndGrossRadio, false);
        if (m_pGross) m_pType->EnableWhenSelected(m_pGross, kTareAndGrossRadio, false);
    }
    const auto accepted = CEventServer::EV_VALUE_ACCEPTED;
    auto subscribe = [&](CVHNumericEditField* field, int (CMassFieldsSubEditor::*handler)(zEvent*)) {
        if (!field) return;
        const auto id = static_cast<std::uint32_t>(field->GetControlId());
        // Passing the id as both ends of the range limits the handler to this one control.
        field->GetChangedServer().Subscribe(this, accepted, id, id, handler);
    };
    subscribe(m_pNet, &CMassFieldsSubEditor::OnNetMassChanged);
    subscribe(m_pTare, &CMassFieldsSubEditor::OnTareOrGrossChanged);
    subscribe(m_pGross, &CMassFieldsSubEditor::OnTareOrGrossChanged);
    subscribe(m_pDensity, &CMassFieldsSubEditor::OnDensityChanged);
}

void CMassFieldsSubEditor::UpdateGross() {
    m_pMass->grossMass.Set(m_pMass->tareMass.Get() + m_pMass->sampleMass.Get());
}

void CMassFieldsSubEditor::EnableFields(bool enable) {
    // The copy is left out, so enabling the fields never makes it editable.
    for (CVHField* f : {m_pNet, m_pTare, m_pGross, m_pDensity})
        if (f) f->Enable(enable);
}

void CMassFieldsSubEditor::ShowFields(bool show) {
    for (CVHField* f : {m_pNet, m_pTare, m_pGross, m_pDensity})
        if (f) f->Show(show);
    EnableFields(show);
}

void CMassFieldsSubEditor::Refresh() {
    // Masses are compared as formatted text, so a difference too small to be displayed causes no
    // reload.
    if (m_ShownMass.Format() == m_pMass->sampleMass.Format() && !m_pMass->density.DiffersWhenShown(m_ShownDensity.Get()))
        return;
    Reload(m_pNet);
    // Must come before the copy's reload, which reads this value.
    m_ShownMass.Set(m_pMass->sampleMass.Get());
    Reload(m_pCopy);
    m_ShownDensity.Set(m_pMass->density.Get());
}

void CMassFieldsSubEditor::LoadControls() {
    UpdateGross();
    for (CVHField* f : {static_cast<CVHField*>(m_pNet), static_cast<CVHField*>(m_pTare),
                        static_cast<CVHField*>(m_pGross), static_cast<CVHField*>(m_pCopy),
                        static_cast<CVHField*>(m_pDensity)})
        Reload(f);
    Refresh();
}

void CMassFieldsSubEditor::CommitChanges() {
    // Fields with an error are passed over, so their pending text does not reach the sample.
    for (CVHField* f : {m_pNet, m_pTare, m_pGross, m_pDensity})
        if (f && f->IsChangePending() && !f->HasError()) f->CommitChange();
}

int CMassFieldsSubEditor::OnNetMassChanged(zEvent*) {
    UpdateGross();
    Reload(m_pGross);
    Refresh();
    return 1;
}

int CMassFieldsSubEditor::OnTareOrGrossChanged(zEvent*) {
    // Tare and gross are taken as given and the net follows: gross 5 with tare changed from 2 to 1
    // turns net 3 into 4. Refresh then shows the new net.
    m_pMass->sampleMass.Set(m_pMass->grossMass.Get() - m_pMass->tareMass.Get());
    Reload(m_pTare);
    Reload(m_pGross);
    Refresh();
    return 1;
}

int CMassFieldsSubEditor::OnDensityChanged(zEvent*) {
    Refresh();
    return 0;
}
