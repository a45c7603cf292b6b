// The adsorptive editor's field makers on a form dialog: the component combos' listing, the
// button's handler and the radio groups' binding rule.

#include "editor/tests/FileComboTestSupport.h"

#include "adsorptive/editors/AdsorptiveFieldBuilders.h"

#include <sstream>

namespace {

// The control id passed to the component combo in the first test, which builds its dialog from
// IDD_TEST_LISTS.
constexpr int kComponentCombo = 1303;

class AdsorptiveBuilderTest : public FileComboTest {
protected:
    void SetUp() override {
        FileComboTest::SetUp();
        builderReader_ = CFolderAttributeDb::Reader();
        // The content "type|description|mixture|dosing mode" reads as attributes 0, 4, 10, 11.
        CFolderAttributeDb::Reader() = [](const std::filesystem::path& file, CFAttrGroup& group) {
            std::ifstream in(file);
            std::string line;
            std::getline(in, line);
            std::stringstream parts(line);
            std::string field;
            // Position decides the id, so an empty field still uses up its place but sets nothing.
            // "Dravelin|Argon||" sets 0 and 4, leaves 10 unset because its field is empty, and
            // stops before 11 because the line has ended.
            for (std::int16_t id : {0, 4, 10, 11}) {
                if (!std::getline(parts, field, '|')) break;
                if (!field.empty()) group.SetAttribute(id, CStr::FromUtf8(field));
            }
            return true;
        };
    }
    void TearDown() override {
        CFolderAttributeDb::Reader() = builderReader_;
        FileComboTest::TearDown();
    }
    CFolderAttributeDb::AttributeReader builderReader_;
};

// Counts how often each handler runs, so a test can tell one call from none or from two.
struct ButtonOwner : RecordingDialog {
    using RecordingDialog::RecordingDialog;
    int OnApply(zEvent*) {
        ++clicks;
        return 1;
    }
    int OnComponent(zEvent*) {
        ++changes;
        return 0;
    }
    int clicks = 0;
    int changes = 0;
};

TEST_F(AdsorptiveBuilderTest, ComponentCombosOfferNeitherMixturesNorVapourDosedGases) {
    // type, description, attribute 10 (mixture), attribute 11 (dosing mode)
    std::ofstream(root_ / "ini/param/mix.ADP") << "Dravelin|Air mixture|1|0\n";
    std::ofstream(root_ / "ini/param/vap.ADP") << "Dravelin|Water vapour|0|3\n";
    std::ofstream(root_ / "ini/param/n2.ADP") << "Dravelin|Nitrogen|0|0\n";
    // With neither a mixture flag nor a dosing mode stored, the gas must still be offered: missing
    // attributes do not exclude it.
    std::ofstream(root_ / "ini/param/ar.ADP") << "Dravelin|Argon||\n";
    CStr member;
    CFileSelectComboField* combo = nullptr;
    ButtonOwner dialog(res::IDD_TEST_LISTS);
    combo = AddMixtureComponentCombo(&dialog, kComponentCombo, member, CStr(), &ButtonOwner::OnComponent);
    ASSERT_TRUE(dialog.Open());
    ASSERT_NE(combo, nullptr);
    // No browse line, and nothing chosen for the empty text.
    EXPECT_EQ(Lines(*combo), Texts({u"Argon", u"Nitrogen"}));
    EXPECT_EQ(combo->GetCurSel(), -1);
    EXPECT_TRUE(member.IsEmpty());
    // Entry 1 is Nitrogen in the listing above, and choosing it must reach the dialog's handler
    // exactly once.
    ui::test::SelectItem(combo->GetHandle(), 1);
    EXPECT_EQ(dialog.changes, 1);
}

TEST_F(AdsorptiveBuilderTest, AButtonsHandlerIsCalledOnceOnItsEditor) {
    CVHButtonField* button = nullptr;
    ButtonOwner dialog(res::IDD_TEST_FIELDS);
    button = AddButtonField(1133, &dialog, &ButtonOwner::OnApply);
    ASSERT_TRUE(dialog.Open());
    ASSERT_NE(button, nullptr);
    ui::test::Click(dialog.Item(1133));
    EXPECT_EQ(dialog.clicks, 1);
}

TEST_F(AdsorptiveBuilderTest, RadioGroupsResetAValueBeyondTheirButtons) {
    // Template 31100: radio buttons 1120, 1121 and 1123 (1122 does not exist).
    struct Case {
        std::uint16_t stored;
        std::uint16_t expected;
    };
    // Ids 1120 to 1121 span two buttons, so 0 and 1 are the valid values: 1 stays, while 2, the
    // first value past the end, and 4 go back to 0.
    for (const Case c : {Case{1, 1}, Case{2, 0}, Case{4, 0}}) {
        std::uint16_t correction = c.stored;
        std::uint16_t relation = c.stored;
        // The dialog is never opened: the value must already be corrected once the field has been
        // added during construction.
        RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
            EXPECT_NE(AddCorrectionRadioGroup(&d, &correction, 1120, 1121), nullptr);
        });
        EXPECT_EQ(correction, c.expected) << c.stored;
        RecordingDialog other(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
            EXPECT_NE(AddVaporRelationRadioGroup(&d, &relation, 1120, 1121), nullptr);
        });
        EXPECT_EQ(relation, c.expected) << c.stored;
    }
    // Three buttons over a dosing mode of 4: back to 0.
    std::uint16_t mode = 4;
    // The id range 1120 to 1122 gives the valid values 0 to 2.
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) { d.AddTypedField(new CVHRadioField(1120, 1122, &mode)); });
    EXPECT_EQ(mode, 0);
}

} // namespace
