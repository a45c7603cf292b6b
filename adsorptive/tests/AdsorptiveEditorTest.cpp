// The adsorptive editor on real widgets: its fields by feature, dosing and manifold rules, gas
// property file import and export, the library take-over and the mixture properties.

#include "adsorptive/tests/AdsorptiveEditorFixture.h"

#include "adsorptive/CGasCompressibilityTable.h"
#include "adsorptive/editors/AdsorptiveDocumentWindow.h"
#include "adsorptive/editors/CNoviceAdsDataSubEditor.h"
#include "datafiles/CVHIHub.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/lists/CFileSelectComboField.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "platform/sys/ProgramFolder.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Runs each feature off and on: its listed controls must exist exactly when it is on, while
// feature 8199 stays on both times and four basic fields never go away.
TEST_F(AdsorptiveEditorTest, TheDocumentOpensInItsWindowWithTheFieldsItsFeaturesAsk) {
    struct Case {
        std::int32_t feature;
        std::vector<int> controls;
    };
    const Case cases[] = {
        {8193, {107}},           {8194, {111}},      {8195, {160, 162, 165, 167}}, {8209, {117, 105}},
        {8211, {153}},           {8213, {122}},
    };
    for (const Case& c : cases) {
        for (bool on : {false, true}) {
            // The features come before Open, which applies the latest set by name to the loaded
            // document before the window is made.
            on ? Features({c.feature, 8199}) : Features({8199});
            const auto path = SaveDocument("gas.ADP");
            CAdsorptiveDataEditor* editor = Open(path);
            ASSERT_NE(editor, nullptr);
            for (int id : c.controls) EXPECT_EQ(editor->GetField(id) != nullptr, on) << c.feature << " " << id;
            // Always there: the library, the short name, the area and the molecular weight.
            for (int id : {130, 115, 102, 132}) EXPECT_NE(editor->GetField(id), nullptr) << id;
        }
    }
}

// The manifold limit depends on the dosing mode: mode 0 takes 1040 and refuses 1051, mode 3 takes
// 800 and refuses 801. Button 143 follows the saved pressure instead, with 800 still inside its
// range and 800.01 outside.
TEST_F(AdsorptiveEditorTest, DosingModeThreeCapsTheManifoldAndItsButtonFollowsThePressure) {
    ScopedUnitChoices units;
    // The limits below are typed as mmHg figures, so the unit is set before any field is shown.
    GetUnitSelectionGasPressure()->SelectByLabel(u"mmHg");
    Features({8194, 8200, 8201, 8202, 8204, 8210});
    struct Case {
        double manifold;
        std::uint16_t mode;
        bool button3Enabled;
        const char16_t* refused;  // a value the field refuses
        const char16_t* accepted;
    };
    const Case cases[] = {
        {800.0, 0, true, u"1051", u"1040"},
        {800.01, 0, false, u"1051", u"1040"},
        {500.0, 3, true, u"801", u"800"},
    };
    for (const Case& c : cases) {
        const auto path = SaveDocument("dose.ADP", [&](SAdsorptiveData& d) {
            d.ManifoldPressure.Set(c.manifold);
            d.DosingMode = c.mode;
        });
        CAdsorptiveDataEditor* editor = Open(path);
        ASSERT_NE(editor, nullptr);
        ui::Window* button3 = editor->GetDlgItem(143);
        ASSERT_NE(button3, nullptr);
        EXPECT_EQ(button3->IsWindowEnabled(), c.button3Enabled) << c.manifold;
        EXPECT_EQ(editor->GetVaporMode(), c.mode == 3);
        Enter(111, c.refused);
        EXPECT_EQ(editor->GetManifoldField()->GetErrorCode(), CVHField::kNotAcceptable) << c.manifold;
        Enter(111, c.accepted);
        EXPECT_EQ(editor->GetManifoldField()->GetErrorCode(), CVHField::kValid) << c.manifold;
    }
}

TEST_F(AdsorptiveEditorTest, AnEmptiedShortNameIsAnErrorWithItsStatusText) {
    AllFeatures();
    CAdsorptiveDataEditor* editor = Open(SaveDocument("name.ADP"));
    ASSERT_NE(editor, nullptr);
    // The name is emptied in the record and not typed, so no field event runs the check; it is
    // called by hand.
    editor->GetAdsorptive()->GetData().SecondName = CStr();
    editor->CheckSecondName();
    EXPECT_NE(editor->GetField(115)->GetErrorCode(), CVHField::kValid);
    EXPECT_TRUE(editor->HasErrors());
}

// Each case opens a fresh document, imports one file through the scripted dialog and checks two
// things: the message shown, and whether the record was changed or left alone. Statuses that only
// warn still take the data over.
TEST_F(AdsorptiveEditorTest, ImportStatusesDecideWhatIsTakenOver) {
    AllFeatures();
    WriteGasPropertyFile("good.fpi");
    WriteGasPropertyFile("older.fpi");
    {
        // Version 6: no atoms, no heat capacity; read with status 2.
        std::ifstream in(root_ / "older.fpi");
        // The text is read to its end before the same path is opened for output, because that
        // empties the file.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        text.replace(text.find("FPIv7"), 5, "FPIv6");
        // 18 and 28 are the lengths of these lines with their newline, so no blank line stays
        // behind.
        text.erase(text.find("number_of_atoms 2\n"), 18);
        text.erase(text.find("specific_heat_capacity 1.04\n"), 28);
        std::ofstream(root_ / "older.fpi") << text;
    }
    WriteGasPropertyFile("falling.fpi", "0.38", "760 0.99 0.995 0.997\n100 0.95 0.96 0.97\n");
    // The first row has two factors for three temperatures; such a file is still taken over, with
    // message 3300.
    WriteGasPropertyFile("short-row.fpi", "0.38", "100 0.99 0.995\n760 0.95 0.96 0.97\n");
    // A copy of good.fpi with one piece of its text replaced.
    auto variant = [&](const char* name, const std::string& from, const std::string& to) {
        std::ifstream in(root_ / "good.fpi");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A piece that is not found would make replace throw. The assertion leaves only this
        // lambda, so the test goes on and the case fails for want of its file.
        ASSERT_NE(text.find(from), std::string::npos) << from;
        text.replace(text.find(from), from.size(), to);
        std::ofstream(root_ / name) << text;
    };
    variant("misspelt.fpi", "psat ", "psatt ");
    variant("temperatures.fpi", "temperature 77\t87 97", "temperature 77\t87 80");
    variant("unreadable.fpi", "MW\t28.0134", "MW\tabc");
    {
        // 721 pressure rows of 200 temperatures: beyond 144,000 grid values.
        std::ostringstream big;
        big << "FPIv7\nnumber_of_atoms 2\nMW 28.0134\nMFC 1.0\nKalrez 1\nHSD 0.38\nTC 0.026\n"
               "specific_heat_capacity 1.04\nTcrit 126.2\nPcrit 25500\nTtrip 63.15\nPtrip 94\n";
        for (const char* key : {"temperature", "psat", "psub", "gamma", "vliquid"}) {
            big << key;
            // Temperatures run from 51 to 250 and the pressures below rise as well, so only the
            // size of the file can cause its refusal.
            for (int t = 1; t <= 200; ++t) big << ' ' << (std::string(key) == "temperature" ? 50 + t : 1);
            big << '\n';
        }
        for (int r = 1; r <= 720; ++r) {
            big << r;
            for (int t = 0; t < 200; ++t) big << " 0.99";
            big << '\n';
        }
        std::ofstream(root_ / "large.fpi") << big.str();
    }
    struct Case {
        const char* file;
        int message;  // string shown, 0 none
        bool taken;
    };
    // Every status a read can give (7 and 9 are the writer's): 1 and 2 are told and taken over.
    const Case cases[] = {
        {"good.fpi", 0, true},
        {"short-row.fpi", 3300, true},
        {"older.fpi", 3301, true},
        {"misspelt.fpi", 3302, false},
        {"temperatures.fpi", 3303, false},
        {"falling.fpi", 3304, false},
        {"unreadable.fpi", 3305, false},
        {"absent.fpi", 3307, false},
        {"large.fpi", 3309, false},
    };
    for (const Case& c : cases) {
        // 3.0 differs from the files' diameter, so a take-over shows in the record and brings the
        // message that the diameter changed.
        CAdsorptiveDataEditor* editor = Open(SaveDocument("imp.ADP", [](SAdsorptiveData& d) { d.HardSphereDiameter = 3.0; }));
        ASSERT_NE(editor, nullptr);
        CAdsorptiveDataSubset& gas = *editor->GetAdsorptive();
        // Kept from before the import, to show that a failed read changes neither the table nor
        // the file name.
        const CStr fileBefore = gas.GetData().CompressibilityFile;
        const bool emptyBefore = gas.GetCompressibilityTable().IsEmpty();
        shown.clear();
        fileAnswer = c.file;
        editor->ImportGasPropertyFile();
        if (c.message) {
            ASSERT_FALSE(shown.empty()) << c.file;
            // Just the first 20 characters are compared, because the shown text has the file's
            // name filled in; the name is looked for separately.
            EXPECT_NE(shown.front().Str().find(Resource(static_cast<unsigned>(c.message)).Str().substr(0, 20)), std::u16string::npos)
                << c.file << ": " << shown.front().ToUtf8();
            EXPECT_NE(shown.front().Str().find(CStr::FromUtf8(c.file).Str()), std::u16string::npos) << shown.front().ToUtf8();
        }
        if (c.taken) {
            // The file's HSD of 0.38 is 3.8 in the record: the import multiplies it by ten.
            EXPECT_DOUBLE_EQ(gas.GetData().HardSphereDiameter, 3.8) << c.file;
            EXPECT_FALSE(gas.GetCompressibilityTable().IsEmpty());
            EXPECT_NE(gas.GetData().CompressibilityFile.Str().find(u".fpi"), std::u16string::npos);
            // The diameter changed: the take-over is told.
            EXPECT_EQ(shown.back(), Resource(3241)) << c.file;
            EXPECT_TRUE(editor->IsModified());
        } else {
            // Nothing of a failed read reaches the record.
            EXPECT_DOUBLE_EQ(gas.GetData().HardSphereDiameter, 3.0) << c.file;
            EXPECT_EQ(gas.GetCompressibilityTable().IsEmpty(), emptyBefore) << c.file;
            EXPECT_EQ(gas.GetData().CompressibilityFile, fileBefore) << c.file;
        }
    }
    // Cancelled: nothing happens.
    CAdsorptiveDataEditor* editor = Open(SaveDocument("imp.ADP"));
    // Without an answer the scripted dialog returns 2 and selects no file.
    fileAnswer.reset();
    shown.clear();
    editor->ImportGasPropertyFile();
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(editor->IsModified());
}

TEST_F(AdsorptiveEditorTest, AnImportedFileIsSavedAndReopenedAsImported) {
    AllFeatures();
    WriteGasPropertyFile("n2.fpi");
    const auto path = SaveDocument("roundtrip.ADP");
    CAdsorptiveDataEditor* editor = Open(path);
    ASSERT_NE(editor, nullptr);
    fileAnswer = "n2.fpi";
    editor->ImportGasPropertyFile();
    EXPECT_FALSE(editor->HasErrors());
    ASSERT_EQ(document->SaveAs(CFileSpec()), 1);
    // A copy, not a reference: the container is closed next, and the document that owns the table
    // goes with it.
    const CGasCompressibilityTable imported = document->GetCompressibilityTable();
    container.reset();

    CAdsorptiveDataEditor* reopened = Open(path);
    ASSERT_NE(reopened, nullptr);
    const CAdsorptiveDataSubset& gas = *reopened->GetAdsorptive();
    EXPECT_DOUBLE_EQ(gas.GetData().HardSphereDiameter, 3.8);
    EXPECT_NEAR(gas.GetData().MolecularWeight.Get(), 28.0134, 1e-9);
    EXPECT_NEAR(gas.GetData().ThermalConductivity.Get(), 0.026, 1e-12);
    const CGasCompressibilityTable& table = gas.GetCompressibilityTable();
    ASSERT_EQ(table.pressures.GetCount(), imported.pressures.GetCount());
    // Equality is exact here, unlike the tolerances above: the stored grid must come back without
    // any rounding.
    EXPECT_EQ(table.z(1, 2), imported.z(1, 2));
    EXPECT_EQ(table.z(0, 1), imported.z(0, 1));
    EXPECT_NE(gas.GetData().CompressibilityFile.Str().find(u"n2.fpi"), std::u16string::npos);
    EXPECT_NE(reopened->GetCompressibilitySourceText().Str().find(u"n2.fpi"), std::u16string::npos);

    // Export: a folder that does not exist is reported, not passed over.
    shown.clear();
    fileAnswer = "no folder/out.fpi";
    reopened->ExportGasPropertyFile();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown.front().Str().find(Resource(3308).Str().substr(0, 20)), std::u16string::npos) << shown.front().ToUtf8();
    fileAnswer = "out.fpi";
    shown.clear();
    reopened->ExportGasPropertyFile();
    for (const CStr& text : shown) EXPECT_EQ(text.Str().find(u"could not be"), std::u16string::npos) << text.ToUtf8();
    CGasCompressibilityTable back;
    EXPECT_EQ(back.ReadTextFile(Spec(root_ / "out.fpi")), 0);
}

// A concentration of 50 percent gives each gas a share of 0.5. The gas constant is then 1 / (0.5/1
// + 0.5/2) = 4/3, the shares divided by the constants, where a plain mean would give 1.5.
TEST_F(AdsorptiveEditorTest, TheMixturesGasConstantAndConductivityFollowTheFormula) {
    SAdsorptiveData mixture, active, balance;
    active.MFCGasConstant.Set(1.0);
    balance.MFCGasConstant.Set(2.0);
    active.HardSphereDiameter = 3.6;
    balance.HardSphereDiameter = 2.6;
    active.MolecularWeight.Set(28.0);
    balance.MolecularWeight.Set(4.0);
    active.ThermalConductivity.Set(0.026);
    balance.ThermalConductivity.Set(0.15);
    mixture.ActiveGasConcentration.Set(50.0);
    ComputeMixtureProperties(mixture, active, balance);
    EXPECT_NEAR(mixture.MFCGasConstant.Get(), 4.0 / 3.0, 1e-12);
    // By hand: A12 = (6.2/7.2)^2 * sqrt(32/8), A21 = (6.2/5.2)^2 * sqrt(32/56).
    const double a12 = (6.2 / 7.2) * (6.2 / 7.2) * 2.0;
    // The lengths are 3.6 + 2.6 = 6.2 over twice one gas's own diameter, 7.2 or 5.2; the roots
    // hold 28 + 4 = 32 over twice the other gas's weight, 8 or 56.
    const double a21 = (6.2 / 5.2) * (6.2 / 5.2) * std::sqrt(32.0 / 56.0);
    // a12 is about 1.483 and a21 about 1.075, so the sum is 0.0105 + 0.0723, about 0.083.
    EXPECT_NEAR(mixture.ThermalConductivity.Get(), 0.026 / (1 + a12) + 0.15 / (1 + a21), 1e-12);
    // The ends take one gas; a concentration not above 0 counts as 0.
    struct Case {
        double percent;
        double k;
        double lambda;
    };
    // 150 and -5 give the same as 100 and 0, so the share is held between 0 and 1.
    for (const Case c : {Case{100.0, 1.0, 0.026}, Case{150.0, 1.0, 0.026}, Case{0.0, 2.0, 0.15}, Case{-5.0, 2.0, 0.15}}) {
        mixture.ActiveGasConcentration.Set(c.percent);
        ComputeMixtureProperties(mixture, active, balance);
        EXPECT_DOUBLE_EQ(mixture.MFCGasConstant.Get(), c.k) << c.percent;
        EXPECT_DOUBLE_EQ(mixture.ThermalConductivity.Get(), c.lambda) << c.percent;
    }
    // A missing diameter keeps the conductivity.
    mixture.ActiveGasConcentration.Set(50.0);
    // 0.5 is neither gas's value nor a result from above, so finding it afterwards proves that
    // nothing was written.
    mixture.ThermalConductivity.Set(0.5);
    // The formula divides by the diameter, so a diameter of 0 has to skip it.
    active.HardSphereDiameter = 0;
    ComputeMixtureProperties(mixture, active, balance);
    EXPECT_DOUBLE_EQ(mixture.ThermalConductivity.Get(), 0.5);
}

// A component gas passes its properties to the mixture but not its names, and a gas that is a
// mixture itself is not to be had from the component list.
TEST_F(AdsorptiveEditorTest, AComponentThatIsAMixtureIsMarkedAndNotTakenOver) {
    AllFeatures();
    // Every library file is saved before the window opens, because SaveDocument closes the
    // container and with it the editor.
    SaveDocument("n2.ADP", [](SAdsorptiveData& d) {
        d.Name = u"Nitrogen";
        d.SecondName = u"N2";
        d.MolecularWeight.Set(28.0);
    });
    SaveDocument("air.ADP", [](SAdsorptiveData& d) {
        d.Name = u"Air";
        d.IsMixture = 1;
        d.MolecularWeight.Set(29.0);
    });
    CAdsorptiveDataEditor* editor = Open(SaveDocument("mix.ADP", [](SAdsorptiveData& d) {
        d.Name = u"Mix";
        d.SecondName = u"MX";
        d.IsMixture = 1;
        d.MolecularWeight.Set(10.0);
    }));
    ASSERT_NE(editor, nullptr);
    SAdsorptiveData& d = editor->GetAdsorptive()->GetData();
    // A plain gas: taken over, the name kept, no error.
    ASSERT_TRUE(Choose(*editor->GetActiveGasCombo(), u"Nitrogen"));
    ASSERT_NE(editor->GetActiveGasObject(), nullptr);
    EXPECT_FALSE(editor->IsActiveGasInError());
    EXPECT_NEAR(d.MolecularWeight.Get(), 28.0, 1e-12);
    EXPECT_EQ(d.Name, CStr(u"Mix"));
    EXPECT_EQ(d.SecondName, CStr(u"MX"));
    // A mixture as component: in error, nothing taken.
    d.MolecularWeight.Set(10.0);
    // A mixture is never offered as a component.
    EXPECT_FALSE(Choose(*editor->GetActiveGasCombo(), u"Air"));
    // The weight was put back to 10 by hand, so taking Air over would show here as 29.
    EXPECT_NEAR(d.MolecularWeight.Get(), 10.0, 1e-12);
}

// Choosing a library gas copies its values into the open document and marks it modified, but the
// document stays bound to its own file.
TEST_F(AdsorptiveEditorTest, TakingOverALibraryGasKeepsTheDocumentsOwnFile) {
    AllFeatures();
    SaveDocument("argon.ADP", [](SAdsorptiveData& d) {
        d.Name = u"Argon";
        d.SecondName = u"Ar";
        d.MolecularWeight.Set(39.948);
    });
    const auto path = SaveDocument("mine.ADP");
    CAdsorptiveDataEditor* editor = Open(path);
    ASSERT_NE(editor, nullptr);
    CFileSelectComboField* library = editor->GetLibraryCombo();
    ASSERT_NE(library, nullptr);
    ASSERT_TRUE(Choose(*library, u"Argon"));
    EXPECT_NEAR(editor->GetAdsorptive()->GetData().MolecularWeight.Get(), 39.948, 1e-9);
    EXPECT_EQ(editor->GetAdsorptive()->GetData().SecondName, CStr(u"Ar"));
    EXPECT_TRUE(editor->IsModified());
    // Were the spec argon.ADP now, the next save would overwrite the library's gas.
    EXPECT_EQ(editor->GetAdsorptive()->GetFileSpec(), Spec(path));
}

} // namespace

namespace {

// This window is made by the program's own entry point and not by the fixture, so it is found
// through the main frame's list and has to be closed by hand.
TEST_F(AdsorptiveEditorTest, AnAdsorptiveFileHandedToTheProgramOpensInItsOwnWindow) {
    AllFeatures();
    const auto path = SaveDocument("opened.ADP", [](SAdsorptiveData& d) { d.Name = u"Krypton"; });
    EXPECT_TRUE(IsAdsorptiveDocumentFile(Spec(path)));
    EXPECT_FALSE(IsAdsorptiveDocumentFile(Spec(root_ / "sample.SMP")));
    ASSERT_TRUE(OpenAdsorptiveDocumentWindow(Spec(path)));
    ui::test::ProcessPending();
    ASSERT_EQ(main.registered.size(), 1u);
    auto* opened = dynamic_cast<CContainer*>(main.registered.front());
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->GetEditors().size(), 1u);
    auto* editor = dynamic_cast<CAdsorptiveDataEditor*>(opened->GetEditors().front());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetAdsorptive()->GetData().Name, CStr(u"Krypton"));
    // Closing the window takes the container and its document along.
    EXPECT_TRUE(main.registered.front()->CloseFrame(0));
    ui::test::ProcessPending();
    EXPECT_TRUE(main.registered.empty());
    // A file that cannot be opened makes no window.
    EXPECT_FALSE(OpenAdsorptiveDocumentWindow(Spec(root_ / "missing" / "none.ADP")));
    EXPECT_TRUE(main.registered.empty());
}

} // namespace

namespace {

// The gas-adsorption form with its mixture fields, as "screenshots/AdsorptiveEditor.png".
TEST_F(AdsorptiveEditorTest, ScreenshotOfTheFormWithAMixture) {
    AllFeatures();
    SaveDocument("n2.ADP", [](SAdsorptiveData& d) {
        d.Name = u"Nitrogen";
        d.SecondName = u"N2";
        d.MolecularWeight.Set(28.0134);
    });
    CAdsorptiveDataEditor* editor = Open(SaveDocument("mix.ADP", [](SAdsorptiveData& d) {
        d.Name = u"Nitrogen in helium";
        d.SecondName = u"N2He";
        d.IsMixture = 1;
        d.ActiveGasConcentration.Set(10.0);
    }));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(Choose(*editor->GetActiveGasCombo(), u"Nitrogen"));
    EXPECT_FALSE(editor->IsActiveGasInError());
    // No balance gas chosen yet: that component is in error.
    editor->BalanceGasChanged();
    EXPECT_TRUE(editor->IsBalanceGasInError());
    // Goes up two levels: a program folder /a/b/c, without a closing slash, gives /a/screenshots.
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(ui::test::GrabFramedPng(container->GetHandle(), (folder / "AdsorptiveEditor.png").string()));
}

} // namespace

namespace {

// Answers the hub's status question for one file.
class StatusAnswerer : public CBaseVHI {
public:
    // Attaching to the file makes the hub pass questions about it to this object, as if another
    // holder of the file had it open.
    StatusAnswerer(const CFileSpec& file, std::uint16_t status) : status_(status) {
        CVHIHub::GetInstance()->AttachFile(this, 0, file, VHI_NORMAL);
    }
    // The hub must not keep the pointer of an object that is gone.
    ~StatusAnswerer() override { CVHIHub::GetInstance()->DetachAll(this); }
    EVHIResponse QueryFileStatus(const SFileKey&, std::uint16_t& status) override {
        status = status_;
        return VHI_HANDLED;
    }

private:
    std::uint16_t status_;
};

// An .SMP file allows editing when nobody answers or the status is 8 or 4, and refuses it at 2 or
// 0. For an .ADP file the loose form allows both shown statuses, while the strict one refuses the
// case without feature 8209.
TEST_F(AdsorptiveEditorTest, TheEditLockFollowsTheFilesStatusAndKind) {
    struct Case {
        const char* file;
        std::optional<std::uint16_t> status;  // none: nobody answers
        bool correctionGroup;
        bool strict;
        bool loose;
    };
    const Case cases[] = {
        {"gas.SMP", std::nullopt, true, true, true},
        {"gas.SMP", 8, true, true, true},
        {"gas.SMP", 4, true, true, true},
        {"gas.SMP", 2, true, false, false},
        {"gas.SMP", 0, true, false, false},  // 0 is neither 8 nor 4
        {"gas.smp", 2, true, false, false},  // the extension compared without case
        {"gas.ADP", 2, true, true, true},
        {"gas.ADP", 0, false, false, true},  // the strict form also needs the correction group
    };
    for (const Case& c : cases) {
        c.correctionGroup ? Features({8199, 8209}) : Features({8199});
        const auto path = SaveDocument(c.file);
        std::unique_ptr<StatusAnswerer> answerer;
        // The answerer goes in after the saving and before the opening, so that the editor finds
        // it when it asks.
        if (c.status) answerer = std::make_unique<StatusAnswerer>(Spec(path), *c.status);
        CAdsorptiveDataEditor* editor = Open(path);
        ASSERT_NE(editor, nullptr);
        // 99 only marks a missing status in the failure text.
        EXPECT_EQ(editor->EditLockAllows(true), c.strict) << c.file << " " << c.status.value_or(99);
        EXPECT_EQ(editor->EditLockAllows(false), c.loose) << c.file << " " << c.status.value_or(99);
        // The container is a fixture member and would outlive the answerer, so the editor is
        // closed first while its questions still find an answer.
        container.reset();
        answerer.reset();
    }
}

} // namespace

namespace {

// The simplified choice edits a gas held by a sample, with no document window of its own: choosing
// a library entry loads that file's values into the existing object.
TEST_F(AdsorptiveEditorTest, TheSimplifiedChoiceLoadsTheChosenGasIntoTheObject) {
    AllFeatures();
    SaveDocument("ar.ADP", [](SAdsorptiveData& d) {
        d.Name = u"Argon";
        d.SecondName = u"Ar";
        d.MolecularWeight.Set(39.948);
    });
    SaveDocument("n2.ADP", [](SAdsorptiveData& d) {
        d.Name = u"Nitrogen";
        d.SecondName = u"N2";
    });
    TestObject sample(300, CFileSpec(), 0);
    CGasAdsAdsorptiveData gas(&sample, 336, u"N2");
    // The name matches a library entry, which is how the combo can show the object's gas at the
    // start.
    gas.GetData().Name = u"Nitrogen";
    CNoviceAdsDataSubEditor* choice = nullptr;
    // choice stays null until the dialog has run this callback, so it is used only after Open.
    RecordingDialog dialog(res::IDD_TEST_LISTS, [&](RecordingDialog& d) { choice = new CNoviceAdsDataSubEditor(&d, &gas, 1303); });
    ASSERT_TRUE(dialog.Open());
    ASSERT_NE(choice->GetCombo(), nullptr);
    // The object's own gas is the one shown.
    EXPECT_EQ(choice->GetCombo()->GetItemText(choice->GetCombo()->GetCurSel()), CStr(u"Nitrogen"));
    ASSERT_TRUE(Choose(*choice->GetCombo(), u"Argon"));
    EXPECT_EQ(gas.GetData().SecondName, CStr(u"Ar"));
    EXPECT_NEAR(gas.GetData().MolecularWeight.Get(), 39.948, 1e-9);
    EXPECT_TRUE(dialog.IsModified());
    // The library files were saved with id 320; loading one takes its values and leaves the
    // object's own id 336.
    EXPECT_EQ(gas.GetSubsetId(), 336);
}

} // namespace
