// The export options' .INI keys and the classification of selected files.
#include "datafiles/tests/DefaultsFixture.h"

#include "datafiles/CFileSubsystem.h"
#include "platform/sys/Profile.h"
#include "report/model/CExportOptions.h"
#include "report/model/CReportDest.h"

namespace {

// Adds to the defaults fixture a look at the .INI file itself, so that saving is checked by what
// the file holds and not by what the options report.
class ExportOptionsIniTest : public DefaultsFixture {
protected:
    // An empty optional compares unequal to any text, so a key that is absent fails an expectation
    // just as a wrong value does.
    std::optional<std::u16string> Stored(std::u16string_view key) {
        return sys::ProfileValue(Path("ini/dravelin.ini"), u"private", key);
    }
};

TEST_F(ExportOptionsIniTest, KeysAreReadInRangeAndWrittenInRange) {
    // The keys sit around their limits: destination 4 is the highest that is read, while copies 10
    // is one past the highest, 9.
    ValidDefaults("[private]\nExportFlags=196613\nExportDest=4\nExportType=7\nExportCopies=10\nExportDirectory=/data/out\n");
    CFileSubsystem files(CStr(u"Bench"));
    CScopedFileSubsystem scoped(&files);
    // These starting values differ from the keys, which tells a key that was taken (kind 0 becomes
    // 4) from one that was refused (copies stay 2).
    CReportDest dest(0, 2, CFileSpec(u"/old/report.TXT"), REPORT_FILE_TEXT);
    CExportOptions options;
    options.LoadDestination(dest);
    // 196613 = 3 << 16 | bits 0 and 2: the flags, and bits 16 to 31 into extra.
    EXPECT_EQ(options.withHeadings, 1);
    EXPECT_EQ(options.withSampleLog, 0);
    EXPECT_EQ(options.withContents, 1);
    EXPECT_EQ(options.extra, 3);
    EXPECT_EQ(dest.GetKind(), 4);        // 0 to 4 is taken
    EXPECT_EQ(dest.GetFileType(), REPORT_FILE_TEXT);  // 7 is not
    EXPECT_EQ(dest.GetCopies(), 2);      // 10 is not
    // Nine characters are the length of "/data/out"; whatever follows the folder, such as a
    // closing separator, is left open.
    EXPECT_EQ(dest.GetOutputFile().GetFolderPath().Str().substr(0, 9), u"/data/out");
    // ExportDirectory replaces the folder only, and the name from /old/report.TXT stays.
    EXPECT_EQ(dest.GetOutputFile().GetName(), CStr(u"report"));

    dest.SetKind(2);
    dest.SetCopies(3);
    dest.SetFileType(REPORT_FILE_PDF);
    options.SaveDestination(dest);
    EXPECT_EQ(Stored(u"ExportDest"), u"2");
    EXPECT_EQ(Stored(u"ExportCopies"), u"3");
    EXPECT_EQ(Stored(u"ExportType"), u"3");
    EXPECT_EQ(Stored(u"ExportFlags"), u"5");  // extra stored as 0
    // Saving changes the options in memory too: the 3 loaded into extra is gone, not just left out
    // of the file.
    EXPECT_EQ(options.extra, 0);
    // Kind 4 and copies 12 are not written: the keys keep what was there.
    dest.SetKind(4);
    dest.SetCopies(12);
    // The 2 and 3 of the first save are still there afterwards, so a value out of range is
    // skipped, neither clamped nor removed.
    options.SaveDestination(dest);
    EXPECT_EQ(Stored(u"ExportDest"), u"2");
    EXPECT_EQ(Stored(u"ExportCopies"), u"3");
    EXPECT_EQ(files.GetExportDestination(), 2);
}

TEST_F(ExportOptionsIniTest, MissingKeysKeepTheCurrentValues) {
    ValidDefaults();
    CFileSubsystem files(CStr(u"Bench"));
    CScopedFileSubsystem scoped(&files);
    // 1 differs from the destination's own 0, so the kind found below can only come from the
    // subsystem. Copies, type and path have no such second source and stay as constructed.
    files.SetExportDestination(1);
    CReportDest dest(0, 5, CFileSpec(u"/keep/it.XLS"), REPORT_FILE_XLS);
    CExportOptions options;
    options.withSampleLog = 1;
    options.LoadDestination(dest);
    EXPECT_EQ(options.withSampleLog, 1);
    EXPECT_EQ(dest.GetKind(), 1);  // the file subsystem's setting
    EXPECT_EQ(dest.GetCopies(), 5);
    EXPECT_EQ(dest.GetFileType(), REPORT_FILE_XLS);
    EXPECT_EQ(dest.GetOutputFile().GetFullPath(), CStr(u"/keep/it.XLS"));
}

TEST(ClassifyExportFiles, KindsInTheirOrder) {
    const auto kinds = [](std::initializer_list<const char16_t*> names) {
        std::vector<CFileSpec> files;
        for (const char16_t* n : names) files.emplace_back(CStr(n));
        return ClassifyExportFiles(files);
    };
    struct Case {
        std::initializer_list<const char16_t*> files;
        SExportFileKinds want;  // any known, samples, samples or methods
    };
    // Order matters for the third flag. A method listed first sets it and a later a.ANC does not
    // clear it, but a method after a.ANC leaves it unset. A sample sets all three flags wherever
    // it stands, and the extension's case makes no difference.
    const Case cases[] = {
        {{}, {false, false, false}},
        {{u"a.TXT"}, {false, false, false}},
        {{u"a.smp"}, {true, true, true}},
        {{u"a.MTH"}, {true, false, true}},
        {{u"a.ANC"}, {true, false, false}},
        {{u"a.ANC", u"b.MTH"}, {true, false, false}},  // a method after another kind: not a method
        {{u"a.ANC", u"b.MTH", u"c.SMP"}, {true, true, true}},
        {{u"a.MTH", u"b.ANC"}, {true, false, true}},
    };
    for (const Case& c : cases) {
        const SExportFileKinds got = kinds(c.files);
        EXPECT_EQ(got, c.want) << c.files.size() << " files";
    }
}

} // namespace
