// The alpha-s, Freundlich, Temkin and f-plot editors on real widgets: each page inside a
// report-options container, file choices scripted through the file selector, messages caught by
// the message log.
#include "app/fileselector/CFileSelector.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "datafiles/tests/DefaultsFixture.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CVHNumericEditField.h"
#include "foundation/CUnitSelection.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "foundation/LogDispatch.h"
#include "foundation/UnitCatalogue.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "reporttypebase/SampleFileOpener.h"
#include "reporttypes/surface/editors/CAlphaSEditor.h"
#include "reporttypes/surface/editors/CFPlotEditor.h"
#include "reporttypes/surface/editors/CFreundlichEditor.h"
#include "reporttypes/surface/editors/CTemkinEditor.h"
#include "reporttypes/surface/tests/AlphaSFPlotTestSupport.h"
#include "reporttypes/surface/tests/FreundlichTemkinTestSupport.h"
#include "reportwindows/graph/CReportGraphRangeWin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

// Takes the place of the log's user interface: every open succeeds, queries find nothing, and the
// text of each message to be shown is collected instead of displayed.
class EditorsLogSink : public CLogUIInterface {
public:
    explicit EditorsLogSink(std::vector<CStr>* shown) : shown_(shown) {}
    bool Open() override { return true; }
    bool OpenDatabase() override { return true; }
    std::vector<SLogEntry> Query(const CStr&, std::int64_t, std::int64_t, const std::vector<std::int32_t>&) override {
        return {};
    }
    bool WasClosedAbnormally() override { return false; }
    bool RecordEntry(const SLogEntry&) override { return true; }
    // Answering at once with the first choice keeps a message from waiting for a user in the
    // middle of a test.
    SLogAnswer ShowEntry(const SLogEntry& entry, ui::Window*) override {
        shown_->push_back(entry.text);
        return kAnswerFirst;
    }

private:
    // Not owned. It points at the fixture's shown_, which must outlive the installed log.
    std::vector<CStr>* shown_;
};

// A document whose only page is the one `make` builds in its container.
class PageDocument : public TestObject {
public:
    // The page is built later through make, because it needs the container, and the container is
    // itself constructed from this document.
    explicit PageDocument(std::function<CVHEditor*(CContainer*)> make) : TestObject(300, nullptr), make(std::move(make)) {}
    // Keeps the page that make built, so that Open can hand it to the test.
    int CreateEditors(CContainer* container) override {
        page = make(container);
        return 1;
    }
    std::function<CVHEditor*(CContainer*)> make;
    // Null until the container has asked for its editors.
    CVHEditor* page = nullptr;
};

// Gives each test a main frame, a message log that collects texts and a file selector that needs
// no user. A test steers the selector through chosen_, reads messages through Shown, and opens its
// page in container_ with Open. The main window, selector runner, sample opener and log are shared
// by the whole process, so TearDown puts them back or clears them.
class SurfaceEditors2Test : public DefaultsFixture {
protected:
    void SetUp() override {
        DefaultsFixture::SetUp();
        ui::Application::Instance();
        ASSERT_EQ(InstallMessageLog(std::make_unique<EditorsLogSink>(&shown_)), 3);
        ASSERT_TRUE(main_.CreateFrame(u"Station", {0, 0, 1200, 900}));
        main_.ShowWindow(ui::SW_SHOW);
        // Remembered before it is replaced, so that TearDown can restore it.
        previous_ = ui::Application::Instance().GetMainWindow();
        ui::Application::Instance().SetMainWindow(main_.GetHandle());
        savedRunner_ = CFileSelector::ShellRunner();
        // An empty chosen_ plays a cancelled dialog with result 2. Otherwise the path goes into
        // both the selection and the result text, and 1 reports a choice.
        CFileSelector::ShellRunner() = [this](CFileSelector& selector, CFileSpec&, CStr& result) {
            if (chosen_.empty()) return 2;
            selector.SelectedFiles() = {CStr::FromUtf8(chosen_.string())};
            result = selector.SelectedFiles().front();
            return 1;
        };
        // The process id in the name keeps test processes running at the same time out of each
        // other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("dravelin-surface-editors-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        // The container goes first, while the main window, selector runner and log it may still
        // use are in place; pending messages are then worked off.
        container_.reset();
        ui::test::ProcessPending();
        CFileSelector::ShellRunner() = savedRunner_;
        // The opener set by the f-plot test captures a local sample by reference, so it must not
        // stay installed after that test.
        SetSampleFileOpener(nullptr);
        ui::Application::Instance().SetMainWindow(previous_);
        main_.DestroyWindow();
        CloseMessageLog();
        // With an error code, a folder that cannot be removed does not throw out of TearDown.
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
        DefaultsFixture::TearDown();
    }

    // Builds a page inside a real container and child frame, and returns null if the page built is
    // not a Page. Assigning container_ would destroy an earlier container only after the new one
    // exists, so tests that open several pages reset it first. The returned pointer is for use
    // while the container is open.
    template <class Page>
    Page* Open(std::function<Page*(CContainer*)> make) {
        auto* doc = new PageDocument([make](CContainer* c) { return make(c); });
        container_ = std::make_unique<CContainer>(doc, true);
        EXPECT_TRUE(container_->CreateChildFrame({10, 10, 900, 760}));
        ui::test::ProcessPending();
        return dynamic_cast<Page*>(doc->page);
    }
    // Pending messages are processed first so that the picture shows the page's settled state.
    void Screenshot(const char* file) {
        ui::test::ProcessPending();
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(ui::test::GrabFramedPng(container_->GetHandle(), (folder / file).string()));
    }
    // Searches every message since SetUp, because shown_ is not emptied between steps. A test must
    // therefore look for a text that no earlier step could have produced.
    bool Shown(const std::u16string& part) const {
        ui::test::ProcessPending();
        for (const CStr& text : shown_)
            if (text.Str().find(part) != std::u16string::npos) return true;
        return false;
    }
    // A control that does not exist is recorded as a failure as well as reported disabled, so an
    // expectation of "disabled" cannot pass on a wrong id.
    static bool Enabled(CVHEditor& page, int id) {
        ui::Window* item = page.GetDlgItem(id);
        EXPECT_NE(item, nullptr) << id;
        return item && item->IsWindowEnabled();
    }
    // A control that does not exist gives an empty text and no failure of its own.
    static CStr Text(CVHEditor& page, int id) {
        ui::Window* item = page.GetDlgItem(id);
        return item ? CStr(item->GetWindowText()) : CStr();
    }
    // Brings a check box to the wanted state by clicking, so the page's own handler runs. It
    // clicks only when the state differs, as a click on a box already right would turn it the
    // wrong way. The assertion leaves this helper, not the calling test.
    static void Check(CVHEditor& page, int id, bool on) {
        ui::Window* box = page.GetDlgItem(id);
        ASSERT_NE(box, nullptr) << id;
        const bool checked = static_cast<unsigned>(box->SendMessage(ui::BM_GETCHECK, 0, 0)) == ui::BST_CHECKED;
        if (checked != on) ui::test::Click(box->GetHandle());
        ui::test::ProcessPending();
    }

    ui::MdiFrameWindow main_;
    ui::HWND previous_ = 0;
    // Owns the container of the page under test.
    std::unique_ptr<CContainer> container_;
    // Filled by the log sink in the order the messages appear.
    std::vector<CStr> shown_;
    CFileSelector::Runner savedRunner_;
    // The path the next file selection returns; empty means cancel.
    std::filesystem::path chosen_;
    std::filesystem::path folder_;
};

// ---- Freundlich and Temkin ----

TEST_F(SurfaceEditors2Test, FreundlichAndTemkinPagesFollowTheirChecksByTable) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, bool>> checks;  // the group switch last: it disables the others
        std::map<int, bool> enabled;
    };
    // A case first turns its group switch on so that the boxes below it can be clicked, sets them,
    // and in the "no plot" cases turns the group off again. In "x automatic", for example, 11034,
    // 11035 and 11051 become disabled while 11036 and 11037 stay available.
    const Case cases[] = {
        {"no fit plot", {{11014, true}, {11032, false}, {11033, false}, {11014, false}},
         {{11046, false}, {11032, false}, {11033, false}, {11034, false}, {11035, false}, {11036, false}, {11037, false}}},
        {"x automatic", {{11014, true}, {11032, true}, {11033, false}},
         {{11034, false}, {11035, false}, {11051, false}, {11036, true}, {11037, true}}},
        {"y automatic", {{11014, true}, {11032, false}, {11033, true}},
         {{11034, true}, {11035, true}, {11051, true}, {11036, false}, {11037, false}}},
        // The isotherm switch governs its checks only; its ranges follow their automatic switches.
        {"no isotherm plot", {{11015, true}, {11040, false}, {11041, true}, {11015, false}},
         {{11047, false}, {11040, false}, {11041, false}, {11042, true}, {11043, true}, {11044, false}, {11045, false}}},
        {"monolayer off", {{100, false}}, {{101, false}}},
        {"monolayer on", {{100, true}}, {{101, true}}},
    };
    // One sample serves both pages and all cases, and a page stays open from case to case, so each
    // case sets the boxes its expectations depend on.
    FTSample sample;
    for (bool temkin : {false, true}) {
        // The casts give both branches of the conditional the same pointer type; the two page
        // classes have no conversion to each other.
        CVHEditor* page = temkin ? static_cast<CVHEditor*>(Open<CTemkinEditor>([&](CContainer* c) {
            return new CTemkinEditor(sample.temkin.get(), c);
        }))
                                 : static_cast<CVHEditor*>(Open<CFreundlichEditor>([&](CContainer* c) {
                                       return new CFreundlichEditor(sample.freundlich.get(), c);
                                   }));
        ASSERT_NE(page, nullptr);
        for (const Case& c : cases) {
            for (const auto& [id, on] : c.checks) Check(*page, id, on);
            for (const auto& [id, on] : c.enabled)
                EXPECT_EQ(Enabled(*page, id), on) << (temkin ? "Temkin " : "Freundlich ") << c.name << " " << id;
        }
        // This pair is checked on the Temkin page alone: box 103 governs control 104.
        if (temkin) {
            Check(*page, 103, false);
            EXPECT_FALSE(Enabled(*page, 104));
        }
        // Optional controls on these templates are bound.
        EXPECT_NE(page->FindFieldById(11020), nullptr);
        EXPECT_NE(page->FindFieldById(11931), nullptr);
        // The page is closed before the next round opens the other kind's page in the same member.
        container_.reset();
        ui::test::ProcessPending();
    }
}

// The isotherm ranges follow their automatic boxes from the moment the page opens, with the
// isotherm plot off (its boxes disabled) or on.
TEST_F(SurfaceEditors2Test, FreundlichAndTemkinIsothermRangesFollowTheirAutomaticBoxesOnLoad) {
    struct Case {
        std::int16_t plot, xAuto, yAuto;
    };
    // Both plot states are paired with each axis being automatic in turn. Exactly one axis is
    // automatic in each case, so a page that mixed up the axes would fail.
    const Case cases[] = {{0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}};
    FTSample sample;
    for (bool temkin : {false, true}) {
        for (const Case& c : cases) {
            // The settings are written into the kind before the page exists, because loading is
            // being tested here; clicking the boxes would run their handlers and hide a fault in
            // it.
            CPlotData& plot = temkin ? sample.temkin->m_IsothermPlotOptions : sample.freundlich->m_IsothermPlotOptions;
            (temkin ? sample.temkin->m_fIsothermPlot : sample.freundlich->m_fIsothermPlot) = c.plot;
            plot.flags[ePlotAutoScaleX] = c.xAuto;
            plot.flags[ePlotAutoScaleY] = c.yAuto;
            CVHEditor* page = temkin ? static_cast<CVHEditor*>(Open<CTemkinEditor>([&](CContainer* k) {
                return new CTemkinEditor(sample.temkin.get(), k);
            }))
                                     : static_cast<CVHEditor*>(Open<CFreundlichEditor>([&](CContainer* k) {
                                           return new CFreundlichEditor(sample.freundlich.get(), k);
                                       }));
            ASSERT_NE(page, nullptr);
            // Naming x is enough to identify a case, since y has the opposite setting.
            const std::string name = std::string(temkin ? "Temkin" : "Freundlich") + " plot " + std::to_string(c.plot) +
                                     " x " + std::to_string(c.xAuto);
            // For {0, 1, 0} box 11040 is disabled because the plot is off, 11042 and 11043 are
            // disabled because x is automatic, and 11044 and 11045 are enabled although the plot
            // is off.
            EXPECT_EQ(Enabled(*page, 11040), c.plot != 0) << name;
            for (int id : {11042, 11043}) EXPECT_EQ(Enabled(*page, id), c.xAuto == 0) << name << " " << id;
            for (int id : {11044, 11045}) EXPECT_EQ(Enabled(*page, id), c.yAuto == 0) << name << " " << id;
            container_.reset();
            ui::test::ProcessPending();
        }
    }
}

TEST_F(SurfaceEditors2Test, FreundlichAndTemkinPagesRefuseOutOfRangeXAndShowThePressureSymbol) {
    FTSample sample;
    struct Symbol {
        int choice;
        unsigned freundlich, temkin;
    };
    // The pressure symbol is a setting shared beyond this test, so its value is kept and put back
    // at the end.
    const std::int32_t saved = GetUnitSelectionGasPressureSym()->GetCurrent();
    // Each row holds the symbol choice and the text ids expected in label 11051, first for the
    // Freundlich page, then for the Temkin page.
    for (const Symbol& s : {Symbol{38, 7234, 7281}, Symbol{39, 7235, 7282}}) {
        // Chosen before the pages open, so the label is tested as the page builds it, not as it
        // reacts to a change.
        GetUnitSelectionGasPressureSym()->SetCurrent(s.choice);
        auto* f = Open<CFreundlichEditor>([&](CContainer* c) { return new CFreundlichEditor(sample.freundlich.get(), c); });
        ASSERT_NE(f, nullptr);
        Check(*f, 11014, true);
        Check(*f, 11032, false);
        EXPECT_EQ(Text(*f, 11051), CStr(s.freundlich)) << s.choice;
        // The limits do not depend on the symbol, so one pass with choice 38 covers them.
        if (s.choice == 38) {
            auto* x = dynamic_cast<CVHNumericEditField*>(f->FindFieldById(11034));
            ASSERT_NE(x, nullptr);
            // Text is put straight into the control and Validate is called by hand. A result other
            // than 0 refuses the text, and 0 itself is an accepted value.
            f->GetDlgItem(11034)->SetWindowText(u"3.5");
            EXPECT_NE(x->Validate(), 0) << "3.5 lies above the field's limit of 3";
            f->GetDlgItem(11034)->SetWindowText(u"0");
            EXPECT_EQ(x->Validate(), 0);
        }
        container_.reset();
        ui::test::ProcessPending();
        auto* t = Open<CTemkinEditor>([&](CContainer* c) { return new CTemkinEditor(sample.temkin.get(), c); });
        ASSERT_NE(t, nullptr);
        Check(*t, 11014, true);
        Check(*t, 11032, false);
        EXPECT_EQ(Text(*t, 11051), CStr(s.temkin)) << s.choice;
        container_.reset();
        ui::test::ProcessPending();
    }
    GetUnitSelectionGasPressureSym()->SetCurrent(saved);
}

TEST_F(SurfaceEditors2Test, TemkinPageRaisesAHeatBelowItsFloorAndTheKindsOpenTheirPages) {
    FTSample sample;
    // 0.0005 lies below the floor of 0.001. Opening the page must raise the value in the kind
    // itself, not just in the field's display.
    sample.temkin->m_HeatOfAdsorption = DHeatOfAdsorption(0.0005);
    auto* t = Open<CTemkinEditor>([&](CContainer* c) { return new CTemkinEditor(sample.temkin.get(), c); });
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(sample.temkin->m_HeatOfAdsorption.Get(), 0.001);
    Screenshot("TemkinOptionsPage.png");
    container_.reset();
    ui::test::ProcessPending();

    auto* f = Open<CFreundlichEditor>([&](CContainer* c) { return new CFreundlichEditor(sample.freundlich.get(), c); });
    ASSERT_NE(f, nullptr);
    Screenshot("FreundlichOptionsPage.png");

    // The kinds answer with a page only on a pane.
    EXPECT_FALSE(sample.freundlich->CreateOptionsEditor(nullptr));
    EXPECT_FALSE(sample.temkin->CreateOptionsEditor(nullptr));
    // The container still open from the Freundlich page serves as the pane for both kinds.
    EXPECT_TRUE(sample.freundlich->CreateOptionsEditor(container_.get()));
    EXPECT_TRUE(sample.temkin->CreateOptionsEditor(container_.get()));
}

// ---- f-plot ----

TEST_F(SurfaceEditors2Test, FPlotPageRulesAndItsReferenceSample) {
    // This sample carries the f-plot kind being edited; the second one below has neither kind and
    // supplies points alone.
    AlphaSSample owner(u"/data/fplot.SMP", false, true);
    CFPlotReportType& kind = *owner.fplot;
    AlphaSSample reference(u"/data/reference.SMP", false, false);
    reference.SetRelativeRows({{0.1, 5.0}, {0.2, 6.0}, {0.3, 7.0}});
    // Answers by file name, ignoring case, so no sample has to exist on disk. Null for any other
    // name is what makes notes.txt "no sample" further down.
    SetSampleFileOpener([&](const CFileSpec& file) -> std::unique_ptr<IGADSample> {
        if (file.GetFileName().CompareNoCaseText(u"reference.SMP") != 0) return nullptr;
        // A view of the fixture's sample; the editor releases what it is given.
        struct View : IGADSample {
            explicit View(AlphaSSample& s) : s(s) {}
            const CCoordSubset* GetReportOptionsSection() const override { return s.GetReportOptionsSection(); }
            const CReportListBase& GetReportKinds() const override { return s.GetReportKinds(); }
            bool IsReportSelected(ReportID id) const override { return s.IsReportSelected(id); }
            CPressureTable* GetCollectedPressureTable() override { return s.GetCollectedPressureTable(); }
            const CPressureTable* GetCollectedPressureTable() const override { return s.GetCollectedPressureTable(); }
            CFileSpec GetSampleFileSpec() const override { return s.GetSampleFileSpec(); }
            CStr GetSampleComment() const override { return s.GetSampleComment(); }
            const CGasCompressibilityBase* GetGasModel() const override { return s.GetGasModel(); }
            // The adsorption count is set to the table's size before filling, so that all three
            // reference rows count as adsorption points.
            int FillDataSet(GAD& dataSet) override {
                s.adsorptionCount = static_cast<std::uint16_t>(s.collected->GetCount());
                return s.FillDataSet(dataSet);
            }
            // Borrowed, so destroying the view leaves the fixture's sample intact; that sample
            // must outlive the view.
            AlphaSSample& s;
        };
        return std::make_unique<View>(reference);
    });
    auto* page = Open<CFPlotEditor>([&](CContainer* c) { return new CFPlotEditor(&kind, c); });
    ASSERT_NE(page, nullptr);

    struct Case {
        const char* name;
        bool graph, xAuto, yAuto;
        std::map<int, bool> enabled;
    };
    // The graph switch is turned on first so that the axis boxes respond, and set to the case's
    // value last. "No graph" therefore expects every control of the group disabled, whatever the
    // axis boxes say.
    for (const Case& c : {Case{"no graph", false, false, false,
                               {{11046, false}, {11032, false}, {11033, false}, {11034, false}, {11035, false},
                                {11036, false}, {11037, false}}},
                          Case{"x automatic", true, true, false,
                               {{11046, true}, {11034, false}, {11035, false}, {11036, true}, {11037, true}}}}) {
        Check(*page, 11014, true);
        Check(*page, 11032, c.xAuto);
        Check(*page, 11033, c.yAuto);
        Check(*page, 11014, c.graph);
        for (const auto& [id, on] : c.enabled) EXPECT_EQ(Enabled(*page, id), on) << c.name << " " << id;
    }

    // The default (0, 0) and any earlier points give way to the chosen sample's.
    ASSERT_EQ(kind.m_ReferencePoints.GetCount(), 1);
    // Cleared so that the flag checked after the click can only stem from choosing the file.
    page->SetModified(false);
    chosen_ = "/data/reference.SMP";
    ui::test::Click(page->GetDlgItemHandle(CFPlotEditor::kReferenceButton));
    // Three points, not four: the single default point is replaced rather than kept in front.
    ASSERT_EQ(kind.m_ReferencePoints.GetCount(), 3);
    EXPECT_DOUBLE_EQ(kind.m_ReferencePoints[2].X(), 0.3);
    EXPECT_DOUBLE_EQ(kind.m_ReferencePoints[2].Y(), 7.0);
    EXPECT_EQ(kind.m_ReferenceFile.GetFullPath(), CStr(u"/data/reference.SMP"));
    EXPECT_EQ(Text(*page, CFPlotEditor::kReferenceText), CStr(u"/data/reference.SMP"));
    EXPECT_TRUE(page->IsModified());
    Screenshot("FPlotOptionsPage.png");

    // A file that is no sample: reported, the reference kept.
    page->SetModified(false);
    // The opener returns null for this name. The message must name the path, and points, file and
    // modified flag must stay as they were.
    chosen_ = "/data/notes.txt";
    ui::test::Click(page->GetDlgItemHandle(CFPlotEditor::kReferenceButton));
    EXPECT_TRUE(Shown(u"/data/notes.txt"));
    EXPECT_EQ(kind.m_ReferencePoints.GetCount(), 3);
    EXPECT_EQ(kind.m_ReferenceFile.GetFullPath(), CStr(u"/data/reference.SMP"));
    EXPECT_FALSE(page->IsModified());
    // Cancelled: nothing at all.
    chosen_.clear();
    // With chosen_ empty the selector reports a cancel.
    ui::test::Click(page->GetDlgItemHandle(CFPlotEditor::kReferenceButton));
    EXPECT_EQ(kind.m_ReferencePoints.GetCount(), 3);
}

// ---- alpha-s ----

void SetCurve(CAlphaSReportType& kind, std::initializer_list<std::pair<double, double>> points) {
    // Emptying first makes the curve exactly the given points. An open page is not told of the
    // change, so its table needs UpdateFromData afterwards.
    kind.m_ReferenceCurve.RemoveAll();
    for (const auto& [x, y] : points) AlphaSSample::AppendPoint(kind.m_ReferenceCurve, x, y);
}

TEST_F(SurfaceEditors2Test, AlphaSGridRowsByTable) {
    AlphaSSample sample(u"/data/alphas.SMP", true, false);
    CAlphaSReportType& kind = *sample.alphas;
    auto* page = Open<CAlphaSEditor>([&](CContainer* c) { return new CAlphaSEditor(5276, &kind, c); });
    ASSERT_NE(page, nullptr);
    CAlphaSTable* table = page->GetTable();
    ASSERT_NE(table, nullptr);

    // Clearing does not leave an empty table: one row with the floor point (1e-9, 1e-4) remains.
    table->ClearAllRows();
    ASSERT_EQ(kind.m_ReferenceCurve.GetCount(), 1);
    EXPECT_DOUBLE_EQ(kind.m_ReferenceCurve[0].X(), 1e-9);
    EXPECT_DOUBLE_EQ(kind.m_ReferenceCurve[0].Y(), 1e-4);
    EXPECT_EQ(table->GetDataRowCount(), 1);

    struct Append {
        const char* name;
        std::initializer_list<std::pair<double, double>> curve;
        double x, y;
    };
    // A new row continues the last step. After (0.1, 0.5) and (0.2, 0.7) comes (0.3, 0.9). After
    // 0.5 and 0.8 the pressure would be 1.1 and is held at 1.0, while alpha-s still goes on from
    // 1.2 to 1.4. A lone floor point is doubled.
    for (const Append& c : {Append{"from the floor", {{1e-9, 1e-4}}, 2e-9, 2e-4},
                            Append{"extrapolated", {{0.1, 0.5}, {0.2, 0.7}}, 0.3, 0.9},
                            Append{"held at 1", {{0.5, 1.0}, {0.8, 1.2}}, 1.0, 1.4}}) {
        SetCurve(kind, c.curve);
        table->UpdateFromData();
        page->SetModified(false);
        ASSERT_TRUE(table->AppendRow()) << c.name;
        const CVHPoint& last = kind.m_ReferenceCurve[static_cast<std::uint16_t>(kind.m_ReferenceCurve.GetCount() - 1)];
        // The expected numbers come from sums of decimal fractions, so they are compared within
        // 1e-12 rather than exactly.
        EXPECT_NEAR(last.X(), c.x, 1e-12) << c.name;
        EXPECT_NEAR(last.Y(), c.y, 1e-12) << c.name;
        EXPECT_EQ(table->GetDataRowCount(), static_cast<int>(c.curve.size()) + 1) << c.name;
        EXPECT_TRUE(page->IsModified()) << c.name;
    }

    SetCurve(kind, {{0.1, 0.4}, {0.2, 0.6}});
    table->UpdateFromData();
    // Before the first row, the new point lies halfway between zero and that row: (0.1, 0.4) gives
    // (0.05, 0.2).
    ASSERT_TRUE(table->InsertRow(0));
    ASSERT_EQ(kind.m_ReferenceCurve.GetCount(), 3);
    EXPECT_DOUBLE_EQ(kind.m_ReferenceCurve[0].X(), 0.05);
    EXPECT_DOUBLE_EQ(kind.m_ReferenceCurve[0].Y(), 0.2);
    // The curve is now 0.05, 0.1, 0.2, so inserting at row 2 gives the middle of 0.1 and 0.2.
    ASSERT_TRUE(table->InsertRow(2));
    EXPECT_DOUBLE_EQ(kind.m_ReferenceCurve[2].X(), 0.15);

    // At the floor nothing is inserted and the floor point is named.
    SetCurve(kind, {{1e-9, 1e-4}, {0.2, 0.6}});
    table->UpdateFromData();
    // Half of 1e-9 would fall below the floor, so the insertion is refused with a message that
    // shows the floor's alpha-s value.
    EXPECT_FALSE(table->InsertRow(0));
    EXPECT_EQ(kind.m_ReferenceCurve.GetCount(), 2);
    EXPECT_TRUE(Shown(CStr(DAlphaS(1e-4).Format()).Str()));

    // Every row against both neighbours.
    SetCurve(kind, {{0.1, 0.4}, {0.2, 0.6}, {0.3, 0.8}});
    table->UpdateFromData();
    struct Typed {
        int row, column;
        const char16_t* text;
        bool accepted;
    };
    // A value must lie strictly between its neighbours: in row 0 a pressure of 0.15 is below 0.2
    // and passes, while 0.2 in row 2 equals row 1 and fails. The ends have limits of their own:
    // 1e-9 and 1.0 are still accepted, and an alpha-s of 1000 in the last row is refused although
    // no row follows. Text that is no finite number is refused too.
    for (const Typed& t : {Typed{0, 0, u"0.9", false}, Typed{0, 0, u"0.15", true}, Typed{0, 0, u"0.000000001", true},
                           Typed{1, 0, u"0.9", false}, Typed{1, 0, u"0.25", true}, Typed{2, 0, u"0.2", false},
                           Typed{2, 0, u"1.0", true}, Typed{0, 1, u"0.7", false}, Typed{1, 1, u"0.5", true},
                           Typed{2, 1, u"1000", false}, Typed{1, 0, u"abc", false}, Typed{1, 0, u"nan", false}})
        EXPECT_EQ(table->ValidateCellText(t.row, t.column, CStr(t.text)), t.accepted)
            << t.row << "," << t.column << " " << CStr(t.text).ToUtf8();
    // Validation above was a question only; this call writes the value. 0.25 fits between 0.1 and
    // 0.3.
    table->CommitCellText(1, 0, CStr(u"0.25"));
    EXPECT_DOUBLE_EQ(kind.m_ReferenceCurve[1].X(), 0.25);
    // Deleting the middle row moves the old third point, 0.3, up to index 1.
    ASSERT_TRUE(table->DeleteRow(1));
    EXPECT_EQ(kind.m_ReferenceCurve.GetCount(), 2);
    EXPECT_DOUBLE_EQ(kind.m_ReferenceCurve[1].X(), 0.3);
}

TEST_F(SurfaceEditors2Test, AlphaSImportAndExportKeepNameAndFilesOnFailure) {
    AlphaSSample sample(u"/data/alphas.SMP", true, false);
    CAlphaSReportType& kind = *sample.alphas;
    // The angle brackets show that the name field presents the name literally and does not treat
    // it as markup.
    kind.m_ReferenceName = CStr(u"Earlier <b>curve</b>");
    SetCurve(kind, {{0.1, 0.4}, {0.2, 0.6}});
    auto* page = Open<CAlphaSEditor>([&](CContainer* c) { return new CAlphaSEditor(5276, &kind, c); });
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(*page, CAlphaSBaseEditor::kNameText), CStr(u"Earlier <b>curve</b>"));
    // The qualified call picks the base editor's own version of the title, which a failed import
    // must leave alone.
    const CStr title = page->CVHEditorBase::GetWindowText();

    // Unreadable: reported, nothing else changes.
    page->SetModified(false);
    chosen_ = folder_ / "missing.ALS";
    // True comes back even though the file cannot be read, so the return value says nothing about
    // success. The message and the unchanged data do.
    EXPECT_TRUE(page->ImportReferenceCurve());
    EXPECT_TRUE(Shown(u"missing.ALS"));
    EXPECT_EQ(kind.m_ReferenceName, CStr(u"Earlier <b>curve</b>"));
    EXPECT_EQ(kind.m_ReferenceCurve.GetCount(), 2);
    EXPECT_FALSE(page->IsModified());
    EXPECT_EQ(page->CVHEditorBase::GetWindowText(), title);

    // Read: the points, the area, the compacted path in 105.
    const auto file = folder_ / "a rather long folder name for the reference curves" / "silica standard.ALS";
    std::filesystem::create_directories(file.parent_path());
    // One line separates its numbers with a blank and the other with a comma; both forms must be
    // read.
    std::ofstream(file, std::ios::binary) << "Area=12.5\r\n0.05 0.42\r\n0.1,0.55\r\n";
    chosen_ = file;
    EXPECT_TRUE(page->ImportReferenceCurve());
    ASSERT_EQ(kind.m_ReferenceCurve.GetCount(), 2);
    // The old curve also had two points, so the count alone would not prove the import; 0.55 can
    // only come from the file.
    EXPECT_DOUBLE_EQ(kind.m_ReferenceCurve[1].Y(), 0.55);
    EXPECT_DOUBLE_EQ(kind.m_ReferenceArea.Get(), 12.5);
    const CStr compact = CFileSpec(CStr::FromUtf8(file.string())).GetCompactPath(54);
    EXPECT_EQ(kind.m_ReferenceName, compact);
    EXPECT_EQ(Text(*page, CAlphaSBaseEditor::kNameText), compact);
    EXPECT_TRUE(page->IsModified());
    EXPECT_EQ(page->GetTable()->GetDataRowCount(), 2);

    // Written beside and renamed: the old file stays when the write cannot happen.
    const auto out = folder_ / "out.ALS";
    chosen_ = out;
    EXPECT_TRUE(page->ExportReferenceCurve());
    std::ifstream written(out, std::ios::binary);
    // Read in binary mode so that the line ends are compared byte for byte. Export writes tabs
    // whichever separators the import met.
    std::stringstream bytes;
    bytes << written.rdbuf();
    EXPECT_EQ(bytes.str(), "Area=12.5\r\n0.05\t0.42\r\n0.1\t0.55\r\n");
    // A successful export also makes the written file the reference's name.
    EXPECT_EQ(kind.m_ReferenceName, CFileSpec(CStr::FromUtf8(out.string())).GetCompactPath(54));
    const CStr nameBefore = kind.m_ReferenceName;
    // The folder does not exist, so the write must fail. Export again returns true, but the
    // message names the file, the reference name stays and no file appears.
    chosen_ = folder_ / "no such folder" / "x.ALS";
    EXPECT_TRUE(page->ExportReferenceCurve());
    EXPECT_TRUE(Shown(u"x.ALS"));
    EXPECT_EQ(kind.m_ReferenceName, nameBefore);
    EXPECT_FALSE(std::filesystem::exists(chosen_));
    Screenshot("AlphaSOptionsPage.png");
}

TEST_F(SurfaceEditors2Test, AlphaSPageRulesAndOnlyTheInteractiveEditorRecomputes) {
    AlphaSSample sample(u"/data/alphas.SMP", true, false);
    sample.SetReferenceRows();
    sample.SetReferenceCurves();
    CAlphaSReportType& kind = *sample.alphas;
    // Shared ownership, because the interactive editor further down receives the same list.
    auto list = std::make_shared<GADList>();
    list->Append(sample.MakeDataSet());
    kind.DoPlotReport(*list, 1);
    // The starting point for the checks below: the first computation succeeded, so a later failure
    // flag must come from a new one.
    ASSERT_FALSE(kind.AnyDataSetFailed());

    auto* page = Open<CAlphaSEditor>([&](CContainer* c) { return new CAlphaSEditor(5276, &kind, c); });
    ASSERT_NE(page, nullptr);
    Check(*page, 11014, true);
    Check(*page, 11032, false);
    // The group switch goes off last, after the boxes were set while it still let them be clicked.
    Check(*page, 11014, false);
    for (int id : {11046, 11032, 11033, 11034, 11035, 11036, 11037}) EXPECT_FALSE(Enabled(*page, id)) << id;
    Check(*page, 11014, true);
    Check(*page, 11032, true);
    EXPECT_FALSE(Enabled(*page, 11034));
    EXPECT_TRUE(Enabled(*page, 11046));
    // A grid change on the page leaves the last computation alone.
    const GADPointTable curve = kind.m_ReferenceCurve;
    page->GetTable()->ClearAllRows();
    // The curve is now just the floor point, which would fail if computed. The flag staying clear
    // proves that the page did not recompute.
    EXPECT_FALSE(kind.AnyDataSetFailed());
    // The options page is closed before a second editor works on the same kind.
    container_.reset();
    ui::test::ProcessPending();

    kind.m_ReferenceCurve = curve;
    // A range different from the one set through RangeMoved below, so that the move is visible.
    kind.SetAlphaSRange(0.2, 0.4);
    ui::Window parent;
    ASSERT_TRUE(parent.Create(ui::WindowKind::Generic, u"editor", ui::WS_VISIBLE, {0, 0, 1200, 800}, nullptr, 0));
    {
        // The braces around this editor end its life before the parent window is destroyed.
        CAlphaSInteractiveEditor editor(&kind, nullptr, list, nullptr, &parent);
        ASSERT_TRUE(editor.Exists());
        for (int id : {100, 103, 104, 107}) EXPECT_NE(editor.GetDlgItem(id), nullptr) << id;
        // These ids belong to the options page; the interactive editor must not bind fields for
        // them.
        for (int id : {101, 102, 11014, 11016, 11020, 11034}) EXPECT_EQ(editor.FindFieldById(id), nullptr) << id;
        ASSERT_NE(editor.GetGraph(0), nullptr);
        EXPECT_NE(editor.GetTopTable(), nullptr);

        editor.SetModified(false);
        // Called directly in place of dragging the range on the graph; 0.3 and 0.6 must end up as
        // the kind's limits.
        editor.RangeMoved(0, true, 0.3, 0.6);
        EXPECT_NEAR(kind.m_AlphaSFrom.Get(), 0.3, 1e-12);
        EXPECT_NEAR(kind.m_AlphaSTo.Get(), 0.6, 1e-12);
        EXPECT_TRUE(editor.IsModified());
        // The calculation must still succeed with the moved range.
        EXPECT_FALSE(kind.AnyDataSetFailed());
        editor.MoveWindow({0, 0, 1100, 720});
        ui::test::ProcessPending();
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(ui::test::GrabPng(editor.GetHandle(), (folder / "AlphaSInteractiveEditor.png").string()));

        // A grid change recomputes at once: the floor point alone gives no alpha-s.
        editor.GetTable()->ClearAllRows();
        EXPECT_TRUE(kind.AnyDataSetFailed());
    }
    parent.DestroyWindow();
}

} // namespace
