// The collection free-space page in a document window: a run sample without both measured
// values leaves the measured types, the type buttons by the measured flags and the analysis
// type-1 flag, the measured texts (dashes without a value), the cold factor of template 5462,
// the non-ideality source with message 6621 and the owner told, the system labels widened once,
// and the interactive editor's buttons and accessors.

#include "editor/tests/ContainerTestSupport.h"

#include "conditions/CGasCollFreespace.h"
#include "conditions/IGasCollOwner.h"
#include "conditions/editors/CGasCollFreespaceEditor.h"
#include "datafiles/CBaseVHI.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/CVHIHub.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "foundation/CUnitSelection.h"
#include "foundation/tests/LocaleScope.h"
#include "platform/sys/ProgramFolder.h"
#include "resources/ids/ConditionsEditors.h"
#include "sample/CSampleTubeData.h"

#include <filesystem>

namespace {

// Drives the collection free-space page, with a document that is also the owner the page consults
// about labels, files and measured values. Open resets the section, lets the test's prepare
// function change the section and the owner's answers, and then creates the container, which calls
// CreateEditors. That order matters because the page settles its template, starting type, labels
// and visible controls from this state as it is built. The tests then work the controls and check
// the section, the owner's record of what it was told and the messages collected in shown.
class CollDocument : public TestObject, public IGasCollOwner {
public:
    explicit CollDocument(const CFileSpec& spec) : TestObject(300, spec, VHI_NORMAL), section(this) {}
    int CreateEditors(CContainer* container) override {
        page = new CGasCollFreespaceEditor(&section, container);
        return 1;
    }
    const CGasCompressibilityBase* GetActiveCompressibility() const override { return nullptr; }
    bool IsFluidLibraryDataKind() const override { return false; }
    bool UsesSystemFreeSpaceLabels() const override { return systemLabels; }
    // Hands out the address of the option itself, so the page's file check box can change it
    // directly. GetNonIdealityFileName reads the same field and gives a name only while it is
    // nonzero.
    std::int16_t* GetNonIdealityFileOption() override { return &fileOption; }
    CStr GetNonIdealityFileName() const override { return fileOption ? CStr(u"N2.ADP") : CStr(); }
    bool RequiresFileNonIdeality() const override { return requiresFile; }
    void SetUsesEnteredNonIdeality(bool on) override { usesEntered = on ? 1 : 0; }
    bool AllowsMeasuredFreeSpace() const override { return allowsMeasured; }

    CGasCollFreespace section;
    CGasCollFreespaceEditor* page = nullptr;
    bool systemLabels = false;
    bool requiresFile = false;
    bool allowsMeasured = true;
    std::int16_t fileOption = 0;
    // Starts at -1 so that a test can tell an owner that was not told anything from one told false
    // (0) or true (1).
    int usesEntered = -1;
};

class CollStatusHolder : public CBaseVHI {
public:
    // The word is filled in whatever the answer is, which lets a case pair a run status with
    // VHI_NOT_CONCERNED.
    EVHIResponse QueryFileStatus(const SFileKey&, std::uint16_t& status) override {
        status = word;
        return answer;
    }
    EVHIResponse answer = VHI_NOT_CONCERNED;
    std::uint16_t word = 0;
};

class CollEditorTest : public ContainerWindowTest {
protected:
    // The hub holds the address of holder_, so it is detached while the fixture is still alive.
    void TearDown() override {
        if (CVHIHub* hub = CVHIHub::GetInstance()) hub->DetachAll(&holder_);
        ContainerWindowTest::TearDown();
    }
    // `prepare` sets the section and the owner's answers before the page is made.
    CGasCollFreespaceEditor& Open(std::initializer_list<std::int32_t> features,
                                  const std::function<void(CollDocument&)>& prepare = {}) {
        auto set = std::make_shared<CSubsetOptions>();
        for (std::int32_t id : features) set->options[id] = 1;
        const CStr name = CStr::FromUtf8("coll" + std::to_string(++docs_));
        RegisterSubsetOptions(name, set);
        const auto p = MakeDocument("coll" + std::to_string(docs_), {{300, "stored"}});
        if (CVHIHub* hub = CVHIHub::GetInstance()) {
            // Keeps the holder on the current file only; otherwise it would stay attached to the
            // file of every earlier case.
            hub->DetachAll(&holder_);
            hub->AttachFile(&holder_, 0, Spec(p), VHI_NORMAL);
        }
        doc_ = new CollDocument(Spec(p));
        doc_->SetFeatureSetByName(name);
        // Reset comes before prepare, or it would wipe out the values the test sets.
        doc_->section.Reset();
        // An empty std::function tests false, so a test that is content with the defaults can
        // leave it out.
        if (prepare) prepare(*doc_);
        container.reset();
        container = std::make_unique<CContainer>(doc_, true);
        EXPECT_TRUE(container->CreateChildFrame({20, 20, 700, 520}));
        ui::test::ProcessPending();
        return *doc_->page;
    }
    ui::Window* Item(int id) const { return doc_->page->GetWindow()->GetDlgItem(id); }
    bool Shown(int id) const { return Item(id) && Item(id)->IsWindowVisible(); }
    // Independent of Shown: a hidden button can still be enabled, so the tests ask both. Either
    // one gives false for an id that is not in the template.
    bool Enabled(int id) const { return Item(id) && Item(id)->IsWindowEnabled(); }
    std::u16string Text(int id) const { return Item(id)->GetWindowText(); }

    CollStatusHolder holder_;
    CollDocument* doc_ = nullptr;
    ScopedUnitChoices units_;
    LocaleScope locale_{"en_US.UTF-8"};
    int docs_ = 0;
};

TEST_F(CollEditorTest, ARunSampleWithoutBothMeasuredValuesLeavesTheMeasuredTypes) {
    struct Case {
        const char* name;
        EVHIResponse answer;
        std::uint16_t status;
        std::uint16_t type;
        std::int16_t warm, cold;
        std::uint16_t after;
    };
    // Only an answered status of 1 counts as a run. Then types 0 and 1 need both measured flags,
    // and with one or none the type becomes 2: warm 1 and cold 0 turn type 0 into 2, while 1 and 1
    // keep it. Type 4 does not depend on the flags and stays.
    const Case cases[] = {
        {"run, type 0, one measured", VHI_HANDLED, 1, 0, 1, 0, 2},
        {"run, type 1, none measured", VHI_HANDLED, 1, 1, 0, 0, 2},
        {"run, both measured", VHI_HANDLED, 1, 0, 1, 1, 0},
        {"status 3 is not a run", VHI_HANDLED, 3, 0, 0, 0, 0},
        {"no answer", VHI_NOT_CONCERNED, 1, 0, 0, 0, 0},
        {"run, type 4 stays", VHI_HANDLED, 1, 4, 0, 0, 4},
    };
    for (const Case& c : cases) {
        holder_.answer = c.answer;
        holder_.word = c.status;
        Open({}, [&](CollDocument& d) {
            d.section.m_type = static_cast<EnumFreeSpaceType>(c.type);
            d.section.m_warmMeasured = c.warm;
            d.section.m_coldMeasured = c.cold;
        });
        EXPECT_EQ(doc_->section.m_type, c.after) << c.name;
    }
}

TEST_F(CollEditorTest, TypeButtonsFollowTheMeasuredFlagsTheType1FlagAndTheTube) {
    // Declared outside the loop because the section is handed its address; it has to outlive the
    // documents that the cases open.
    CSampleTubeData tube(nullptr);
    struct Case {
        const char* name;
        bool both;
        bool type1;
        bool tube;
    };
    for (const Case c : {Case{"both, not type 1", true, false, false}, Case{"both, type 1", true, true, true},
                         Case{"none, not type 1", false, false, true}}) {
        CGasCollFreespaceEditor& page = Open({}, [&](CollDocument& d) {
            d.section.m_warmMeasured = d.section.m_coldMeasured = c.both ? 1 : 0;
            d.section.SetFromAnalysisConditions(c.type1 ? 1 : 2, 40.0, 15.0, 0.0, 0.0);
            // Set after SetFromAnalysisConditions, so that the value the text check looks for is
            // the last one written.
            d.section.m_measuredCold.Set(44.5);
            // Both flags are set again after the call, so the type-1 case has them at 1 whatever
            // the call did to them.
            if (c.type1) d.section.m_warmMeasured = d.section.m_coldMeasured = 1;
            if (c.tube) d.section.AttachSampleTube(&tube);
        });
        ASSERT_NE(page.GetTypeField(), nullptr);
        // Buttons 100 and 101 stand in for each other: the type-1 flag decides which one is shown,
        // and the measured flags decide whether that one is enabled. In the last case 100 is
        // visible but disabled.
        EXPECT_EQ(Shown(100), !c.type1) << c.name;
        EXPECT_EQ(Shown(101), c.type1) << c.name;
        EXPECT_EQ(Enabled(100), c.both && !c.type1) << c.name;
        EXPECT_EQ(Enabled(101), c.both && c.type1) << c.name;
        EXPECT_FALSE(Shown(103)) << c.name;
        EXPECT_FALSE(Enabled(103)) << c.name;
        // Button 104 depends on the attached tube alone: the first case has both values measured
        // but no tube, and it stays disabled.
        EXPECT_EQ(Enabled(104), c.tube) << c.name;
        EXPECT_EQ(Item(107), nullptr);  // five types outside template 5462
        // The measured texts: the value with its unit, or the dashes.
        if (c.both) {
            EXPECT_NE(Text(res::IDC_CFS_MEASURED_COLD).find(u"44.5000"), std::u16string::npos) << c.name;
        } else {
            // The section holds 44.5 here as well; it is the cleared flags, not a missing number,
            // that bring up the dashes.
            EXPECT_EQ(Text(res::IDC_CFS_MEASURED_COLD), u"Measured cold free space:     ---  ") << c.name;
        }
    }
    // The entered values while type 2 is chosen; a change refreshes the measured texts.
    CGasCollFreespaceEditor& page = Open({});
    EXPECT_EQ(doc_->section.m_type, FreeSpaceEntered);
    EXPECT_TRUE(page.GetWarmField()->IsEnabled());
    ui::test::Focus(Item(res::IDC_CFS_WARM)->GetHandle());
    Item(res::IDC_CFS_WARM)->SetWindowText(u"17.25");
    // The accessor reads what is in the edit field, so it already gives 17.25 although the section
    // receives it only when the focus moves to the cold field.
    EXPECT_DOUBLE_EQ(page.GetEnteredWarmValue(), 17.25);  // typed, before it is committed
    ui::test::Focus(Item(res::IDC_CFS_COLD)->GetHandle());
    EXPECT_DOUBLE_EQ(doc_->section.m_enteredWarm.Get(), 17.25);
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(ui::test::GrabFramedPng(container->GetHandle(), (folder / "CollectionFreeSpaceEditor.png").string()));
}

TEST_F(CollEditorTest, Template5462EditsTheColdFactorWithEightTypes) {
    CGasCollFreespaceEditor& page = Open({1031}, [](CollDocument& d) {
        d.section.m_enteredCold.Set(45.0);  // beyond 10: starts at 0
        // Only the cold flag is set, which is enough for the measured cold text to show 3.0000
        // instead of dashes.
        d.section.m_coldMeasured = 1;
        d.section.m_measuredCold.Set(3.0);
    });
    // The document passes no template id; the page picks this one itself because of feature 1031.
    EXPECT_EQ(page.GetTemplateId(), res::IDD_COLL_FREESPACE_NUMBER);
    EXPECT_NE(Item(107), nullptr);
    EXPECT_EQ(Item(res::IDC_CFS_WARM), nullptr);
    EXPECT_EQ(page.GetSourceField(), nullptr);
    EXPECT_EQ(doc_->section.m_enteredCold.Get(), 0.0);
    EXPECT_EQ(page.GetColdField()->GetMaximum(), 10.0);
    EXPECT_EQ(page.GetColdField()->GetMinimum(), -10.0);
    // The measured text alone, not inside message 8186.
    EXPECT_NE(Text(res::IDC_CFS_MEASURED_COLD).find(u"3.0000"), std::u16string::npos);
    EXPECT_EQ(Text(res::IDC_CFS_MEASURED_COLD).find(u"Measured"), std::u16string::npos);
    ui::test::Focus(Item(res::IDC_CFS_COLD)->GetHandle());
    Item(res::IDC_CFS_COLD)->SetWindowText(u"-2.5");
    EXPECT_DOUBLE_EQ(page.GetEnteredColdValue(), -2.5);
    ui::test::Focus(Item(102)->GetHandle());
    EXPECT_DOUBLE_EQ(doc_->section.m_enteredCold.Get(), -2.5);
}

TEST_F(CollEditorTest, NonIdealitySourceAsksTheOwnerAndLabelsWidenOnce) {
    CGasCollFreespaceEditor& page = Open({8209, 8199}, [](CollDocument& d) {
        d.requiresFile = true;
        d.systemLabels = true;
        // Starts on the entered factor, so that clicking the file button is a real change from 1
        // to 0.
        d.section.m_nonIdealitySource = 1;
    });
    EXPECT_TRUE(Shown(res::IDC_CFS_SOURCE_FILE));
    EXPECT_TRUE(page.GetNonIdealityField()->IsEnabled());
    EXPECT_EQ(Text(res::IDC_CFS_WARM_LABEL), u"System warm free space:");
    EXPECT_EQ(Text(res::IDC_CFS_COLD_LABEL), u"System cold free space:");
    // Measured after the page has attached its fields once, so these are the widened sizes that
    // the second attach must not change.
    const int labelWidth = Item(res::IDC_CFS_WARM_LABEL)->GetWindowRect().Width();
    const int fieldLeft = Item(res::IDC_CFS_WARM)->GetWindowRect().left;
    // Choosing the file's factor: message 6621, the owner told, the file's name shown.
    shown.clear();
    ui::test::Click(Item(res::IDC_CFS_SOURCE_FILE)->GetHandle());
    EXPECT_EQ(doc_->section.m_nonIdealitySource, 0);
    // Stops the test here if there is no message, since the next line indexes the list.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], CStr(res::IDS_CFS_FILE_NONIDEALITY));
    // Moves from -1 to 0, which proves that the owner was told and not merely left alone.
    EXPECT_EQ(doc_->usesEntered, 0);
    EXPECT_FALSE(page.GetNonIdealityField()->IsEnabled());
    // This click switches the owner's option on through the pointer it gave out, and the file's
    // name then changes from empty to N2.ADP.
    ui::test::Click(Item(res::IDC_CFS_FILE_OPTION)->GetHandle());
    EXPECT_EQ(Text(res::IDC_CFS_NONIDEALITY_FILE), u"N2.ADP");
    ui::test::Click(Item(res::IDC_CFS_SOURCE_ENTERED)->GetHandle());
    EXPECT_EQ(doc_->usesEntered, 1);
    EXPECT_EQ(shown.size(), 1u);  // no message for the entered factor
    // A second attach widens nothing more.
    page.AttachFields();
    EXPECT_EQ(Item(res::IDC_CFS_WARM_LABEL)->GetWindowRect().Width(), labelWidth);
    // The field's left edge is compared too, since a label widened again could push the field
    // further along.
    EXPECT_EQ(Item(res::IDC_CFS_WARM)->GetWindowRect().left, fieldLeft);

    // Without 8199 the choice and the file controls are hidden; without 8209 also the factor.
    Open({8209});
    EXPECT_FALSE(Shown(res::IDC_CFS_SOURCE_FILE));
    EXPECT_FALSE(Shown(res::IDC_CFS_FILE_OPTION));
    // Feature 8209 alone is enough for the factor, even though the choice of its source is hidden.
    EXPECT_TRUE(Shown(res::IDC_CFS_NONIDEALITY));
    Open({});
    EXPECT_FALSE(Shown(res::IDC_CFS_NONIDEALITY));
    EXPECT_EQ(Text(res::IDC_CFS_WARM_LABEL), u"&Warm free space:");
}

TEST_F(CollEditorTest, TheInteractiveEditorsButtons) {
    for (bool allowed : {true, false}) {
        // Feature 1031 brings the template with eight buttons, which the loop below needs to reach
        // ids 105 to 107.
        CGasCollFreespaceEditor& page = Open({1031}, [&](CollDocument& d) { d.allowsMeasured = allowed; });
        page.EnableInteractiveButtons(true);
        // Indexed by type, 0 to 7. Only type 0 follows the owner's permission; 1, 3 and 6 are
        // disabled and 2, 4, 5 and 7 enabled either way. Type 4 is enabled here although no tube
        // is attached, unlike on the page before this call.
        const bool expected[] = {allowed, false, true, false, true, true, false, true};
        for (int v = 0; v < 8; ++v) EXPECT_EQ(Enabled(100 + v), expected[v]) << v << ' ' << allowed;
    }
}

} // namespace
