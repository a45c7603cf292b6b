// The pressure options page on real widgets: the two low-pressure groups exclusive both ways,
// the delay controls following the absolute mode both ways, feature 8206 with status 2
// disabling the three switches, the decants hidden without feature 1051.

#include "conditions/tests/PoAndTEditorsFixture.h"

#include "conditions/CGasAdsPressureOpt.h"
#include "conditions/editors/CGasAdsPressureOptEditor.h"
#include "resources/ids/ConditionsEditors.h"

namespace {

// Owns the section being edited and keeps a pointer to the page, so a test can compare the widgets
// with the data behind them.
class PoptDocument : public TestObject {
public:
    PoptDocument(const CFileSpec& spec, bool absolute) : TestObject(300, spec, VHI_NORMAL), section(this), absolute(absolute) {}
    int CreateEditors(CContainer* container) override {
        page = new CGasAdsPressureOptEditor(res::IDD_PRESSURE_OPTIONS, &section, container, absolute);
        return 1;
    }
    CGasAdsPressureOpt section;
    bool absolute;
    CGasAdsPressureOptEditor* page = nullptr;
};

class PoptEditorTest : public PoTEditorTest {
protected:
    // Each call shows a new document and points popt at it, so the helpers below act on the page
    // opened last. A test that needs certain features or a holder answer sets them before calling.
    CGasAdsPressureOptEditor& OpenPopt(bool absolute = false) {
        popt = new PoptDocument(Spec(NewSample()), absolute);
        Show(popt);
        return *popt->page;
    }
    ui::Window* PoptItem(int id) const { return popt->page->GetWindow()->GetDlgItem(id); }
    // The id must exist on the open page, as the item is used directly. Pending messages are
    // processed before returning, so the effects of the click can be checked at once.
    void PoptClick(int id) {
        ui::test::Click(PoptItem(id)->GetHandle());
        ui::test::ProcessPending();
    }
    // Asks the widget itself, not the section, so a switch left checked after its member was
    // cleared would be noticed.
    bool Checked(int id) const { return PoptItem(id)->SendMessage(ui::BM_GETCHECK) == ui::BST_CHECKED; }

    PoptDocument* popt = nullptr;
};

TEST_F(PoptEditorTest, TheLowPressureGroupsExcludeEachOther) {
    Features({1051});
    OpenPopt();
    PoptClick(res::IDC_DOSE_FIRST_OPTION);
    EXPECT_EQ(popt->section.m_firstDoseOn, 1);
    // Turning on the second group must clear the first in both the data and the widget. It also
    // enables the decants and the range minimum.
    PoptClick(res::IDC_DOSE_LOW);
    EXPECT_EQ(popt->section.m_secondDoseOn, 1);
    EXPECT_EQ(popt->section.m_firstDoseOn, 0);
    EXPECT_FALSE(Checked(res::IDC_DOSE_FIRST_OPTION));
    EXPECT_TRUE(PoptItem(res::IDC_POPT_DECANTS)->IsWindowEnabled());
    EXPECT_TRUE(PoptItem(res::IDC_DOSE_RANGE_MIN)->IsWindowEnabled());
    // The way back: the first group clears the second, and the decants are disabled again with it.
    PoptClick(res::IDC_DOSE_FIRST_OPTION);
    EXPECT_EQ(popt->section.m_firstDoseOn, 1);
    EXPECT_EQ(popt->section.m_secondDoseOn, 0);
    EXPECT_FALSE(Checked(res::IDC_DOSE_LOW));
    EXPECT_FALSE(PoptItem(res::IDC_POPT_DECANTS)->IsWindowEnabled());
}

TEST_F(PoptEditorTest, DelayControlsFollowTheAbsoluteModeAndStatusTwoLocksTheSwitches) {
    CGasAdsPressureOptEditor& page = OpenPopt(true);
    const int delay[] = {res::IDC_POPT_DELAY, res::IDC_POPT_DELAY_CHOICE, res::IDC_POPT_DELAY_UNIT};
    // The page was opened in absolute mode, so the first pass repeats the current mode; the next
    // two hide and show the delay controls by a real change.
    for (bool absolute : {true, false, true}) {
        page.SetAbsoluteMode(absolute);
        for (int id : delay) EXPECT_EQ(PoptItem(id)->IsWindowVisible(), !absolute) << absolute << " " << id;
    }
    // Without feature 1051 the decants are hidden.
    EXPECT_FALSE(PoptItem(res::IDC_POPT_DECANTS)->IsWindowVisible());
    struct Case {
        std::initializer_list<std::int32_t> features;
        std::uint16_t word;
        bool switchesLocked;
    };
    // With 8206 the lock mask is 5: status 2 alone would leave the switches on.
    const Case cases[] = {{{8206}, 2, true}, {{8206}, 0, false}, {{}, 8, false}};
    for (const Case& c : cases) {
        Features(c.features);
        // The holder's answer and status word are set before the page is opened, so it comes up
        // with them in place.
        holder.answer = VHI_HANDLED;
        holder.word = c.word;
        OpenPopt();
        // Status 2 with the feature disables all three switches. Status 0 with it, or status 8
        // without it, leaves them enabled.
        for (int id : {res::IDC_DOSE_FIRST_OPTION, res::IDC_DOSE_SECOND_OPTION, res::IDC_DOSE_LOW})
            EXPECT_EQ(PoptItem(id)->IsWindowEnabled(), !c.switchesLocked) << c.word << " " << id;
    }
}

} // namespace
