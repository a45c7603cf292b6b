// The report and export destination dialogs on their real widgets: the enable rules of the
// switched form, the typed file name, the PDF choice, the .INI keys OK writes, and the file
// selector's destination.
#include "datafiles/tests/DefaultsFixture.h"

#include "app/fileselector/ReportDestination.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/lists/CVHComboBoxField.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/TestKit.h"
#include "reporteditors/CReportDestDlg.h"
#include "reporteditors/CReportDestSubEditor.h"
#include "report/model/CReportPdfExport.h"
#include "resources/ids/ReportEditors.h"

#include <filesystem>
#include <fstream>

namespace {

// Drives the modal destination dialogs by script: a test builds a CReportDest, queues a lambda
// with AnswerDialog, and calls RunModal, during which the lambda clicks controls and ends with OK
// or Cancel. The lambda has to be queued before RunModal, which returns only once the dialog is
// closed. After that the test reads the CReportDest and the keys in the .INI file under the
// fixture's root. The two free helpers read the state of controls while the dialog is open; a
// control that is missing counts as disabled here.
bool DestEnabled(const ui::Dialog& d, int id) {
    ui::Window* w = ui::FromHandle(ui::test::Control(d, id));
    return w != nullptr && w->IsWindowEnabled();
}

// The count comes from the window, the texts from the field object bound to the same id. If the
// dialog is no field editor or the id is no combo box, the list comes back empty, so a comparison
// fails instead of the test crashing.
std::vector<std::u16string> DestComboTexts(const ui::Dialog& d, int id) {
    std::vector<std::u16string> texts;
    auto* editor = dynamic_cast<CVHEditorBase*>(const_cast<ui::Dialog*>(&d));
    auto* combo = editor ? dynamic_cast<CVHComboBoxField*>(editor->FindFieldById(id)) : nullptr;
    const ui::HWND control = ui::test::Control(d, id);
    const int n = static_cast<int>(ui::SendMessage(control, ui::CB_GETCOUNT, 0, 0));
    for (int i = 0; combo && i < n; ++i) texts.push_back(combo->GetItemText(i).Str());
    return texts;
}

class ReportDestDialogTest : public DefaultsFixture {
protected:
    void SetUp() override {
        DefaultsFixture::SetUp();
        ui::Application::Instance();
        ValidDefaults();
        out_ = root_ / "out";
        std::filesystem::create_directories(out_);
    }
    std::optional<std::u16string> Stored(std::u16string_view key) {
        // Reads the file itself, not a dialog's state. An empty optional means that the key is
        // absent, so EXPECT_FALSE on the result checks for a missing key; a stored 0 would still
        // count as present.
        return sys::ProfileValue(Path("ini/dravelin.ini"), u"private", key);
    }
    // Also takes a mask such as *.PDF, which gives a folder and a type but no chosen name; the
    // name edit then opens empty.
    CFileSpec Out(const char* name) const { return CFileSpec(CStr::FromUtf8((out_ / name).string())); }
    std::filesystem::path out_;
};

TEST_F(ReportDestDialogTest, TheSwitchedFormEnablesCopiesOnlyWithTheSwitchAndThePrinter) {
    // The 11 copies are out of range on purpose, for the check after OK.
    CReportDest dest(REPORT_DEST_PRINTER, 11, Out("*.PDF"), REPORT_FILE_PDF);
    // Any message the script passes to this callback becomes a test failure.
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    script.AnswerDialog([&](ui::Dialog& d) {
        struct Step {
            int click;  // 0: as opened
            bool copies, folder, radio;
        };
        // The rows build on each other: each expects the state after its click on top of what the
        // earlier clicks left. Switching on finds the printer chosen, so copies are enabled;
        // choosing the file swaps copies for folder and type; switching off disables them all,
        // radio included.
        const Step steps[] = {{0, false, false, false},
                              {res::IDC_DEST_REPORT_SWITCH, true, false, true},
                              {res::IDC_DEST_FILE, false, true, true},
                              {res::IDC_DEST_PRINTER, true, false, true},
                              {res::IDC_DEST_REPORT_SWITCH, false, false, false}};
        for (const Step& s : steps) {
            if (s.click) ui::test::Click(ui::test::Control(d, s.click));
            EXPECT_EQ(DestEnabled(d, res::IDC_DEST_COPIES_EDIT), s.copies) << s.click;
            EXPECT_EQ(DestEnabled(d, res::IDC_DEST_COPIES_SPIN), s.copies) << s.click;
            EXPECT_EQ(DestEnabled(d, res::IDC_DEST_FOLDER), s.folder) << s.click;
            EXPECT_EQ(DestEnabled(d, res::IDC_DEST_FILE_TYPE), s.folder) << s.click;
            EXPECT_EQ(DestEnabled(d, res::IDC_DEST_PRINTER), s.radio) << s.click;
        }
        // The last step left the switch off, so one more click turns it on before OK; the report
        // switch of 1 checked below depends on it.
        ui::test::Click(ui::test::Control(d, res::IDC_DEST_REPORT_SWITCH));
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    CReportDestDlg dialog(nullptr, dest, true, false);
    ASSERT_TRUE(dialog.RunModal());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(dest.GetReportSwitch(), 1);
    EXPECT_EQ(dest.GetKind(), REPORT_DEST_PRINTER);
    // The result is 1, not the nearest limit: 11 does not become 10.
    EXPECT_EQ(dest.GetCopies(), 1);  // 11 stored: moved into 1 to 10
    // Nothing changed kind or type: the .INI file is left alone.
    EXPECT_FALSE(Stored(u"ReportDestination"));
    EXPECT_FALSE(Stored(u"ReportFileType"));
    // A stored 0 is moved into range the same way; a value in range stays.
    for (auto [stored, kept] : {std::pair<std::int16_t, std::int16_t>{0, 1}, {7, 7}}) {
        CReportDest copies(REPORT_DEST_PRINTER, stored, Out("*.PDF"), REPORT_FILE_PDF);
        ui::test::ModalScript ok([](const std::string& m) { ADD_FAILURE() << m; });
        ok.AnswerDialog([&](ui::Dialog& d) { ui::test::Click(ui::test::Control(d, ui::IDOK)); });
        CReportDestDlg plain(nullptr, copies, false, true);
        ASSERT_TRUE(plain.RunModal());
        EXPECT_EQ(copies.GetCopies(), kept) << stored;
    }
}

TEST_F(ReportDestDialogTest, ATypedNameKeepsOneExtensionAndBadNamesAreError4) {
    std::ofstream(out_ / "Taken.XLS") << "x";
    struct Row {
        const char16_t* typed;
        bool error;
        const char16_t* file;
    };
    // A typed extension in any case is replaced, not doubled: Batch 7.PdF gives Batch 7.PDF, as
    // does Batch 7 without one. Wildcards, a bar and an empty name give the error and have no file
    // to compare.
    const Row rows[] = {{u"Batch 7.pdf", false, u"Batch 7.PDF"}, {u"Batch 7.PdF", false, u"Batch 7.PDF"},
                        {u"Batch 7", false, u"Batch 7.PDF"},     {u"Ba*ch", true, nullptr},
                        {u"a|b", true, nullptr},                 {u"", true, nullptr}};
    for (const Row& r : rows) {
        CReportDest dest(REPORT_DEST_FILE, 1, Out("*.PDF"), REPORT_FILE_PDF);
        // Declared before the script because the lambda asks this dialog for its sub-editor.
        CReportDestDlg dialog(nullptr, dest, false, false);
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        script.AnswerDialog([&](ui::Dialog& d) {
            CReportDestSubEditor* editor = dialog.GetDestEditor();
            EXPECT_EQ(ui::FromHandle(ui::test::Control(d, res::IDC_DEST_FILE_NAME))->GetWindowText(), u"");
            ui::FromHandle(ui::test::Control(d, res::IDC_DEST_FILE_NAME))->SetWindowText(r.typed);
            // Called directly so that the error code can be read while the dialog is still open.
            editor->UpdateFileFields();
            EXPECT_EQ(editor->GetFileNameField()->GetErrorCode() == 4, r.error) << CStr(r.typed).ToUtf8();
            // Rows with an error leave through Cancel, so RunModal is expected to return the
            // opposite of the error flag.
            ui::test::Click(ui::test::Control(d, r.error ? ui::IDCANCEL : ui::IDOK));
        });
        EXPECT_EQ(dialog.RunModal(), !r.error) << CStr(r.typed).ToUtf8();
        if (r.file) {
            EXPECT_EQ(dest.GetOutputFile().GetFileName(), CStr(r.file));
        }
    }
    // An existing file is refused; the type's extension decides what exists.
    CReportDest dest(REPORT_DEST_FILE, 1, Out("*.XLS"), REPORT_FILE_XLS);
    CReportDestDlg dialog(nullptr, dest, false, false);
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    script.AnswerDialog([&](ui::Dialog& d) {
        // Differs from the Taken.XLS on disk in case only, and still counts as the existing file.
        ui::FromHandle(ui::test::Control(d, res::IDC_DEST_FILE_NAME))->SetWindowText(u"taken.xls");
        dialog.GetDestEditor()->UpdateFileFields();
        EXPECT_EQ(dialog.GetDestEditor()->GetFileNameField()->GetErrorCode(), 4);
        ui::test::Click(ui::test::Control(d, ui::IDCANCEL));
    });
    EXPECT_FALSE(dialog.RunModal());
}

TEST_F(ReportDestDialogTest, PdfIsOfferedOnlyWithTheLibraryAndOkWritesChangedKeysOnly) {
    const std::vector<std::u16string> withPdf = {CStr(res::IDS_FILE_TYPE_PDF).Str(), CStr(res::IDS_FILE_TYPE_XLS).Str(),
                                                 CStr(res::IDS_FILE_TYPE_XML).Str(), CStr(res::IDS_FILE_TYPE_TEXT).Str()};
    for (bool present : {true, false}) {
        std::unique_ptr<ScopedPdfLibraryFolder> nowhere;
        // Points the library lookup at a folder that does not hold it. The object is kept in a
        // pointer outside the if so that it lasts for the whole pass, dialog included.
        if (!present) nowhere = std::make_unique<ScopedPdfLibraryFolder>(out_.string());
        // The first pass needs the real library where the test runs; without it the test stops
        // here.
        ASSERT_EQ(IsPdfLibraryPresent(), present);
        CReportDest dest(REPORT_DEST_SCREEN, 1, Out("*.PDF"), REPORT_FILE_PDF);
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        script.AnswerDialog([&](ui::Dialog& d) {
            std::vector<std::u16string> want = withPdf;
            // PDF is the first entry, so removing it moves each other type up by one.
            if (!present) want.erase(want.begin());
            EXPECT_EQ(DestComboTexts(d, res::IDC_DEST_FILE_TYPE), want);
            ui::test::Click(ui::test::Control(d, res::IDC_DEST_FILE));
            // The index of XLS in the list: 1 behind PDF, 0 when PDF is not offered.
            ui::test::SelectItem(ui::test::Control(d, res::IDC_DEST_FILE_TYPE), present ? 1 : 0);
            ui::FromHandle(ui::test::Control(d, res::IDC_DEST_FILE_NAME))->SetWindowText(u"Sheet");
            ui::test::Click(ui::test::Control(d, ui::IDOK));
        });
        CReportDestDlg dialog(nullptr, dest, false, false);
        ASSERT_TRUE(dialog.RunModal());
        EXPECT_EQ(dest.GetKind(), REPORT_DEST_FILE);
        EXPECT_EQ(dest.GetFileType(), REPORT_FILE_XLS);
        EXPECT_EQ(dest.GetOutputFile().GetFileName(), CStr(u"Sheet.XLS"));
        EXPECT_EQ(Stored(u"ReportDestination"), u"2");
        // The key holds the type's own number, not the list position: it is 1 in both passes,
        // although XLS stands at index 0 in the second.
        EXPECT_EQ(Stored(u"ReportFileType"), u"1");
        // The next default starts from the choice.
        EXPECT_EQ(CReportDest().GetKind(), REPORT_DEST_FILE);
    }
    // Only the kind changed: the type's key, holding the same number written otherwise, is left.
    sys::WriteProfileString(Path("ini/dravelin.ini"), u"private", u"ReportFileType", u"01");
    CReportDest dest(REPORT_DEST_FILE, 1, Out("*.XLS"), REPORT_FILE_XLS);
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    script.AnswerDialog([&](ui::Dialog& d) {
        ui::test::Click(ui::test::Control(d, res::IDC_DEST_SCREEN));
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    CReportDestDlg dialog(nullptr, dest, false, true);
    ASSERT_TRUE(dialog.RunModal());
    EXPECT_EQ(Stored(u"ReportDestination"), u"0");
    // Writing the XLS type gives 1, as in the loop above, so the surviving 01 shows that OK did
    // not touch this key.
    EXPECT_EQ(Stored(u"ReportFileType"), u"01");
}

TEST_F(ReportDestDialogTest, TheExportDialogEditsAPrivateCopyAndTheSelectorGetsTheDialogs) {
    InstallReportDestEditors();
    CReportDest dest(REPORT_DEST_SCREEN, 2, Out("*.PDF"), REPORT_FILE_PDF);
    // Kept for the comparison after Cancel.
    const CReportDest before(dest);
    // Cancel runs first, while dest still equals the copy; it leaves dest as it was, so the OK
    // pass starts from the same screen destination.
    for (bool ok : {false, true}) {
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        script.AnswerDialog([&](ui::Dialog& d) {
            // The list holds just the text given to the dialog's constructor.
            EXPECT_EQ(DestComboTexts(d, res::IDC_EXPDEST_VARIANT), std::vector<std::u16string>{u"All samples"});
            EXPECT_FALSE(DestEnabled(d, res::IDC_EXPDEST_FOLDER));
            EXPECT_FALSE(DestEnabled(d, res::IDC_DEST_FILE_NAME));  // automatic names
            ui::test::Click(ui::test::Control(d, res::IDC_EXPDEST_PRINTER));
            EXPECT_TRUE(DestEnabled(d, res::IDC_EXPDEST_COPIES_EDIT));
            ui::test::Click(ui::test::Control(d, ok ? ui::IDOK : ui::IDCANCEL));
        });
        CExportDestDlg dialog(nullptr, dest, true, CStr(u"All samples"));
        EXPECT_EQ(dialog.RunModal(), ok);
        EXPECT_TRUE(script.Done());
        if (!ok) {
            EXPECT_TRUE(dest == before);
        }
    }
    EXPECT_EQ(dest.GetKind(), REPORT_DEST_PRINTER);
    // 2 lies within the range, so OK keeps it.
    EXPECT_EQ(dest.GetCopies(), 2);

    // The file selector's destination: the plain dialog, automatic names for several files.
    std::unique_ptr<IReportDestination> selector = MakeReportDestination();
    ASSERT_NE(selector, nullptr);
    ASSERT_NE(GetSelectorReportDest(selector.get()), nullptr);
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    script.AnswerDialog([&](ui::Dialog& d) {
        // Checked first because DestEnabled also returns false for a control that does not exist;
        // together the two lines show an edit that is there but disabled.
        EXPECT_NE(ui::test::Control(d, res::IDC_DEST_FILE_NAME), 0u);
        EXPECT_FALSE(DestEnabled(d, res::IDC_DEST_FILE_NAME));
        ui::test::Click(ui::test::Control(d, res::IDC_DEST_PRINTER));
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    EXPECT_TRUE(selector->RunDialog(nullptr, true, false, CStr()));
    EXPECT_EQ(GetSelectorReportDest(selector.get())->GetKind(), REPORT_DEST_PRINTER);
    // Both hooks are set through free functions and would outlast the fixture, so they are cleared
    // for the tests that follow.
    SetReportDestinationFactory(nullptr);
    SetReportDestSubEditorMaker(nullptr);
}

TEST_F(ReportDestDialogTest, Screenshots) {
    // The pictures go to a folder found from the program's own, not to the test's output folder.
    // An existing folder is no error, so the test can be repeated.
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    {
        CReportDest dest(REPORT_DEST_FILE, 2, Out("*.PDF"), REPORT_FILE_PDF);
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        script.AnswerDialog([&](ui::Dialog& d) {
            ui::FromHandle(ui::test::Control(d, res::IDC_DEST_FILE_NAME))->SetWindowText(u"Batch 7");
            // Taken inside the script because the window exists only while RunModal is running.
            // Cancel then closes it, which is why RunModal is expected to return false.
            EXPECT_TRUE(ui::test::GrabFramedPng(d.GetHandle(), (folder / "ReportDestinationDialog.png").string()));
            ui::test::Click(ui::test::Control(d, ui::IDCANCEL));
        });
        CReportDestDlg dialog(nullptr, dest, false, false);
        EXPECT_FALSE(dialog.RunModal());
    }
    // The inner block has ended the first script and dialog by now, so this script serves the
    // export dialog alone.
    CReportDest dest(REPORT_DEST_PRINTER, 3, Out("*.XLS"), REPORT_FILE_XLS);
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    script.AnswerDialog([&](ui::Dialog& d) {
        EXPECT_TRUE(ui::test::GrabFramedPng(d.GetHandle(), (folder / "ExportDestinationDialog.png").string()));
        ui::test::Click(ui::test::Control(d, ui::IDCANCEL));
    });
    CExportDestDlg dialog(nullptr, dest, true, CStr(u"All samples"));
    EXPECT_FALSE(dialog.RunModal());
}

} // namespace
