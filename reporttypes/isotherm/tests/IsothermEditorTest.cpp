// The isotherm kind's options page and plot options on real widgets: the plot enable rule by
// table, the overlay switch of all five plots, the surface-area field, each variant's axis
// fields and limits, a plot button opening a pane beside the form and a dialog over the modal
// one, and the lock while the sample's run holds the file.

#include "editor/tests/ContainerTestSupport.h"

#include "datafiles/CBaseVHI.h"
#include "datafiles/CVHIHub.h"
#include "editor/containers/CContainer.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "reporttypes/isotherm/CIsothermReportType.h"
#include "reporttypes/isotherm/CManuIsothermReport.h"
#include "reporttypes/isotherm/editors/IsothermEditor.h"
#include "reporttypes/isotherm/editors/IsothermPlotOptions.h"
#include "reporttypes/summary/CValidationReportType.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace {

// Builds the path from the folder two levels above the program's own, so the pictures land in one
// place outside the build output. create_directories accepts a folder that already exists, so
// repeated runs need no check.
std::string IsoShot(const char* name) {
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

// A document with the isotherm kind as a member, built on the document itself, so tests reach the
// kind's fields directly. CreateEditors reports 1 when the kind made its options page and 0 when
// it did not.
class IsothermDocument : public TestObject {
public:
    explicit IsothermDocument(const CFileSpec& spec) : TestObject(300, spec, VHI_NORMAL), isotherm(this) {}
    int CreateEditors(CContainer* container) override { return isotherm.CreateOptionsEditor(container) ? 1 : 0; }
    CIsothermReportType isotherm;
};

// A document whose page is the validation kind's or the manufacturer isotherm kind's.
class PeripheryDocument : public TestObject {
public:
    // Both kinds are constructed whatever the flag says; the flag matters only later, when
    // CreateEditors picks which of the two makes the page.
    PeripheryDocument(const CFileSpec& spec, bool manufacturer)
        : TestObject(300, spec, VHI_NORMAL), manufacturer(manufacturer), validation(this), manu(this) {}
    int CreateEditors(CContainer* container) override {
        return (manufacturer ? manu.CreateOptionsEditor(container) : validation.CreateOptionsEditor(container)) ? 1 : 0;
    }
    bool manufacturer;
    CValidationReportType validation;
    CManuIsothermReport manu;
};

// Another holder of the same file that reports its status word (a sample whose run is on).
class StatusHolder : public CBaseVHI {
public:
    // The status is stored before the hub learns of this holder, so a query arriving as early as
    // the attach already gets the right word.
    StatusHolder(const CFileSpec& file, std::uint16_t status) : status(status) {
        key = CVHIHub::GetInstance()->AttachFile(this, 0, file, 3);
    }
    // The hub was given a bare this pointer, so the holder has to be taken out before it goes
    // away.
    ~StatusHolder() override { CVHIHub::GetInstance()->DetachAll(this); }
    // Answers with the stored word whichever key is asked for, which is enough because a holder
    // attaches one file.
    EVHIResponse QueryFileStatus(const SFileKey&, std::uint16_t& out) override {
        out = status;
        return VHI_HANDLED;
    }
    EVHIResponse CanShareFile(const SFileKey&, std::int32_t) override { return VHI_HANDLED; }
    SFileKey key;
    std::uint16_t status;
};

// A missing control counts as disabled, but the EXPECT records a failure as well, so a test that
// expects "disabled" cannot pass on a wrong id.
bool Enabled(ui::Window* window, int id) {
    ui::Window* item = window->GetDlgItem(id);
    EXPECT_NE(item, nullptr) << id;
    return item && item->IsWindowEnabled();
}

// The ASSERT leaves only this helper: the calling test goes on after a missing control, with the
// failure recorded. Pending messages are processed before returning, so callers can check the
// click's effect on the next line.
void Click(ui::Window* window, int id) {
    ASSERT_NE(window->GetDlgItem(id), nullptr) << id;
    ui::test::Click(window->GetDlgItemHandle(id));
    ui::test::ProcessPending();
}

// Moving the focus to another control is part of the entry: callers look at HasErrors and the
// stored value right afterwards, so the text has to be taken when the field is left.
void Enter(ui::Window* window, int id, const char16_t* text, int away) {
    ui::test::Focus(window->GetDlgItemHandle(id));
    ui::test::Type(window->GetDlgItemHandle(id), text);
    ui::test::Focus(window->GetDlgItemHandle(away));
}

const int kPartChecks[] = {11014, 11310, 11311, 11312, 11313};
// In plot order: button i belongs to partFlags[i + 1], so 11301 goes with flag 2.
const int kPlotButtons[] = {11300, 11301, 11302, 11303, 11304};

class IsothermEditorTest : public ContainerWindowTest {
protected:
    IsothermEditorTest() : ContainerWindowTest({0, 0, 1240, 620}) {}
    // Runs prepare before the container exists, so the page is built from the prepared values and
    // not updated to them later. The old container is dropped before the new one is made. The
    // returned reference points into this call's document; after another Open, use the new one.
    CIsothermReportType& Open(const std::function<void(CIsothermReportType&)>& prepare = {}) {
        path_ = MakeDocument("isotherm" + std::to_string(++docs_), {{300, "stored"}});
        doc_ = new IsothermDocument(Spec(path_));
        if (prepare) prepare(doc_->isotherm);
        container.reset();
        container = std::make_unique<CContainer>(doc_, true);
        EXPECT_TRUE(container->CreateChildFrame({20, 20, 860, 600}));
        ui::test::ProcessPending();
        page_ = container->GetEditors().empty() ? nullptr : dynamic_cast<IsothermEditor*>(container->GetEditors().front());
        EXPECT_NE(page_, nullptr);
        return doc_->isotherm;
    }
    // Needs a page_ set by Open, or by the test itself, as it starts out null.
    ui::Window* Page() const { return page_->GetWindow(); }

    std::filesystem::path path_;
    IsothermDocument* doc_ = nullptr;
    IsothermEditor* page_ = nullptr;
    // Numbers the files, "isotherm1", "isotherm2" and so on, so that two Open calls in one test
    // never work on the same file.
    int docs_ = 0;
};

// In the form and in the dialog alike: branches and overlays follow any plot, each button its
// own plot, from the start and after each click.
TEST_F(IsothermEditorTest, ThePlotEnableRuleByTable) {
    struct Case {
        const char* name;
        // Entry i is written to partFlags[i + 1]; flag 0 is no plot and stays as the kind sets it.
        // {1, 0, 0, 0, 1} therefore sets flags 1 and 5.
        std::array<std::int16_t, 5> plots;
    };
    const Case cases[] = {{"no plot", {0, 0, 0, 0, 0}},
                          {"log only", {0, 1, 0, 0, 0}},
                          {"linear and composition", {1, 0, 0, 0, 1}},
                          {"every plot", {1, 1, 1, 1, 1}}};
    // Takes any window, so one rule checks both page and dialog. For "log only" the three shared
    // controls are enabled, but of the buttons only 11301 is.
    const auto expect = [](ui::Window* w, const Case& c, const char* where) {
        const bool any = c.plots != std::array<std::int16_t, 5>{};
        for (int id : {11200, 11201, 11202}) EXPECT_EQ(Enabled(w, id), any) << where << " " << c.name << " " << id;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Enabled(w, kPlotButtons[i]), c.plots[i] != 0) << where << " " << c.name << " " << i;
    };
    const auto prepare = [](const Case& c) {
        return [c](CIsothermReportType& r) {
            for (int i = 0; i < 5; ++i) r.partFlags[static_cast<std::size_t>(i + 1)] = c.plots[static_cast<std::size_t>(i)];
        };
    };
    for (const Case& c : cases) {
        Open(prepare(c));
        expect(Page(), c, "form");
        // The dialog starts from the same flags.
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        // The answer has to be queued before RunModal, which does not return until the dialog
        // closes. Cancelling makes RunModal return false, and Done confirms that the handler
        // really ran.
        script.AnswerDialog([&](ui::Dialog& d) {
            expect(&d, c, "dialog");
            d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
        });
        CIsothermDlg dialog(page_, &doc_->isotherm);
        EXPECT_FALSE(dialog.RunModal());
        EXPECT_TRUE(script.Done());
    }
    // Clicking the parts: from nothing to the log plot alone, then off again.
    CIsothermReportType& r = Open(prepare(cases[0]));
    // No OK is needed on the page: the click must show in the kind's flag at once and re-enable
    // the dependent controls without reopening.
    Click(Page(), 11310);
    EXPECT_EQ(r.partFlags[eIsoLogPlot], 1);
    expect(Page(), cases[1], "clicked");
    Click(Page(), 11310);
    expect(Page(), cases[0], "cleared");
}

TEST_F(IsothermEditorTest, TheOverlaySwitchSetsAndClearsAllFivePlots) {
    // One plot is switched on because 11202 is disabled without any. Clearing all five overlay
    // flags gives the switch a known start, so the first click turns them on.
    CIsothermReportType& r = Open([](CIsothermReportType& k) {
        k.partFlags[eIsoLinearPlot] = 1;
        for (int kind = 0; kind < 5; ++kind) k.PlotOfKind(kind).SetFlag(ePlotOverlays, false);
    });
    // The second click leaves all five flags off again, which the dialog part below relies on: its
    // single click must turn them on.
    for (bool on : {true, false}) {
        Click(Page(), 11202);
        for (int kind = 0; kind < 5; ++kind) EXPECT_EQ(r.PlotOfKind(kind).Flag(ePlotOverlays), on) << kind;
    }
    // The dialog copies into all five too.
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    script.AnswerDialog([&](ui::Dialog& d) {
        Click(&d, 11202);
        // Checked while the dialog is still open, before IDOK is sent, so the flags must change
        // with the click itself.
        for (int kind = 0; kind < 5; ++kind) EXPECT_TRUE(r.PlotOfKind(kind).Flag(ePlotOverlays)) << kind;
        d.SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
    });
    CIsothermDlg dialog(page_, &r);
    EXPECT_TRUE(dialog.RunModal());
}

TEST_F(IsothermEditorTest, TheSurfaceAreaFollowsTheThirdQuantityChoice) {
    CIsothermReportType& r = Open([](CIsothermReportType& k) { k.volumeAdsMode = eIsoVolAdsAsMeasured; });
    EXPECT_FALSE(Enabled(Page(), 11325));
    // The ids run on from 11330 in the order of the mode values, so 11332 stands for mode 2. Going
    // third, second, third shows the field being enabled, disabled and enabled again.
    for (int id : {11332, 11331, 11332}) {
        Click(Page(), id);
        EXPECT_EQ(r.volumeAdsMode, id - 11330);
        EXPECT_EQ(Enabled(Page(), 11325), id == 11332) << id;
    }
}

// Each variant: automatic X disables only the X limits; its X limits refuse what lies outside.
TEST_F(IsothermEditorTest, PlotOptionsAxisFieldsByVariant) {
    struct Case {
        EIsoPlotVariant variant;
        // The refused texts lie on either side of the variant's permitted X range and the accepted
        // one inside it: for eIsoPlotPressComp, 1.5 is too low, 121 too high and 50 fits.
        const char16_t* refusedLow;
        const char16_t* refusedHigh;
        const char16_t* accepted;
        double acceptedValue;
    };
    const Case cases[] = {{eIsoPlotLog, u"0.0000000001", u"1.5", u"0.000001", 1e-6},
                          {eIsoPlotPressComp, u"1.5", u"121", u"50", 50.0},
                          {eIsoPlotLinear, u"-0.1", u"1.1", u"0.5", 0.5}};
    CIsothermReportType& r = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        // The same plot serves all three variants. Without the Reset, the automatic X switched off
        // in one round would carry over, and the next round's first check would find the X fields
        // enabled.
        CPlotData& plot = r.PlotOfKind(0);
        plot.Reset();
        // Both X limits start at a permitted value. The test types only into the minimum, so a
        // maximum outside the variant's range could keep HasErrors true after the good entry.
        plot.limits[ePlotScaleMin].At(0) = c.acceptedValue;
        plot.limits[ePlotScaleMax].At(0) = c.acceptedValue;
        plot.limits[ePlotScaleMin].At(1) = 1.0;
        plot.limits[ePlotScaleMax].At(1) = 100.0;
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        CIsoPlotOptionsDlg dialog(nullptr, page_, &plot, c.variant);
        // Captures the dialog object as well, because HasErrors is asked of it while d is only its
        // base; the dialog is therefore declared before the handler is queued.
        script.AnswerDialog([&](ui::Dialog& d) {
            EXPECT_EQ(CStr(d.GetWindowText()), CStr(GetIsoPlotVariant(c.variant).titleId));
            for (int id : {11347, 11351, 11350, 11352}) EXPECT_FALSE(Enabled(&d, id)) << id;
            // Turns automatic X off, which frees 11347 and 11351 while the Y pair 11350 and 11352
            // stays disabled until 11344 is clicked.
            Click(&d, 11343);
            for (int id : {11347, 11351}) EXPECT_TRUE(Enabled(&d, id)) << id;
            for (int id : {11350, 11352}) EXPECT_FALSE(Enabled(&d, id)) << id;
            Click(&d, 11344);
            EXPECT_TRUE(Enabled(&d, 11350));
            for (const char16_t* refused : {c.refusedLow, c.refusedHigh}) {
                // A refused text must raise the error and leave the stored limit alone, so the
                // plot keeps its previous value while the field shows a bad one.
                Enter(&d, 11347, refused, 11340);
                EXPECT_TRUE(dialog.HasErrors()) << CStr(refused).ToUtf8();
                EXPECT_EQ(plot.limits[ePlotScaleMin].At(0), c.acceptedValue);
            }
            // The good value goes in last, so the error is gone before IDOK is sent.
            Enter(&d, 11347, c.accepted, 11340);
            EXPECT_FALSE(dialog.HasErrors());
            d.SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
        });
        EXPECT_TRUE(dialog.RunModal());
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(plot.Flag(ePlotAutoScaleX), false);
        EXPECT_DOUBLE_EQ(plot.limits[ePlotScaleMin].At(0), c.acceptedValue);
    }
}

TEST_F(IsothermEditorTest, APlotButtonOpensAPaneInTheFormAndADialogInTheModalOne) {
    CIsothermReportType& r = Open([](CIsothermReportType& k) {
        k.partFlags[eIsoLinearPlot] = 1;
        k.partFlags[eIsoLogPlot] = 1;
    });
    // Taken before the click because it doubles as the index of the new pane: with n panes open,
    // the next one is number n.
    const int panes = container->GetPaneCount();
    Click(Page(), 11300);
    ASSERT_EQ(container->GetPaneCount(), panes + 1);
    // A second click brings the same pane forward.
    Click(Page(), 11300);
    EXPECT_EQ(container->GetPaneCount(), panes + 1);
    CContainer* pane = container->GetPaneWnd(panes);
    ASSERT_NE(pane, nullptr);
    ASSERT_FALSE(pane->GetEditors().empty());
    auto* form = dynamic_cast<CIsoPlotOptionsEditor*>(pane->GetEditors().front());
    ASSERT_NE(form, nullptr);
    // The pane edits the kind's own plot, not a copy, which is why the click below shows in
    // r.linearPlot straight away.
    EXPECT_EQ(form->GetDataObject(), &r.linearPlot);
    Click(form->GetWindow(), 11343);
    EXPECT_EQ(r.linearPlot.Flag(ePlotAutoScaleX), false);
    // The pane beside the page for the picture.
    ui::SetWindowPos(pane->GetHandle(), 0, 640, 20, 0, 0, ui::SWP_NOSIZE | ui::SWP_NOZORDER);
    ui::test::ProcessPending();
    EXPECT_TRUE(ui::test::GrabPng(main.GetHandle(), IsoShot("IsothermOptions.png")));

    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    // Answers are used in the order queued. This one handles the outer dialog; its click on 11301
    // opens the plot dialog, which the second answer closes before the click returns, and only
    // then is IDOK sent to the outer one.
    script.AnswerDialog([&](ui::Dialog& d) {
        Click(&d, 11301);
        d.SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
    });
    script.AnswerDialog([&](ui::Dialog& d) {
        EXPECT_EQ(CStr(d.GetWindowText()), CStr(5081u));
        Click(&d, 11341);
        d.SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
    });
    // Remembered so that the check can ask for a change without assuming the flag's default.
    const std::int16_t markers = r.logPlot.flags[ePlotFlag1];
    CIsothermDlg dialog(page_, &r);
    EXPECT_TRUE(dialog.RunModal());
    EXPECT_TRUE(script.Done());
    EXPECT_NE(r.logPlot.flags[ePlotFlag1], markers);
    EXPECT_EQ(container->GetPaneCount(), panes + 1);
}

// The sample's run holds the file: the fields of the page and of a plot pane are locked; a
// finished or new sample leaves them open.
TEST_F(IsothermEditorTest, AFileHeldByARunningSampleLocksTheFields) {
    // Of the three status words only 2 locks the fields; 1 and 8 must leave them enabled.
    for (std::uint16_t status : {2, 1, 8}) {
        SCOPED_TRACE(status);
        const auto p = MakeDocument("held" + std::to_string(status), {{300, "stored"}});
        // Attached before the document and its page exist, so the page meets the status while it
        // is being built. That is why the steps of Open are written out here.
        StatusHolder holder(Spec(p), status);
        doc_ = new IsothermDocument(Spec(p));
        // With every part on, the plot rule would enable 11200 and 11202, so finding them disabled
        // can only come from the lock.
        doc_->isotherm.partFlags = {1, 1, 1, 1, 1, 1};
        container.reset();
        container = std::make_unique<CContainer>(doc_, true);
        ASSERT_TRUE(container->CreateChildFrame({20, 20, 860, 600}));
        ui::test::ProcessPending();
        page_ = dynamic_cast<IsothermEditor*>(container->GetEditors().front());
        ASSERT_NE(page_, nullptr);
        for (int id : {11016, 11014, 11200, 11202, 11330}) EXPECT_EQ(Enabled(Page(), id), status != 2) << id;
        // Closes the page while the holder is still attached; the holder itself goes at the end of
        // the round.
        container.reset();
        ui::test::ProcessPending();
    }
}

TEST_F(IsothermEditorTest, TheValidationAndManufacturerPagesBindTheirFlags) {
    for (bool manufacturer : {false, true}) {
        const auto p = MakeDocument(std::string("periphery") + (manufacturer ? "1" : "0"), {{300, "stored"}});
        auto* doc = new PeripheryDocument(Spec(p), manufacturer);
        container.reset();
        container = std::make_unique<CContainer>(doc, true);
        ASSERT_TRUE(container->CreateChildFrame({20, 20, 860, 600}));
        ui::test::ProcessPending();
        ASSERT_FALSE(container->GetEditors().empty());
        ui::Window* page = dynamic_cast<CVHEditor*>(container->GetEditors().front())->GetWindow();
        if (!manufacturer) {
            // A check a kind the template holds, each bound to its flag.
            EXPECT_EQ(page->GetDlgItem(100), nullptr);
            // A check's id is its report id, and its flag sits at id - 100: 104 uses flags[4] and
            // 121 uses flags[21].
            for (ReportID id : {102, 104, 110, 121}) {
                const auto index = static_cast<std::size_t>(id - 100);
                const std::int16_t before = doc->validation.flags[index];
                Click(page, id);
                EXPECT_NE(doc->validation.flags[index], before) << id;
            }
            continue;
        }
        // The reference quantity only with its graph, between 10 and 2000.
        EXPECT_FALSE(Enabled(page, 11455));
        Click(page, 11452);
        EXPECT_EQ(doc->manu.ShowGraph[eManuReference], 1);
        EXPECT_TRUE(Enabled(page, 11455));
        auto* editor = dynamic_cast<CVHEditor*>(container->GetEditors().front());
        // 5 is under the lower limit of 10, so the error is raised and the quantity keeps its
        // starting 400; 250 then clears the error and is stored.
        Enter(page, 11455, u"5", 11451);
        EXPECT_TRUE(editor->HasErrors());
        EXPECT_EQ(doc->manu.ReferenceQuantity, 400.0);
        Enter(page, 11455, u"250", 11451);
        EXPECT_FALSE(editor->HasErrors());
        EXPECT_EQ(doc->manu.ReferenceQuantity, 250.0);
        Click(page, 11460);
        EXPECT_EQ(doc->manu.PlotAllDataSets, 0);
    }
}

} // namespace
