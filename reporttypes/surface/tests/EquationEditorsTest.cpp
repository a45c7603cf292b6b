// The thickness equations' pages and dialogs on real widgets: each constant's limits by table,
// Cancel putting the constants back, the formula lines following the pressure symbol, and a page
// telling its owning page (never itself) of each change.
#include "datafiles/tests/DataObjectFixture.h"
#include "datafiles/tests/DefaultsFixture.h"
#include "editor/containers/CContainer.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "reporttypes/surface/editors/EquationEditors.h"
#include "reporttypes/surface/thickness/Equation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using EType = CThicknessFunction::EType;
using EField = CThicknessFunction::EField;

// Drives the thickness-equation dialogs and pages by simulated focus, typing and button commands,
// then reads the edited equation objects back. Those objects are the shared state: a dialog or
// page gets a pointer to one and writes accepted text into it at once, so a test can look at a
// constant while the dialog is still open. The dialog test answers a modal call from inside a
// script. The page test needs a main frame first, then a container with the owning page, then the
// pane under test.
class EquationEditorsTest : public DefaultsFixture {
protected:
    // Pending window messages run first, while the equations and the base fixture's state still
    // exist for a handler that uses them.
    void TearDown() override {
        ui::test::ProcessPending();
        DefaultsFixture::TearDown();
    }
    HalseyEquation halsey;
    HarkinsEquation harkins;
    CCarbonEquation carbon;
    BroekhoffDeBoerEquation broekhoff;
    KrukJaroniecSayariEquation kjs;

    // A kind without a case here gets the KJS equation, so a table row for another kind needs its
    // own case or it would edit the wrong object.
    Equation& Of(EType type) {
        switch (type) {
        case CThicknessFunction::Halsey: return halsey;
        case CThicknessFunction::HarkinsJura: return harkins;
        case CThicknessFunction::CarbonBlack: return carbon;
        case CThicknessFunction::BroekhoffDeBoer: return broekhoff;
        default: return kjs;
        }
    }
};

TEST_F(EquationEditorsTest, DialogsHoldEachConstantToItsLimitsAndCancelRestores) {
    // For a refused row value is not read; the constant is compared with what it was before.
    // Control ids do not run in step with the constants: on the Halsey dialog 11260 edits constant
    // 1 and 11261 constant 0.
    struct Case {
        const char* name;
        EType type;
        int control;
        EField constant;
        const char16_t* text;
        bool accepted;
        double value;
    };
    const Case cases[] = {
        {"BdB c0 at zero", CThicknessFunction::BroekhoffDeBoer, 100, CThicknessFunction::Constant0, u"0", false, 0},
        {"BdB c2 at zero", CThicknessFunction::BroekhoffDeBoer, 102, CThicknessFunction::Constant2, u"0", true, 0.0},
        {"Halsey c1 negative", CThicknessFunction::Halsey, 11260, CThicknessFunction::Constant1, u"-0.5", true, -0.5},
        {"Halsey c0 positive", CThicknessFunction::Halsey, 11261, CThicknessFunction::Constant0, u"5", false, 0},
        {"Harkins c2 negative", CThicknessFunction::HarkinsJura, 11271, CThicknessFunction::Constant2, u"-1", false, 0},
        {"KJS c2 past 1", CThicknessFunction::KrukJaroniecSayari, 11271, CThicknessFunction::Constant2, u"2", false, 0},
        {"KJS c1 small", CThicknessFunction::KrukJaroniecSayari, 11272, CThicknessFunction::Constant1, u"0.00001", true, 0.00001},
        {"carbon c0 quadratic", CThicknessFunction::CarbonBlack, 11202, CThicknessFunction::Constant0, u"0.5", true, 0.5},
        {"carbon c2 not a number", CThicknessFunction::CarbonBlack, 11200, CThicknessFunction::Constant2, u"x", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Equation& equation = Of(c.type);
        // Rows share equations: the Halsey row that keeps -0.5 is followed by another Halsey row,
        // so each row starts from a reset object.
        equation.Reset();
        const double before = equation.GetConstant(c.constant);
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        // The answer is set up before the modal call, because RunEquationDialog returns after the
        // dialog has closed and the lambda has to run in between.
        script.AnswerDialog([&](ui::Dialog& d) {
            ui::test::Focus(d.GetDlgItemHandle(c.control));
            // The expected values count on the typed text replacing what the field held, not being
            // inserted into it.
            ui::test::Type(d.GetDlgItemHandle(c.control), c.text);
            ui::test::ProcessPending();
            // Read before OK is sent, so this sees what typing alone did to the equation.
            const double typed = equation.GetConstant(c.constant);
            if (c.accepted) EXPECT_NEAR(typed, c.value, 1e-12) << "committed while typing";
            else EXPECT_EQ(typed, before) << "a refused text never reaches the constant";
            d.SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
            if (!c.accepted) {
                EXPECT_TRUE(ui::IsWindow(d.GetHandle())) << "OK is refused while a field holds an error";
                // OK has left the dialog open, so without this Cancel the modal call below would
                // not return.
                d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
            }
        });
        const bool ok = RunEquationDialog(c.type, &equation, nullptr, nullptr);
        // Shows that the script really ran. A dialog that failed to open would also return false
        // and leave the constant alone, and the refused rows would pass.
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(ok, c.accepted);
        if (c.accepted) EXPECT_NEAR(equation.GetConstant(c.constant), c.value, 1e-12) << "OK keeps the edit";
        else EXPECT_EQ(equation.GetConstant(c.constant), before);
    }

    // Cancel after a valid edit puts the constant back.
    halsey.Reset();
    const double c1 = halsey.GetConstant(CThicknessFunction::Constant1);
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    script.AnswerDialog([&](ui::Dialog& d) {
        ui::test::Focus(d.GetDlgItemHandle(11260));
        ui::test::Type(d.GetDlgItemHandle(11260), u"7.5");
        // The edit has reached the object before Cancel, so the comparison after the call tests a
        // real restore, not an edit that was merely held back. 7.5 is exact in binary, hence the
        // plain equality.
        EXPECT_EQ(halsey.GetConstant(CThicknessFunction::Constant1), 7.5);
        d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
    });
    EXPECT_FALSE(RunEquationDialog(CThicknessFunction::Halsey, &halsey, nullptr, nullptr));
    EXPECT_EQ(halsey.GetConstant(CThicknessFunction::Constant1), c1);
    // The user's curve and a kind past the six have no constants dialog.
    EXPECT_FALSE(RunEquationDialog(CThicknessFunction::UserTable, &halsey, nullptr, nullptr));
    EXPECT_FALSE(RunEquationDialog(static_cast<EType>(6), &halsey, nullptr, nullptr));
}

// A Halsey page that counts what its embedded pages tell it.
class OwnerPage : public HalseyEditor {
public:
    using HalseyEditor::HalseyEditor;
    // Replaces the inherited reaction and just counts, so a test can compare the count before and
    // after an action.
    void OnSubEditorChanged() override { ++changes; }
    int changes = 0;
};

class EquationPagesDocument : public TestObject {
public:
    explicit EquationPagesDocument(HalseyEquation* equation) : TestObject(300, nullptr), equation(equation) {}
    // The page is built with no owner given, which makes it its own owner; the test later passes
    // it as the owner of the carbon pane.
    int CreateEditors(CContainer* container) override {
        owner = new OwnerPage(equation, container, CFileSpec(), nullptr);
        return 1;
    }
    HalseyEquation* equation;
    // Null until CreateEditors has run, and not to be used once the container is gone.
    OwnerPage* owner = nullptr;
};

TEST_F(EquationEditorsTest, PagesTellTheirOwnerOfChangesAndFollowThePressureSymbol) {
    ui::MdiFrameWindow main;
    ASSERT_TRUE(main.CreateFrame(u"Station", {0, 0, 1200, 900}));
    main.ShowWindow(ui::SW_SHOW);
    // The main window and the pressure symbol are process-wide, so both are noted here and put
    // back at the end for later tests.
    const ui::HWND previous = ui::Application::Instance().GetMainWindow();
    ui::Application::Instance().SetMainWindow(main.GetHandle());
    const std::int32_t symbol = GetUnitSelectionGasPressureSym()->GetCurrent();
    {
        auto* doc = new EquationPagesDocument(&halsey);
        auto container = std::make_unique<CContainer>(doc, true);
        ASSERT_TRUE(container->CreateChildFrame({10, 10, 900, 700}));
        ui::test::ProcessPending();
        OwnerPage* owner = doc->owner;
        ASSERT_NE(owner, nullptr);

        // Typing into a page that owns itself tells nobody.
        ui::test::Focus(owner->GetDlgItemHandle(11262));
        ui::test::Type(owner->GetDlgItemHandle(11262), u"0.5");
        // Proves that the edit arrived; otherwise the zero count below could simply mean that
        // nothing was typed.
        EXPECT_EQ(halsey.GetConstant(CThicknessFunction::Constant2), 0.5);
        EXPECT_EQ(owner->changes, 0);

        // The carbon page, twice: one pane, its owner told of each keystroke and of Cancel.
        carbon.Reset();
        const double c1 = carbon.GetConstant(CThicknessFunction::Constant1);
        ASSERT_TRUE(OpenEquationPane(container.get(), CThicknessFunction::CarbonBlack, &carbon, CFileSpec(), owner));
        ASSERT_TRUE(OpenEquationPane(container.get(), CThicknessFunction::CarbonBlack, &carbon, CFileSpec(), owner));
        // The owner's own page sits in the same container but is not counted as a pane, so the two
        // calls together give 1.
        ASSERT_EQ(container->GetPaneCount(), 1);
        auto* page = dynamic_cast<CarbonEditor*>(container->GetPaneWnd(0)->GetCurrentEditor());
        ASSERT_NE(page, nullptr);
        ui::test::Focus(page->GetDlgItemHandle(11201));
        ui::test::Type(page->GetDlgItemHandle(11201), u"2.5");
        EXPECT_EQ(carbon.GetConstant(CThicknessFunction::Constant1), 2.5);
        // How many notifications the text 2.5 causes is left open, since a partial text may count
        // too. The number reached is the baseline for the exact check after the restore.
        const int typed = owner->changes;
        EXPECT_GE(typed, 1);
        // Does the work of Cancel without closing the page: the old constant returns and the owner
        // hears of it exactly once.
        page->RestoreTrackedData();
        EXPECT_EQ(carbon.GetConstant(CThicknessFunction::Constant1), c1);
        EXPECT_EQ(owner->changes, typed + 1);

        // The formula lines carry the pressure symbol of the moment.
        for (std::int32_t choice : {38, 39}) {
            GetUnitSelectionGasPressureSym()->SetCurrent(choice);
            // The notice follows the stored choice, so that a page rebuilding its text reads the
            // new symbol.
            NotifyUnitSelectionChanged();
            const CStr label = UT_RelativePressure().GetLabel();
            for (int id : {11203, 11204})
                EXPECT_NE(page->GetDlgItem(id)->GetWindowText().find(label.Str()), std::u16string::npos) << id << " " << choice;
        }
        // No closed-form page for the user's curve.
        EXPECT_FALSE(OpenEquationPane(container.get(), CThicknessFunction::UserTable, &carbon, CFileSpec(), owner));
        // Ends the pages while the equations and the main frame still exist; owner and page dangle
        // from here on.
        container.reset();
        ui::test::ProcessPending();
    }
    GetUnitSelectionGasPressureSym()->SetCurrent(symbol);
    NotifyUnitSelectionChanged();
    // Put back before the frame is destroyed, so the application does not hold the handle of a
    // dead window.
    ui::Application::Instance().SetMainWindow(previous);
    main.DestroyWindow();
}

} // namespace
