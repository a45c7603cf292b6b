#pragma once
// An edit field bound to a number: a typed value (its descriptor gives the entry format, the
// unit and the limits) or a plain double with a descriptor of its own. The text is checked on
// every change; a value outside the limits as displayed is error 2 and never reaches the member.

#include "editor/fields/CVHEditField.h"
#include "foundation/TFormattedNumeric.h"

#include <memory>

class CVHNumericEditField : public CVHEditField {
public:
    // Label and unit controls follow the field; the unit control shows the unit's label.
    CVHNumericEditField(int controlId, TFormattedNumeric<double>* value, int labelId = 0, int unitId = 0);
    CVHNumericEditField(int controlId, double* value, const TNumericDesc<double>& desc, int labelId = 0,
                        int unitId = 0);
    ~CVHNumericEditField() override;

    // Narrows (or widens) the accepted values, in internal units.
    void SetRange(double minimum, double maximum);
    // New units for the same value, width, decimals and limits; the unit text follows.
    void SetUnits(const CUnits& units);
    double GetMinimum() const { return m_desc.lowerLimit; }
    double GetMaximum() const { return m_desc.upperLimit; }
    // Takes a new format (unit, precision, limits): the number the control shows is kept, read
    // in the new format's display unit, stored and shown again.
    void AdoptFormat(const TNumericDesc<double>& desc);
    // The control's text as a number in the display unit; false when it is no number.
    bool ParseText(double& value) { return Parse(value); }

    bool AttachEditor(CVHEditorBase* editor) override;
    void* GetBoundData() const override;
    bool CommitChange() override;
    void LoadControl() override;
    int Validate() override;
    void SetErrorText(int code) override;

private:
    double Read() const;
    void Write(double value);
    // Parses the control's text; false when it is no number.
    bool Parse(double& value);

    TFormattedNumeric<double>* m_pTyped = nullptr;
    double* m_pPlain = nullptr;
    TNumericDesc<double> m_desc;  // a copy, so a range can narrow it
};

// The numeric field of a typed value, for an editor's AddField.
std::unique_ptr<CVHNumericEditField> CreateNumericEditField(int controlId, TFormattedNumeric<double>* value,
                                                            int labelId = 0, int unitId = 0);
// A unitless plain double shown with `width` and `decimals` in both styles and no limits (the
// caller narrows them with SetRange).
std::unique_ptr<CVHNumericEditField> CreateNumericEditFieldWithLabel2(int controlId, double* value, int width, int decimals);
