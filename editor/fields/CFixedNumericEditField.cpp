/*
 * Edits a 16-bit whole number held either in a typed value or in a plain member, through a private
 * copy of its descriptor. Attaching clamps the member and shows it; Validate judges the typed
 * text, and CommitChange writes it back once that verdict and the base class agree. The limits are
 * kept in internal units, while the typed text and the limit error use the displayed unit.
 */
#include "editor/fields/CFixedNumericEditField.h"

#include "foundation/CharFilter.h"
#include "platform/ui/Messages.h"

#include <algorithm>

// The descriptor is read from `value` here, so it must not be null.
CFixedNumericEditField::CFixedNumericEditField(int controlId, TFormattedNumeric<std::uint16_t>* value, int labelId,
                                               int unitId)
    : CVHEditField(controlId, labelId, unitId), m_pValue(value), m_desc(value->GetDesc()) {
    m_nStyleWord = CC_Number;
}

CFixedNumericEditField::CFixedNumericEditField(int controlId, std::uint16_t* value, const TNumericDesc<std::uint16_t>& desc,
                                               int labelId, int unitId)
    : CVHEditField(controlId, labelId, unitId), m_pPlain(value), m_desc(desc) {
    m_nStyleWord = CC_Number;
}

CFixedNumericEditField::~CFixedNumericEditField() = default;

void* CFixedNumericEditField::GetBoundData() const {
    // For a typed value this is the address of the wrapper object, not of the number inside it; a
    // search by bound data must pass the same address.
    return m_pValue ? static_cast<void*>(m_pValue) : static_cast<void*>(m_pPlain);
}

void CFixedNumericEditField::Write(std::uint16_t value) {
    if (m_pValue) m_pValue->Set(value);
    else *m_pPlain = value;
}

void CFixedNumericEditField::SetLimits(std::uint16_t lower, std::uint16_t upper) {
    // Swapped arguments are put in order: 50 and 10 give the range 10..50.
    m_desc.lowerLimit = std::min(lower, upper);
    m_desc.upperLimit = std::max(lower, upper);
    if (Exists()) {
        ClampMember();
        LoadControl();
    }
}

void CFixedNumericEditField::ClampMember() {
    const std::uint16_t value = Read();
    if (m_desc.IsWithinLimits(value)) return;
    // A unit scales but never reverses the order, so the nearer limit is the one passed.
    Write(value < m_desc.lowerLimit ? m_desc.lowerLimit : m_desc.upperLimit);
}

bool CFixedNumericEditField::AttachEditor(CVHEditorBase* editor) {
    if (Exists()) return true;
    if (!CVHEditField::AttachEditor(editor)) return false;
    ModifyStyle(0, ui::ES_RIGHT);
    // Room for the widest value of the entry format and one thousands separator.
    const TFormattedNumeric<std::uint16_t> widest(m_desc, m_desc.upperLimit);
    const auto digits = static_cast<std::size_t>(std::max(m_desc.format.entryStyle.width, 0));
    // With a width of 5 and an upper limit shown as 65535 this allows 6 characters. A negative
    // width counts as 0.
    const std::size_t limit = std::max(digits, static_cast<std::size_t>(widest.FormatForEntry().Trim().GetLength())) + 1;
    SendMessage(ui::EM_LIMITTEXT, static_cast<ui::WParam>(limit));
    const CStr unit = m_desc.format.GetUnitLabel();
    if (!unit.IsEmpty()) SetUnitText(unit);
    ClampMember();
    LoadControl();
    return true;
}

bool CFixedNumericEditField::ParseText(std::uint16_t& value) {
    CStr text = GetText();
    text.Trim();
    std::size_t end = 0;
    return m_desc.format.ParseUnsigned16(text, end, value);
}

int CFixedNumericEditField::Validate() {
    CStr text = GetText();
    text.Trim();
    if (text.IsEmpty()) return kRequiredMissing;
    if (HasDisallowedChar(text)) return kRefusedChar;
    std::uint16_t value = 0;
    if (!ParseText(value)) return kNotAcceptable;
    return m_desc.IsWithinLimits(value) ? kValid : kNotAcceptable;
}

void CFixedNumericEditField::SetErrorText(int code) {
    if (code != kNotAcceptable) {
        CVHEditField::SetErrorText(code);
        return;
    }
    const TFormattedNumeric<std::uint16_t> lower(m_desc, m_desc.lowerLimit), upper(m_desc, m_desc.upperLimit);
    m_MessageText = FormatValueLimitError(lower.Format(), upper.Format());
}

bool CFixedNumericEditField::CommitChange() {
    std::uint16_t value = 0;
    // Validate keeps its parsed number to itself, so the text is parsed again before anything is
    // written.
    if (Validate() != kValid || !ParseText(value)) return false;
    if (!CVHEditField::CommitChange()) return false;
    // Clamped as displayed: a value shown as a limit becomes the limit.
    Write(std::clamp(value, m_desc.lowerLimit, m_desc.upperLimit));
    // Reloading replaces what was typed with the entry format of the stored value.
    LoadControl();
    return true;
}

void CFixedNumericEditField::LoadControl() {
    SetText(TFormattedNumeric<std::uint16_t>(m_desc, Read()).FormatForEntry().Trim());
}
