/*
 * Runs the parts of CFileSpec that touch the disk against a scratch folder filled with known names
 * and write times. The tests ask for those files with other letter case and with backslashes, and
 * expect the entries that are really there to be found. They also cover creating, removing and
 * timing files, making temporary files, and the log entries left by failures. Each test gets its
 * own folder from SetUp, which TearDown deletes, so changes made by one test don't reach the next.
 */
#include "foundation/CFileSpec.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/TempFiles.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <fstream>
#include <string>

namespace fs = boost::filesystem;

// A scratch folder with files whose names come from a case-insensitive world.
class CFileSpecFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = sys::MakeTempFolder("", "spec");
        ASSERT_FALSE(root_.empty());
        fs::create_directories(root_ + "Data/HiHe");
        // A folder whose name has an extension, needed to show that Exists also accepts folders.
        fs::create_directories(root_ + "Data/folder.dir");
        Touch("Data/HiHe/Sample1.SMP", 1'600'000'000);
        Touch("Data/HiHe/Older.QPS", 1'500'000'000);
        Touch("Data/HiHe/noext", 1'700'000'000);  // no extension: never counts as a file
    }
    void TearDown() override { fs::remove_all(root_); }

    void Touch(const std::string& relative, std::time_t when) {
        // The stream is a temporary and closes at the end of this statement. The time has to be
        // set afterwards, because a later write would replace it.
        std::ofstream(root_ + relative) << "x";
        fs::last_write_time(root_ + relative, when);
    }
    CFileSpec Spec(const std::string& relative) const { return CFileSpec(CStr::FromUtf8(root_ + relative)); }

    std::string root_;
};

TEST_F(CFileSpecFiles, FindsAFileWhoseNameDiffersOnlyInCase) {
    EXPECT_TRUE(Spec("Data/HiHe/Sample1.SMP").Exists());
    CFileSpec other = Spec("DATA\\hihe\\sample1.smp");
    EXPECT_TRUE(other.Exists());
    // The system path carries the spelling found on disk, not the one asked for, so it can be
    // handed to case-sensitive calls.
    EXPECT_EQ(other.GetSystemPath(), root_ + "Data/HiHe/Sample1.SMP");
    EXPECT_TRUE(Spec("data/HIHE/").DirectoryExists());
    EXPECT_FALSE(Spec("Data/HiHe/Sample2.SMP").Exists());
    EXPECT_FALSE(Spec("Missing/x.smp").DirectoryExists());
}

TEST_F(CFileSpecFiles, ExistenceNeedsEveryPart) {
    EXPECT_FALSE(Spec("Data/HiHe/noext").Exists());
    EXPECT_TRUE(Spec("Data/folder.dir").Exists());  // a folder of that name counts
    EXPECT_FALSE(Spec("Data/HiHe/*.SMP").Exists());
    // A bare file name has neither drive nor folder, so both tests fail without regard to the
    // current directory.
    EXPECT_FALSE(CFileSpec(u"Sample1.SMP").Exists());
    EXPECT_FALSE(CFileSpec(u"Sample1.SMP").DirectoryExists());
}

TEST_F(CFileSpecFiles, DrivesMapToTheRoot) {
    EXPECT_TRUE(CFileSpec(u"C:\\").DriveExists());
    EXPECT_TRUE(CFileSpec(u"\\\\server\\share\\f.txt").DriveExists());
    EXPECT_TRUE(Spec("x.smp").DriveExists());
    EXPECT_FALSE(CFileSpec(u"f.txt").DriveExists());
}

TEST_F(CFileSpecFiles, WritableUnlessReadOnlyOrFolderMissing) {
    // The file doesn't exist yet; its folder does, once case is ignored, and that is enough.
    EXPECT_TRUE(Spec("data/hihe/New.SMP").IsWritable(true));
    EXPECT_FALSE(Spec("New/New.SMP").IsWritable());
    EXPECT_TRUE(Spec("Data/HiHe/Sample1.SMP").IsWritable(true));
    fs::permissions(root_ + "Data/HiHe/Sample1.SMP", fs::owner_read | fs::group_read);
    EXPECT_FALSE(Spec("Data/HiHe/sample1.smp").IsWritable(true));
}

TEST_F(CFileSpecFiles, CreatesFoldersAndRemovesFiles) {
    // The existing part "data" must resolve to "Data", so that New is made inside it and not in a
    // second folder beside it.
    CFileSpec made = Spec("data/New/f.smp");
    EXPECT_TRUE(made.CreateFolder());
    EXPECT_TRUE(fs::is_directory(root_ + "Data/New"));
    EXPECT_TRUE(made.CreateFolder());  // there already

    CFileSpec sample = Spec("DATA/HiHe/SAMPLE1.smp");
    EXPECT_TRUE(sample.Remove());
    EXPECT_FALSE(fs::exists(root_ + "Data/HiHe/Sample1.SMP"));
    // The file is gone by now, and removing a missing file reports failure.
    EXPECT_FALSE(sample.Remove());
}

TEST_F(CFileSpecFiles, LastWriteTimesOfFilesAndFolders) {
    EXPECT_EQ(Spec("Data/HiHe/Sample1.SMP").GetLastWriteTime(), 1'600'000'000);
    // A missing file in a present folder: the newest file of the folder that counts as one.
    EXPECT_EQ(Spec("Data/HiHe/Missing.SMP").GetLastWriteTime(), 1'600'000'000);
    // Above, Sample1 with 1.6e9 beats Older with 1.5e9, and noext is passed over although its
    // 1.7e9 is newer. Here the folder is missing too, which leaves 0.
    EXPECT_EQ(Spec("Missing/Missing.SMP").GetLastWriteTime(), 0);
    // Creating the files has already changed the folder's own time, so it is set to a known value.
    fs::last_write_time(root_ + "Data/HiHe", 1'234'567'890);
    EXPECT_EQ(Spec("data/hihe/x.smp").GetFolderWriteTime(), 1'234'567'890);
    EXPECT_EQ(Spec("Missing/x.smp").GetFolderWriteTime(), 0);
}

TEST_F(CFileSpecFiles, MakesTemporaryFilesExclusively) {
    CFileSpec first;
    ASSERT_TRUE(first.MakeTempFile(CStr::FromUtf8(root_ + "DATA"), CStr(u"abc")));
    CFileSpec second;
    ASSERT_TRUE(second.MakeTempFile(CStr::FromUtf8(root_ + "Data"), CStr()));
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.Exists());
    EXPECT_EQ(first.GetFolderPath().ToUtf8(), root_ + "Data/");
    EXPECT_EQ(first.GetName().Left(3), u"abc");
    // An empty prefix falls back to "vht".
    EXPECT_EQ(second.GetName().Left(3), u"vht");
    EXPECT_EQ(fs::file_size(first.GetSystemPath()), 0u);

    CFileSpec system;
    // With no folder given the file need not lie under root_, so the test removes it itself and
    // doesn't rely on TearDown.
    ASSERT_TRUE(system.MakeTempFile(CStr(), CStr()));
    EXPECT_TRUE(system.Remove());

    CFileSpec unchanged(u"C:\\keep.smp");
    // A failed call must leave the spec with its earlier path.
    EXPECT_FALSE(unchanged.MakeTempFile(CStr::FromUtf8(root_ + "Missing"), CStr()));
    EXPECT_EQ(unchanged.GetFullPath(), u"C:\\keep.smp");
}

TEST_F(CFileSpecFiles, FileSystemErrorsAreLoggedWithTheQuotedPath) {
    ScopedMessageLog log;
    CFileSpec nested = Spec("Missing/Deeper/f.smp");  // the parent is missing
    EXPECT_FALSE(nested.CreateFolder());
    ASSERT_EQ(PendingLogEntries().size(), 1u);
    const SLogEntry& entry = PendingLogEntries()[0];
    EXPECT_EQ(entry.kind, ELogKind::Information);
    EXPECT_EQ(entry.severity, 2);
    // The message quotes the whole path with its file name, although the call was about the
    // folder.
    const std::u16string quoted = u"\"" + CStr::FromUtf8(root_).Str() + u"Missing/Deeper/f.smp\"";
    EXPECT_NE(entry.text.Str().find(quoted), std::u16string::npos) << entry.text.ToUtf8();

    // A name longer than the system allows fails the existence test itself.
    CFileSpec tooLong = Spec(std::string(300, 'n') + ".smp");
    EXPECT_FALSE(tooLong.Exists());
    EXPECT_EQ(PendingLogEntries().size(), 2u);
    EXPECT_NE(PendingLogEntries()[1].text.Str().find(u"nnnn.smp"), std::u16string::npos);

    // Quotes and ampersands inside the path are escaped with an ampersand.
    EXPECT_FALSE(Spec("Missing/a&b\"c/f.smp").CreateFolder());
    ASSERT_EQ(PendingLogEntries().size(), 3u);
    // Each special character gets its own ampersand: a&b"c is logged as a&&b&"c.
    EXPECT_NE(PendingLogEntries()[2].text.Str().find(u"/Missing/a&&b&\"c/f.smp\""), std::u16string::npos)
        << PendingLogEntries()[2].text.ToUtf8();
}
