// The backfill page in a document window on both layouts: the gas list's case rules, question
// 6792 when the backfill is switched off (No puts it back), the static following the terminal
// switch, the adsorptive selector with status bit 2, the lock masks and Cancel.

#include "editor/tests/ContainerTestSupport.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/CGasAdsAnalysisBackf.h"
#include "conditions/editors/CGasAdsAnalysisBackfEditor.h"
#include "datafiles/CBaseVHI.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/CVHIHub.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/lists/AdsorptiveFileCache.h"
#include "editor/lists/CLocalAdsorptiveCombo.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "resources/ids/ConditionsEditors.h"

namespace {

// The smallest document that can show the page. adsorptive is declared before section because the
// section is given its address: it is built first and destroyed last.
class BackfDocument : public TestObject {
public:
    BackfDocument(const CFileSpec& spec, int templateId)
        : TestObject(300, spec, VHI_NORMAL), adsorptive(this, u"N2"), section(this, &adsorptive), templateId(templateId) {}
    // page stays null until the container asks for the editors, so it may be used only after
    // Open() has built the window.
    int CreateEditors(CContainer* container) override {
        page = new CGasAdsAnalysisBackfEditor(templateId, &section, container);
        return 1;
    }
    CTermBackfillAdsorptiveData adsorptive;
    CGasAdsAnalysisBackf section;
    int templateId;
    CGasAdsAnalysisBackfEditor* page = nullptr;
};

// Answers each status query with the preset response and word, whatever file is asked about. Tests
// set both before Open() so that they are in force while the page is built.
class BackfStatusHolder : public CBaseVHI {
public:
    EVHIResponse QueryFileStatus(const SFileKey&, std::uint16_t& status) override {
        status = word;
        return answer;
    }
    EVHIResponse answer = VHI_NOT_CONCERNED;
    std::uint16_t word = 0;
};

class BackfEditorTest : public ContainerWindowTest {
protected:
    // holder_ is a member and dies after TearDown(), so it is detached first; the hub would
    // otherwise still refer to a destroyed object.
    void TearDown() override {
        if (CVHIHub* hub = CVHIHub::GetInstance()) hub->DetachAll(&holder_);
        ContainerWindowTest::TearDown();
    }
    // Builds a new document, feature set and window on each call and returns its page. A page from
    // an earlier call, and whatever was reached through it, must not be used afterwards.
    CGasAdsAnalysisBackfEditor& Open(int templateId, std::initializer_list<std::int32_t> features = {},
                                     const CStr& gas = CStr(u"N2")) {
        auto set = std::make_shared<CSubsetOptions>();
        for (std::int32_t id : features) set->options[id] = 1;
        // The counter goes up once per call, here; the file name below uses the same number, so
        // neither name repeats within a test.
        const CStr name = CStr::FromUtf8("backf" + std::to_string(++docs_));
        RegisterSubsetOptions(name, set);
        const auto p = MakeDocument("backf" + std::to_string(docs_), {{300, "stored"}});
        if (CVHIHub* hub = CVHIHub::GetInstance()) {
            // Detaching first leaves the holder attached to the current file alone, however often
            // a test calls Open().
            hub->DetachAll(&holder_);
            hub->AttachFile(&holder_, 0, Spec(p), VHI_NORMAL);
        }
        doc_ = new BackfDocument(Spec(p), templateId);
        // The features and the gas must be in the document before the container builds the page,
        // since the layout tests expect the page to reflect them from the start.
        doc_->SetFeatureSetByName(name);
        doc_->section.m_gasName = gas;
        // The old container goes first; assigning alone would construct the new one while the old
        // one still existed.
        container.reset();
        container = std::make_unique<CContainer>(doc_, true);
        EXPECT_TRUE(container->CreateChildFrame({20, 20, 620, 420}));
        ui::test::ProcessPending();
        return *doc_->page;
    }
    ui::Window* Item(int id) const { return doc_->page->GetWindow()->GetDlgItem(id); }
    // Asks the control itself for its lines, in display order, so a wrong order fails the
    // comparison as well as a wrong text.
    static std::vector<CStr> Lines(CVHComboBoxTypedField<int>& combo) {
        std::vector<CStr> lines;
        const auto n = static_cast<int>(combo.SendMessage(ui::CB_GETCOUNT));
        for (int i = 0; i < n; ++i) lines.push_back(combo.GetItemText(i));
        return lines;
    }
    static SAdsorptiveFileRecord Gas(const char16_t* mnemonic) {
        SAdsorptiveFileRecord r;
        r.mnemonic = mnemonic;
        return r;
    }

    BackfStatusHolder holder_;
    BackfDocument* doc_ = nullptr;
    int docs_ = 0;
};

TEST_F(BackfEditorTest, TheGasListIgnoresLetterCase) {
    struct Case {
        const char* name;
        const char16_t* stored;
        std::vector<SAdsorptiveFileRecord> files;
        std::vector<CStr> lines;
        int selected;
    };
    // In the last case six files add only two lines: "ar" repeats "Ar", the empty name is skipped,
    // "n2" matches the stored N2 and "HE" matches He. That leaves He, N2, Ar, Kr with the stored
    // gas at index 1.
    const Case cases[] = {
        {"helium first, then the stored name", u"N2", {}, {CStr(u"He"), CStr(u"N2")}, 1},
        {"a stored \"he\" adds no second line", u"he", {}, {CStr(u"He")}, 0},
        {"short names once, as the first file spells them", u"N2",
         {Gas(u"Ar"), Gas(u"ar"), Gas(u""), Gas(u"n2"), Gas(u"HE"), Gas(u"Kr")},
         {CStr(u"He"), CStr(u"N2"), CStr(u"Ar"), CStr(u"Kr")}, 1},
    };
    for (const Case& c : cases) {
        CGasAdsAnalysisBackfEditor& page = Open(res::IDD_BACKFILL, {}, CStr(c.stored));
        ASSERT_NE(page.GetGasField(), nullptr);
        EXPECT_EQ(page.GetSelector(), nullptr);
        page.FillBackfillGasList(c.files);
        EXPECT_EQ(Lines(*page.GetGasField()), c.lines) << c.name;
        EXPECT_EQ(page.GetGasField()->GetCurSel(), c.selected) << c.name;
    }
    // Choosing the first line stores "He" as written there.
    CGasAdsAnalysisBackfEditor& page = Open(res::IDD_BACKFILL, {}, CStr(u"he"));
    // The stored "he" adds no line, so the list is He, Ar and index 1 is Ar.
    page.FillBackfillGasList({Gas(u"Ar")});
    ui::test::SelectItem(Item(res::IDC_BACKFILL_GAS)->GetHandle(), 1);
    EXPECT_EQ(doc_->section.m_gasName, CStr(u"Ar"));
    ui::test::SelectItem(Item(res::IDC_BACKFILL_GAS)->GetHandle(), 0);
    EXPECT_EQ(doc_->section.m_gasName, CStr(u"He"));
}

TEST_F(BackfEditorTest, SwitchingTheBackfillOffAsksAndNoPutsItBack) {
    CGasAdsAnalysisBackfEditor& page = Open(res::IDD_BACKFILL);
    EXPECT_EQ(page.GetFirstFocusField(), page.GetBackfillField());
    EXPECT_EQ(page.GetLockMask(), 7u);
    // The second answer is the No of the question.
    answers = {kAnswerSecond};
    // Emptied so that the counts below cover only the questions of this test's clicks.
    shown.clear();
    ui::test::Click(Item(res::IDC_BACKFILL)->GetHandle());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], CStr(res::IDS_BACKFILL_SWITCH_OFF));
    // After No both the stored value and the check mark must be back; checking one alone would
    // miss a page out of step with its data.
    EXPECT_EQ(doc_->section.m_backfill, 1);
    EXPECT_EQ(Item(res::IDC_BACKFILL)->SendMessage(ui::BM_GETCHECK), ui::BST_CHECKED);
    answers = {kAnswerFirst};
    ui::test::Click(Item(res::IDC_BACKFILL)->GetHandle());
    EXPECT_EQ(doc_->section.m_backfill, 0);
    // Switching it on again asks nothing.
    ui::test::Click(Item(res::IDC_BACKFILL)->GetHandle());
    EXPECT_EQ(doc_->section.m_backfill, 1);
    // Two switch-offs gave two questions, and the click between off and on added none.
    EXPECT_EQ(shown.size(), 2u);
    // The gas label follows the terminal switch.
    EXPECT_TRUE(Item(res::IDC_BACKFILL_GAS_LABEL)->IsWindowEnabled());
    ui::test::Click(Item(res::IDC_TERMINAL_BACKFILL)->GetHandle());
    EXPECT_EQ(doc_->section.m_terminalBackfill, 0);
    EXPECT_FALSE(Item(res::IDC_BACKFILL_GAS_LABEL)->IsWindowEnabled());
}

TEST_F(BackfEditorTest, TheSelectorFollowsTheTerminalSwitchUnlessStatusBit2) {
    struct Case {
        const char* name;
        EVHIResponse answer;
        std::uint16_t word;
        bool follows;
    };
    // No answer counts like a set bit: the selector follows only when the query was handled and
    // the bit with value 2 is clear.
    const Case cases[] = {
        {"answered, bit 2 clear", VHI_HANDLED, 0, true},
        {"answered, bit 2 set", VHI_HANDLED, 2, false},
        {"no answer", VHI_NOT_CONCERNED, 0, false},
    };
    for (const Case& c : cases) {
        holder_.answer = c.answer;
        holder_.word = c.word;
        CGasAdsAnalysisBackfEditor& page = Open(res::IDD_BACKFILL_ADSORPTIVE, {8206});
        ASSERT_NE(page.GetSelector(), nullptr) << c.name;
        // This layout has the selector in place of the backfill switch and the gas list, which
        // also changes the lock mask from 7 to 5.
        EXPECT_EQ(page.GetBackfillField(), nullptr);
        EXPECT_EQ(page.GetGasField(), nullptr);
        EXPECT_EQ(page.GetLockMask(), 5u);
        EXPECT_TRUE(page.GetSelector()->GetResetCompressibility());
        // Without 8196 only the files every product offers are listed.
        ASSERT_EQ(page.GetSelector()->GetAttributeFilters().size(), 1u);
        // Enabled by hand so that the result depends on the click alone and not on the state in
        // which the page opened.
        page.GetSelector()->Enable(true);
        ui::test::Click(Item(res::IDC_TERMINAL_BACKFILL)->GetHandle());
        EXPECT_EQ(doc_->section.m_terminalBackfill, 0);
        // The click switches the terminal backfill off, so a selector that follows is disabled and
        // any other stays enabled.
        EXPECT_EQ(page.GetSelector()->IsEnabled(), !c.follows) << c.name;
    }
    // With 8196 no filter.
    holder_.answer = VHI_NOT_CONCERNED;
    CGasAdsAnalysisBackfEditor& all = Open(res::IDD_BACKFILL_ADSORPTIVE, {8196});
    EXPECT_TRUE(all.GetSelector()->GetAttributeFilters().empty());
}

TEST_F(BackfEditorTest, CancelPutsTheSectionBack) {
    CGasAdsAnalysisBackfEditor& page = Open(res::IDD_BACKFILL);
    page.FillBackfillGasList({Gas(u"Ar")});
    // The list is He, N2, Ar, so index 2 is Ar.
    ui::test::SelectItem(Item(res::IDC_BACKFILL_GAS)->GetHandle(), 2);
    ui::test::Click(Item(res::IDC_TERMINAL_BACKFILL)->GetHandle());
    EXPECT_EQ(doc_->section.m_gasName, CStr(u"Ar"));
    // Both edits are already in the section at this point; restoring must bring back the values it
    // had when the page opened, N2 and 1.
    page.RestoreTrackedData();
    EXPECT_EQ(doc_->section.m_gasName, CStr(u"N2"));
    EXPECT_EQ(doc_->section.m_terminalBackfill, 1);
}

} // namespace
