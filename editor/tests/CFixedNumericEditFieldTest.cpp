/*
 * Checks a numeric edit field bound to a 16-bit value: the limits pull the value into range when
 * the control is attached, and typed text reaches the value only when it is valid. Limits and
 * event subscriptions are set in the setup callback, before the dialog opens. Typing gives an
 * error code at once, while the stored value is read after the focus has moved to another field.
 */
#include "FieldTestSupport.h"

#include "editor/fields/CFixedNumericEditField.h"
#include "foundation/CEventServer.h"
#include "foundation/CUnits.h"
#include "foundation/tests/LocaleScope.h"

namespace {

constexpr int kFixedField = 1101;
constexpr int kFixedOther = 1103;

// Both objects are static, so the reference stays valid for every value built on it. The range
// covers all 16 bits, which leaves the narrower limits to the field.
const TNumericDesc<std::uint16_t>& FixedTestDesc() {
    static const SNumberStyle style{0, 0, NOTATION_FIXED, 0.0, 0.0, 0};
    static const TNumericDesc<std::uint16_t> desc{SNumericFormat(GetNoUnits(), style, style), 0, 65535, 5};
    return desc;
}

// Keeps the event codes in order of arrival, so a missing or repeated announcement shows up in the
// comparison.
struct FixedEventLog {
    std::vector<int> codes;
    int OnEvent(zEvent* e) {
        codes.push_back(e->code);
        return 0;
    }
};

class FixedNumericFieldTest : public FieldTest {
protected:
    // Fixes the digit grouping to the comma, without which "1,000" would depend on the machine.
    LocaleScope locale_{"en_US.UTF-8"};
};

// Limits set before the control exists apply on attachment: the member moves to the nearer one.
TEST_F(FixedNumericFieldTest, AttachmentMovesTheMemberIntoTheLimits) {
    // With limits 1 to 10, 0 rises to 1, both 11 and 65535 fall to 10, and 7 stays.
    for (auto [start, attached] : {std::pair<std::uint16_t, std::uint16_t>{0, 1}, {11, 10}, {65535, 10}, {7, 7}}) {
        SCOPED_TRACE(start);
        TFormattedNumeric<std::uint16_t> value(FixedTestDesc(), start);
        CFixedNumericEditField* field = nullptr;
        RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
            field = d.AddTypedField(new CFixedNumericEditField(kFixedField, &value));
            field->SetLimits(1, 10);
        });
        ASSERT_TRUE(dialog.Open());
        EXPECT_EQ(value.Get(), attached);
        EXPECT_EQ(field->GetText().ToUtf8(), std::to_string(attached));
        EXPECT_TRUE(ui::FromHandle(dialog.Item(kFixedField))->GetStyle() & ui::ES_RIGHT);
        // The largest value, 10, has two digits; the control must leave room for at least one
        // character more.
        EXPECT_GE(ui::FromHandle(dialog.Item(kFixedField))->SendMessage(ui::EM_GETLIMITTEXT), 3);
    }
}

TEST_F(FixedNumericFieldTest, TypedTextsAreCheckedAndOnlyValidOnesStored) {
    TFormattedNumeric<std::uint16_t> value(FixedTestDesc(), 5);
    CFixedNumericEditField* field = nullptr;
    FixedEventLog events;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
        field = d.AddTypedField(new CFixedNumericEditField(kFixedField, &value));
        field->SetLimits(1, 2000);
        field->GetChangedServer().Subscribe(&events, CEventServer::EV_VALUE_ACCEPTED, 0, 0, &FixedEventLog::OnEvent);
    });
    ASSERT_TRUE(dialog.Open());
    struct SCase {
        const char16_t* Typed;
        int Error;
        std::uint16_t Stored;
    };
    // The rows build on each other: a rejected text leaves the last valid value, so 1000 stands
    // through four rejections until 2000 replaces it, and the blank leaves 2000.
    const SCase cases[] = {
        {u"1,000", CVHField::kValid, 1000},          // the locale's grouping
        {u"2001", CVHField::kNotAcceptable, 1000},   // above the limit
        {u"0", CVHField::kNotAcceptable, 1000},      // below it
        {u"65536", CVHField::kNotAcceptable, 1000},  // beyond 16 bits, not wrapped to 0
        {u"12.5", CVHField::kNotAcceptable, 1000},   // no whole number
        {u"2000", CVHField::kValid, 2000},
        {u" ", CVHField::kRequiredMissing, 2000},    // no digits, never 0
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(CStr(c.Typed).ToUtf8());
        // Clears the old text first, so that the typed characters form the whole entry.
        ui::FromHandle(dialog.Item(kFixedField))->SetWindowText(u"");
        ui::test::Type(dialog.Item(kFixedField), c.Typed);
        EXPECT_EQ(field->GetErrorCode(), c.Error);
        FocusAway(dialog, kFixedOther);
        EXPECT_EQ(value.Get(), c.Stored);
        // Brings the focus back for the next row, which types into this field again.
        ui::test::Focus(dialog.Item(kFixedField));
    }
    // Each stored value was announced once.
    EXPECT_EQ(events.codes, (std::vector<int>{3, 3}));
}

} // namespace
