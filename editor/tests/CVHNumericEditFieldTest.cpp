/*
 * Tests numeric edit fields from typed text to the bound variable. Typing validates the text at
 * once and sets the error code, while the variable changes when the focus leaves the field and the
 * text is valid. One test uses a pressure kept in mmHg but shown in kPa, the other a plain double
 * with its own descriptor.
 */
#include "FieldTestSupport.h"

#include "editor/fields/CVHNumericEditField.h"
#include "foundation/CUnitSelection.h"
#include "foundation/QuantityTypes.h"
#include "foundation/UnitCatalogue.h"
#include "foundation/tests/LocaleScope.h"

namespace {

// Template 31100: edit 1101 between its label 1100 and unit 1102, a second edit 1103.
constexpr int kField = 1101;
constexpr int kOther = 1103;

class NumericFieldTest : public FieldTest {
protected:
    ScopedUnitChoices units_;
    LocaleScope locale_{"C"};
};

TEST_F(NumericFieldTest, TypedValuesAreEnteredInTheDisplayUnitWithinTheLimits) {
    // Chosen before the dialog is built, so the unit label and the first text already appear in
    // kPa.
    GetUnitSelectionGasPressure()->SelectByLabel(u"kPa");
    DServoTarget3 target(760.0);  // mmHg; 0 to 1000 mmHg
    CVHNumericEditField* field = nullptr;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
        // release() hands the field over to the dialog; the local pointer is kept just for the
        // checks.
        field = d.AddTypedField(CreateNumericEditField(kField, &target, 1100, 1102).release());
    });
    ASSERT_TRUE(dialog.Open());
    EXPECT_EQ(CStr(ui::FromHandle(dialog.Item(1102))->GetWindowText()), CStr(u"kPa"));
    EXPECT_EQ(field->GetText(), target.FormatForEntry().Trim());

    // 1000 mmHg is 133.322 kPa: 200 kPa is out, shown with the limits, and never committed.
    ui::test::Type(dialog.Item(kField), u"200");
    EXPECT_EQ(field->GetErrorCode(), CVHField::kNotAcceptable);
    EXPECT_NE(field->GetMessageText().Str().find(u"133"), std::u16string::npos) << field->GetMessageText().ToUtf8();
    EXPECT_FALSE(dialog.GetOkField()->IsEnabled());
    // Leaving the field is what would commit the text; the refused 200 must leave the 760 alone.
    FocusAway(dialog, kOther);
    EXPECT_DOUBLE_EQ(target.Get(), 760.0);

    // 100 kPa reaches the member in mmHg.
    ui::test::Type(dialog.Item(kField), u"100");
    EXPECT_EQ(field->GetErrorCode(), CVHField::kValid);
    FocusAway(dialog, kOther);
    // 100 kPa divided by 0.133322 kPa per mmHg gives about 750.06.
    EXPECT_NEAR(target.Get(), 750.0616, 1e-3);
    EXPECT_TRUE(dialog.GetOkField()->IsEnabled());

    // An emptied field is an error, not a zero.
    ui::FromHandle(dialog.Item(kField))->SetWindowText(u"");
    EXPECT_EQ(field->GetErrorCode(), CVHField::kRequiredMissing);
}

TEST_F(NumericFieldTest, APlainNumberTakesItsDescriptorAndANarrowerRange) {
    const SNumberStyle style{6, 2, NOTATION_FIXED, 0.0, 0.0, 0};
    const TNumericDesc<double> desc{SNumericFormat(GetNoUnits(), style, style), 0.0, 1e6, 1.0};
    double seconds = 1.0;
    CVHNumericEditField* field = nullptr;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
        field = d.AddTypedField(new CVHNumericEditField(kField, &seconds, desc));
        // The descriptor alone would allow 0 to 1e6, so the refusals of 1000 and 0.001 below come
        // from this narrower range.
        field->SetRange(0.01, 999.99);
    });
    ASSERT_TRUE(dialog.Open());
    EXPECT_EQ(field->GetText(), CStr(u"1.00"));
    // Both ends belong to the range. The order counts: 0.01 comes last, so it is the value left in
    // the variable at the end.
    for (auto [typed, valid] : {std::pair{u"1000", false}, {u"0.001", false}, {u"999.99", true}, {u"0.01", true}}) {
        ui::test::Type(dialog.Item(kField), typed);
        EXPECT_EQ(field->GetErrorCode() == CVHField::kValid, valid) << CStr(typed).ToUtf8();
        FocusAway(dialog, kOther);
    }
    EXPECT_DOUBLE_EQ(seconds, 0.01);
}

} // namespace
