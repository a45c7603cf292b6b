// The report destination record: its stored versions 1 to 6, its defaults from the .INI file.
#include "datafiles/tests/DefaultsFixture.h"

#include "foundation/BinaryStream.h"
#include "platform/sys/Profile.h"
#include "report/model/CReportDest.h"

#include <sstream>

namespace {

// The stream form of one destination body, field by field.
std::string DestBytes(std::uint8_t version, const std::vector<std::int16_t>& before, const CFileSpec& file,
                      const std::vector<std::int16_t>& after, bool extraText = false) {
    // Layout: one version byte, the leading 16-bit values in little-endian order, the file, an
    // optional text, then the trailing 16-bit values.
    std::ostringstream out;
    out.put(static_cast<char>(version));
    for (std::int16_t v : before) WriteLE(out, v);
    file.DoWrite(out);
    // Only the version 3 row asks for this text. It sits after the file and the reader has to step
    // over it.
    if (extraText) CStr(u"dropped").Write(out);
    for (std::int16_t v : after) WriteLE(out, v);
    return out.str();
}

// Version 1: a byte nobody reads, the kind, the file.
std::string DestBytesV1(std::int16_t kind, const CFileSpec& file) {
    std::ostringstream out;
    out.put('\x01');
    out.put('\x7F');
    WriteLE(out, kind);
    file.DoWrite(out);
    return out.str();
}

class ReportDestTest : public DefaultsFixture {};

TEST_F(ReportDestTest, EveryStoredVersionReadsItsOwnBody) {
    // Comes before any destination is built, because fields that an older body does not carry keep
    // the values taken from the .INI defaults.
    ValidDefaults();
    const CFileSpec file(u"/out/Report.XLS");
    struct Row {
        std::string bytes;
        std::int16_t reportSwitch, kind, copies, exportSwitch, type, variant;
    };
    // Version 1 stores only the kind and the file, so copies stay 1. Versions 2 to 4 add the
    // report switch and copies, version 5 the export switch and type, version 6 the variant.
    // Without a stored type the result is the default 3, even though the file is named .XLS: the
    // extension does not decide the type.
    const Row rows[] = {
        {DestBytesV1(2, file), 0, 2, 1, 0, 3, 0},
        {DestBytes(2, {1, 1, 4}, file, {}), 1, 1, 4, 0, 3, 0},
        {DestBytes(3, {1, 2, 5}, file, {}, true), 1, 2, 5, 0, 3, 0},
        {DestBytes(4, {0, 1, 7}, file, {}), 0, 1, 7, 0, 3, 0},
        {DestBytes(5, {1, 2, 2}, file, {1, 2}), 1, 2, 2, 1, 2, 0},
        {DestBytes(6, {1, 2, 3}, file, {1, 4, 9}), 1, 2, 3, 1, 4, 9},
        {DestBytes(6, {0, 0, 1}, file, {0, 0, 0}), 0, 0, 1, 0, 3, 0},  // type 0 is PDF
    };
    for (const Row& r : rows) {
        std::istringstream in(r.bytes);
        // Built anew for each row, so no field can carry over from the version read before.
        CReportDest dest;
        ASSERT_TRUE(dest.ReadFromStream(in)) << int(r.bytes[0]);
        EXPECT_EQ(dest.GetReportSwitch(), r.reportSwitch) << int(r.bytes[0]);
        EXPECT_EQ(dest.GetKind(), r.kind) << int(r.bytes[0]);
        EXPECT_EQ(dest.GetCopies(), r.copies) << int(r.bytes[0]);
        EXPECT_EQ(dest.GetExportSwitch(), r.exportSwitch) << int(r.bytes[0]);
        EXPECT_EQ(dest.GetFileType(), r.type) << int(r.bytes[0]);
        EXPECT_EQ(dest.GetExportVariant(), r.variant) << int(r.bytes[0]);
        EXPECT_EQ(dest.GetOutputFile().GetFileName(), CStr(u"Report.XLS")) << int(r.bytes[0]);
    }
}

TEST_F(ReportDestTest, VersionSixIsWrittenFieldByFieldAndNewerOrShortRecordsLeaveTheDefaults) {
    ValidDefaults();
    CReportDest dest(REPORT_DEST_FILE, 3, CFileSpec(u"/out/Report.XML"), REPORT_FILE_XML);
    dest.SetReportSwitch(1);
    dest.SetExportSwitch(1);
    dest.SetExportVariant(2);
    std::ostringstream out;
    ASSERT_TRUE(dest.WriteToStream(out));
    // The leading values are report switch 1, kind 2 and 3 copies. The trailing ones are export
    // switch 1, type 2 and variant 2.
    EXPECT_EQ(out.str(), DestBytes(6, {1, 2, 3}, CFileSpec(u"/out/Report.XML"), {1, 2, 2}));
    std::istringstream back(out.str());
    CReportDest read;
    ASSERT_TRUE(read.ReadFromStream(back));
    EXPECT_TRUE(read == dest);

    const CReportDest defaults;
    // The first record is complete but of version 7. The second is cut to five bytes: version,
    // report switch and kind, ending before the copies.
    for (std::string bytes : {DestBytes(7, {1, 2, 3}, CFileSpec(u"/x.PDF"), {1, 2, 2}), out.str().substr(0, 5)}) {
        std::istringstream in(bytes);
        // Starts with a kind, copy count, file and type of its own, so equality with the defaults
        // shows that a refused read resets the record and does not leave it untouched.
        CReportDest refused(REPORT_DEST_PRINTER, 5, CFileSpec(u"/keep.TXT"), REPORT_FILE_TEXT);
        EXPECT_FALSE(refused.ReadFromStream(in));
        EXPECT_TRUE(refused == defaults) << bytes.size();
    }
}

TEST_F(ReportDestTest, DefaultsComeFromTheIniKeysInRange) {
    struct Row {
        const char* ini;
        std::int16_t kind, type;
        const char16_t* name;
    };
    // Kind 3 is accepted, while 4 and -1 fall back to 0. Types 1 and 4 are accepted, while 0 and 5
    // fall back to 3. A bad value costs only the default, not an error.
    const Row rows[] = {
        {"", 0, 3, u"*.PDF"},
        {"[private]\nReportDestination=3\nReportFileType=1\n", 3, 1, u"*.XLS"},
        {"[private]\nReportDestination=4\nReportFileType=5\n", 0, 3, u"*.PDF"},
        {"[private]\nReportDestination=-1\nReportFileType=0\n", 0, 3, u"*.PDF"},
        {"[private]\nReportDestination=2\nReportFileType=4\n", 2, 4, u"*.TXT"},
    };
    for (const Row& r : rows) {
        // The constructor reads the keys, so the new .INI text has to be in place before the
        // destination is made.
        ValidDefaults(r.ini);
        const CReportDest dest;
        EXPECT_EQ(dest.GetKind(), r.kind) << r.ini;
        EXPECT_EQ(dest.GetFileType(), r.type) << r.ini;
        EXPECT_EQ(dest.GetCopies(), 1);
        // With no file chosen, the path is the pattern that belongs to the type, so it changes
        // along with ReportFileType.
        EXPECT_EQ(dest.GetOutputFile().GetFullPath(), CStr(r.name)) << r.ini;
        // A preview shows on the screen whatever the .INI says.
        EXPECT_EQ(CPreviewDest().GetKind(), REPORT_DEST_SCREEN);
        // Only the kind is fixed for a preview; its file type still follows the .INI.
        EXPECT_EQ(CPreviewDest().GetFileType(), r.type);
    }
    EXPECT_EQ(GetReportFilePattern(2), CStr(u"*.XML"));
    // 5 lies past the last type and yields an empty pattern.
    EXPECT_EQ(GetReportFilePattern(5), CStr());
}

} // namespace
