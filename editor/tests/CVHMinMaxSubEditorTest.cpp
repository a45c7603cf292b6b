/*
 * Checks the sub-editor that keeps a minimum field and a maximum field in order, using real edits
 * in a test dialog. Each test binds the two fields to member variables, lets the dialog build the
 * pair, and types text as a user would. The error codes of the two fields then show which one was
 * blamed. The bound values have to be set before the dialog is built, because the first check runs
 * during construction.
 */
#include "FieldTestSupport.h"

#include "editor/fields/CVHMinMaxSubEditor.h"
#include "editor/fields/CVHNumericEditField.h"
#include "foundation/tests/LocaleScope.h"

namespace {

// Template 31100: two edits, 1101 (the minimum) and 1103 (the maximum); button 1133.
constexpr int kMinId = 1101;
constexpr int kMaxId = 1103;

// The limits of -1000 to 1000 enclose every number typed in these tests, so an error on a field
// comes from the order check and not from the field's own range. One decimal is enough to enter
// 104.9.
TNumericDesc<double> MinMaxTestDesc() {
    const SNumberStyle style{8, 1, NOTATION_FIXED, 0.0, 0.0, 0};
    return TNumericDesc<double>{SNumericFormat(GetNoUnits(), style, style), -1000.0, 1000.0, 0.0};
}

// Replaces the edit's text as the user does: select everything, then type.
void MinMaxEnter(ui::HWND edit, const char16_t* text) {
    // Start 0 with end -1 selects the whole text, so the first typed character replaces the old
    // number instead of being inserted into it.
    ui::SendMessage(edit, ui::EM_SETSEL, 0, static_cast<ui::LParam>(-1));
    ui::test::Type(edit, text);
}

class MinMaxSubEditorTest : public FieldTest {
protected:
    // The pair over `low` and `high`, built as an editor builds it.
    void Open(double low, double high) {
        // The fields get the addresses of these members, so the values have to be in place before
        // the dialog creates the fields.
        low_ = low;
        high_ = high;
        dialog_ = std::make_unique<RecordingDialog>(res::IDD_TEST_FIELDS, [this](RecordingDialog& d) {
            min_ = d.AddTypedField(new CVHNumericEditField(kMinId, &low_, MinMaxTestDesc()));
            max_ = d.AddTypedField(new CVHNumericEditField(kMaxId, &high_, MinMaxTestDesc()));
            pair_ = AddMinMaxSubEditor(&d, min_, max_);
        });
        ASSERT_TRUE(dialog_->Open());
    }

    LocaleScope locale_{"C"};
    double low_ = 0.0;
    double high_ = 0.0;
    // Declared after low_ and high_, so it is destroyed before the variables its fields point to.
    std::unique_ptr<RecordingDialog> dialog_;
    // This pointer and the two below are borrowed from the dialog's build step; the fixture does
    // not delete them.
    CVHNumericEditField* min_ = nullptr;
    CVHNumericEditField* max_ = nullptr;
    CVHMinMaxSubEditor<double>* pair_ = nullptr;
};

TEST_F(MinMaxSubEditorTest, AnInvertedPairIsFoundAtConstruction) {
    // No field has changed yet, so there is no last edit to blame: with 300 above 250 the minimum
    // takes the error.
    Open(300.0, 250.0);
    ASSERT_NE(pair_, nullptr);
    EXPECT_EQ(min_->GetErrorCode(), CVHMinMaxSubEditor<double>::kOrderError);
    EXPECT_EQ(max_->GetErrorCode(), CVHField::kValid);
}

TEST_F(MinMaxSubEditorTest, TheChangedFieldTakesTheErrorAndAnOrderedPairClearsBoth) {
    Open(100.0, 250.0);
    EXPECT_EQ(min_->GetErrorCode(), CVHField::kValid);

    // Minimum above the maximum: the minimum is wrong; mending the maximum clears it.
    MinMaxEnter(dialog_->Item(kMinId), u"300");
    EXPECT_EQ(min_->GetErrorCode(), CVHMinMaxSubEditor<double>::kOrderError);
    EXPECT_EQ(max_->GetErrorCode(), CVHField::kValid);
    // Now 300 is below 400. The edit was in the maximum, yet the error on the untouched minimum
    // has to go too.
    MinMaxEnter(dialog_->Item(kMaxId), u"400");
    EXPECT_EQ(min_->GetErrorCode(), CVHField::kValid);
    EXPECT_EQ(max_->GetErrorCode(), CVHField::kValid);

    // Maximum below the minimum: the maximum is wrong; mending the minimum clears it.
    MinMaxEnter(dialog_->Item(kMaxId), u"200");
    EXPECT_EQ(max_->GetErrorCode(), CVHMinMaxSubEditor<double>::kOrderError);
    EXPECT_EQ(min_->GetErrorCode(), CVHField::kValid);
    MinMaxEnter(dialog_->Item(kMinId), u"150");
    EXPECT_EQ(min_->GetErrorCode(), CVHField::kValid);
    EXPECT_EQ(max_->GetErrorCode(), CVHField::kValid);

    // Equal values are in order with no gap.
    MinMaxEnter(dialog_->Item(kMaxId), u"150");
    EXPECT_EQ(max_->GetErrorCode(), CVHField::kValid);
}

// With a gap of 5 the maximum must be at least 100 + 5. The starting 104 fails and marks the
// minimum, 105 is exactly enough, and 104.9 fails again, this time on the maximum because that
// field was edited.
TEST_F(MinMaxSubEditorTest, AGapKeepsTheMaximumThatFarAbove) {
    low_ = 100.0;
    high_ = 104.0;
    CVHMinMaxSubEditor<double>* pair = nullptr;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
        min_ = d.AddTypedField(new CVHNumericEditField(kMinId, &low_, MinMaxTestDesc()));
        max_ = d.AddTypedField(new CVHNumericEditField(kMaxId, &high_, MinMaxTestDesc()));
        // Built directly because the fixture's Open passes no gap. The pair then still has to be
        // added to the dialog.
        pair = new CVHMinMaxSubEditor<double>(&d, min_, max_, 5.0);
        d.AddSubEditor(pair);
    });
    ASSERT_TRUE(dialog.Open());
    EXPECT_EQ(min_->GetErrorCode(), CVHMinMaxSubEditor<double>::kOrderError);
    MinMaxEnter(dialog.Item(kMaxId), u"105");
    EXPECT_EQ(min_->GetErrorCode(), CVHField::kValid);
    MinMaxEnter(dialog.Item(kMaxId), u"104.9");
    EXPECT_EQ(max_->GetErrorCode(), CVHMinMaxSubEditor<double>::kOrderError);
}

TEST_F(MinMaxSubEditorTest, ClearingTheOtherFieldDoesNotReenterTheCheck) {
    // The cleared maximum is validated again, which fires its own change; the minimum's check
    // must not run a second time inside itself and leave the pair half cleared.
    Open(100.0, 200.0);
    // 50 is below the minimum of 100, which puts the error on the maximum; the next edit has to
    // clear it from the other side.
    MinMaxEnter(dialog_->Item(kMaxId), u"50");
    ASSERT_EQ(max_->GetErrorCode(), CVHMinMaxSubEditor<double>::kOrderError);
    int minimumChanges = 0;
    min_->GetChangedServer().Subscribe(nullptr, CEventServer::EV_VALUE_ACCEPTED, 0, 0, [&](zEvent*) {
        ++minimumChanges;
        return 0;
    });
    // Both 4 and 40 lie below 50, so the pair is in order at each step of the typing.
    MinMaxEnter(dialog_->Item(kMinId), u"40");
    EXPECT_EQ(min_->GetErrorCode(), CVHField::kValid);
    EXPECT_EQ(max_->GetErrorCode(), CVHField::kValid);
    // The bound of 2 leaves room for one acceptance per typed character of "40"; a check that
    // re-entered itself would add more.
    EXPECT_LE(minimumChanges, 2);
}

// Each position is left out once, the maximum for the Make function and the minimum for the Add
// function. Both answer with null, and the dialog still opens with its single field.
TEST_F(MinMaxSubEditorTest, MakersRefuseAMissingField) {
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
        min_ = d.AddTypedField(new CVHNumericEditField(kMinId, &low_, MinMaxTestDesc()));
        EXPECT_EQ(MakeMinMaxSubEditor(&d, min_, nullptr), nullptr);
        EXPECT_EQ(AddMinMaxSubEditor(&d, nullptr, min_), nullptr);
    });
    ASSERT_TRUE(dialog.Open());
}

TEST_F(MinMaxSubEditorTest, AButtonBuiltWithAHandlerCallsItOncePerClick) {
    struct Owner {
        int clicks = 0;
        int OnClick(zEvent*) {
            ++clicks;
            return 1;
        }
    } owner;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
        d.AddTypedField(new CVHButtonField(1133, &owner, &Owner::OnClick));
    });
    ASSERT_TRUE(dialog.Open());
    ui::test::Click(dialog.Item(1133));
    EXPECT_EQ(owner.clicks, 1);
}

} // namespace
