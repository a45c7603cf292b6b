#pragma once
// A spreadsheet workbook in the published BIFF8 format (".xls"): worksheets of number and text
// cells, stored as the "Workbook" stream of a compound file. Everything is kept in memory and
// written in one piece by Save.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace kits {

class XlsWorkbook {
public:
    // The format's limits: rows 0 to 65535, columns 0 to 255, 32,767 UTF-16 units of a text cell,
    // 31 of a sheet name. A text of up to 255 units is a cell record of its own; a longer one
    // goes to the workbook's shared-string table.
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;
    static constexpr std::size_t kMaxLabelLength = 255;
    static constexpr std::size_t kMaxTextLength = 32767;
    static constexpr std::size_t kMaxSheetName = 31;

    // Answers the new sheet's index. The name is used as given (cut at 31 units); the
    // caller keeps names unique and free of the characters readers refuse.
    int AddSheet(const std::u16string& name);
    int GetSheetCount() const { return static_cast<int>(m_sheets.size()); }
    // Into the last sheet added (a first sheet is made when there is none). A cell outside the
    // limits is not stored and answers false; a cell written twice keeps the last value.
    bool SetNumber(int row, int column, double value);
    bool SetText(int row, int column, const std::u16string& text);
    // The bytes of the whole file.
    std::vector<std::uint8_t> Build() const;
    // Writes the file (through a new file renamed over the target); false on any failure.
    bool Save(const std::string& path) const;

private:
    // A number, or (text) the index of the cell's text in the sheet's texts. Sixteen bytes: a
    // large export holds a million of them.
    struct Cell {
        std::uint16_t row;
        std::uint16_t column;
        std::uint32_t text;  // 0: a number; else 1 + the index in the sheet's texts
        double number;
    };
    struct Sheet {
        std::u16string name;
        std::deque<Cell> cells;  // grows without moving what it holds
        std::vector<std::u16string> texts;
    };
    bool Put(int row, int column, Cell cell);
    std::deque<Sheet> m_sheets;  // a sheet added moves none of the others
};

// The length of `text` cut to at most `limit` UTF-16 units without splitting a surrogate pair
// (a half pair makes the whole cell unreadable to readers that decode it).
std::size_t CodePointCut(const std::u16string& text, std::size_t limit);

// The compound file holding one stream named `streamName` with `data` (512-byte sectors, no
// mini stream: a stream under 4096 bytes is padded with zeros to that size).
std::vector<std::uint8_t> BuildCompoundFile(const std::u16string& streamName, std::vector<std::uint8_t> data);

} // namespace kits
