/*
 * Checks how a CFileSelectorInfo record settles on its folder, reads and writes its section of the
 * .INI file, and treats library and default records. Most tests go through Load, which writes the
 * given .INI text, builds a record for SampleDirectoryInfo and loads it. Stored then reads single
 * keys from the file on disk, so a test can compare what the record holds with what was saved. The
 * static checks on allowed and missing folders are called directly, with the .INI folder as the
 * place to fall back to.
 */
#include "DefaultsFixture.h"

#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CUserAccountInfo.h"
#include "foundation/CIniFile.h"
#include "platform/sys/Profile.h"

#include <fstream>
#include <iterator>

namespace {

class FileSelectorInfo : public DefaultsFixture {
protected:
    // The sub-folder must exist before a record is loaded, or the fallback would end at the .INI
    // folder itself instead of ini/data.
    void SetUp() override {
        DefaultsFixture::SetUp();
        std::filesystem::create_directories(root_ / "ini" / "data");
    }
    // ValidDefaults has to come first, since GetDefaults() supplies both the .INI file and its
    // folder. The section name given to the record must match the heading in the test's text, or
    // the keys would count as missing.
    CFileSelectorInfo Load(const std::string& ini) {
        ValidDefaults(ini);
        CFileSelectorInfo record(u"SampleDirectoryInfo", u"data", u"*.SMP", 0, 1944);
        record.LoadFromIni(GetDefaults()->GetIniFile(), CFileSelectorInfo::GetDefaultBaseFolder(), GetDefaults()->GetIniFolder());
        return record;
    }
    // Reads from disk, not from the record; an empty optional means that the key is absent.
    std::optional<std::u16string> Stored(const char16_t* key) {
        return sys::ProfileValue(Path("ini/dravelin.ini"), u"SampleDirectoryInfo", key);
    }
};

TEST_F(FileSelectorInfo, MissingKeysGiveBaseFolderAndSubfolderAndADescendingSort) {
    const CFileSelectorInfo record = Load("[private]\n");
    EXPECT_EQ(record.GetFolder(), Folder("ini/data"));
    EXPECT_EQ(record.GetFilter(), CStr(u"*.SMP"));
    EXPECT_EQ(record.GetStatus(), 0);
    EXPECT_EQ(record.GetSortColumn(), 0);
    EXPECT_EQ(record.GetSortAscending(), 0);
    EXPECT_TRUE(script_.Seen().empty());
    EXPECT_TRUE(PendingLogEntries().empty());
    // Loading stores the folder it settled on, all four keys at once.
    EXPECT_EQ(Stored(u"Directory"), Folder("ini/data").Str());
    EXPECT_EQ(Stored(u"SortAscending"), std::u16string(u"0"));
}

// Loading leaves a record the file already holds as it stands (written by hand here, with
// spaces), and writes the record whole where a key is missing.
TEST_F(FileSelectorInfo, LoadingWritesTheRecordOnlyWhereTheFileLacksIt) {
    // Read in binary and compared whole, so that a change of mere spacing shows up too.
    const auto contents = [this] {
        std::ifstream in(Path("ini/dravelin.ini"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string folder = Folder("ini/data").ToUtf8();
    // All four keys are present, and the spaces in "Status = 8" act as a marker: a record written
    // by the program has "Status=8".
    const std::string held = "[private]\n[SampleDirectoryInfo]\nStatus = 8\nSortColumn=3\nSortAscending=1\nDirectory=" + folder + "\n";
    ValidDefaults(held);
    const std::string before = contents();
    ASSERT_NE(before.find("Status = 8\n"), std::string::npos);
    CFileSelectorInfo record(u"SampleDirectoryInfo", u"data", u"*.SMP", 0, 1944);
    record.LoadFromIni(GetDefaults()->GetIniFile(), CFileSelectorInfo::GetDefaultBaseFolder(), GetDefaults()->GetIniFolder());
    EXPECT_EQ(record.GetStatus(), 8);
    EXPECT_EQ(contents(), before);

    // Without SortAscending the whole record is written: the missing key appears as 0, and Status
    // keeps its 8 but loses its spaces.
    Load("[private]\n[SampleDirectoryInfo]\nStatus = 8\nSortColumn=3\nDirectory=" + folder + "\n");
    EXPECT_EQ(Stored(u"SortAscending"), std::u16string(u"0"));
    EXPECT_EQ(Stored(u"Status"), std::u16string(u"8"));
    EXPECT_NE(contents().find("Status=8\n"), std::string::npos);
}

TEST_F(FileSelectorInfo, ValuesAreWrittenSignedSoADescendingColumnSurvives) {
    CFileSelectorInfo record = Load("[private]\n[SampleDirectoryInfo]\nStatus=8\nSortColumn=3\nSortAscending=1\n");
    EXPECT_EQ(record.GetStatus(), 8);
    EXPECT_EQ(record.GetSortColumn(), 3);
    // The column must come back as the text -1, not as a large unsigned number. The file is read
    // after both setters, so this does not show which of them writes.
    record.SetSort(-1, 0);
    record.SetDirectory(Folder("ini"));
    EXPECT_EQ(Stored(u"SortColumn"), std::u16string(u"-1"));
    EXPECT_EQ(Stored(u"Directory"), Folder("ini").Str());
    CFileSelectorInfo again(u"SampleDirectoryInfo", u"data", u"*.SMP", 0, 1944);
    again.LoadFromIni(GetDefaults()->GetIniFile(), CFileSelectorInfo::GetDefaultBaseFolder(), GetDefaults()->GetIniFolder());
    EXPECT_EQ(again.GetSortColumn(), -1);
    EXPECT_EQ(again.GetFolder(), Folder("ini"));
    EXPECT_EQ(again.GetFilter(), CStr(u"*.SMP"));  // the pattern stays with a new folder
}

TEST_F(FileSelectorInfo, UnderUserAccountModeAFolderOutsideBothRootsFallsBack) {
    // No "data" folder is made under repo, so the fallback below ends in ini/data although repo is
    // the base folder.
    std::filesystem::create_directories(root_ / "repo" / "x");
    // This folder exists, so it is refused for its place and not because it is missing.
    std::filesystem::create_directories(root_ / "elsewhere");
    CScopedUserAccountInfo account;
    account.Get().StoreAccountTexts(u"ann", u"LAB", u"app", u"LAB", u"d", u"a", CStr::FromUtf8(Path("repo") + "/"));
    // Flag 7 switches the folder check on. The last account text gives the second root, repo,
    // beside the .INI folder.
    SetOptionFlag(7);
    const CFileSelectorInfo record = Load("[private]\n[SampleDirectoryInfo]\nDirectory=" + Path("elsewhere") + "/\n");
    EXPECT_EQ(record.GetFolder(), Folder("ini/data"));
    ASSERT_EQ(PendingLogEntries().size(), 1u);
    EXPECT_NE(PendingLogEntries()[0].text.Str().find(CStr::FromUtf8(Path("elsewhere")).Str()), std::u16string::npos);
    EXPECT_EQ(CFileSelectorInfo::GetDefaultBaseFolder(), Folder("repo"));

    struct Case {
        std::string path;
        bool allowed;
    };
    const Case cases[] = {
        {Path("ini/data") + "/", true},
        {Path("repo/x") + "/", true},
        {Path("repo") + "/", true},
        {Path("repoX") + "/", false},          // a prefix of text, not of components
        {Path("ini/../elsewhere") + "/", false}, // leaves the root through ".."
        {Path("elsewhere") + "/", false},
        {"/", false},
    };
    for (const Case& c : cases) {
        CFileSpec spec;
        spec.SetFolderPath(CStr::FromUtf8(c.path));
        EXPECT_EQ(CFileSelectorInfo::IsAllowedFolder(spec), c.allowed) << c.path;
    }
    // With the flag off, even a folder outside both roots is accepted.
    ClearOptionFlag(7);
    EXPECT_TRUE(CFileSelectorInfo::IsAllowedFolder(CFileSpec(u"/anything/")));
}

TEST_F(FileSelectorInfo, LibraryRecordsAndTheDefaultRecordKeepTheirLocation) {
    CFileSelectorInfo record = Load("[private]\n");
    record.SetLocationIfLibrary(u"/libs/Data.txt");  // no library: nothing changes
    EXPECT_EQ(record.GetFolder(), Folder("ini/data"));
    EXPECT_TRUE(record.GetLibraryPath().IsEmpty());
    // The .library-ms extension makes this a library. From here on the library path is what gets
    // browsed, and SetDirectory neither replaces it nor writes to the file.
    record.SetLocationIfLibrary(u"/libs/Data.library-ms");
    EXPECT_EQ(record.GetLibraryPath(), CStr(u"/libs/Data.library-ms"));
    EXPECT_EQ(record.GetBrowseLocation(), CStr(u"/libs/Data.library-ms"));
    record.SetDirectory(Folder("ini"));
    EXPECT_EQ(record.GetBrowseLocation(), CStr(u"/libs/Data.library-ms"));
    EXPECT_EQ(Stored(u"Directory"), Folder("ini/data").Str());  // nothing written

    CFileSelectorInfo& fallback = CFileSelectorInfo::GetDefaultRecord();
    EXPECT_EQ(fallback.GetFilter(), CStr(u"*.*"));
    EXPECT_EQ(fallback.GetFolderMessageId(), 1944);
    fallback.SetDirectory(Folder("ini"));  // the record of kind 0: left alone
    EXPECT_TRUE(fallback.GetFolder().IsEmpty());

    // The copy constructor must carry the library mark along.
    CFileSelectorInfo copy(record);
    copy.SetLibrary(true);
    EXPECT_TRUE(CFileSelectorInfo(copy).IsLibrary());
}

TEST_F(FileSelectorInfo, EnsureFolderExistsReplacesAMissingFolderWithTheDefaultMessage) {
    ValidDefaults();
    CFileSpec spec;
    spec.SetFolderPath(CStr::FromUtf8(Path("gone") + "/"));
    spec.SetFileName(u"x.SMP");
    // Just the folder is replaced; the file name in the spec stays.
    CFileSelectorInfo::EnsureFolderExists(spec, 0, u"data");
    EXPECT_EQ(spec.GetFolderPath(), Folder("ini/data"));
    EXPECT_EQ(spec.GetFileName(), CStr(u"x.SMP"));
    CFileSpec missingSub;
    missingSub.SetFolderPath(CStr::FromUtf8(Path("gone") + "/"));
    // Here the sub-folder is missing as well, so the .INI folder itself is the last resort.
    CFileSelectorInfo::EnsureFolderExists(missingSub, 0, u"nowhere");
    EXPECT_EQ(missingSub.GetFolderPath(), Folder("ini"));
    ASSERT_EQ(PendingLogEntries().size(), 2u);
    CStr expected;
    expected.LoadString(1566);
    // Message id 0 selects text 1566. Its first 11 characters are compared, so the rest of the
    // logged text is free to differ.
    EXPECT_EQ(PendingLogEntries()[0].text.Str().substr(0, 11), expected.Str().substr(0, 11));
}

} // namespace
