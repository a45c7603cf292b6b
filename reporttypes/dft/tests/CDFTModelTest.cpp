// Kernels: model files read (both header forms, and every way a file can be bad), a kernel
// matched to an isotherm against tools/dft_reference.py and the edge cases of the column scan,
// two kernels merged for the dual model, the volume kernel and the grid helpers.
#include "reporttypes/dft/tests/DFTReference.h"
#include "reporttypes/dft/tests/DFTTestSupport.h"

#include "reporttypes/dft/models/CDFTDualModel.h"
#include "reporttypes/dft/models/CDFTModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace {

// Builds kernels as bytes in memory, reads them through CDFTModel and checks what matching to an
// isotherm leaves in the model. Control runs in a fixed order: reading sets the status to 0 or 1,
// MatchIsotherm fills amounts, masks and first and last indices or sets 2, and only then can two
// matched models be merged into a CDFTDualModel. Amounts and masks are held against the arrays in
// dftref, while small hand-made kernels cover the edges. SlitKernel lets those kernels be written
// as pore volumes, which is the scale the column scan works on.
constexpr double kSlitFactor = 1e8 / 22414.0 / 1e4 * 2.0;

// The defaults give a valid pore-size slit header. Tests pass another category or geometry where
// the column scan or the volume kernel depends on it.
CDFTModelSpecBase Header(EDFTCategory category = eDFTPoreSize, EDFTGeometry geometry = eDFTSlit) {
    CDFTModelSpecBase header;
    header.Set(category, eDFTTypeDFT, geometry, 77.35, u"N2", u"Test model");
    header.m_label = u"label";
    header.m_description = u"description";
    return header;
}

CDFTModel ModelFrom(const std::string& bytes) {
    // The stream dies with this function, so the constructor has to read everything it needs
    // before it returns.
    std::istringstream in(bytes);
    return CDFTModel(in);
}

// A slit kernel whose pore-volume-basis values are `volume` (rows: pressures, columns: widths).
std::vector<std::vector<double>> SlitKernel(const std::vector<double>& widths, const std::vector<std::vector<double>>& volume) {
    // Inverts the slit volume formula, volume = kSlitFactor * kernel / width. The factor is about
    // 0.8923, so a volume of 1 at width 10 is stored as 10 / 0.8923, about 11.207, and
    // GetVolumeKernel turns it back into 1. Under a cylinder header the same stored value reads
    // back twice as large.
    std::vector<std::vector<double>> kernel = volume;
    for (auto& row : kernel)
        for (std::size_t c = 0; c < row.size(); ++c) row[c] *= widths[c] / kSlitFactor;
    return kernel;
}

template <class T, std::size_t N>
std::vector<double> Vec(const T (&values)[N]) {
    return std::vector<double>(std::begin(values), std::end(values));
}

// ---- Model files ----

TEST(CDFTModelFileTest, BothHeaderFormsReadFromAFile) {
    DFTTempFolder folder;
    // A model written with version 7 has to read like the others, although the stored model choice
    // refuses a version as low as 3. The two readers have different rules for unknown versions.
    for (std::uint8_t version : {1, 2, 7}) {
        const CStr path = folder.File("model" + std::to_string(version) + ".dft");
        ASSERT_TRUE(WriteDFTModelFile(path, version, Header(eDFTPoreSize, eDFTCylinder), 0.25, DFTVector({0.1, 0.5}),
                                      DFTVector({10.0, 20.0, 30.0}), DFTMatrix({{1, 2, 3}, {4, 5, 6}})));
        CDFTModel model(path);
        ASSERT_TRUE(model.IsValid()) << int(version);
        EXPECT_TRUE(model.GetHeader().m_headerRead);
        EXPECT_EQ(model.GetHeader().m_identifier, u"Test model");
        EXPECT_EQ(model.GetHeader().m_description, u"description");
        EXPECT_EQ(model.GetHeader().m_modelFile, path);
        // The argument 5 is past both the 2 rows and the 3 columns. A single model answers with
        // its header's geometry all the same.
        EXPECT_EQ(model.GetGeometry(5), eDFTCylinder);
        EXPECT_EQ(model.GetRhoMin(), 0.25);
        // Row first, then column: the last value of the second row.
        EXPECT_EQ(model.GetKernel()(1, 2), 6.0);
        EXPECT_EQ(model.GetAmounts().GetCount(), 2u);
        EXPECT_FALSE(model.IsDual());
    }
    // Version 1's fixed fields: 4 + 40 + 40 + 128 bytes after the 14 fixed ones.
    std::ifstream in(folder.path / "model1.dft", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // After the header come the 8-byte threshold, 2 pressures and 3 grid points, each list behind
    // a 4-byte count, and the kernel with two 4-byte counts and 6 values. The sum is 339 bytes.
    EXPECT_EQ(bytes.size(), 1u + 14 + 212 + 8 + (4 + 16) + (4 + 24) + (8 + 48));
}

TEST(CDFTModelFileTest, BadFilesGiveStatusOne) {
    // The version byte stands in front of the header proper, and 0.5 behind it is the threshold.
    // Every case below that gets past the header starts from these bytes.
    const std::string header = DFTBytes().Byte(2).Raw([] {
        std::ostringstream out;
        Header().Write(out, 2);
        return out.str();
    }()).Put(0.5).Str();
    const auto pressures = [](std::uint32_t n) {
        DFTBytes b;
        b.Put(n);
        for (std::uint32_t i = 0; i < n; ++i) b.Put(0.01 * (i + 1));
        return b.Str();
    };
    const std::string grid2 = DFTBytes().Doubles({10.0, 20.0}).Str();
    // Writes the row count, the column count and then that many ones, so a case can make the
    // kernel's shape disagree with the lists before it.
    const auto kernel = [](std::uint32_t rows, std::uint32_t columns) {
        DFTBytes b;
        b.Put(rows).Put(columns);
        for (std::uint32_t i = 0; i < rows * columns; ++i) b.Put(1.0);
        return b.Str();
    };
    // Sizes must agree with each other and with the bytes that are left. Pressures, grid and
    // kernel of the 30-row file take 244 + 20 + 488 = 752 bytes, so a cut at 700 loses kernel
    // values. Rows with no columns need no data at all, so their count has to be limited
    // separately from rows * columns. And 536,870,912 columns of 8 bytes make 2^32, which would
    // wrap to 0 in a 32-bit byte count.
    const struct {
        const char* why;
        std::string bytes;
        std::int32_t status;
    } cases[] = {
        {"consistent", header + pressures(30) + grid2 + kernel(30, 2), 0},
        {"trailing bytes are ignored", header + pressures(30) + grid2 + kernel(30, 2) + "garbage", 0},
        {"30 pressures, 29 rows", header + pressures(30) + grid2 + kernel(29, 2), 1},
        {"3 grid points, 2 columns", header + pressures(2) + DFTBytes().Doubles({1, 2, 3}).Str() + kernel(2, 2), 1},
        {"kernel cut short", (header + pressures(30) + grid2 + kernel(30, 2)).substr(0, 700), 1},
        {"pressure count past the bytes", header + DFTBytes().Put<std::uint32_t>(9'999'999).Put(0.1).Str(), 1},
        {"pressure count past the cap", header + DFTBytes().Put<std::uint32_t>(10'000'001).Str(), 1},
        {"rows past the bytes", header + pressures(2) + grid2 + DFTBytes().Put<std::uint32_t>(300'000'000).Put<std::uint32_t>(2).Str(), 1},
        {"empty rows past the bytes", header + pressures(0) + DFTBytes().Doubles({}).Put<std::uint32_t>(300'000'000).Put<std::uint32_t>(0).Str(), 1},
        {"columns past the cap", header + pressures(1) + grid2 + DFTBytes().Put<std::uint32_t>(1).Put<std::uint32_t>(536'870'912).Str(), 1},
        {"header cut short", header.substr(0, 20), 1},
        {"empty file", "", 1},
    };
    for (const auto& c : cases) {
        // A bad file shows itself through the status and not through an exception, so every case
        // can be read the same way.
        const CDFTModel model = ModelFrom(c.bytes);
        EXPECT_EQ(model.GetStatus(), c.status) << c.why;
        EXPECT_EQ(model.IsValid(), c.status == 0) << c.why;
        // Nothing of a claimed size was made.
        EXPECT_LE(model.GetKernel().GetRowCount(), 30u) << c.why;
        EXPECT_LE(model.GetPressures().GetCount(), 30u) << c.why;
    }
    // Twenty bytes are the version, the 14 fixed bytes and 5 bytes of the first text. The header
    // flag must stay false when the texts are incomplete.
    const CDFTModel truncatedHeader = ModelFrom(header.substr(0, 20));
    EXPECT_FALSE(truncatedHeader.GetHeader().m_headerRead);
}

TEST(CDFTModelFileTest, MissingFileGivesStatusOneAndIsNeverMatched) {
    DFTTempFolder folder;
    CDFTModel missing(folder.File("absent.dft"));
    EXPECT_EQ(missing.GetStatus(), 1);
    EXPECT_FALSE(missing.GetHeader().m_headerRead);
    // Matching an unread model returns the read status 1 and not 2, so a caller can tell a bad
    // file from an unsuitable isotherm.
    EXPECT_EQ(missing.MatchIsotherm({0.1, 0.2}, {1.0, 2.0}), 1);
    CDFTModel unnamed(CStr{});
    EXPECT_EQ(unnamed.GetStatus(), 1);
}

// ---- Matching ----

class CDFTMatchTest : public ::testing::Test {
protected:
    static CDFTModel ReferenceModel(EDFTCategory category, const double* kernel, const std::vector<double>& grid,
                                    double rhoMin) {
        const std::vector<double> pressures = Vec(dftref::kKernelPressures);
        std::vector<std::vector<double>> rows(pressures.size());
        // The reference kernel is one flat array, row after row. Row r covers the values from r *
        // grid.size() up to, but not including, (r + 1) * grid.size().
        for (std::size_t r = 0; r < rows.size(); ++r) rows[r].assign(kernel + r * grid.size(), kernel + (r + 1) * grid.size());
        return ModelFrom(DFTModelBytes(2, Header(category), rhoMin, pressures, grid, rows));
    }
    // Applies three levels of strictness. Rows outside the mask must be exactly 0, rows flagged as
    // comparable agree to 1e-9 of the expected amount, and the remaining rows only to 1 percent.
    // The tolerances are relative, so small amounts are not let off lightly.
    static void ExpectReferenceAmounts(const CDFTModel& model) {
        for (std::size_t i = 0; i < std::size(dftref::kMatchedAmounts); ++i) {
            const double expected = dftref::kMatchedAmounts[i];
            if (dftref::kRowMask[i] == 0) {
                EXPECT_EQ(model.GetAmounts()[i], 0.0) << i;
            } else if (dftref::kAkimaComparable[i] != 0) {
                EXPECT_NEAR(model.GetAmounts()[i], expected, 1e-9 * expected) << i;
            } else {
                EXPECT_NEAR(model.GetAmounts()[i], expected, 1e-2 * expected) << i;
            }
        }
    }
    const std::vector<double> measuredP = Vec(dftref::kMeasuredP);
    const std::vector<double> measuredQ = Vec(dftref::kMeasuredQ);
};

TEST_F(CDFTMatchTest, KelvinKernelMatchesTheReference) {
    CDFTModel model = ReferenceModel(eDFTPoreSize, dftref::kKelvinKernel, Vec(dftref::kWidths), dftref::kRhoMin);
    ASSERT_TRUE(model.IsValid());
    // Masks, amounts and the first and last indices describe the latest match, so nothing below
    // can be checked before this call has succeeded.
    ASSERT_EQ(model.MatchIsotherm(measuredP, measuredQ), 0);
    ExpectReferenceAmounts(model);
    EXPECT_EQ(model.GetRowMask(), std::vector<unsigned char>(std::begin(dftref::kRowMask), std::end(dftref::kRowMask)));
    EXPECT_EQ(model.GetFirstRow(), std::uint32_t(dftref::kFirstRow));
    EXPECT_EQ(model.GetLastRow(), std::uint32_t(dftref::kLastRow));
    // Both ends belong to the range, hence the added 1.
    EXPECT_EQ(model.GetRowCount(), std::uint32_t(dftref::kLastRow - dftref::kFirstRow + 1));
    EXPECT_EQ(model.GetFirstColumn(), dftref::kFirstColumn);
    EXPECT_EQ(model.GetLastColumn(), dftref::kLastColumn);
    EXPECT_EQ(model.GetColumnMask(),
              std::vector<unsigned char>(std::begin(dftref::kColumnMask), std::end(dftref::kColumnMask)));
    EXPECT_EQ(model.GetUsedColumns(), std::uint32_t(dftref::kUsedColumns));
    // Rows below 0.01 and above 0.9 are out; the first row is the first at or above 0.01.
    EXPECT_LT(model.GetPressures()[model.GetFirstRow() - 1], 0.01);
    EXPECT_GE(model.GetPressures()[model.GetFirstRow()], 0.01);
    EXPECT_GT(model.GetPressures()[model.GetLastRow() + 1], 0.9);
}

// A surface-energy kernel takes every column, whatever its threshold says.
TEST_F(CDFTMatchTest, LangmuirSurfaceEnergyKernelTakesEveryColumn) {
    const std::vector<double> energies = Vec(dftref::kEnergies);
    CDFTModel model = ReferenceModel(eDFTSurfaceEnergy, dftref::kLangmuirKernel, energies, 1e30);
    ASSERT_EQ(model.MatchIsotherm(measuredP, measuredQ), 0);
    ExpectReferenceAmounts(model);
    EXPECT_EQ(model.GetColumnMask(), std::vector<unsigned char>(energies.size(), 1));
    EXPECT_EQ(model.GetFirstColumn(), 0);
    EXPECT_EQ(model.GetLastColumn(), int(energies.size() - 1));
    EXPECT_EQ(model.GetUsedColumns(), energies.size());
    // There is no pore volume on an energy grid, so the volume kernel is 0 even for a row and
    // column that exist.
    EXPECT_EQ(model.GetVolumeKernel(20, 3), 0.0);
}

TEST_F(CDFTMatchTest, RowsAtTheMeasuredEndsAreInside) {
    CDFTModel model = ModelFrom(DFTModelBytes(2, Header(), 0.5, {0.005, 0.01, 0.5, 0.9, 0.95}, {5.0, 50.0, 500.0},
                                              SlitKernel({5.0, 50.0, 500.0}, {{1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 1}})));
    // The measured range is closed at both ends: kernel rows at exactly 0.01 and 0.9 take part and
    // receive the measured 10 and 30 unchanged. Rows at 0.005 and 0.95 lie outside and keep an
    // amount of 0.
    ASSERT_EQ(model.MatchIsotherm({0.01, 0.3, 0.9}, {10.0, 20.0, 30.0}), 0);
    EXPECT_EQ(model.GetRowMask(), (std::vector<unsigned char>{0, 1, 1, 1, 0}));
    EXPECT_EQ(model.GetAmounts()[1], 10.0);
    EXPECT_EQ(model.GetAmounts()[3], 30.0);
    EXPECT_EQ(model.GetAmounts()[4], 0.0);
}

TEST_F(CDFTMatchTest, ColumnScanEdgeCases) {
    const std::vector<double> w3 = {5.0, 10.0, 20.0};
    std::vector<double> w10;
    for (int j = 0; j < 10; ++j) w10.push_back(4.0 * (j + 1));
    // Volumes of 1 and 0 lie on either side of the threshold 0.5. Passing -1 for last leaves the
    // whole row empty.
    const auto filledUpTo = [](std::size_t n, int last) {
        std::vector<double> row(n, 0.0);
        for (int j = 0; j <= last; ++j) row[j] = 1.0;
        return row;
    };
    // The column mask is wider than the range from first to last. In the second case the last
    // column is 4, yet 5 and 6 also take part, and so does column 9, the end of the grid. With
    // three columns the same widening covers the whole grid even when the last column is 1.
    const struct {
        const char* why;
        std::vector<double> widths;
        std::vector<std::vector<double>> volume;  // rows at 0.01 and 0.9
        std::int32_t status, first, last;
        std::vector<unsigned char> mask;
    } cases[] = {
        // Nothing filled even at the top: the scan leaves 0 and 0, and the last column moves up.
        {"0/0 becomes 0/1", w3, {{0, 0, 0}, {0, 0, 0}}, 0, 0, 1, {1, 1, 1}},
        // Filled up to column 4 at the top: columns to 6 and the last one take part.
        {"last 4 of 10", w10, {filledUpTo(10, -1), filledUpTo(10, 4)}, 0, 0, 4, {1, 1, 1, 1, 1, 1, 1, 0, 0, 1}},
        // Filled from the start, but the isotherm reaches the kernel's first pressure: every
        // column stays in.
        {"all filled", w3, {{1, 1, 1}, {1, 1, 1}}, 0, 0, 2, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        // The isotherm starts at the kernel's first pressure, so the first column stays 0.
        CDFTModel model = ModelFrom(DFTModelBytes(2, Header(), 0.5, {0.01, 0.9}, c.widths, SlitKernel(c.widths, c.volume)));
        EXPECT_EQ(model.MatchIsotherm({0.01, 0.9}, {1.0, 2.0}), c.status) << c.why;
        EXPECT_EQ(model.GetStatus(), c.status) << c.why;
        EXPECT_EQ(model.GetFirstColumn(), c.first) << c.why;
        EXPECT_EQ(model.GetLastColumn(), c.last) << c.why;
        EXPECT_EQ(model.GetColumnMask(), c.mask) << c.why;
    }
    CDFTModel tenColumns = ModelFrom(DFTModelBytes(2, Header(), 0.5, {0.01, 0.9}, w10, SlitKernel(w10, {filledUpTo(10, -1), filledUpTo(10, 4)})));
    ASSERT_EQ(tenColumns.MatchIsotherm({0.01, 0.9}, {1.0, 2.0}), 0);
    // Columns 0 to 6 are seven, and column 9 makes eight. The count follows the mask, not the last
    // column 4.
    EXPECT_EQ(tenColumns.GetUsedColumns(), 8u);
}

TEST_F(CDFTMatchTest, IsothermsThatCannotBeFitted) {
    const std::vector<double> w = {5.0, 10.0, 20.0};
    // Each attempt gets a new model, because a match writes its status into the model and a failed
    // one would affect the next.
    const auto fresh = [&w] {
        return ModelFrom(DFTModelBytes(2, Header(), 0.5, {0.1, 0.5}, w, SlitKernel(w, {{0, 0, 0}, {1, 1, 0}})));
    };
    CDFTModel noPoints = fresh();
    EXPECT_EQ(noPoints.MatchIsotherm({}, {}), 2);
    EXPECT_EQ(noPoints.GetStatus(), 2);
    CDFTModel outside = fresh();
    // The isotherm begins at 0.6, above the kernel's highest pressure 0.5, so no row is inside the
    // measured range.
    EXPECT_EQ(outside.MatchIsotherm({0.6, 0.8}, {1.0, 2.0}), 2);
    // Every pore filled at the lowest measured pressure, above the kernel's first row: nothing
    // left to resolve.
    CDFTModel allFilled = ModelFrom(DFTModelBytes(2, Header(), 0.5, {0.005, 0.01, 0.9}, w, SlitKernel(w, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}})));
    EXPECT_EQ(allFilled.MatchIsotherm({0.01, 0.9}, {1.0, 2.0}), 2);
    // The first column has moved past the grid: 3 with columns 0 to 2 means an empty range. This
    // differs from the "all filled" case of the column scan, where the first matched row is row 0
    // and the first column therefore stays 0.
    EXPECT_EQ(allFilled.GetFirstColumn(), 3);
    // A kernel without columns (its empty row charged a trailing byte).
    CDFTModel noGrid = ModelFrom(DFTModelBytes(2, Header(), 0.5, {0.1}, {}, {{}}) + "x");
    // Reading accepts a kernel with no columns as consistent; it is the match that refuses it with
    // 2.
    ASSERT_TRUE(noGrid.IsValid());
    EXPECT_EQ(noGrid.MatchIsotherm({0.05, 0.2}, {1.0, 2.0}), 2);
}

// ---- The volume kernel ----

TEST(CDFTModelVolumeTest, VolumeKernelBySlitCylinderAndSurfaceEnergy) {
    // A stored 1.0 at width 20 gives 0.8923 / 20 = 0.044615 for a slit. A cylinder of the same
    // width gives twice that, and a surface-energy kernel gives 0.
    const struct {
        EDFTCategory category;
        EDFTGeometry geometry;
        double expected;
    } cases[] = {{eDFTPoreSize, eDFTSlit, 0.044615}, {eDFTPoreSize, eDFTCylinder, 0.089230}, {eDFTSurfaceEnergy, eDFTSlit, 0.0}};
    for (const auto& c : cases) {
        const CDFTModel model = ModelFrom(DFTModelBytes(2, Header(c.category, c.geometry), 0.5, {0.1}, {20.0}, {{1.0}}));
        EXPECT_NEAR(model.GetVolumeKernel(0, 0), c.expected, 5e-7) << c.geometry;
        // The kernel has one row and one column, so index 1 is out of range either way. Such an
        // index yields 0 and reads nothing.
        EXPECT_EQ(model.GetVolumeKernel(1, 0), 0.0);
        EXPECT_EQ(model.GetVolumeKernel(0, 1), 0.0);
    }
}

// ---- Merging ----

TEST(CDFTDualModelTest, GridsMergeMutuallyNearestPoints) {
    // Two points merge into their midpoint only if each is the other's nearest: 3 and 3.1 become
    // 3.05. In the fourth case 4.2 has 3 as its nearest point, but 3 is nearer to 3.2, so 4.2
    // stays alone. The masks have one entry per merged point and tell which grid contributed to
    // it; the third case swaps the grids of the second, and the masks swap with them. One empty
    // grid empties all results.
    const struct {
        std::vector<double> g1, g2, merged;
        std::vector<unsigned char> m1, m2;
    } cases[] = {
        {{2, 3, 4}, {2.1, 3.1, 4.1}, {2.05, 3.05, 4.05}, {1, 1, 1}, {1, 1, 1}},
        {{1, 2, 3, 4}, {3.1, 4.1}, {1, 2, 3.05, 4.05}, {1, 1, 1, 1}, {0, 0, 1, 1}},
        {{3.1, 4.1}, {1, 2, 3, 4}, {1, 2, 3.05, 4.05}, {0, 0, 1, 1}, {1, 1, 1, 1}},
        {{2, 3}, {2.2, 3.2, 4.2, 5.2}, {2.1, 3.1, 4.2, 5.2}, {1, 1, 0, 0}, {1, 1, 1, 1}},
        {{}, {1, 2}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        CNumVector<double> merged;
        std::vector<unsigned char> m1, m2;
        CDFTDualModel::MergeWidthGrids(DFTVector(c.g1), DFTVector(c.g2), merged, m1, m2);
        ASSERT_EQ(merged.GetCount(), c.merged.size());
        for (std::size_t k = 0; k < c.merged.size(); ++k) EXPECT_NEAR(merged[k], c.merged[k], 1e-12) << k;
        EXPECT_EQ(m1, c.m1);
        EXPECT_EQ(m2, c.m2);
    }
    CNumVector<double> spread;
    // The n-th value goes to the n-th set place of the mask, and the other places become 0.
    CDFTDualModel::ExpandRowToMergedGrid(DFTVector({7, 8}), {0, 1, 0, 1}, spread);
    EXPECT_EQ(std::vector<double>(spread.begin(), spread.end()), (std::vector<double>{0, 7, 0, 8}));
    // Member 1 is the second set place, index 3. A member beyond the set places gives the last
    // index of the mask, set or not: the third call returns 3 although the last set place is 2.
    EXPECT_EQ(CDFTDualModel::MergedIndexOfMember({0, 1, 0, 1}, 1), 3);
    EXPECT_EQ(CDFTDualModel::MergedIndexOfMember({0, 1, 0, 1}, 2), 3);
    EXPECT_EQ(CDFTDualModel::MergedIndexOfMember({1, 0, 1, 0}, 5), 3);
}

TEST(CDFTDualModelTest, DualKernelTakesTheMeasuredRowsOfBothSpreadOverTheMergedGrid) {
    // First: widths 1..4 slit, rows at 0.01, 0.1, 0.5, 0.99 (the last one unmeasured).
    const std::vector<double> w1 = {1, 2, 3, 4};
    CDFTModel first = ModelFrom(DFTModelBytes(2, Header(eDFTPoreSize, eDFTCylinder), 0.5, {0.01, 0.1, 0.5, 0.99}, w1,
                                              SlitKernel(w1, {{0.6, 0, 0, 0}, {1, 0.6, 0, 0}, {1, 1, 0.6, 0}, {1, 1, 1, 1}})));
    const std::vector<double> w2 = {3.1, 4.1};
    CDFTModel second = ModelFrom(DFTModelBytes(2, Header(), 0.5, {0.2, 0.4, 0.8}, w2,
                                               SlitKernel(w2, {{0.2, 0}, {0.7, 0.3}, {1, 1}})));
    // Both matches must come before the merge, since the dual model takes over only measured rows.
    // Here the first kernel keeps its rows 0 to 2, and the second keeps rows 1 and 2, as 0.2 lies
    // below its isotherm's start at 0.3.
    ASSERT_EQ(first.MatchIsotherm({0.01, 0.6}, {1.0, 6.0}), 0);
    ASSERT_EQ(second.MatchIsotherm({0.3, 0.9}, {3.0, 9.0}), 0);
    ASSERT_EQ(first.GetLastColumn(), 2);
    ASSERT_EQ(second.GetFirstColumn(), 0);

    const CDFTDualModel dual(&first, &second);
    ASSERT_TRUE(dual.IsValid());
    EXPECT_TRUE(dual.IsDual());
    EXPECT_EQ(dual.GetCategory(), 0);
    // The headers differ, cylinder and slit, and the dual model reports the first one's geometry.
    EXPECT_EQ(dual.GetGeometry(3), eDFTCylinder);
    EXPECT_EQ(dual.GetFirstModelRows(), 3u);
    // The second kernel's rows follow the first's without sorting, so the pressure drops from 0.5
    // to 0.4 at row 3. GetFirstModelRows marks that border; code that walks the rows must not
    // expect rising pressures across it.
    EXPECT_EQ(std::vector<double>(dual.GetPressures().begin(), dual.GetPressures().end()),
              (std::vector<double>{0.01, 0.1, 0.5, 0.4, 0.8}));
    EXPECT_EQ(dual.GetAmounts()[0], 1.0);
    EXPECT_EQ(dual.GetAmounts()[3], second.GetAmounts()[1]);
    ASSERT_EQ(dual.GetKernel().GetColumnCount(), 4u);
    EXPECT_EQ(dual.GetKernel()(1, 1), first.GetKernel()(1, 1));
    // Row 3 is the second kernel's row 1. That kernel has no widths near 1 and 2, so merged
    // columns 0 and 1 are 0, and its own columns 0 and 1 land in 2 and 3.
    EXPECT_EQ(dual.GetKernel()(3, 0), 0.0);
    EXPECT_EQ(dual.GetKernel()(3, 1), 0.0);
    EXPECT_EQ(dual.GetKernel()(3, 2), second.GetKernel()(1, 0));
    EXPECT_EQ(dual.GetKernel()(4, 3), second.GetKernel()(2, 1));
    EXPECT_EQ(dual.GetRowMask(), std::vector<unsigned char>(5, 1));
    EXPECT_EQ(dual.GetFirstRow(), 0u);
    EXPECT_EQ(dual.GetLastRow(), 4u);
    // First kernel's columns 0..2 and the second's 0..1 (merged 2..3).
    EXPECT_EQ(dual.GetFirstColumn(), 0);
    // The last column is the larger of the two kernels' ends in merged numbering. The second
    // kernel's column 1 becomes 3 there, which beats the first's 2.
    EXPECT_EQ(dual.GetLastColumn(), std::max(2, CDFTDualModel::MergedIndexOfMember({0, 0, 1, 1}, second.GetLastColumn())));
    EXPECT_EQ(dual.GetUsedColumns(), 4u);

    // Taken over into the first model, as the calculation does.
    first.Assign(dual);
    EXPECT_EQ(first.GetFirstModelRows(), 3u);
    EXPECT_EQ(first.GetKernel().GetRowCount(), 5u);
    EXPECT_TRUE(first.IsValid());
    EXPECT_EQ(first.GetHeader().m_geometry, eDFTCylinder);
}

TEST(CDFTDualModelTest, MissingKernelAndUnmergeableGrids) {
    // Null kernels are reported as error 1 by the constructor, which leaves an invalid model to be
    // asked about it.
    const CDFTDualModel missing(nullptr, nullptr);
    EXPECT_EQ(missing.GetError(), 1);
    EXPECT_FALSE(missing.IsValid());
    // Descending grids whose first points each lie in the other: no grid starts the walk.
    const std::vector<double> g1 = {2.0, 1.0};
    const std::vector<double> g2 = {1.05, 2.1};
    // Surface-energy headers make every column take part, so both matches succeed and the failure
    // can only come from the grids.
    CDFTModel a = ModelFrom(DFTModelBytes(2, Header(eDFTSurfaceEnergy), 0.5, {0.1}, g1, {{1, 1}}));
    CDFTModel b = ModelFrom(DFTModelBytes(2, Header(eDFTSurfaceEnergy), 0.5, {0.1}, g2, {{1, 1}}));
    ASSERT_EQ(a.MatchIsotherm({0.05, 0.2}, {1, 2}), 0);
    ASSERT_EQ(b.MatchIsotherm({0.05, 0.2}, {1, 2}), 0);
    // Error 2 keeps grids that cannot be merged apart from a kernel that is missing.
    EXPECT_EQ(CDFTDualModel(&a, &b).GetError(), 2);
}

// ---- Grid helpers ----

TEST(DFTGridHelpersTest, LogGridStepAndRoughnessMatchNumpy) {
    const CNumVector<double> grid = DFTVector(Vec(dftref::kHelperGrid));
    // The step tolerance is absolute, whereas the roughness below is compared relative to its own
    // size.
    for (std::uint32_t i = 0; i < grid.GetCount(); ++i) EXPECT_NEAR(LogGridStep(grid, i), dftref::kLogGridSteps[i], 1e-15) << i;
    EXPECT_NEAR(DistributionRoughness(grid, DFTVector(Vec(dftref::kHelperValues))), dftref::kRoughness, 1e-12 * dftref::kRoughness);
}

TEST(DFTGridHelpersTest, DegenerateInputs) {
    EXPECT_EQ(LogGridStep(DFTVector({}), 0), 1.0);
    EXPECT_EQ(LogGridStep(DFTVector({5.0}), 0), 1.0);  // one point: no neighbour to read
    // An index past the last point gives the neutral step 1.0, as the empty grid does.
    EXPECT_EQ(LogGridStep(DFTVector({1.0, 2.0}), 2), 1.0);
    // A grid value of 0 or below has no logarithm, so the step falls back to a tiny positive
    // number: 1e-9 at an end of the grid, and half of it, 5e-10, at the interior point of the next
    // check.
    EXPECT_EQ(LogGridStep(DFTVector({2.0, 0.0}), 0), 1e-9);
    EXPECT_EQ(LogGridStep(DFTVector({-1.0, 2.0, 3.0}), 1), 5e-10);
    EXPECT_EQ(DistributionRoughness(DFTVector({1.0, 2.0}), DFTVector({1.0, 1.0})), 0.0);  // no interior point
    // Three grid points against two values: a length mismatch gives 0 and no partial result.
    EXPECT_EQ(DistributionRoughness(DFTVector({1.0, 2.0, 3.0}), DFTVector({1.0, 1.0})), 0.0);
    // The interior value is 0, and the result must still be a finite number.
    EXPECT_TRUE(std::isfinite(DistributionRoughness(DFTVector({1.0, 2.0, 4.0}), DFTVector({1.0, 0.0, 1.0}))));
    EXPECT_EQ(DotProduct(DFTVector({1, 2, 3}), DFTVector({4, 5, 6})), 32.0);
    // Vectors of unequal length give 1.0, not the partial sum 4 + 10 = 14. A caller cannot tell
    // this from a real product of 1, so lengths have to be checked beforehand where that matters.
    EXPECT_EQ(DotProduct(DFTVector({1, 2, 3}), DFTVector({4, 5})), 1.0);
}

} // namespace
