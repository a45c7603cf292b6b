/*
 * Checks how a gas compressibility table is read from and written to its keyed text form. Version7
 * joins the constant blocks into a valid text, and most tests alter one piece of it with Replace,
 * pass it to Read and compare the returned status and the table's members. Later tests cover
 * writing, number format, locale, replacing files on disk and failures to write. The status
 * numbers are part of what is pinned, so a change to them breaks many cases at once.
 */
#include "adsorptive/CGasCompressibilityTable.h"
#include "adsorptive/GasPropertyFile.h"

#include "adsorptive/tests/GasReferenceData.inc"
#include "foundation/CStr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Column = CGasCompressibilityTable::Column;

// Some keys are followed by a tab and others by a blank, so both separators are exercised by every
// text built from these blocks.
const char* const kScalars =
    "number_of_atoms 2\n"
    "MW\t28.0134\n"
    "MFC 1.0\n"
    "Kalrez 1\n"
    "HSD 3.64\n"
    "TC 0.026\n"
    "specific_heat_capacity 1.04\n"
    "Tcrit 126.2\n"
    "Pcrit 25500\n"
    "Ttrip 63.15\n"
    "Ptrip 94\n";
const char* const kArrays =
    "temperature 77\t87 97\n"
    "psat 760 2000 4000\n"
    "psub 0 0 0\n"
    "gamma 1 1 1\n"
    "vliquid 34.7 36.1 37.9\n";
// Each row is a pressure followed by one factor per temperature. The row for pressure 0 is not in
// the text; reading adds it with factors of 1.
const char* const kRows =
    "100 0.99 0.995 0.997\n"
    "760 0.95 0.96 0.97\n";

std::string Version7()
{
    // The lines starting with # after the header are comments the reader has to skip before the
    // first key.
    return std::string("FPIv7\n# exported for the tests\n#\n") + kScalars + kArrays + kRows;
}

// Declared ahead because Version6 uses it before its definition.
std::string Replace(std::string text, const std::string& from, const std::string& to);

// Version 6: no atoms and no heat capacity lines.
std::string Version6()
{
    return Replace(Replace(Replace(Version7(), "number_of_atoms 2\n", ""), "specific_heat_capacity 1.04\n", ""), "FPIv7",
                   "FPIv6");
}

// Changes the first occurrence only, so the search text must be long enough to hit the right line:
// "760 0.95" finds the factor row, while "760" alone would find the psat line. A missing search
// text fails the test, so a changed constant cannot quietly turn a case into a plain valid text.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

int Read(CGasCompressibilityTable& t, const std::string& text)
{
    std::istringstream in(text);
    return t.ReadText(in);
}

// A version-7 file of n temperatures and `following` lines after the temperature line.
std::string LargeFile(int n, int following)
{
    std::string text = std::string("FPIv7\n") + kScalars + "temperature";
    for (int i = 0; i < n; ++i) text += " " + std::to_string(100 + i);
    text += "\n";
    for (const char* key : {"psat", "psub", "gamma", "vliquid"}) {
        text += key;
        for (int i = 0; i < n; ++i) text += " 1.5";
        text += "\n";
    }
    // Pressures run 10, 20, 30 and so on, since they must increase for the size to be the only
    // thing tested.
    for (int row = 1; row <= following - 4; ++row) {
        text += std::to_string(row * 10);
        for (int i = 0; i < n; ++i) text += "\t0.987654321";
        text += "\n";
    }
    return text;
}

TEST(GasPropertyFileTest, ReadsAVersion7File)
{
    // Both line ends must give the same table, so a carriage return may not stick to the last
    // value of a line.
    for (const std::string& text : {Version7(), WithCrLf(Version7())}) {
        CGasCompressibilityTable t;
        ASSERT_EQ(Read(t, text), 0);
        EXPECT_EQ(t.GetTextFileStatus(), 0);
        EXPECT_EQ(t.numberOfAtoms, 2);
        EXPECT_EQ(t.molecularWeight, 28.0134);
        EXPECT_EQ(t.kalrez, 1);
        EXPECT_EQ(t.specificHeatCapacity, 1.04);
        EXPECT_EQ(t.triplePointPressure, 94);
        ASSERT_EQ(t.temperatures.GetCount(), 3u);
        EXPECT_EQ(t.temperatures[2], 97);
        EXPECT_EQ(t.columns[Column::VLiquid][1], 36.1);
        // Two rows in the text give three pressures, 0, 100 and 760, because of the added row 0.
        // In z the first index is the pressure and the second the temperature, so z(2, 2) is the
        // factor at 760 and 97.
        ASSERT_EQ(t.pressures.GetCount(), 3u);
        EXPECT_EQ(t.pressures[0], 0);
        EXPECT_EQ(t.pressures[2], 760);
        EXPECT_EQ(t.z(0, 1), 1.0);
        EXPECT_EQ(t.z(2, 2), 0.97);
    }
}

// Each case from a small file, with LF and with CR LF line ends alike.
TEST(GasPropertyFileTest, Statuses)
{
    const std::string v7 = Version7();
    const std::string longWord(64, 'k');
    struct Case {
        const char* what;
        std::string text;
        // 0 is a clean read, and 1 and 2 still give a usable table, from a row of the wrong length
        // or an older version. From 3 up the read has stopped: 3 for keys and layout, 4 for
        // temperatures, 5 for pressures, 6 for numbers and 10 for size.
        int status;
    };
    // Array lines are stricter than scalar lines: "28.0134 g/mol" passes, but one blank after the
    // last psat value gives 3. A value too few gives 3 in an array line but only 1 in a factor
    // row. A first pressure of 0 fails because the added row 0 already holds it. In the last case
    // 15,996 temperatures, their key and four further lines make the 16,001.
    const Case cases[] = {
        {"a key in another case", Replace(v7, "Tcrit", "tcrit"), 0},
        {"text after a scalar", Replace(v7, "MW\t28.0134", "MW\t28.0134 g/mol"), 0},
        {"blank lines between rows", Replace(v7, "100 0.99", "\n  \n100 0.99"), 0},
        {"version above 7", Replace(v7, "FPIv7", "FPIv8"), 0},
        {"a factor too few", Replace(v7, "760 0.95 0.96 0.97", "760 0.95 0.96"), 1},
        {"a factor too many", Replace(v7, "760 0.95 0.96 0.97", "760 0.95 0.96 0.97 0.98"), 1},
        {"an older version", Version6(), 2},
        {"1 replaces 2", Replace(Version6(), " 0.97\n", "\n"), 1},
        {"a misspelt key", Replace(v7, "Tcrit", "Tcrt"), 3},
        {"a key past 63 characters", Replace(v7, "Tcrit", "Tcrit" + longWord), 3},
        {"an array key past 63 characters", Replace(v7, "gamma", "gamma" + longWord), 3},
        {"an array key differs", Replace(v7, "gamma", "gama"), 3},
        {"a blank after an array's last value", Replace(v7, "psat 760 2000 4000", "psat 760 2000 4000 "), 3},
        {"text after an array's last value", Replace(v7, "psat 760 2000 4000", "psat 760 2000 4000 x"), 3},
        {"an array value too few", Replace(v7, "psat 760 2000 4000", "psat 760 2000"), 3},
        {"too few lines", std::string("FPIv7\n") + kScalars + "temperature 77 87\npsat 1 2\n", 3},
        {"the last array line missing", std::string("FPIv7\n") + kScalars + "temperature 77 87\npsat 1 2\npsub 0 0\ngamma 1 1\n", 3},
        {"temperatures not increasing", Replace(v7, "77\t87 97", "77\t77 97"), 4},
        {"a pressure repeated", Replace(v7, "760 0.95", "100 0.95"), 5},
        {"the first pressure at 0", Replace(v7, "100 0.99", "0 0.99"), 5},
        {"a factor that is not a number", Replace(v7, "0.95 0.96", "0.95 x"), 6},
        {"a scalar that is not a number", Replace(v7, "HSD 3.64", "HSD x"), 6},
        {"an array value that is not a number", Replace(v7, "gamma 1 1 1", "gamma 1 nan 1"), 6},
        {"no temperatures", Replace(v7, "temperature 77\t87 97", "temperature"), 6},
        {"an empty file", "", 3},
        {"701 x 200", LargeFile(200, 700), 0},
        {"721 x 200", LargeFile(200, 720), 10},
        {"16,001 tokens and lines", LargeFile(15'996, 4), 10},
    };
    for (const Case& c : cases) {
        for (const std::string& text : {c.text, WithCrLf(c.text)}) {
            // A new table for each text keeps the status of one case from showing up in the next.
            CGasCompressibilityTable t;
            EXPECT_EQ(Read(t, text), c.status) << c.what << (text == c.text ? " (LF)" : " (CR LF)");
            EXPECT_EQ(t.GetTextFileStatus(), c.status) << c.what;
        }
    }
}

TEST(GasPropertyFileTest, AShortRowLeavesAGapThatInterpolationSkips)
{
    CGasCompressibilityTable t;
    ASSERT_EQ(Read(t, Replace(Version7(), "760 0.95 0.96 0.97", "760 0.95 0.96")), 1);
    // The missing factor is stored as -1, a marker and not a value. At 760 and 97 the lookup
    // therefore returns 0.96, the row's last given factor, instead of mixing the marker in.
    EXPECT_EQ(t.z(2, 2), -1.0);
    EXPECT_DOUBLE_EQ(t.GetCompressibility(760, 97), 0.96);
}

TEST(GasPropertyFileTest, AReadThatStopsKeepsWhatItFilled)
{
    CGasCompressibilityTable t;
    // The second row repeats pressure 100, which stops the read with 5. There is no rollback: the
    // scalars, columns and first row stay in the table, so a caller has to look at the status
    // before using it.
    ASSERT_EQ(Read(t, Replace(Version7(), "760 0.95", "100 0.95")), 5);
    EXPECT_EQ(t.molecularWeight, 28.0134);
    EXPECT_EQ(t.temperatures[2], 97);
    EXPECT_EQ(t.columns[Column::Psat][2], 4000);
    EXPECT_EQ(t.pressures[1], 100);
    EXPECT_EQ(t.z(1, 2), 0.997);
}

TEST(GasPropertyFileTest, OlderVersionsAndOddHeaders)
{
    // Version 5: no atoms, TC or heat capacity lines; they keep their defaults.
    CGasCompressibilityTable v5;
    // Set beforehand so that the 0 expected below proves that reading restores the default, and
    // does not merely leave the member alone.
    v5.thermalConductivity = 5;
    const std::string five = Replace(
        Replace(Replace(Replace(Version7(), "FPIv7", "FPIv5"), "number_of_atoms 2\n", ""), "TC 0.026\n", ""),
        "specific_heat_capacity 1.04\n", "");
    ASSERT_EQ(Read(v5, five), 2);
    EXPECT_EQ(v5.numberOfAtoms, 1);
    EXPECT_EQ(v5.thermalConductivity, 0);
    EXPECT_EQ(v5.specificHeatCapacity, 1.0);
    // Tcrit stands after the lines this version leaves out, so its value shows that the remaining
    // lines are still matched to the right members.
    EXPECT_EQ(v5.criticalTemperature, 126.2);

    // No header: version 1, read from the first line: one word, no scalars, no psub.
    const std::string one = "T(K) 77 87\npsat 760 2000\ngamma 1 1\nvliquid 34 36\n100 0.99 0.995\n";
    CGasCompressibilityTable v1;
    ASSERT_EQ(Read(v1, one), 2);
    ASSERT_EQ(v1.pressures.GetCount(), 2u);
    EXPECT_EQ(v1.temperatures[1], 87);
    EXPECT_EQ(v1.columns[Column::Psat][1], 2000);
    // The column has no line in this version, yet it is sized to the temperatures and filled with
    // 0.
    EXPECT_EQ(v1.columns[Column::Psub][1], 0);
    EXPECT_EQ(v1.z(1, 1), 0.995);
    CGasCompressibilityTable longFirstWord;
    // The first word may be any text in version 1, but the limit of 63 characters still holds;
    // here it has 64.
    EXPECT_EQ(Read(longFirstWord, std::string(64, 'T') + one.substr(4)), 3);

    // "FPIv" alone: with LF the line is too short for a header, so it is version 1 and "FPIv"
    // is its temperature line, without temperatures.
    CGasCompressibilityTable bare;
    EXPECT_EQ(Read(bare, "FPIv\n" + one), 6);
    // With CR LF it is a header of version 0: no scalars and no psub line as in version 1,
    // but the keyed temperature line and room for four lines before the rows, so the last
    // row is not read.
    const std::string zero = "FPIv\r\ntemperature 77 87\npsat 760 2000\ngamma 1 1\nvliquid 34 36\n"
                             "100 0.99 0.995\n200 0.98 0.99\n";
    CGasCompressibilityTable v0;
    ASSERT_EQ(Read(v0, zero), 2);
    // Five lines follow the temperature line, and setting aside four leaves one row. With row 0
    // that makes two pressures, 0 and 100, and the row at 200 is dropped.
    ASSERT_EQ(v0.pressures.GetCount(), 2u);
    EXPECT_EQ(v0.pressures[1], 100);
}

// A version-1 file has no sublimation line: the column it sizes is all zero, whatever an
// earlier, larger table left in the capacity, and the solid side falls back to Psat.
TEST(GasPropertyFileTest, AVersion1ImportZeroFillsTheColumnsItSizes)
{
    CGasCompressibilityTable t;
    const double earlierTemperatures[] = {77, 87};
    const double earlierPsub[] = {5, 7, 11, 13};
    t.temperatures = CNumVector<double>(2, earlierTemperatures);
    // The old column already has room for the four values the next read needs, so without zero
    // filling 5, 7, 11 and 13 would show up again as sublimation pressures.
    t.columns[Column::Psub] = CNumVector<double>(4, earlierPsub);
    const std::string four = "T(K) 77 87 97 107\npsat 760 2000 4000 8000\ngamma 1 1 1 1\nvliquid 34 36 38 40\n"
                             "100 0.99 0.995 0.997 0.998\n";
    ASSERT_EQ(Read(t, four), 2);
    ASSERT_EQ(t.columns[Column::Psub].GetCount(), 4u);
    for (double v : t.columns[Column::Psub]) EXPECT_EQ(v, 0.0);
    // A version-1 text carries no scalars, so the critical point is supplied here before
    // saturation temperatures are asked for.
    t.criticalPressure = 30000;
    t.criticalTemperature = 126.2;
    double solid = 0, liquid = 0;
    ASSERT_TRUE(t.GetSaturationTemperature(solid, 12, true));
    ASSERT_TRUE(t.GetSaturationTemperature(liquid, 12, false));
    EXPECT_EQ(solid, liquid);

    // One zero end of the sublimation interval is no interval either.
    CGasCompressibilityTable half;
    // With psub 0, 50 and 100, a pressure of 20 lies between 0 and 50, and the zero end rules that
    // interval out, so the solid side equals the liquid one. A pressure of 70 lies between 50 and
    // 100, both above zero, and gets its own solid temperature.
    ASSERT_EQ(Read(half, Replace(Version7(), "psub 0 0 0", "psub 0 50 100")), 0);
    ASSERT_TRUE(half.GetSaturationTemperature(solid, 20, true));
    ASSERT_TRUE(half.GetSaturationTemperature(liquid, 20, false));
    EXPECT_EQ(solid, liquid);
    ASSERT_TRUE(half.GetSaturationTemperature(solid, 70, true));
    EXPECT_NE(solid, liquid);
}

TEST(GasPropertyFileTest, WritesAndReadsBackTo15Digits)
{
    CGasCompressibilityTable t;
    t.pressures = CNumVector<double>(3, std::data({0.0, 0.0001, 760.0}));
    t.temperatures = CNumVector<double>(2, std::data({77.35, 87.302}));
    t.z.Resize(3, 2);
    // Row 0 has to be 1 because it is not written and comes back as 1; other values there would be
    // lost. The remaining factors have more digits than are written, to exercise the rounding.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) t.z(r, c) = r == 0 ? 1.0 : 1.0 - r * 0.0123456789012345678 - c * 1e-7;
    // Comes before the scalars and columns are set, so that it cannot overwrite them. The
    // pressures, temperatures and factors filled above have to survive it, as they are compared
    // after reading back.
    t.Reset();
    t.numberOfAtoms = 3;
    t.molecularWeight = 1e-06;
    t.kalrez = 5;  // written as 1
    t.hsd = 1.0 / 3.0;
    t.criticalTemperature = 273.1499938964844;
    t.criticalPressure = 1e20;
    t.columns[Column::Psat] = CNumVector<double>(2, std::data({760.0, 2400.5}));
    t.columns[Column::VLiquid] = CNumVector<double>(2, std::data({34.7, 0.0}));

    std::ostringstream out;
    ASSERT_EQ(t.WriteText(out), 0);
    const std::string text = out.str();
    EXPECT_EQ(text.substr(0, 7), "FPIv7\r\n");
    EXPECT_NE(text.find("\r\nnumber_of_atoms\t3\r\nMW\t1e-06\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nKalrez\t1\r\n"), std::string::npos);
    // The value set was 273.1499938964844; the sixteenth digit is rounded away.
    EXPECT_NE(text.find("\r\nTcrit\t273.149993896484\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nvliquid\t34.7\t0\r\n0.0001\t"), std::string::npos);
    EXPECT_EQ(text.find("\r\n0\t"), std::string::npos);  // row 0 is never written

    CGasCompressibilityTable back;
    ASSERT_EQ(Read(back, text), 0);
    // Compares with the written value after rounding to 15 digits, since the exact double need not
    // come back: 1/3 is written as 0.333333333333333, which reads as a slightly different number.
    // The digits are copied into a string because strtod needs a terminating null.
    const auto same = [](double written, double read) {
        char buffer[32];
        const std::string_view digits = NGasPropertyFile::FormatNumber(written, buffer);
        return std::strtod(std::string(digits).c_str(), nullptr) == read;
    };
    EXPECT_EQ(back.numberOfAtoms, 3);
    EXPECT_EQ(back.kalrez, 1);
    EXPECT_TRUE(same(t.hsd, back.hsd));
    EXPECT_TRUE(same(t.criticalTemperature, back.criticalTemperature));
    ASSERT_EQ(back.pressures.GetCount(), 3u);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) EXPECT_TRUE(same(t.z(r, c), back.z(r, c))) << r << ", " << c;
    EXPECT_EQ(back.columns[Column::Psat][1], 2400.5);
}

TEST(GasPropertyFileTest, NumbersAsPercentPoint15g)
{
    // Values and expected texts are paired by index, so the two reference arrays must be kept in
    // step.
    for (std::size_t i = 0; i < std::size(gasref::kFormatValues); ++i) {
        char buffer[32];
        EXPECT_EQ(NGasPropertyFile::FormatNumber(gasref::kFormatValues[i], buffer), gasref::kFormatTexts[i]);
    }
}

TEST(GasPropertyFileTest, ClassicLocaleBothWaysUnderAGermanLocale)
{
    // A stream takes the global locale when it is constructed, so this has to come before the
    // streams below. With German rules a decimal comma would be expected and written. The
    // constructor throws if the system lacks this locale.
    const std::locale previous = std::locale::global(std::locale("de_DE.UTF-8"));
    CGasCompressibilityTable t;
    std::istringstream in(Version7());
    const int read = t.ReadText(in);
    std::ostringstream out;
    const int written = t.WriteText(out);
    // The results are kept in variables and the locale is put back before any check, so the checks
    // and later tests run under the previous one.
    std::locale::global(previous);
    EXPECT_EQ(read, 0);
    EXPECT_EQ(written, 0);
    EXPECT_NE(out.str().find("MW\t28.0134\r\n"), std::string::npos);
    EXPECT_NE(out.str().find("\r\n760\t0.95\t0.96\t0.97\r\n"), std::string::npos);
    EXPECT_EQ(in.getloc(), std::locale("de_DE.UTF-8"));  // the caller's stream keeps its locale
}

// Gives each test an empty folder of its own and removes it afterwards. The process id in its name
// keeps test processes running at the same time apart.
class GasPropertyFileFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("dravelin-fpi-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id would upset the entry counts in the
        // test.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }
    CFileSpec Spec(const std::string& name) const { return CFileSpec(CStr::FromUtf8((m_folder / name).string())); }
    fs::path m_folder;
};

TEST_F(GasPropertyFileFolder, ExportsByReplacingAndImportsThroughFileSpecs)
{
    CGasCompressibilityTable t;
    ASSERT_EQ(Read(t, Version7()), 0);
    std::ofstream(m_folder / "n2.fpi") << "an older export";
    // These rights differ from the ones a new export gets, so the check below shows that replacing
    // a file keeps the rights it had.
    fs::permissions(m_folder / "n2.fpi", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(t.WriteTextFile(Spec("n2.fpi")), 0);
    EXPECT_EQ(t.GetFilePath(), Spec("n2.fpi"));
    // One entry means that the export left no temporary file beside its target.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1);
    EXPECT_EQ(fs::status(m_folder / "n2.fpi").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(t.WriteTextFile(Spec("new.fpi")), 0);
    EXPECT_EQ(fs::status(m_folder / "new.fpi").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    // Removed, like the link later on, so that the entry counts further down hold.
    fs::remove(m_folder / "new.fpi");
    // Through a link: the link stays and what it points at is replaced.
    fs::create_symlink(m_folder / "n2.fpi", m_folder / "link.fpi");
    ASSERT_EQ(t.WriteTextFile(Spec("link.fpi")), 0);
    EXPECT_TRUE(fs::is_symlink(m_folder / "link.fpi"));
    fs::remove(m_folder / "link.fpi");

    CGasCompressibilityTable back;
    ASSERT_EQ(back.ReadTextFile(Spec("N2.FPI")), 0);  // found whatever the case
    EXPECT_EQ(back.z(2, 2), 0.97);

    CGasCompressibilityTable missing;
    EXPECT_EQ(missing.ReadTextFile(Spec("absent.fpi")), 8);
    // The path is kept even when reading failed, so it does not show that the table was filled.
    EXPECT_EQ(missing.GetFilePath(), Spec("absent.fpi"));
    EXPECT_EQ(t.WriteTextFile(Spec("no folder/n2.fpi")), 9);
    // A target that is not a file, or cannot be written, keeps what stands there and leaves no
    // new file behind.
    fs::create_directories(m_folder / "taken.fpi" / "inside");
    EXPECT_EQ(t.WriteTextFile(Spec("taken.fpi")), 9);
    EXPECT_TRUE(fs::is_directory(m_folder / "taken.fpi" / "inside"));
    // The two entries are n2.fpi and the folder taken.fpi.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 2);
    // The folder stays writable, so putting a new file in place of this one would still be
    // possible; the export has to respect the rights of the target itself.
    fs::permissions(m_folder / "n2.fpi", fs::perms::owner_read | fs::perms::group_read);
    const std::uintmax_t size = fs::file_size(m_folder / "n2.fpi");
    // Makes the text one character shorter, 4.0026 for 28.0134, so the size check would notice if
    // the file had been replaced after all.
    t.molecularWeight = 4.0026;
    EXPECT_EQ(t.WriteTextFile(Spec("n2.fpi")), 9);
    EXPECT_EQ(fs::file_size(m_folder / "n2.fpi"), size);
    EXPECT_EQ(fs::status(m_folder / "n2.fpi").permissions(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 2);
}

// A line longer than any file within the limits can hold is refused before it is held whole.
TEST(GasPropertyFileTest, AnOverlongLineIsTooLarge)
{
    CGasCompressibilityTable t;
    EXPECT_EQ(Read(t, Replace(Version7(), "760 0.95", "760" + std::string(3 * 1024 * 1024, '0') + " 0.95")), 10);
    // An overlong comment line must stop the read too, but which status it gives is left open:
    // anything from 3 up is accepted.
    EXPECT_GE(Read(t, Replace(Version7(), "# exported", "#" + std::string(3 * 1024 * 1024, 'x'))), 3);
}

TEST(GasPropertyFileTest, AFullDiskShowsAsAWriteFailure)
{
    // On Linux this device opens normally and refuses every write for lack of space. The text is
    // small enough to wait in the stream's buffer, so WriteText sees the failure only if it
    // flushes before it reports.
    std::ofstream full("/dev/full", std::ios::binary);
    ASSERT_TRUE(full.is_open());
    CGasCompressibilityTable t;
    ASSERT_EQ(Read(t, Version7()), 0);
    EXPECT_EQ(t.WriteText(full), 7);
    EXPECT_EQ(t.GetTextFileStatus(), 7);
}

} // namespace
