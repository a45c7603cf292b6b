/*
 * Holds a paragraph's text, alignment and marks, and works out the height it needs from its font
 * size. The text is stored unexpanded, so GetDisplayText follows the context each time it is
 * called. The setters here notify even when the value stays the same.
 */
#include "report/model/CReportTextData.h"

#include "foundation/CUnitsContext.h"
#include "report/model/ReportStyle.h"

#include <cmath>
#include <limits>

CReportTextData::CReportTextData() = default;

CReportTextData::~CReportTextData() = default;

void CReportTextData::SetText(const CTableCellText& text) {
    m_text = text;
    Notify(REPORT_UPDATE_CONTENT);
}

void CReportTextData::SetAlignCenter() {
    m_alignment = 1;
    Notify(REPORT_UPDATE_CONTENT);
}

void CReportTextData::SetAlignLeft() {
    m_alignment = 0;
    Notify(REPORT_UPDATE_CONTENT);
}

void CReportTextData::SetPlaceholderContext(std::shared_ptr<CUnitsContext> context) {
    m_context = std::move(context);
    Notify(REPORT_UPDATE_CONTENT);
}

void CReportTextData::SetMarkA(std::uint8_t mark) {
    m_markA = mark;
    Notify(REPORT_UPDATE_CONTENT);
}

void CReportTextData::SetMarkB(std::uint8_t mark) {
    m_markB = mark;
    Notify(REPORT_UPDATE_CONTENT);
}

std::int32_t TextHeightForLines(std::uint32_t fontSize, std::uint16_t lines) {
    const double s = fontSize;
    // Line spacing of the report fonts, fitted to the sizes the style offers.
    const double k = fontSize > 15 ? 1.25 : 0.0313 * s * s - 0.0008 * s * s * s - 0.42 * s + 3.3289;
    // Adding 0.5 before cutting rounds to the nearest whole: size 16 with 2 lines gives (1.25 * 16
    // + 8) * 2 + 0.5 = 56.5, so 56. Zero lines give 0.
    const double height = std::trunc((k * s + 8.0) * lines + 0.5);
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    if (!(height >= 0.0)) return 0;
    // Compared as a double before the cast, because converting a value outside the integer's range
    // is undefined.
    return height >= kMax ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(height);
}

void CReportTextData::SetHeightForLines(std::uint16_t lines) {
    // The size is read now, so the style slot must be set first; changing it later does not adjust
    // the height.
    const auto size = static_cast<std::uint32_t>(GetReportStyleFontSize(m_styleSlot));
    SetSize(GetWidth(), TextHeightForLines(size, lines), true);
}

CStr CReportTextData::GetDisplayText() const {
    const auto& context = m_context != nullptr ? m_context : GetDefaultPlaceholderContext();
    return context->ExpandNumericPlaceholders(m_text);
}
