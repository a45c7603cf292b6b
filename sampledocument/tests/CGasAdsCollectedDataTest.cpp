/*
 * Checks how collected data is stored, loaded, merged, announced to listeners and set up from
 * conditions. Small helpers build records byte by byte, so that old versions can be read without a
 * writer for them, while CdrRecord supplies the parts an object can write itself. The record tests
 * read such bytes and compare the accessors or the bytes written back. The file tests go through
 * CSubsetFile, and the last fixture covers the settings taken from an ini text.
 */
#include "sampledocument/tests/CollectedDataFixture.h"

#include "adsorptive/CCompressibilityData.h"
#include "adsorptive/CGasCompressibilityTable.h"
#include "adsorptive/tests/AdsorptiveBytes.h"
#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CScanData.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CVHIHub.h"
#include "datafiles/tests/DefaultsFixture.h"
#include "foundation/tests/TestBytes.h"
#include "resources/ids/GasCollection.h"

#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <iterator>
#include <iostream>
#include <sstream>

namespace {

// Low byte first: 300 is 0x012C and gives the bytes 2C 01. Bits above the sixteenth are dropped,
// so CdrU32 splits its value into two halves.
std::string CdrU16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string CdrU32(std::uint32_t v) { return CdrU16(v & 0xFFFF) + CdrU16(v >> 16); }
std::string CdrF64(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    return CdrU32(static_cast<std::uint32_t>(bits)) + CdrU32(static_cast<std::uint32_t>(bits >> 32));
}
// The length counts bytes and includes the closing zero: "SN" gives (2 + 1) * 2 = 6, then four
// bytes of text and two of zero. An empty text has length 0 and nothing behind it, not even the
// closing zero.
std::string CdrTagged(const std::u16string& text) {
    std::string s = Bytes({0xE0, 1, 0}) +
                    CdrU32(text.empty() ? 0 : static_cast<std::uint32_t>((text.size() + 1) * 2));
    for (char16_t c : text) s += CdrU16(c);
    return text.empty() ? s : s + CdrU16(0);
}
// Pads with zeros to a fixed width: "M4" in 62 gets 60 of them. The text must not be longer than
// `width`, because the unsigned difference would wrap to a huge length.
std::string CdrNarrow(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), '\0'); }
// Nine 16-bit words, 18 bytes, in which only the day varies, so that the header's three stamps
// differ.
std::string CdrStamp(unsigned day) {
    return CdrU16(0) + CdrU16(0) + CdrU16(12) + CdrU16(day) + CdrU16(2) + CdrU16(124) + CdrU16(0) + CdrU16(0) +
           CdrU16(0);
}
// The header gives model "Model", auxiliary text "Aux", serial number "SN" and port 3. Record
// tails that carry a model, port or auxiliary text of their own use other values, which shows
// which of the two places won.
std::string CdrHeader() {
    return Bytes({0xE0, 5, 0, 'K'}) + CdrU16(7) + CdrU16(3) + CdrTagged(u"Model") + CdrTagged(u"Aux") +
           CdrTagged(u"SN") + CdrTagged(u"Note") + CdrU16(1) + CdrStamp(5) + CdrStamp(6) + CdrU32(9) + CdrU32(8) +
           CdrStamp(7) + CdrTagged(u"Head");
}
template <class T>
std::string CdrRecord(const T& object) {
    std::ostringstream out;
    object.WriteToStream(out);
    return out.str();
}

using CGasAdsCollectedDataTest = CollectedDataTest;

// Every stored version from hand-built bytes; the nested sections are the defaults' records.
TEST_F(CGasAdsCollectedDataTest, RecordVersionsFromHandBuiltBytes) {
    auto s = MakeSample({});
    CGasAdsCollectedData& d = s->data;
    d.ResetToDefaults();
    const std::string nested = CdrRecord(d.GetPortData()) + CdrRecord(d.GetPoAndTSection()) +
                               CdrRecord(d.GetFreeSpaceSection());
    const std::string matrix = CdrU32(2) + CdrU32(1) + CdrF64(1.5) + CdrF64(2.5);
    const std::string list = CdrU32(1) + CdrF64(28.0);
    // The length 3 leaves out the closing zero, so four bytes follow it. Version 9 can hold this
    // block in place of the matrix and the list, and must then give the text "abc" with no rows.
    const std::string legacyText = CdrU32(0x05765768) + CdrU32(3) + std::string("abc\0", 4);
    const std::string container = CdrRecord(d.GetCompressibilityContainer());
    const std::string scan = std::string(1, '\x01') + CdrU16(44);
    struct Case {
        int v;
        std::string tail;  // what follows the nested sections
        std::u16string modelId;
        std::uint16_t port;
        double factor;
        std::u16string aux;
        std::u16string text;
        std::uint32_t rows;
        std::uint16_t scanSegment;
    };
    // Version 4 has the factor, 8 also the correction and the auxiliary text, 9 the matrix and
    // mass list, 10 the text, 12 the compressibility container, 14 the scan data. Version 11 turns
    // the model id from 62 fixed bytes into tagged text. From 13 on the tail has no model id, port
    // or auxiliary text, so the header's "Model", 3 and "Aux" are expected. Version 3 has no
    // factor and gives 0.003.
    const std::vector<Case> cases = {
        {3, CdrNarrow("Old model", 62) + CdrU16(4), u"Old model", 4, 0.003, u"", u"", 0, 0},
        {4, CdrNarrow("M4", 62) + CdrU16(4) + CdrF64(0.01), u"M4", 4, 0.01, u"", u"", 0, 0},
        {8, CdrNarrow("M8", 62) + CdrU16(5) + CdrF64(0.01) + CdrF64(1e-5) + CdrTagged(u"A8"), u"M8", 5, 0.01,
         u"A8", u"", 0, 0},
        {9, CdrNarrow("M9", 62) + CdrU16(5) + CdrF64(0.01) + CdrF64(1e-5) + CdrTagged(u"A9") + matrix + list,
         u"M9", 5, 0.01, u"A9", u"", 2, 0},
        {9, CdrNarrow("M9", 62) + CdrU16(5) + CdrF64(0.01) + CdrF64(1e-5) + CdrTagged(u"A9") + legacyText,
         u"M9", 5, 0.01, u"A9", u"abc", 0, 0},
        {10, CdrNarrow("M10", 62) + CdrU16(5) + CdrF64(0.01) + CdrF64(1e-5) + CdrTagged(u"A") + CdrTagged(u"T") +
                 matrix + list,
         u"M10", 5, 0.01, u"A", u"T", 2, 0},
        {11, CdrTagged(u"M11") + CdrU16(6) + CdrF64(0.01) + CdrF64(1e-5) + CdrTagged(u"A") + CdrTagged(u"T") +
                 matrix + list,
         u"M11", 6, 0.01, u"A", u"T", 2, 0},
        {12, CdrTagged(u"M12") + CdrU16(6) + CdrF64(0.01) + CdrF64(1e-5) + CdrTagged(u"A") + CdrTagged(u"T") +
                 matrix + list + container,
         u"M12", 6, 0.01, u"A", u"T", 2, 0},
        {13, CdrF64(0.02) + CdrF64(1e-5) + CdrTagged(u"T") + matrix + list + container, u"Model", 3, 0.02, u"Aux",
         u"T", 2, 0},
        {14, CdrF64(0.02) + CdrF64(1e-5) + CdrTagged(u"T") + matrix + list + container + scan, u"Model", 3, 0.02,
         u"Aux", u"T", 2, 44},
    };
    // The same object reads all cases, so each read must also clear what the last one left: the
    // second version 9 case expects 0 rows right after the first one loaded 2.
    for (const Case& c : cases) {
        const std::string bytes = std::string(1, static_cast<char>(c.v)) + CdrHeader() + nested + c.tail;
        std::istringstream in(bytes);
        ASSERT_TRUE(d.ReadFromStream(in)) << c.v;
        // Reaching the end proves that the reader took the whole tail; a byte left over would mean
        // it misjudged the version's layout.
        EXPECT_EQ(in.peek(), EOF) << c.v;
        EXPECT_EQ(d.GetModelId(), CStr(c.modelId)) << c.v;
        EXPECT_EQ(d.GetPortNumber(), c.port) << c.v;
        EXPECT_DOUBLE_EQ(d.GetFSFactor(), c.factor) << c.v;
        EXPECT_EQ(d.GetNonidealityCorrection(), c.v >= 8 ? 1e-5 : 0.0) << c.v;
        EXPECT_EQ(d.GetAuxiliaryText(), CStr(c.aux)) << c.v;
        EXPECT_EQ(d.GetCompressibilitySourceText().IsEmpty(), false) << c.v;
        EXPECT_EQ(d.GetIntensityMatrix().GetRowCount(), c.rows) << c.v;
        EXPECT_EQ(d.GetMassList().GetCount(), c.rows ? 1u : 0u) << c.v;
        EXPECT_EQ(d.GetScanData().m_segmentId, c.scanSegment) << c.v;
        EXPECT_EQ(d.GetSerialNumber(), u"SN") << c.v;
        // Written back as version 14 and read again equal.
        std::ostringstream out;
        ASSERT_TRUE(d.WriteToStream(out));
        EXPECT_EQ(out.str()[0], '\x0E');
        CGasAdsCollectedData copy(&s->sample);
        std::istringstream again(out.str());
        ASSERT_TRUE(copy.ReadFromStream(again)) << c.v;
        EXPECT_EQ(CdrRecord(copy), out.str()) << c.v;
    }
    // Out-of-range matrix counts fail before anything is allocated.
    for (const std::string& bad : {CdrU32(357913942) + CdrU32(1), CdrU32(1) + CdrU32(536870912), CdrU32(1000) + CdrU32(1000)}) {
        // Each bad matrix header sits behind an otherwise complete version 14 beginning. 536870912
        // columns of 8 bytes make 4294967296, which is 0 in 32 bits; 1000 by 1000 would need
        // 8000000 bytes where none follow.
        std::istringstream in(std::string(1, '\x0E') + CdrHeader() + nested + CdrF64(0.02) + CdrF64(0) +
                              CdrTagged(u"") + bad);
        EXPECT_FALSE(d.ReadFromStream(in));
    }
    // Version 0 and version 15 lie just outside the range 1 to 14, and both must be refused.
    std::istringstream zero(std::string(1, '\x00') + CdrHeader());
    EXPECT_FALSE(d.ReadFromStream(zero));
    std::istringstream newer(std::string(1, '\x0F') + CdrHeader());
    EXPECT_FALSE(d.ReadFromStream(newer));
}

TEST_F(CGasAdsCollectedDataTest, OldLayoutsOneAndTwo) {
    auto s = MakeSample({});
    CGasAdsCollectedData& d = s->data;
    CPressureTable rows(m_kinds);
    for (double p : {1.0, 5.0, 5.0, 3.0}) rows.InsertRow(CPressureData(p), rows.GetRowCount());
    PoTable readings;
    readings.SetPoint(0, 755.0, 0);
    // Both old layouts begin with these bytes. The serial number is a fixed field of 24, the 18
    // zero bytes are a stamp that reads as unset, and 31.0 is found again as the measured warm
    // free space.
    const std::string head = CdrU16(0) + CdrU16(1) + CdrF64(31.0) + CdrF64(13.0) + Bytes({2}) + CdrU16(9) +
                             CdrNarrow("OLD-SN", 24) + CdrU16(1) + CdrStamp(5) + std::string(18, '\0');
    // Version 1: the count is the last row at the running maximum (1, 5, 5, 3 gives 3).
    std::istringstream v1(std::string(1, '\x01') + head + CdrRecord(readings) + CdrRecord(rows));
    ASSERT_TRUE(d.ReadFromStream(v1));
    EXPECT_EQ(d.GetAdsorptionPointCount(), 3);
    EXPECT_EQ(d.GetPointCount(), 4);
    EXPECT_EQ(d.GetModelCode(), u'C');
    EXPECT_EQ(d.GetSerialNumber(), u"OLD-SN");
    EXPECT_EQ(d.GetPortNumber(), 1);
    EXPECT_EQ(d.GetFSFactor(), 0.003);
    EXPECT_EQ(d.GetFreeSpaceSection().m_measuredWarm.Get(), 31.0);
    EXPECT_EQ(d.GetFreeSpaceSection().m_coldMeasured, 1);
    EXPECT_TRUE(d.GetEndTime().IsUnset());
    EXPECT_EQ(d.GetPoAndTSection().m_readings1.GetCount(), 1);
    // Version 2 ends with the count itself: 2 is taken although the rows are the same and the
    // running maximum would give 3.
    std::istringstream v2(std::string(1, '\x02') + head + CdrRecord(readings) + CdrRecord(rows) + CdrU16(2));
    ASSERT_TRUE(d.ReadFromStream(v2));
    EXPECT_EQ(d.GetAdsorptionPointCount(), 2);
}

// Whatever reads writes a record that reads again and writes the same bytes: the record the
// fuzzer found (an intensity matrix of 1028 rows without columns, read with more than 1028 bytes
// after it), and rows without columns in the intensity matrix and in the compressibility grid of
// a record followed by other bytes.
TEST_F(CGasAdsCollectedDataTest, WhatReadsWritesARecordThatReadsBackEqual) {
    // A corpus file that cannot be opened yields an empty string, and the size check below ends
    // the test before its first byte is asked for.
    std::ifstream file(std::string(DRAVELIN_SOURCE_DIR) +
                           "/sampledocument/fuzz/corpus/ac3a69eac963e1ad6f828aad13317b8abc286a51",
                       std::ios::binary);
    const std::string found{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_GT(found.size(), 1u);
    ASSERT_EQ(found[0] % 2, 0) << "the fuzz target's collected-data round trip";

    TestObject root(300, CFileSpec(), 0);
    CGasAdsCollectedData emptyRows(&root);
    CNumMatrix rows;
    // A matrix of 400 rows and 0 columns holds no values, so no bytes of its own back its row
    // count. The 400 bytes appended below are enough for a reader that compares the count with the
    // bytes left to accept it.
    rows.Resize(400, 0);
    emptyRows.SetMassSpecData(CNumVector<double>(), rows);
    emptyRows.GetCompressibilityContainer().GetTable().z.Resize(400, 0);
    const std::string followed = CdrRecord(emptyRows) + std::string(400, '\x07');

    for (const std::string& input : {found.substr(1), followed}) {
        SCOPED_TRACE(input.size());
        CGasAdsCollectedData first(&root);
        std::istringstream in(input);
        ASSERT_TRUE(first.ReadFromStream(in));
        const std::string written = CdrRecord(first);
        CGasAdsCollectedData second(&root);
        std::istringstream again(written);
        ASSERT_TRUE(second.ReadFromStream(again));
        EXPECT_EQ(CdrRecord(second), written);
    }
}

TEST_F(CGasAdsCollectedDataTest, ListenersAndAccessors) {
    struct Counter : ICollectedDataListener {
        void OnCollectedDataChanged(CGasAdsCollectedData&) override { ++calls; }
        int calls = 0;
    };
    auto s = MakeSample({});
    std::array<Counter, 6> counters;
    for (Counter& c : counters) s->data.AddListener(&c);
    s->data.NotifyListeners();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(counters[i].calls, 1) << i;
    EXPECT_EQ(counters[5].calls, 0);  // a sixth has no slot
    s->data.SuspendNotifications(true);
    s->data.NotifyListeners();
    EXPECT_EQ(counters[0].calls, 1);
    s->data.SuspendNotifications(false);
    // Resuming makes up for nothing: this counter is still at 1 at the end, though a notification
    // was held back while it was registered. Its removal also frees the slot that the sixth
    // counter then gets.
    s->data.RemoveListener(&counters[2]);
    s->data.AddListener(&counters[5]);
    s->data.NotifyListeners();
    EXPECT_EQ(counters[2].calls, 1);
    EXPECT_EQ(counters[5].calls, 1);

    // The fluid-library data kind without a model answers the stored table.
    s->data.SetModelId(CStr(res::IDS_GC_FLUID_LIBRARY_KIND));
    EXPECT_TRUE(s->data.IsRefPropModel());
    EXPECT_EQ(&s->data.GetActiveData(), &s->data.GetCompressibilityTable());
    EXPECT_FALSE(s->data.IsEmpty());
    EXPECT_NEAR(s->data.GetPo(), 760.25, 1e-12);
    EXPECT_EQ(s->data.GetAnalysisTemperature(), isoref::kAnalysisT);
    EXPECT_EQ(s->data.GetPoText(4), u"");
    EXPECT_FALSE(s->data.GetPoText(1).IsEmpty());
    EXPECT_FALSE(s->data.IsModifiable());
}

// File sharing: the merge of what another holder wrote, the settings of a mode-4 holder, and a
// failed write reported as such.
TEST_F(CGasAdsCollectedDataTest, SaveAndMergeThroughTheHub) {
    UseFeatures({});
    const auto smp = dir / "merge.SMP";
    {
        CSubsetFile file(Spec(smp), Key(smp), 2);
        CGasAdsCollectedData seed(CFileSpec(), 0);
        for (double p : {1.0, 2.0, 3.0}) seed.GetPortData().GetPoints().InsertRow(CPressureData(p), seed.GetPointCount());
        seed.GetPortData().m_adsorptionCount = 3;
        ASSERT_TRUE(file.WriteSubset(seed));
        ASSERT_TRUE(file.WriteAttributes());
    }
    // What the unit wrote meanwhile goes into the file through the program's own file object,
    // past the holders (as the analysis side writes its points).
    auto unitWrites = [&](int count) {
        CGasAdsCollectedData unit(Spec(smp), VHI_SHARE);
        // Opening the file may have filled the rows already, so they are cleared; a count of 5
        // then writes exactly the pressures 1.0 to 5.0.
        unit.GetPortData().GetPoints().RemoveAll();
        for (int i = 0; i < count; ++i)
            unit.GetPortData().GetPoints().InsertRow(CPressureData(1.0 + i), unit.GetPointCount());
        unit.GetPortData().m_adsorptionCount = static_cast<std::uint16_t>(count);
        unit.SetSerialNumber(u"from the unit");
        ASSERT_TRUE(unit.GetSubsetFile()->WriteSubset(unit));
    };
    for (const std::int32_t mode : {VHI_EXCLUSIVE, VHI_SAMPLE_4, VHI_SHARE}) {
        CGasAdsCollectedData held(Spec(smp), mode);
        // The file carries over from one mode to the next and holds five rows after the exclusive
        // one. Setting the size to 3 gives each holder the same start before the unit writes.
        held.GetPortData().GetPoints().SetSize(3);
        held.GetPortData().m_adsorptionCount = 3;
        unitWrites(5);  // the unit measured two more points meanwhile
        held.SetSerialNumber(u"edited");
        const int saved = held.SaveMerged(held.GetSubsetFile());
        EXPECT_NE(saved, 0) << mode;
        CSubsetFile file(Spec(smp), Key(smp), 1);
        CGasAdsCollectedData reread(CFileSpec(), 0);
        ASSERT_TRUE(file.ReadSection(reread)) << mode;
        if (mode == VHI_EXCLUSIVE) {
            // The rows measured since and the unit's header are taken over, then written.
            EXPECT_EQ(held.GetPointCount(), 5);
            EXPECT_EQ(held.GetSerialNumber(), u"from the unit");
            EXPECT_EQ(reread.GetPointCount(), 5);
        } else {
            // Mode 4 writes its own rows after taking the settings; others simply write.
            EXPECT_EQ(reread.GetPointCount(), 3) << mode;
            EXPECT_EQ(reread.GetSerialNumber(), u"edited") << mode;
        }
    }
    // Saving into a file that cannot be written is not reported saved.
    CGasAdsCollectedData loose(CFileSpec(), 0);
    EXPECT_EQ(loose.SaveToFile(nullptr), 0);
}

// Records 9 to 11 keep their compressibility table in sections 1600 to 1609 of the file; older
// ones have none, newer ones carry it in the record.
TEST_F(CGasAdsCollectedDataTest, CompressibilitySectionsOfVersionsNineToEleven) {
    auto s = MakeSample({});
    s->data.ResetToDefaults();
    const std::string nested = CdrRecord(s->data.GetPortData()) + CdrRecord(s->data.GetPoAndTSection()) +
                               CdrRecord(s->data.GetFreeSpaceSection());
    // The fields between the nested sections and the text for versions 8 to 12: the model id is
    // tagged from 11 on and 62 fixed bytes before, then come port 2, factor, correction and
    // auxiliary text.
    auto mid = [](int v) {
        return (v >= 11 ? CdrTagged(u"M") : CdrNarrow("M", 62)) + CdrU16(2) + CdrF64(0.01) + CdrF64(0) + CdrTagged(u"A");
    };
    const std::string arrays = CdrU32(0) + CdrU32(0) + CdrU32(0);
    // Nine rows and two columns agree with the first two arrays of section 1600, which have nine
    // and two values. Each value tells its place: row 3, column 1 is 301.
    CNumMatrix grid(9, 2);
    for (std::uint32_t r = 0; r < 9; ++r)
        for (std::uint32_t c = 0; c < 2; ++c) grid(r, c) = 100.0 * r + c;
    struct Case {
        int v;
        bool sections;
        int loaded;
        std::uint32_t pressures;
    };
    // Version 8 must ignore the sections present and end with 0 pressures; 9 and 11 take the nine
    // from them. Version 10 without them fails to load, while 12 loads without them because its
    // record carries the container.
    for (const Case c : {Case{8, true, 1, 0}, Case{9, true, 1, 9}, Case{11, true, 1, 9}, Case{10, false, 0, 0},
                         Case{12, false, 1, 0}}) {
        std::string body = std::string(1, static_cast<char>(c.v)) + CdrHeader() + nested + mid(c.v);
        if (c.v >= 10) body += CdrTagged(u"from sections");
        if (c.v >= 9) body += arrays;
        if (c.v >= 12) body += CdrRecord(CCompressibilityDataContainer());
        const auto path = dir / ("v" + std::to_string(c.v) + (c.sections ? "s" : "") + ".SMP");
        {
            CSubsetFile f(Spec(path), Key(path), 2);
            RawSection record(303, body);
            ASSERT_TRUE(f.WriteSubset(record));
            if (c.sections) {
                RawSection own(1600, AdsorptiveBytes().u8(6).text(u"N2").array({1, 2, 3, 4, 5, 6, 7, 8, 9})
                                         .array({77, 87}).array({700, 800}).array({0, 0}).array({34, 35}).i16(1)
                                         .data);
                ASSERT_TRUE(f.WriteSubset(own));
                for (int i = 0; i < 4; ++i) {
                    std::ostringstream out;
                    out.put(1);
                    CCompressibilityData::WriteSegmentBody(out, i, grid);
                    RawSection segment(static_cast<std::uint16_t>(1601 + i), out.str());
                    ASSERT_TRUE(f.WriteSubset(segment));
                }
            }
            ASSERT_TRUE(f.WriteAttributes());
        }
        CGasAdsCollectedData data(Spec(path), VHI_EXCLUSIVE);
        // What an earlier load left in the container.
        data.GetCompressibilityContainer().GetTable().pressures.Resize(3);
        // The three pressures set above must be gone after a load that succeeds: versions 8 and 12
        // expect 0, not 3.
        EXPECT_EQ(data.LoadFromFile(data.GetSubsetFile()), c.loaded) << c.v;
        if (c.loaded) {
            EXPECT_EQ(data.GetCompressibilityTable().pressures.GetCount(), c.pressures) << c.v;
            EXPECT_EQ(data.GetModelId(), c.v >= 13 ? CStr(u"Model") : CStr(u"M")) << c.v;
        }
    }
}

// The collection sections follow the analysis conditions; the compressibility comes from the gas.
TEST_F(CGasAdsCollectedDataTest, SetupFromConditions) {
    auto s = MakeSample({});
    CGasAdsAnalysisCond conditions(&s->sample);
    conditions.m_poAndT.m_poOption = PoMeasured4;
    conditions.m_poAndT.m_tempOption = TempEntered;
    conditions.m_freeSpace.m_type = FreeSpaceEntered;
    conditions.m_freeSpace.m_warm.Set(31.5);
    conditions.m_freeSpace.m_cold.Set(11.5);
    // Flag 1 and four pressures mark the gas's table, so finding both in the collected data shows
    // that they were taken from there.
    s->gas.GetCompressibilityData().SetFlag(1);
    s->gas.GetCompressibilityData().GetTable().pressures.Resize(4);
    s->data.SetupFromConditions(conditions, 0.0);
    EXPECT_EQ(s->data.GetPoAndTSection().m_poSource, PoMeasured4);
    EXPECT_EQ(s->data.GetPortData().m_singlePo, 1);
    EXPECT_EQ(s->data.GetFreeSpaceSection().m_type, FreeSpaceEntered);
    EXPECT_EQ(s->data.GetFreeSpaceSection().m_enteredWarm.Get(), 31.5);
    EXPECT_EQ(s->data.GetFreeSpaceSection().m_enteredCold.Get(), 11.5);
    EXPECT_EQ(s->data.GetCompressibilityContainer().GetFlag(), 1);
    EXPECT_EQ(s->data.GetCompressibilityTable().pressures.GetCount(), 4u);
    // A second setup on the same data checks that the flag set to 1 for PoMeasured4 goes back to 0
    // and does not stay from the first.
    conditions.m_poAndT.m_poOption = PoEntered;
    s->data.SetupFromConditions(conditions, 0.0);
    EXPECT_EQ(s->data.GetPortData().m_singlePo, 0);
}

// The settings are cached beyond the life of one object, so they are dropped after each test;
// otherwise a later test could work with this one's ini values.
class CollectedDataIniTest : public DefaultsFixture {
protected:
    void TearDown() override {
        CGasAdsCollectedData::ResetIniCache();
        DefaultsFixture::TearDown();
    }
};

TEST_F(CollectedDataIniTest, SettingsInAnyCase) {
    struct Case {
        const char* ini;
        double factor;      // after a reset and for a version-3 record
        double correction;
        double effective;   // with the stored factor 0.02
    };
    // Section and key names match in any case. A value that is no finite number (abc, inf) falls
    // back to 0.003. DisableFSFactor makes the reset factor 0 but leaves a stored 0.02 in effect;
    // OverrideFSFactor puts the ini factor in place of the stored one, 0.004 for 0.02; with both
    // set the effective factor is 0.
    const std::vector<Case> cases = {
        {"[private]\n", 0.003, 0.0, 0.02},
        {"[PRIVATE]\nfsfactor=0.005\nNONIDEALITYCORRECTION=2e-5\n", 0.005, 2e-5, 0.02},
        {"[Private]\nFSFactor=abc\n", 0.003, 0.0, 0.02},
        {"[Private]\nFSFactor=inf\n", 0.003, 0.0, 0.02},
        {"[testing]\ndisablefsfactor=1\n[private]\nFSFactor=0.005\n", 0.0, 0.0, 0.02},
        {"[TESTING]\nOverrideFSFactor=1\n[private]\nfsFactor=0.004\n", 0.004, 0.0, 0.004},
        {"[Testing]\noverridefsfactor=1\nDisableFSFactor=1\n", 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        CGasAdsCollectedData::ResetIniCache();
        ValidDefaults(c.ini);
        CGasAdsCollectedData data(CFileSpec(), 0);
        data.ResetToDefaults();
        EXPECT_DOUBLE_EQ(data.GetFSFactor(), c.factor) << c.ini;
        EXPECT_DOUBLE_EQ(data.GetNonidealityCorrection(), c.correction) << c.ini;
        data.SetFSFactor(0.02);
        EXPECT_DOUBLE_EQ(data.GetEffectiveFSFactor(), c.effective) << c.ini;
        // Read once per run: a changed file is not seen until the caches are reset.
        WriteIni("[private]\nFSFactor=0.009\n");
        // The stored 0.02 is overwritten by this reset, so the check sees the cached setting and
        // not 0.009 from the new file.
        data.ResetToDefaults();
        EXPECT_DOUBLE_EQ(data.GetFSFactor(), c.factor) << c.ini;
    }
    CGasAdsCollectedData data(CFileSpec(), 0);
    EXPECT_DOUBLE_EQ(CGasAdsCollectedData::kDefaultFSFactor, 0.0075);
}

} // namespace
