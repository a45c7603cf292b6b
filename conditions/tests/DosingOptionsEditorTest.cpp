// The dosing page on real widgets: the list's lines for both dose types, adding through the
// entry dialog in rising-then-falling order, an edit that breaks the order refused with 6784
// (the previous values back), deleting with equal neighbours, the last entry kept (6785), reset
// after question 6786, the blank line meaning Add, the read-only states, the absolute mode
// both ways, the option layout; the page's screenshot.

#include "conditions/tests/PoAndTEditorsFixture.h"

#include "conditions/CGasAdsDoseOpt.h"
#include "conditions/editors/CGasAdsDoseOptEditor.h"
#include "editor/lists/CVHListBoxField.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "resources/ids/ConditionsEditors.h"

#include <cstdio>

namespace {

// The page works directly on the section member, whose address it gets in CreateEditors, so the
// tests read edits back from section without a save step. The page pointer stays null until
// CreateEditors has run.
class DoseDocument : public TestObject {
public:
    DoseDocument(const CFileSpec& spec, int templateId, bool absolute)
        : TestObject(300, spec, VHI_NORMAL), section(this), templateId(templateId), absolute(absolute) {}
    int CreateEditors(CContainer* container) override {
        page = new CGasAdsDoseOptEditor(templateId, &section, container, absolute);
        return 1;
    }
    CGasAdsDoseOpt section;
    int templateId;
    bool absolute;
    CGasAdsDoseOptEditor* page = nullptr;
};

class DoseEditorTest : public PoTEditorTest {
protected:
    // Fills the section before Show, so the page opens on finished entries. They go in at index 0,
    // 1, 2 and so on, exactly as listed, without a search for the right position. Show must lead
    // to CreateEditors, because the return value dereferences page. A further call replaces dose,
    // so a reference from an earlier call no longer belongs to the current document.
    CGasAdsDoseOptEditor& OpenDose(std::initializer_list<double> pressures, bool absolute = false, int templateId = res::IDD_DOSE_LIST) {
        dose = new DoseDocument(Spec(NewSample()), templateId, absolute);
        std::uint16_t i = 0;
        for (double p : pressures) {
            CGasAdsDoseOptEntry entry;
            entry.m_startPressure.Set(p);
            dose->section.InsertEntry(entry, i++);
        }
        Show(dose);
        return *dose->page;
    }
    std::vector<double> Pressures() const {
        std::vector<double> out;
        for (const auto& e : dose->section.GetEntries()) out.push_back(e.m_startPressure.Get());
        return out;
    }
    // Counts the blank last line as well: one entry gives 2.
    int Lines() const { return static_cast<int>(dose->page->GetList()->SendMessage(ui::LB_GETCOUNT)); }
    // Pending messages are processed here so that the page has taken in the new selection before
    // the next step relies on it.
    void Select(int line) {
        ui::test::SelectItem(dose->page->GetList()->GetHandle(), line);
        ui::test::ProcessPending();
    }
    void DoseClick(int id) {
        ui::test::Click(dose->page->GetWindow()->GetDlgItemHandle(id));
        ui::test::ProcessPending();
    }
    // The next entry dialog gets `pressure` typed as its start pressure and is confirmed.
    void AnswerEntry(const char16_t* pressure, bool ok = true) {
        // Queued before the click that opens the dialog, since that click does not come back until
        // the dialog has closed. The lambda runs later, so it captures by value; the text pointer
        // must still be valid then, which holds for the literals used here.
        script.AnswerDialog([pressure, ok](ui::Dialog& d) {
            ui::HWND edit = d.GetDlgItemHandle(res::IDC_DOSE_ENTRY_PRESSURE);
            // Selecting from 0 to -1 marks the whole text, so the typed number replaces the old
            // value instead of being joined to it.
            ui::SendMessage(edit, ui::EM_SETSEL, 0, static_cast<ui::LParam>(-1));
            ui::test::Type(edit, pressure);
            ui::test::Click(d.GetDlgItemHandle(ok ? ui::IDOK : ui::IDCANCEL));
        });
    }

    DoseDocument* dose = nullptr;
    ui::test::ModalScript script{ui::test::FailTest};
};

TEST_F(DoseEditorTest, ListLinesForBothDoseTypesAndTheBlankLast) {
    Features({1040});
    CGasAdsDoseOptEditor& page = OpenDose({});
    // An empty section gets one default entry.
    ASSERT_EQ(dose->section.GetEntryCount(), 1);
    ASSERT_EQ(Lines(), 2);
    CGasAdsDoseOptEntry byParameter;
    byParameter.m_doseType = CGasAdsDoseOptEntry::DoseByParameter;
    byParameter.m_doseParameter = 12.5;
    const CGasAdsDoseOptEntry& first = dose->section.GetEntries().front();
    char expected[128];
    // Built with the entry's own formatters, so the check holds for whichever pressure unit and
    // number of decimals are in force.
    std::snprintf(expected, sizeof expected, "%s %s", first.m_startPressure.Format().ToUtf8().c_str(),
                  first.m_doseIncrement.Format().ToUtf8().c_str());
    EXPECT_EQ(page.EntryLine(first), CStr::FromUtf8(expected));
    // The increment column is padded to four blanks, and 12.5 becomes 12.500 with one leading
    // space to fill seven characters.
    std::snprintf(expected, sizeof expected, "%s\t%-4s\t%7.3lf", byParameter.m_startPressure.Format().ToUtf8().c_str(), " ", 12.5);
    EXPECT_EQ(page.EntryLine(byParameter), CStr::FromUtf8(expected));
    CStr blank = page.GetList()->GetItemText(1);
    // The blank line may hold spaces, so only its trimmed text has to be empty.
    blank.Trim();
    EXPECT_TRUE(blank.IsEmpty());
}

TEST_F(DoseEditorTest, AddedEntriesKeepTheRisingThenFallingOrder) {
    Features({1040});
    OpenDose({0.1});
    Select(0);
    for (const char16_t* p : {u"0.3", u"0.2"}) {
        AnswerEntry(p);
        DoseClick(res::IDC_DOSE_ADD);
        Select(0);
    }
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(Pressures(), (std::vector<double>{0.1, 0.2, 0.3}));
    // An equal pressure is dropped without a word; a cancelled dialog adds nothing.
    AnswerEntry(u"0.2");
    // The dialog is confirmed here, yet the entry is not inserted because 0.2 is already in the
    // rising run.
    DoseClick(res::IDC_DOSE_ADD);
    AnswerEntry(u"0.25", false);
    DoseClick(res::IDC_DOSE_ADD);
    EXPECT_EQ(Pressures(), (std::vector<double>{0.1, 0.2, 0.3}));
    EXPECT_TRUE(shown.empty());
    // Activating the blank last line means Add; the selection past the rising run adds falling.
    Select(3);
    AnswerEntry(u"0.15");
    dose->page->OnEdit();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(Pressures(), (std::vector<double>{0.1, 0.2, 0.3, 0.15}));
}

TEST_F(DoseEditorTest, AnEditThatBreaksTheOrderIsRefusedAndTheValuesReturn) {
    Features({1040});
    OpenDose({0.1, 0.2, 0.3});
    Select(1);
    // 0.1, 0.05, 0.3 falls, then rises again.
    AnswerEntry(u"0.05");
    DoseClick(res::IDC_DOSE_EDIT);
    ASSERT_TRUE(script.Done());
    // An assertion that stops the test, because front() on an empty list would be undefined.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front(), CStr(res::IDS_DOSE_ORDER_REFUSED));
    EXPECT_EQ(Pressures(), (std::vector<double>{0.1, 0.2, 0.3}));
    // A valid edit stays and rewrites its line.
    AnswerEntry(u"0.25");
    DoseClick(res::IDC_DOSE_EDIT);
    EXPECT_EQ(Pressures(), (std::vector<double>{0.1, 0.25, 0.3}));
    // The list text is compared with a freshly built line, which shows that the edit reached the
    // list as well as the section.
    EXPECT_EQ(CStr(dose->page->GetList()->GetItemText(1)), dose->page->EntryLine(dose->section.GetEntries()[1]));
}

TEST_F(DoseEditorTest, DeleteResetAndReadOnlyStates) {
    Features({1040});
    struct Case {
        std::initializer_list<double> before;
        int selected;
        std::vector<double> after;
    };
    const Case cases[] = {
        {{0.1, 0.3, 0.1}, 1, {0.1}},            // equal neighbours: the following one goes too
        {{0.1, 0.2, 0.3}, 1, {0.1, 0.3}},
        {{0.1, 0.2, 0.3}, 2, {0.1, 0.2}},
    };
    // In the first case, deleting 0.3 would leave 0.1 next to 0.1, which the strict order forbids,
    // so both go and one entry remains. In the last case nothing follows the deleted entry.
    for (const Case& c : cases) {
        OpenDose(c.before);
        Select(c.selected);
        DoseClick(res::IDC_DOSE_DELETE);
        EXPECT_EQ(Pressures(), c.after) << c.selected;
        // The blank line's index equals the entry count, so the selection must not slip onto it or
        // beyond. After deleting index 2 of three entries it has to be below 2.
        EXPECT_LT(dose->page->GetSelection(), dose->section.GetEntryCount());
    }
    // The last entry stays, with message 6785.
    OpenDose({0.2});
    Select(0);
    DoseClick(res::IDC_DOSE_DELETE);
    EXPECT_EQ(Pressures(), (std::vector<double>{0.2}));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), CStr(res::IDS_DOSE_LAST_ENTRY));
    // Reset: No keeps, Yes leaves one default entry.
    OpenDose({0.1, 0.2, 0.3});
    // Answers are used in order: the first reset gets No and keeps all three entries, the second
    // gets Yes.
    answers = {kAnswerSecond, kAnswerFirst};
    DoseClick(res::IDC_DOSE_RESET);
    EXPECT_EQ(dose->section.GetEntryCount(), 3);
    DoseClick(res::IDC_DOSE_RESET);
    EXPECT_EQ(Pressures(), (std::vector<double>{CGasAdsDoseOptEntry().m_startPressure.Get()}));
    EXPECT_EQ(Lines(), 2);
    // Status 1, or 2 without feature 8206, makes the page read-only.
    struct State {
        std::initializer_list<std::int32_t> features;
        std::uint16_t word;
        bool readOnly;
    };
    const State states[] = {{{1040}, 1, true}, {{1040}, 2, true}, {{1040, 8206}, 2, false}, {{1040}, 4, false}};
    for (const State& s : states) {
        Features(s.features);
        // The status and the features are set before the page opens, so that it opens under the
        // state being checked.
        holder.answer = VHI_HANDLED;
        holder.word = s.word;
        OpenDose({0.1, 0.2});
        Select(0);
        EXPECT_EQ(dose->page->IsReadOnly(), s.readOnly) << s.word;
        for (int id : {res::IDC_DOSE_LIST, res::IDC_DOSE_ADD, res::IDC_DOSE_EDIT, res::IDC_DOSE_DELETE, res::IDC_DOSE_RESET})
            EXPECT_EQ(dose->page->GetWindow()->GetDlgItem(id)->IsWindowEnabled(), !s.readOnly) << s.word << " " << id;
    }
}

TEST_F(DoseEditorTest, AbsoluteModeShowsAndStoresTheStartPressureTimesAThousand) {
    ScopedUnitChoices units;
    GetUnitSelectionGasPressure()->SelectByLabel(u"mmHg");
    Features({1040});
    CGasAdsDoseOptEditor& page = OpenDose({0.76});
    // Taken while the entry is still 0.76, for the comparison at the end.
    const CStr relative = page.EntryLine(dose->section.GetEntries()[0]);
    page.SetAbsoluteMode(true);
    EXPECT_NE(CStr(page.GetList()->GetItemText(0)).Str().find(u"760"), std::u16string::npos);
    EXPECT_NE(CStr(page.GetWindow()->GetDlgItem(res::IDC_DOSE_PRESSURE_CAPTION)->GetWindowText()).Str().find(u"mmHg"),
              std::u16string::npos);
    Select(0);
    // The dialog also takes absolute values in this mode: 380 is divided by 1000 and stored as
    // 0.38.
    AnswerEntry(u"380");
    DoseClick(res::IDC_DOSE_EDIT);
    EXPECT_DOUBLE_EQ(Pressures()[0], 0.38);
    page.SetAbsoluteMode(false);
    EXPECT_EQ(page.IsAbsoluteMode(), false);
    EXPECT_EQ(CStr(page.GetList()->GetItemText(0)), page.EntryLine(dose->section.GetEntries()[0]));
    // The entry is now 0.38, so its line must differ from the one taken for 0.76 in the same mode.
    EXPECT_NE(CStr(page.GetList()->GetItemText(0)), relative);
}

TEST_F(DoseEditorTest, OptionLayoutAndTheLowPressureGroup) {
    Features({});
    OpenDose({}, false, res::IDD_DOSE_OPTIONS);
    auto enabled = [&](int id) { return dose->page->GetWindow()->GetDlgItem(id)->IsWindowEnabled(); };
    // This layout has no list, so Lines and Select, which dereference it, cannot be used in this
    // test.
    EXPECT_EQ(dose->page->GetList(), nullptr);
    for (int id : {res::IDC_DOSE_FIRST_VALUE, res::IDC_DOSE_SECOND_VALUE, res::IDC_DOSE_LOW_AMOUNT, res::IDC_DOSE_RANGE_MIN})
        EXPECT_FALSE(enabled(id)) << id;
    DoseClick(res::IDC_DOSE_FIRST_OPTION);
    DoseClick(res::IDC_DOSE_LOW);
    // The second value is left out because only the first option was clicked.
    for (int id : {res::IDC_DOSE_FIRST_VALUE, res::IDC_DOSE_LOW_AMOUNT, res::IDC_DOSE_RANGE_MIN, res::IDC_DOSE_RANGE_MAX})
        EXPECT_TRUE(enabled(id)) << id;
    EXPECT_EQ(dose->section.m_firstOption, 1);
    EXPECT_EQ(dose->section.m_lowPressureDose, 1);
}

// The list layout with the low-pressure group, as "screenshots/DosingOptionsEditor.png".
TEST_F(DoseEditorTest, ScreenshotOfTheEntryList) {
    Features({1040});
    OpenDose({0.05, 0.2, 0.5, 0.3});
    dose->section.GetEntry(2).m_doseType = CGasAdsDoseOptEntry::DoseByParameter;
    dose->section.m_lowPressureDose = 1;
    // The section was changed directly, behind the page's back, so the fields and the list are
    // both refreshed before the picture is taken.
    dose->page->RefreshFields();
    dose->page->FillList();
    Screenshot("DosingOptionsEditor.png");
}

} // namespace
