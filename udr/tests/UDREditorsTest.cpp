// The user-defined report's editors on real widgets (offscreen): the script list group inside
// the slot dialog (add, replace, remove, edit, drop, full list), the slot's enable rule, Cancel
// putting scripts and configurations back, and the options page's rows, template gaps and lock.

#include "datafiles/tests/DefaultsFixture.h"

#include "app/fileselector/CFileSelector.h"
#include "datafiles/CFileSubsystem.h"
#include "editor/lists/CVHListBoxField.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Font.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "udr/CUDRScripts.h"
#include "udr/CUDRType.h"
#include "udr/CScrRptUDR.h"
#include "udr/editors/CScrUDRDialog.h"
#include "udr/editors/CUDREditor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using NGasAds::CUDRType;

// Each test starts with one stored script, "old", which slots 0 and 3 both use. The file selector
// is replaced by a runner that answers from chosen_, so no real file dialog opens.
class UDREditorsTest : public DefaultsFixture {
protected:
    // The base fixture is set up first. The runner reads root_ and chosen_ only when it is called,
    // so a test may change chosen_ right before each click.
    void SetUp() override {
        DefaultsFixture::SetUp();
        saved_ = CFileSelector::ShellRunner();
        // An empty chosen_ returns 2 and leaves the selection and the result untouched. Otherwise
        // the full paths are filled in, in the order given, and 1 is returned. Both outcomes count
        // as a run.
        CFileSelector::ShellRunner() = [this](CFileSelector& selector, CFileSpec&, CStr& result) {
            ++selectorRuns_;
            if (chosen_.empty()) return 2;
            selector.SelectedFiles().clear();
            for (const std::string& name : chosen_) selector.SelectedFiles().push_back(CStr::FromUtf8((root_ / name).string()));
            result = selector.SelectedFiles().front();
            return 1;
        };
        // The dialogs take both state_ and kind_, and the before and after comparisons write kind_
        // while the checks read state_, so the tests rely on both showing the same data.
        state_ = kind_.GetConcreteState();
        // The id is kept because slots refer to a script by id and not by its name or position.
        oldId_ = state_->scripts->AddScript(u"old", u"print('old')\r\n");
        // Slot 0 is the one shown in the slot dialog. Slot 3 uses the same script without a row
        // there, so it shows whether a change to the list reaches slots that the dialog does not
        // display.
        for (int slot : {0, 3}) {
            state_->configs[slot]->inUse = 1;
            state_->configs[slot]->scriptId = oldId_;
            state_->configs[slot]->title = u"Slot";
        }
    }
    void TearDown() override {
        // The replaced runner captures this fixture, so the former one must be back before the
        // fixture is destroyed. Queued messages are then handled while the base fixture still
        // stands.
        CFileSelector::ShellRunner() = saved_;
        ui::test::ProcessPending();
        DefaultsFixture::TearDown();
    }
    // Binary mode keeps the bytes exactly as given, so a changed line end in the stored text comes
    // from the code that reads the file. The temporary stream closes at the end of the statement,
    // before the file is needed.
    void WriteScript(const std::string& name, const std::string& bytes) { std::ofstream(root_ / name, std::ios::binary) << bytes; }
    // The names come in list order, so comparing the result checks the positions as well as the
    // contents.
    std::vector<CStr> Names() const {
        std::vector<CStr> names;
        for (const auto& e : state_->scripts->GetScripts()) names.push_back(e.name);
        return names;
    }
    // A missing control counts as disabled, so only a true result proves that the control exists.
    static bool Enabled(ui::Dialog& d, int id) {
        ui::Window* item = d.GetDlgItem(id);
        return item && item->IsWindowEnabled();
    }

    CFileSelector::Runner saved_;
    // File names relative to root_ that the next selector run returns; empty means that the run is
    // cancelled.
    std::vector<std::string> chosen_;
    int selectorRuns_ = 0;
    // The cast gives the null pointer a type and so settles which constructor is called.
    CUDRType kind_{static_cast<CCoordSubset*>(nullptr)};
    std::shared_ptr<NGasAds::SUDRState> state_;
    std::int32_t oldId_ = 0;
};

// The steps share one modal run and each builds on the list left by the one before: old; old, fit,
// plot; fit, plot, old; fit, plot; fit, plot, dropped; then seven more copies of fit.py up to ten
// entries.
TEST_F(UDREditorsTest, ScriptListEditingInTheSlotDialogAndCancelRestoresEverything) {
    WriteScript("fit.py", "import vht\n");
    // Upper-case extension, UTF-8 byte order mark and a lone carriage return in one file. The
    // checks below expect the name "plot", no mark in the text and a full CR LF line end.
    WriteScript("plot.PY", "\xEF\xBB\xBFx = 1\r");
    WriteScript("new.pyw", "print('new')\n");
    WriteScript("dropped.py", "y = 2\n");
    // The snapshot is taken before the dialog is built, so a change made by its constructor would
    // show up in the final comparison too.
    std::ostringstream before;
    kind_.WriteToStream(before);

    CUDRDlg dialog(nullptr, nullptr, 5551, 0, *state_, kind_, nullptr, true);
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    // The handler is only queued here. It runs inside RunModal below, which does not return until
    // the dialog is closed.
    script.AnswerDialog([&](ui::Dialog& d) {
        CVHListBoxField* list = dialog.GetListEdit()->GetListField();
        EXPECT_TRUE(Enabled(d, CUDRDlg::kTitle));

        // Add: both files, in order, under their base names.
        chosen_ = {"fit.py", "plot.PY"};
        ui::test::Click(d.GetDlgItemHandle(CUDRScriptListEdit::kAdd));
        EXPECT_EQ(Names(), (std::vector<CStr>{u"old", u"fit", u"plot"}));
        EXPECT_EQ(state_->scripts->GetText(state_->scripts->GetScripts()[2].id), CStr(u"x = 1\r\n"));

        // Replace "old": the name stays, both slots move to a fresh id.
        list->SetCurSel(0, true);
        chosen_ = {"new.pyw"};
        ui::test::Click(d.GetDlgItemHandle(CUDRScriptListEdit::kReplace));
        // The replaced script leaves position 0 and its successor is appended at the end, so "old"
        // is now at index 2.
        EXPECT_EQ(Names(), (std::vector<CStr>{u"fit", u"plot", u"old"}));
        const std::int32_t newId = state_->scripts->GetScripts()[2].id;
        // Three scripts were added before this one, so an id above 3 is not the one that the
        // replaced script gave up.
        EXPECT_GT(newId, 3) << "ids are never reused";
        EXPECT_EQ(state_->scripts->GetText(newId), CStr(u"print('new')\r\n"));
        EXPECT_EQ(state_->configs[0]->scriptId, newId);
        EXPECT_EQ(state_->configs[3]->scriptId, newId);
        // The combo box must follow the new id as well, or the row would show no script or a wrong
        // one.
        EXPECT_EQ(dialog.GetCombo()->GetItemText(dialog.GetCombo()->GetCurSel()), CStr(u"old"));

        // Remove it: both slots reset, and the dialog's row is disabled after the notice.
        list->SetCurSel(2, true);
        ui::test::Click(d.GetDlgItemHandle(CUDRScriptListEdit::kRemove));
        EXPECT_EQ(Names(), (std::vector<CStr>{u"fit", u"plot"}));
        // Removing a script that is in use clears the flag and the id together, in every slot that
        // used it, so no slot keeps an id that the list lacks.
        for (int slot : {0, 3}) {
            EXPECT_EQ(state_->configs[slot]->inUse, 0);
            EXPECT_EQ(state_->configs[slot]->scriptId, 0);
        }
        EXPECT_FALSE(Enabled(d, CUDRDlg::kTitle));
        EXPECT_FALSE(Enabled(d, CUDRDlg::kOverlays));

        // Drop: read and added without a selector.
        const int runs = selectorRuns_;
        ui::test::DropFiles(d.GetDlgItemHandle(CUDRScriptListEdit::kList), {CStr::FromUtf8((root_ / "dropped.py").string()).Str()});
        EXPECT_EQ(Names(), (std::vector<CStr>{u"fit", u"plot", u"dropped"}));
        EXPECT_EQ(selectorRuns_, runs);

        // A full list disables Add.
        chosen_ = {"fit.py", "fit.py", "fit.py", "fit.py", "fit.py"};
        // Three scripts are listed here. Five more make eight, and the two of the next click make
        // ten, the size at which Add is disabled. The same file may be added repeatedly, since
        // each copy counts as an entry.
        ui::test::Click(d.GetDlgItemHandle(CUDRScriptListEdit::kAdd));
        chosen_ = {"fit.py", "fit.py"};
        ui::test::Click(d.GetDlgItemHandle(CUDRScriptListEdit::kAdd));
        EXPECT_EQ(state_->scripts->GetScripts().size(), 10u);
        EXPECT_FALSE(Enabled(d, CUDRScriptListEdit::kAdd));
        EXPECT_TRUE(Enabled(d, CUDRScriptListEdit::kEdit));

        // Cancel is sent as a command from inside the handler, which ends the modal run with the
        // list full and both slots cleared, so there is much to put back.
        d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
    });
    EXPECT_FALSE(dialog.RunModal());
    // Without this check a handler that never ran would skip all its expectations unnoticed.
    EXPECT_TRUE(script.Done());
    std::ostringstream after;
    kind_.WriteToStream(after);
    EXPECT_EQ(after.str(), before.str()) << "Cancel restores the script list and every configuration";
}

TEST_F(UDREditorsTest, ScriptEditorKeepsOkDisabledForABlankName) {
    CUDRDlg dialog(nullptr, nullptr, 5551, 0, *state_, kind_, nullptr, true);
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    // Two modal dialogs are nested here. The click on Edit opens the script editor, which the
    // second queued handler answers, and the OK after it is sent to the slot dialog once the
    // editor has closed.
    script.AnswerDialog([&](ui::Dialog& d) {
        dialog.GetListEdit()->GetListField()->SetCurSel(0, true);
        ui::test::Click(d.GetDlgItemHandle(CUDRScriptListEdit::kEdit));
        d.SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
    });
    script.AnswerDialog([&](ui::Dialog& editor) {
        ui::HWND name = editor.GetDlgItemHandle(CUDRScriptEditor::kName);
        ui::test::Focus(name);
        editor.GetDlgItem(CUDRScriptEditor::kName)->SetWindowText(u"");
        // Spaces alone count as a blank name, so the OK button must stay disabled although the
        // field is not empty.
        ui::test::Type(name, u"   ");
        EXPECT_FALSE(Enabled(editor, ui::IDOK));
        // The typed text is added behind the three spaces, which gives "   fit " in the field and
        // enables OK.
        ui::test::Type(name, u"fit ");
        EXPECT_TRUE(Enabled(editor, ui::IDOK));
        editor.SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
    });
    EXPECT_TRUE(dialog.RunModal());
    EXPECT_TRUE(script.Done());
    // The name is stored with its outer spaces, since the blank test does not trim what is saved.
    // The script keeps its id, so slots that use it need no change.
    EXPECT_EQ(state_->scripts->GetName(oldId_), CStr(u"   fit "));
    EXPECT_EQ(state_->scripts->GetText(oldId_), CStr(u"print('old')\r\n"));
}

TEST_F(UDREditorsTest, FirstComboEntryDisablesTheRowAtOnce) {
    CUDRDlg dialog(nullptr, nullptr, 5551, 0, *state_, kind_, nullptr, true);
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    script.AnswerDialog([&](ui::Dialog& d) {
        EXPECT_TRUE(Enabled(d, CUDRDlg::kTitle));
        // Entry 0 stands for no script. Choosing it writes to the shared state at once, before OK,
        // which is why Cancel has something to undo.
        ui::test::SelectItem(d.GetDlgItemHandle(CUDRDlg::kCombo), 0);
        EXPECT_EQ(state_->configs[0]->scriptId, 0);
        EXPECT_EQ(state_->configs[0]->inUse, 0);
        EXPECT_FALSE(Enabled(d, CUDRDlg::kTitle));
        EXPECT_FALSE(Enabled(d, CUDRDlg::kOverlays));
        d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
    });
    EXPECT_FALSE(dialog.RunModal());
    EXPECT_EQ(state_->configs[0]->scriptId, oldId_) << "Cancel after a combo change leaves the slot as it was";
    EXPECT_EQ(state_->configs[0]->inUse, 1);
}

} // namespace

namespace {

// The options page in a plain window: rows whose controls the template lacks get no fields and
// keep their configurations; the editing lock disables every field.
TEST_F(UDREditorsTest, OptionsPageRowsTemplateGapsAndTheEditingLock) {
    ui::Window host;
    ASSERT_TRUE(host.Create(ui::WindowKind::Generic, u"host", ui::WS_VISIBLE, {0, 0, 900, 600}, nullptr, 0));
    state_->configs[1]->inUse = 1;  // in use without a listed script: corrected on open
    state_->configs[1]->scriptId = 99;
    {
        // The constructor already corrects slot 1: id 99 is not in the list, so the id and the
        // flag are both zero before any control is touched. The inner block destroys the page
        // before the next one is made on the same host.
        CUDREditor page(5550, *state_, &kind_, CFileSpec(), nullptr, nullptr, &host);
        ASSERT_NE(page.GetWindow(), nullptr);
        EXPECT_EQ(state_->configs[1]->inUse, 0);
        EXPECT_EQ(state_->configs[1]->scriptId, 0);
        ui::Window& w = *page.GetWindow();
        EXPECT_TRUE(w.GetDlgItem(CUDRDlg::kTitle)->IsWindowEnabled());
        // Control ids are the row's base id plus the slot number, so this is the title of slot 1,
        // which has just been switched off.
        EXPECT_FALSE(w.GetDlgItem(CUDRDlg::kTitle + 1)->IsWindowEnabled());
        EXPECT_TRUE(w.GetDlgItem(CUDRDlg::kOverlays + 3)->IsWindowEnabled());
        ui::test::SelectItem(w.GetDlgItemHandle(CUDRDlg::kCombo + 3), 0);
        EXPECT_FALSE(w.GetDlgItem(CUDRDlg::kOverlays + 3)->IsWindowEnabled());
        EXPECT_EQ(state_->configs[3]->scriptId, 0);
        EXPECT_TRUE(page.IsModified());
    }
    // The slot dialog's template has row 0 only: rows 1 to 4 have no fields and stay as they are.
    state_->configs[3]->inUse = 1;
    // The page above cleared slot 3 through its combo box, so the slot is put in use again to show
    // that a page without its row leaves it alone.
    state_->configs[3]->scriptId = oldId_;
    {
        CUDREditor page(5551, *state_, &kind_, CFileSpec(), nullptr, nullptr, &host);
        EXPECT_NE(page.GetCombo(0), nullptr);
        for (int slot = 1; slot < kUDRSlotCount; ++slot) EXPECT_EQ(page.GetCombo(slot), nullptr);
        EXPECT_EQ(state_->configs[3]->scriptId, oldId_);
        EXPECT_EQ(state_->configs[3]->inUse, 1);
    }
    ValidDefaults("[private]\nRestrictUser=1\n");
    CFileSubsystem files(CStr(u"Bench"));
    files.LoadSettings();
    ASSERT_TRUE(files.IsRestrictUser());
    // The subsystem must be in place before the page is built, since the fields are checked right
    // after construction. Being declared after files, the scope ends before files is destroyed.
    CScopedFileSubsystem scoped(&files);
    {
        CUDREditor page(5550, *state_, &kind_, CFileSpec(), nullptr, nullptr, &host);
        ui::Window& w = *page.GetWindow();
        // Slots 0 and 3 are both in use here and their fields were enabled on the first page, so
        // the lock alone explains the disabled ones. The casts give the ids one common type, which
        // the braced list requires.
        for (int id : {int(CUDRDlg::kTitle), int(CUDRDlg::kCombo), CUDRDlg::kOverlays + 3, int(CUDRScriptListEdit::kAdd), int(CUDRScriptListEdit::kRemove)})
            EXPECT_FALSE(w.GetDlgItem(id)->IsWindowEnabled()) << id;
    }
}

} // namespace

namespace {

// The same promise as for the slot dialog, but for a report that opens its own dialog with several
// rows through Edit. One row is emptied and another filled, so Cancel must restore two slots.
TEST_F(UDREditorsTest, ScheduleScriptReportDialogCancelKeepsTheReport) {
    CScrRptUDR report(0);
    const std::int32_t id = report.GetState()->scripts->AddScript(u"stats", u"import vht\r\n");
    report.GetState()->configs[2]->inUse = 1;
    report.GetState()->configs[2]->scriptId = id;
    std::ostringstream before;
    report.WriteToStream(before);
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    script.AnswerDialog([&](ui::Dialog& d) {
        EXPECT_TRUE(Enabled(d, NScr::CUDRDialog::kTitle + 2));
        EXPECT_FALSE(Enabled(d, NScr::CUDRDialog::kTitle));
        ui::test::SelectItem(d.GetDlgItemHandle(NScr::CUDRDialog::kCombo + 2), 0);
        EXPECT_EQ(report.GetState()->configs[2]->scriptId, 0);
        EXPECT_FALSE(Enabled(d, NScr::CUDRDialog::kTitle + 2));
        // Entry 0 means no script, so the only script of the list is entry 1.
        ui::test::SelectItem(d.GetDlgItemHandle(NScr::CUDRDialog::kCombo), 1);
        EXPECT_EQ(report.GetState()->configs[0]->scriptId, id);
        d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
    });
    EXPECT_FALSE(report.Edit(nullptr, nullptr));
    EXPECT_TRUE(script.Done());
    std::ostringstream after;
    report.WriteToStream(after);
    EXPECT_EQ(after.str(), before.str());
    // The state is asked for again after Cancel instead of using an earlier pointer, so the check
    // holds for whatever state the report has now.
    EXPECT_EQ(report.GetState()->configs[2]->scriptId, id);
}

} // namespace

namespace {

// Goes two levels up from the program folder. A path ending in a separator loses only that at the
// first step, so "/a/b/c/" gives "/a/b/screenshots". An existing folder is kept.
std::filesystem::path ScreenshotFolder() {
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

// "screenshots/UDREditor.png": the options page, slots 1 and 4 in use, three scripts listed;
// "screenshots/ScriptEditor.png": the script editor on a script in the fixed-pitch face.
TEST_F(UDREditorsTest, Screenshots) {
    state_->scripts->AddScript(u"bet_fit", u"import vht\r\n");
    state_->scripts->AddScript(u"pore_sizes", u"import vht\r\n");
    state_->configs[3]->title = u"Isotherm fit";
    ui::Window host;
    ASSERT_TRUE(host.Create(ui::WindowKind::Generic, u"User-defined report", ui::WS_VISIBLE, {0, 0, 860, 560}, nullptr, 0));
    {
        CUDREditor page(5550, *state_, &kind_, CFileSpec(), nullptr, nullptr, &host);
        // Pending messages are handled first so that the page has been painted when the picture is
        // taken.
        ui::test::ProcessPending();
        EXPECT_TRUE(ui::test::GrabPng(page.GetWindow()->GetHandle(), (ScreenshotFolder() / "UDREditor.png").string()));
    }
    state_->scripts->SetText(oldId_, u"import vht\r\n\r\nfor p, q in zip(x, y):\r\n    print('%8.4f %10.3f' % (p, q))\r\n");
    CUDRDlg dialog(nullptr, nullptr, 5551, 0, *state_, kind_, nullptr, true);
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    script.AnswerDialog([&](ui::Dialog& d) {
        dialog.GetListEdit()->GetListField()->SetCurSel(0, true);
        ui::test::Click(d.GetDlgItemHandle(CUDRScriptListEdit::kEdit));
        d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
    });
    script.AnswerDialog([&](ui::Dialog& editor) {
        ui::test::ProcessPending();
        // The handle comes from the text control itself and the face is the one really shown, so a
        // font that was requested but replaced by another would fail here.
        const auto font = static_cast<ui::HFONT>(editor.GetDlgItem(CUDRScriptEditor::kText)->SendMessage(ui::WM_GETFONT));
        EXPECT_EQ(ui::GetFontDescription(font).shownFace, ui::FixedPitchFace()) << "drawn in the fixed-pitch face";
        EXPECT_TRUE(ui::test::GrabPng(editor.GetHandle(), (ScreenshotFolder() / "ScriptEditor.png").string()));
        editor.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
    });
    EXPECT_FALSE(dialog.RunModal());
    EXPECT_TRUE(script.Done());
}

} // namespace
