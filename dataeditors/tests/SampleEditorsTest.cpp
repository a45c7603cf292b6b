// The sample-information page and the sample-defaults page inside a document window: hidden
// user fields, the collected-data type's consent, and the mass fields on the page.
#include "dataeditors/CMassFieldsSubEditor.h"
#include "dataeditors/SampleIDEditor.h"
#include "dataeditors/SmpInfoEditorBase.h"
#include "datafiles/CSampleInformationBase.h"
#include "datafiles/CVHIHub.h"
#include "datafiles/NewSampleIDControl.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "editor/containers/CContainer.h"
#include "editor/containers/IContainerHost.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/lists/CMethodCombo.h"
#include "editor/tests/ContainerTestSupport.h"
#include "foundation/CEventServer.h"
#include "foundation/CUnitSelection.h"
#include "foundation/tests/LocaleScope.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/MdiFrameWindow.h"
#include "resources/ids/DataFiles.h"

#include <deque>
#include <filesystem>
#include <fstream>

namespace {

// Gives the information the subset ID 301, so that it can stand on a plain test object.
class TestInfo : public CSampleInformationBase {
public:
    explicit TestInfo(CCoordSubset* sample) : CSampleInformationBase(sample) {}
    std::uint16_t GetSubsetId() const override { return 301; }
};

// A sample's own page: the information with the data kind as radios 1090 (Measured) and
// 1091 (Entered).
class InfoPage : public SmpInfoEditorBase {
public:
    InfoPage(CContainer* container, TestInfo* info) : SmpInfoEditorBase(res::IDD_TEST_SAMPLE_INFO, info, container) {
        // The radio field is bound straight to the member of the information, so the information
        // has to outlive the page.
        kind = AddRadioField(&info->collectedDataType, 1090, 1091);
        // The handler belongs to SmpInfoEditorBase, hence the cast. The group reports under its
        // first button, 1090, and a click on 1091 reaches the handler that way too.
        kind->GetChangedServer().Subscribe(static_cast<SmpInfoEditorBase*>(this), CEventServer::EV_VALUE_ACCEPTED, 1090,
                                           1090, &SmpInfoEditorBase::OnCollectedDataTypeChanged);
        AttachFields();
    }
    CVHRadioField* kind = nullptr;
};

// A document that carries the information and the numbering as members and shows one of two pages
// for them. The flag defaultsPage is read when the editors are created, so it has to be set before
// the container is built.
class SampleDocument : public TestObject {
public:
    using TestObject::TestObject;
    // The new editor is not kept here: it is handed the container, where the tests find it as the
    // first entry of GetEditors().
    int CreateEditors(CContainer* container) override {
        if (defaultsPage)
            new SampleIDEditor(res::IDD_TEST_SAMPLE_DEFAULTS, &numbering, &info, container);
        else
            new InfoPage(container, &info);
        return 1;
    }
    TestInfo info{this};
    NewSampleIDControl numbering{this};
    bool defaultsPage = false;
};

// Another holder of the sample's file: its status answer and its say on a status change.
class Holder : public CBaseVHI {
public:
    // The status word is filled in whatever the answer is. That lets a case put the word 8 next to
    // VHI_NOT_CONCERNED and show that the word does not count then.
    EVHIResponse QueryFileStatus(const SFileKey&, std::uint16_t& status) override {
        status = statusWord;
        return statusAnswer;
    }
    // The status is noted before the answer is given, so a change that this holder refuses is
    // recorded as well.
    EVHIResponse OnFileStatusChanged(const SFileKey&, std::uint16_t status) override {
        announced.push_back(status);
        return changeAnswer;
    }
    EVHIResponse statusAnswer = VHI_NOT_CONCERNED;
    std::uint16_t statusWord = 0;
    EVHIResponse changeAnswer = VHI_HANDLED;
    std::vector<std::uint16_t> announced;
};

class SampleEditorsTest : public ContainerWindowTest {
protected:
    SampleEditorsTest() : ContainerWindowTest({0, 0, 900, 700}) {}
    // The holder is a member of the fixture and the hub knows it by address, so it has to be
    // detached before the fixture is destroyed. The window is closed before that.
    void TearDown() override {
        container.reset();
        if (CVHIHub* hub = CVHIHub::GetInstance()) hub->DetachAll(&holder);
        ContainerWindowTest::TearDown();
    }

    // Opens the sample's window; `prepare` sets the data before the page is made.
    SampleDocument* Open(bool defaultsPage, const std::function<void(SampleDocument&)>& prepare = {},
                         const std::string& name = "s.SMP") {
        const auto p = MakeDocument(name, {{300, "stored"}});
        auto* doc = new SampleDocument(300, Spec(p), VHI_EXCLUSIVE);
        // The order counts: Reset comes before `prepare`, or it would undo what `prepare` sets,
        // and both come before the container, which builds the page from the data. The container
        // is made as the owner of the document, so the returned pointer is good until the
        // container is reset.
        doc->Reload();
        doc->info.Reset();
        doc->numbering.Reset();
        doc->defaultsPage = defaultsPage;
        if (prepare) prepare(*doc);
        container = std::make_unique<CContainer>(doc, true);
        EXPECT_TRUE(container->CreateChildFrame({0, 0, 520, 600}));
        ui::test::ProcessPending();
        return doc;
    }
    ui::Window* Item(int id) const { return container->GetEditors().at(0)->GetWindow()->GetDlgItem(id); }
    bool Visible(int id) const { return Item(id)->IsWindowVisible(); }
    bool Enabled(int id) const { return Item(id)->IsWindowEnabled(); }
    CStr Text(int id) const { return CStr(Item(id)->GetWindowText()); }
    // The cast is unchecked and fits a window opened with defaultsPage false; the other page is a
    // SampleIDEditor.
    InfoPage& Page() const { return *static_cast<InfoPage*>(container->GetEditors().at(0)); }

    // Mass texts such as "0.2500" depend on the units and the decimal sign, so both are held for
    // the length of a test.
    ScopedUnitChoices units;
    LocaleScope locale{"C"};
    Holder holder;
};

TEST_F(SampleEditorsTest, HiddenUserFieldThreeHidesItsControlsAndTheLabelsShow) {
    Open(false, [](SampleDocument& d) {
        d.info.userField3Hidden = 1;
        d.info.userLabel[1] = u"Batch";
        d.info.userLabel[2] = u"Analyst";
    });
    EXPECT_FALSE(Visible(1056));
    EXPECT_FALSE(Visible(1066));
    EXPECT_TRUE(Visible(1031));
    EXPECT_TRUE(Visible(1043));
    EXPECT_FALSE(Visible(503));
    EXPECT_FALSE(Visible(504));
    // Label 1 is shown by control 1000 and label 2 by control 1031.
    EXPECT_EQ(Text(1000), CStr(u"Batch"));
    EXPECT_EQ(Text(1031), CStr(u"Analyst"));
}

TEST_F(SampleEditorsTest, TheDefaultsPageDisablesFieldThreeWhileItsBoxIsChecked) {
    // On this page the controls of a hidden field stay in place and are disabled, unlike on the
    // information page, where they disappear.
    auto* doc = Open(true, [](SampleDocument& d) { d.info.userField3Hidden = 1; });
    EXPECT_FALSE(Enabled(1056));
    EXPECT_FALSE(Enabled(1066));
    EXPECT_TRUE(Enabled(1031));
    EXPECT_TRUE(Enabled(1164));
    // The box starts checked because userField3Hidden is 1. One click clears it, writes 0 to the
    // data at once and enables both controls of field three.
    ui::test::Click(Item(1167)->GetHandle());
    EXPECT_EQ(doc->info.userField3Hidden, 0);
    EXPECT_TRUE(Enabled(1056));
    EXPECT_TRUE(Enabled(1066));
    // The box for field two starts unchecked, so here one click disables its controls 1031 and
    // 1043.
    ui::test::Click(Item(1166)->GetHandle());
    EXPECT_FALSE(Enabled(1031));
    EXPECT_FALSE(Enabled(1043));
}

TEST_F(SampleEditorsTest, TheDataKindChangeAsksUnlessTheFileIsHeldMeasuredAndRefusalsRestore) {
    const CStr ask(res::IDS_ASK_DATA_KIND_CHANGE);
    const CStr refused(res::IDS_DATA_KIND_CHANGE_REFUSED);
    // In these rows just a handled status query with the word 8 skips the question; the word 4 or
    // VHI_NOT_CONCERNED leads to it. A no ends the change before the holders hear of it. Otherwise
    // they are told, and a VHI_REFUSE brings the refusal message and Measured back.
    struct Case {
        const char* name;
        EVHIResponse statusAnswer;
        std::uint16_t statusWord;
        std::deque<SLogAnswer> answers;
        EVHIResponse changeAnswer;
        std::vector<CStr> shown;
        std::int16_t kind;
        bool announced;  // as status 4, entered data
    };
    const Case cases[] = {
        {"held measured", VHI_HANDLED, 8, {}, VHI_HANDLED, {}, Entered, true},
        {"held for analysis, yes", VHI_HANDLED, 4, {kAnswerFirst}, VHI_HANDLED, {ask}, Entered, true},
        {"not held, no", VHI_NOT_CONCERNED, 8, {kAnswerSecond}, VHI_HANDLED, {ask}, Measured, false},
        {"held measured, a holder refuses", VHI_HANDLED, 8, {}, VHI_REFUSE, {refused}, Measured, true},
        {"not held, yes, a holder refuses", VHI_NOT_CONCERNED, 0, {kAnswerFirst}, VHI_REFUSE, {ask, refused}, Measured, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row works on a file of its own, kind0.SMP, kind1.SMP and so on, so nothing carries
        // over from the row before.
        auto* doc = Open(false, {}, "kind" + std::to_string(n++) + ".SMP");
        // Attached once the document has its file open, so the holder has no say in the opening.
        CVHIHub::GetInstance()->AttachFile(&holder, 0, doc->info.GetFileSpec(), VHI_NORMAL);
        holder.statusAnswer = c.statusAnswer;
        holder.statusWord = c.statusWord;
        holder.changeAnswer = c.changeAnswer;
        // What was recorded while the window opened is dropped, so the comparisons below see the
        // effect of the click alone.
        holder.announced.clear();
        shown.clear();
        answers = c.answers;

        ui::test::Click(Item(1091)->GetHandle());
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(doc->info.collectedDataType, c.kind);
        const int checked = c.kind == Entered ? 1091 : 1090;
        // The button is read from the window too, since a refusal has to put back both the stored
        // value and what the user sees.
        EXPECT_EQ(ui::SendMessage(Item(checked)->GetHandle(), ui::BM_GETCHECK), ui::BST_CHECKED);
        EXPECT_EQ(holder.announced, c.announced ? std::vector<std::uint16_t>{4} : std::vector<std::uint16_t>{});

        // One holder serves the whole table, so it lets go of this file before the next row
        // attaches it to another.
        CVHIHub::GetInstance()->DetachAll(&holder);
        container.reset();
        ui::test::ProcessPending();
    }
}

TEST_F(SampleEditorsTest, TareAndGrossOnTheInformationPage) {
    auto* doc = Open(false, [](SampleDocument& d) {
        // The mass type is chosen before the page exists, so the page comes up with tare and gross
        // to type into.
        d.info.massInfo.massType = CSampleMass::TareAndGross;
        d.info.userLabel[1] = u"Description";
        d.info.userValue[1] = u"Alumina, lot 7";
        d.info.notes = u"Degassed for 12 h at 300 C.";
    });
    using Mass = CMassFieldsSubEditor;
    ui::test::Type(Item(Mass::kTare)->GetHandle(), u"10.0000");
    ui::test::Type(Item(Mass::kGross)->GetHandle(), u"10.2500");
    // Moving the focus to 1012 commits the gross. The net is then 10.2500 - 10.0000 = 0.25, shown
    // with four decimals in the net field and in its copy.
    ui::test::Focus(Item(1012)->GetHandle());
    EXPECT_NEAR(doc->info.massInfo.sampleMass.Get(), 0.25, 1e-12);
    EXPECT_EQ(Text(Mass::kNetMass), CStr(u"0.2500"));
    EXPECT_EQ(Text(Mass::kMassCopy), CStr(u"0.2500"));
    EXPECT_FALSE(Page().HasErrors());

    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / "SampleInformationEditor.png";
    // An earlier picture is removed first, so a grab that fails cannot leave an old one that looks
    // new.
    std::filesystem::remove(path);
    ASSERT_TRUE(ui::test::GrabFramedPng(container->GetHandle(), path.string()));

    // A gross below the tare's limits holds an error in the sub-editor: the page reports it.
    ui::test::Type(Item(Mass::kGross)->GetHandle(), u"1000");
    ui::test::Focus(Item(1012)->GetHandle());
    EXPECT_TRUE(Page().HasErrors());
}

TEST_F(SampleEditorsTest, AMethodTheInformationCannotTakeOverIsReportedWithItsPath) {
    auto* doc = Open(false, [](SampleDocument& d) { d.info.userValue[1] = u"kept"; });
    // Messages from opening the window are dropped, so the single entry expected below comes from
    // ApplyMethodFile.
    recorded.clear();
    const CFileSpec method(CStr::FromUtf8((dir / "BET.MTH").string()));
    Page().ApplyMethodFile(method);  // the owner here is no sample
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_NE(recorded[0].Str().find(method.GetFullPath().Str()), std::u16string::npos);
    // A method that was not taken over must leave no trace: the page is not marked as modified,
    // and control and data keep the earlier value.
    EXPECT_FALSE(Page().IsModified());
    EXPECT_EQ(Text(1012), CStr(u"kept"));
    EXPECT_EQ(doc->info.userValue[1], CStr(u"kept"));
}

// The combo is tested in a plain dialog, without a document or a container, so a scratch folder
// and the running application are enough.
class MethodComboTest : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        ui::Application::Instance();
    }
    void TearDown() override {
        ui::test::ProcessPending();
        ScratchFolder::TearDown();
    }
    ui::test::ModalScript script{ui::test::FailTest};
};

TEST_F(MethodComboTest, WithoutAFolderItOffersTheTemplateLineAndABrowseThatKeepsTheDescription) {
    // Declared before the dialog and therefore destroyed after it, so the text outlives the combo
    // that is bound to it.
    CStr description(u"BET method");
    CMethodCombo* combo = nullptr;
    RecordingDialog d(res::IDD_TEST_SAMPLE_INFO, [&](RecordingDialog& dialog) {
        combo = dialog.AddTypedField(new CMethodCombo(1169, description, 300, u"Dravelin"));
    });
    ASSERT_TRUE(d.Open());
    // The bound description first (no file has it), the template line, the browse entry.
    ASSERT_EQ(combo->SendMessage(ui::CB_GETCOUNT), 3);
    EXPECT_EQ(combo->GetItemText(0), CStr(u"BET method"));
    // The two fixed lines come from the string resources 1833 and 2840.
    EXPECT_EQ(combo->GetItemText(1), CStr(1833u));
    EXPECT_EQ(combo->GetItemText(2), CStr(2840u));
    EXPECT_EQ(combo->GetCurSel(), 0);

    // No file selector here: the browse is cancelled and the line comes back.
    ui::test::SelectItem(d.Item(1169), 2);
    CFileSpec chosen;
    // The line that is selected again stands for no file, so none is reported, and the text of the
    // browse entry has not ended up in the description.
    EXPECT_FALSE(combo->GetSelectedFile(chosen));
    EXPECT_EQ(combo->GetCurSel(), 0);
    EXPECT_EQ(description, CStr(u"BET method"));
}

} // namespace
