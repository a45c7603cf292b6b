// The analysis conditions editors on real widgets, under the applications' feature sets: the
// editor and section templates each set chooses, one pane per template, the collection type
// closing the other type's panes (with the three answers), the absolute-pressure switch, the
// file notifications, loading other conditions (a failed load changing nothing), the simple
// pages' picker, and the screenshots.

#include "conditions/tests/PoAndTEditorsFixture.h"

#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CPressureData.h"
#include "conditions/editors/CAnlCondNoviceSubEditor.h"
#include "conditions/editors/CEquilIntTableEditor.h"
#include "conditions/editors/CGasAdsAnalysisEquilEditor.h"
#include "conditions/editors/CGasAdsAnalysisCondEditor.h"
#include "conditions/editors/CPTAnalysisCondEditor.h"
#include "conditions/editors/CPTable.h"
#include "datafiles/CFileSubsystem.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/lists/CLocalAdsorptiveCombo.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "foundation/UnitCatalogue.h"
#include "resources/ids/ConditionsEditors.h"
#include "resources/ids/GasCollection.h"
#include "sample/ApplicationFeatureSets.h"

namespace {

// A sample-like document holding the conditions; its page is the one the features choose, or
// the full editor on `fullTemplate`, or a plain page with the simple pages' picker.
class AncDocument : public TestObject {
public:
    enum EPage { kChosen, kFull, kPicker };
    // fullTemplate matters for kFull alone; the other two page kinds ignore it.
    AncDocument(const CFileSpec& spec, EPage kind, int fullTemplate = 0)
        : TestObject(300, spec, VHI_NORMAL), conditions(this), kind(kind), fullTemplate(fullTemplate) {}
    // Returns 1 once a page exists and 0 when the conditions created none, in which case page
    // stays null and Open hands that null to the test.
    int CreateEditors(CContainer* container) override {
        if (kind == kFull) {
            page = new CGasAdsAnalysisCondEditor(fullTemplate, &conditions, container);
        } else if (kind == kPicker) {
            // The conditions put their picker on the page before AttachFields, and the file state
            // is asked for last, when the picker is already there. SimplePagesPicker counts on
            // this order: it expects the combo to be locked as soon as the page opens.
            page = new CVHEditor(res::IDD_ANC_PT, container, &conditions, GetFileSpec());
            conditions.AddNoviceSubEditor(page, res::IDC_ANC_PT_FILE);
            page->AttachFields();
            page->QueryFileStateAndLock(false);
        } else if (conditions.CreateEditors(container)) {
            // CreateEditors tells only whether it worked, so the editor is fetched from the
            // container. This expects the conditions' editor to be the container's first.
            page = container->GetEditors().front();
        }
        return page ? 1 : 0;
    }
    CGasAdsAnalysisCond conditions;
    EPage kind;
    int fullTemplate;
    // Null until CreateEditors has made a page. The document does not delete it.
    CVHEditor* page = nullptr;
};

// Open stores the newest document in anc, and the helpers (Press, PageEnabled, PageVisible) act on
// that document's page. A page pointer kept from before another Open belongs to the earlier
// document.
class AncEditorTest : public PoTEditorTest {
protected:
    // The feature sets are registered here so that the names passed to Open, such as "6191" or
    // "Halvek", can be found when a document is shown.
    void SetUp() override {
        PoTEditorTest::SetUp();
        RegisterApplicationFeatureSets(u"Dravelin");
    }
    // Shows a new sample document and returns its page, or null when none was created. The
    // document is allocated here and handed to Show; the fixture keeps only a plain pointer to it.
    CVHEditor* Open(const char16_t* set, AncDocument::EPage kind = AncDocument::kChosen, int fullTemplate = 0,
                    const std::function<void(CGasAdsAnalysisCond&)>& prepare = {}) {
        // A null set leaves the current choice alone, which is how a test opens a page under the
        // features it has just installed with Features().
        if (set) featureName = set;
        anc = new AncDocument(Spec(NewSample()), kind, fullTemplate);
        // Runs before Show, so the page is created on conditions that already hold the prepared
        // values.
        if (prepare) prepare(anc->conditions);
        Show(anc);
        return anc->page;
    }
    // Null when the features of "6191" lead to something other than the full editor, so callers
    // assert the result before using it.
    CGasAdsAnalysisCondEditor* Full(const std::function<void(CGasAdsAnalysisCond&)>& prepare = {}) {
        return dynamic_cast<CGasAdsAnalysisCondEditor*>(Open(u"6191", AncDocument::kChosen, 0, prepare));
    }
    CPTAnalysisCondEditor* Table(const char16_t* set = u"Dravelin") { return dynamic_cast<CPTAnalysisCondEditor*>(Open(set)); }
    // Null when the form has no such control. PageEnabled and PageVisible then answer false, so a
    // false from them means either a missing control or a disabled or hidden one.
    ui::Window* PageItem(int id) const { return anc->page->GetWindow()->GetDlgItem(id); }
    bool PageEnabled(int id) const { return PageItem(id) && PageItem(id)->IsWindowEnabled(); }
    bool PageVisible(int id) const { return PageItem(id) && PageItem(id)->IsWindowVisible(); }
    // Clicks the real button and works off the pending messages, so a pane it opens is there when
    // Press returns. The ASSERT leaves only this helper: after a missing button the calling test
    // carries on, already marked as failed.
    void Press(int id) {
        ui::Window* w = PageItem(id);
        ASSERT_NE(w, nullptr) << id;
        ui::test::Click(w->GetHandle());
        ui::test::ProcessPending();
    }
    // FindPane gives a negative index when no pane uses the template.
    bool HasPane(int templateId) const { return container->FindPane(templateId) >= 0; }
    CContainer* Pane(int templateId) const { return HasPane(templateId) ? container->GetPaneWnd(container->FindPane(templateId)) : nullptr; }
    // The "*.ANC" folder of the file combos.
    std::filesystem::path AncFolder() const {
        // The folder is looked up through the file type of the pattern, so saved files land where
        // the combos list them and not in a path fixed by the test.
        return std::filesystem::path(files->GetDirectoryForType(FindPatternType(u"*.ANC").kind).ToUtf8());
    }
    // A saved "*.ANC" document with `title` and the switch on.
    std::filesystem::path SaveConditions(const std::string& name, const char16_t* title) {
        const auto path = AncFolder() / name;
        // The folder may not exist yet in a fresh test area; creating one that already exists does
        // no harm.
        std::filesystem::create_directories(path.parent_path());
        CGasAdsAnalysisCond doc(Spec(path), VHI_EXCLUSIVE);
        doc.SetComment(title);
        // Switch on and gas Argon: both differ from what LoadingOtherConditions starts with (0 and
        // Krypton), so a load that skips either one shows.
        doc.m_absolutePressures = 1;
        doc.GetAnalysisAdsorptive().SetName(u"Argon");
        // The empty spec saves the document under the path it was constructed with, which is the
        // path returned to the caller.
        EXPECT_EQ(doc.SaveAs(CFileSpec()), 1);
        return path;
    }
    // An "*.ANC" whose record reads but whose first adsorptive record is damaged.
    std::filesystem::path SaveHalfConditions(const std::string& name, const char16_t* title) {
        const auto path = AncFolder() / name;
        std::filesystem::create_directories(path.parent_path());
        // The file is put together record by record here, because SaveAs on a document would write
        // a complete and readable one.
        CSubsetFile f(Spec(path), Key(path), 2);
        TestObject owner(300, CFileSpec(), 0);
        CGasAdsAnalysisCond half(&owner);
        half.m_title = title;
        // The switch at 1 and FreeSpaceNone differ from the 0 and FreeSpaceMeasured that the open
        // conditions must keep, so a value leaking out of the failed load is visible.
        half.m_absolutePressures = 1;
        half.m_freeSpace.m_type = FreeSpaceNone;
        EXPECT_TRUE(f.WriteSubset(half));
        // A record of a version no reader knows.
        struct NewerRecord : TestObject {
            NewerRecord() : TestObject(334, CFileSpec(), 0) {}
            std::uint8_t GetVersion() const override { return 250; }
        } damaged;
        // Written after the good record, so a load first succeeds in reading the conditions and
        // fails only afterwards. That is the case in which half-applied values could be left
        // behind.
        EXPECT_TRUE(f.WriteSubset(damaged));
        f.SetAttribute(0, u"Dravelin");
        // The title goes into the file's attributes as well as into the record; tests pick the
        // file in the combo by this text.
        f.SetAttribute(4, title);
        EXPECT_TRUE(f.WriteAttributes());
        return path;
    }

    // The file error names the damaged file.
    bool ReportedHalf() const {
        // Searches everything recorded since the test last cleared the list, so a test must clear
        // recorded before the load it wants to judge.
        for (const CStr& entry : recorded)
            if (entry.FindLast(u"half.ANC") >= 0) return true;
        return false;
    }

    // The document of the latest Open, null before the first one. Nothing in the fixture deletes
    // it.
    AncDocument* anc = nullptr;
};

// Every application's editor and the templates its buttons open.
TEST_F(AncEditorTest, EditorAndSectionTemplatesFollowTheFeatureSets) {
    struct Case {
        const char16_t* set;
        int editorTemplate;
        bool full;
        std::vector<std::pair<int, int>> buttons;  // button, template of the pane it opens
        std::vector<int> absent;
    };
    // One button can open different templates: 11512 opens 5217 under "6157", 5030 under "Halvek"
    // and 5222 under "6191". Under "Dravelin" the buttons 11514 and 11507 must not be visible at
    // all.
    const Case cases[] = {
        {u"Dravelin", 5466, false,
         {{11510, 5212}, {11511, 5294}, {11513, 5214}},
         {11514, 11507}},
        {u"6157", 5466, false, {{11510, 5212}, {11514, 5215}, {11512, 5217}}, {11507}},
        {u"7750", 5459, false, {{11510, 5482}, {11511, 5491}, {11514, 5580}}, {11507}},
        {u"Halvek", 5032, false, {{11510, 5034}, {11511, 5279}, {11513, 5280}, {11512, 5030}}, {11507}},
        {u"6191", 5180, true,
         {{11505, 5182}, {11506, 5186}, {11510, 5212}, {11511, 5294}, {11513, 5214}, {11514, 5215}, {11512, 5222}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStr(c.set).ToUtf8());
        CVHEditor* page = Open(c.set);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetTemplateId(), c.editorTemplate);
        // Together with the next check this proves that the page is exactly one of the two editor
        // classes, never both or neither.
        EXPECT_EQ(dynamic_cast<CGasAdsAnalysisCondEditor*>(page) != nullptr, c.full);
        EXPECT_EQ(dynamic_cast<CPTAnalysisCondEditor*>(page) != nullptr, !c.full);
        for (int id : c.absent) EXPECT_FALSE(PageVisible(id)) << id;
        // Panes are not closed between presses, so the sections of one editor also have to stay
        // open side by side.
        for (const auto& [button, templateId] : c.buttons) {
            Press(button);
            EXPECT_TRUE(HasPane(templateId)) << button << " -> " << templateId;
        }
        // A button pressed again shows its pane: none is added.
        const int panes = container->GetPaneCount();
        for (const auto& [button, templateId] : c.buttons) Press(button);
        EXPECT_EQ(container->GetPaneCount(), panes);
    }
}

// The pressure-table editor's dosing button under test sets of the 8196-8216 features.
TEST_F(AncEditorTest, DosingOrPressureOptionsByFeature) {
    struct Case {
        std::initializer_list<std::int32_t> features;
        int templateId;
        bool dosing;
    };
    // Features 8204 and 8208 give template 5031 with a dosing editor; 8204 alone gives 5186 with
    // pressure options. Adding 1040 keeps 5186 but makes it a dosing editor, so the template does
    // not tell the two apart and the editor pointers are checked as well.
    const Case cases[] = {
        {{8204, 1046}, 5520, false}, {{8204, 8208}, 5031, true}, {{8204, 1040}, 5186, true}, {{8204}, 5186, false},
    };
    for (const Case& c : cases) {
        // Features() must come before Open(nullptr), which then uses the set it installed.
        Features(c.features);
        auto* page = dynamic_cast<CPTAnalysisCondEditor*>(Open(nullptr));
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(PageVisible(11507));
        Press(11507);
        EXPECT_TRUE(HasPane(c.templateId)) << c.templateId;
        // Exactly one of the two pointers may be set, since the button opens one kind of editor or
        // the other.
        EXPECT_EQ(page->GetDosingEditor() != nullptr, c.dosing);
        EXPECT_EQ(page->GetPressureOptionsEditor() != nullptr, !c.dosing);
    }
    // Without 8196 only the public adsorptive files are listed; with it, all.
    for (bool all : {false, true}) {
        // Both branches spell out the list type because a bare braced list cannot be an operand of
        // the conditional operator.
        Features(all ? std::initializer_list<std::int32_t>{8196} : std::initializer_list<std::int32_t>{});
        auto* page = dynamic_cast<CPTAnalysisCondEditor*>(Open(nullptr));
        ASSERT_NE(page, nullptr);
        const auto& filters = page->GetAdsorptiveCombo()->GetAttributeFilters();
        // An ASSERT, since filters[0] is read below and would be out of range if the filter were
        // missing.
        ASSERT_EQ(filters.size(), all ? 0u : 1u);
        if (!all) {
            EXPECT_EQ(filters[0].attributeId, 10);
            EXPECT_EQ(filters[0].text, u"0");
            EXPECT_TRUE(filters[0].mustEqual);
        }
    }
}

// Feature 1034 moves both templates: with 1028 and 1034 they are 5186 and 5200, with 1028 alone
// 5031 and 5210. The editor is asked directly and no pane is opened.
TEST_F(AncEditorTest, FullEditorTemplatesAndWithoutCollectionType) {
    Features({1028, 1034});
    auto* page = dynamic_cast<CGasAdsAnalysisCondEditor*>(Open(nullptr));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPressureOptionsTemplate(), 5186);
    EXPECT_EQ(page->GetDosingTemplate(), 5200);
    Features({1028});
    page = dynamic_cast<CGasAdsAnalysisCondEditor*>(Open(nullptr));
    EXPECT_EQ(page->GetPressureOptionsTemplate(), 5031);
    EXPECT_EQ(page->GetDosingTemplate(), 5210);
    // A form without 11503: no radio field, no dosing button.
    page = dynamic_cast<CGasAdsAnalysisCondEditor*>(Open(u"6191", AncDocument::kFull, res::IDD_ANC_PT));
    ASSERT_NE(page, nullptr);
    // The editor class is built here on a form that lacks the radio buttons, so it has to cope
    // with a null collection type field.
    EXPECT_EQ(page->GetCollectTypeField(), nullptr);
    EXPECT_FALSE(PageVisible(11507));
}

// Type 1 closes the table and options panes: unasked when clean; with changes the three answers.
TEST_F(AncEditorTest, CollectionTypeClosesTheOtherTypesPanes) {
    struct Case {
        bool change;
        SLogAnswer answer;
        bool closed;
        bool restored;
    };
    // The table starts with one row, and a change adds a second. The first answer closes the pane
    // and keeps both rows, the second closes it and goes back to one row, and cancel leaves the
    // pane open with both rows and the type still 0.
    const Case cases[] = {
        {false, kAnswerFirst, true, false},
        {true, kAnswerFirst, true, false},
        {true, kAnswerSecond, true, true},
        {true, kAnswerCancel, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.change << " " << c.answer);
        // This row goes in before the editor exists, so it belongs to the state that the second
        // answer restores.
        CGasAdsAnalysisCondEditor* page = Full([](CGasAdsAnalysisCond& s) {
            s.m_pressureTable.InsertRow(CPressureData(0.0, 0.1), 0);
        });
        ASSERT_NE(page, nullptr);
        // Under type 0 the table button 11505 is enabled and 11507 is not; at the end of the loop
        // the two have swapped if the type changed.
        EXPECT_TRUE(PageEnabled(11505));
        EXPECT_FALSE(PageEnabled(11507));
        Press(11505);
        ASSERT_NE(page->GetPressureTableEditor(), nullptr);
        if (c.change) {
            anc->conditions.m_pressureTable.InsertRow(CPressureData(0.0, 0.5), 1);
            // The new row went straight into the conditions, behind the pane's back, so the pane's
            // editor is marked as modified by hand. Without the mark the switch would count as
            // clean and ask nothing.
            page->GetPressureTableEditor()->SetModified(true);
        }
        // Cleared so that the count below covers only the messages of the press on 11504. In the
        // clean case the prepared answer is not used up.
        shown.clear();
        answers = {c.answer};
        Press(11504);
        EXPECT_EQ(shown.size(), c.change ? 1u : 0u);
        EXPECT_EQ(HasPane(5182), !c.closed);
        EXPECT_EQ(page->GetPressureTableEditor() == nullptr, c.closed);
        // After cancel the type must be 0 again although the radio button for type 1 was clicked.
        EXPECT_EQ(anc->conditions.m_collectType, c.closed ? 1 : 0);
        // Expected rows: 1 when restored, 2 when the change was kept or the switch cancelled, 1
        // when nothing was changed.
        EXPECT_EQ(anc->conditions.m_pressureTable.GetRowCount(), c.restored ? 1 : (c.change ? 2 : 1));
        EXPECT_EQ(PageEnabled(11507), c.closed);
        EXPECT_EQ(PageEnabled(11505), !c.closed);
    }
}

TEST_F(AncEditorTest, AbsolutePressuresReachTheOpenPages) {
    // Po option 3 is set beforehand so that the fall to 0 after the switch can be seen.
    CGasAdsAnalysisCondEditor* page = Full([](CGasAdsAnalysisCond& s) { s.m_poAndT.m_poOption = static_cast<PoEnum>(3); });
    ASSERT_NE(page, nullptr);
    // The table pane is opened before the switch is pressed: the test is about reaching a page
    // that is already open.
    Press(11505);
    auto* table = dynamic_cast<CGasAdsPressTableEditor*>(page->GetPressureTableEditor());
    ASSERT_NE(table, nullptr);
    Press(11515);
    EXPECT_EQ(anc->conditions.m_absolutePressures, 1);
    // The Po choice goes to entered Po even without an open Po and T page.
    EXPECT_EQ(anc->conditions.m_poAndT.m_poOption, 0);
    EXPECT_TRUE(table->GetTable()->IsAbsoluteMode());
    // The button toggles, so a second press has to bring the open grid back to relative mode.
    Press(11515);
    EXPECT_FALSE(table->GetTable()->IsAbsoluteMode());

    // The pressure-table editor keeps the Po choice and switches its own grid.
    CPTAnalysisCondEditor* pt = Table();
    ASSERT_NE(pt, nullptr);
    // Set after opening, as Table() takes no prepare function; it still comes before the switch is
    // pressed.
    anc->conditions.m_poAndT.m_poOption = static_cast<PoEnum>(3);
    Press(11513);
    Press(11515);
    EXPECT_EQ(anc->conditions.m_poAndT.m_poOption, 3);
    EXPECT_TRUE(pt->GetTable()->IsAbsoluteMode());
    auto* equilibration = dynamic_cast<CGasAdsAnalysisEquilEditor*>(pt->GetEquilibrationEditor());
    ASSERT_NE(equilibration, nullptr);
    // A form without a grid passes; where there is one, it must have followed the switch.
    EXPECT_TRUE(equilibration->GetTable() == nullptr || equilibration->GetTable()->IsAbsoluteMode());
}

// Both statuses close the open panes, but only 4 locks. At 4 the free space type turns to entered
// and 11503 is disabled; at 8 the type stays measured and 11503 stays enabled.
TEST_F(AncEditorTest, FileNotificationsClosePanesAndLock) {
    for (std::uint16_t status : {std::uint16_t{4}, std::uint16_t{8}}) {
        CGasAdsAnalysisCondEditor* page = Full();
        ASSERT_NE(page, nullptr);
        Press(11505);
        Press(11513);
        ASSERT_NE(page->GetEquilibrationEditor(), nullptr);
        // The notification is delivered straight to the page with the page's own file key; no file
        // is touched.
        page->OnFileChanged(page->GetFileKey(), status);
        ui::test::ProcessPending();
        // The editor's pointer and the pane window are checked separately, since a closed pane
        // must also be forgotten by the editor that opened it.
        EXPECT_EQ(page->GetPressureTableEditor(), nullptr);
        EXPECT_EQ(page->GetEquilibrationEditor(), nullptr);
        EXPECT_FALSE(HasPane(5182));
        EXPECT_EQ(anc->conditions.m_freeSpace.m_type, status == 4 ? FreeSpaceEntered : FreeSpaceMeasured);
        EXPECT_EQ(PageEnabled(11503), status != 4);
    }
    // The same two notifications for the pressure-table editor, where the lock is seen on its own
    // grid.
    for (std::uint16_t status : {std::uint16_t{4}, std::uint16_t{8}}) {
        CPTAnalysisCondEditor* page = Table();
        ASSERT_NE(page, nullptr);
        Press(11513);
        page->OnFileChanged(page->GetFileKey(), status);
        ui::test::ProcessPending();
        EXPECT_EQ(page->GetEquilibrationEditor(), nullptr);
        EXPECT_EQ(page->GetTable()->IsReadOnly(), status == 4);
        EXPECT_EQ(anc->conditions.m_freeSpace.m_type, status == 4 ? FreeSpaceEntered : FreeSpaceMeasured);
    }
}

// Here the status is the holder's answer while the page is being opened, not a later notification,
// so the locks must be in place from the start.
TEST_F(AncEditorTest, StatusAtConstruction) {
    holder.answer = VHI_HANDLED;
    for (std::uint16_t status : {std::uint16_t{1}, std::uint16_t{2}, std::uint16_t{8}}) {
        holder.word = status;
        CPTAnalysisCondEditor* page = Table();
        ASSERT_NE(page, nullptr);
        // Statuses 1 and 2 fall under both masks named below, while 8 falls under neither (8 & 7
        // is 0), so everything stays open at 8.
        EXPECT_EQ(page->GetTable()->IsReadOnly(), status != 8) << status;
        // Mask 3: the file combo; mask 7: the adsorptive combo.
        EXPECT_EQ(PageEnabled(11478), status == 8) << status;
    }
    // Conditions from the fluid library at status 4 keep their file and gas.
    holder.word = 4;
    // Status 4 is outside mask 3 (4 & 3 is 0), so by itself it leaves the file combo enabled. A
    // locked combo here therefore comes from the title: with " NIST" appended it is locked, with
    // the bare library text it is not.
    for (const char16_t* extra : {u" NIST", u""}) {
        CGasAdsAnalysisCondEditor* page = Full([&](CGasAdsAnalysisCond& s) {
            s.m_title = CStr(res::IDS_GC_FLUID_LIBRARY_KIND);
            s.m_title += extra;
        });
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetFileCombo()->IsEnabled(), CStr(extra).IsEmpty());
        EXPECT_EQ(page->IsAdsorptiveComboEnabledAtStart(), false);  // mask 7 locks it at 4 anyway
    }
}

// Conditions an older model wrote keep their Po settings under the two newer programs: the Po
// and T button shows message 1400 and opens nothing, in both editors.
TEST_F(AncEditorTest, PoAndTRefusedForOlderModelsConditions) {
    // The hook supplies the sample object that CreateTypeSubsets needs; it is reloaded from its
    // file before it is returned.
    CFileSubsystem::SHooks hooks;
    hooks.createSampleObject = [](const CFileSpec& spec, std::int32_t mode) -> CCoordSubset* {
        auto* object = new TestObject(300, spec, mode);
        object->Reload();
        return object;
    };
    files->SetHooks(hooks);
    // Exactly one subset is required, because the next line takes subset 0 and changes its
    // attribute.
    ASSERT_EQ(files->CreateTypeSubsets(), 1);
    files->GetTypeSubset(0)->GetSubsetFile()->SetAttribute(0, u"7741");
    for (const char16_t* set : {u"6191", u"Halvek"}) {
        // Attribute 0 of the conditions' file is set before the page opens. Without it the same
        // button opens template 5222 under "6191" and 5030 under "Halvek", as the first test
        // shows.
        Open(set, AncDocument::kChosen, 0, [](CGasAdsAnalysisCond& s) { s.GetSubsetFile()->SetAttribute(0, u"6157"); });
        shown.clear();
        Press(11512);
        // One message and no pane: the refusal must not open the section behind the message.
        EXPECT_EQ(shown.size(), 1u);
        EXPECT_EQ(container->GetPaneCount(), 0);
    }
}

TEST_F(AncEditorTest, PoButtonFollowsTheUnit) {
    CGasAdsAnalysisCondEditor* page = Full();
    ASSERT_NE(page, nullptr);
    // Reads the window text afresh on each call, so the second check sees the caption as it is
    // after the notification.
    const auto caption = [&] { return CStr(PageItem(11512)->GetWindowText()); };
    EXPECT_GE(caption().FindLast(UT_GasPo().GetLabel().Str().c_str()), 0);
    // The selected unit is not changed, only announced, so the same label has to be found again.
    NotifyUnitSelectionChanged();
    EXPECT_GE(caption().FindLast(UT_GasPo().GetLabel().Str().c_str()), 0);
}

// A picked file loads; a damaged one reports, changes nothing and marks nothing.
TEST_F(AncEditorTest, LoadingOtherConditions) {
    // Both files are saved before any page opens, so that its combo can offer them.
    SaveConditions("argon.ANC", u"Argon run");
    SaveHalfConditions("half.ANC", u"Half written");
    for (const char16_t* set : {u"6191", u"Dravelin"}) {
        for (bool good : {true, false}) {
            Open(set, AncDocument::kChosen, 0, [](CGasAdsAnalysisCond& s) {
                // "Own" and Krypton occur in neither saved file, so whatever replaces them came
                // from the load.
                s.m_title = u"Own";
                s.GetAnalysisAdsorptive().SetName(u"Krypton");
            });
            auto* full = dynamic_cast<CGasAdsAnalysisCondEditor*>(anc->page);
            auto* pt = dynamic_cast<CPTAnalysisCondEditor*>(anc->page);
            // Only one of the two casts succeeds for a given set, and the combo is taken from that
            // one.
            CFileSelectComboField* combo = full ? full->GetFileCombo() : pt->GetFileCombo();
            recorded.clear();
            ASSERT_TRUE(Choose(*combo, good ? u"Argon run" : u"Half written"));
            ui::test::ProcessPending();
            EXPECT_EQ(anc->conditions.m_title, good ? u"Argon run" : u"Own") << anc->conditions.m_title.ToUtf8();
            EXPECT_EQ(anc->conditions.m_absolutePressures, good ? 1 : 0);
            // Measured either way: the good file holds it too, and the damaged file's
            // FreeSpaceNone must not get through.
            EXPECT_EQ(anc->conditions.m_freeSpace.m_type, FreeSpaceMeasured);
            EXPECT_EQ(anc->conditions.GetAnalysisAdsorptive().GetData().Name, good ? u"Argon" : u"Krypton");
            // A failed load must leave the document unmodified, or the user would be asked to save
            // a change that never happened.
            EXPECT_EQ(container->IsModified(), good);
            EXPECT_EQ(ReportedHalf(), !good);
        }
    }
}

TEST_F(AncEditorTest, SimplePagesPicker) {
    SaveConditions("argon.ANC", u"Argon run");
    SaveHalfConditions("half.ANC", u"Half written");
    // Looks the field up on each call because Open replaces the page; a stored pointer would
    // belong to the old one.
    const auto picker = [&] {
        CVHField* field = anc->page->FindFieldById(res::IDC_ANC_PT_FILE);
        return dynamic_cast<CFileSelectComboField*>(field);
    };
    // The browse entry, cancelled: nothing loads.
    Open(u"Dravelin", AncDocument::kPicker, 0, [](CGasAdsAnalysisCond& s) { s.m_title = u"Own"; });
    ASSERT_NE(picker(), nullptr);
    // An empty answer stands for a cancelled file dialog.
    fileAnswer.reset();
    // The browse entry is the last one in the list, hence the count minus one.
    ui::test::SelectItem(picker()->GetHandle(), static_cast<int>(picker()->SendMessage(ui::CB_GETCOUNT)) - 1);
    ui::test::ProcessPending();
    EXPECT_EQ(anc->conditions.m_title, u"Own");
    EXPECT_FALSE(container->IsModified());
    // A damaged file: the error, nothing changed or marked.
    recorded.clear();
    ASSERT_TRUE(Choose(*picker(), u"Half written"));
    EXPECT_EQ(anc->conditions.m_title, u"Own");
    EXPECT_EQ(anc->conditions.m_absolutePressures, 0);
    EXPECT_FALSE(container->IsModified());
    EXPECT_TRUE(ReportedHalf());
    // The good file comes last on this page: loading it marks the document, and the unmodified
    // checks before it would mean nothing afterwards.
    ASSERT_TRUE(Choose(*picker(), u"Argon run"));
    EXPECT_EQ(anc->conditions.m_title, u"Argon run");
    EXPECT_TRUE(container->IsModified());
    // Status bits 1 or 2 lock the combo (mask 3).
    holder.answer = VHI_HANDLED;
    // Status 4 leaves this combo enabled, as 4 & 3 is 0.
    for (std::uint16_t status : {std::uint16_t{1}, std::uint16_t{2}, std::uint16_t{4}}) {
        holder.word = status;
        Open(u"Dravelin", AncDocument::kPicker);
        EXPECT_EQ(picker()->IsEnabled(), status == 4) << status;
    }
}

// The editor going first (its window closed with panes open) leaves no callback to call.
TEST_F(AncEditorTest, PanesOutlivingTheirEditorCallNothing) {
    CGasAdsAnalysisCondEditor* page = Full();
    ASSERT_NE(page, nullptr);
    Press(11505);
    Press(11513);
    // Opens the adsorptive pane. While it is open the adsorptive combo is disabled, so the gas
    // cannot be changed from two places.
    Press(12672);
    ASSERT_NE(page->GetAdsorptiveEditor(), nullptr);
    EXPECT_FALSE(page->GetAdsorptiveCombo()->IsEnabled());
    // Closing the adsorptive pane gives the combo back.
    container->DestroyPane(container->FindPane(anc->conditions.GetAnalysisAdsorptive().GetEditorFormId()));
    ui::test::ProcessPending();
    // Destroying the pane has to reset the editor's pointer to it as well as enable the combo.
    EXPECT_EQ(page->GetAdsorptiveEditor(), nullptr);
    EXPECT_TRUE(page->GetAdsorptiveCombo()->IsEnabled());
    // The pane is opened again so that all three sections are open when the container goes.
    Press(12672);
    // Nothing is checked after this: the test passes if destroying the window and working off the
    // remaining messages does not crash.
    container.reset();
    ui::test::ProcessPending();
}

// An "*.ANC" document in its own window: the editor its features choose, on its own file.
TEST_F(AncEditorTest, ConditionsDocumentOpensInItsEditor) {
    const auto path = SaveConditions("own.ANC", u"Own file");
    for (const char16_t* set : {u"6191", u"Dravelin"}) {
        featureName = set;
        // Each round opens the same file exclusively, so the previous window goes first and its
        // messages are worked off.
        container.reset();
        ui::test::ProcessPending();
        auto* doc = new CGasAdsAnalysisCond(Spec(path), VHI_EXCLUSIVE);
        Show(doc);
        // An ASSERT, as front() on an empty list is undefined.
        ASSERT_EQ(container->GetEditors().size(), 1u);
        CVHEditor* page = container->GetEditors().front();
        EXPECT_EQ(dynamic_cast<CGasAdsAnalysisCondEditor*>(page) != nullptr, CStr(set) == u"6191");
        // The page must be keyed to the conditions' own file, as there is no sample document
        // around them here.
        EXPECT_EQ(page->GetFileKey().file, Spec(path));
        EXPECT_EQ(doc->m_title, u"Own file") << CStr(set).ToUtf8();
    }
    // No window, no editor: nothing would own it.
    CGasAdsAnalysisCond loose(Spec(path), VHI_SHARE);
    EXPECT_EQ(loose.CreateEditor(nullptr), nullptr);
}

TEST_F(AncEditorTest, Screenshots) {
    CPTAnalysisCondEditor* pt = Table();
    ASSERT_NE(pt, nullptr);
    // Five rows from 0.05 to 0.45 in steps of 0.1, each inserted at its own index so that they
    // stay in rising order.
    for (int i = 0; i < 5; ++i) anc->conditions.m_pressureTable.InsertRow(CPressureData(0.0, 0.05 + 0.1 * i), static_cast<std::uint16_t>(i));
    // The rows went into the conditions directly, so the grid shows them only after a refresh.
    pt->RefreshFields();
    ui::test::ProcessPending();
    Screenshot("AnalysisCondEditor.png");

    CGasAdsAnalysisCondEditor* full = Full();
    ASSERT_NE(full, nullptr);
    Press(11512);
    ASSERT_NE(full->GetPoAndTEditor(), nullptr);
    // The pane beside its editor rather than over it (its frame coordinates are the main window's).
    CContainer* pane = full->GetPoAndTEditor()->GetContainer();
    const ui::Rect frame = container->GetWindowRect();
    const ui::Rect placed = pane->GetWindowRect();
    // The pane starts half of this width from the left: a frame 1000 wide gives 940, so the left
    // edge is 470. The right and bottom edges add the pane's old width and height, which keeps its
    // size.
    const int dx = frame.right - frame.left - 60;
    pane->MoveWindow({dx / 2, 300, dx / 2 + placed.right - placed.left, 300 + placed.bottom - placed.top});
    ui::test::ProcessPending();
    // Two levels above the program's folder, in "screenshots".
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    // Grabs the main window together with its popups, so that the Po and T pane appears in the
    // picture.
    EXPECT_TRUE(ui::test::GrabFramedPngWithPopups(main.GetHandle(), {}, (folder / "AnalysisCondFullEditor.png").string()));
}

} // namespace
