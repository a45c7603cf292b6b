// The overlay files' chooser on the real list dialog: which sample files of the folder it offers
// for each selector kind (files of the other application categories kept out), and what
// confirming and cancelling leave in the overlay list.
#include "datafiles/tests/DefaultsFixture.h"

#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/FileStatusTable.h"
#include "datafiles/CFAttrGroup.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CFolderAttributeDb.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Messages.h"
#include "report/model/OverlayList.h"
#include "reporteditors/CReportSelectDlg.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Each sample file's first line is the application that wrote it.
class OverlaySelectionTest : public DefaultsFixture {
protected:
    void SetUp() override {
        DefaultsFixture::SetUp();
        std::filesystem::create_directories(root_ / "ini" / "data");
        ValidDefaults();
        ReloadStatusTable(ApplicationStatusRows());
        savedReader_ = CFolderAttributeDb::Reader();
        CFolderAttributeDb::Reader() = [](const std::filesystem::path& file, CFAttrGroup& group) {
            std::ifstream in(file);
            std::string line;
            std::getline(in, line);
            group.SetAttribute(0, CStr::FromUtf8(line));
            return true;
        };
        files_ = std::make_unique<CFileSubsystem>(u"Dravelin");
        files_->BuildDirectoryInfos();
        scopedFiles_ = std::make_unique<CScopedFileSubsystem>(files_.get());
        CFileManager::GetInstance()->SetApplicationItems(
            {{0, u"Dravelin", 2}, {0, u"Porometer", 1}, {0, u"Pycnometer", 4}, {0, u"Chemisorb", 5}, {0, u"Other", 7}});
        for (const auto& [name, application] : std::vector<std::pair<const char*, const char*>>{
                 {"a.SMP", "Dravelin"}, {"b.SMP", "Porometer"}, {"c.SMP", "Pycnometer"},
                 {"d.SMP", "Chemisorb"}, {"e.SMP", "Other"}})
            std::ofstream(root_ / "ini" / "data" / name) << application << "\n";
        InstallOverlayListChooser();
    }
    void TearDown() override {
        OverlayList::SetChooser(nullptr);
        scopedFiles_.reset();
        files_.reset();
        CFileManager::DeleteInstance();
        CFolderAttributeDb::Reader() = savedReader_;
        DefaultsFixture::TearDown();
    }
    static std::vector<std::u16string> FolderRows(ui::Dialog& dialog) {
        const ui::HWND list = ui::test::Control(dialog, CFileSelector::IDC_LIST);
        std::vector<std::u16string> rows;
        for (int i = 0; i < ui::listview::GetItemCount(list); ++i) rows.push_back(ui::listview::GetItemText(list, i, 0));
        std::sort(rows.begin(), rows.end());  // the record's sort order is not at issue here
        return rows;
    }

    OverlayList list_;

private:
    std::unique_ptr<CFileSubsystem> files_;
    std::unique_ptr<CScopedFileSubsystem> scopedFiles_;
    CFolderAttributeDb::AttributeReader savedReader_;
};

} // namespace

TEST_F(OverlaySelectionTest, TheFolderListKeepsOutTheOtherCategoriesOfTheSelectorKind) {
    struct Case {
        std::int32_t kind;
        std::vector<std::u16string> rows;
    };
    const std::vector<std::u16string> all{u"a.SMP", u"b.SMP", u"c.SMP", u"d.SMP", u"e.SMP"};
    const Case cases[] = {
        {2, {u"a.SMP"}},  // the gas-adsorption report options
        {4, {u"c.SMP"}},
        {7, {u"e.SMP"}},
        {6, {}},  // no application of category 6 is registered: every other one stays out
        {0, all},
        {3, all},
    };
    list_.SetName(0, CStr::FromUtf8(Path("ini/data/x.SMP")));
    for (const Case& c : cases) {
        list_.SetSelector(c.kind, 0);
        bool shown = false;
        script_.AnswerDialog([&](ui::Dialog& dialog) {
            EXPECT_EQ(FolderRows(dialog), c.rows) << "kind " << c.kind;
            shown = true;
            ui::test::Click(ui::test::Control(dialog, ui::IDCANCEL));
        });
        EXPECT_FALSE(list_.Select()) << "kind " << c.kind;
        EXPECT_TRUE(shown) << "kind " << c.kind;
        EXPECT_EQ(list_.GetName(0), CStr::FromUtf8(Path("ini/data/x.SMP")));  // cancelling keeps the names
    }
}

TEST_F(OverlaySelectionTest, ConfirmingReplacesTheNamesWithTheChosenFilesAndEmptiesTheTexts) {
    list_.SetSelector(2, 0);
    list_.SetName(3, u"old.SMP");
    list_.texts[3] = u"old text";
    script_.AnswerDialog([&](ui::Dialog& dialog) {
        EXPECT_EQ(FolderRows(dialog), (std::vector<std::u16string>{u"a.SMP"}));
        const ui::HWND folder = ui::test::Control(dialog, CFileSelector::IDC_LIST);
        ui::listview::SetItemSelected(folder, 0, true);
        ui::test::Click(ui::test::Control(dialog, 1444));  // Add
        ui::test::Click(ui::test::Control(dialog, 2124));  // OK
    });
    ASSERT_TRUE(list_.Select());
    // The earlier name stays chosen unless removed; its text goes with the new selection.
    const std::vector<CStr> names{list_.GetName(0), list_.GetName(1)};
    EXPECT_NE(std::find(names.begin(), names.end(), CStr(u"old.SMP")), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), CStr::FromUtf8(Path("ini/data/a.SMP"))), names.end());
    EXPECT_TRUE(list_.GetName(2).IsEmpty());
    EXPECT_TRUE(list_.GetName(3).IsEmpty());
    EXPECT_TRUE(list_.texts[3].IsEmpty());
}
