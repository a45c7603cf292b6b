// The DFT options on real widgets: the model list's filters (dual-model tag, kind, temperature,
// gas), the smoothing list and its user value, the sub-report list; grabbed as
// "screenshots/DFTReportEditor.png".

#include "datafiles/IMainFrame.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/lists/CVHCheckListBoxField.h"
#include "editor/lists/CVHComboBoxField.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "report/model/CBaseReportList.h"
#include "reporttypes/dft/editors/CDFTReportEditor.h"
#include "reporttypes/dft/tests/DFTReportTestSupport.h"
#include "resources/ids/DFTReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// The model type is fixed to eDFTTypeDFT, so test entries can differ in category, geometry,
// temperature, gas, identifier and list tag. The tag is a plain field, set separately from the
// values that go through Set.
CDFTModelSpecBase Header(const char16_t* id, const char16_t* gas, double temperature, EDFTGeometry geometry, int tag,
                         EDFTCategory category = eDFTPoreSize) {
    CDFTModelSpecBase header;
    header.Set(category, eDFTTypeDFT, geometry, temperature, CStr(gas), CStr(id));
    header.m_listTag = tag;
    return header;
}

// Reads the texts from the widget itself, so a comparison covers what the combo box shows and in
// which order. An error count of -1 from CB_GETCOUNT skips the loop and gives an empty vector.
std::vector<std::u16string> Entries(CVHComboBoxField* combo) {
    std::vector<std::u16string> texts;
    const int count = static_cast<int>(ui::SendMessage(combo->GetHandle(), ui::CB_GETCOUNT));
    for (int i = 0; i < count; ++i) texts.push_back(combo->GetItemText(i).Str());
    return texts;
}

class DFTReportEditorTest : public ::testing::Test {
protected:
    // Each entry differs from "N2 slit" in what a filter can test: gas and temperature, geometry,
    // tag 2 with a lower-case gas, or category. The tests rely on these values and on the order,
    // since the lists are compared entry by entry.
    void SetUp() override {
        Add(Header(u"N2 slit", u"N2", 77.3, eDFTSlit, 0));
        Add(Header(u"Ar slit", u"Ar", 87.3, eDFTSlit, 0));
        Add(Header(u"N2 cyl", u"N2", 77.3, eDFTCylinder, 0));
        Add(Header(u"N2 dual", u"n2", 77.3, eDFTSlit, 2));
        Add(Header(u"N2 energy", u"N2", 77.3, eDFTSlit, 2, eDFTSurfaceEnergy));
    }
    // The list tag is the loader's to give: set after the copy.
    void Add(const CDFTModelSpecBase& header) {
        models.Add(header);
        // Add must have appended to the program-wide list, because back() is taken to be the entry
        // just made from this header.
        CDFTModelList::Instance().back()->m_listTag = header.m_listTag;
    }
    // Runs `body` inside the dialog on `templateId` over `kind`, then cancels it.
    template <class Kind>
    void InDialog(int templateId, Kind& kind, const std::function<void(CDFTReportDlg&)>& body) {
        // The answer has to be queued before RunModal, which returns after the dialog has closed.
        // A failed ASSERT inside `body` leaves `body` alone, so the click on Cancel still follows
        // and the modal loop ends.
        script.AnswerDialog([&](ui::Dialog& d) {
            auto* dialog = dynamic_cast<CDFTReportDlg*>(&d);
            ASSERT_NE(dialog, nullptr);
            body(*dialog);
            ui::test::Click(ui::test::Control(d, ui::IDCANCEL));
        });
        CDFTReportDlg dialog(templateId, nullptr, &kind);
        dialog.RunModal();
        // Guards against a dialog that never opened: the checks in `body` would then not have run,
        // and the test would pass without testing anything.
        EXPECT_TRUE(script.Done());
    }
    ScopedDFTModels models;
    ui::test::ModalScript script{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(DFTReportEditorTest, ModelListFollowsTheFilters) {
    DFTSample<CDFTPoreSizeReportType> poreSize;
    InDialog(dft_templates::kPoreSize, *poreSize.kind, [&](CDFTReportDlg& d) {
        CDFTModelSpecEdit* edit = d.GetModelEdit();
        ASSERT_NE(edit, nullptr);
        const std::u16string none = CStr(res::IDS_DFT_NO_MODELS_ENTRY).Str();
        // The geometry stays slit and the category pore size, so "N2 cyl" and "N2 energy" appear
        // in no row. 77.0 finds models of 77.3 and 87.0 one of 87.3, so temperatures match within
        // a tolerance. With status 8 the filter works at 77 K although 87.0 is passed: the Ar
        // model fails on temperature and the N2 models on gas, which leaves the placeholder. A
        // negative temperature such as -5.0 switches the filter off as 0.0 does.
        const struct {
            std::uint16_t status;
            double temperature;
            const char16_t* gas;
            std::vector<std::u16string> listed;
        } cases[] = {
            {0, 0.0, u"", {u"N2 slit", u"Ar slit", u"N2 dual"}},  // no temperature filter
            {0, 77.0, u"N2", {u"N2 slit", u"N2 dual"}},          // the gas ignoring case
            {8, 87.0, u"Ar", {none}},                            // status 8 keeps 77 K
            {0, 87.0, u"Ar", {u"Ar slit"}},
            {0, -5.0, u"", {u"N2 slit", u"Ar slit", u"N2 dual"}},
        };
        for (const auto& c : cases) {
            edit->SetAdsorptive(c.status, c.temperature, CStr(c.gas));
            EXPECT_EQ(Entries(edit->GetModelField()), c.listed) << c.temperature << " " << c.status;
        }

        // A geometry without a model: text 3352 alone, the choice keeps its texts.
        edit->SetAdsorptive(0, 87.0, u"Ar");
        // Under the 87 K and Ar filter, row 0 is "Ar slit". Selecting it writes identifier and gas
        // straight into the kind's model, which the next two checks read while the dialog is still
        // open.
        ui::test::SelectItem(edit->GetModelField()->GetHandle(), 0);
        EXPECT_EQ(poreSize.kind->m_model.m_identifier, CStr(u"Ar slit"));
        EXPECT_EQ(poreSize.kind->m_model.m_gas, CStr(u"Ar"));
        // Row 1 is the cylinder. The one cylinder model is N2 at 77.3, so it fails both the gas
        // and the temperature filter and the list falls back to the placeholder.
        ui::test::SelectItem(edit->GetGeometryField()->GetHandle(), 1);
        EXPECT_EQ(Entries(edit->GetModelField()), std::vector<std::u16string>{none});
        EXPECT_EQ(poreSize.kind->m_model.m_geometry, eDFTCylinder);
        EXPECT_EQ(poreSize.kind->m_model.m_identifier, CStr(u"Ar slit"));
        // The kind now pairs a cylinder with the identifier of a slit model. No list entry matches
        // that, and -1 reports it.
        EXPECT_EQ(edit->FindCurrentModel(), -1);
    });
}

TEST_F(DFTReportEditorTest, DualModelListsOnlyTaggedModelsAndAnEmptyListSaysSo) {
    DFTSample<CDFTDualModelReportType> dual;
    InDialog(dft_templates::kDualModel, *dual.kind, [&](CDFTReportDlg& d) {
        // Zero temperature and an empty gas take those two filters away, so the tag decides. "N2
        // energy" carries tag 2 as well but drops out by its category.
        d.GetModelEdit()->SetAdsorptive(0, 0.0, u"");
        EXPECT_EQ(Entries(d.GetModelEdit()->GetModelField()), std::vector<std::u16string>{u"N2 dual"});
        EXPECT_EQ(d.GetModelEdit()->GetTypeField(), nullptr);
        ASSERT_NE(d.GetSecondModelEdit(), nullptr);
        // All five entries of the fixture count here, so the second model's list applies none of
        // the filters that cut the first one down to a single model.
        EXPECT_EQ(d.GetSecondModelEdit()->FillModelList(), 5);
    });

    CDFTModelList::Instance().clear();
    InDialog(dft_templates::kDualModel, *dual.kind, [&](CDFTReportDlg& d) {
        // The return value counts models, not rows: it is 0 although the combo box holds one row,
        // the placeholder text.
        EXPECT_EQ(d.GetModelEdit()->FillModelList(), 0);
        EXPECT_EQ(Entries(d.GetModelEdit()->GetModelField()),
                  std::vector<std::u16string>{CStr(res::IDS_DFT_NO_MODELS_ENTRY).Str()});
    });
}

TEST_F(DFTReportEditorTest, SmoothingListAndUserValue) {
    DFTSample<CDFTPoreSizeReportType> poreSize;
    // A reference to the kind's own record, so the checks below see each selection take effect at
    // once, without waiting for the dialog to close.
    CDFTRegularization& reg = poreSize.kind->m_regularization;
    InDialog(dft_templates::kPoreSize, *poreSize.kind, [&](CDFTReportDlg& d) {
        CDFTRegularizationEdit* edit = d.GetRegularizationEdit();
        const ui::HWND list = edit->GetListField()->GetHandle();
        const ui::HWND user = edit->GetUserValueField()->GetWnd()->GetHandle();
        EXPECT_FALSE(ui::FromHandle(user)->IsWindowEnabled());
        // Row 14 is the user value, and the edit field is enabled just while that row is selected.
        // Row 3 further down disables it again.
        ui::test::SelectItem(list, 14);
        EXPECT_EQ(reg.m_index, CDFTRegularization::eRegUserValue);
        EXPECT_TRUE(ui::FromHandle(user)->IsWindowEnabled());
        ui::test::SelectItem(list, 3);
        EXPECT_EQ(reg.m_index, 3);
        EXPECT_FALSE(ui::FromHandle(user)->IsWindowEnabled());

        ui::test::SelectItem(list, 14);
        ui::test::Focus(user);
        // Selects the whole text, so that the typed 0.5 replaces the old value instead of being
        // inserted into it.
        ui::SendMessage(user, ui::EM_SETSEL, 0, -1);
        ui::test::Type(user, u"0.5");
        EXPECT_DOUBLE_EQ(reg.m_values[14].Get(), 0.5);
        EXPECT_EQ(edit->GetListField()->GetItemText(14), reg.m_values[14].Format() + CStr(u" (user)"));
        // The text of row 14 changes with the typed value. The row must stay selected through that
        // update, or the list would no longer agree with m_index.
        EXPECT_EQ(ui::SendMessage(list, ui::CB_GETCURSEL), 14);
    });
}

TEST_F(DFTReportEditorTest, ReportDialogEditsTheSubReportFlags) {
    DFTSample<CDFTPoreSizeReportType> poreSize;
    CBaseReportList& subReports = poreSize.kind->GetSubReports();
    InDialog(dft_templates::kDialog, *poreSize.kind, [&](CDFTReportDlg& d) {
        EXPECT_EQ(d.GetModelEdit(), nullptr);
        EXPECT_EQ(d.GetBranchField(), nullptr);
        EXPECT_EQ(d.GetSecondModelEdit(), nullptr);
        const ui::HWND list = d.GetSubReportList()->GetHandle();
        ASSERT_EQ(static_cast<int>(ui::SendMessage(list, ui::LB_GETCOUNT)), subReports.GetCount());
        // List rows and sub-report indexes run in parallel, so row i can be checked against
        // GetAt(i). The edit button follows the selected row and is enabled where that sub-report
        // has a settings editor.
        for (std::uint16_t i = 0; i < subReports.GetCount(); ++i) {
            EXPECT_EQ(d.GetSubReportList()->GetItemText(i), subReports.GetAt(i)->GetReportName());
            ui::test::SelectItem(list, i);
            EXPECT_EQ(d.GetEditSubReportButton()->IsEnabled(), subReports.GetAt(i)->HasSettingsEditor()) << i;
        }
        ui::test::SelectItem(list, 2);
        // The check mark writes the enabled flag at once. The loop then looks at every entry, so a
        // toggle that hit a neighbouring row would show up too.
        ui::test::ToggleCheck(list, 2);
        for (std::uint16_t i = 0; i < subReports.GetCount(); ++i)
            EXPECT_EQ(subReports.GetAt(i)->IsEnabled(), i != 2) << i;
        ui::test::ToggleCheck(list, 2);
        EXPECT_TRUE(subReports.GetAt(2)->IsEnabled());
    });
}

// A document whose only page is a kind's options page.
class DFTPageDocument : public TestObject {
public:
    explicit DFTPageDocument(CDFTReportType* kind) : TestObject(300, nullptr), kind(kind) {}
    // The result is the number of editors made: 1 for the options page, 0 if the kind could not
    // create it.
    int CreateEditors(CContainer* container) override {
        return kind->CreateOptionsEditor(container) ? 1 : 0;
    }
    // Not owned. The tests declare the DFTSample that holds the kind before the PageRun, so the
    // kind outlives the page that edits it.
    CDFTReportType* kind;
};

template <class Kind>
struct PageRun {
    explicit PageRun(Kind& kind) {
        main.CreateFrame(u"Station", {0, 0, 1200, 900});
        main.ShowWindow(ui::SW_SHOW);
        // The old main window is kept before it is replaced, so that the destructor can put it
        // back for the tests that follow.
        previous = ui::Application::Instance().GetMainWindow();
        ui::Application::Instance().SetMainWindow(main.GetHandle());
        container = std::make_unique<CContainer>(new DFTPageDocument(&kind), true);
        container->CreateChildFrame({10, 10, 900, 700});
        // Handles the messages still queued from creating the windows before the test looks at the
        // page.
        ui::test::ProcessPending();
    }
    ~PageRun() {
        // The pages go first, while the frame they live in still exists and is still the main
        // window.
        container.reset();
        ui::Application::Instance().SetMainWindow(previous);
    }
    // Gives null when the container has no editor or the first one is of another type, which is
    // why the callers assert the result before using it.
    CDFTReportEditor* Page() {
        const auto& editors = container->GetEditors();
        return editors.empty() ? nullptr : dynamic_cast<CDFTReportEditor*>(editors.front());
    }
    ui::MdiFrameWindow main;
    ui::HWND previous{};
    std::unique_ptr<CContainer> container;
};

TEST_F(DFTReportEditorTest, OptionsPagesPerKind) {
    DFTSample<CDFTSurfaceEnergyReportType> energy;
    {
        // The inner block ends this run before the next one starts, so the two frames do not
        // overlap and the main window is restored in between.
        PageRun run(*energy.kind);
        CDFTReportEditor* page = run.Page();
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->GetDlgItem(113)->IsWindowVisible());
        EXPECT_FALSE(page->GetModelEdit()->GetGeometryField()->IsWindowVisible());
        EXPECT_EQ(page->GetBranchField(), nullptr);
        EXPECT_EQ(page->GetTitle(), CStr(res::IDS_DFT_SURFACE_ENERGY_CAPTION));
    }

    DFTSample<CDFTDualModelReportType> dual;
    // A path to a file that does not exist must show the same text as an empty path.
    dual.kind->m_secondSampleFile = u"/nonexistent/second.SMP";
    {
        PageRun run(*dual.kind);
        CDFTReportEditor* page = run.Page();
        ASSERT_NE(page, nullptr);
        const std::u16string none = CStr(res::IDS_DFT_NO_SECOND_SAMPLE).Str();
        EXPECT_EQ(page->GetDlgItem(129)->GetWindowText(), none);
        // Clearing the file through the page has to reach the kind as well as mark the page as
        // modified.
        page->SetSecondSampleFile(CStr());
        EXPECT_TRUE(page->IsModified());
        EXPECT_TRUE(dual.kind->GetSecondSampleFile().IsEmpty());
        EXPECT_EQ(page->GetDlgItem(129)->GetWindowText(), none);
        // These four controls are disabled without a second sample. Control 125 must stay enabled.
        for (int id : {126, 128, 143, 145}) EXPECT_FALSE(page->GetDlgItem(id)->IsWindowEnabled()) << id;
        EXPECT_TRUE(page->GetDlgItem(125)->IsWindowEnabled());
    }
}

// A main frame that records the files it is asked to show.
class RecordingFrame : public ui::MdiFrameWindow, public IMainFrame {
public:
    // Answers that no file is open yet, so a request to open one goes on to ShowFileInEditor,
    // where it is recorded.
    bool IsFileOpenInEditor(const CFileSpec&) const override { return false; }
    bool ShowFileInEditor(const CFileSpec& file) override {
        shown.push_back(file);
        return true;
    }
    std::vector<CFileSpec> shown;
};

TEST_F(DFTReportEditorTest, OpenButtonShowsOnlyARegularSecondSampleFile) {
    DFTSample<CDFTDualModelReportType> dual;
    DFTTempFolder folder;
    std::ofstream(folder.path / "second.SMP") << "sample";
    RecordingFrame frame;
    ASSERT_TRUE(frame.CreateFrame(u"Station", {0, 0, 900, 700}));
    const ui::HWND previous = ui::Application::Instance().GetMainWindow();
    ui::Application::Instance().SetMainWindow(frame.GetHandle());
    {
        // The page lives in its own block, so it is gone before the main window is switched back
        // and the frame destroyed.
        CDFTReportEditor page(dft_templates::kDualModel, dual.kind.get(), nullptr, &frame);
        const struct {
            CStr path;
            int shown;
        } cases[] = {{folder.File("second.SMP"), 1}, {CStr::FromUtf8(folder.path.string()), 0}, {folder.File("none.SMP"), 0}};
        for (const auto& c : cases) {
            // The path is changed on the kind behind the page's back, so the button has to read
            // the current path on each call. The regular file gives 1, the folder and the missing
            // file 0.
            dual.kind->SetSecondSampleFile(c.path);
            EXPECT_EQ(page.OnOpenSecondSample(nullptr), c.shown) << c.path.ToUtf8();
        }
    }
    ASSERT_EQ(frame.shown.size(), 1u) << "a folder or a missing file never reaches the frame";
    EXPECT_EQ(frame.shown.front(), CFileSpec(folder.File("second.SMP")));
    ui::Application::Instance().SetMainWindow(previous);
    frame.DestroyWindow();
}

TEST_F(DFTReportEditorTest, BranchChangeEmptiesTheCalculations) {
    DFTSample<CDFTPoreSizeReportType> poreSize;
    poreSize.SetRows({{0.1, 10.0}, {0.2, 20.0}, {0.3, 25.0}}, 3);
    GADList list;
    poreSize.Fill(list);
    // Plotting first makes sure there is a calculation to lose. Without it the check after the
    // click would hold whatever the click did.
    ASSERT_TRUE(poreSize.kind->DoPlotReport(list, 1));
    ASSERT_FALSE(poreSize.kind->HasNoCalculation());
    ui::Window parent;
    ASSERT_TRUE(parent.Create(ui::WindowKind::Generic, u"page", ui::WS_VISIBLE, {0, 0, 900, 700}, nullptr, 0));
    {
        CDFTReportEditor page(dft_templates::kPoreSize, poreSize.kind.get(), nullptr, &parent);
        // Control 133 selects the desorption branch. Results computed for the adsorption branch no
        // longer apply, so the kind must drop them together with the change.
        ui::test::Click(page.GetDlgItemHandle(133));
        EXPECT_EQ(poreSize.kind->m_branch, CDFTReportType::eBranchDesorption);
        EXPECT_TRUE(poreSize.kind->HasNoCalculation());
    }
    parent.DestroyWindow();
}

TEST_F(DFTReportEditorTest, PageOpensTheResultGraphSettingsOnce) {
    DFTSample<CDFTPoreSizeReportType> poreSize;
    PageRun run(*poreSize.kind);
    CDFTReportEditor* page = run.Page();
    ASSERT_NE(page, nullptr);
    const int graph = poreSize.kind->EnabledSubReportIndex(6);
    ASSERT_TRUE(poreSize.kind->GetSubReports().GetAt(static_cast<std::uint16_t>(graph))->HasSettingsEditor());
    // The second pass asks for settings that are already open. It must reuse that pane, so the
    // count stays at 1, and the pane is found by sub-report and dialog id.
    for (int i = 0; i < 2; ++i) {
        ui::test::SelectItem(page->GetSubReportList()->GetHandle(), graph);
        ui::test::Click(page->GetDlgItemHandle(121));
    }
    EXPECT_EQ(run.container->GetPaneCount(), 1);
    EXPECT_NE(run.container->FindPane(poreSize.kind->GetSubReports().GetAt(static_cast<std::uint16_t>(graph)),
                                      static_cast<int>(res::IDD_DFT_RESULT_GRAPH)),
              -1);
}

TEST_F(DFTReportEditorTest, PoreSizePageScreenshot) {
    DFTSample<CDFTPoreSizeReportType> poreSize;
    InDialog(dft_templates::kPoreSize, *poreSize.kind, [&](CDFTReportDlg& d) {
        // Leaves models that fit N2 near 77 K, so the picture shows a filtered list with its first
        // entry, "N2 slit", chosen.
        d.GetModelEdit()->SetAdsorptive(0, 77.0, u"N2");
        ui::test::SelectItem(d.GetModelEdit()->GetModelField()->GetHandle(), 0);
        // Two parent_path steps up from the program folder. A trailing slash in that path would
        // use up one of the steps.
        const auto shots = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(ui::test::GrabFramedPng(d.GetHandle(), (shots / "DFTReportEditor.png").string()));
    });
}

} // namespace
