// The micropore editors on real widgets (offscreen, scripted answers): the Horvath-Kawazoe
// options dialog's enable rules and calculated parameter, its plot options, the materials
// dialog; the Dubinin options' method rule and report-kind list.
#include "datafiles/tests/DefaultsFixture.h"

#include "editor/lists/CGasMnemonicComboBox.h"
#include "editor/lists/CVHCheckListBoxField.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "reporttypes/micropore/editors/DubininEditors.h"
#include "reporttypes/micropore/editors/HKAdsOptionsEditor.h"
#include "reporttypes/micropore/editors/HKEditors.h"
#include "reporttypes/micropore/tests/DubininTestSupport.h"
#include "reporttypes/micropore/tests/HKTestSupport.h"
#include "sample/CHKPhysicalParams.h"

#include <gtest/gtest.h>

#include <boost/format.hpp>

namespace {

// The count comes from the message that fits the control's class, CB_GETCOUNT or LB_GETCOUNT, but
// the texts come through CVHListBoxBase, which both list kinds share here. An absent control, or
// one of another class, gives an empty vector, so a test that expects a text not to be listed also
// needs one check that the list was filled.
std::vector<CStr> ItemTexts(ui::Dialog& d, int id, bool combo) {
    std::vector<CStr> texts;
    ui::Window* control = d.GetDlgItem(id);
    if (!control) return texts;
    const auto count = static_cast<int>(control->SendMessage(combo ? ui::CB_GETCOUNT : ui::LB_GETCOUNT));
    auto* list = dynamic_cast<CVHListBoxBase*>(control);
    for (int i = 0; i < count && list; ++i) texts.push_back(list->GetItemText(i));
    return texts;
}

// Replaces the control's text as a user's select-all and typing would.
void Enter(ui::Dialog& d, int id, std::u16string_view text) {
    // An unknown id does nothing here. It shows only in what the caller checks afterwards.
    if (ui::Window* item = d.GetDlgItem(id)) {
        ui::test::Focus(item->GetHandle());
        item->SetWindowText(text);
    }
}

// Both a null list and a list without a selection give an empty string, because a negative index
// is not passed on to GetItemText.
CStr Selected(CVHListBoxBase* list) {
    const int index = list ? list->GetCurSel() : -1;
    return index >= 0 ? list->GetItemText(index) : CStr();
}

// False means disabled or not there at all, while true proves that the control exists as well.
bool Enabled(ui::Dialog& d, int id) {
    ui::Window* item = d.GetDlgItem(id);
    return item && item->IsWindowEnabled();
}

// An absent control reads as empty text, which no expected value in these tests equals.
CStr ControlText(ui::Dialog& d, int id) {
    ui::Window* item = d.GetDlgItem(id);
    return item ? CStr(item->GetWindowText()) : CStr();
}

class MicroporeEditorsTest : public DefaultsFixture {
protected:
    // The samples go first, then the queued messages are handled, and the base teardown comes
    // last. Whatever the samples leave in the queue is thus dealt with before the fixture takes
    // its defaults away.
    void TearDown() override {
        hk_.reset();
        dubinin_.reset();
        ui::test::ProcessPending();
        DefaultsFixture::TearDown();
    }
    // Opens the dialog modally, runs `work` on it from inside the modal loop and then closes it.
    // The answer has to be registered before RunModal, which does not return until the dialog is
    // closed. Cancel is the default, so a test that checks stored values after the dialog must
    // pass `ok` as true.
    void Run(CVHFormDialog& dialog, std::function<void(ui::Dialog&)> work, bool ok = false) {
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        script.AnswerDialog([&](ui::Dialog& d) {
            work(d);
            // An ASSERT that fails in `work` leaves only that lambda, so this command is still
            // sent and the modal loop still ends.
            d.SendMessage(ui::WM_COMMAND, ok ? ui::IDOK : ui::IDCANCEL, 0);
        });
        dialog.RunModal();
        // Done proves that the scripted answer was used. Without it a dialog that never opened
        // would pass, because none of the checks in `work` would have run.
        EXPECT_TRUE(script.Done());
    }
    // Held by pointer so that TearDown can destroy the samples at a chosen point, before the base
    // class is torn down.
    std::unique_ptr<HKSample> hk_ = std::make_unique<HKSample>();
    std::unique_ptr<DubininSample> dubinin_ = std::make_unique<DubininSample>();
};

TEST_F(MicroporeEditorsTest, HKOptionsEnableRulesByModelAndSource) {
    struct Case {
        CHKCalc::EPoreModel model;
        EHK_IPSelections source;
        // The expected enable states: `radios` for the pair 11204 and 11205, `entered` for the
        // input field 11213 and `calculated` for the field 11206 that shows the computed value.
        bool radios, entered, calculated;
    };
    const Case cases[] = {
        {CHKCalc::eHKSlit, HK_IP_CALCULATED, true, false, true},
        {CHKCalc::eHKCylinder, HK_IP_ENTERED, true, true, false},
        // The sphere locks the choice, not what it chose.
        {CHKCalc::eHKSphere, HK_IP_ENTERED, false, true, false},
        {CHKCalc::eHKSphere, HK_IP_CALCULATED, false, false, true},
    };
    CHKReportType& kind = *hk_->hk;
    for (const Case& c : cases) {
        // The kind is set before the dialog is built, so each row tests the state the dialog opens
        // in, without a click. A new dialog per row keeps one row from passing its state to the
        // next.
        kind.m_poreModel = c.model;
        kind.m_ipSelection = c.source;
        CHKDlg dialog(nullptr, &kind);
        Run(dialog, [&](ui::Dialog& d) {
            EXPECT_EQ(Enabled(d, 11204), c.radios) << c.model << " " << c.source;
            EXPECT_EQ(Enabled(d, 11205), c.radios) << c.model << " " << c.source;
            EXPECT_EQ(Enabled(d, 11213), c.entered) << c.model << " " << c.source;
            EXPECT_EQ(Enabled(d, 11206), c.calculated) << c.model << " " << c.source;
        });
    }
}

TEST_F(MicroporeEditorsTest, HKCalculatedParameterIsThatOfTheMaterialsInUse) {
    CHKReportType& kind = *hk_->hk;
    kind.m_ipSelection = HK_IP_CALCULATED;
    CHKPhysicalParams& params = kind.GetPhysicalParams();
    // Two adsorbents with one adsorbate: the shown text has to follow the selected adsorbent.
    for (int adsorbent : {0, 2}) {
        params.SetSelectedAdsorbent(adsorbent);
        // Index -1 stands for the selected adsorbent, here the one set on the line before. The
        // adsorbate is looked up by its name instead.
        const CPhysParameter& a = params.GetAdsorbent(-1);
        const CPhysParameter& g = params.FindAdsorbate(params.m_adsorbateName);
        // N_a A_a + N_A A_A written out, not through the calculation's own function.
        const double adsorbentTerm =
            4.9098e-6 * a.m_polarizability * g.m_polarizability /
            (a.m_polarizability / a.m_magSusceptibility + g.m_polarizability / g.m_magSusceptibility);
        const double adsorbateTerm = 1.22745e-6 * g.m_polarizability * g.m_magSusceptibility;
        CStr expected;
        // The comparison is of text, so it is exact only to the three digits shown. A value such
        // as 3.49e-43 has eight characters and fills the width of %8.2e, which leaves no leading
        // blank to differ from the field.
        expected.AssignFormat(boost::wformat(L"%8.2e") % (a.m_density * adsorbentTerm + g.m_density * adsorbateTerm));
        CHKDlg dialog(nullptr, &kind);
        Run(dialog, [&](ui::Dialog& d) { EXPECT_EQ(ControlText(d, 11206), expected) << adsorbent; });
    }
}

TEST_F(MicroporeEditorsTest, HKReportListFollowsPlotQuantitiesAndTogglesFlags) {
    CHKReportType& kind = *hk_->hk;
    kind.m_plots[0].Quantity = HK_OVL_CUMULATIVE;
    kind.m_plots[1].Quantity = HK_OVL_DIFFERENTIAL;
    // Flag 1 starts at 0 and flag 2 at 1, so one toggle of row 1 must change the first and leave
    // the second alone.
    kind.m_reportFlags = {1, 0, 1, 0};
    CHKDlg dialog(nullptr, &kind);
    Run(
        dialog,
        [&](ui::Dialog& d) {
            const std::vector<CStr> texts = ItemTexts(d, 11007, false);
            // Two plots have a quantity, and the row before them makes three. This is an ASSERT
            // because the next two lines index into the vector.
            ASSERT_EQ(texts.size(), 3u);
            EXPECT_EQ(texts[1], CStr(5797));
            EXPECT_EQ(texts[2], CStr(5798));
            // Row n of the list belongs to flag n: the toggle of row 1 is looked for in
            // m_reportFlags[1] after the dialog has closed with OK.
            ui::test::ToggleCheck(d.GetDlgItemHandle(11007), 1);
        },
        true);
    EXPECT_EQ(kind.m_reportFlags[1], 1);
    EXPECT_EQ(kind.m_reportFlags[2], 1);
}

TEST_F(MicroporeEditorsTest, HKPlotQuantityDropsItselfFromOverlaysAndLinesOrMarkersStay) {
    CHKReportType& kind = *hk_->hk;
    HKPlotData& plot = kind.m_plots[0];
    // The start state has the overlay showing the very quantity that is selected later, so the
    // choice must both remove it from the overlay list and reset the stored overlay.
    plot.Quantity = HK_OVL_CUMULATIVE;
    plot.overlayData = HK_OVL_DIFFERENTIAL;
    // Flag 0 stands for the lines and flag 1 for the markers. With only the lines on, a single
    // click is enough to reach the state in which neither would be drawn.
    plot.flags[ePlotFlag0] = 1;
    plot.flags[ePlotFlag1] = 0;
    // The plot dialog takes the kind's dialog as its owner. The owner is built but not run, so the
    // script needs only one answer.
    CHKDlg owner(nullptr, &kind);
    CHKPlotDlg dialog(&owner, &plot);
    Run(
        dialog,
        [&](ui::Dialog& d) {
            std::vector<CStr> overlays = ItemTexts(d, 11050, true);
            EXPECT_EQ(std::count(overlays.begin(), overlays.end(), CStr(5822)), 0);
            // This check also proves that the list is filled; the zero count above could otherwise
            // come from an empty vector.
            EXPECT_EQ(std::count(overlays.begin(), overlays.end(), CStr(5823)), 1);
            // Quantity 3: 3 leaves the overlays, the overlay of 3 resets, the y unit follows.
            ui::test::SelectItem(d.GetDlgItemHandle(11063), 1);
            // The plot is read while the dialog is still open: a selection is written to the plot
            // at once and does not wait for OK.
            EXPECT_EQ(plot.Quantity, HK_OVL_DIFFERENTIAL);
            EXPECT_EQ(plot.overlayData, 0);
            overlays = ItemTexts(d, 11050, true);
            EXPECT_EQ(std::count(overlays.begin(), overlays.end(), CStr(5823)), 0);
            // The expected unit is computed from the plot as it is now, after the new quantity has
            // been stored. The label therefore has to be refreshed by the selection, not just set
            // when the dialog opens.
            EXPECT_EQ(ControlText(d, 11052), CHKReportType::GetPlotUnits(plot).GetLabel());
            EXPECT_EQ(d.GetWindowText(), std::u16string(CStr(5831).Str()));
            // Clearing the lines with the markers off brings the markers back.
            ui::test::Click(d.GetDlgItemHandle(11030));
            EXPECT_EQ(plot.flags[ePlotFlag0], 0);
            EXPECT_EQ(plot.flags[ePlotFlag1], 1);
        },
        true);
}

TEST_F(MicroporeEditorsTest, HKMaterialsDialogListsEditsAndRefusesOutOfLimits) {
    CHKPhysicalParams& params = hk_->hk->GetPhysicalParams();
    // Reset brings back the built-in materials, on which the two names and the list positions used
    // below depend.
    params.Reset();
    // Diameter and name are copied out here because the dialog works on this same parameter
    // object, and Cancel is judged against these copies.
    const double builtInDiameter = params.GetAdsorbent(-1).m_diameter;
    const CStr adsorbentName = params.GetAdsorbent(-1).m_name;
    {
        HKAdsOptionsEditor dialog(nullptr, hk_->hk.get(), &params, true);
        Run(dialog, [&](ui::Dialog& d) {
            EXPECT_TRUE(Selected(dialog.GetAdsorbentList()) == CStr(u"Carbon-Graphite (Ross/Olivier)"));
            EXPECT_TRUE(Selected(dialog.GetAdsorbateList()) == CStr(u"N2"));
            // 1.5 and 12 are refused: the field holds an error and the member keeps its value.
            Enter(d, 11233, u"1.5");
            EXPECT_TRUE(dialog.HasErrors());
            Enter(d, 11233, u"3.5");
            Enter(d, 11236, u"12");
            EXPECT_TRUE(dialog.HasErrors());
            Enter(d, 11236, u"2");
            // With no error left anywhere in the dialog, both 3.5 and 2 must have been accepted.
            EXPECT_FALSE(dialog.HasErrors());
            // Away and back: the edit stays; Cancel restores the built-in value.
            ui::test::Focus(d.GetDlgItemHandle(11231));
            ui::test::SelectItem(d.GetDlgItemHandle(11231), 0);
            // Position 2 is the material that was selected at the start and edited above. Going
            // through position 0 makes the dialog load another material and then fetch the edited
            // one again.
            ui::test::SelectItem(d.GetDlgItemHandle(11231), 2);
            EXPECT_DOUBLE_EQ(dialog.GetAdsorbentCopy().m_diameter, 3.5);
        });
        // Checked after Cancel. The name is compared too, because -1 follows the selection: a
        // selection left on another row would otherwise compare the wrong material.
        EXPECT_DOUBLE_EQ(params.GetAdsorbent(-1).m_diameter, builtInDiameter);
        EXPECT_EQ(params.GetAdsorbent(-1).m_name, adsorbentName);
    }
    {
        // With an entered parameter only the two lengths of each material are editable.
        HKAdsOptionsEditor dialog(nullptr, hk_->hk.get(), &params, false);
        Run(dialog, [&](ui::Dialog& d) {
            for (int id : {11233, 11236, 11262, 11265}) EXPECT_TRUE(Enabled(d, id)) << id;
            // The id is printed with a failure because one loop checks several controls. Enabled
            // is also false for an absent control, so this line alone does not prove that the six
            // fields exist.
            for (int id : {11254, 11240, 11251, 11267, 11330, 11333}) EXPECT_FALSE(Enabled(d, id)) << id;
        });
    }
}

TEST_F(MicroporeEditorsTest, HKMaterialsWithAFreeRowBeforeANamedOneEditTheRightRow) {
    CHKPhysicalParams& params = hk_->hk->GetPhysicalParams();
    params.Reset();
    // A stored set with row 1 free: the list shows rows 0, 2, 3, ... at positions 0, 1, 2, ...
    params.GetAdsorbent(1).Reset();
    params.SetSelectedAdsorbent(0);
    const CStr third = params.GetAdsorbent(2).m_name;
    HKAdsOptionsEditor dialog(nullptr, hk_->hk.get(), &params, true);
    Run(
        dialog,
        [&](ui::Dialog& d) {
            // Position 1 is row 2, as row 1 is left out of the list. If the position were taken
            // for the row number, the edit would land in the free row.
            ui::test::SelectItem(d.GetDlgItemHandle(11231), 1);
            EXPECT_EQ(dialog.GetAdsorbentCopy().m_name, third);
            Enter(d, 11233, u"4.25");
        },
        true);
    // The stored selection is the row number 2, not the list position 1 that was picked.
    EXPECT_EQ(params.m_selectedAdsorbent, 2);
    EXPECT_DOUBLE_EQ(params.GetAdsorbent(2).m_diameter, 4.25);
    EXPECT_TRUE(params.GetAdsorbent(1).m_name.IsEmpty()) << "the free row stays free";
}

TEST_F(MicroporeEditorsTest, DubininMethodsKeepOneAndThePorePlotNeedsAstakhov) {
    CDubininReportType& kind = *dubinin_->dubinin;
    struct Case {
        int clicked;
        std::uint16_t astakhov, radushkevich;  // before the click
        std::uint16_t astakhovAfter, radushkevichAfter;
        // The rows expected in the report list: three while Astakhov is on and two while it is
        // off, because the pore plot is listed only with it.
        std::size_t listed;
    };
    const Case cases[] = {
        {11442, 1, 0, 0, 1, 2},  // clearing Astakhov alone turns Radushkevich on
        {11443, 0, 1, 1, 0, 3},  // and the other way round
        {11442, 1, 1, 0, 1, 2},  // the pore plot goes with Astakhov
        {11442, 0, 1, 1, 1, 3},
    };
    for (const Case& c : cases) {
        // The flags are written straight into the kind before the dialog is built, so each case
        // starts from its own pair whatever the case before left behind.
        kind.m_methodFlags[DUB_FLAG_ASTAKHOV] = c.astakhov;
        kind.m_methodFlags[DUB_FLAG_RADUSHKEVICH] = c.radushkevich;
        CDubininDlg dialog(nullptr, &kind);
        Run(dialog, [&](ui::Dialog& d) {
            // The click flips the button's own flag, and the dialog then repairs the pair. From 1,
            // 0 a click on 11442 would give 0, 0, so the other method is switched on and the
            // result is 0, 1. From 1, 1 the click also gives 0, 1, but no repair is needed.
            ui::test::Click(d.GetDlgItemHandle(c.clicked));
            EXPECT_EQ(kind.m_methodFlags[DUB_FLAG_ASTAKHOV], c.astakhovAfter) << c.clicked;
            EXPECT_EQ(kind.m_methodFlags[DUB_FLAG_RADUSHKEVICH], c.radushkevichAfter) << c.clicked;
            EXPECT_EQ(ItemTexts(d, 11007, false).size(), c.listed) << c.clicked;
            // The control for fitting the exponent is of use only to Astakhov, so it is enabled
            // and disabled with that method.
            EXPECT_EQ(Enabled(d, 11444), c.astakhovAfter != 0);
        }, true);
    }
}

TEST_F(MicroporeEditorsTest, DubininExponentLimitsAndFittedExponentDisablesIt) {
    CDubininReportType& kind = *dubinin_->dubinin;
    // Astakhov on and the fit off is the combination in which the exponent can be typed.
    kind.m_methodFlags[DUB_FLAG_ASTAKHOV] = 1;
    kind.m_methodFlags[DUB_FLAG_FIT_EXPONENT] = 0;
    kind.m_exponent[0] = 2.0;
    CDubininDlg dialog(nullptr, &kind);
    Run(dialog, [&](ui::Dialog& d) {
        // The lower limit belongs to the range and the upper does not: 1.0 is accepted and 10
        // refused, while 9.9999 just below it still passes.
        for (auto [text, refused] : {std::pair{u"0.9", true}, {u"1.0", false}, {u"9.9999", false}, {u"10", true}}) {
            Enter(d, 11445, text);
            // The first character is printed as its code. Both "1.0" and "10" give 49, so the word
            // in front is what tells them apart.
            EXPECT_EQ(dialog.HasErrors(), refused) << (refused ? "refused " : "accepted ") << static_cast<int>(text[0]);
        }
        // The click turns the fit on, after which the exponent is a result and its field must not
        // take input.
        ui::test::Click(d.GetDlgItemHandle(11444));
        EXPECT_FALSE(Enabled(d, 11445));
    });
}

} // namespace
