/*
 * Drives the sequence field and the file name template field in a test dialog and checks what the
 * typed text does to the NewSampleIDControl behind them. SetUp makes a sample and a numbering on
 * top of it, and Open builds a dialog whose two fields are bound to that numbering. The tests type
 * into a control, read the error state while the focus is still there, then move the focus away
 * and look at the numbering. The last test adds the whole group of ID fields instead and clicks
 * through its boxes to see which controls come on.
 */
#include "dataeditors/CFileNameTemplateEditField.h"
#include "dataeditors/CSampleSeqEditField.h"
#include "dataeditors/NumberingFields.h"
#include "datafiles/NewSampleIDControl.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/tests/FieldTestSupport.h"
#include "resources/ids/DataFiles.h"

namespace {

constexpr int kSequence = 1164;
constexpr int kFileName = 1165;
constexpr int kNumberingPlainEdit = 1200;

class NumberingFieldsTest : public DataObjectTest {
protected:
    void SetUp() override {
        DataObjectTest::SetUp();
        ui::Application::Instance();
        // The numbering is built from the raw pointer to this sample, so the sample is made first
        // and TearDown releases it last.
        sample = std::make_unique<TestObject>(300, Spec(MakeDocument("S1.SMP", {{300, "x"}})), VHI_EXCLUSIVE);
        sample->Reload();
        owned = std::make_unique<NewSampleIDControl>(sample.get());
        owned->Reset();
        // With the starting template "~~~-~~~" the counter 42 fills the six places from the right,
        // zeros in front: "000-042".
        owned->counter = 42;
    }
    void TearDown() override {
        ui::test::ProcessPending();
        owned.reset();
        sample.reset();
        DataObjectTest::TearDown();
    }
    std::unique_ptr<RecordingDialog> Open() {
        auto dialog = std::make_unique<RecordingDialog>(res::IDD_TEST_SAMPLE_ID, [this](RecordingDialog& d) {
            sequence = AddSequenceField(control(), d, kSequence);
            fileName = AddFileNameTemplateField(control(), d, kFileName);
        });
        EXPECT_TRUE(dialog->Open());
        return dialog;
    }

    ui::test::ModalScript script_{ui::test::FailTest};
    // The numbering of a sample that holds its file, so a typed ID sets its counter.
    std::unique_ptr<TestObject> sample;
    std::unique_ptr<NewSampleIDControl> owned;
    NewSampleIDControl& control() { return *owned; }
    CSampleSeqEditField* sequence = nullptr;
    CFileNameTemplateEditField* fileName = nullptr;
};

TEST_F(NumberingFieldsTest, ATypedIdSetsTheTemplateAndTheCounter) {
    auto dialog = Open();
    RecordingDialog& d = *dialog;
    ASSERT_TRUE(sequence && fileName);
    EXPECT_EQ(sequence->GetText(), CStr(u"000-042"));
    EXPECT_EQ(sequence->GetMaxLength(), 25);

    // Error 2 means the text is refused, and then template and counter keep their starting values.
    // In an accepted text the digits become "~" and, read together, give the counter: "A12B3"
    // turns into "A~~B~" and 123.
    struct Case {
        const char16_t* typed;
        int error;
        const char16_t* idTemplate;
        std::uint32_t counter;
    } cases[] = {
        {u"12", 2, u"~~~-~~~", 42},
        {u"", 2, u"~~~-~~~", 42},
        {u"4294967296", 2, u"~~~-~~~", 42},  // more than the counter holds
        {u"A12B3", 0, u"A~~B~", 123},
        {u"AB-0042", 0, u"AB-~~~~", 42},
        {u"S$-007", 0, u"S$-~~~", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CStr(c.typed).ToUtf8());
        // An empty text has no keys to type, so that row clears the control directly.
        if (*c.typed) ui::test::Type(d.Item(kSequence), c.typed);
        else ui::FromHandle(d.Item(kSequence))->SetWindowText(u"");
        EXPECT_EQ(sequence->GetErrorCode(), c.error);
        if (c.error == 2) {
            EXPECT_EQ(sequence->GetMessageText(), CStr(res::IDS_SAMPLE_ID_FEW_DIGITS));
        }
        // The error is already there while typing; the numbering is compared after the focus has
        // moved, which is when an accepted text is stored.
        FocusAway(d, kNumberingPlainEdit);
        EXPECT_EQ(control().GetIdTemplate(), c.idTemplate);
        EXPECT_EQ(control().GetCounter(), c.counter);
        // Set back, so the next case starts from a valid field.
        ui::test::Type(d.Item(kSequence), u"000-042");
        FocusAway(d, kNumberingPlainEdit);
    }

    // A reload shows the ID the counter gives, also one holding "$".
    ui::test::Type(d.Item(kSequence), u"S$-007");
    FocusAway(d, kNumberingPlainEdit);
    control().AdvanceCounter();
    d.RefreshFields();
    EXPECT_EQ(sequence->GetText(), CStr(u"S$-008"));
    // The file name template is still "$", so the ID takes its place. The "$" inside the ID itself
    // comes through unchanged.
    EXPECT_EQ(control().MakeFileName(CStr(u"Run")), CStr(u"Run S$-008"));
}

TEST_F(NumberingFieldsTest, AFileNameTemplateNeedsItsIdPlace) {
    auto dialog = Open();
    RecordingDialog& d = *dialog;
    EXPECT_EQ(fileName->GetText(), CStr(u"$"));
    EXPECT_EQ(fileName->GetMaxLength(), 51);

    ui::test::Type(d.Item(kFileName), u"Sample");
    EXPECT_EQ(fileName->GetErrorCode(), NewSampleIDControl::kErrorNoIdPlace);
    EXPECT_EQ(fileName->GetMessageText(), CStr(res::IDS_FILE_NAME_NO_ID));
    // A template without "$" holds the OK button back, and leaving the field does not store it.
    EXPECT_FALSE(d.GetOkField()->IsEnabled());
    FocusAway(d, kNumberingPlainEdit);
    EXPECT_EQ(control().fileNameTemplate, CStr(u"$"));

    ui::test::Type(d.Item(kFileName), u"Run-$");
    EXPECT_EQ(fileName->GetErrorCode(), CVHField::kValid);
    FocusAway(d, kNumberingPlainEdit);
    EXPECT_EQ(control().fileNameTemplate, CStr(u"Run-$"));
    EXPECT_EQ(control().MakeFileName(), CStr(u"Run-000-042"));
}

} // namespace

namespace {

TEST_F(NumberingFieldsTest, OwnFolderAndNumberingOpenTheirFields) {
    int made = 0;
    SetFolderFieldFactory([&made](int id, CStr* folder) {
        ++made;
        return new CVHTextEditField(id, folder, 260);
    });
    control().folder = CStr(u"/data/samples");
    // The builder runs while the dialog is constructed, so the fields and the first focus can be
    // checked before Open.
    RecordingDialog d(res::IDD_TEST_SAMPLE_ID, [this](RecordingDialog& dialog) { sequence = AddSampleIdFields(control(), dialog); });
    // The factory refers to the local count, so it is taken out as soon as the fields exist.
    SetFolderFieldFactory({});
    ASSERT_TRUE(sequence);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(d.GetFocusedField(), sequence);  // the field the initial focus goes to
    ASSERT_TRUE(d.Open());
    EXPECT_TRUE(d.FindFieldById(1165));
    auto enabled = [&d](int id) { return ui::FromHandle(d.Item(id))->IsWindowEnabled(); };
    // The rows build on each other. Switching 2400 off disables 2403 but keeps its tick, so the
    // last click on 2400 brings 1164 back without another click on 2403.
    struct Step {
        int click;  // 0: as opened
        bool folder, numbering, nextId;
    } steps[] = {
        {0, false, false, false},
        {2400, true, true, false},
        {2403, true, true, true},
        {2400, false, false, false},  // own numbering counts only with an own folder
        {2400, true, true, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.click);
        if (s.click) ui::test::Click(d.Item(s.click));
        EXPECT_EQ(enabled(2401), s.folder);
        EXPECT_EQ(enabled(2403), s.numbering);
        EXPECT_EQ(enabled(1164), s.nextId);
    }
    EXPECT_EQ(control().useOwnFolder, 1);
    EXPECT_EQ(control().useOwnNumbering, 1);
    ui::test::Type(d.Item(2401), u"/data/own");
    FocusAway(d, kNumberingPlainEdit);
    EXPECT_EQ(control().folder, CStr(u"/data/own"));
}

} // namespace
