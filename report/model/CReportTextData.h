#pragma once
// A paragraph on a report page. Its numbers stay live: the placeholders of the text are
// expanded, in the units in force, each time it is drawn or exported.

#include "foundation/CTableCellText.h"
#include "report/model/CReportDataItemBase.h"

#include <cstdint>
#include <memory>

class CUnitsContext;

class CReportTextData : public CReportDataItemBase {
public:
    CReportTextData();
    ~CReportTextData() override;

    // Each of these notifies.
    void SetText(const CTableCellText& text);
    void SetAlignCenter();
    void SetAlignLeft();
    void SetPlaceholderContext(std::shared_ptr<CUnitsContext> context);
    void SetMarkA(std::uint8_t mark);
    void SetMarkB(std::uint8_t mark);

    // Keeps width and top and takes the height of n lines of the item's font (notifies 2).
    void SetHeightForLines(std::uint16_t lines);
    // The text with its placeholders expanded (the default context when the item has none).
    CStr GetDisplayText() const;

    const CTableCellText& GetTextCell() const { return m_text; }
    std::int32_t GetAlignment() const { return m_alignment; }
    std::uint8_t GetMarkA() const { return m_markA; }
    std::uint8_t GetMarkB() const { return m_markB; }
    const std::shared_ptr<CUnitsContext>& GetPlaceholderContext() const { return m_context; }
    std::int32_t GetStyleSlot() const { return m_styleSlot; }
    void SetStyleSlot(std::int32_t slot) { m_styleSlot = slot; }

private:
    std::int32_t m_alignment = 0;  // 0 left, 1 centre, 2 right
    std::uint8_t m_markA = 0;
    std::uint8_t m_markB = 0;
    CTableCellText m_text;
    std::shared_ptr<CUnitsContext> m_context;
    std::int32_t m_styleSlot = 1;
};

// The height of n lines at a font size (hundredths of an inch), as the report windows lay text
// out; saturates instead of overflowing for sizes no font has.
std::int32_t TextHeightForLines(std::uint32_t fontSize, std::uint16_t lines);
