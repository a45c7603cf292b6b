/*
 * Edits a 32-bit count as digits typed in the displayed unit. ParseText does the work for both
 * Validate and CommitChange: it strips grouping, reads the digits, converts them to internal units
 * and checks the range, and its code decides whether a commit can go on. The member and its limits
 * are held in internal units.
 */
#include "editor/fields/CUInt32EditField.h"

#include "foundation/CharFilter.h"
#include "foundation/SNumericFormat.h"
#include "platform/ui/Messages.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>
#include <locale>
#include <string>

namespace {
constexpr std::uint32_t kUInt32FieldMax = std::numeric_limits<std::uint32_t>::max();

std::wstring UInt32FieldDigits(const CStr& text) {
    std::wstring wide = ToWideText(text);
    const wchar_t separator = std::use_facet<std::numpunct<wchar_t>>(GetNumberLocale()).thousands_sep();
    // A null separator means there is nothing to strip. With a comma as separator "1,234" becomes
    // "1234".
    if (separator != L'\0') std::erase(wide, separator);
    return wide;
}
} // namespace

CUInt32EditField::CUInt32EditField(int controlId, std::uint32_t* value, const TNumericDesc<std::uint32_t>& desc, int labelId,
                                   int unitId)
    : CVHEditField(controlId, labelId, unitId), m_pValue(value), m_desc(desc) {
    m_nStyleWord = CC_Number;
}

CUInt32EditField::~CUInt32EditField() = default;

TNumericDesc<std::uint32_t> CUInt32EditField::MakeDesc(int width) {
    SNumberStyle style;
    style.width = width;
    return TNumericDesc<std::uint32_t>{SNumericFormat(CUnits(), style, style), 0, kUInt32FieldMax, 0};
}

void CUInt32EditField::SetLimits(std::uint32_t lower, std::uint32_t upper) {
    // Ordered here because std::clamp requires a lower bound that is not above the upper one.
    m_desc.lowerLimit = std::min(lower, upper);
    m_desc.upperLimit = std::max(lower, upper);
    if (Exists()) {
        ClampMember();
        LoadControl();
    }
}

void CUInt32EditField::ClampMember() {
    if (m_pValue) *m_pValue = std::clamp(*m_pValue, m_desc.lowerLimit, m_desc.upperLimit);
}

int CUInt32EditField::GetTextLimit() const {
    int limit = std::max(m_desc.format.PlanDigits(m_desc.format.entryStyle).width, 1);
    if (m_desc.format.entryStyle.notation != NOTATION_FIXED) limit += 8;
    return limit;
}

bool CUInt32EditField::AttachEditor(CVHEditorBase* editor) {
    if (Exists()) return true;
    if (!CVHEditField::AttachEditor(editor)) return false;
    ModifyStyle(0, ui::ES_RIGHT);
    SendMessage(ui::EM_LIMITTEXT, static_cast<ui::WParam>(GetTextLimit()));
    ClampMember();
    LoadControl();
    return true;
}

int CUInt32EditField::ParseText(const CStr& text, std::uint32_t& value) const {
    CStr trimmed = text;
    trimmed.Trim();
    const std::wstring wide = UInt32FieldDigits(trimmed);
    // A text of separators alone also counts as missing, since they are gone by now.
    if (wide.empty()) return kRequiredMissing;
    std::size_t digits = 0;
    while (digits < wide.size() && wide[digits] >= L'0' && wide[digits] <= L'9') ++digits;
    // "12a" stops after two digits and gives kRefusedChar; "a12" and "-5" stop at the first
    // character and give kNotAcceptable.
    if (digits < wide.size()) return digits > 0 ? kRefusedChar : kNotAcceptable;
    // More digits than 32 bits hold are out of range, not wrapped.
    double shown = 0;
    // The cap keeps a long row of digits finite. 4294967296 is still read exactly and, in a unit
    // that does not scale, fails the range test below by one.
    for (wchar_t c : wide) shown = std::min(shown * 10 + (c - L'0'), 1e20);
    const double internal = std::trunc(m_desc.format.units.ToInternal(shown));
    // Written as a negated range so that a NaN is refused too; the cast below is defined only for
    // values inside it.
    if (!(internal >= 0.0 && internal <= static_cast<double>(kUInt32FieldMax))) return kNotAcceptable;
    // `value` is set before the limits are checked, so a caller must go by the returned code.
    value = static_cast<std::uint32_t>(internal);
    // The range is checked as the value would be shown again.
    const double again = m_desc.format.units.ToDisplay(static_cast<double>(value));
    const double lower = m_desc.format.units.ToDisplay(static_cast<double>(m_desc.lowerLimit));
    const double upper = m_desc.format.units.ToDisplay(static_cast<double>(m_desc.upperLimit));
    // min and max allow for a unit whose conversion reverses the order of the limits.
    return again >= std::min(lower, upper) && again <= std::max(lower, upper) ? kValid : kNotAcceptable;
}

int CUInt32EditField::Validate() {
    const CStr text = GetText();
    if (HasDisallowedChar(text)) return kRefusedChar;
    std::uint32_t value = 0;
    return ParseText(text, value);
}

void CUInt32EditField::SetErrorText(int code) {
    if (code != kNotAcceptable) {
        CVHEditField::SetErrorText(code);
        return;
    }
    const TFormattedNumeric<std::uint32_t> lower(m_desc, m_desc.lowerLimit), upper(m_desc, m_desc.upperLimit);
    m_MessageText = FormatValueLimitError(lower.Format(), upper.Format());
}

bool CUInt32EditField::CommitChange() {
    std::uint32_t value = 0;
    if (ParseText(GetText(), value) != kValid) return false;
    if (!CVHEditField::CommitChange()) return false;
    // The check above compared displayed values, so the limits are applied once more to the
    // internal number.
    if (m_pValue) *m_pValue = std::clamp(value, m_desc.lowerLimit, m_desc.upperLimit);
    LoadControl();
    return true;
}

void CUInt32EditField::LoadControl() {
    // Without a member the field shows 0.
    SetText(TFormattedNumeric<std::uint32_t>(m_desc, m_pValue ? *m_pValue : 0).FormatForEntry().Trim());
}
