/*
 * Checks how text with a header line and two columns of numbers becomes the isotherm points of a
 * sample. The header fixes the pressure and amount units, the lines after it are read from the
 * same stream, and the sample's Po, free space and compressibility turn them into table rows. The
 * importer returns the number of points read, which can exceed the number stored, and reports
 * trouble through the message log. Text that yields no usable point must leave the existing table
 * as it was. Tests that loop over cases give each case its own sample and message log, so that
 * counts do not carry over.
 */
#include "sampledocument/tests/CollectedDataFixture.h"

#include "conditions/AdsorbedAmount.h"
#include "conditions/CFreeSpace.h"
#include "conditions/CPoAndT.h"
#include "foundation/CFileSpec.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/LegacyImport.h"
#include "sampledocument/IsothermTextImport.h"

#include <boost/format.hpp>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class IsothermTextImportTest : public CollectedDataTest {
protected:
    // The reference sample with an entered Po of 760 mmHg.
    std::unique_ptr<Sample> MakeImportSample() {
        auto s = MakeSample({});
        // With an entered Po the conversion is one fixed factor: a relative pressure of 0.1
        // becomes 0.1 * 760 = 76 mmHg.
        s->data.GetPoAndTSection().m_poSource = PoEntered;
        s->data.GetPoAndTSection().m_enteredPo.Set(760.0);
        return s;
    }
    // Rising points, tab separated: the first is 0.07 and 10, the twelfth 0.84 and 120. With the
    // counts used here the relative pressure stays below 1.
    static std::string Points(int count) {
        std::string text;
        for (int i = 1; i <= count; ++i)
            text += std::to_string(i * 0.07) + "\t" + std::to_string(i * 10.0) + "\n";
        return text;
    }
    // Keeps just the entries of kind Message, so other log entries do not disturb the count of
    // messages.
    std::vector<CStr> Shown() const {
        std::vector<CStr> shown;
        for (const SLogEntry& e : PendingLogEntries())
            if (e.kind == ELogKind::Message) shown.push_back(e.text);
        return shown;
    }
    ScopedMessageLog log_;
};

TEST_F(IsothermTextImportTest, HeaderRules) {
    struct Case {
        const char* text;
        bool accepted;
        std::int32_t pressure;
        std::int32_t amount;
    };
    // An accepted header has one pressure keyword, then relative or absolute, then one amount
    // keyword, all on one line. In the second case the word "Absolute" on the first line already
    // spoils the header, and the valid line below does not rescue it. The unit codes can be read
    // off the rows: 34 goes with mmHg, 32 with kPa, 33 with mbar, 27 with cm3/g and 26 with
    // mmol/g.
    const Case cases[] = {
        {"P/Po (Relative)  Quantity (cm3/g)\n0.1 1\n", true, kIsothermRelativeUnit, 27},
        {"Absolute run\nP/Po (Relative)  Quantity (cm3/g)\n", false, 0, 0},
        {"Pressure (kPa) Absolute, Amount (mmol/g)\n", true, 32, 26},
        {"Pressure (mmHg) Absolute (kPa) Amount (cm3/g)\n", false, 0, 0},  // two pressure keywords
        {"Pressure (mmHg) Absolute\nAmount (cm3/g)\n", false, 0, 0},       // amount on the next line
        {"Amount (cm3/g) Pressure (mmHg) Absolute\n", false, 0, 0},         // amount first
        {"P/Po (relative) Quantity (cm3/g)\n", true, kIsothermRelativeUnit, 27},  // keywords in any case
        {"P (MMHG) absolute Q (cm3/g)\n", true, 34, 27},
        {"p/po (RELATIVE) absolute Quantity (cm3/g)\n", false, 0, 0},      // relative and absolute
        {"P (MMHG) ABSOLUTE Q (cm3/g)\n", true, 34, 27},
        {"P (Mbar) Absolute Q (CM3/G)\n", true, 33, 27},
        {"P (mmHg) Absolute Q (cm\xB3/g)\n", true, 34, 27},                 // Windows-1252 "³"
        {"P (mmHg) Absolute Q (cm\xC2\xB3/g)\n", true, 34, 27},             // UTF-8 "³"
        {"P (mmHg) Absolute Q (cm3/g) (mmol/g)\n", false, 0, 0},            // two amount keywords
        {"P (mmHg) Absolute\n", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        CGasAdsCollectedData::SIsothermHeader header;
        EXPECT_EQ(CGasAdsCollectedData::ScanIsothermHeader(in, header), c.accepted) << c.text;
        // What a refused scan leaves in `header` is not laid down, so it is not compared.
        if (!c.accepted) continue;
        EXPECT_EQ(header.pressureUnit, c.pressure) << c.text;
        EXPECT_EQ(header.amountUnit, c.amount) << c.text;
        // Left after the header line.
        std::string next;
        // The points are read from the same stream, so the scan must stop right behind the
        // header's line end. In the first case the next line is "0.1 1"; in the others nothing is
        // left and `next` stays empty.
        std::getline(in, next);
        EXPECT_EQ(next, std::string(c.text).find("0.1 1") != std::string::npos ? "0.1 1" : "") << c.text;
    }
}

TEST_F(IsothermTextImportTest, RelativePointsFillTheTableFromTheSamplesConditions) {
    auto s = MakeImportSample();
    // Five of these lines count. The remark before the header, "not a point" and the line of 1500
    // digits are passed over without a message, while a comma, a tab and a CR before the line end
    // are accepted.
    std::istringstream in("# from a spreadsheet\nP/Po (Relative)\tQuantity (cm3/g)\n0.1 10\nnot a point\n0.2, 20\n"
                          "0.3\t30\r\n" + std::string(1500, '7') + " 1\n0.2 25\n0.1 27\n");
    EXPECT_EQ(s->data.ImportIsothermText(in, nullptr), 5);
    EXPECT_TRUE(Shown().empty());
    const CGasCollPressTable& table = s->data.GetPortData();
    ASSERT_EQ(table.GetRowCount(), 5);
    // The adsorption count includes the highest point: 0.1, 0.2 and 0.3 make three rows, and the
    // falling 0.2 and 0.1 come after them.
    EXPECT_EQ(table.m_adsorptionCount, 3);  // the top at 0.3
    CNumVector<double> q(5), absolute(5), doses;
    const double rel[] = {0.1, 0.2, 0.3, 0.2, 0.1};
    const double amounts[] = {10, 20, 30, 25, 27};
    // Pressures go in as mmHg, for example 0.3 * 760 = 228, since the dose calculation works on
    // absolute pressures.
    for (std::uint32_t i = 0; i < 5; ++i) q[i] = amounts[i], absolute[i] = rel[i] * 760.0;
    // Held in a shared pointer for as long as the free-space model and the calculation use the
    // object behind it.
    const std::shared_ptr<CPoAndT> source = s->data.GetPoAndTSource();
    // The expected doses come from one call over the whole series, made with the sample's own free
    // space, Po source and compressibility table, so this checks that the import passes on the
    // same conditions.
    DosedFromAdsorbedCompressibility(doses, q, absolute, isoref::kMass, *s->data.GetFreeSpaceModel(source.get()),
                                     *source, s->data.GetCompressibilityTable());
    for (std::uint16_t r = 0; r < 5; ++r) {
        // Columns 0 and 3 both carry the absolute pressure, 1 the relative pressure, 2 the dose
        // and 4 the adsorbed amount. The text has no times, so the elapsed minutes are 0.
        const CPressureData& row = table.GetPoints().GetRow(r);
        EXPECT_DOUBLE_EQ(row.GetPointValue(0), rel[r] * 760.0) << r;
        EXPECT_DOUBLE_EQ(row.GetPointValue(1), rel[r]) << r;
        EXPECT_DOUBLE_EQ(row.GetPointValue(3), rel[r] * 760.0) << r;
        EXPECT_DOUBLE_EQ(row.GetPointValue(4), amounts[r]) << r;
        EXPECT_DOUBLE_EQ(row.GetPointValue(2), doses[r]) << r;
        EXPECT_EQ(row.ElapsedMinutes, 0) << r;
    }
}

TEST_F(IsothermTextImportTest, AbsoluteUnitsConvertToMmHgAndCm3) {
    auto s = MakeImportSample();
    std::istringstream in("Pressure (kPa) Absolute, Amount (mmol/g)\n1 1\n2 3\n");
    EXPECT_EQ(s->data.ImportIsothermText(in, nullptr), 2);
    const CPressureTable& rows = s->data.GetPortData().GetPoints();
    ASSERT_EQ(rows.GetRowCount(), 2);
    // 1 kPa is 7.500615 mmHg and 1 mmol of gas is 22.414 cm3 at standard conditions, so the second
    // point's 3 mmol/g is stored as 67.242 cm3/g. The relative pressure is derived from Po here
    // too: 7.500615 / 760 is about 0.00987.
    EXPECT_NEAR(rows.GetRow(0).GetPointValue(0), 7.500615, 1e-6);
    EXPECT_NEAR(rows.GetRow(0).GetPointValue(1), 7.500615 / 760.0, 1e-9);
    EXPECT_NEAR(rows.GetRow(0).GetPointValue(4), 22.414, 1e-9);
    EXPECT_NEAR(rows.GetRow(1).GetPointValue(4), 3 * 22.414, 1e-9);
}

TEST_F(IsothermTextImportTest, MessagesByTheRejectedCount) {
    // "1e308" is a finite relative pressure whose absolute pressure (times Po) is not: such a
    // point is read, then left out and counted as rejected.
    struct Case {
        const char* name;
        int points;
        int overflowing;
        bool noSource;  // the table stays as it was
        unsigned message;  // 0: none
    };
    // Each case reads 12 points. One rejected point in 12 passes in silence and two bring a
    // message, so the limit lies between them; these numbers do not tell a fixed count from a
    // share.
    const Case cases[] = {
        {"12 of 12", 12, 0, false, 0},
        {"one rejected", 11, 1, false, 0},
        {"two rejected", 10, 2, false, res::IDS_ITI_REJECTED},
        {"no Po source", 12, 0, true, res::IDS_ITI_FAILED},
    };
    for (const Case& c : cases) {
        ScopedMessageLog fresh;
        auto s = MakeImportSample();
        const std::uint16_t before = s->data.GetPortData().GetRowCount();
        // Matches no Po source, so the pressures cannot be converted and the old rows must remain.
        if (c.noSource) s->data.GetPoAndTSection().m_poSource = 0xFFFF;
        std::string text = "P/Po (Relative)  Quantity (cm3/g)\n" + Points(c.points);
        // 1e308 fits in a double, whose limit is about 1.8e308, but 1e308 * 760 does not and
        // becomes infinite.
        for (int i = 0; i < c.overflowing; ++i) text += "1e308 1e308\n";
        std::istringstream in(text);
        // The return value counts points read, so it is 12 even where two were rejected or none
        // could be stored.
        EXPECT_EQ(s->data.ImportIsothermText(in, nullptr), 12) << c.name;
        const CPressureTable& rows = s->data.GetPortData().GetPoints();
        EXPECT_EQ(rows.GetRowCount(), c.noSource ? before : c.points) << c.name;
        for (std::uint16_t r = 0; r < rows.GetRowCount(); ++r)
            for (int column = 0; column < 5; ++column)
                EXPECT_TRUE(std::isfinite(rows.GetRow(r).GetPointValue(column))) << c.name << " row " << r;
        const std::vector<CStr> shown = Shown();
        if (c.message == 0) {
            EXPECT_TRUE(shown.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(shown.size(), 1u) << c.name;
        const CStr expected = CStr(FormatFromResource(c.message) % CStr(res::IDS_ITI_CLIPBOARD));
        // The message has to begin with the expected text, and more may follow it. A null file
        // spec makes it name the clipboard.
        EXPECT_EQ(shown[0].ToUtf8().rfind(expected.ToUtf8(), 0), 0u) << c.name << ": " << shown[0].ToUtf8();
        EXPECT_NE(shown[0].ToUtf8().find(CStr(FormatFromResource(res::IDS_ITI_POINTS_READ) % 12).ToUtf8()),
                  std::string::npos)
            << c.name;
    }
}

// A seekable text of `size` bytes: `head`, then `fill` repeated, served from one small buffer so
// that a gigabyte costs no memory.
class GeneratedText : public std::streambuf {
public:
    GeneratedText(std::string head, char fill, std::uint64_t size) : head_(std::move(head)), size_(size) {
        // Filled before Position(0), which serves from the block at once when the head is empty.
        block_.assign(kBlock, fill);
        Position(0);
    }

protected:
    // Moves on to the byte after the current area. With a head of 10 bytes the areas start at 0,
    // 10, 10 + 65536 and so on, until the position reaches size_ and the text ends.
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        const std::uint64_t at = offset_ + static_cast<std::uint64_t>(egptr() - eback());
        if (at >= size_) return traits_type::eof();
        Position(at);
        return gptr() < egptr() ? traits_type::to_int_type(*gptr()) : traits_type::eof();
    }
    // Lets a reader ask for its position and go back to it. A target outside 0 to size_ gives -1
    // and leaves the position as it was; size_ itself is allowed and leaves an empty area, so the
    // next read meets the end.
    pos_type seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode) override {
        const std::uint64_t here = offset_ + static_cast<std::uint64_t>(gptr() - eback());
        const long long base = dir == std::ios::beg ? 0 : dir == std::ios::cur ? static_cast<long long>(here)
                                                                              : static_cast<long long>(size_);
        const long long target = base + off;
        if (target < 0 || static_cast<std::uint64_t>(target) > size_) return pos_type(off_type(-1));
        Position(static_cast<std::uint64_t>(target));
        return pos_type(target);
    }
    pos_type seekpos(pos_type pos, std::ios::openmode mode) override { return seekoff(off_type(pos), std::ios::beg, mode); }

private:
    static constexpr std::size_t kBlock = 64 * 1024;
    // Expects at <= size_, which its callers check; the unsigned subtraction below would wrap
    // otherwise.
    void Position(std::uint64_t at) {
        // The head is served on its own; the filler block after it, cut at the end.
        if (at < head_.size()) {
            offset_ = 0;
            char* b = head_.data();
            setg(b, b + at, b + head_.size());
            return;
        }
        // Filler bytes are all alike, so an area may start at any position without aligning to a
        // block. With 100 bytes left it is cut to 100.
        offset_ = at;
        const std::uint64_t left = size_ - at;
        char* b = block_.data();
        setg(b, b, b + static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(left, kBlock)));
    }
    std::string head_;
    std::string block_;
    std::uint64_t size_;
    std::uint64_t offset_ = 0;
};

// Copies the values so that the rows before and after an import can be compared exactly, bit
// changes in the last digit included.
std::vector<std::array<double, 5>> RowValues(const CPressureTable& rows) {
    std::vector<std::array<double, 5>> values(rows.GetRowCount());
    for (std::uint16_t r = 0; r < rows.GetRowCount(); ++r)
        for (int column = 0; column < 5; ++column) values[r][static_cast<std::size_t>(column)] = rows.GetRow(r).GetPointValue(column);
    return values;
}

// On Linux ru_maxrss is in KiB. It is the highest use of the whole process so far and does not
// fall again, so a difference of two readings shows growth beyond the earlier peak.
long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_F(IsothermTextImportTest, MalformedTextLeavesThePointsAndSaysSo) {
    constexpr std::uint64_t kGiB = 1ull << 30;
    const std::string header = "P/Po (Relative) Quantity (cm3/g)";
    struct Case {
        const char* name;
        std::string head;
        std::uint64_t size;  // 0: the head alone; else the head, then blanks or digits to this size
        char fill;
        int read;
    };
    // In the overflow case one point is read: "1e308 1e308" is finite and fails later, at the
    // multiplication by Po, while 1e999 is already out of range as a number. With CR-only line
    // ends there is no '\n', so the header's line runs to the end of the text and swallows the
    // points.
    const Case cases[] = {
        {"header only", header + "\n", 0, 0, 0},
        {"one column", header + "\n0.1\n0.2\t\n", 0, 0, 0},
        {"nan and inf only", header + "\nnan 1\ninf 2\n0.1 nan\n-inf inf\n", 0, 0, 0},
        {"CR-only line ends", header + "\r0.1 10\r0.2 20\r0.3 30\r", 0, 0, 0},
        {"overflowing values", header + "\n1e308 1e308\n1e999 5\n0.2 1e999\n", 0, 0, 1},
        {"1 GiB of digits, no line end", "", kGiB, '7', 0},
        {"header, then 1 GiB without a line end", header + " 0.1 1 0.2 2", kGiB, ' ', 0},
    };
    for (const Case& c : cases) {
        ScopedMessageLog fresh;
        auto s = MakeImportSample();
        const std::vector<std::array<double, 5>> before = RowValues(s->data.GetPortData().GetPoints());
        // The sample must start with points, or an unchanged table would prove nothing.
        ASSERT_FALSE(before.empty());
        // Read after the sample is built, so its memory does not count towards the import.
        const long peak = PeakResidentKiB();
        int read = 0;
        if (c.size == 0) {
            std::istringstream in(c.head);
            read = s->data.ImportIsothermText(in, nullptr);
        } else {
            GeneratedText text(c.head, c.fill, c.size);
            std::istream in(&text);
            read = s->data.ImportIsothermText(in, nullptr);
        }
        EXPECT_EQ(read, c.read) << c.name;
        // 256 * 1024 KiB is 256 MiB, a quarter of the 1 GiB text, so an import that collects an
        // endless line in memory fails here.
        EXPECT_LT(PeakResidentKiB() - peak, 256 * 1024) << c.name;  // far less than the text
        EXPECT_EQ(RowValues(s->data.GetPortData().GetPoints()), before) << c.name;
        const std::vector<CStr> shown = Shown();
        ASSERT_EQ(shown.size(), 1u) << c.name;
        const CStr failed = CStr(FormatFromResource(res::IDS_ITI_FAILED) % CStr(res::IDS_ITI_CLIPBOARD));
        EXPECT_EQ(shown[0].ToUtf8().rfind(failed.ToUtf8(), 0), 0u) << c.name << ": " << shown[0].ToUtf8();
    }
}

TEST_F(IsothermTextImportTest, RefusedTextFromAFileNamesTheFileAndTheFormat) {
    auto s = MakeImportSample();
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "isotherm-import-refused.txt";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the next line opens it. Two pressure keywords make the header a refused one.
    std::ofstream(path, std::ios::binary) << "P (mmHg) and P (kPa) Absolute Q (cm3/g)\n1 2\n";
    std::ifstream in(path, std::ios::binary);
    const CFileSpec spec(CStr::FromUtf8(path.string()));
    const std::uint16_t before = s->data.GetPortData().GetRowCount();
    // With a file spec the message names the file where it would otherwise name the clipboard.
    EXPECT_EQ(s->data.ImportIsothermText(in, &spec), 0);
    EXPECT_EQ(s->data.GetPortData().GetRowCount(), before);
    const std::vector<CStr> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    const std::string text = shown[0].ToUtf8();
    EXPECT_NE(text.find(path.string()), std::string::npos);
    // The description of the accepted format is spread over consecutive string ids, and the
    // message must contain the start of each of them. A string added to the description has to
    // keep the ids without gaps.
    for (unsigned id = res::IDS_ITI_FORMAT_1; id <= res::IDS_ITI_FORMAT_LAST; ++id)
        EXPECT_NE(text.find(CStr(id).ToUtf8().substr(0, 20)), std::string::npos) << id;
    std::filesystem::remove(path);
}

TEST_F(IsothermTextImportTest, PointsStopAtTheSixteenBitCount) {
    auto s = MakeImportSample();
    std::string text = "P/Po (Relative) Quantity (cm3/g)\n";
    text.reserve(70000 * 8);
    // 70000 good points against a 16-bit row count: 65535 are kept and the remaining 4465 are
    // dropped. One row more would wrap the count to 0. The return value stops at the same number.
    for (int i = 0; i < 70000; ++i) text += "0.5 1\n";
    std::istringstream in(text);
    EXPECT_EQ(s->data.ImportIsothermText(in, nullptr), 65535);
    EXPECT_EQ(s->data.GetPortData().GetRowCount(), 65535);
}

} // namespace
