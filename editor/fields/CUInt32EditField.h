#pragma once
// An edit field bound to an unsigned 32-bit value (record counts): whole numbers in the
// displayed unit, grouping characters allowed, right-aligned. Values outside the range are
// error 2 and never reach the member.

#include "editor/fields/CVHEditField.h"
#include "foundation/TFormattedNumeric.h"

#include <cstdint>

class CUInt32EditField : public CVHEditField {
public:
    // The range starts as the descriptor's limits; a default-made descriptor spans 0..4294967295.
    CUInt32EditField(int controlId, std::uint32_t* value, const TNumericDesc<std::uint32_t>& desc, int labelId = 0, int unitId = 0);
    ~CUInt32EditField() override;

    static TNumericDesc<std::uint32_t> MakeDesc(int width);

    // May be set before the control exists; applied when the field attaches.
    void SetLimits(std::uint32_t lower, std::uint32_t upper);
    std::uint32_t GetLower() const { return m_desc.lowerLimit; }
    std::uint32_t GetUpper() const { return m_desc.upperLimit; }

    bool AttachEditor(CVHEditorBase* editor) override;
    void* GetBoundData() const override { return m_pValue; }
    bool CommitChange() override;
    void LoadControl() override;
    int Validate() override;
    void SetErrorText(int code) override;

    // kValid with the stored value; kRequiredMissing for an empty text; kNotAcceptable for no
    // number or one out of range; kRefusedChar when some characters were read before a bad one.
    int ParseText(const CStr& text, std::uint32_t& value) const;
    // Moves the member into the range.
    void ClampMember();
    // The text limit of the control: the planned digits, more for scientific notation.
    int GetTextLimit() const;

private:
    std::uint32_t* m_pValue;
    TNumericDesc<std::uint32_t> m_desc;
};
