/*
 * Binds an edit control to a double held either in a formatted value or in a plain variable,
 * through the field's own copy of the format and limits. Text goes through Validate and Parse
 * before CommitChange stores it, and LoadControl formats the stored value back into the control.
 * Parsed and stored numbers are in internal units; the format converts them for display.
 */
#include "editor/fields/CVHNumericEditField.h"

#include "foundation/CharFilter.h"

#include <limits>

CVHNumericEditField::CVHNumericEditField(int controlId, TFormattedNumeric<double>* value, int labelId, int unitId)
    : CVHEditField(controlId, labelId, unitId), m_pTyped(value), m_desc(value->GetDesc()) {
    m_nStyleWord = CC_NumberExp;
    LoadControl();
}

CVHNumericEditField::CVHNumericEditField(int controlId, double* value, const TNumericDesc<double>& desc, int labelId,
                                         int unitId)
    : CVHEditField(controlId, labelId, unitId), m_pPlain(value), m_desc(desc) {
    m_nStyleWord = CC_NumberExp;
    LoadControl();
}

CVHNumericEditField::~CVHNumericEditField() = default;

void CVHNumericEditField::AdoptFormat(const TNumericDesc<double>& desc) {
    double internal = 0.0;
    // The old format must read the text before m_desc is replaced. If the new unit is 1000 times
    // the old one, a shown 10 stays 10 while its stored value grows a thousandfold. Text that does
    // not parse leaves the stored value alone.
    const bool shown = GetWnd() && Parse(internal);
    const double display = shown ? m_desc.format.units.ToDisplay(internal) : 0.0;
    m_desc = desc;
    if (shown) Write(desc.format.units.ToInternal(display));
    LoadControl();
}

void CVHNumericEditField::SetRange(double minimum, double maximum) {
    m_desc.lowerLimit = minimum;
    m_desc.upperLimit = maximum;
}


// Each constructor sets one of the two pointers; m_pPlain is read without a null test, so it must
// be valid.
double CVHNumericEditField::Read() const { return m_pTyped ? m_pTyped->Get() : *m_pPlain; }

void CVHNumericEditField::Write(double value) {
    if (m_pTyped) m_pTyped->Set(value);
    else *m_pPlain = value;
}

void* CVHNumericEditField::GetBoundData() const {
    return m_pTyped ? static_cast<void*>(m_pTyped) : static_cast<void*>(m_pPlain);
}

bool CVHNumericEditField::AttachEditor(CVHEditorBase* editor) {
    if (Exists()) return true;
    if (!CVHEditField::AttachEditor(editor)) return false;
    const CStr unit = m_desc.format.GetUnitLabel();
    if (!unit.IsEmpty()) SetUnitText(unit);
    return true;
}

void CVHNumericEditField::SetUnits(const CUnits& units) {
    // The field's own copy of the format: a typed value keeps the format it was made with.
    m_desc.format.units = units;
    if (!Exists()) return;
    // Unlike AttachEditor, this writes an empty label too, which removes the old unit's text.
    SetUnitText(m_desc.format.GetUnitLabel());
    // The stored number is unchanged and shown anew, so text not yet committed is replaced.
    LoadControl();
}

bool CVHNumericEditField::Parse(double& value) {
    CStr text = GetText();
    text.Trim();
    if (text.IsEmpty()) return false;
    std::size_t end = 0;
    return m_desc.format.ParseNumber(text, end, value);
}

int CVHNumericEditField::Validate() {
    CStr text = GetText();
    text.Trim();
    if (text.IsEmpty()) return kRequiredMissing;
    // Checked before parsing, so that a refused character gets its own code rather than
    // kNotAcceptable.
    if (HasDisallowedChar(text)) return kRefusedChar;
    double value = 0.0;
    if (!Parse(value)) return kNotAcceptable;
    return m_desc.IsWithinLimits(value) ? kValid : kNotAcceptable;
}

void CVHNumericEditField::SetErrorText(int code) {
    if (code != kNotAcceptable) {
        CVHEditField::SetErrorText(code);
        return;
    }
    const TFormattedNumeric<double> lower(m_desc, m_desc.lowerLimit), upper(m_desc, m_desc.upperLimit);
    m_MessageText = FormatValueLimitError(lower.Format(), upper.Format());
}

bool CVHNumericEditField::CommitChange() {
    if (Validate() != kValid) return false;
    double value = 0.0;
    if (!Parse(value)) return false;
    if (!CVHEditField::CommitChange()) return false;
    // Clamped as the typed values clamp: a value shown as a limit becomes the limit.
    TFormattedNumeric<double> typed(m_desc, Read());
    // An upper limit of 9.996 shown with two decimals reads 10.00; typing 10.00 passes the check
    // on displayed limits and is stored as 9.996.
    typed.FromText(GetText());
    Write(typed.Get());
    return true;
}

void CVHNumericEditField::LoadControl() { SetText(TFormattedNumeric<double>(m_desc, Read()).FormatForEntry().Trim()); }

std::unique_ptr<CVHNumericEditField> CreateNumericEditField(int controlId, TFormattedNumeric<double>* value,
                                                            int labelId, int unitId) {
    return std::make_unique<CVHNumericEditField>(controlId, value, labelId, unitId);
}

std::unique_ptr<CVHNumericEditField> CreateNumericEditFieldWithLabel2(int controlId, double* value, int width, int decimals) {
    SNumberStyle style;
    style.width = width;
    style.decimals = decimals;
    // The lower bound is -max, because numeric_limits<double>::min() is the smallest positive
    // normal value.
    const double widest = std::numeric_limits<double>::max();
    return std::make_unique<CVHNumericEditField>(
        controlId, value, TNumericDesc<double>{SNumericFormat(CUnits(), style, style), -widest, widest, 0.0});
}
