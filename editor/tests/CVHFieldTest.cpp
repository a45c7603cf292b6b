/*
 * Checks how fields bind to variables, take settings before they have a window, validate, and
 * report errors. In the dialog tests a callback adds the fields and Open attaches them to the
 * template's controls. Typed text marks a change as pending; it reaches the bound variable when
 * the focus leaves and Validate returns 0. Any other code stays on the field as its error and
 * leaves the variable as it was.
 */
#include "FieldTestSupport.h"

#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHFieldData.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/fields/CVHTextEditField.h"

#include <cstdint>

namespace {

// The fixed underlying types decide how many bytes a binding writes: two for ETubeStem and four
// for EAreaType.
enum class ETubeStem : std::uint16_t { Small, Large };
enum class EAreaType : std::int32_t { Bet, Langmuir };
enum ENarrow : char { NarrowA };

// The binding writes exactly the member's width.
static_assert(NFieldData::IsBindable<ETubeStem>() && NFieldData::IsBindable<EAreaType>());
static_assert(NFieldData::IsBindable<short>() && NFieldData::IsBindable<unsigned short>() &&
              NFieldData::IsBindable<bool>() && NFieldData::IsBindable<unsigned int>());
// Size alone does not decide: bool is accepted, while an enum over char is refused. Eight-byte
// types are refused as well.
static_assert(!NFieldData::IsBindable<ENarrow>() && !NFieldData::IsBindable<std::int64_t>() &&
              !NFieldData::IsBindable<double>());

// Counts what reaches the control, to see whether the field touched it.
class CountingStatic : public CVHStaticField {
public:
    using CVHStaticField::CVHStaticField;
    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override {
        // Counts the message before passing it on, so the control still gets its text.
        if (msg == ui::WM_SETTEXT) ++setTexts;
        return CVHStaticField::WindowProc(msg, wParam, lParam);
    }
    int setTexts = 0;
};

// A text field whose validation is counted and answered by the test.
class ScriptedEdit : public CVHTextEditField {
public:
    ScriptedEdit(int id, CStr* text) : CVHTextEditField(id, text, 0) {}
    // Stands in for the real check: 0 accepts the text, another value is the error code. The count
    // includes validations made while typing.
    int Validate() override {
        ++validations;
        return answer;
    }
    int answer = 0;
    int validations = 0;
};

} // namespace

TEST(CTypedFieldData, WritesExactlyTheMembersWidth) {
    // Three 16-bit members lie side by side without padding, so a write of four bytes to stem
    // would also change after.
    struct Guarded {
        std::uint16_t before = 0xABCD;
        ETubeStem stem = ETubeStem::Small;
        std::uint16_t after = 0xDCBA;
    } guarded;
    CTypedFieldData<ETubeStem> stem(&guarded.stem);
    // The value needs 17 bits. The low 16 are kept, so 0x12341 is stored and read back as 0x2341.
    stem.Set(0x12341);
    EXPECT_EQ(static_cast<std::uint16_t>(guarded.stem), 0x2341);
    EXPECT_EQ(stem.Get(), 0x2341);
    EXPECT_EQ(guarded.before, 0xABCD);
    EXPECT_EQ(guarded.after, 0xDCBA);

    short s = -1;
    unsigned short us = 65535;
    bool b = false;
    EAreaType area = EAreaType::Bet;
    CTypedFieldData<short> sd(&s);
    CTypedFieldData<unsigned short> usd(&us);
    CTypedFieldData<bool> bd(&b);
    CTypedFieldData<EAreaType> ad(&area);
    EXPECT_EQ(sd.Get(), -1);
    EXPECT_EQ(usd.Get(), 65535);
    // The low 16 bits are 0x8000, which a short holds as -32768.
    sd.Set(0x18000);
    EXPECT_EQ(s, -32768);
    // A nonzero value is stored as true, so Get returns 1 and not the 2 that was set.
    bd.Set(2);
    EXPECT_TRUE(b);
    EXPECT_EQ(bd.Get(), 1);
    ad.Set(1);
    EXPECT_EQ(area, EAreaType::Langmuir);
    EXPECT_EQ(ad.GetAddress(), &area);
}

TEST_F(FieldTest, SettingsMadeBeforeTheWindowExistsTakeEffectOnAttach) {
    enum Action { Hide, Disable, SetText, None };
    struct Case {
        int id;
        Action action;
        bool visible, enabled;
        const char16_t* text;  // null: not checked
    };
    // The last two rows also check text nobody set: disabling the check box must leave its caption
    // alone, and the untouched edit shows its empty variable.
    const Case cases[] = {
        {1101, Hide, false, true, nullptr},
        {1103, Disable, true, false, nullptr},
        {1131, SetText, true, true, u"Set early"},
        {1111, Disable, true, false, u"&Vacuum"},
        {1105, None, true, true, u""},
    };
    // The fields are bound to these by address. Declared before the dialog, they are destroyed
    // after it.
    CStr name, required, plain;
    short vacuum = 0;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
        d.AddTextEditField(&name, 0, CVHEditField::kDefaultTextStyle, 1101);
        d.AddTextEditField(&required, 0, CVHEditField::kDefaultTextStyle, 1103);
        d.AddStaticField(1131);
        d.AddCheckField(&vacuum, 1111);
        d.AddTextEditField(&plain, 0, CVHEditField::kDefaultTextStyle, 1105);
        // The callback runs before the fields have windows, so each setting has to be kept by the
        // field and applied in Open.
        for (const Case& c : cases) {
            CVHField* f = d.FindFieldById(c.id);
            if (c.action == Hide) f->Hide();
            if (c.action == Disable) f->Disable();
            if (c.action == SetText) f->SetText(c.text);
            // Nothing is shown yet: the field only remembers.
            EXPECT_EQ(f->GetWnd(), nullptr);
        }
    });
    ASSERT_TRUE(dialog.Open());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CVHField* f = dialog.FindFieldById(c.id);
        ASSERT_NE(f->GetWnd(), nullptr);
        EXPECT_TRUE(f->IsLoaded());
        EXPECT_EQ(f->GetWnd()->IsWindowVisible(), c.visible);
        EXPECT_EQ(f->GetWnd()->IsWindowEnabled(), c.enabled);
        if (c.text) {
            EXPECT_EQ(CStr(f->GetWnd()->GetWindowText()), CStr(c.text));
        }
    }
}

TEST_F(FieldTest, AnErrorStaysPendingAndValidatesAgainAtTheNextFocusLoss) {
    CStr text;
    ScriptedEdit* edit = nullptr;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) { edit = d.AddTypedField(new ScriptedEdit(1101, &text)); });
    ASSERT_TRUE(dialog.Open());
    ASSERT_NE(edit->GetWnd(), nullptr);
    ui::test::Type(dialog.Item(1101), u"abc");
    ASSERT_TRUE(edit->IsChangePending());
    // Valid while typed, refused when the focus leaves (a cross-field check, say).
    edit->answer = 2;
    // Typing validates too, and how often is left open, so the count below starts from here.
    const int typed = edit->validations;
    FocusAway(dialog, 1105);
    EXPECT_EQ(edit->GetErrorCode(), 2);
    EXPECT_TRUE(edit->IsChangePending());
    // The refused text stays in the control; the variable keeps its old value.
    EXPECT_EQ(text, CStr(u""));
    // No new change, but the next focus loss validates again.
    ui::test::Focus(dialog.Item(1101));
    edit->answer = 0;
    FocusAway(dialog, 1105);
    // One validation for each of the two focus losses, although nothing was typed between them.
    EXPECT_EQ(edit->validations, typed + 2);
    EXPECT_EQ(edit->GetErrorCode(), 0);
    EXPECT_FALSE(edit->IsChangePending());
    EXPECT_EQ(text, CStr(u"abc"));
    // The focus now lies on control 1105, for which this dialog has no field.
    EXPECT_EQ(dialog.GetFocusedField(), nullptr);
}

TEST_F(FieldTest, SetErrorKeepsTheFirstCodeAndReportsOnce) {
    CStr text;
    CVHTextEditField* edit = nullptr;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) { edit = d.AddTextEditField(&text, 0, 0, 1101); });
    ASSERT_TRUE(dialog.Open());
    // Opening may already have reported, so the checks compare with the counts taken here.
    const int raised = dialog.raised, cleared = dialog.cleared;
    // False as the first argument means invalid. Code 5 is set and reported; code 2 then finds an
    // error in place and changes neither the code, the message nor the count.
    edit->SetError(false, 5, true);
    edit->SetError(false, 2, true);
    EXPECT_EQ(edit->GetErrorCode(), 5);
    EXPECT_EQ(edit->GetMessageText(), CStr(1706u));
    EXPECT_EQ(dialog.raised, raised + 1);
    edit->SetError(true, 0, true);
    // The field is already clear, so the second call reports nothing more.
    edit->SetError(true, 0, true);
    EXPECT_EQ(edit->GetErrorCode(), 0);
    EXPECT_TRUE(edit->GetMessageText().IsEmpty());
    EXPECT_EQ(dialog.cleared, cleared + 1);
}

TEST_F(FieldTest, EachCodeHasItsMessageText) {
    // Codes 1 to 5, 7 and 8 have messages of their own. Code 6 has the general text 1700, which
    // the unknown codes 9 and -3 get as well.
    const std::pair<int, unsigned> cases[] = {{1, 1701}, {2, 1702}, {3, 1704}, {4, 1705}, {5, 1706},
                                              {6, 1700}, {7, 1708}, {8, 1709}, {9, 1700}, {-3, 1700}};
    CStr text;
    // Never given a window: the message text is kept by the field itself.
    CVHTextEditField field(1, &text, 0);
    field.SetErrorText(0);
    EXPECT_TRUE(field.GetMessageText().IsEmpty());
    for (auto [code, id] : cases) {
        field.SetErrorText(code);
        EXPECT_FALSE(field.GetMessageText().IsEmpty()) << code;
        EXPECT_EQ(field.GetMessageText(), CStr(id)) << code;
    }
    const CStr limits = FormatValueLimitError(u"0.5", u"12");
    EXPECT_NE(limits.Str().find(u"0.5"), std::u16string::npos);
    // Compares the positions, as the lower limit must be named before the upper one.
    EXPECT_LT(limits.Str().find(u"0.5"), limits.Str().find(u"12"));
    EXPECT_NE(FormatValueRangeError(u"1", u"9").Str().find(u"9"), std::u16string::npos);
}

TEST_F(FieldTest, SetTextWithTheShownTextLeavesTheControlAlone) {
    CountingStatic* label = nullptr;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) { label = d.AddTypedField(new CountingStatic(1102)); });
    ASSERT_TRUE(dialog.Open());
    ASSERT_NE(label->GetWnd(), nullptr);
    // Attaching may send WM_SETTEXT too, so the count is taken once the dialog is open.
    const int before = label->setTexts;
    // The control already shows mm, so the field must notice the match and send nothing.
    label->SetText(u"mm");
    EXPECT_EQ(label->setTexts, before);
    label->SetText(u"cm");
    EXPECT_EQ(label->setTexts, before + 1);
    EXPECT_EQ(CStr(label->GetWnd()->GetWindowText()), CStr(u"cm"));
}
