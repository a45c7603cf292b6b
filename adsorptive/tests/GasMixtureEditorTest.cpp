// The gas-adsorption editor's mixture button, its empty-mixture warning and the gas-mixture
// dialog, worked through the editor of an "*.ADP" document in its document window.

#include "adsorptive/tests/AdsorptiveEditorFixture.h"

#include "adsorptive/CMassSpecTable.h"
#include "adsorptive/editors/CGasAdsAdsorptiveDataEditor.h"
#include "adsorptive/editors/CGasMixtureEditor.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/lists/CVHComboBoxField.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/TestKit.h"

namespace {
// One gas of the definitions file: ten masses from k + 1, intensities 100 down to 10.
std::string GasMixDefinition(const std::string& name, int k) {
    std::string first = name, second;
    for (int i = 0; i < 10; ++i) first += "\t" + std::to_string(i + 1 + k);
    for (int i = 0; i < 10; ++i) second += (i ? "\t" : "") + std::to_string(100 - 10 * i);
    return first + "\n" + second + "\n";
}

// Takes the first mass itself, where GasMixDefinition takes one less: ("Ar", 31) here equals the
// library gas made by ("Ar", 30), both with masses 31 to 40. A test gas counts as a library gas
// only if its name and fragments match in this way.
SMassSpecTableEntry GasMixEntry(const char16_t* name, double firstMass) {
    SMassSpecTableEntry e;
    e.name = CStr(name);
    for (std::uint32_t i = 0; i < SMassSpecTableEntry::kFragments; ++i) {
        e.masses[i] = firstMass + i;
        e.intensities[i] = 100.0 - 10.0 * i;
    }
    return e;
}

CStr GasMixJoin(CStr text, const char16_t* name) {
    text += name;
    return text;
}

// Reads the text a status bar shows in simple mode. The buffer starts zeroed, so a bar without
// text gives an empty string.
std::u16string GasMixStatus(ui::Window& bar) {
    char16_t buffer[512] = {};
    bar.SendMessage(ui::SB_GETTEXT, ui::SB_SIMPLEID, reinterpret_cast<ui::LParam>(buffer));
    return buffer;
}
} // namespace

// Gives each test a library of three known gases and an editor whose mixture button opens the
// dialog. A test queues its dialog steps in script, calls ClickMixture, and then looks at the
// adsorptive the editor holds.
class GasMixtureEditorTest : public AdsorptiveEditorTest {
protected:
    void SetUp() override {
        AdsorptiveEditorTest::SetUp();
        // The library lists N2, Ar and CO2 (the definitions are read last first).
        std::ofstream(root_ / "ini" / "MS-GAS.DEF", std::ios::binary)
            << GasMixDefinition("CO2", 40) + GasMixDefinition("Ar", 30) + GasMixDefinition("N2", 0);
        // The table is shared by the whole process, so it is dropped here to make the next
        // GetMassSpecTable read the definitions just written. The temporary stream above is
        // already closed by then, so its text is complete on disk.
        ResetMassSpecTable();
        ASSERT_EQ(GetMassSpecTable().GetCount(), 3);
        // Without the dosing group the button is always enabled and reached by a click.
        Features({8192, 8193, 8194, 8196, 8198, 8199, 8209, 8211, 8213});
    }
    void TearDown() override {
        AdsorptiveEditorTest::TearDown();
        // Drops the three test gases so that a later test does not find them in the shared table.
        ResetMassSpecTable();
    }
    // A document of mode 4 with these components and shares, open in its window.
    CGasAdsAdsorptiveDataEditor* OpenMixture(std::vector<SMassSpecTableEntry> components, std::vector<double> shares) {
        // Components and shares are paired by index. The cast gives null when the page is another
        // kind of editor, so callers assert the result before using it.
        auto* editor = dynamic_cast<CGasAdsAdsorptiveDataEditor*>(Open(SaveDocument("mix.ADP", [&](SAdsorptiveData& d) {
            d.DosingMode = 4;
            for (const auto& c : components) d.MassSpecList.Add(c);
            d.MassSpecFactors = CNumVector<double>(static_cast<std::uint32_t>(shares.size()), shares.data());
        })));
        // The mode is set in the saved data and once more in the opened document, so the tests run
        // in mode 4 whatever loading made of it.
        if (editor) editor->GetAdsorptive()->GetData().DosingMode = 4;
        return editor;
    }
    // The dialog is modal, so its steps must be queued with script.AnswerDialog before this call.
    // A failed assertion here leaves only this helper, not the test, which is why callers go on to
    // check script.Done().
    void ClickMixture(CGasAdsAdsorptiveDataEditor* editor) {
        ASSERT_NE(editor->GetMixtureButton(), nullptr);
        ASSERT_TRUE(editor->GetMixtureButton()->IsEnabled());
        ui::test::Click(editor->GetDlgItemHandle(CGasAdsAdsorptiveDataEditor::IDC_MIXTURE_BUTTON));
        ui::test::ProcessPending();
    }
    // Casting to a reference throws std::bad_cast if another dialog opened, so a wrong dialog
    // cannot pass unnoticed.
    static CGasMixtureEditor& Mixture(ui::Dialog& d) { return dynamic_cast<CGasMixtureEditor&>(d); }
    static bool Visible(ui::Dialog& d, int id) { return d.GetDlgItem(id)->IsWindowVisible(); }
    static std::vector<CStr> Names(const CMassSpecList& list) {
        std::vector<CStr> names;
        for (const auto& e : list) names.push_back(e.name);
        return names;
    }

    ui::test::ModalScript script{ui::test::FailTest};
};

TEST_F(GasMixtureEditorTest, TheDialogShowsTheComponentsMarksLocalOnesAndStoresTheChosenRows) {
    SMassSpecTableEntry otherAr = GasMixEntry(u"Ar", 5);  // named like the library's, other fragments
    CGasAdsAdsorptiveDataEditor* editor = OpenMixture(
        {GasMixEntry(u"N2", 1), otherAr, GasMixEntry(u"Xe", 60)}, {50.0, 20.0, 50.0});
    ASSERT_NE(editor, nullptr);
    script.AnswerDialog([&](ui::Dialog& d) {
        CGasMixtureEditor& m = Mixture(d);
        // Local list: Ar (differs), Xe (not in library); then the library N2, Ar, CO2.
        ASSERT_EQ(m.GetLocalList().GetCount(), 2);
        CVHComboBoxField* row1 = m.GetGasField(0);
        // Index 0 is the empty choice, 1 and 2 are the local entries behind their marking texts,
        // and 3 to 5 are the library. Tests that choose by index depend on this order, and the
        // indexes shift with the number of local entries.
        const std::vector<CStr> expected{CStr(), GasMixJoin(Resource(3248), u"Ar"), GasMixJoin(Resource(3247), u"Xe"),
                                         CStr(u"N2"), CStr(u"Ar"), CStr(u"CO2")};
        ASSERT_EQ(static_cast<int>(row1->SendMessage(ui::CB_GETCOUNT)), 6);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(row1->GetItemText(i), expected[i]) << i;
        // Rows 1-3 show their gases (Ar preselected as the local entry), rows 4 and 5 nothing.
        const int choices[] = {3, 1, 2, 0, 0};
        // N2 has the library's fragments, so it selects library index 3, while Ar selects local
        // index 1 and not the library's Ar at 4. An empty row has its percent field disabled.
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(m.GetGasField(r)->GetCurSel(), choices[r]) << r;
            EXPECT_EQ(m.GetPercentField(r)->IsEnabled(), r < 3) << r;
        }
        EXPECT_EQ(std::stod(CStr(d.GetDlgItem(109)->GetWindowText()).ToUtf8()), 0.0);
        for (int id : {116, 117, 118, 119}) EXPECT_TRUE(Visible(d, id)) << id;
        EXPECT_TRUE(Visible(d, 115)) << "120 %";
        // Filling the rows from the adsorptive, local entries included, must not count as a change
        // by the user.
        EXPECT_FALSE(m.IsModified());
        // Emptying row 2 leaves 50 + 50.
        ui::test::SelectItem(m.GetGasField(1)->GetHandle(), 0);
        EXPECT_FALSE(m.GetPercentField(1)->IsEnabled());
        EXPECT_FALSE(Visible(d, 115));
        EXPECT_TRUE(m.IsModified());
        ui::test::Click(d.GetDlgItemHandle(ui::IDOK));
    });
    ClickMixture(editor);
    EXPECT_TRUE(script.Done());
    const SAdsorptiveData& data = editor->GetAdsorptive()->GetData();
    // The emptied middle row is left out and the rest close up: Xe moves from row 3 to index 1 and
    // takes its share of 50 along, so both lists stay paired.
    EXPECT_EQ(Names(data.MassSpecList), (std::vector<CStr>{CStr(u"N2"), CStr(u"Xe")}));
    EXPECT_TRUE(data.MassSpecList.GetAt(1) == GasMixEntry(u"Xe", 60)) << "a local entry is stored as it was";
    ASSERT_EQ(data.MassSpecFactors.GetCount(), 2u);
    EXPECT_EQ(data.MassSpecFactors[0], 50.0);
    EXPECT_EQ(data.MassSpecFactors[1], 50.0);
    EXPECT_TRUE(editor->IsModified());
}

TEST_F(GasMixtureEditorTest, TheSharesWarnUnlessTheyMakeAHundred) {
    // Three times 33.3 makes 99.9 and three times 33.3333 makes 99.9999, and both must warn.
    // Whatever margin absorbs the binary rounding of sums such as 0.1 + 0.2 + 99.7 therefore has
    // to stay below 0.0001.
    struct Case {
        std::vector<double> shares;
        bool warns;
    } cases[] = {
        {{33.3, 33.3, 33.3}, true},
        {{50.0, 50.0}, false},
        // Sums that make 100 as shown, whatever the order the doubles are added in.
        {{33.4, 33.3, 33.3}, false},
        {{33.3, 33.3, 33.4}, false},
        {{0.1, 0.2, 99.7}, false},
        {{33.3333, 33.3333, 33.3333}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.shares));
        // The first masses 1, 31 and 41 match the library entries, so no local entry takes part in
        // these cases.
        std::vector<SMassSpecTableEntry> components{GasMixEntry(u"N2", 1), GasMixEntry(u"Ar", 31), GasMixEntry(u"CO2", 41)};
        // Cuts the gases down to the number of shares; for {50, 50} only N2 and Ar remain.
        components.resize(c.shares.size());
        CGasAdsAdsorptiveDataEditor* editor = OpenMixture(components, c.shares);
        ASSERT_NE(editor, nullptr);
        script.AnswerDialog([&](ui::Dialog& d) {
            EXPECT_EQ(Visible(d, 115), c.warns);
            ui::test::Click(d.GetDlgItemHandle(ui::IDOK));
        });
        ClickMixture(editor);
        EXPECT_TRUE(script.Done());
        EXPECT_FALSE(editor->IsModified()) << "the sum does not block, nothing changed";
    }
}

TEST_F(GasMixtureEditorTest, AGasChosenTwiceBlocksOkAndNoOnCloseKeepsTheAdsorptive) {
    CGasAdsAdsorptiveDataEditor* editor = OpenMixture({GasMixEntry(u"N2", 1), GasMixEntry(u"Ar", 31)}, {60.0, 40.0});
    ASSERT_NE(editor, nullptr);
    script.AnswerDialog([&](ui::Dialog& d) {
        CGasMixtureEditor& m = Mixture(d);
        // Both components equal library gases, so there are no local entries and the list reads
        // empty, N2, Ar, CO2 from index 0 to 3.
        ui::test::SelectItem(m.GetGasField(1)->GetHandle(), 1);  // N2 again
        EXPECT_TRUE(m.HasDuplicate());
        EXPECT_EQ(GasMixStatus(*m.GetStatusBar()), Resource(3245).Str());
        EXPECT_FALSE(d.GetDlgItem(ui::IDOK)->IsWindowEnabled());
        // OK by the keyboard (Enter) is refused as well: the dialog stays and nothing is applied.
        d.SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_FALSE(editor->IsModified());
        ui::test::SelectItem(m.GetGasField(1)->GetHandle(), 2);  // Ar back
        EXPECT_FALSE(m.HasDuplicate());
        EXPECT_TRUE(d.GetDlgItem(ui::IDOK)->IsWindowEnabled());
        EXPECT_EQ(GasMixStatus(*m.GetStatusBar()), u"");
        // A real change, then closed and not applied.
        ui::test::SelectItem(m.GetGasField(1)->GetHandle(), 3);  // CO2
        // The answer must be queued before the click, because the question whether to apply the
        // change is asked while the click is being handled.
        answers.push_back(kAnswerSecond);
        ui::test::Click(d.GetDlgItemHandle(ui::IDCANCEL));
    });
    ClickMixture(editor);
    EXPECT_TRUE(script.Done());
    // Confirms that the question was really asked; without it, an unchanged adsorptive could also
    // mean that the change was dropped silently.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), Resource(3244));
    const SAdsorptiveData& data = editor->GetAdsorptive()->GetData();
    EXPECT_EQ(Names(data.MassSpecList), (std::vector<CStr>{CStr(u"N2"), CStr(u"Ar")}));
    EXPECT_EQ(data.MassSpecFactors[0], 60.0);
    EXPECT_FALSE(editor->IsModified());
}

TEST_F(GasMixtureEditorTest, AnEmptyMixtureIsWarnedClearedAndWarnedAgain) {
    CGasAdsAdsorptiveDataEditor* editor = OpenMixture({}, {});
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->IsMixtureWarningShown()) << "only after the dialog";
    // This is the status bar of the document window, not the dialog's own bar that shows the
    // duplicate message.
    ui::Window& bar = container->GetStatusBar();
    // Each pass chooses row 1 (N2 of the library) or empties it, and accepts.
    for (int choice : {0, 1, 0}) {
        SCOPED_TRACE(choice);
        script.AnswerDialog([&](ui::Dialog& d) {
            ui::test::SelectItem(Mixture(d).GetGasField(0)->GetHandle(), choice);
            ui::test::Click(d.GetDlgItemHandle(ui::IDOK));
        });
        ClickMixture(editor);
        EXPECT_TRUE(script.Done());
        const bool empty = choice == 0;
        EXPECT_EQ(editor->GetAdsorptive()->GetData().MassSpecList.GetCount(), empty ? 0 : 1);
        EXPECT_EQ(editor->IsMixtureWarningShown(), empty);
        // The button carries error code 4 for exactly as long as the warning is shown, so the
        // code, the flag and the status text must change together.
        EXPECT_EQ(editor->GetMixtureButton()->GetErrorCode(), empty ? 4 : 0);
        EXPECT_EQ(GasMixStatus(bar), empty ? Resource(3246).Str() : u"");
    }
}

TEST_F(GasMixtureEditorTest, TheGasAdsorptionDocumentGetsTheMixtureButtonFollowingItsDosingMode) {
    // Replaces the narrower feature set from SetUp, under which the button is enabled in every
    // mode, so that it follows the dosing mode here.
    AllFeatures();
    CAdsorptiveDataEditor* page = Open(SaveDocument("plain.ADP"));
    auto* editor = dynamic_cast<CGasAdsAdsorptiveDataEditor*>(page);
    ASSERT_NE(editor, nullptr) << "the gas-adsorption family makes its own editor";
    ASSERT_NE(editor->GetMixtureButton(), nullptr);
    EXPECT_FALSE(editor->GetMixtureButton()->IsEnabled()) << "dosing mode 0";
    // Choosing another mode leaves it off (mode 4 itself is offered only by the all-modes form).
    ui::test::Click(editor->GetDlgItemHandle(141));
    EXPECT_EQ(editor->GetAdsorptive()->GetData().DosingMode, 1);
    EXPECT_FALSE(editor->GetMixtureButton()->IsEnabled());
}

TEST_F(GasMixtureEditorTest, AllModesOfferTheMixtureButtonOnlyInModeFour) {
    AllFeatures();
    const auto path = SaveDocument("modes.ADP");
    // Document, window and page are made by hand because the page needs its own constructor
    // arguments. The data is loaded and the feature set chosen before the window is built on the
    // document.
    auto* doc = new CGasAdsAdsorptiveData(Spec(path), VHI_EXCLUSIVE, 320, u"N2");
    doc->LoadFromFile(doc->GetSubsetFile());
    doc->SetFeatureSetByName(featureName);
    document = doc;
    container = std::make_unique<CContainer>(doc, true);
    ASSERT_TRUE(container->CreateChildFrame({10, 10, 900, 700}));
    // A second page in the window, owned by it as the first.
    auto* editor = new CGasAdsAdsorptiveDataEditor(5177, doc, container.get(), true);
    ASSERT_NE(editor->GetMixtureButton(), nullptr);
    // The mode as a refresh or a click on the group leaves it.
    const std::pair<std::uint16_t, bool> modes[] = {{4, true}, {3, false}, {4, true}, {0, false}};
    for (const auto& [mode, enabled] : modes) {
        doc->GetData().DosingMode = mode;
        // The mode is written directly into the data, so the fields must be refreshed before the
        // button can follow it.
        editor->RefreshFields();
        EXPECT_EQ(editor->GetMixtureButton()->IsEnabled(), enabled) << mode;
    }
}

TEST_F(GasMixtureEditorTest, ScreenshotOfTheMixtureDialog) {
    // Ar with first mass 5 differs from the library and Xe is absent from it, and the shares make
    // 99.9, so the picture shows both local marks and the sum warning.
    CGasAdsAdsorptiveDataEditor* editor = OpenMixture(
        {GasMixEntry(u"N2", 1), GasMixEntry(u"Ar", 5), GasMixEntry(u"Xe", 60)}, {33.3, 33.3, 33.3});
    ASSERT_NE(editor, nullptr);
    script.AnswerDialog([&](ui::Dialog& d) {
        // Lets outstanding paint messages run first, so that the picture shows a fully drawn
        // dialog.
        ui::test::ProcessPending();
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(ui::test::GrabFramedPng(d.GetHandle(), (folder / "GasMixtureDialog.png").string()));
        ui::test::Click(d.GetDlgItemHandle(ui::IDOK));
    });
    ClickMixture(editor);
    EXPECT_TRUE(script.Done());
}
