#pragma once
// The values of one report column, shared by the tables and graphs that show them: either text
// cells (with their placeholders' numbers) or numbers in internal units, NaN for a missing one.

#include "foundation/CStr.h"
#include "foundation/CTableCellText.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum EDataSetKind : std::int32_t {
    DATASET_EMPTY = 0,
    DATASET_TEXT = 1,
    DATASET_NUMBERS = 2,
};

class CDataSetColumn {
public:
    static std::shared_ptr<CDataSetColumn> Create();
    CDataSetColumn(const CDataSetColumn&) = delete;
    CDataSetColumn& operator=(const CDataSetColumn&) = delete;

    // The kind follows the last adding operation.
    void AddText(const CStr& text);
    // Takes the text over: listings add one cell per row.
    void AddText(CStr&& text);
    void AddCell(const CTableCellText& cell);
    // Room for `count` text cells in all, for a caller that knows how many it will add.
    void ReserveCells(std::size_t count) { m_cells.reserve(count); }
    // A plain text cell (no placeholders' numbers), kept with the column's other such cells in
    // one buffer: listings add thousands of rows, and a heap text per cell cost more than the
    // rest of the listing. They become cells when GetCells is first asked.
    void AddPackedText(std::u16string_view text);
    // Room for `count` packed texts of `chars` characters in all.
    void ReservePackedTexts(std::size_t count, std::size_t chars);
    // Row `row`'s cell without making the packed texts cells: the cell, or null with `packed`
    // set to the row's text when it is packed (null and empty for a row not there).
    const CTableCellText* ReadCell(std::size_t row, std::u16string_view& packed) const;
    void AddValues(const double* values, std::size_t count);
    // Both lists emptied first.
    void SetValues(const double* values, std::size_t count);
    // Takes the list over: a report kind that built the values hands them in without a copy.
    void SetValues(std::vector<double>&& values);
    void AssignValues(const std::vector<double>& values);
    void Clear();

    std::int32_t GetKind() const { return m_kind; }
    bool IsText() const { return m_kind == DATASET_TEXT; }
    bool IsNumeric() const { return m_kind == DATASET_NUMBERS; }
    // The length of the list the kind names: cells for text, numbers otherwise.
    std::size_t GetRowCount() const { return m_kind == DATASET_TEXT ? m_cells.size() + m_packedEnds.size() : m_numbers.size(); }
    const std::vector<CTableCellText>& GetCells() const {
        if (!m_packedEnds.empty()) UnpackTexts();
        return m_cells;
    }
    const std::vector<double>& GetValues() const { return m_numbers; }
    // Replaces an existing cell; false (nothing changed) for a row that is not there.
    bool SetCell(std::size_t row, const CTableCellText& cell);

    // The largest or smallest number of a numeric column (the first among equals); otherwise 0.
    double GetMax() const;
    double GetMin() const;

private:
    CDataSetColumn() = default;
    // The packed texts appended to the cells as cells, so that cells keep their order.
    void UnpackTexts() const;

    std::int32_t m_kind = DATASET_EMPTY;
    // The packed texts are the rows after m_cells: m_packedEnds[k] ends text k in m_packed.
    mutable std::vector<CTableCellText> m_cells;
    mutable std::u16string m_packed;
    mutable std::vector<std::uint32_t> m_packedEnds;
    std::vector<double> m_numbers;
};

// Kind 0, both lists empty.
void ClearDataSetColumn(CDataSetColumn& column);
