#pragma once
// Numeric grid columns and cells: a column tied to a quantity's descriptor (unit, entry format,
// limits) and the cell that shows one value of it and parses, limits and checks what is typed.
// Doubles and unsigned 16-bit whole numbers (counts, minutes) each have their twin.

#include "editor/grid/CVHBaseColumnInfo.h"
#include "editor/grid/CVHBaseGridCell.h"
#include "foundation/TFormattedNumeric.h"

class CVHGridField;

template <class T>
class CVHColumnInfo;

// "%Unit" in the heading and the hint becomes the unit label; "%min" and "%max" in the hint
// become the limits, formatted as the cells format their values.
template <>
class CVHColumnInfo<double> : public CVHBaseColumnInfo {
public:
    CVHColumnInfo(int column, const CStr& heading, const CStr& hint, const TNumericDesc<double>& desc)
        : CVHBaseColumnInfo(column, heading, hint), m_Desc(desc) {}

    const SNumericFormat* GetFormat() const override { return &m_Desc.format; }
    const TNumericDesc<double>& GetDesc() const { return m_Desc; }
    void GetHeading(CStr& text) const override;
    void GetHint(CStr& text) const override;

private:
    TNumericDesc<double> m_Desc;  // the column's own copy
};

template <class T>
class CVHNumericGridCell;

template <>
class CVHNumericGridCell<double> : public CVHBaseGridCell {
public:
    enum EError : int {
        kNoError = 0,
        kEmptyNotAllowed = 1,
        kNotAcceptable = 2,      // no number, or outside the limits
        kMalformed = 4,          // the parser took part of it as a number
        kRefusedByOwner = 6,     // the table's own check refused it
    };

    CVHNumericGridCell(double value, bool blankWhenZero, bool checkLimits, bool fixed = false);

    // Parses, limits and stores a typed text; a failing text keeps the old value and sets the
    // error code. True when the code is 0.
    bool ValidateText(const CStr& text) override;
    bool CheckText(std::u16string_view text) const override;
    bool IsCharAllowed(char16_t ch) const override;
    void Reformat() override { UpdateText(); }
    void ApplyFormat(const CVHBaseColumnInfo* column) override;
    void SetOwnerVerdict(bool textAccepted, bool ownerAccepted) override;
    int GetErrorCode() const override { return m_nError; }

    // Re-makes the text from the value (empty for a blank zero); a value outside the limits
    // with the limit check on is error 2.
    void UpdateText();
    // The descriptor the cell formats with; the column keeps it (null: any text is accepted).
    void SetValueFormat(const TNumericDesc<double>* desc);
    const TNumericDesc<double>* GetValueFormat() const { return m_pDesc; }

    double GetValue() const { return m_dValue; }
    void SetValue(double value) { m_dValue = value; }
    bool IsBlankWhenZero() const { return m_bBlankWhenZero; }
    bool ChecksLimits() const { return m_bCheckLimits; }
    bool IsFixed() const { return m_bFixed; }

private:
    // The error a text would give and the value it reads as.
    int Evaluate(const CStr& text, double& value) const;
    void SetError(int code);

    double m_dValue;
    const TNumericDesc<double>* m_pDesc = nullptr;
    bool m_bBlankWhenZero;
    bool m_bCheckLimits;
    bool m_bFixed;
    int m_nError = kNoError;
};

// Adds the numeric column after the `index` data columns already there (grid column index + 1)
// and writes its heading; null, and nothing changed, when the grid does not have exactly index
// data columns. The grid field owns the answer.
CVHColumnInfo<double>* AddGridColumn(int index, const CStr& heading, const CStr& hint, const TNumericDesc<double>& desc,
                                     CVHGridField& grid);

// Puts a numeric cell at data row `row` (-1: the heading row) and data column `column`, adding
// rows as needed; it takes the look of the cell it replaces and the format of its column.
// Answers whether the grid took the cell.
bool CreateNumericGridCell(int row, int column, CVHGridField& grid, double value, bool blankWhenZero);

template <>
class CVHColumnInfo<unsigned short> : public CVHBaseColumnInfo {
public:
    CVHColumnInfo(int column, const CStr& heading, const CStr& hint, const TNumericDesc<unsigned short>& desc)
        : CVHBaseColumnInfo(column, heading, hint), m_Desc(desc) {}

    const SNumericFormat* GetFormat() const override { return &m_Desc.format; }
    const TNumericDesc<unsigned short>& GetDesc() const { return m_Desc; }
    void GetHeading(CStr& text) const override;
    void GetHint(CStr& text) const override;

private:
    TNumericDesc<unsigned short> m_Desc;
};

template <>
class CVHNumericGridCell<unsigned short> : public CVHBaseGridCell {
public:
    enum EError : int {
        kNoError = 0,
        kEmptyNotAllowed = 1,
        kOutsideLimits = 2,
        kNotANumber = 4,
    };

    CVHNumericGridCell(unsigned short value, bool emptyAllowed, bool checkLimits);

    // Trims and parses a whole number 0 to 65535 in the display unit; a failing text keeps the
    // old value and sets the error code. True when the code is 0.
    bool ValidateText(const CStr& text) override;
    bool CheckText(std::u16string_view text) const override;
    void Reformat() override { UpdateText(); }
    void ApplyFormat(const CVHBaseColumnInfo* column) override;
    int GetErrorCode() const override { return m_nError; }

    // Re-makes the text from the value (empty for an allowed empty zero); a value outside the
    // limits with the limit check on is error 2.
    void UpdateText();
    // The column keeps the descriptor; the text width follows its entry width.
    void SetValueFormat(const TNumericDesc<unsigned short>* desc);
    const TNumericDesc<unsigned short>* GetValueFormat() const { return m_pDesc; }

    unsigned short GetValue() const { return m_nUValue; }
    void SetValue(unsigned short value) { m_nUValue = value; }
    bool IsEmptyAllowed() const { return m_bEmptyAllowed; }
    bool ChecksLimits() const { return m_bCheckLimits; }
    int GetTextWidth() const { return m_nTextWidth; }

private:
    int Evaluate(const CStr& text, unsigned short& value) const;
    void SetError(int code);

    int m_nError = kNoError;
    bool m_bCheckLimits;
    unsigned short m_nUValue;
    const TNumericDesc<unsigned short>* m_pDesc = nullptr;
    bool m_bEmptyAllowed;
    int m_nTextWidth = 0;
};

// The 16-bit twins of AddGridColumn and CreateNumericGridCell.
CVHColumnInfo<unsigned short>* AddGridColumnUShort(int index, const CStr& heading, const CStr& hint,
                                                   const TNumericDesc<unsigned short>& desc, CVHGridField& grid);
bool CreateUShortGridCell(int row, int column, CVHGridField& grid, unsigned short value, bool emptyAllowed);
