/*
 * Checks the container that pairs a gas compressibility table with a 16-bit flag, and the code
 * that loads it from file sections. Two layouts are covered: the container's own stream form, and
 * the older one, where a body holds axes, columns and flag and up to nine segments split the Z
 * grid by rows. Segment 0 carries the grid's dimensions, so it is read before the others. Damaged
 * input is judged by the return value and by the state left behind.
 */
#include "adsorptive/CCompressibilityData.h"
#include "adsorptive/CCompressibilityDataContainer.h"

#include "adsorptive/tests/AdsorptiveBytes.h"
#include "datafiles/tests/DataObjectFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string TableBytes(const CGasCompressibilityTable& table)
{
    std::ostringstream out;
    table.Write(out);
    return out.str();
}

CGasCompressibilityTable SmallTable()
{
    CGasCompressibilityTable t;
    t.pressures = CNumVector<double>(2, std::initializer_list<double>{10, 100}.begin());
    t.temperatures = CNumVector<double>(3, std::initializer_list<double>{77, 87, 273}.begin());
    t.z.Resize(2, 3);
    for (std::uint32_t r = 0; r < 2; ++r)
        for (std::uint32_t c = 0; c < 3; ++c) t.z(r, c) = 1.0 - 0.001 * (r + 1) * (c + 1);
    // Reset sizes the columns to the temperature count, so it has to run after the temperatures
    // are set and before Psat[0] is written. A later Reset would zero the column again; the grid
    // is kept.
    t.Reset();
    t.columns[CGasCompressibilityTable::Psat][0] = 760;
    t.criticalTemperature = 126.2;
    return t;
}

// Cell (3, 1) holds 301, so with fewer than 100 columns a value tells which row and column it came
// from.
CNumMatrix Grid(std::uint32_t rows, std::uint32_t columns)
{
    CNumMatrix g(rows, columns);
    for (std::uint32_t r = 0; r < rows; ++r)
        for (std::uint32_t c = 0; c < columns; ++c) g(r, c) = r * 100.0 + c;
    return g;
}

TEST(CCompressibilityDataContainerTest, StreamFormRoundTripsAndAFreshOneIsPinned)
{
    CCompressibilityDataContainer fresh;
    std::ostringstream out;
    ASSERT_TRUE(fresh.WriteToStream(out));
    // Version byte, the table's 113 bytes of constants and empty arrays, the flag.
    EXPECT_EQ(out.str().size(), 116u);
    EXPECT_EQ(out.str().front(), 1);
    // The flag starts at 1 + 113 = 114. Without the explicit length the literal would end at its
    // first null character.
    EXPECT_EQ(out.str().substr(114), std::string("\0\0", 2));

    CCompressibilityDataContainer filled;
    filled.GetTable() = SmallTable();
    filled.SetFlag(-2);
    std::ostringstream written;
    ASSERT_TRUE(filled.WriteToStream(written));
    CCompressibilityDataContainer read;
    std::istringstream in(written.str());
    ASSERT_TRUE(read.ReadFromStream(in));
    EXPECT_EQ(TableBytes(read.GetTable()), TableBytes(filled.GetTable()));
    EXPECT_EQ(read.GetFlag(), -2);

    // A second version, or a body cut short, leaves a reset container.
    for (std::string bytes : {std::string(1, '\2') + written.str().substr(1), written.str().substr(0, 60)}) {
        // Starts out filled, so contents that survive a failed read would show. The 60-byte body
        // holds the container's version byte and 59 of the 81 bytes that precede the table's axes.
        CCompressibilityDataContainer c = filled;
        std::istringstream bad(bytes);
        EXPECT_FALSE(c.ReadFromStream(bad));
        EXPECT_TRUE(c.GetTable().IsEmpty());
        EXPECT_EQ(c.GetFlag(), 0);
    }
}

TEST(CCompressibilityDataTest, LegacyBodiesOfEveryVersion)
{
    struct Case {
        std::uint8_t version;
        std::string bytes;
        bool good;
        bool columns;
        std::int16_t flag;
    };
    const AdsorptiveBytes axes = std::move(AdsorptiveBytes().array({10, 100}).array({77, 87}));
    const AdsorptiveBytes columns = std::move(AdsorptiveBytes().array({700, 800}).array({1e-5, 2e-5}).array({34.7, 35}));
    // From version 3 on, three columns follow the axes. Version 4 stores the flag as one byte
    // reduced to 0 or 1, so 7 gives 1; versions 5 and 6 keep a signed 16-bit value such as 3 or
    // -1. Where version 6 has one byte instead of two, the read fails with the columns already
    // filled and the flag at 0.
    const Case cases[] = {
        {1, AdsorptiveBytes().raw(axes.data).data, true, false, 0},
        {2, AdsorptiveBytes().text(u"N2 data").raw(axes.data).data, true, false, 0},
        {2, AdsorptiveBytes().legacyText("N2").raw(axes.data).data, true, false, 0},
        // Without its text a version-2 section is read as version 3.
        {2, AdsorptiveBytes().raw(axes.data).raw(columns.data).data, true, true, 0},
        {3, AdsorptiveBytes().text(u"x").raw(axes.data).raw(columns.data).data, true, true, 0},
        {4, AdsorptiveBytes().text(u"x").raw(axes.data).raw(columns.data).u8(7).data, true, true, 1},
        {4, AdsorptiveBytes().text(u"x").raw(axes.data).raw(columns.data).u8(0).data, true, true, 0},
        {5, AdsorptiveBytes().text(u"x").raw(axes.data).raw(columns.data).i16(3).data, true, true, 3},
        {6, AdsorptiveBytes().text(u"x").raw(axes.data).raw(columns.data).i16(-1).data, true, true, -1},
        {6, AdsorptiveBytes().text(u"x").raw(axes.data).raw(columns.data).u8(1).data, false, true, 0},
        {3, AdsorptiveBytes().text(u"x").array({10}).data, false, false, 0},
    };
    for (const Case& c : cases) {
        CCompressibilityDataContainer target;
        // No case expects 9, so a body without a flag must bring it back to 0 rather than leave it
        // alone.
        target.SetFlag(9);
        std::istringstream in(c.bytes);
        EXPECT_EQ(CCompressibilityData::ReadBody(in, c.version, target), c.good) << int(c.version) << " " << c.bytes.size();
        const auto& t = target.GetTable();
        if (c.good) {
            EXPECT_EQ(t.pressures.GetCount(), 2u);
            EXPECT_EQ(t.temperatures.GetCount(), 2u);
        }
        // The count is tested first because a failed read can leave the column too short for
        // element 1.
        EXPECT_EQ(t.columns[CGasCompressibilityTable::Psat].GetCount() == 2 && t.columns[CGasCompressibilityTable::Psat][1] == 800,
                  c.columns)
            << int(c.version);
        if (c.good) {
            EXPECT_EQ(t.columns[CGasCompressibilityTable::Psub].GetCount(), 2u);
            EXPECT_EQ(t.columns[CGasCompressibilityTable::Psub][1], 0.0);
        }
        EXPECT_EQ(target.GetFlag(), c.flag) << int(c.version);
    }
}

TEST(CCompressibilityDataTest, SegmentsSplitTheGridInNinthsAndReadBack)
{
    const CNumMatrix grid = Grid(20, 3);
    CNumMatrix read;
    std::uint64_t total = 0;
    for (int i = 0; i < CCompressibilityData::kSegmentCount; ++i) {
        std::ostringstream out;
        ASSERT_TRUE(CCompressibilityData::WriteSegmentBody(out, i, grid));
        // Segment 0 begins with the grid's row and column counts, 16 bits each; skipping those 4
        // bytes leaves the header that the other segments start with.
        std::istringstream header(out.str().substr(i == 0 ? 4 : 0));
        std::uint16_t count = 0, first = 0;
        ReadLE(header, count);
        ReadLE(header, first);
        // 20 rows over 9 segments give 20 / 9 = 2 rows apiece, and the last takes what remains: 20
        // - 8 * 2 = 4, from row 16.
        EXPECT_EQ(count, i < 8 ? 2 : 4) << i;
        EXPECT_EQ(first, i * 2) << i;
        total += out.str().size();
        std::istringstream in(out.str());
        // The last argument bounds the size the grid may claim. 480 is exactly the bytes of 20 * 3
        // doubles and must still be accepted.
        EXPECT_TRUE(CCompressibilityData::ReadSegmentBody(in, i, read, 20 * 3 * 8)) << i;
    }
    ASSERT_EQ(read.GetRowCount(), 20u);
    ASSERT_EQ(read.GetColumnCount(), 3u);
    for (std::uint32_t r = 0; r < 20; ++r) EXPECT_EQ(read(r, 2), r * 100.0 + 2);
    // Dimensions, nine headers, and 20 rows that store a 4-byte count before their 3 doubles: 4 +
    // 36 + 560 = 600.
    EXPECT_EQ(total, 4u + 9 * 4 + 20 * (4 + 3 * 8));
}

TEST(CCompressibilityDataTest, DamagedSegmentsFailWithoutSizingTheGrid)
{
    struct Case {
        const char* what;
        int index;
        std::string bytes;
    };
    // The first case claims 65535 * 65535 doubles, about 34 GB, against a limit of 4096 bytes, so
    // it must fail before the grid is resized. In the second, 2 rows from row 3 would reach row 4,
    // but the grid ends at row 3. The last announces 2 doubles and supplies one.
    const Case cases[] = {
        {"a grid larger than the sections hold", 0, AdsorptiveBytes().u16(65535).u16(65535).u16(0).u16(0).data},
        {"rows past the grid", 1, AdsorptiveBytes().u16(2).u16(3).array({1, 2}).array({1, 2}).data},
        {"a row shorter than the grid is wide", 1, AdsorptiveBytes().u16(1).u16(0).array({1}).data},
        {"a row cut short", 1, AdsorptiveBytes().u16(1).u16(0).u32(2).f64(1).data},
    };
    for (const Case& c : cases) {
        CNumMatrix grid = Grid(4, 2);
        std::istringstream in(c.bytes);
        EXPECT_FALSE(CCompressibilityData::ReadSegmentBody(in, c.index, grid, 4096)) << c.what;
        EXPECT_EQ(grid.GetRowCount(), 4u) << c.what;
        EXPECT_EQ(grid(0, 1), 1.0) << c.what;
    }
}

class CCompressibilityDataFileTest : public DataObjectTest {};

TEST_F(CCompressibilityDataFileTest, FileWithOnlyFourSegmentsLoads)
{
    const CNumMatrix grid = Grid(9, 2);
    const auto path = dir / "old.ADP";
    {
        // Declared in an inner block so that this file object is gone before the same path is
        // opened exclusively below.
        CSubsetFile f(Spec(path), Key(path), 2);
        RawSection own(1090, AdsorptiveBytes().u8(6).text(u"N2").array({1, 2, 3, 4, 5, 6, 7, 8, 9}).array({77, 87}).array({700, 800})
                                 .array({0, 0}).array({34, 35}).i16(1).data);
        EXPECT_TRUE(f.WriteSubset(own));
        // 9 rows over 9 segments make one row apiece, so these four sections cover rows 0 to 3.
        for (int i = 0; i < 4; ++i) {
            std::ostringstream out;
            out.put(1);
            CCompressibilityData::WriteSegmentBody(out, i, grid);
            RawSection segment(static_cast<std::uint16_t>(1091 + i), out.str());
            EXPECT_TRUE(f.WriteSubset(segment));
        }
        EXPECT_TRUE(f.WriteAttributes());
    }
    TestObject root(320, Spec(path), VHI_EXCLUSIVE);
    root.Reload();
    CCompressibilityDataContainer target;
    // What an earlier document left in the grid.
    target.GetTable().z.Resize(9, 2);
    // Grid() never yields 0.5, so row 4 reading 0.0 below shows that the old cells were cleared
    // and not merely overwritten where a segment exists.
    for (std::uint32_t r = 0; r < 9; ++r) target.GetTable().z[r].Fill(0.5);
    CCompressibilityData loader(&root, target, 1090);
    EXPECT_EQ(loader.LoadFromFile(root.GetSubsetFile()), 1);
    EXPECT_EQ(target.GetFlag(), 1);
    EXPECT_EQ(target.GetTable().pressures.GetCount(), 9u);
    ASSERT_EQ(target.GetTable().z.GetRowCount(), 9u);
    EXPECT_EQ(target.GetTable().z(3, 1), 301.0);
    EXPECT_EQ(target.GetTable().z(4, 1), 0.0) << "rows of the missing segments stay empty";
    EXPECT_EQ(loader.SaveToFile(root.GetSubsetFile()), 0);
}

} // namespace

#include "foundation/NMeta.h"
#include "resources/ids/Adsorptive.h"

namespace {

// The container's two members and the table's, in order, with their labels.
TEST(CCompressibilityDataContainerTest, MembersAreDescribedWithTheirLabels)
{
    RegisterCompressibilityDescriptors();
    CCompressibilityDataContainer container;
    container.GetTable() = SmallTable();
    container.SetFlag(1);
    const NMeta::STypeValue tree = Describe(container);
    std::vector<const NMeta::STypeValue*> members;
    for (const auto& v : tree.Values) members.push_back(&v);
    for (const auto& v : tree.Objects) members.push_back(&v);
    ASSERT_EQ(members.size(), 2u);
    const NMeta::STypeValue* table = members[0]->Label == CStr(res::IDS_ADS_FPI_TABLE) ? members[0] : members[1];
    const NMeta::STypeValue* flag = table == members[0] ? members[1] : members[0];
    EXPECT_EQ(table->Label, CStr(res::IDS_ADS_FPI_TABLE));
    EXPECT_EQ(flag->Label, CStr(res::IDS_ADS_FPI_FLAG));
    EXPECT_EQ(flag->Raw, u"1");
    std::vector<CStr> labels;
    // Labels and Values share their index, so positions 7, 12 and 16 below are the members whose
    // labels are checked here.
    for (const auto& v : table->Values) labels.push_back(v.Label);
    ASSERT_EQ(labels.size(), 18u);
    EXPECT_EQ(labels[0], CStr(res::IDS_ADS_FPI_ATOMS));
    EXPECT_EQ(labels[3], CStr(res::IDS_ADS_FPI_KALREZ));
    EXPECT_EQ(labels[7], CStr(res::IDS_ADS_FPI_CRITICAL) + u" " + CStr(res::IDS_ADS_TEMPERATURE));
    EXPECT_EQ(labels[10], CStr(res::IDS_ADS_FPI_TRIPLE_POINT) + u" " + CStr(res::IDS_ADS_FPI_PRESSURE));
    EXPECT_EQ(labels[12], u"psat");
    EXPECT_EQ(labels[16], u"Z");
    EXPECT_EQ(table->Values[7].Raw, u"126.2");
    EXPECT_EQ(table->Values[12].Values.size(), 3u);  // psat at the three temperatures
    EXPECT_EQ(table->Values[12].Values[0].Raw, u"760");
    ASSERT_EQ(table->Values[16].Values.size(), 2u);  // the grid's two rows
    EXPECT_EQ(table->Values[16].Values[0].Values.size(), 3u);
}

} // namespace
