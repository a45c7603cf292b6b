// The micropore options pages in a document window, on real widgets: every plot, equation and
// affinity button of the Horvath-Kawazoe, MP and Dubinin pages and of a t-plot page sharing one
// container opens its own object's pane; the MP plot pages' quantity rules; the column dialogs
// of the three kinds; the pages shot as "HKEditor.png" and "MPEditor.png".
#include "datafiles/tests/DataObjectFixture.h"
#include "datafiles/tests/DefaultsFixture.h"
#include "editor/containers/CContainer.h"
#include "editor/lists/CVHCheckListBoxField.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "reporttypes/mesopore/editors/AdsParamEditors.h"
#include "reporttypes/mesopore/tests/BJHTestSupport.h"
#include "reporttypes/micropore/editors/DubininEditors.h"
#include "reporttypes/micropore/editors/HKEditors.h"
#include "reporttypes/micropore/editors/MPEditors.h"
#include "reporttypes/micropore/tests/DubininTestSupport.h"
#include "reporttypes/micropore/tests/HKTestSupport.h"
#include "reporttypes/micropore/tests/MPTestSupport.h"
#include "reporttypes/surface/editors/CTPlotEditor.h"
#include "reporttypes/surface/editors/EquationEditors.h"
#include "reporttypes/surface/tplot/CTPlotReportType.h"

#include <gtest/gtest.h>

#include <boost/format.hpp>

#include <algorithm>
#include <filesystem>

namespace {

// The pictures go two levels above the program folder, and the folder is made if it is not there
// yet.
std::filesystem::path PageShots() {
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

// Works from a window handle and needs the control to be a CVHListBoxBase. For another control the
// result is empty, whatever count the message returns.
std::vector<CStr> ComboTexts(ui::HWND combo) {
    std::vector<CStr> texts;
    auto* list = dynamic_cast<CVHListBoxBase*>(ui::FromHandle(combo));
    const auto count = static_cast<int>(ui::SendMessage(combo, ui::CB_GETCOUNT));
    for (int i = 0; i < count && list; ++i) texts.push_back(list->GetItemText(i));
    return texts;
}

// Compares by the text that belongs to the id, so a test does not have to repeat the wording.
bool Lists(const std::vector<CStr>& texts, unsigned id) {
    return std::find(texts.begin(), texts.end(), CStr(id)) != texts.end();
}

// A document whose window holds the pages `make` builds.
class PagesDocument : public TestObject {
public:
    // The function is kept and run later, when the container asks for its editors. What it
    // captures by reference must still exist at that time.
    explicit PagesDocument(std::function<void(CContainer*)> make) : TestObject(300, nullptr), make(std::move(make)) {}
    // The pages are handed over by being constructed with the container as their parent. The tests
    // also keep a pointer to each page, which is set only once this has run.
    int CreateEditors(CContainer* container) override {
        make(container);
        return 1;
    }
    std::function<void(CContainer*)> make;
};

class MicroporePagesTest : public DefaultsFixture {
protected:
    void SetUp() override {
        DefaultsFixture::SetUp();
        ASSERT_TRUE(main_.CreateFrame(u"Station", {0, 0, 1300, 950}));
        main_.ShowWindow(ui::SW_SHOW);
        // The frame takes over as the application's main window for the test, and the former
        // handle is kept so that TearDown can put it back.
        previous_ = ui::Application::Instance().GetMainWindow();
        ui::Application::Instance().SetMainWindow(main_.GetHandle());
    }
    void TearDown() override {
        // The container goes first because its pages and panes edit the samples. The application
        // gets its old main window back before the frame is destroyed, so it does not keep the
        // handle of a dead window.
        container_.reset();
        ui::test::ProcessPending();
        ui::Application::Instance().SetMainWindow(previous_);
        main_.DestroyWindow();
        DefaultsFixture::TearDown();
    }
    // Builds the pages inside a child frame and handles the pending messages, so that they are
    // ready for clicks on return. The check is an EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    CContainer& Open(std::function<void(CContainer*)> make, ui::Rect frame = {10, 10, 1200, 880}) {
        container_ = std::make_unique<CContainer>(new PagesDocument(std::move(make)), true);
        EXPECT_TRUE(container_->CreateChildFrame(frame));
        ui::test::ProcessPending();
        return *container_;
    }
    template <class Editor>
    Editor* PaneEditor(const void* key, int templateId) {
        // A pane is found by the address of the object it edits together with its template id. The
        // result is null if there is no such pane or if its editor is of another class, so a
        // non-null result proves both.
        const int pane = container_->FindPane(key, templateId);
        return pane < 0 ? nullptr : dynamic_cast<Editor*>(container_->GetPaneWnd(pane)->GetCurrentEditor());
    }

    ui::MdiFrameWindow main_;
    ui::HWND previous_{};
    // Declared before the samples, so plain member destruction would destroy the samples first.
    // That is why TearDown resets it explicitly.
    std::unique_ptr<CContainer> container_;
    HKSample hk_;
    MPSample mp_;
    DubininSample dubinin_;
};

TEST_F(MicroporePagesTest, PagesSharingAContainerEachOpenTheirOwnObjectsPanes) {
    CHKReportType& hk = *hk_.hk;
    CMPMethodReportType& mp = *mp_.mp;
    CDubininReportType& dub = *dubinin_.dubinin;
    CTPlotReportType tplot(&hk_.options);
    hk.m_plots[0].Quantity = HK_OVL_CUMULATIVE;
    // Starts on the first curve, so that the value 1 checked near the end can only come from the
    // clicks below.
    mp.m_thicknessCurve = 0;
    dub.m_methodFlags[DUB_FLAG_ASTAKHOV] = 1;
    tplot.m_EquationType = CThicknessFunction::Halsey;
    CHKEditor* hkPage = nullptr;
    CMPEditor* mpPage = nullptr;
    DubininEditor* dubPage = nullptr;
    TPlotEditor* tplotPage = nullptr;
    CContainer& container = Open([&](CContainer* c) {
        hkPage = new CHKEditor(5140, &hk, c);
        mpPage = new CMPEditor(&mp, c);
        dubPage = new DubininEditor(5165, &dub, c);
        tplotPage = new TPlotEditor(TPlotEditor::kOptionsTemplateId, &tplot, c);
    });
    ASSERT_TRUE(hkPage && mpPage && dubPage && tplotPage);

    // Each page in turn in front, as the document's view list shows them.
    auto show = [&](CVHEditor* page) {
        // The container selects by position, so the page's place in its list of editors is looked
        // up each time.
        const auto& editors = container.GetEditors();
        container.SelectEditor(static_cast<int>(std::find(editors.begin(), editors.end(), page) - editors.begin()), false);
        ui::test::ProcessPending();
    };
    // The second click must find the pane that the first one opened and not add another.
    auto twice = [](CVHEditor* page, int button) {
        ui::test::Click(page->GetDlgItemHandle(button));
        ui::test::Click(page->GetDlgItemHandle(button));
    };
    // Each object's pane once, however often it is asked for: HK plot 1 (old key 5144) beside
    // the MP page's plots 1 and 4 (5147, 5150) and the Dubinin pore plot (5150), the MP page's
    // two curves beside the t-plot's Halsey curve (5153, 5154) and the affinity coefficients.
    show(hkPage);
    // Row 0 is not a plot, so row 1 belongs to m_plots[0]. The MP page counts in the same way: its
    // rows 1 and 4 are m_plotData[0] and m_plotData[3].
    hkPage->GetReportList()->SetCurSel(1, true);
    twice(hkPage, 11011);
    show(mpPage);
    for (int row : {1, 4}) {
        mpPage->GetPartList()->SetCurSel(row, true);
        twice(mpPage, 11011);
    }
    // The button 11010 opens the curve that is selected at the time, so a curve is chosen first
    // and each of the two gets its own pane.
    for (int curve : {11140, 11141}) {
        ui::test::Click(mpPage->GetDlgItemHandle(curve));
        twice(mpPage, 11010);
    }
    show(dubPage);
    // Row 2 is the pore plot, which is listed because Astakhov was switched on above.
    dubPage->GetReportList()->SetCurSel(2, true);
    twice(dubPage, 11011);
    twice(dubPage, 11447);
    show(tplotPage);
    twice(tplotPage, 11010);
    // One HK plot, two MP plots, two MP curves, the Dubinin pore plot, its affinity coefficients
    // and the t-plot curve make eight, although each was asked for twice.
    EXPECT_EQ(container.GetPaneCount(), 8);
    // The HK and MP plots share the template id 5151, and the two Halsey curves share 5153. Only
    // the object's address keeps their panes apart.
    EXPECT_NE(PaneEditor<HKPlotEditor>(&hk.m_plots[0], 5151), nullptr);
    EXPECT_NE(PaneEditor<CMPPlotEditor>(&mp.m_plotData[0], 5151), nullptr);
    EXPECT_NE(PaneEditor<CMPPlotEditor>(&mp.m_plotData[3], 5151), nullptr);
    EXPECT_NE(PaneEditor<DubininPlotEditor>(&dub.m_porePlotData, 5150), nullptr);
    EXPECT_NE(PaneEditor<HalseyEditor>(&mp.m_halsey, 5153), nullptr);
    EXPECT_NE(PaneEditor<HarkinsEditor>(&mp.m_harkins, 5154), nullptr);
    EXPECT_NE(PaneEditor<HalseyEditor>(&tplot.m_Halsey, 5153), nullptr);
    EXPECT_EQ(mp.m_thicknessCurve, 1);

    // The affinity coefficients: dimensionless, 0 to 100, written as typed.
    auto* ads = PaneEditor<DubininAdsEditor>(&dub.m_adsParameters, 5171);
    ASSERT_NE(ads, nullptr);
    const ui::HWND first = ads->GetDlgItemHandle(11110);
    // The refused value comes first, so that the accepted one also has to clear the error. Of
    // "150" the parts 1 and 15 are within the range, and only the last digit goes over 100.
    for (auto [text, refused] : {std::pair{u"150", true}, {u"0.5", false}}) {
        ui::test::Focus(first);
        ui::SendMessage(first, ui::EM_SETSEL, 0, -1);
        ui::test::Type(first, text);
        ui::test::ProcessPending();
        EXPECT_EQ(ads->HasErrors(), refused) << static_cast<int>(text[0]);
    }
    EXPECT_DOUBLE_EQ(dub.m_adsParameters.m_entries[0].m_value, 0.5);
}

TEST_F(MicroporePagesTest, MPPlotPagesKeepOverlaysApartFromTheQuantityAndRenameTheRows) {
    CMPMethodReportType& mp = *mp_.mp;
    mp.m_plotData[1].Quantity = MP_OVL_VOLUME_DISTRIBUTION;
    // The overlay already shows the quantity that the first case selects, which is what makes the
    // reset visible.
    mp.m_plotData[1].overlayData = MP_OVL_CUMULATIVE_AREA;
    CMPEditor* page = nullptr;
    CContainer& container = Open([&](CContainer* c) { page = new CMPEditor(&mp, c); });
    ASSERT_NE(page, nullptr);
    CVHCheckListBoxField* parts = page->GetPartList();
    // Four plots and the row before them.
    ASSERT_EQ(ui::SendMessage(page->GetDlgItemHandle(11007), ui::LB_GETCOUNT), 5);

    // Plot 2 twice: one pane.
    parts->SetCurSel(2, true);
    ui::test::Click(page->GetDlgItemHandle(11011));
    ui::test::Click(page->GetDlgItemHandle(11011));
    ASSERT_EQ(container.GetPaneCount(), 1);
    auto* plot = PaneEditor<CMPPlotEditor>(&mp.m_plotData[1], 5151);
    ASSERT_NE(plot, nullptr);
    const ui::HWND quantity = plot->GetDlgItemHandle(11063);
    const ui::HWND overlay = plot->GetDlgItemHandle(11050);

    struct Case {
        int item;  // of the quantity list: quantity 2 + item
        std::int32_t quantity;
        std::uint16_t overlayAfter;
        bool importedOffered;
        // Zero means that the row's text is not checked for this case.
        unsigned rowText;
    };
    const Case cases[] = {
        {2, MP_OVL_CUMULATIVE_AREA, 0, false, 5963},  // the overlay it showed resets to none
        {3, MP_OVL_AREA_DISTRIBUTION, 0, false, 0},
        {1, MP_OVL_VOLUME_DISTRIBUTION, 0, true, 0},
        {0, MP_OVL_CUMULATIVE_VOLUME, 0, true, 5961},
    };
    for (const Case& c : cases) {
        // The cases run on one open pane, so each starts from the quantity and overlay the case
        // before left.
        ui::test::SelectItem(quantity, c.item);
        EXPECT_EQ(mp.m_plotData[1].Quantity, c.quantity) << c.item;
        EXPECT_EQ(mp.m_plotData[1].overlayData, c.overlayAfter) << c.item;
        const std::vector<CStr> overlays = ComboTexts(overlay);
        // The overlay texts are numbered by quantity: item 2 is quantity 4, so the text with id
        // 5984 must be gone from the list.
        EXPECT_FALSE(Lists(overlays, 5980 + static_cast<unsigned>(c.quantity))) << c.item;
        // Imported data are offered beside the two volume quantities, 2 and 3, but not beside the
        // two area quantities, 4 and 5.
        EXPECT_EQ(Lists(overlays, 5986), c.importedOffered) << c.item;
        if (c.rowText) { EXPECT_EQ(parts->GetItemText(2), CStr(c.rowText)) << c.item; }
    }

    // The pore-dimension unit renames the dV/dr and dA/dr rows, and only them.
    mp.m_plotData[0].Quantity = MP_OVL_VOLUME_DISTRIBUTION;
    mp.m_plotData[1].Quantity = MP_OVL_CUMULATIVE_AREA;
    mp.m_plotData[2].Quantity = MP_OVL_AREA_DISTRIBUTION;
    mp.m_plotData[3].Quantity = MP_OVL_CUMULATIVE_VOLUME;
    // The quantities were set directly in the report type, which the page does not notice, so the
    // rows have to be filled again before their texts are taken.
    page->FillPartList();
    std::vector<CStr> before;
    for (int row = 0; row < 5; ++row) before.push_back(parts->GetItemText(row));
    {
        BJHPoreDimChoice choice;
        // Picks 31 if the current unit is 29, and 29 otherwise, so the unit changes whatever it
        // was before.
        choice.Set(GetUnitSelectionBJHPoreDim()->GetCurrent() == 29 ? 31 : 29);
        // Setting the unit does not by itself tell the open page, so the change is announced here
        // and the rows are read afterwards.
        NotifyUnitSelectionChanged();
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(parts->GetItemText(row) != before[static_cast<std::size_t>(row)], row == 1 || row == 3) << row;
        CStr expected;
        // The distribution rows hold a unit, so their text is built from a format and the current
        // label. That is why the case table gives them no fixed text id.
        expected.AssignFormat(FormatFromResource(5962) % UT_BJHPoreDim().GetLabel());
        EXPECT_EQ(parts->GetItemText(1), expected);
    }
    // `choice` has gone out of scope, and this second notice makes the page read the unit that is
    // now in force.
    NotifyUnitSelectionChanged();

    // The page as the user sees it.
    parts->SetCurSel(2, true);
    ui::test::ProcessPending();
    EXPECT_TRUE(ui::test::GrabFramedPng(container.GetHandle(), (PageShots() / "MPEditor.png").string()));

    // A sixth row (none is listed) opens nothing.
    parts->AddItemWithData(CStr(u"extra"), 5, false);
    parts->SetCurSel(5, true);
    ui::test::Click(page->GetDlgItemHandle(11011));
    EXPECT_EQ(container.GetPaneCount(), 1);
}

TEST_F(MicroporePagesTest, HKOptionsPageShot) {
    CHKReportType& hk = *hk_.hk;
    hk.m_reportFlags = {1, 1, 1, 0};
    CHKEditor* page = nullptr;
    CContainer& container = Open([&](CContainer* c) { page = new CHKEditor(5140, &hk, c); }, {10, 10, 700, 600});
    ASSERT_NE(page, nullptr);
    // A plot row is selected so that the picture shows the page with a current plot.
    page->GetReportList()->SetCurSel(1, true);
    ui::test::ProcessPending();
    EXPECT_TRUE(ui::test::GrabFramedPng(container.GetHandle(), (PageShots() / "HKEditor.png").string()));
}

// The three kinds' column dialogs: titled by the report name, Cancel puts the columns back, OK
// keeps them; the MP table's first two columns offer one fixed choice each.
TEST_F(MicroporePagesTest, ColumnDialogsOfTheThreeKinds) {
    CHKReportType& hk = *hk_.hk;
    CMPMethodReportType& mp = *mp_.mp;
    CDubininReportType& dub = *dubinin_.dubinin;
    struct Case {
        const char* kind;
        std::function<bool()> edit;
        // A function and not a stored vector, so that each call reads the columns as they are at
        // that moment, before and after the dialog.
        std::function<std::vector<int>()> columns;
        CStr name;
        int fixedColumns;
    };
    // Generic because the three kinds have column arrays of different types. All six columns are
    // read, so a change in any of them is noticed.
    auto codes = [](const auto& array) {
        std::vector<int> out;
        for (int i = 0; i < 6; ++i) out.push_back(array.GetColumn(i));
        return out;
    };
    const Case cases[] = {
        {"HK", [&] { return hk.m_columns.EditColumns(nullptr, hk.GetReportName()); },
         [&] { return codes(hk.m_columns); }, hk.GetReportName(), 0},
        {"Dubinin", [&] { return dub.m_columns.EditColumns(nullptr, dub.GetReportName()); },
         [&] { return codes(dub.m_columns); }, dub.GetReportName(), 0},
        {"MP", [&] { return mp.m_columns.EditColumns(nullptr, mp.GetReportName()); },
         [&] { return codes(mp.m_columns); }, mp.GetReportName(), 2},
    };
    for (const Case& c : cases) {
        // Cancel runs first and must leave the columns alone, so OK then starts from the same
        // state.
        for (bool ok : {false, true}) {
            const std::vector<int> before = c.columns();
            ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
            script.AnswerDialog([&](ui::Dialog& d) {
                CStr title;
                title.AssignFormat(FormatFromResource(8831) % c.name);
                EXPECT_EQ(d.GetWindowText(), std::u16string(title.Str())) << c.kind;
                // The column lists have consecutive ids from 2610. For MP the ids 2610 and 2611
                // are checked, and for the other two kinds the loop does not run.
                for (int slot = 0; slot < c.fixedColumns; ++slot)
                    EXPECT_EQ(ui::SendMessage(d.GetDlgItemHandle(2610 + slot), ui::CB_GETCOUNT), 1) << c.kind << slot;
                // Id 2615 is the sixth column. Item 2 is chosen if its code is 1 and item 1
                // otherwise, so that the choice differs from the present one; without a real
                // change OK could not be told from Cancel.
                ui::test::SelectItem(d.GetDlgItemHandle(2615), before[5] == 1 ? 2 : 1);
                ui::test::Click(d.GetDlgItemHandle(ok ? ui::IDOK : ui::IDCANCEL));
            });
            EXPECT_EQ(c.edit(), ok) << c.kind;
            EXPECT_TRUE(script.Done());
            const std::vector<int> after = c.columns();
            // One comparison serves both passes: the columns must be equal after Cancel and
            // different after OK.
            EXPECT_EQ(after == before, !ok) << c.kind << " ok " << ok;
        }
    }
    // After OK has stored the changed sixth column, the two fixed columns of the MP table must
    // still hold their own codes.
    EXPECT_EQ(mp.m_columns.columns[0], MP_COL_RADIUS_RANGE);
    EXPECT_EQ(mp.m_columns.columns[1], MP_COL_AVERAGE_RADIUS);
}

} // namespace
