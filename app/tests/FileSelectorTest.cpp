/*
 * Checks the rules behind the file selector: the request rows by kind, filters and default
 * extensions, status masks, the folder records, the dialog's columns and the report destination.
 * Most tests build a CFileSelector from a request row and look at its state, or pass names
 * straight to CDialogEventHandler. Where Run is called, script_ has been given the dialog's
 * answers beforehand: a list of paths, or an empty list for cancel. Refusals show up as entries in
 * the pending message log, which the tests count. Profile values, named patterns and the report
 * factory outlive a single selector, so tests that change them read or reset them explicitly.
 */
#include "datafiles/tests/DefaultsFixture.h"

#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/CVHDirSelectEditField.h"
#include "app/fileselector/FileStatusTable.h"
#include "app/fileselector/SBrowseInfo.h"
#include "app/fileselector/ShellFileDialog.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CUserAccountInfo.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "platform/sys/Profile.h"

#include <fstream>

namespace {

// Fetches expected captions from the string resources, so that the tests do not depend on their
// wording.
CStr SelectorText(unsigned id) {
    CStr text;
    text.LoadString(id);
    return text;
}

class FileSelector : public DefaultsFixture {
protected:
    // The base SetUp must come first, since it provides root_. The status table is loaded before a
    // test builds a selector, because the constructor fills the status combo and the exclusions.
    void SetUp() override {
        DefaultsFixture::SetUp();
        for (const char* sub : {"data", "param", "other"}) std::filesystem::create_directories(root_ / "ini" / sub);
        ValidDefaults();
        ReloadStatusTable(ApplicationStatusRows());
    }
    // The content does not matter to these tests; the file only has to exist.
    void Touch(const std::string& relative) { std::ofstream(root_ / relative) << "x"; }
    // Gives the path in the UTF-16 form that the scripted file dialog takes.
    std::u16string P(const std::string& relative) const { return CStr::FromUtf8(Path(relative)).Str(); }
};

TEST_F(FileSelector, RequestRowsByKind) {
    EXPECT_EQ(GetFileTypeBrowseInfo(13).kind, 1);  // no row of kind 13: row 1
    EXPECT_EQ(GetFileTypeBrowseInfo(13).okCaption, SelectorText(2421));
    EXPECT_EQ(GetFileTypeBrowseInfo(7).dialogId, 1076);  // never the repeated row with 1090
    EXPECT_EQ(GetFileTypeBrowseInfo(12).pattern, CStr(u"*.*"));
    EXPECT_EQ(GetFileTypeBrowseInfo(6).reportPattern, CStr(u"*.RPT"));  // empty in the table
    EXPECT_TRUE(GetFileTypeBrowseInfo(14).IsSaveKind());
    EXPECT_TRUE(GetFileTypeBrowseInfo(15).confirmOverwrite);

    // From here on the answers depend on the account. The same kind is asked for again after each
    // change, which works because the row is worked out anew on every call.
    CScopedUserAccountInfo account;
    SetOptionFlag(7);
    account.Get().SetAccountType(CUserAccountInfo::ACCOUNT_DEVELOPER);
    EXPECT_FALSE(GetFileTypeBrowseInfo(15).mustExist);
    EXPECT_FALSE(GetFileTypeBrowseInfo(15).confirmOverwrite);
    account.Get().SetAccountType(CUserAccountInfo::ACCOUNT_ANALYST);
    EXPECT_TRUE(GetFileTypeBrowseInfo(15).mustExist);
    EXPECT_TRUE(GetFileTypeBrowseInfo(2).confirmOverwrite);  // only the own dialog's save kinds change
}

// Shows where folder, name and pattern come from: a file path gives all three, a bare folder
// leaves name and pattern to the request's kind, and a name without a folder takes the folder from
// the record.
TEST_F(FileSelector, InitialFileGivesPatternAndName) {
    SBrowseInfo request = GetFileTypeBrowseInfo(5);
    // The file need not exist: x.SMP was never created, and only the text of the path is used.
    CFileSelector file(&request, CStr::FromUtf8(Path("ini/data/x.SMP")), nullptr, 0, CStr(), nullptr);
    EXPECT_EQ(file.GetPattern(), CStr(u"*.SMP"));
    EXPECT_EQ(file.GetFileName(), CStr(u"x.SMP"));
    EXPECT_EQ(file.GetFolder(), Folder("ini/data"));

    SBrowseInfo stb = GetFileTypeBrowseInfo(4);
    CFileSelector folder(&stb, Folder("ini/data"), nullptr, 0, CStr(), nullptr);
    EXPECT_EQ(folder.GetPattern(), CStr(u"*.STB"));
    EXPECT_EQ(folder.GetFileName(), CStr(u"*.STB"));
    ASSERT_EQ(folder.GetFilterList().GetCount(), 1u);  // the default filter: the STB type
    EXPECT_EQ(folder.GetFilterList().GetFilters()[0].pattern, CStr(u"*.STB"));

    // No folder in the initial file: the record's.
    CFileSelectorInfo record(u"MethodDirectoryInfo", u"param", u"*.MTH", 0, 1944);
    record.SetDirectory(Folder("ini/param"));
    SBrowseInfo open = GetFileTypeBrowseInfo(1);
    CFileSelector fromRecord(&open, u"m.MTH", &record, 0, CStr(), nullptr);
    EXPECT_EQ(fromRecord.GetFolder(), Folder("ini/param"));
    // A missing folder is reported and replaced by the .INI folder.
    CFileSelector missing(&open, CStr::FromUtf8(Path("gone") + "/a.SMP"), nullptr, 0, CStr(), nullptr);
    EXPECT_EQ(missing.GetFolder(), Folder("ini"));
    // The one entry is for the missing folder; the three selectors before it have logged nothing.
    EXPECT_EQ(PendingLogEntries().size(), 1u);
}

// Follows the filter list as it grows from the default filter to a joined filter, single types and
// all files, and checks how the default extension picks one of them.
TEST_F(FileSelector, FiltersTypesCombinedAndAllFiles) {
    SBrowseInfo request = GetFileTypeBrowseInfo(1);
    CFileSelector selector(&request, Folder("ini/data"), nullptr, 0, CStr(), nullptr);
    selector.AddFileType(0);   // outside 1 to 64: ignored, and the default filter stays
    selector.AddFileType(65);
    EXPECT_EQ(selector.GetFilterList().GetCount(), 1u);
    // The first real types replace the default filter, so the count is 3 and not 4: the joined
    // entry and one for each type.
    selector.AddFileTypes({1, 2}, u"Documents");
    // A reference to the selector's own vector, so the additions below show up in it.
    const auto& filters = selector.GetFilterList().GetFilters();
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[0].name, CStr(u"Documents"));
    EXPECT_EQ(filters[0].pattern, CStr(u"*.SMP; *.MTH"));
    EXPECT_EQ(filters[1].pattern, CStr(u"*.SMP"));
    EXPECT_EQ(filters[2].pattern, CStr(u"*.MTH"));
    selector.AddAllFilesFilter();
    // A second call adds nothing, which is why four filters are expected and not five.
    selector.AddAllFilesFilter();
    EXPECT_EQ(filters.size(), 4u);
    EXPECT_EQ(filters[3].name, SelectorText(1378));
    EXPECT_EQ(FindDefaultFilterIndex(selector.GetFilterList()), 4);  // the default extension is still ".*"
    selector.GetFilterList().SetDefaultExtension(u"*.SMP");
    // The index counts from 1. "*.SMP" is also the first part of the joined filter at 1, but the
    // entry for the single type, at 2, is the one returned.
    EXPECT_EQ(FindDefaultFilterIndex(selector.GetFilterList()), 2);  // the combined first filter is skipped
    EXPECT_EQ(GetFilterText(selector.GetFilterList(), 1, 2), filters[1].name + CStr(u"*.SMP"));
    EXPECT_TRUE(GetFilterText(selector.GetFilterList(), 1, 3).IsEmpty());
}

// With mask 1 the combo offers only the value 0, which is marked, and status 1. The other statuses
// of the table become exclusion criteria on attribute 3.
TEST_F(FileSelector, StatusMaskFillsTheComboAndExcludesTheRest) {
    SBrowseInfo request = GetFileTypeBrowseInfo(7);
    CFileSelector selector(&request, Folder("ini/data"), nullptr, 1, CStr(), nullptr);
    ASSERT_NE(selector.GetStatusCombo(), nullptr);
    const auto& items = selector.GetStatusCombo()->GetPendingItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].value, 0);
    EXPECT_TRUE(items[0].marked);
    EXPECT_EQ(items[1].value, 1);
    std::vector<std::u16string> excluded;
    for (const SFAttrItem& item : selector.GetExclusionCriteria()) {
        EXPECT_EQ(item.id, 3);
        excluded.push_back(item.text.Str());
    }
    // Compared as a sequence, so the order of the criteria matters as well as the set; 1 is
    // missing because the mask allows it.
    EXPECT_EQ(excluded, (std::vector<std::u16string>{u"2", u"4", u"32", u"64", u"8"}));
    EXPECT_TRUE(GetStatusText(16).IsEmpty());  // the application's table has no 16
    // 256 and 512 are mapped down to 16 and 32, a sixteenth of their value. 1024 comes back
    // unchanged, so the mapping is not a general division.
    EXPECT_EQ(TranslateStatus(256), 16);
    EXPECT_EQ(TranslateStatus(512), 32);
    EXPECT_EQ(TranslateStatus(1024), 1024);
}

TEST_F(FileSelector, RunThroughTheFileDialog) {
    Touch("ini/data/a.SMP");
    Touch("ini/data/b.SMP");
    struct Case {
        int kind;
        std::vector<std::u16string> chosen;
        std::u16string reportName;
        bool several;
    };
    // Two files of kind 7 give one report name, built from a text resource and ".SMP", and do not
    // count as several. Two files of kind 5 give "*.*" and do count. A single file lends the
    // report its own name.
    const Case cases[] = {
        {7, {P("ini/data/a.SMP"), P("ini/data/b.SMP")}, SelectorText(1642).Str() + u".SMP", false},
        {5, {P("ini/data/a.SMP"), P("ini/data/b.SMP")}, u"*.*", true},
        {5, {P("ini/data/a.SMP")}, u"a.SMP", false},
    };
    for (const Case& c : cases) {
        SBrowseInfo request = GetFileTypeBrowseInfo(c.kind);
        request.mustExist = 0;
        CFileSelector selector(&request, Folder("ini/data"), nullptr, 0, CStr(), nullptr);
        script_.AnswerFileDialog(c.chosen);
        ASSERT_TRUE(selector.Run()) << c.kind;
        EXPECT_FALSE(selector.IsCancelled());
        EXPECT_EQ(selector.GetSelectedFiles().size(), c.chosen.size());
        EXPECT_EQ(selector.GetReportFile().GetFileName().Str(), c.reportName) << c.kind;
        EXPECT_EQ(selector.IsSeveralFiles(), c.several);
    }
    SBrowseInfo request = GetFileTypeBrowseInfo(1);
    CFileSelector cancelled(&request, Folder("ini/data"), nullptr, 0, CStr(), nullptr);
    // No path in the answer means that the user cancelled.
    script_.AnswerFileDialog({});
    EXPECT_FALSE(cancelled.Run());
    EXPECT_TRUE(cancelled.IsCancelled());
}

TEST_F(FileSelector, ChosenFileStoresItsFolderInTheRecord) {
    Touch("ini/other/m.MTH");
    CFileSelectorInfo record(u"MethodDirectoryInfo", u"param", u"*.MTH", 0, 1944);
    record.SetDirectory(Folder("ini/param"));
    SBrowseInfo request = GetFileTypeBrowseInfo(1);
    // Without an initial file the dialog starts in the record's folder, ini/param; the chosen file
    // lies elsewhere on purpose.
    CFileSelector selector(&request, u"", &record, 0, CStr(), nullptr);
    script_.AnswerFileDialog({P("ini/other/m.MTH")});
    ASSERT_TRUE(selector.Run());
    EXPECT_EQ(record.GetFolder(), Folder("ini/other"));
    // The new folder is also in the .INI file as soon as Run returns, in the section that bears
    // the record's name.
    EXPECT_EQ(sys::ProfileValue(Path("ini/dravelin.ini"), u"MethodDirectoryInfo", u"Directory"), Folder("ini/other").Str());
}

// Tries the extension rule on its own and then through OK and type changes. An ending counts as an
// extension only if one of the filters has it, so "run.1" and "run.MTH" are both completed while
// "run.smp" stays as it is.
TEST_F(FileSelector, DefaultExtensionIsAppliedOnceAndNeverAWildcard) {
    SBrowseInfo request = GetFileTypeBrowseInfo(1);
    CFileSelector selector(&request, CStr::FromUtf8(Path("ini/data/x.SMP")), nullptr, 0, CStr(), nullptr);
    // A reference, so it shows the selector's current list and not a copy.
    const CFileFilterList& list = selector.GetFilterList();
    EXPECT_EQ(ApplyDefaultExtension(u"run", list), CStr(u"run.SMP"));
    EXPECT_EQ(ApplyDefaultExtension(u"run.1", list), CStr(u"run.1.SMP"));
    EXPECT_EQ(ApplyDefaultExtension(u"run.smp", list), CStr(u"run.smp"));  // case ignored
    EXPECT_EQ(ApplyDefaultExtension(u"run.MTH", list), CStr(u"run.MTH.SMP"));  // a type, but no filter's

    // The dialog's OK on "run.1" resubmits "run.1.SMP" once.
    CDialogEventHandler handler(selector);
    SFileOkVerdict verdict = handler.OnFileOk(CFileSpec(CStr::FromUtf8(Path("ini/data/run.1"))), false, false);
    ASSERT_EQ(verdict.kind, SFileOkVerdict::Resubmit);
    EXPECT_EQ(verdict.newName, CStr(u"run.1.SMP"));

    // "*.*" is never appended: kind 1 without a type change keeps "abc" and accepts it at once.
    SBrowseInfo all = GetFileTypeBrowseInfo(1);
    // Given only a folder, this selector has no default extension to append, unlike the one above
    // that started from x.SMP.
    CFileSelector plain(&all, Folder("ini/data"), nullptr, 0, CStr(), nullptr);
    EXPECT_EQ(ApplyDefaultExtension(u"abc", plain.GetFilterList()), CStr(u"abc"));
    CDialogEventHandler second(plain);
    // Not resubmitted: "abc" goes on to the usual checks (here the missing-file question).
    EXPECT_NE(second.OnFileOk(CFileSpec(CStr::FromUtf8(Path("ini/data/abc"))), false, false).kind, SFileOkVerdict::Resubmit);
    // A type change to "All files" gives samples their extension.
    EXPECT_TRUE(second.OnTypeChange(u"*.*", u"abc").IsEmpty());  // the first type change shows nothing
    EXPECT_EQ(plain.GetFilterList().GetDefaultExtension(), CStr(u"*.SMP"));
    // From a joined pattern the first part is taken: "*.MTH; *.SMP" turns "abc" into "abc.MTH".
    EXPECT_EQ(second.OnTypeChange(u"*.MTH; *.SMP", u"abc"), CStr(u"abc.MTH"));
}

// A type chosen in the dialog picks its folder record, and the dialog follows it there: a save
// always, an open for a type of its own. A joined list, all files and the type the dialog opens
// on leave it where it is.
TEST_F(FileSelector, ATypeChangeTakesTheDialogToTheTypesFolder) {
    CFileSubsystem files(u"Dravelin");
    // The records have to be built before they can be looked up by type or number below.
    files.BuildDirectoryInfos();
    // Declared after files and so destroyed before it; the scope never refers to a subsystem that
    // is already gone.
    CScopedFileSubsystem scoped(&files);
    files.FindDirectoryInfoForFileType(66).SetDirectory(Folder("ini/other"));  // user-defined reports
    const struct {
        std::int32_t kind;
        const char16_t* pattern;
        bool moves;
    } cases[] = {{3, u"*.UDR", true}, {15, u"*.UDR", true}, {3, u"*.UDR; *.DEG", false}, {3, u"*.*", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SCOPED_TRACE(CStr(c.pattern).ToUtf8());
        SBrowseInfo request = GetFileTypeBrowseInfo(c.kind);
        // Starts in ini/param with the first record, so a move to ini/other can only come from the
        // record of type 66.
        CFileSelector selector(&request, CStr::FromUtf8(Path("ini/param/x.DEG")), &files.FindDirectoryInfo(1), 0, CStr(), nullptr);
        selector.AddFileType(9);
        selector.AddFileType(66);
        CDialogEventHandler handler(selector);
        CStr folder;
        // The first call stands for the type the dialog opens on. It must leave the folder empty,
        // even though the same pattern moves the dialog when it is chosen afterwards.
        handler.OnTypeChange(u"*.UDR", u"x", &folder);
        EXPECT_TRUE(folder.IsEmpty()) << folder.ToUtf8();
        handler.OnTypeChange(c.pattern, u"x", &folder);
        // An empty folder means that the dialog stays where it is.
        EXPECT_EQ(folder, c.moves ? Folder("ini/other") : CStr());
    }
}

TEST_F(FileSelector, FileDialogRefusals) {
    Touch("ini/data/old.SMP");
    // A save of kind 14 onto an existing file without confirmOverwrite: 1503, the dialog stays.
    SBrowseInfo save = GetFileTypeBrowseInfo(14);
    save.confirmOverwrite = 0;
    CFileSelector saver(&save, Folder("ini/data"), nullptr, 0, CStr(), nullptr);
    // Two answers are queued because the refusal brings the dialog back: the first names the
    // existing file, the second cancels.
    script_.AnswerFileDialog({P("ini/data/old.SMP")}).AnswerFileDialog({});
    EXPECT_FALSE(saver.Run());
    ASSERT_EQ(PendingLogEntries().size(), 1u);
    EXPECT_NE(PendingLogEntries()[0].text.Str().find(u"old.SMP"), std::u16string::npos);

    // Each refusal of OK keeps the dialog open: missing folder, foreign extension.
    SBrowseInfo open = GetFileTypeBrowseInfo(5);
    CFileSelector opener(&open, CStr::FromUtf8(Path("ini/data/x.SMP")), nullptr, 0, CStr(), nullptr);
    // The handler is asked directly, so each name gets its verdict without a dialog.
    CDialogEventHandler handler(opener);
    EXPECT_EQ(handler.OnFileOk(CFileSpec(CStr::FromUtf8(Path("gone/a.SMP"))), false, false).kind, SFileOkVerdict::Refuse);
    // Kind 5 must exist: the rule is not applied, "run.1" is refused for its extension.
    EXPECT_EQ(handler.OnFileOk(CFileSpec(CStr::FromUtf8(Path("ini/data/run.1"))), false, false).kind, SFileOkVerdict::Refuse);
    EXPECT_EQ(handler.OnFileOk(CFileSpec(CStr::FromUtf8(Path("ini/data/old.SMP"))), false, false).kind, SFileOkVerdict::Accept);
    // One entry from the save above and one for each of the two refusals; the accepted file adds
    // none.
    EXPECT_EQ(PendingLogEntries().size(), 3u);

    // Kind 12 gives the folder with an empty file name.
    SBrowseInfo folder = GetFileTypeBrowseInfo(12);
    CFileSelector picker(&folder, Folder("ini"), nullptr, 0, CStr(), nullptr);
    script_.AnswerFileDialog({P("ini/other")});
    ASSERT_TRUE(picker.Run());
    // The folder is returned in the form that Folder gives, although the dialog answered with a
    // plain path.
    EXPECT_EQ(picker.GetSelectedFile(), Folder("ini/other"));
}

// A save onto an existing file asks first (or, without confirmOverwrite, refuses with 1503), also
// when the name is typed without its extension and the file is the one the type's adds. Unanswered
// (no message log), the question counts as No: the file stays and the dialog too.
TEST_F(FileSelector, ASaveOntoAnExistingFileAsksFirstWithOrWithoutTheTypedExtension) {
    Touch("ini/data/old.SMP");
    // The question shows the whole path, the refusal only the file name. Both show the name with
    // its extension, even in the cases where "old" was typed.
    const std::u16string question = u"\"" + P("ini/data/old.SMP") + u"\" exists already. Replace it?";
    const std::u16string refusal = u"The file \"old.SMP\" exists already and may not be overwritten.";
    // The field shown is a reference, so the two texts must be declared before the array and live
    // as long as it does.
    const struct {
        const char* typed;
        bool confirm;
        const std::u16string& shown;
    } cases[] = {{"old.SMP", true, question}, {"old", true, question}, {"old", false, refusal}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.confirm ? " asked" : " refused"));
        SBrowseInfo save = GetFileTypeBrowseInfo(14);
        save.confirmOverwrite = c.confirm ? 1 : 0;
        CFileSelector saver(&save, Folder("ini/data"), nullptr, 0, CStr(), nullptr);
        const std::size_t before = PendingLogEntries().size();
        script_.AnswerFileDialog({P(std::string("ini/data/") + c.typed)}).AnswerFileDialog({});
        EXPECT_FALSE(saver.Run());
        ASSERT_EQ(PendingLogEntries().size(), before + 1);
        EXPECT_EQ(PendingLogEntries().back().text.Str(), c.shown);
        // Both answers have been used, which proves that the dialog came back after the question
        // or the refusal and was then cancelled.
        EXPECT_TRUE(script_.Done());
    }
}

// Columns come from the kind's defaults until settings are stored, and from the stored settings
// afterwards. The limit of 20 holds when saving and again when loading.
TEST_F(FileSelector, ColumnsDefaultStoredRestoredAndCutTo20) {
    SBrowseInfo request = GetFileTypeBrowseInfo(5);
    CFileSelector selector(&request, Folder("ini/data"), nullptr, 0, CStr(), nullptr);
    const std::vector<SColumnKey> defaults = GetDialogColumns(selector);
    EXPECT_EQ(defaults, (std::vector<SColumnKey>{columnkeys::Name(), columnkeys::FileId(), columnkeys::Status(),
                                                 columnkeys::DateModified()}));
    // Kind 10 has no columns for the file id and the status, only the name and the date.
    SBrowseInfo import = GetFileTypeBrowseInfo(10);
    CFileSelector importer(&import, Folder("ini/data"), nullptr, 0, CStr(), nullptr);
    EXPECT_EQ(GetDialogColumns(importer), (std::vector<SColumnKey>{columnkeys::Name(), columnkeys::DateModified()}));

    std::vector<SColumnKey> many(25, columnkeys::Status());
    // The first column differs from the others, so the test can tell that the list is cut at its
    // end and keeps its order.
    many[0] = columnkeys::DateModified();
    SaveColumnSettings(many);
    EXPECT_EQ(sys::ProfileValue(Path("ini/dravelin.ini"), u"FileSelector", u"ColumnCount"), std::u16string(u"20"));
    const std::vector<SColumnKey> restored = GetDialogColumns(selector);
    ASSERT_EQ(restored.size(), 20u);
    EXPECT_EQ(restored[0], columnkeys::DateModified());
    // Writes a count that SaveColumnSettings would never store, to check that the reader applies
    // the limit by itself.
    WriteIni("[FileSelector]\nColumnCount=99\n");
    EXPECT_LE(LoadColumnSettings().size(), 20u);
}

TEST_F(FileSelector, ItemFilterByStatusAndNamedPatterns) {
    struct Case {
        std::int32_t status;
        std::uint32_t mask;
        bool shown;
    };
    // Under mask 0 a status is hidden when it contains bit 128, as 128 and 255 do. Under another
    // mask it needs a common bit: 2 and 1 share none, 3 and 1 share bit 1. Under mask 16, 256 is
    // first translated to 16 and so fits.
    const Case cases[] = {
        {128, 0, false}, {1, 0, true}, {255, 0, false}, {2, 1, false}, {3, 1, true},
        {256, 16, true},  // translated
        {256, 256, true}, {512, 256, false},  // untranslated under masks of 256 and more
    };
    for (const Case& c : cases) EXPECT_EQ(IsStatusShown(c.status, c.mask), c.shown) << c.status << "/" << c.mask;

    // The registered patterns are not tied to a selector, so they are cleared before the first
    // check and again at the end, to keep other tests unaffected.
    ClearNamedPatterns();
    EXPECT_TRUE(GetFirstNamedPattern().IsEmpty());
    RegisterNamedPattern(u"Raw data", u"*.DAT");
    EXPECT_EQ(GetFirstNamedPattern(), CStr(u"*.DAT"));
    Touch("ini/data/r.DAT");
    SBrowseInfo request = GetFileTypeBrowseInfo(10);
    request.mustExist = 0;
    CFileSelector importer(&request, Folder("ini/data"), nullptr, 0, CStr(), nullptr);
    script_.AnswerFileDialog({P("ini/data/r.DAT")});
    ASSERT_TRUE(importer.Run());
    EXPECT_EQ(importer.GetSelectedFile(), CStr::FromUtf8(Path("ini/data/r.DAT")));
    ClearNamedPatterns();
}

TEST_F(FileSelector, FolderFieldIsRedWhileTheFolderIsMissing) {
    CStr folder = Folder("ini/data");
    SBrowseInfo request = GetFileTypeBrowseInfo(11);
    CFileSelector selector(&request, folder, nullptr, 0, CStr(), nullptr);
    CVHDirSelectEditField* field = selector.GetFolderField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Validate(), 0);
    CStr bound = Folder("gone");
    // A field without a dialog, bound to a variable that must outlive it. This way a missing
    // folder can be tested without the selector replacing it.
    CVHDirSelectEditField loose(1437, &bound);
    EXPECT_EQ(loose.Validate(), CVHDirSelectEditField::kFolderMissing);
    EXPECT_EQ(loose.OnCtlColor().rgb, CVHEditField::kErrorColor);
    // The bound folder is still missing; the disabled state alone turns off both the error and its
    // colour.
    loose.Enable(false);
    EXPECT_EQ(loose.Validate(), 0);
    EXPECT_NE(loose.OnCtlColor().rgb, CVHEditField::kErrorColor);
}

} // namespace

namespace {

// The report model's destination, as far as the selector sees it.
struct FakeDestination : IReportDestination {
    // The selector makes its own destinations and copies of them, so a test cannot reach the
    // object in use. What it has to see or steer is kept here: confirm is set by the test, the
    // other fields are written by the fake.
    struct Shared {
        int dialogs = 0;
        bool confirm = true;
        bool exportDialog = false;
        bool several = false;
        int subEditors = 0;
    };
    explicit FakeDestination(std::shared_ptr<Shared> s) : shared(std::move(s)) {}
    // The copy has its own pattern and path but points to the same Shared. Changes to a path
    // therefore stay in one copy, while the counters add up over all of them.
    std::unique_ptr<IReportDestination> Clone() const override { return std::make_unique<FakeDestination>(*this); }
    void SetFilePattern(const CStr& p) override { pattern = p; }
    void SetPath(const CFileSpec& p) override { path = p; }
    CFileSpec GetPath() const override { return path; }
    void AddSubEditor(CVHFormDialog&) override { ++shared->subEditors; }
    // Records how it was called and returns confirm, which plays the part of the user's OK or
    // Cancel.
    bool RunDialog(ui::Window*, bool several, bool exportDialog, const CStr&) override {
        ++shared->dialogs;
        shared->several = several;
        shared->exportDialog = exportDialog;
        return shared->confirm;
    }
    std::shared_ptr<Shared> shared;
    CStr pattern;
    CFileSpec path;
};

// Runs the selector with a destination that is confirmed, with one that is cancelled, and with
// none. A cancelled destination dialog cancels the whole selection, even though a file was chosen.
TEST_F(FileSelector, ReportDestinationDialogOnACopy) {
    Touch("ini/data/a.SMP");
    Touch("ini/data/b.SMP");
    auto shared = std::make_shared<FakeDestination::Shared>();
    // The previous factory is kept to be put back later. The lambda holds its own share of the
    // record, so the record lives as long as the factory does.
    ReportDestinationFactory previous =
        SetReportDestinationFactory([shared] { return std::make_unique<FakeDestination>(shared); });
    SBrowseInfo request = GetFileTypeBrowseInfo(5);
    request.mustExist = 0;
    {
        CFileSelector selector(&request, Folder("ini/data"), nullptr, 0, CStr(), nullptr);
        // Building the selector has already added one sub-editor, before a dialog is run.
        EXPECT_EQ(shared->subEditors, 1);
        script_.AnswerFileDialog({P("ini/data/a.SMP"), P("ini/data/b.SMP")});
        ASSERT_TRUE(selector.Run());
        EXPECT_EQ(shared->dialogs, 1);
        EXPECT_TRUE(shared->several);
        EXPECT_FALSE(shared->exportDialog);
        EXPECT_EQ(selector.GetReportDest()->GetPath().GetFileName(), CStr(u"*.*"));
    }
    // Later destination dialogs count as cancelled. The factory stays the same, since it passes on
    // the same Shared.
    shared->confirm = false;
    {
        CFileSelector selector(&request, Folder("ini/data"), nullptr, 0, CStr(), nullptr);
        script_.AnswerFileDialog({P("ini/data/a.SMP")});
        EXPECT_FALSE(selector.Run());
        EXPECT_TRUE(selector.IsCancelled());
        EXPECT_TRUE(selector.GetReportDest()->GetPath().IsEmpty());  // restored from the backup
    }
    // Put back before the last selector is built, which needs to run without the fake; it also
    // keeps the fake out of other tests.
    SetReportDestinationFactory(previous);
    // Without a factory only the path is kept.
    CFileSelector plain(&request, Folder("ini/data"), nullptr, 0, CStr(), nullptr);
    script_.AnswerFileDialog({P("ini/data/a.SMP")});
    ASSERT_TRUE(plain.Run());
    EXPECT_EQ(plain.GetReportDest(), nullptr);
    EXPECT_EQ(plain.GetReportFile().GetFileName(), CStr(u"a.SMP"));
}

} // namespace
