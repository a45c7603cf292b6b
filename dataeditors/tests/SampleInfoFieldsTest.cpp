/*
 * Checks that AddUserLabelFields chooses the field for a label control by the kind of control the
 * dialog has: an edit gets a text edit field, a static gets a static field, and a missing control
 * gets none. The labels come from the fixture's information and the fields go into a sub-editor.
 * One test adds them while the dialog is being built, the other when it is already open.
 */
#include "dataeditors/SampleInfoFields.h"
#include "datafiles/CSampleInformationBase.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "editor/fields/CSubEditor.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/tests/FieldTestSupport.h"
#include "resources/ids/DataFiles.h"

namespace {

class FieldsTestInfo : public CSampleInformationBase {
public:
    explicit FieldsTestInfo(CCoordSubset* sample) : CSampleInformationBase(sample) {}
    std::uint16_t GetSubsetId() const override { return 301; }
};

class UserLabelFieldsTest : public FieldTest {
protected:
    // Declared before the information, which is built with a pointer to it.
    TestObject sample{1, CFileSpec(), 0};
    FieldsTestInfo info{&sample};
};

TEST_F(UserLabelFieldsTest, TheControlsKindDecidesTheField) {
    info.userLabel[1] = CStr(u"Batch");
    info.userLabel[2] = CStr(u"Operator name");
    struct Case {
        unsigned templateId;
        bool labelOneEdits;
        bool labelTwo;
    } cases[] = {
        {res::IDD_TEST_SAMPLE_MASS, true, true},  // 1000 an edit, 1031 a static
        {res::IDD_TEST_SAMPLE_ID, false, false},  // 1000 a static, no 1031
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateId);
        CSubEditor* sub = nullptr;
        RecordingDialog d(c.templateId, [&](RecordingDialog& dialog) {
            sub = new CSubEditor(&dialog);
            dialog.AddSubEditor(sub);
            AddUserLabelFields(info, dialog, *sub);
        });
        ASSERT_TRUE(d.Open());
        ASSERT_EQ(sub->GetFields().size(), c.labelTwo ? 2u : 1u);
        CVHField* one = sub->GetFields()[0];
        EXPECT_EQ(one->GetControlId(), 1000);
        EXPECT_EQ(CStr(ui::FromHandle(d.Item(1000))->GetWindowText()), CStr(u"Batch"));
        if (c.labelOneEdits) {
            auto* edit = dynamic_cast<CVHTextEditField*>(one);
            ASSERT_TRUE(edit);
            EXPECT_EQ(edit->GetMaxLength(), 21);
            ui::test::Type(d.Item(1000), u"A label longer than twenty-one characters");
            EXPECT_EQ(edit->GetText().GetLength(), 21);
            FocusAway(d, 1012);
            // Leaving the field stores what fitted into the 21 characters: "A label longer than "
            // is 20 long, and one "t" follows.
            EXPECT_EQ(info.userLabel[1], CStr(u"A label longer than t"));
        } else {
            EXPECT_TRUE(dynamic_cast<CVHStaticField*>(one));
        }
        if (c.labelTwo) {
            EXPECT_TRUE(dynamic_cast<CVHStaticField*>(sub->GetFields()[1]));
            EXPECT_EQ(CStr(ui::FromHandle(d.Item(1031))->GetWindowText()), CStr(u"Operator name"));
        }
        // The row with the edit has overwritten the label, so it is set back before the next
        // dialog reads it.
        info.userLabel[1] = CStr(u"Batch");
    }
}

TEST_F(UserLabelFieldsTest, AnOpenDialogIsAskedItself) {
    RecordingDialog d(res::IDD_TEST_SAMPLE_MASS);
    ASSERT_TRUE(d.Open());
    auto* sub = new CSubEditor(&d);
    d.AddSubEditor(sub);
    AddUserLabelFields(info, d, *sub);
    // The dialog opened before these fields existed, so they are attached in a separate step.
    d.AttachFields();
    ASSERT_EQ(sub->GetFields().size(), 2u);
    EXPECT_TRUE(dynamic_cast<CVHTextEditField*>(sub->GetFields()[0]));
    EXPECT_TRUE(dynamic_cast<CVHStaticField*>(sub->GetFields()[1]));
}

} // namespace
