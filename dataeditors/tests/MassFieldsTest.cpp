/*
 * Checks the mass fields in a real dialog: which fields are open for each mass type, how net, tare
 * and gross follow one another, and when texts are redrawn. Each test prepares the mass, opens the
 * dialog and types into its controls, then moves the focus to a plain edit or calls Commit and
 * compares the stored values with the shown texts. The expected numbers build on the values that
 * Reset gives.
 */
#include "dataeditors/CMassFieldsSubEditor.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/tests/FieldTestSupport.h"
#include "foundation/CUnitSelection.h"
#include "foundation/tests/LocaleScope.h"
#include "platform/sys/ProgramFolder.h"
#include "resources/ids/DataFiles.h"

#include <filesystem>

namespace {

using Mass = CMassFieldsSubEditor;
constexpr int kPlainEdit = 1012;  // no field: somewhere to move the focus

class MassFieldsTest : public FieldTest {
protected:
    // The tests count on the state after a reset: net mass 1, tare 1, density 1 and the type
    // Direct.
    void SetUp() override {
        FieldTest::SetUp();
        mass.Reset();
    }
    // The dialog with the mass fields over `mass`, opened.
    std::unique_ptr<RecordingDialog> Open() {
        // The sub-editor is made inside the dialog's callback, so a test sets the mass type and
        // weights before calling Open. The pointer in sub belongs to the dialog opened last and is
        // to be used only while that dialog exists.
        auto dialog = std::make_unique<RecordingDialog>(res::IDD_TEST_SAMPLE_MASS, [this](RecordingDialog& d) {
            sub = new CMassFieldsSubEditor(&d, &mass);
            d.AddSubEditor(sub);
        });
        EXPECT_TRUE(dialog->Open());
        return dialog;
    }
    static CStr Text(RecordingDialog& d, int id) { return CStr(ui::FromHandle(d.Item(id))->GetWindowText()); }
    static bool Enabled(RecordingDialog& d, int id) { return ui::FromHandle(d.Item(id))->IsWindowEnabled(); }

    ScopedUnitChoices units_;
    // The C locale fixes the decimal point, on which both the typed and the expected texts depend.
    LocaleScope locale_{"C"};
    CSampleMass mass;
    CMassFieldsSubEditor* sub = nullptr;
};

// With the type TareAndGross the net field is closed and its value is computed from the two
// weights.
TEST_F(MassFieldsTest, TareAndGrossGiveTheNetMassInBothFields) {
    mass.massType = CSampleMass::TareAndGross;
    auto dialog = Open();
    RecordingDialog& d = *dialog;
    EXPECT_FALSE(Enabled(d, Mass::kNetMass));
    EXPECT_TRUE(Enabled(d, Mass::kTare));
    EXPECT_TRUE(Enabled(d, Mass::kGross));
    EXPECT_FALSE(Enabled(d, Mass::kMassCopy));
    EXPECT_EQ(Text(d, Mass::kGross), CStr(u"2.0000"));  // tare 1 + net 1 after a reset

    ui::test::Type(d.Item(Mass::kTare), u"10.0000");
    ui::test::Type(d.Item(Mass::kGross), u"10.2500");
    // Leaving the gross field commits it, and the net mass becomes 10.25 - 10 = 0.25, shown with
    // four decimals in the net field and in its copy.
    FocusAway(d, kPlainEdit);
    EXPECT_NEAR(mass.sampleMass.Get(), 0.25, 1e-12);
    EXPECT_EQ(Text(d, Mass::kNetMass), CStr(u"0.2500"));
    EXPECT_EQ(Text(d, Mass::kMassCopy), CStr(u"0.2500"));
    EXPECT_EQ(Text(d, Mass::kGross), CStr(u"10.2500"));

    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / "SampleMassFields.png";
    // An earlier picture is removed first, so a file found here afterwards comes from this run.
    std::filesystem::remove(path);
    ASSERT_TRUE(ui::test::GrabFramedPng(d.GetHandle(), path.string()));

    // Back to a typed net mass: only the net field is open, and nothing typed is lost.
    ui::test::Click(d.Item(Mass::kDirectRadio));
    EXPECT_EQ(mass.massType, CSampleMass::Direct);
    EXPECT_TRUE(Enabled(d, Mass::kNetMass));
    EXPECT_FALSE(Enabled(d, Mass::kTare));
    EXPECT_FALSE(Enabled(d, Mass::kGross));
    // Switching the type changes which fields are open but leaves the stored weights at 10 and
    // 10.25.
    EXPECT_NEAR(mass.tareMass.Get(), 10.0, 1e-12);
    EXPECT_NEAR(mass.grossMass.Get(), 10.25, 1e-12);
    EXPECT_EQ(Text(d, Mass::kNetMass), CStr(u"0.2500"));
}

// The opposite direction: with the type Direct the net mass is typed and the gross is computed.
TEST_F(MassFieldsTest, ATypedNetMassGivesTheGross) {
    mass.tareMass.Set(10.0);
    auto dialog = Open();
    RecordingDialog& d = *dialog;
    EXPECT_TRUE(Enabled(d, Mass::kNetMass));
    EXPECT_FALSE(Enabled(d, Mass::kGross));
    // Only the tare was set, yet the gross shows 10 + 1 = 11, because loading the fields computes
    // it from tare and net.
    EXPECT_EQ(Text(d, Mass::kGross), CStr(u"11.0000"));

    ui::test::Type(d.Item(Mass::kNetMass), u"0.5");
    FocusAway(d, kPlainEdit);
    // The gross follows the new net mass: 10 + 0.5 = 10.5.
    EXPECT_NEAR(mass.grossMass.Get(), 10.5, 1e-12);
    EXPECT_EQ(Text(d, Mass::kGross), CStr(u"10.5000"));
    EXPECT_EQ(Text(d, Mass::kMassCopy), CStr(u"0.5000"));
    EXPECT_FALSE(sub->GetGrossField()->IsChangePending());  // a computed gross is no change of the user's
}

// A redraw depends on the displayed text, not on the stored value: 1.00001 and 1 both show as
// 1.0000 with four decimals, so the first commit changes the mass without touching what was typed.
TEST_F(MassFieldsTest, TheNetMassIsRedrawnOnlyWhenItOrTheDensityShowsDifferently) {
    auto dialog = Open();
    RecordingDialog& d = *dialog;
    // Shown as 1.0000 like the mass before it: the typed text stays as it is.
    ui::test::Type(d.Item(Mass::kNetMass), u"1.00001");
    FocusAway(d, kPlainEdit);
    EXPECT_NEAR(mass.sampleMass.Get(), 1.00001, 1e-12);
    EXPECT_EQ(Text(d, Mass::kNetMass), CStr(u"1.00001"));
    // A new density redraws the net mass and its copy.
    ui::test::Type(d.Item(Mass::kDensity), u"2.5");
    FocusAway(d, kPlainEdit);
    // The redraw formats the stored mass anew, which turns the typed 1.00001 into 1.0000.
    EXPECT_EQ(Text(d, Mass::kNetMass), CStr(u"1.0000"));
    EXPECT_EQ(Text(d, Mass::kMassCopy), CStr(u"1.0000"));
}

// One rejected field must not block the rest: Commit takes over the fields with a valid pending
// change and passes over the others.
TEST_F(MassFieldsTest, AWeightOutsideTheLimitsIsHeldBackWhileTheOthersCommit) {
    mass.massType = CSampleMass::TareAndGross;
    auto dialog = Open();
    RecordingDialog& d = *dialog;
    ui::test::Type(d.Item(Mass::kGross), u"1000");
    EXPECT_EQ(sub->GetGrossField()->GetErrorCode(), CVHField::kNotAcceptable);
    EXPECT_TRUE(sub->HasErrors());
    ui::test::Type(d.Item(Mass::kDensity), u"2.5");  // pending, not yet committed
    // The focus is still in the density field, so the data keeps the 1 from the reset until Commit
    // runs.
    EXPECT_DOUBLE_EQ(mass.density.Get(), 1.0);

    sub->Commit();
    EXPECT_DOUBLE_EQ(mass.density.Get(), 2.5);
    // The rejected 1000 never reaches the data: the gross stays at tare 1 + net 1 = 2, and the net
    // mass stays at 1.
    EXPECT_DOUBLE_EQ(mass.grossMass.Get(), 2.0);
    EXPECT_DOUBLE_EQ(mass.sampleMass.Get(), 1.0);

    // Corrected, the gross commits and the net follows.
    ui::test::Type(d.Item(Mass::kGross), u"3");
    FocusAway(d, kPlainEdit);
    EXPECT_FALSE(sub->HasErrors());
    // The corrected gross gives 3 - 1 = 2.
    EXPECT_DOUBLE_EQ(mass.sampleMass.Get(), 2.0);
    EXPECT_EQ(Text(d, Mass::kMassCopy), CStr(u"2.0000"));
}

// Hiding also disables the four fields, while the read-only copy stays visible throughout.
TEST_F(MassFieldsTest, EnableAndShowLeaveTheCopyAlone) {
    auto dialog = Open();
    RecordingDialog& d = *dialog;
    sub->ShowFields(false);
    for (int id : {Mass::kNetMass, Mass::kTare, Mass::kGross, Mass::kDensity}) {
        EXPECT_FALSE(ui::FromHandle(d.Item(id))->IsWindowVisible()) << id;
        EXPECT_FALSE(Enabled(d, id)) << id;
    }
    EXPECT_TRUE(ui::FromHandle(d.Item(Mass::kMassCopy))->IsWindowVisible());
    sub->EnableFields(true);
    // The tare opens although the type is Direct, so EnableFields does not follow the mass type.
    // The copy stays closed.
    EXPECT_TRUE(Enabled(d, Mass::kTare));
    EXPECT_FALSE(Enabled(d, Mass::kMassCopy));
}

} // namespace
