#pragma once
// The spreadsheet workbook a report export fills: one sheet per page, text and number cells,
// the largest row and column written over the whole workbook, saved in one piece.

#include "foundation/CStr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kits {
class XlsWorkbook;
}

class CXlsWorkbookWriter {
public:
    // Message shown on saving when cells lay beyond 255 columns or 65535 rows.
    static constexpr unsigned kTooLargeMessage = 3329;

    explicit CXlsWorkbookWriter(const CStr& targetPath);
    ~CXlsWorkbookWriter();
    CXlsWorkbookWriter(const CXlsWorkbookWriter&) = delete;
    CXlsWorkbookWriter& operator=(const CXlsWorkbookWriter&) = delete;

    // The characters \ / * [ ] : ? of the title become "-"; the name is cut at 31 characters and
    // kept unique within the workbook (readers refuse repeated or longer names).
    void AddXlsSheetForPage(const CStr& pageTitle);
    // Rows and columns past the format's limits are counted, not stored.
    void WriteXlsTextCell(int row, int column, const CStr& text);
    void WriteXlsNumberCell(int row, int column, double value);
    // Shows message 3329 when the workbook outgrew the format (those cells are left out) and
    // saves anyway; false when the file could not be written.
    bool SaveXlsWorkbook();
    // The file's bytes as SaveXlsWorkbook would write them (no message).
    std::vector<std::uint8_t> BuildXlsBytes() const;

    // The sheet names in order, as the workbook holds them.
    const std::vector<std::u16string>& GetSheetNames() const { return m_names; }
    int GetMaxRow() const { return m_maxRow; }
    int GetMaxColumn() const { return m_maxColumn; }
    // The sheet name a title becomes (before it is made unique).
    static CStr MakeXlsSheetName(const CStr& pageTitle);

private:
    void Track(int row, int column);

    CStr m_path;
    std::unique_ptr<kits::XlsWorkbook> m_book;
    std::vector<std::u16string> m_names;
    int m_maxRow = 0;
    int m_maxColumn = 0;
};
