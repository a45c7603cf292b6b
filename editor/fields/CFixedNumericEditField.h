#pragma once
// An edit field bound to an unsigned 16-bit typed value (soak times, copies, counts): whole
// numbers only, typed in the displayed unit, right-aligned. A value outside the limits as
// displayed is error 2 and never reaches the member.

#include "editor/fields/CVHEditField.h"
#include "foundation/TFormattedNumeric.h"

#include <cstdint>

class CFixedNumericEditField : public CVHEditField {
public:
    // The limits start as the value's descriptor gives them.
    CFixedNumericEditField(int controlId, TFormattedNumeric<std::uint16_t>* value, int labelId = 0, int unitId = 0);
    // A plain 16-bit member with a descriptor of its own.
    CFixedNumericEditField(int controlId, std::uint16_t* value, const TNumericDesc<std::uint16_t>& desc, int labelId = 0,
                           int unitId = 0);
    ~CFixedNumericEditField() override;

    // Internal units; may be set before the control exists and take effect on attachment.
    void SetLimits(std::uint16_t lower, std::uint16_t upper);
    std::uint16_t GetLower() const { return m_desc.lowerLimit; }
    std::uint16_t GetUpper() const { return m_desc.upperLimit; }

    bool AttachEditor(CVHEditorBase* editor) override;
    void* GetBoundData() const override;
    bool CommitChange() override;
    void LoadControl() override;
    int Validate() override;
    void SetErrorText(int code) override;

    // The member moved to the nearer limit when it lies outside them as displayed.
    void ClampMember();
    // The control's text as a stored value; false when it is no whole number.
    bool ParseText(std::uint16_t& value);

private:
    std::uint16_t Read() const { return m_pValue ? m_pValue->Get() : *m_pPlain; }
    void Write(std::uint16_t value);

    TFormattedNumeric<std::uint16_t>* m_pValue = nullptr;
    std::uint16_t* m_pPlain = nullptr;
    TNumericDesc<std::uint16_t> m_desc;  // a copy, so the limits can narrow it
};
