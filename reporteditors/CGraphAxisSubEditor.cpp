/*
 * Builds the controls for one graph axis and ties them to the caller's options record. The
 * constructor does all the work: it adds the fields, makes both range edits follow the automatic
 * check box, and links the two as an ordered pair where the number format allows it. The fields
 * are given pointers into the record, so the record has to outlive this object.
 */
#include "reporteditors/CGraphAxisSubEditor.h"

#include "dataeditors/TemplateControls.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHMinMaxSubEditor.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "report/model/CGraphAxisOptions.h"

CGraphAxisSubEditor::CGraphAxisSubEditor(CVHFieldContainerBase* parent, CGraphAxisOptions& options, int baseId,
                                         bool withScaleChoice)
    : CSubEditor(parent), m_Options(options), m_nBaseId(baseId) {
    const TemplateControls controls(this);
    m_pAutomatic = dynamic_cast<CVHCheckField*>(AddField(new CVHCheckField(baseId + kAutomatic, &options.autoScale)));
    const SNumericFormat& format = options.minimum.GetDesc().format;
    // Only the minimum's format is asked, and only for the value 0.0; that one answer decides for
    // both edits whether they are kept in order.
    const SNumberStyle stream = format.MakeStreamFormat(format.PlanDigits(format.entryStyle), 0.0);
    m_pMinimum = dynamic_cast<CVHNumericEditField*>(AddField(
        new CVHNumericEditField(baseId + kMinimum, &options.minimum, 0, controls.IdIfPresent(baseId + kMinimumUnit))));
    m_pMaximum = dynamic_cast<CVHNumericEditField*>(AddField(
        new CVHNumericEditField(baseId + kMaximum, &options.maximum, 0, controls.IdIfPresent(baseId + kMaximumUnit))));
    if (m_pAutomatic) {
        if (m_pMinimum) m_pAutomatic->EnableWhenUnchecked(m_pMinimum, false);
        if (m_pMaximum) m_pAutomatic->EnableWhenUnchecked(m_pMaximum, false);
    }
    // A range shown in scientific notation is not kept in order field by field.
    if (stream.notation != NOTATION_SCIENTIFIC && m_pMinimum && m_pMaximum)
        m_pMinMax = MakeMinMaxSubEditor(this, m_pMinimum, m_pMaximum);
    if (withScaleChoice)
        m_pScale = dynamic_cast<CVHRadioField*>(
            AddField(new CVHRadioField(baseId + kLinear, baseId + kLogarithmic, &options.axisScale)));
}

CGraphAxisSubEditor::~CGraphAxisSubEditor() = default;
