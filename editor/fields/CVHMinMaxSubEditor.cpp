/*
 * Watches two numeric fields and puts the one just changed in error when the minimum plus the gap
 * exceeds the maximum. A change event from either field leads to that field's own check, while
 * construction and Update run the minimum's check. Both checks parse the current control texts, so
 * they work on values not yet committed, and neither alters a number.
 */
#include "editor/fields/CVHMinMaxSubEditor.h"

#include "editor/fields/CVHNumericEditField.h"
#include "foundation/CEventServer.h"

namespace {
// A field's value as typed; a text that is no number takes no part in the order check.
bool MinMaxFieldValue(CVHNumericEditField* field, double& value) {
    // A field outside its own limits also carries kNotAcceptable, so that error stays and is not
    // replaced by the order error.
    return field && field->GetErrorCode() != CVHField::kNotAcceptable && field->ParseText(value);
}

void MinMaxClearOrderError(CVHNumericEditField* field, bool revalidate) {
    // Errors of other kinds are left alone; after clearing, Validate can bring back one of the
    // field's own.
    if (!field || field->GetErrorCode() != CVHMinMaxSubEditor<double>::kOrderError) return;
    field->SetError(true, CVHField::kValid, true);
    if (!revalidate) return;
    const int code = field->Validate();
    if (code != CVHField::kValid) field->SetError(false, code, true);
}
} // namespace

CVHMinMaxSubEditor<double>::CVHMinMaxSubEditor(CVHFieldContainerBase* parent, CVHNumericEditField* minimum,
                                               CVHNumericEditField* maximum, double gap)
    : CSubEditor(parent), m_pMinimum(minimum), m_pMaximum(maximum), m_dGap(gap) {
    const int codes[] = {CEventServer::EV_VALUE_ACCEPTED, CEventServer::EV_TEXT_CHANGING};
    for (int code : codes) {
        if (m_pMinimum) m_pMinimum->GetChangedServer().Subscribe(this, code, 0, 0, &CVHMinMaxSubEditor::OnMinimumChanged);
        if (m_pMaximum) m_pMaximum->GetChangedServer().Subscribe(this, code, 0, 0, &CVHMinMaxSubEditor::OnMaximumChanged);
    }
    CheckMinimum();
}

void CVHMinMaxSubEditor<double>::Update() { CheckMinimum(); }

int CVHMinMaxSubEditor<double>::OnMinimumChanged(zEvent*) {
    CheckMinimum();
    return 0;
}

int CVHMinMaxSubEditor<double>::OnMaximumChanged(zEvent*) {
    CheckMaximum();
    return 0;
}

void CVHMinMaxSubEditor<double>::CheckMinimum() {
    // Should SetError raise an event that leads back here, the flag ends the nested call. Each
    // check has its own flag, so the other one can still run inside this one.
    if (m_bInMinimum) return;
    m_bInMinimum = true;
    double low = 0.0, high = 0.0;
    if (MinMaxFieldValue(m_pMinimum, low) && MinMaxFieldValue(m_pMaximum, high)) {
        // With gap 1, a low of 4 against a high of 4.5 gives 5 > 4.5, an error; a high of 5
        // passes, as equality is in order.
        if (low + m_dGap > high) {
            m_pMinimum->SetError(false, kOrderError, true);
        } else {
            MinMaxClearOrderError(m_pMaximum, true);
            MinMaxClearOrderError(m_pMinimum, false);
        }
    }
    m_bInMinimum = false;
}

void CVHMinMaxSubEditor<double>::CheckMaximum() {
    if (m_bInMaximum) return;
    m_bInMaximum = true;
    double low = 0.0, high = 0.0;
    if (MinMaxFieldValue(m_pMinimum, low) && MinMaxFieldValue(m_pMaximum, high)) {
        if (high - m_dGap < low) {
            m_pMaximum->SetError(false, kOrderError, true);
        } else {
            MinMaxClearOrderError(m_pMinimum, true);
            MinMaxClearOrderError(m_pMaximum, false);
        }
    }
    m_bInMaximum = false;
}

CVHMinMaxSubEditor<double>* MakeMinMaxSubEditor(CVHFieldContainerBase* parent, CVHNumericEditField* minimum,
                                                CVHNumericEditField* maximum) {
    if (!parent || !minimum || !maximum) return nullptr;
    auto* pair = new CVHMinMaxSubEditor<double>(parent, minimum, maximum, 0.0);
    parent->AddSubEditor(pair);
    return pair;
}

CVHMinMaxSubEditor<double>* AddMinMaxSubEditor(CVHFieldContainerBase* editor, CVHNumericEditField* minimum,
                                               CVHNumericEditField* maximum) {
    return MakeMinMaxSubEditor(editor, minimum, maximum);
}
