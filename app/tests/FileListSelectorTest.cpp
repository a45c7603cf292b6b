// The file list selector: adding folder files to the ordered list (up to a maximum), files
// already chosen kept out of the folder list, moving with Ctrl+Up and Ctrl+Down, the "all
// files" box and OK storing the folder.
#include "datafiles/tests/DefaultsFixture.h"

#include "app/fileselector/CFileListSelector.h"
#include "app/fileselector/CSelectedFilesCtrl.h"
#include "app/fileselector/FileStatusTable.h"
#include "app/fileselector/SBrowseInfo.h"
#include "datafiles/CFAttrGroup.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFolderAttributeDb.h"
#include "editor/lists/CVHListCtrlField.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Messages.h"

#include <fstream>

namespace {

constexpr unsigned kVkUp = 0x26, kVkDown = 0x28;

// Fixture with five small sample files in ini/data. The selector works directly on chosen and
// allFiles, so the tests can look at both while the dialog is still open.
class FileListSelectorTest : public DefaultsFixture {
protected:
    void SetUp() override {
        DefaultsFixture::SetUp();
        std::filesystem::create_directories(root_ / "ini" / "data");
        ValidDefaults();
        ReloadStatusTable(ApplicationStatusRows());
        savedReader_ = CFolderAttributeDb::Reader();
        // Lets plain text files pass for data files: attribute 0 is the application's name and
        // attribute 4 the first line of the file. The previous reader is kept because this one is
        // shared by the whole program.
        CFolderAttributeDb::Reader() = [](const std::filesystem::path& file, CFAttrGroup& group) {
            std::ifstream in(file);
            std::string line;
            std::getline(in, line);
            group.SetAttribute(0, u"Dravelin");
            group.SetAttribute(4, CStr::FromUtf8(line));
            return true;
        };
        // The same application name the reader gives out as attribute 0, so the sample files
        // belong to a known application.
        CFileManager::CreateInstance(u"Dravelin")->SetApplicationItems({{0, u"Dravelin", 1}});
        for (const char* name : {"a.SMP", "b.SMP", "c.SMP", "d.SMP", "e.SMP"})
            std::ofstream(root_ / "ini" / "data" / name) << "sample " << name << "\n";
        request = GetFileTypeBrowseInfo(11);
        request.multiSelect = 1;
    }
    // The manager and the reader outlive a single test unless they are put back here, before the
    // base fixture clears its own state.
    void TearDown() override {
        CFileManager::DeleteInstance();
        CFolderAttributeDb::Reader() = savedReader_;
        DefaultsFixture::TearDown();
    }
    CStr DataFile(const char* name) const { return CStr::FromUtf8(Path(std::string("ini/data/") + name)); }
    static std::vector<std::u16string> FolderRows(ui::HWND list) {
        std::vector<std::u16string> rows;
        for (int i = 0; i < ui::listview::GetItemCount(list); ++i) rows.push_back(ui::listview::GetItemText(list, i, 0));
        return rows;
    }
    // Clears every row first, so the selection afterwards is exactly the rows given.
    static void SelectRows(ui::HWND list, std::initializer_list<int> rows) {
        for (int i = 0; i < ui::listview::GetItemCount(list); ++i) ui::listview::SetItemSelected(list, i, false);
        for (int row : rows) ui::listview::SetItemSelected(list, row, true);
    }

    SBrowseInfo request;
    std::vector<CStr> chosen;
    short allFiles = 0;

private:
    CFolderAttributeDb::AttributeReader savedReader_;
};

} // namespace

TEST_F(FileListSelectorTest, AddingStopsAtTheMaximumAndChosenFilesLeaveTheFolderList) {
    // Two of five files are chosen, the second spelled "B.smp", so the folder list must drop b.SMP
    // as well and start with c.
    chosen = {DataFile("a.SMP"), CStr::FromUtf8(Path("ini/data/B.smp"))};  // any case of letters
    // The last argument is the maximum, 3 here; the other tests pass -1 and have no limit.
    CFileListSelector selector(request, chosen, &allFiles, 0, Folder("ini/data"), nullptr, 3);
    bool checked = false;
    script_.AnswerDialog([&](ui::Dialog& dialog) {
        const ui::HWND folder = ui::test::Control(dialog, CFileSelector::IDC_LIST);
        EXPECT_EQ(FolderRows(folder), (std::vector<std::u16string>{u"c.SMP", u"d.SMP", u"e.SMP"}));
        // The all-files box is hidden with a maximum.
        EXPECT_FALSE(ui::FromHandle(ui::test::Control(dialog, CFileListSelector::IDC_ALL_FILES))->IsWindowVisible());
        // Rows 0 and 1 are c and d, but only one place is left under the maximum. So c is added,
        // and d stays in the folder list.
        SelectRows(folder, {0, 1});
        ui::test::Click(ui::test::Control(dialog, CFileListSelector::IDC_ADD));
        ASSERT_EQ(chosen.size(), 3u);
        EXPECT_EQ(chosen[0], DataFile("c.SMP"));  // before the first selected line (0)
        EXPECT_EQ(FolderRows(folder), (std::vector<std::u16string>{u"d.SMP", u"e.SMP"}));
        // With the list full, Add is disabled, while Remove stays usable to make room.
        EXPECT_FALSE(ui::FromHandle(ui::test::Control(dialog, CFileListSelector::IDC_ADD))->IsWindowEnabled());
        EXPECT_TRUE(ui::FromHandle(ui::test::Control(dialog, CFileListSelector::IDC_REMOVE))->IsWindowEnabled());
        checked = true;
        ui::test::Click(ui::test::Control(dialog, ui::IDCANCEL));
    });
    // Cancel makes Run return false.
    EXPECT_FALSE(selector.Run());
    EXPECT_TRUE(checked);
    // One message for the whole Add.
    ASSERT_EQ(PendingLogEntries().size(), 1u);  // message 2722, once
    EXPECT_NE(PendingLogEntries().front().text.Str().find(u"3"), std::u16string::npos);
}

TEST_F(FileListSelectorTest, AddedFilesGoBeforeTheSelectedLineAndMovesSwapInBetween) {
    chosen = {DataFile("a.SMP"), DataFile("b.SMP"), DataFile("c.SMP")};
    CFileListSelector selector(request, chosen, &allFiles, 0, Folder("ini/data"), nullptr, -1);
    bool checked = false;
    script_.AnswerDialog([&](ui::Dialog& dialog) {
        const ui::HWND folder = ui::test::Control(dialog, CFileSelector::IDC_LIST);
        const ui::HWND lines = ui::test::Control(dialog, CFileListSelector::IDC_SELECTED);
        ui::SendMessage(lines, ui::LB_SETSEL, 0, -1);
        ui::SendMessage(lines, ui::LB_SETSEL, 1, 2);
        SelectRows(folder, {0, 1});  // d, e
        ui::test::Click(ui::test::Control(dialog, CFileListSelector::IDC_ADD));
        // The selected line was 2, so d and e take places 2 and 3 in their folder order, and c
        // moves to 4.
        EXPECT_EQ(chosen, (std::vector<CStr>{DataFile("a.SMP"), DataFile("b.SMP"), DataFile("d.SMP"), DataFile("e.SMP"),
                                             DataFile("c.SMP")}));
        // The selection moves to the two added lines; c, selected before, is no longer selected.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(ui::SendMessage(lines, ui::LB_GETSEL, static_cast<ui::WParam>(i)), i == 2 || i == 3 ? 1 : 0) << i;

        // The ends move nothing and change nothing.
        selector.SetModified(false);
        ui::test::Focus(lines);
        ui::SendMessage(lines, ui::LB_SETCARETINDEX, 4);
        ui::test::PressKey(kVkDown, ui::test::kCtrl);
        ui::test::ProcessPending();
        ui::SendMessage(lines, ui::LB_SETCARETINDEX, 0);
        ui::test::PressKey(kVkUp, ui::test::kCtrl);
        ui::test::ProcessPending();
        EXPECT_FALSE(selector.IsModified());
        // A move in between swaps two files, keeps the moved one selected and marks a change.
        ui::SendMessage(lines, ui::LB_SETCARETINDEX, 1);
        ui::test::PressKey(kVkDown, ui::test::kCtrl);
        ui::test::ProcessPending();
        EXPECT_EQ(chosen[1], DataFile("d.SMP"));
        EXPECT_EQ(chosen[2], DataFile("b.SMP"));
        // The selection follows b.SMP to its new line.
        EXPECT_EQ(ui::SendMessage(lines, ui::LB_GETSEL, 2), 1);
        EXPECT_TRUE(selector.IsModified());

        // The all-files box disables both lists and both buttons, and gives them back.
        ui::test::Click(ui::test::Control(dialog, CFileListSelector::IDC_ALL_FILES));
        // The box writes through the pointer at once, before OK.
        EXPECT_EQ(allFiles, 1);
        EXPECT_FALSE(ui::FromHandle(ui::test::Control(dialog, CFileListSelector::IDC_ADD))->IsWindowEnabled());
        EXPECT_FALSE(ui::FromHandle(ui::test::Control(dialog, CFileListSelector::IDC_REMOVE))->IsWindowEnabled());
        ui::test::Click(ui::test::Control(dialog, CFileListSelector::IDC_ALL_FILES));
        EXPECT_TRUE(ui::FromHandle(ui::test::Control(dialog, CFileListSelector::IDC_ADD))->IsWindowEnabled());
        // The dialog as the user sees it, for the record.
        const auto shots = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(ui::test::GrabFramedPng(dialog.GetHandle(), (shots / "FileListSelector.png").string()));
        checked = true;
        ui::test::Click(ui::test::Control(dialog, 2124));
    });
    // Button 2124 is the dialog's OK, so Run returns true.
    EXPECT_TRUE(selector.Run());
    EXPECT_TRUE(checked);
}

// The typed folder ends up in the record although no file was chosen.
TEST_F(FileListSelectorTest, OkStoresTheFolderWithoutCheckingTheFiles) {
    CFileSelectorInfo record(u"SampleDirectoryInfo", u"data", u"*.SMP", 0, 1944);
    // The record starts out from the settings, so the folder it holds at the end can be told apart
    // from its start.
    record.LoadFromIni(defaults_->GetIniFile(), Folder("ini"), defaults_->GetIniFolder());
    // The folder exists but is empty, so there is no file in it to choose.
    std::filesystem::create_directories(root_ / "ini" / "other");
    // Unlike the other tests this one passes a record, which is where OK puts the folder.
    CFileListSelector selector(request, chosen, &allFiles, 0, Folder("ini/data"), &record, -1);
    script_.AnswerDialog([&](ui::Dialog& dialog) {
        const ui::HWND folderField = ui::test::Control(dialog, CFileSelector::IDC_FOLDER);
        // The text is set directly, without picking a folder or a file in the list.
        ui::FromHandle(folderField)->SetWindowText(Folder("ini/other").Str());
        ui::test::Click(ui::test::Control(dialog, 2124));
    });
    // An empty choice does not hold OK back.
    EXPECT_TRUE(selector.Run());
    EXPECT_EQ(record.GetFolder(), Folder("ini/other"));
    EXPECT_TRUE(chosen.empty());
}
