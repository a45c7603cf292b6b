#include "datafiles/CFileManager.h"

#include "datafiles/CFolderAttributeDb.h"
#include "datafiles/tests/DataObjectFixture.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

class CFileManagerTest : public DataObjectTest {};

TEST_F(CFileManagerTest, ObjectsShareOneFilePerPath) {
    const auto p = MakeDocument("s.SMP", {{300, "sample"}});
    // The template holds the file read-only: holders that share are still let in.
    manager->RegisterTypeTemplate(Spec(p), 300);
    TestObject a(300, Spec(p), VHI_SHARE), b(300, Spec(dir / "S.smp"), VHI_SHARE);
    ASSERT_NE(a.GetSubsetFile(), nullptr);
    EXPECT_EQ(a.GetSubsetFile(), b.GetSubsetFile());
    EXPECT_EQ(a.GetSubsetFile()->GetHolderCount(), 3); // two objects and the template
    EXPECT_EQ(manager->GetOpenFileCount(), 1u);

    // Opening again for a holder adds nothing.
    auto again = manager->OpenDocumentFile(&a, Spec(p), VHI_SHARE, 0);
    EXPECT_EQ(again.get(), a.GetSubsetFile());
    EXPECT_EQ(again->GetHolderCount(), 3);
}

TEST_F(CFileManagerTest, HubRefusalDropsAnEarlierHold) {
    const auto p = MakeDocument("s.SMP", {{300, "x"}});
    TestObject a(300, Spec(p), VHI_EXCLUSIVE);
    a.Reload();
    ASSERT_TRUE(a.IsOpen());
    TestObject b(300, Spec(p), VHI_SHARE);
    ASSERT_NE(b.GetSubsetFile(), nullptr);
    EXPECT_EQ(b.GetSubsetFile()->GetHolderCount(), 2);
    EXPECT_EQ(manager->OpenDocumentFile(&b, Spec(p), VHI_EXCLUSIVE, 0), nullptr);
    EXPECT_EQ(manager->GetOpenError(), filemanagererror::kHubRefused);
    EXPECT_EQ(a.GetSubsetFile()->GetHolderCount(), 1);
    EXPECT_FALSE(manager->Holds(&b, a.GetFileKey()));
}

TEST_F(CFileManagerTest, ReadOnlyFiles) {
    const auto p = MakeDocument("ro.SMP", {{300, "x"}});
    ::chmod(p.c_str(), 0444); // mode bits, not access(): the tests may run as root
    for (int kind : {1, 2}) {
        EXPECT_EQ(manager->OpenFile(nullptr, Spec(p), VHI_NORMAL, 0, kind), nullptr);
        EXPECT_EQ(manager->GetOpenError(), 13);
    }
    auto file = manager->OpenFile(nullptr, Spec(p), VHI_NORMAL, 0, 3);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->IsReadOnly());
    TestObject holder(300, CFileSpec(), 0);
    struct Case {
        std::int32_t mode;
        bool given;
    } cases[] = {{VHI_NORMAL, false}, {VHI_EXCLUSIVE, false}, {VHI_READ_ONLY, true}, {VHI_SHARE, true}, {VHI_MODIFIABLE, true}};
    for (auto c : cases) {
        TestObject o(300, CFileSpec(), 0);
        EXPECT_EQ(manager->OpenFile(&o, Spec(p), c.mode, 0, 3) != nullptr, c.given) << c.mode;
        EXPECT_EQ(manager->GetOpenError(), c.given ? 0 : 13);
    }
    // A new file asked for read-only without lock is opened as read-only: it does not exist.
    EXPECT_EQ(manager->OpenFile(nullptr, Spec(dir / "new.SMP"), VHI_READ_ONLY, 0, 2), nullptr);
    EXPECT_EQ(manager->GetOpenError(), 2);
    ::chmod(p.c_str(), 0644);
}

TEST_F(CFileManagerTest, FolderDatabaseMadeOnOpenAndFedBySaves) {
    const auto p = MakeDocument("s.SMP", {{300, "x"}});
    auto file = manager->OpenFile(nullptr, Spec(p), VHI_NORMAL, 1, 0);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(std::filesystem::exists(dir / "VHTDIR.DB3"));
    file->SetAttribute(4, u"described");
    EXPECT_EQ(file->SaveAttributes(), 1);
    EXPECT_EQ(manager->GetFileAttribute(Spec(p), 4), u"described");

    std::vector<SFileSearchHit> hits;
    EXPECT_EQ(manager->FindFilesByAttributes(Spec(p), hits, {}, {}), 0);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].description, u"described");

    // A folder whose database cannot be made fails the open with a real error.
    const auto locked = dir / "locked";
    std::filesystem::create_directory(locked);
    std::filesystem::create_directory(locked / "VHTDIR.DB3"); // a folder where the database belongs
    EXPECT_EQ(manager->OpenFile(nullptr, Spec(locked / "n.SMP"), VHI_NORMAL, 1, 2), nullptr);
    EXPECT_EQ(manager->GetOpenError(), filemanagererror::kFolderDatabase);
}

// A folder whose list cannot be made is told of once, by the operation in that folder: saving
// there tells why the list is behind, listing there that the list cannot be used. Neither is told
// again while it stays so, and work in another folder tells nothing of it.
TEST_F(CFileManagerTest, AListThatCannotBeMadeIsToldOnceForItsOwnFolder) {
    const auto other = MakeDocument("s.SMP", {{300, "x"}});
    const auto saved = dir / "saved", listed = dir / "listed";
    // A folder, not empty, where the list belongs.
    const auto block = [](const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder / "VHTDIR.DB3");
        std::ofstream(folder / "VHTDIR.DB3" / "kept");
    };
    block(saved);
    block(listed);
    const auto told = [](const std::filesystem::path& folder) {
        int count = 0;
        for (const SLogEntry& entry : PendingLogEntries())
            if (entry.kind == ELogKind::Warning && entry.text.ToUtf8().find(folder.string() + "/") != std::string::npos) ++count;
        return count;
    };
    std::vector<SFileSearchHit> hits;
    const auto saveIn = [&](const std::filesystem::path& file) {
        CSubsetFile f(Spec(file), Key(file), 2);
        TestObject o(300, CFileSpec(), 0);
        o.body = "y";
        EXPECT_TRUE(f.WriteSubset(o));
        f.SetAttribute(0, u"Dravelin");
        return f.SaveAttributes();
    };
    struct Step {
        const char* what;
        std::function<void()> run;
        int savedTold, listedTold;
    };
    const Step steps[] = {
        {"a save in the folder", [&] { EXPECT_EQ(saveIn(saved / "n.SMP"), 0); }, 1, 0},
        {"a listing of it", [&] { manager->FindFilesByAttributes(Spec(saved / "n.SMP"), hits, {}, {}); }, 1, 0},
        {"its file's columns", [&] { manager->GetFileAttribute(Spec(saved / "n.SMP"), 4); }, 1, 0},
        {"another save there", [&] { EXPECT_EQ(saveIn(saved / "m.SMP"), 0); }, 2, 0},
        {"a listing of another folder", [&] { manager->FindFilesByAttributes(Spec(listed / "x.SMP"), hits, {}, {}); }, 2, 1},
        {"that listing again", [&] { manager->FindFilesByAttributes(Spec(listed / "x.SMP"), hits, {}, {}); }, 2, 1},
        {"an open elsewhere", [&] { EXPECT_NE(manager->OpenFile(nullptr, Spec(other), VHI_NORMAL, 1, 0), nullptr); }, 2, 1},
        {"a save elsewhere", [&] { EXPECT_EQ(saveIn(dir / "t.SMP"), 1); }, 2, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        EXPECT_EQ(told(saved), step.savedTold);
        EXPECT_EQ(told(listed), step.listedTold);
    }
    // Mended, the folder gets its list; broken again, the user hears of it again, once.
    std::filesystem::remove_all(listed / "VHTDIR.DB3");
    EXPECT_EQ(manager->FindFilesByAttributes(Spec(listed / "x.SMP"), hits, {}, {}), 0);
    EXPECT_EQ(told(listed), 1);
    std::filesystem::remove(listed / "VHTDIR.DB3");
    block(listed);
    for (int i = 0; i < 2; ++i) manager->FindFilesByAttributes(Spec(listed / "x.SMP"), hits, {}, {});
    EXPECT_EQ(told(listed), 2);
}

// A searched folder keeps its database and no journal once the program's file manager is gone:
// the folder is the user's (or a repository's), and each save, search and listing wrote to it.
TEST_F(CFileManagerTest, SearchedFolderKeepsItsDatabaseAndNoJournal) {
    const auto p = MakeDocument("s.SMP", {{300, "x"}});
    MakeDocument("t.SMP", {{300, "y"}});
    {
        auto file = manager->OpenFile(nullptr, Spec(p), VHI_NORMAL, 1, 0);
        ASSERT_NE(file, nullptr);
        file->SetAttribute(4, u"described");
        EXPECT_EQ(file->SaveAttributes(), 1);
    }
    std::vector<SFileSearchHit> hits;
    EXPECT_EQ(manager->FindFilesByAttributes(Spec(p), hits, {}, {}), 0);
    EXPECT_EQ(hits.size(), 2u);
    CFileManager::DeleteInstance();
    manager = nullptr;
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "VHTDIR.DB3"));
    EXPECT_FALSE(std::filesystem::exists(dir / "VHTDIR.DB3-journal"));
    // What was stored is there for the next run.
    CFolderAttributeDb again(dir, {{0, u"Dravelin", 2}});
    EXPECT_EQ(again.GetAttribute(p, 4), u"described");
    EXPECT_FALSE(std::filesystem::exists(dir / "VHTDIR.DB3-journal"));
}

TEST_F(CFileManagerTest, ApplicationNames) {
    EXPECT_EQ(manager->GetApplicationName(1620), u"Dravelin");
    manager->RegisterApplicationName(300, u"Other");
    manager->RegisterApplicationName(300, u"Dravelin");
    manager->RegisterApplicationName(300, u"Other");
    EXPECT_EQ(manager->GetApplicationName(300), u"Dravelin");
    EXPECT_TRUE(manager->IsKnownApplicationName(u"Other"));
    EXPECT_FALSE(manager->IsKnownApplicationName(u"Stranger"));
}

TEST_F(CFileManagerTest, MissingSectionComesFromTheTemplate) {
    const auto templ = MakeDocument("template.SMP", {{300, "t300"}, {301, "t301 default"}});
    const auto doc = MakeDocument("doc.SMP", {{300, "mine"}});
    manager->RegisterTypeTemplate(Spec(templ), 300);
    ASSERT_NE(manager->GetFallbackFile(), nullptr);

    TestObject root(300, Spec(doc), VHI_EXCLUSIVE);
    TestObject info(301, &root);
    root.Reload();
    EXPECT_EQ(root.body, "mine");
    EXPECT_EQ(info.body, "t301 default");

    // A template that cannot be opened leaves no fallback; another reopened later brings one.
    manager->RegisterTypeTemplate(Spec(dir / "missing.SMP"), 338);
    EXPECT_EQ(manager->GetFallbackFile(), nullptr);
    TestObject orphan(302, &root);
    root.Reload();
    EXPECT_EQ(info.body, "");
    manager->ReopenTypeTemplate(300);
    EXPECT_NE(manager->GetFallbackFile(), nullptr);
}

} // namespace
