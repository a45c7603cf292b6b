// The equilibration page in a document window on both layouts: the method buttons enabling the
// interval or the fixed time, the interval grid with the high-pressure delay that absolute mode
// hides, and the file-state lock (answered, unanswered, refused; mask 7, or 5 with 8206).

#include "editor/tests/ContainerTestSupport.h"

#include "conditions/CGasAdsAnalysisEquil.h"
#include "conditions/editors/CEquilIntTableEditor.h"
#include "conditions/editors/CGasAdsAnalysisEquilEditor.h"
#include "datafiles/CBaseVHI.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/CVHIHub.h"
#include "editor/fields/CFixedNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/grid/CVHGridField.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "foundation/tests/LocaleScope.h"
#include "platform/sys/ProgramFolder.h"
#include "resources/ids/ConditionsEditors.h"

#include <filesystem>

namespace {

// Drives the equilibration page through a container window and reads the results back from the
// section it edits. Open makes a stored file, attaches the status holder to the hub for it, builds
// a document and lets the container call CreateEditors, which makes the page on the document's own
// section. The tests then click and type into the child controls; typed text is read from the
// section once the focus has moved on. The holder's answer and the feature set must be in place
// before Open, since they decide how the page is built.
class EquilDocument : public TestObject {
public:
    EquilDocument(const CFileSpec& spec, int templateId, bool absolute)
        : TestObject(300, spec, VHI_NORMAL), section(this), templateId(templateId), absolute(absolute) {
        // The tests count on the state this leaves: one row with interval 5, a fixed time of 10
        // and a delay of 600.
        section.Reset();
    }
    int CreateEditors(CContainer* container) override {
        page = new CGasAdsAnalysisEquilEditor(templateId, &section, container, absolute);
        return 1;
    }
    CGasAdsAnalysisEquil section;
    int templateId;
    bool absolute;
    CGasAdsAnalysisEquilEditor* page = nullptr;
};

// Another holder of the document's file that answers the status question.
class StatusHolder : public CBaseVHI {
public:
    // Replies alike for every file key. The word is written even with VHI_NOT_CONCERNED, so the
    // asker has to go by the answer before using the word.
    EVHIResponse QueryFileStatus(const SFileKey&, std::uint16_t& status) override {
        status = word;
        return answer;
    }
    EVHIResponse answer = VHI_NOT_CONCERNED;
    std::uint16_t word = 0;
};

class EquilEditorTest : public ContainerWindowTest {
protected:
    // The hub was given the address of holder_, a fixture member, so it must let go of it before
    // the fixture is destroyed.
    void TearDown() override {
        if (CVHIHub* hub = CVHIHub::GetInstance()) hub->DetachAll(&holder_);
        ContainerWindowTest::TearDown();
    }
    // Registers the ids under a name not used before and keeps that name for documents opened
    // later. An empty list is useful too: it replaces the features of an earlier call with none.
    void UseFeatures(std::initializer_list<std::int32_t> on) {
        auto set = std::make_shared<CSubsetOptions>();
        for (std::int32_t id : on) set->options[id] = 1;
        const CStr name = CStr::FromUtf8("equil" + std::to_string(++sets_));
        RegisterSubsetOptions(name, set);
        SelectFeatureSet(name);
        features_ = name;
    }
    CGasAdsAnalysisEquilEditor& Open(int templateId, bool absolute = false) {
        const auto p = MakeDocument("equil" + std::to_string(++docs_), {{300, "stored"}});
        const CFileSpec spec = Spec(p);
        // Attached before the page exists, so that the holder can answer when the status of this
        // file is asked.
        if (CVHIHub* hub = CVHIHub::GetInstance()) hub->AttachFile(&holder_, 0, spec, VHI_NORMAL);
        doc_ = new EquilDocument(spec, templateId, absolute);
        if (!features_.IsEmpty()) doc_->SetFeatureSetByName(features_);
        // Destroys the old container first; the assignment alone would build the new one while the
        // old was still alive. Page references from an earlier Open must not be used after this.
        container.reset();
        container = std::make_unique<CContainer>(doc_, true);
        EXPECT_TRUE(container->CreateChildFrame({20, 20, 620, 480}));
        ui::test::ProcessPending();
        return *doc_->page;
    }
    ui::Window* Item(int id) const { return doc_->page->GetWindow()->GetDlgItem(id); }
    bool Shown(int id) const { return Item(id) && Item(id)->IsWindowVisible(); }

    StatusHolder holder_;
    EquilDocument* doc_ = nullptr;
    ScopedUnitChoices units_;
    LocaleScope locale_{"C"};
    CStr features_;
    int sets_ = 0;
    int docs_ = 0;
};

TEST_F(EquilEditorTest, MethodButtonsEnableTheIntervalOrTheFixedTime) {
    CGasAdsAnalysisEquilEditor& page = Open(res::IDD_EQUIL_METHOD);
    ASSERT_NE(page.GetMethodField(), nullptr);
    ASSERT_NE(page.GetIntervalField(), nullptr);
    ASSERT_NE(page.GetTimeField(), nullptr);
    EXPECT_EQ(page.GetTable(), nullptr);  // the single interval stands in for the grid
    EXPECT_EQ(page.GetFirstFocusField(), page.GetMethodField());
    EXPECT_EQ(page.GetIntervalField()->GetText(), CStr(u"5"));
    EXPECT_EQ(page.GetTimeField()->GetText(), CStr(u"10"));  // the fixed time, not the delay
    EXPECT_TRUE(page.GetIntervalField()->IsEnabled());
    EXPECT_FALSE(page.GetTimeField()->IsEnabled());

    ui::test::Click(Item(res::IDC_EQUIL_METHOD_LAST)->GetHandle());
    EXPECT_EQ(doc_->section.m_method, 3);
    EXPECT_FALSE(page.GetIntervalField()->IsEnabled());
    EXPECT_TRUE(page.GetTimeField()->IsEnabled());
    // The section is read only after the focus has left the edit field, which is when the typed
    // text is committed.
    ui::test::Focus(Item(res::IDC_EQUIL_TIME)->GetHandle());
    Item(res::IDC_EQUIL_TIME)->SetWindowText(u"45");
    ui::test::Focus(Item(res::IDC_EQUIL_METHOD_LAST)->GetHandle());
    EXPECT_EQ(doc_->section.m_fixedTime, 45);
    // On this layout the time field is bound to the fixed time, so typing 45 must leave the delay
    // at 600.
    EXPECT_EQ(doc_->section.m_highPressureDelay, 600);

    ui::test::Click(Item(res::IDC_EQUIL_METHOD_FIRST)->GetHandle());
    EXPECT_TRUE(page.GetIntervalField()->IsEnabled());
    ui::test::Focus(Item(res::IDC_EQUIL_INTERVAL)->GetHandle());
    Item(res::IDC_EQUIL_INTERVAL)->SetWindowText(u"20000");  // above 10000
    // Checked while the text is still being edited; 30 replaces it before the focus moves, so
    // 20000 is not what gets committed.
    EXPECT_EQ(page.GetIntervalField()->GetErrorCode(), CVHField::kNotAcceptable);
    Item(res::IDC_EQUIL_INTERVAL)->SetWindowText(u"30");
    ui::test::Focus(Item(res::IDC_EQUIL_METHOD_FIRST)->GetHandle());
    EXPECT_EQ(doc_->section.m_rows[0].interval, 30);
}

TEST_F(EquilEditorTest, TheGridLayoutEditsTheDelayWhichAbsoluteModeHides) {
    GetUnitSelectionGasPressure()->SelectByLabel(u"mmHg");
    CGasAdsAnalysisEquilEditor& page = Open(res::IDD_EQUIL_TABLE);
    ASSERT_NE(page.GetTable(), nullptr);
    EXPECT_EQ(page.GetIntervalField(), nullptr);
    EXPECT_EQ(page.GetMethodField(), nullptr);
    ASSERT_NE(page.GetTimeField(), nullptr);
    EXPECT_EQ(page.GetTimeField()->GetText(), CStr(u"600"));  // the high-pressure delay
    EXPECT_EQ(Item(res::IDC_EQUIL_TIME_LABEL)->GetWindowText(), u"Delay at high P/Po:");
    CVHGridField& grid = *page.GetTable()->GetGrid();
    EXPECT_EQ(grid.GetItemText(0, 1), u"P/Po");
    EXPECT_EQ(page.GetTable()->GetDataRowCount(), 1);
    EXPECT_TRUE(page.GetTable()->AppendRow());
    // The picture is taken before absolute mode is switched on, so it shows the delay controls. An
    // existing folder is no error for create_directories.
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(ui::test::GrabFramedPng(container->GetHandle(), (folder / "EquilibrationEditor.png").string()));

    page.SetAbsoluteMode(true);
    for (int id : {res::IDC_EQUIL_TIME, res::IDC_EQUIL_TIME_LABEL, res::IDC_EQUIL_TIME_UNIT}) EXPECT_FALSE(Shown(id)) << id;
    EXPECT_TRUE(page.GetTable()->IsAbsoluteMode());
    EXPECT_EQ(grid.GetItemText(0, 1), u"P (mmHg)");
    // One row from the start plus the appended one: changing the mode relabels the column but
    // keeps the rows.
    EXPECT_EQ(page.GetTable()->GetDataRowCount(), 2);
    page.SetAbsoluteMode(false);
    for (int id : {res::IDC_EQUIL_TIME, res::IDC_EQUIL_TIME_LABEL, res::IDC_EQUIL_TIME_UNIT}) EXPECT_TRUE(Shown(id)) << id;
    EXPECT_EQ(grid.GetItemText(0, 1), u"P/Po");

    // Opened in absolute mode, the delay is hidden from the start.
    CGasAdsAnalysisEquilEditor& absolute = Open(res::IDD_EQUIL_TABLE, true);
    EXPECT_TRUE(absolute.GetTable()->IsAbsoluteMode());
    EXPECT_FALSE(Shown(res::IDC_EQUIL_TIME));
}

TEST_F(EquilEditorTest, TheFileStateLocksByTheEditorsMask) {
    struct Case {
        const char* name;
        EVHIResponse answer;
        std::uint16_t word;
        bool feature8206;
        bool locked;      // the fields and the grid
        bool textLocked;  // the unit text, mask 5 always
    };
    // A page is locked when word and mask share a bit: 2 & 7 = 2 locks, 2 & 5 = 0 does not, 4 & 5
    // = 4 locks even the unit text, and an unanswered 8 & 7 = 0 leaves everything enabled.
    const Case cases[] = {
        {"status 2, mask 7", VHI_HANDLED, 2, false, true, false},
        {"status 2, mask 5 with 8206", VHI_HANDLED, 2, true, false, false},
        {"status 4 meets both", VHI_HANDLED, 4, false, true, true},
        {"no answer counts as 8", VHI_NOT_CONCERNED, 0, false, false, false},
    };
    for (const Case& c : cases) {
        // The empty set matters: without it the 8206 of the second case would still apply to the
        // third.
        if (c.feature8206) UseFeatures({8206});
        else UseFeatures({});
        holder_.answer = c.answer;
        holder_.word = c.word;
        CGasAdsAnalysisEquilEditor& page = Open(res::IDD_EQUIL_TABLE);
        // A refused page has no table, and the checks below would then dereference null.
        ASSERT_FALSE(page.IsRefused()) << c.name;
        EXPECT_EQ(page.GetLockMask(), c.feature8206 ? 5u : 7u) << c.name;
        EXPECT_EQ(page.GetTimeField()->IsEnabled(), !c.locked) << c.name;
        EXPECT_EQ(page.GetTable()->IsReadOnly(), c.locked) << c.name;
        EXPECT_EQ(page.FindFieldById(res::IDC_EQUIL_TIME_LABEL)->IsEnabled(), !c.textLocked) << c.name;
        // Open only adds attachments, so each case drops its own file before the next one.
        if (CVHIHub* hub = CVHIHub::GetInstance()) hub->DetachAll(&holder_);
    }
    // A refusal builds nothing.
    holder_.answer = VHI_REFUSE;
    CGasAdsAnalysisEquilEditor& refused = Open(res::IDD_EQUIL_TABLE);
    EXPECT_TRUE(refused.IsRefused());
    EXPECT_FALSE(refused.HasFields());
    EXPECT_EQ(refused.GetTable(), nullptr);
}

} // namespace
