/*
 * Runs the shell-library functions and the library manager dialog on plain text files in a
 * temporary ini/Libraries folder. The fixture puts a file subsystem over that folder and clears
 * the library state around each test. A test that needs a desktop installs a fake one, writes its
 * library files, calls SetUpShellLibraries with the listed kinds and then checks lookups, log
 * entries and the files themselves. The subsystem, the installed desktop and the library state
 * outlive a single call, so each test has to put back what it replaced.
 */
#include "datafiles/tests/DefaultsFixture.h"

#include "app/fileselector/LibraryFolders.h"
#include "app/mainframe/CLibraryManagerDlg.h"
#include "datafiles/CFileSubsystem.h"

#include <fstream>
#include <map>

namespace {

// A desktop with libraries: each library file lists its folders, one a line.
class FakeLibraries : public IShellLibraries {
public:
    bool IsLibrary(const CFileSpec& file) override { return file.Exists(); }
    // Reads the library file, reports the lines that name an existing directory and writes just
    // those back, so asking for the folders also prunes the file. With the lines "kept" and
    // "gone", where only "kept" exists, one folder is returned and one line remains.
    int GetFolders(const CFileSpec& library, std::vector<CFileSpec>& folders) override {
        std::ifstream in(library.GetFullPath().ToUtf8());
        std::vector<std::string> kept;
        for (std::string line; std::getline(in, line);) {
            if (std::filesystem::is_directory(line)) {
                kept.push_back(line);
                CFileSpec folder;
                folder.SetFolderPath(CStr::FromUtf8(line + "/"));
                folders.push_back(folder);
            }
        }
        // Closed before the same path is opened for writing, which truncates it; the lines to keep
        // are already in memory.
        in.close();
        std::ofstream out(library.GetFullPath().ToUtf8());
        for (const std::string& line : kept) out << line << "\n";
        return 0;
    }
    int GetDefaultSaveFolder(const CFileSpec&, CFileSpec& folder) override {
        folder.SetFolderPath(u"/saved/");
        return 0;
    }
    // 7 differs from the 1 expected without a desktop, so a test can tell that the call got
    // through to the fake.
    int ShowManageDialog(ui::Window*, const CFileSpec&) override { return 7; }
};

class LibraryFolders : public DefaultsFixture {
protected:
    void SetUp() override {
        DefaultsFixture::SetUp();
        std::filesystem::create_directories(root_ / "ini" / "Libraries");
        ValidDefaults();
        files_ = std::make_unique<CFileSubsystem>(u"Dravelin");
        files_->BuildDirectoryInfos();
        previousFiles_ = SetFileSubsystem(files_.get());
        ResetShellLibraries();
    }
    // Undoes SetUp in reverse: the earlier subsystem is put back before files_ is destroyed, so
    // the global pointer never refers to a dead object.
    void TearDown() override {
        ResetShellLibraries();
        SetFileSubsystem(previousFiles_);
        files_.reset();
        DefaultsFixture::TearDown();
    }
    std::string Library(const char* name) const { return Path(std::string("ini/Libraries/") + name); }

    std::unique_ptr<CFileSubsystem> files_;
    CFileSubsystem* previousFiles_ = nullptr;
};

// This desktop: a library file present or not, start-up neither takes one nor warns that the
// listed one is missing.
TEST_F(LibraryFolders, WithoutDesktopLibrariesTheMapStaysEmpty) {
    const std::size_t logged = PendingLogEntries().size();
    SetUpShellLibraries({2}, true);
    EXPECT_EQ(PendingLogEntries().size(), logged);
    // Set-up acts once per run, so without this reset the second call would not look at the file
    // made below.
    ResetShellLibraries();
    // The temporary stream closes at the end of the statement, so the file is on disk before
    // set-up looks for it.
    std::ofstream(Library("Degas Conditions.library-ms")) << "\n";
    SetUpShellLibraries({2}, true);
    EXPECT_EQ(PendingLogEntries().size(), logged);
    EXPECT_FALSE(HasShellLibrary(2));
    EXPECT_FALSE(AnyShellLibrary());
    EXPECT_EQ(FindLibraryKindByName(u"Degas Conditions"), kNoLibraryKind);
    EXPECT_EQ(ShowManageLibraryDialog(nullptr, CFileSpec(CStr::FromUtf8(Library("Degas Conditions.library-ms")))), 1);
    EXPECT_TRUE(GetLibraryPathForKind(2).IsEmpty());
}

TEST_F(LibraryFolders, OnlyTheListedKindCountsAndVanishedFoldersArePruned) {
    FakeLibraries fake;
    IShellLibraries* previous = InstallShellLibraries(&fake);
    std::filesystem::create_directories(root_ / "kept");
    std::ofstream(Library("Degas Conditions.library-ms")) << Path("kept") << "\n" << Path("gone") << "\n";
    std::ofstream(Library("Methods.library-ms")) << Path("kept") << "\n";
    const std::size_t logged = PendingLogEntries().size();  // the folder records' own reports
    SetUpShellLibraries({2}, true);
    EXPECT_TRUE(HasShellLibrary(2));
    EXPECT_FALSE(HasShellLibrary(3));  // present, but not on the list
    EXPECT_EQ(GetFileSelectorInfoForType(3).GetLocation().GetFileName(), CStr(u"Methods.library-ms"));
    // The file is named with capitals, so this lookup must ignore case as well as the extension.
    EXPECT_EQ(FindLibraryKindByName(u"degas conditions"), 2);
    EXPECT_TRUE(UseShellLibrary(2));
    EXPECT_EQ(GetLibraryDefaultSaveFolder(2).GetFolderPath(), CStr(u"/saved/"));
    EXPECT_EQ(ShowManageLibraryDialog(nullptr, CFileSpec(CStr::FromUtf8(Library("Degas Conditions.library-ms")))), 7);
    // By now the file has been rewritten without "gone": the first line read is "kept" and a
    // second read finds nothing.
    std::ifstream pruned(Library("Degas Conditions.library-ms"));
    std::string first, second;
    std::getline(pruned, first);
    EXPECT_EQ(first, Path("kept"));
    EXPECT_FALSE(std::getline(pruned, second));
    EXPECT_EQ(PendingLogEntries().size(), logged);
    // The fake lives on this test's stack, so the earlier desktop has to be back before the
    // function returns.
    InstallShellLibraries(previous);
}

// No library file is written here, so kind 2 is listed but missing. Two set-up calls must add one
// log entry between them.
TEST_F(LibraryFolders, AMissingListedLibraryIsLoggedOnce) {
    FakeLibraries fake;
    IShellLibraries* previous = InstallShellLibraries(&fake);
    const std::size_t logged = PendingLogEntries().size();
    SetUpShellLibraries({2}, true);
    SetUpShellLibraries({2}, true);  // once per run
    ASSERT_EQ(PendingLogEntries().size(), logged + 1);
    CStr expected;
    expected.LoadString(3081);
    expected += CStr(u"Degas Conditions.library-ms");
    EXPECT_EQ(PendingLogEntries().back().text, expected);
    InstallShellLibraries(previous);
}

} // namespace

// The library manager lists the libraries in use; Manage prunes the chosen one's vanished
// folders and opens the desktop's dialog for it.
TEST_F(LibraryFolders, TheLibraryManagerListsTheLibrariesInUseAndManagesTheChosenOne) {
    // Records the name of each library it is asked to manage, then leaves the answer to the base
    // fake.
    struct CountingLibraries : FakeLibraries {
        int ShowManageDialog(ui::Window* owner, const CFileSpec& library) override {
            managed.push_back(library.GetName());
            return FakeLibraries::ShowManageDialog(owner, library);
        }
        std::vector<CStr> managed;
    } fake;
    IShellLibraries* previous = InstallShellLibraries(&fake);
    std::filesystem::create_directories(root_ / "kept");
    std::ofstream(Library("Degas Conditions.library-ms")) << Path("kept") << "\n" << Path("gone") << "\n";
    SetUpShellLibraries({2}, true);
    CLibraryManagerDlg dialog(nullptr);
    EXPECT_EQ(dialog.GetItemCount(), 1);
    // Queued before RunModal, because the steps run while the dialog is open and RunModal returns
    // only after it has ended.
    script_.AnswerDialog([&](ui::Dialog& shown) {
        const ui::HWND combo = ui::test::Control(shown, CLibraryManagerDlg::IDC_LIBRARIES);
        EXPECT_EQ(ui::SendMessage(combo, ui::CB_GETCURSEL), 0);
        EXPECT_EQ(ui::FromHandle(combo)->GetWindowText(), u"Degas Conditions");
        ui::test::Click(ui::test::Control(shown, CLibraryManagerDlg::IDC_MANAGE));
        ui::test::Click(ui::test::Control(shown, ui::IDCANCEL));
    });
    dialog.RunModal();
    EXPECT_EQ(fake.managed, std::vector<CStr>{u"Degas Conditions"});
    std::ifstream in(Library("Degas Conditions.library-ms"));
    std::string first, second;
    std::getline(in, first);
    EXPECT_FALSE(std::getline(in, second));  // the vanished folder left the library
    InstallShellLibraries(previous);
}
