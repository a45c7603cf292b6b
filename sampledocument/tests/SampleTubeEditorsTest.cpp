// The sample tube's editors on real forms: the fields each tube type and feature set shows, the
// tube file pickers (a damaged file keeps the tube), the owner lookup of the picker, and the
// free spaces taken from a sample file.

#include "sampledocument/tests/SampleEditorsFixture.h"

#include "datafiles/CAnalysisSamplesData.h"
#include "datafiles/tests/SmallSample.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/lists/CFileSelectComboField.h"
#include "resources/ids/SampleDocument.h"
#include "resources/ids/SampleInfoEditors.h"
#include "sampledocument/editors/CNoviceSampleTubeEditor.h"
#include "sampledocument/editors/CSampleTubeDataEditor.h"
#include "sampledocument/editors/CSampleTubeEditor.h"
#include "conditions/CGasCollFreespace.h"
#include "conditions/CGasCollPoAndT.h"

#include <gtest/gtest.h>

namespace {

// Opens one tube document at a time. Each OpenTube call replaces tube_, which is a plain pointer
// that this class does not delete.
class SampleTubeEditorsTest : public SampleEditorsFixture {
protected:
    // A tube document of `type` (the form follows it) opened in its window.
    CSampleTubeEditor& OpenTube(std::int16_t type, std::int16_t systemFlag = 0) {
        tube_ = new CSampleTube(SpecOf(TubeFolder() / "open.STB"), VHI_EXCLUSIVE);
        // Type and flag go in before the window opens, because the form is chosen from what the
        // tube holds at that moment.
        tube_->GetData().SetTubeType(type);
        tube_->GetData().m_systemDataFlag = systemFlag;
        OpenWindow(tube_);
        auto* editor = dynamic_cast<CSampleTubeEditor*>(container->GetEditors().at(0));
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    // Counts the field objects that exist in the id range, both ends included. Ids without a field
    // are simply passed over, so a full form gives 12 although the range is wider.
    int SystemFields(CSampleTubeEditor& editor) const {
        int n = 0;
        for (int id = res::IDC_TUBE_FIRST_VOLUMES; id <= res::IDC_TUBE_SECOND_ADDITIONS + 2; ++id)
            if (editor.FindFieldById(id)) ++n;
        return n;
    }
    CSampleTube* tube_ = nullptr;
};

// Which fields show, by tube type, system-data flag, service mode and features.
TEST_F(SampleTubeEditorsTest, FieldsByTypeFlagServiceModeAndFeatures) {
    // One row of the table: the first four members are the setup, the rest what the form must
    // show. sealOneText is not read for type 0, which is why those rows can leave it null.
    struct Case {
        std::int16_t type;
        std::int16_t systemFlag;
        bool service;
        std::initializer_list<std::int32_t> features;
        unsigned form;
        CSampleTubeDataEditor::ELayout layout;
        int systemFields;  // 0: 200 to 225 hidden
        bool nonIdeality;
        bool sealTwo;
        const char16_t* sealOneText;
    };
    // The type 0 rows run through flag and service mode; the system fields appear when both are
    // on, and neither is enough alone. For type 2, features 8209 and 1038 together show the
    // non-ideality and change the middle seal's text. For type 1, feature 8208 selects form 5322
    // instead of 5323, and 1037 enables the last seal on 5323.
    const Case cases[] = {
        {0, 0, false, {1040}, 5240, CSampleTubeDataEditor::kLayoutA, 0, false, false, nullptr},
        {0, 0, true, {1040}, 5240, CSampleTubeDataEditor::kLayoutA, 0, false, false, nullptr},
        {0, 1, false, {1040}, 5240, CSampleTubeDataEditor::kLayoutA, 0, false, false, nullptr},
        {0, 1, true, {1040}, 5240, CSampleTubeDataEditor::kLayoutA, 12, false, false, nullptr},
        {2, 0, false, {}, 5320, CSampleTubeDataEditor::kLayoutB, 0, false, true, u"Seal &frit"},
        {2, 0, false, {8209, 1038}, 5320, CSampleTubeDataEditor::kLayoutB, 0, true, true, u"Filler insert"},
        {1, 0, false, {8208}, 5322, CSampleTubeDataEditor::kLayoutC, 0, false, true, u"Seal &frit"},
        {1, 0, false, {}, 5323, CSampleTubeDataEditor::kLayoutD, 0, true, false, u"Seal &frit"},
        {1, 0, false, {1037}, 5323, CSampleTubeDataEditor::kLayoutD, 0, true, true, u"Seal &frit"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        // Features and service mode must be in place before OpenTube, since the form is built
        // under them.
        UseFeatures(c.features);
        ServiceMode(c.service);
        CSampleTubeEditor& editor = OpenTube(c.type, c.systemFlag);
        EXPECT_EQ(editor.GetTemplateId(), static_cast<int>(c.form));
        EXPECT_EQ(editor.GetDataEditor()->GetLayout(), c.layout);
        EXPECT_EQ(SystemFields(editor), c.systemFields);
        // The two form families share few controls, so each branch also checks that the button for
        // taking values from a sample is absent on type 0 and present on the others.
        if (c.type == 0) {
            EXPECT_EQ(Visible(editor, res::IDC_TUBE_SYSTEM_AREA), c.systemFields != 0);
            EXPECT_EQ(Visible(editor, res::IDC_TUBE_FIRST_VOLUMES + 1), c.systemFields != 0);
            EXPECT_NE(editor.FindFieldById(res::IDC_TUBE_VOLUME), nullptr);
            EXPECT_EQ(editor.FindFieldById(res::IDC_TUBE_TAKE_FROM_SAMPLE), nullptr);
        } else {
            EXPECT_EQ(Visible(editor, res::IDC_TUBE_NONIDEALITY), c.nonIdeality);
            EXPECT_EQ(Visible(editor, res::IDC_TUBE_NONIDEALITY_LABEL), c.nonIdeality);
            EXPECT_EQ(Enabled(editor, res::IDC_TUBE_SEAL_LAST), c.sealTwo);
            // Both sides are wrapped in CStr so that the characters are compared, not the
            // addresses of two literals.
            EXPECT_EQ(CStr(Item(editor, res::IDC_TUBE_SEAL_MIDDLE)->GetWindowText()), CStr(c.sealOneText));
            EXPECT_NE(editor.FindFieldById(res::IDC_TUBE_TAKE_FROM_SAMPLE), nullptr);
        }
        // True for the fourth row alone, the one with the system fields showing, so a single
        // picture is written.
        if (c.type == 0 && c.systemFlag && c.service) {
            ServiceMode(true);
            Screenshot("SampleTubeEditor.png");
        }
        // The next row opens the same open.STB exclusively, so this window and its pending events
        // are cleared away first.
        container.reset();
        ui::test::ProcessPending();
    }
}

// The form's tube file field reads the chosen file into the tube; a damaged file reports its
// error and the tube keeps what it held.
TEST_F(SampleTubeEditorsTest, FileFieldReadsTheTubeAndADamagedFileKeepsIt) {
    UseFeatures({8209});
    WriteTube("glass9.STB", u"Glass 9 mm", 31.25, 11.75);
    const auto damaged = TubeFolder() / "damaged.STB";
    {
        // The file is a valid container with a bad tube section. The inner scope closes it before
        // the picker comes to read it.
        CSubsetFile f(SpecOf(damaged), SFileKey{0, SpecOf(damaged)}, 2);
        TestObject section(1021, CFileSpec(), 0);
        // The hex escape ends at the "u", which is no hex digit. A text beginning with a letter
        // from a to f would be drawn into the escape and change the bytes.
        section.body = "\x09unreadable";
        ASSERT_TRUE(f.WriteSubset(section));
        // The attributes stay readable so that the picker can offer the file as "Damaged tube";
        // the failure then comes from reading the section, not from listing the file.
        f.SetAttribute(0, u"Dravelin");
        f.SetAttribute(4, u"Damaged tube");
        ASSERT_TRUE(f.WriteAttributes());
    }
    CSampleTubeEditor& editor = OpenTube(2);
    // These values go straight into the tube, past the form, so the fields need the refresh below
    // to show them.
    tube_->SetComment(u"Before");
    tube_->GetData().m_warmFreeSpace.Set(20.5);
    editor.RefreshFields();

    // The damaged file is chosen first, while the tube still holds the values set by hand. The
    // good file after it shows that the field still works once a read has failed.
    ChooseLine(*editor.GetFileField(), u"Damaged tube");
    EXPECT_EQ(tube_->GetComment(), u"Before");
    EXPECT_DOUBLE_EQ(tube_->GetData().m_warmFreeSpace.Get(), 20.5);
    EXPECT_TRUE(Reported(u"damaged.STB"));
    // The field falls back to the comment of the tube it still holds, not to the line that was
    // picked.
    EXPECT_EQ(CStr(editor.GetFileField()->GetWindowText()), u"Before");

    ChooseLine(*editor.GetFileField(), u"Glass 9 mm");
    EXPECT_EQ(tube_->GetComment(), u"Glass 9 mm");
    EXPECT_DOUBLE_EQ(tube_->GetData().m_warmFreeSpace.Get(), 31.25);
    EXPECT_DOUBLE_EQ(tube_->GetData().m_coldFreeSpace.Get(), 11.75);
    EXPECT_TRUE(editor.IsModified());
    // The tube document stays on its own file.
    EXPECT_EQ(tube_->GetFileSpec(), SpecOf(TubeFolder() / "open.STB"));
}

// The picker's owner lookup: the sample at the index takes the chosen file; past the end, an
// emptied entry or a sample of another kind leave it to the tube the picker was made for.
TEST_F(SampleTubeEditorsTest, OwnerLookupFallsBackToTheHeldTube) {
    UseFeatures({});
    WriteTube("quartz.STB", u"Quartz tube", 40.0, 15.0);
    auto samples = std::make_shared<CAnalysisSamplesData>(3);
    std::shared_ptr<CSampleBase> gasAds(static_cast<CGasAdsSample*>(CreateGasAdsSample(SpecOf(DataFolder() / "owner.SMP"), VHI_EXCLUSIVE)));
    // A plain pointer for the checks; gasAds shares ownership and keeps the sample alive to the
    // end of the test.
    auto* owner = dynamic_cast<CGasAdsSample*>(gasAds.get());
    ASSERT_NE(owner, nullptr);
    samples->AttachSample(0, gasAds);
    samples->AttachSample(1, std::make_shared<SmallSample>(SpecOf(DataFolder() / "other.SMP"), VHI_EXCLUSIVE));
    // Filled and then released, so that slot 2 is one that has held a sample, unlike an index past
    // the end.
    samples->AttachSample(2, std::make_shared<SmallSample>(SpecOf(DataFolder() / "gone.SMP"), VHI_EXCLUSIVE));
    samples->ReleaseSlot(2);

    EXPECT_EQ(GetGasAdsSampleAt(*samples, 0).lock().get(), owner);
    // Index 3 is the first past the end. 4000000000 does not fit a signed 32-bit integer, so a
    // lookup that narrowed the index would see a negative number.
    for (unsigned index : {1u, 2u, 3u, 4000000000u}) EXPECT_TRUE(GetGasAdsSampleAt(*samples, index).expired()) << index;

    struct Case {
        unsigned index;
        bool toOwner;
    };
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{3, false}}) {
        SCOPED_TRACE(c.index);
        // Declared before the dialog, so it is destroyed after it and outlives the picker that
        // points to it. Each row uses its own file name.
        CSampleTube held(SpecOf(TubeFolder() / ("held" + std::to_string(c.index) + ".STB")), VHI_EXCLUSIVE);
        // Set anew for each row, because row 0 overwrites it with "Quartz tube".
        owner->GetSampleTube()->SetComment(u"Owner's tube");
        // Filled in by the callback below, so it may be used only once Open has succeeded.
        CNoviceSampleTubeEditor* picker = nullptr;
        RecordingDialog dialog(res::IDD_SMP_INFORMATION, [&](RecordingDialog& d) {
            picker = new CNoviceSampleTubeEditor(&d, &held, res::IDC_SMP_TUBE_FILE, {samples, c.index});
        });
        ASSERT_TRUE(dialog.Open());
        ChooseLine(*picker->GetFileField(), u"Quartz tube");
        EXPECT_EQ(owner->GetSampleTube()->GetComment(), c.toOwner ? u"Quartz tube" : u"Owner's tube");
        // When the owner takes the file, the held tube must still have the text of CStr(6961u),
        // since nothing here gave it a comment.
        EXPECT_EQ(held.GetComment(), c.toOwner ? CStr(6961u) : CStr(u"Quartz tube"));
    }
}

// Button 116's work: the sample is opened read-only, its free spaces (without the correction
// volume) and non-ideality go into the record, the page is modified; the sample file is never
// written.
TEST_F(SampleTubeEditorsTest, TakesFreeSpacesFromASampleFileWithoutWritingIt) {
    UseFeatures({8209});
    const auto source = DataFolder() / "measured.SMP";
    {
        std::unique_ptr<CCoordSubset> made(CreateGasAdsSample(SpecOf(source), VHI_EXCLUSIVE));
        auto* sample = static_cast<CGasAdsSample*>(made.get());
        CGasAdsCollectedData& data = *sample->GetGasAdsCollectedData();
        // With pressure, temperature and free space all entered, the file gives usable values
        // without any measured points.
        data.GetPoAndTSection().m_poSource = PoEntered;
        data.GetPoAndTSection().m_tempSource = TempEntered;
        data.GetFreeSpaceSection().m_type = FreeSpaceEntered;
        data.GetFreeSpaceSection().SetEnteredFreeSpace(12.5, 33.5);
        ASSERT_EQ(sample->SaveAs(CFileSpec()), 1);
    }
    double warm = 0, cold = 0, nonIdeality = 0;
    {
        // The expected numbers are read back from the saved file instead of being written as 12.5
        // and 33.5, so the test compares the editor with what the sample itself reports. The scope
        // lets go of the file before the editor opens it.
        std::unique_ptr<CCoordSubset> copy(CreateGasAdsSample(SpecOf(source), 2));
        const CGasAdsCollectedData& data = *static_cast<CGasAdsSample*>(copy.get())->GetGasAdsCollectedData();
        ASSERT_NE(data.GetFreeSpaceModel(data.GetPoAndTSource().get()), nullptr);
        data.GetFreeSpaceValues(warm, cold, false);
        nonIdeality = data.GetNonIdeality();
    }
    // A zero here would mean that the sample gave no free space, and the comparisons below would
    // prove little.
    ASSERT_GT(warm, 0.0);
    // Taken after the test's own last access to the file, so a later difference can come only from
    // the steps below. The size can reveal a rewrite too quick for the file system's clock.
    const auto written = std::filesystem::last_write_time(source);
    const auto size = std::filesystem::file_size(source);

    CSampleTubeEditor& editor = OpenTube(2);
    // A starting value that the copied one has to replace.
    tube_->GetData().m_nonIdeality.Set(1e-3);
    ASSERT_TRUE(editor.GetDataEditor()->TakeFromSampleFile(SpecOf(source)));
    EXPECT_DOUBLE_EQ(tube_->GetData().m_warmFreeSpace.Get(), warm);
    EXPECT_DOUBLE_EQ(tube_->GetData().m_coldFreeSpace.Get(), cold);
    EXPECT_DOUBLE_EQ(tube_->GetData().m_nonIdeality.Get(), nonIdeality);
    EXPECT_TRUE(editor.IsModified());
    EXPECT_EQ(std::filesystem::last_write_time(source), written);
    EXPECT_EQ(std::filesystem::file_size(source), size);
    // Nothing holds the sample any longer: it can be opened exclusively again.
    std::unique_ptr<CCoordSubset> again(CreateGasAdsSample(SpecOf(source), VHI_EXCLUSIVE));
    EXPECT_TRUE(again->IsOpen());
    // A file that is no sample changes nothing.
    tube_->GetData().m_warmFreeSpace.Set(5.0);
    EXPECT_FALSE(editor.GetDataEditor()->TakeFromSampleFile(SpecOf(DataFolder() / "missing.SMP")));
    EXPECT_DOUBLE_EQ(tube_->GetData().m_warmFreeSpace.Get(), 5.0);
    // Creating a sample on a new path is how the tests make files, so the failed read must also be
    // shown to leave no file behind.
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "missing.SMP"));

    // The button asks for the file ("Select Files"); cancelled, nothing changes.
    script_.AnswerFileDialog({});
    // The empty answer given above plays the cancelled dialog. It has to be queued before the
    // click, because the click opens the dialog.
    ui::test::Click(Item(editor, res::IDC_TUBE_TAKE_FROM_SAMPLE)->GetHandle());
    ui::test::ProcessPending();
    EXPECT_DOUBLE_EQ(tube_->GetData().m_warmFreeSpace.Get(), 5.0);
    script_.AnswerFileDialog({SpecOf(source).GetFullPath().Str()});
    ui::test::Click(Item(editor, res::IDC_TUBE_TAKE_FROM_SAMPLE)->GetHandle());
    ui::test::ProcessPending();
    // The record held 5.0 until this click, so finding the file's value proves that the button
    // itself did the reading.
    EXPECT_DOUBLE_EQ(tube_->GetData().m_warmFreeSpace.Get(), warm);
    ASSERT_FALSE(script_.Seen().empty());
    EXPECT_EQ(script_.Seen().back().text, u"Select Files");
    EXPECT_TRUE(script_.Done());
}

} // namespace
