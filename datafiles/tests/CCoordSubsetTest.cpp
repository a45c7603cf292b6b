/*
 * Checks how trees of section objects load from, save to and share a document file, and how the
 * type registry finds the right object for a file. A root is made with a path and an access mode;
 * a child is made with its parent and reaches the file through it. Tests write small documents,
 * call Reload on the root, act, and often open the result again as a CSubsetFile to see what
 * reached the disk. SaveAs answers 1 when it worked and 0 when it was refused or failed. The last
 * tests register makers under categories and let a file's sections decide.
 */
#include "datafiles/CCoordSubset.h"

#include "datafiles/CLinkSubsetOptions.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/DataObjectRegistry.h"
#include "datafiles/IMainFrame.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "datafiles/tests/DataObjectFixture.h"

namespace {

class CCoordSubsetTest : public DataObjectTest {};

TEST_F(CCoordSubsetTest, ChildrenReachTheFileThroughTheRoot) {
    const auto p = MakeDocument("s.SMP", {{300, "root"}, {301, "child"}, {302, "grandchild"}});
    TestObject root(300, Spec(p), VHI_EXCLUSIVE);
    TestObject child(301, &root), grandchild(302, &child);
    // Only the root is reloaded; it has to bring in the child and the grandchild, whose bodies are
    // checked next.
    root.Reload();
    EXPECT_EQ(child.body, "child");
    EXPECT_EQ(grandchild.body, "grandchild");
    EXPECT_EQ(grandchild.GetSubsetFile(), root.GetSubsetFile());
    EXPECT_EQ(grandchild.GetFileSpec(), Spec(p));
    EXPECT_EQ(grandchild.GetAccessMode(), VHI_EXCLUSIVE);
    EXPECT_TRUE(grandchild.IsModifiable());
    EXPECT_EQ(root.FindChild(302), &grandchild);
    EXPECT_EQ(root.FindChild(999), nullptr);

    // With no file behind it the object still knows its path, but its access mode is 0 whatever
    // was asked for. Reload answers 1 even so, which means that its result does not tell whether a
    // file is open; IsOpen does.
    TestObject loose(300, CFileSpec(u"/nowhere/x.SMP"), VHI_EXCLUSIVE);
    EXPECT_EQ(loose.GetSubsetFile(), nullptr);
    EXPECT_EQ(loose.GetFileSpec(), CFileSpec(u"/nowhere/x.SMP"));
    EXPECT_EQ(loose.GetAccessMode(), 0);
    EXPECT_EQ(loose.Reload(), 1);
    EXPECT_FALSE(loose.IsOpen());
    EXPECT_EQ(loose.ReportOpenError(), 13); // the folder is missing: the path is not writable
}

TEST_F(CCoordSubsetTest, SaveInPlaceOnlyWhenExclusive) {
    const auto p = MakeDocument("s.SMP", {{300, "old"}});
    {
        // Ends with its block, so its shared hold is gone before `own` asks for the file
        // exclusively.
        TestObject shared(300, Spec(p), VHI_SHARE);
        shared.Reload();
        shared.body = "shared change";
        // An empty path means saving in place, which a shared holder may not do.
        EXPECT_EQ(shared.SaveAs(CFileSpec()), 0);
    }
    TestObject own(300, Spec(p), VHI_EXCLUSIVE);
    own.Reload();
    EXPECT_EQ(own.body, "old");
    own.body = "new";
    // Naming the object's own path is a save in place too, and the exclusive hold allows it.
    EXPECT_EQ(own.SaveAs(Spec(p)), 1);
    CSubsetFile check(Spec(p), Key(p), 1);
    // Has no file of its own; ReadSection fills it from `check` by its section id, so the
    // comparison uses the bytes on disk and not `own`'s memory.
    TestObject reader(300, CFileSpec(), 0);
    ASSERT_TRUE(check.ReadSection(reader));
    EXPECT_EQ(reader.body, "new");
}

TEST_F(CCoordSubsetTest, SaveAsMovesARootAndCopiesAChild) {
    const auto p = MakeDocument("s.SMP", {{300, "root"}, {301, "child"}});
    TestObject root(300, Spec(p), VHI_EXCLUSIVE);
    TestObject child(301, &root);
    root.Reload();

    const auto copy = dir / "child-copy.SMP";
    EXPECT_EQ(child.SaveAs(Spec(copy)), 1);
    EXPECT_EQ(child.GetFileSpec(), Spec(p)); // the child stays in its document
    // Writing the copy must leave no extra hold on the original document.
    EXPECT_EQ(root.GetSubsetFile()->GetHolderCount(), 1);

    const auto moved = dir / "moved.SMP";
    root.body = "moved root";
    // A root takes its whole tree along: the new file has sections 300 and 301, the root now
    // points to it, and the old file is let go, so one file remains open.
    EXPECT_EQ(root.SaveAs(Spec(moved)), 1);
    EXPECT_EQ(root.GetFileSpec(), Spec(moved));
    EXPECT_EQ(root.GetAccessMode(), VHI_EXCLUSIVE);
    EXPECT_EQ(manager->GetOpenFileCount(), 1u);

    CSubsetFile a(Spec(copy), Key(copy), 1), b(Spec(moved), Key(moved), 1);
    // The child's copy holds the child's section alone, without the root's 300.
    EXPECT_EQ(a.GetSectionIds(), (std::set<std::uint16_t>{301}));
    EXPECT_EQ(b.GetSectionIds(), (std::set<std::uint16_t>{300, 301}));
}

TEST_F(CCoordSubsetTest, ReplacingAnotherDocumentLosesNothingWhenTheSaveFails) {
    const auto p = MakeDocument("s.SMP", {{300, "root"}, {301, "child"}});
    const auto other = MakeDocument("other.SMP", {{300, "other root"}, {302, "other only"}});
    // The target's full bytes, so that even a change outside its sections would show after the
    // failed save.
    const std::string before = Slurp(other);
    TestObject root(300, Spec(p), VHI_EXCLUSIVE);
    TestObject child(301, &root);
    root.Reload();

    child.failWrite = true; // the root's section is written, then the child fails
    EXPECT_EQ(root.SaveAs(Spec(other)), 0);
    EXPECT_EQ(Slurp(other), before);
    EXPECT_EQ(root.GetFileSpec(), Spec(p));
    // Searching backwards from position 0 can match only at the start of the name, so this finds
    // files whose names begin with ~vht.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_NE(e.path().filename().string().rfind("~vht", 0), 0u) << "left behind: " << e.path();

    // Replaced, the document keeps the permissions its user gave it.
    std::filesystem::permissions(other, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    child.failWrite = false;
    EXPECT_EQ(root.SaveAs(Spec(other)), 1);
    EXPECT_EQ(std::filesystem::status(other).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(root.GetFileSpec(), Spec(other));
    EXPECT_EQ(root.GetAccessMode(), VHI_EXCLUSIVE);
    CSubsetFile check(Spec(other), Key(other), 1);
    // The target is replaced, not merged: its own section 302 is gone and only the saved tree's
    // 300 and 301 are there.
    EXPECT_EQ(check.GetSectionIds(), (std::set<std::uint16_t>{300, 301}));
}

TEST_F(CCoordSubsetTest, ImportKeepsOwnApplicationAttributes) {
    const auto mine = MakeDocument("mine.SMP", {{300, "mine"}});
    const auto other = MakeDocument("other.SMP", {{300, "theirs"}});
    {
        CSubsetFile f(Spec(other), Key(other), 0);
        f.SetAttribute(0, u"Foreign");
        f.SetAttribute(8, u"Foreign");
        // Stores both changed attributes in the other file, which is closed at the end of the
        // block and before the import opens it.
        ASSERT_TRUE(f.WriteAttributes());
    }
    TestObject o(300, Spec(mine), VHI_EXCLUSIVE);
    o.Reload();
    EXPECT_EQ(o.ImportFromFile(Spec(other), VHI_READ_ONLY), 1);
    EXPECT_EQ(o.body, "theirs");
    // The import takes over the section's body but not the other file's attribute 0, which would
    // read Foreign.
    EXPECT_EQ(o.GetSubsetFile()->GetAttribute(0), u"Dravelin");
    EXPECT_EQ(o.GetFileSpec(), Spec(mine));
    // The imported file is closed again; only the object's own document is still open.
    EXPECT_EQ(manager->GetOpenFileCount(), 1u);
}

TEST_F(CCoordSubsetTest, UnsavedDataOfAnExclusiveHolderIsReadFirst) {
    const auto p = MakeDocument("s.SMP", {{300, "on disk"}});
    TestObject editor(300, Spec(p), VHI_EXCLUSIVE);
    editor.Reload();
    editor.body = "unsaved";
    // A shared hold beside an exclusive one is allowed. Its Reload takes the editor's body from
    // memory, so it sees "unsaved" where the file still says "on disk".
    TestObject viewer(300, Spec(p), VHI_SHARE);
    viewer.Reload();
    EXPECT_EQ(viewer.body, "unsaved");
    // Two exclusive holds of one file are refused.
    TestObject second(300, Spec(p), VHI_EXCLUSIVE);
    EXPECT_EQ(second.GetSubsetFile(), nullptr);
}

TEST_F(CCoordSubsetTest, CompatibleTypesOneWay) {
    TestObject sample(300, CFileSpec(), 0), method(338, CFileSpec(), 0);
    // A 300 object accepts type 338, but a 338 object does not accept 300.
    EXPECT_TRUE(sample.IsCompatibleType(338));
    EXPECT_TRUE(sample.IsCompatibleType(300));
    EXPECT_FALSE(method.IsCompatibleType(300));
}

TEST_F(CCoordSubsetTest, FeatureSetFromTheFilesApplication) {
    const auto p = MakeDocument("s.SMP", {{300, "x"}});
    auto own = std::make_shared<CSubsetOptions>();
    own->options[8200] = 1;
    RegisterSubsetOptions(u"Other", own);
    SelectFeatureSet(u"Other");
    // The file exists and names its own application, so the selected set, in which 8200 is on,
    // does not apply to it. The object below has no file yet and starts from the selection.
    TestObject o(300, Spec(p), VHI_SHARE);
    EXPECT_TRUE(o.GetFeatureSet().HasOption(8192)); // the file's own application
    EXPECT_FALSE(o.GetFeatureSet().IsEnabled(8200));
    TestObject fresh(300, Spec(dir / "new.SMP"), VHI_EXCLUSIVE);
    EXPECT_TRUE(fresh.GetFeatureSet().IsEnabled(8200)); // a copy of the selection
}

// A main window that is the program's main frame.
class FrameWindow : public ui::Window, public IMainFrame {
public:
    bool IsFileOpenInEditor(const CFileSpec&) const override { return false; }
};

// Related files are offered only by the main frame, by the extension of a related file type.
TEST_F(CCoordSubsetTest, RelatedFileOnlyInTheMainFrameByExtension) {
    TestObject sample(300, CFileSpec(), 0);
    sample.GetRelatedFiles() = {{11, u"*.THK"}, {10, u"*.ALS"}};
    // The lower-case .als must match the pattern *.ALS. The last path is named ALS but has no
    // extension, so it must not match.
    const CFileSpec als(u"/data/s1.als"), thk(u"/data/S1.THK"), smp(u"/data/s1.SMP"), bare(u"/data/ALS");
    EXPECT_EQ(IMainFrame::Get(), nullptr);
    EXPECT_FALSE(sample.IsRelatedFile(als));  // no main frame
    FrameWindow frame;
    ASSERT_TRUE(frame.Create(ui::WindowKind::Frame, u"main", ui::WS_OVERLAPPEDWINDOW, {0, 0, 300, 200}, nullptr, 0));
    ui::Window plain;
    ASSERT_TRUE(plain.Create(ui::WindowKind::Frame, u"other", ui::WS_OVERLAPPEDWINDOW, {0, 0, 300, 200}, nullptr, 0));
    // The application outlives this test while both windows are local to it, so the earlier main
    // window is put back at the end.
    const ui::HWND previous = ui::Application::Instance().GetMainWindow();
    ui::Application::Instance().SetMainWindow(plain.GetHandle());
    EXPECT_FALSE(sample.IsRelatedFile(als));  // a main window that is no main frame
    ui::Application::Instance().SetMainWindow(frame.GetHandle());
    // The cast matters: the IMainFrame part of the object need not lie at the same address as the
    // window part.
    EXPECT_EQ(IMainFrame::Get(), static_cast<IMainFrame*>(&frame));
    EXPECT_TRUE(sample.IsRelatedFile(als));
    EXPECT_TRUE(sample.IsRelatedFile(thk));
    EXPECT_FALSE(sample.IsRelatedFile(smp));
    EXPECT_FALSE(sample.IsRelatedFile(bare));
    // With the patterns gone the same path is no longer related, so the matches above came from
    // this list alone.
    sample.GetRelatedFiles().clear();
    EXPECT_FALSE(sample.IsRelatedFile(als));
    ui::Application::Instance().SetMainWindow(previous);
}

// Until the sample and report classes fill them, the report hooks answer nothing.
TEST_F(CCoordSubsetTest, ReportHooksAnswerNothing) {
    TestObject o(300, CFileSpec(), 0);
    CCoordSubset& base = o;
    // Used for its address alone: the hook must hand back the very pointer it was given, and null
    // for null.
    auto* const result = reinterpret_cast<CReportDataItemBase*>(&o);
    EXPECT_EQ(base.QueryInteger(), 0);
    EXPECT_EQ(base.QueryReport(5, nullptr), 0);
    EXPECT_EQ(base.AddReportRows(nullptr, 5, nullptr, result), result);
    EXPECT_EQ(base.AddReportRows(nullptr, 5, nullptr, nullptr), nullptr);
    EXPECT_FALSE(base.OpenRelatedFile(CFileSpec(u"/data/s1.ALS")));
}

TEST_F(CCoordSubsetTest, OwnerFeatureSetAndLinkedRecords) {
    auto own = std::make_shared<CSubsetOptions>();
    own->options[8200] = 1;
    RegisterSubsetOptions(u"Other", own);
    SelectFeatureSet(u"Other");
    TestObject root(300, Spec(dir / "new.SMP"), VHI_EXCLUSIVE);
    TestObject child(301, &root);
    EXPECT_TRUE(GetOwnerFeatureSet(&child).IsEnabled(8200));  // the root's set
    // Compares addresses, so the child must get the root's own set and not an equal copy.
    EXPECT_EQ(&GetOwnerFeatureSet(&child), &root.GetFeatureSet());
    EXPECT_FALSE(GetOwnerFeatureSet(nullptr).IsEnabled(8200));
    EXPECT_EQ(&GetOwnerFeatureSet(nullptr), &GetOwnerFeatureSet(nullptr));  // one shared empty set
    const CLinkSubsetOptions link(&child);
    EXPECT_EQ(link.GetOwner(), &child);
}

// ---- the type registry ----

class DataObjectRegistryTest : public DataObjectTest {
protected:
    void SetUp() override {
        DataObjectTest::SetUp();
        for (auto [id, category] : {std::pair{338, 4}, {300, 3}, {302, 2}, {1021, 1}, {725, 1}, {304, 1}}) {
            // The id is captured by an initializer because C++17 lambdas cannot capture a
            // structured binding directly.
            RegisterDataObjectType(static_cast<std::uint16_t>(id), [this, id = id](const CFileSpec& spec, std::int32_t mode) {
                made.push_back(id);
                return new TestObject(static_cast<std::uint16_t>(id), spec, mode);
            }, category);
        }
    }
    std::unique_ptr<CCoordSubset> FromFile(const std::filesystem::path& p) {
        return std::unique_ptr<CCoordSubset>(CreateObjectFromFile(Spec(p), VHI_EXCLUSIVE, false));
    }
    ScopedDataObjectRegistry registry;
    std::vector<int> made;
};

TEST_F(DataObjectRegistryTest, FileDetectionByCategory) {
    // The highest category wins: 338 has 4 and beats 300 with 3, which beats 302 with 2. Section
    // 999 has no registered type, so that file gives no object; 0 marks this case.
    struct Case {
        std::initializer_list<std::pair<std::uint16_t, std::string>> sections;
        int expected;
    } cases[] = {
        {{{300, "s"}, {338, "m"}}, 338},
        {{{300, "s"}, {302, "c"}}, 300},
        {{{302, "c"}, {1021, "t"}}, 302},
        {{{725, "d"}, {1021, "t"}}, 1021}, // equal categories: the higher id
        {{{999, "?"}}, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        made.clear();
        const auto p = MakeDocument("f" + std::to_string(n++) + ".SMP", c.sections);
        auto o = FromFile(p);
        if (c.expected == 0) {
            EXPECT_EQ(o, nullptr);
            continue;
        }
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->GetSubsetId(), c.expected);
    }
}

TEST_F(DataObjectRegistryTest, FirstRegistrationWinsAndMissingFolderIsShown) {
    // This later maker would return null and has category 0. Getting an object below, and still
    // finding category 3, shows that it was ignored.
    RegisterDataObjectType(300, [](const CFileSpec&, std::int32_t) { return nullptr; }, 0);
    std::unique_ptr<CCoordSubset> o(CreateDataObject(300, Spec(dir / "s.SMP"), VHI_EXCLUSIVE, true));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(DataObjectTypes().at(300).category, 3);
    EXPECT_EQ(o->GetSubsetFile()->GetAttribute(8), u"Dravelin");

    const std::size_t before = PendingLogEntries().size();
    // A missing folder still gives an object, though not an open one, and adds exactly one log
    // entry. Only an unregistered id, as in the last line, gives null.
    std::unique_ptr<CCoordSubset> lost(CreateDataObject(300, Spec(dir / "no" / "s.SMP"), VHI_EXCLUSIVE, true));
    ASSERT_NE(lost, nullptr);
    EXPECT_FALSE(lost->IsOpen());
    ASSERT_EQ(PendingLogEntries().size(), before + 1);
    EXPECT_NE(PendingLogEntries().back().text.ToUtf8().find("does not exist"), std::string::npos);
    EXPECT_EQ(CreateDataObject(4242, Spec(dir / "s.SMP"), VHI_EXCLUSIVE, true), nullptr);
}

} // namespace
