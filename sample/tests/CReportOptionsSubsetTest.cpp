/*
 * Checks a section of report options: how it is stored, how it drives the report kinds it holds,
 * and how it describes and lists itself. The fixture keeps a registry of prototype kinds, and each
 * options object works with kinds of its own, cloned from that list. Stub kinds count or record
 * the calls they get, so the effect of a read or an adsorptive change can be seen from outside.
 * Stored records are put together byte by byte with the Ro helpers, apart from the classes' own
 * writers, so an error shared by reader and writer cannot hide.
 */
#include "sample/CReportOptionsSubset.h"

#include "adsorptive/CAdsorptiveDataSubset.h"
#include "report/model/CBaseReport.h"
#include "resources/ids/ReportModel.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/DataObjectRegistry.h"
#include "foundation/NMeta.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "report/model/CPressureRange.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportTypeBase.h"
#include "sample/CHKPhysicalParams.h"
#include "sample/ReportOptionsKinds.h"

#include <gtest/gtest.h>

#include <bit>
#include <sstream>

namespace {

// Low byte first: 300, or 0x012C, becomes 2C 01. The wider helpers build on this one.
std::string RoU16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string RoU32(std::uint32_t v) { return RoU16(v & 0xFFFF) + RoU16(v >> 16); }
// Takes the bits of the double unchanged and writes the low 32 first, so 9.53 is compared exactly
// rather than through a decimal form.
std::string RoF64(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    return RoU32(static_cast<std::uint32_t>(bits)) + RoU32(static_cast<std::uint32_t>(bits >> 32));
}
// The tagged text form, written out by hand.
std::string RoTagged(const std::u16string& text) {
    // An empty text has length 0 and no terminator, seven bytes in all. Other lengths count bytes
    // and include the terminator: "x" gives (1 + 1) * 2 = 4 and takes 11 bytes.
    if (text.empty()) return std::string("\xE0\x01\x00", 3) + RoU32(0);
    std::string s = std::string("\xE0\x01\x00", 3) + RoU32(static_cast<std::uint32_t>((text.size() + 1) * 2));
    for (char16_t c : text) s += RoU16(c);
    return s + RoU16(0);
}
// The text must not be longer than the width: the subtraction is unsigned and would wrap to a huge
// count.
std::string RoNarrow(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), '\0'); }
// The 30 slots are stored whatever the count says, 60 bytes in all. Three ids thus leave 27 zero
// slots, and more than 30 would wrap the padding length. The count itself is not part of this
// string.
std::string RoIds(std::initializer_list<unsigned> ids) {
    std::string s;
    for (unsigned id : ids) s += RoU16(id);
    return s + std::string(2 * (30 - ids.size()), '\0');
}
// A version byte and 50 empty texts of seven bytes, 351 bytes together.
std::string RoEmptyOverlays() {
    std::string s(1, '\x05');
    for (int i = 0; i < 50; ++i) s += RoTagged(u"");
    return s;
}
// The dropped block of old layouts: one text tagged, the other two 80 narrow bytes.
std::string RoLegacyBlock() {
    return std::string(1, '\x07') + RoU16(2) + RoU16(0) + RoTagged(u"x") + RoNarrow("old", 80) + RoNarrow("", 80);
}

// A report kind that is a real section of its owner's file, one section id per report id.
struct RoKind : CReportTypeBase {
    // Prototypes have no owner and so load nothing; only a clone made for an owner reloads itself.
    // The id is set before the body runs, so the id getters already answer then. Overrides in
    // derived kinds are not yet in reach at that point, since their part is still unbuilt.
    RoKind(ReportID id, CCoordSubset* owner) : CReportTypeBase(owner, 0), id(id) {
        if (owner) Reload();
    }
    std::uint16_t GetSubsetId() const override { return static_cast<std::uint16_t>(2000 + id); }
    void Reset() override {}
    CStr GetClassName() const override { return u"RoKind"; }
    CStr GetReportName() const override { return u"Kind"; }
    std::uint16_t GetPartCount() const override { return 1; }
    std::uint16_t GetOptionsDialogId() const override { return 1; }
    ReportID GetReportId() const override { return id; }
    CStr GetInteractiveCaptionText() const override { return u"Plot"; }
    // Builds a fresh kind for the given owner instead of copying state. Each derived stub
    // overrides this again, as its clone would otherwise be a plain RoKind and the casts in the
    // tests would give null.
    CReportTypeBase* Clone(CCoordSubset* owner) const override { return new RoKind(id, owner); }
    ReportID id;
};
struct HKKind : RoKind, IHKReportKind {
    // Loads the built-in materials, so that rows 0 to 2 are taken and the next gas stored goes to
    // row 3.
    explicit HKKind(CCoordSubset* owner = nullptr) : RoKind(108, owner) { params.Reset(); }
    CHKPhysicalParams& GetPhysicalParams() override { return params; }
    CReportTypeBase* Clone(CCoordSubset* owner) const override { return new HKKind(owner); }
    CHKPhysicalParams params;
};
struct SummaryKind : RoKind, ISummaryReportKind {
    explicit SummaryKind(CCoordSubset* owner = nullptr) : RoKind(100, owner) {}
    // Counts calls rather than setting a flag, so that a hook called twice would be noticed.
    void ApplyLegacySelection() override { ++legacy; }
    void OnAdsorptiveChanged() override { ++changed; }
    CReportTypeBase* Clone(CCoordSubset* owner) const override { return new SummaryKind(owner); }
    int legacy = 0;
    int changed = 0;
};
struct UdrKind : RoKind, IUserDefinedReportKind {
    explicit UdrKind(CCoordSubset* owner = nullptr) : RoKind(124, owner) {}
    void SetPressureRange(const CPressureRange& r) override {
        range = r;
        ++set;
    }
    CReportTypeBase* Clone(CCoordSubset* owner) const override { return new UdrKind(owner); }
    // Starts with values that differ from the expected 1000, 0 and mode 0 in every field, so a
    // range that was not set cannot pass for the right one.
    CPressureRange range{1.0, 2.0, 1};
    int set = 0;
};
struct MarkedKind : RoKind {
    MarkedKind(ReportID id, CCoordSubset* owner = nullptr) : RoKind(id, owner) {}
    void MarkSelectedInLegacyOptions(bool on) override { marked = on; }
    CReportTypeBase* Clone(CCoordSubset* owner) const override { return new MarkedKind(id, owner); }
    bool marked = false;
};

// A kind whose own listing is one text item below the line it is given.
struct ListedKind : RoKind {
    ListedKind(ReportID id, CCoordSubset* owner = nullptr) : RoKind(id, owner) {}
    CReportTypeBase* Clone(CCoordSubset* owner) const override { return new ListedKind(id, owner); }
    // Returns the item it placed last, which lets the caller put the next line below it.
    CReportDataItemBase* AddReportRows(CReportPageData* page, std::int32_t, const CBaseReport*,
                                       CReportDataItemBase* previous) override {
        CReportTextData* item = page->AddTextItem();
        item->SetText(CTableCellText(CStr(u"own rows")));
        item->PlaceBelow(previous, 6);
        return item;
    }
};

// Counts the calls of the old-layout hook.
struct ConvertingOptions : CReportOptionsSubset {
    using CReportOptionsSubset::CReportOptionsSubset;
    void ConvertOldLayout() override { ++converted; }
    int converted = 0;
};

// Shares one list of prototypes among the tests, in the order 100, 102, 103, 108, 124. The order
// matters, since selected reports come back in it. Tests that need other kinds build a list of
// their own.
class CReportOptionsSubsetTest : public DataObjectTest {
protected:
    CReportOptionsSubsetTest() {
        registry.SetOwning(true);
        registry.Append(new SummaryKind());
        registry.Append(new MarkedKind(102));
        registry.Append(new MarkedKind(103));
        registry.Append(new HKKind());
        registry.Append(new UdrKind());
    }
    bool Read(CReportOptionsSubset& options, const std::string& bytes) {
        std::istringstream in(bytes);
        return options.ReadFromStream(in);
    }
    // The expectation sits in the helper, so a failed write is reported even where the caller only
    // compares bytes.
    static std::string Write(const CReportOptionsSubset& options) {
        std::ostringstream out;
        EXPECT_TRUE(options.WriteToStream(out));
        return out.str();
    }
    // Copies just the used slots; the array behind GetSelectedIds has 30, whatever the count.
    static std::vector<unsigned> Selected(const CReportOptionsSubset& o) {
        return {o.GetSelectedIds().begin(), o.GetSelectedIds().begin() + o.GetSelectedCount()};
    }
    CReportListBase registry;
};

TEST_F(CReportOptionsSubsetTest, AResetSectionWritesTheVersionFourGolden) {
    TestObject sample(300, CFileSpec(), 0);
    CReportOptionsSubset options(&sample, registry);
    options.Reset();
    EXPECT_EQ(options.GetReportList().GetCount(), 5);
    // In order: version, inner layout, count, id slots, comment, option word, a further word,
    // overlays, tube diameter, thermal transpiration, and the pore data as a version byte and a
    // count. With the 14-letter default comment that is 472 bytes.
    const std::string golden = std::string(1, '\x04') + RoU16(4) + RoU16(0) + RoIds({}) + RoTagged(u"Report options") +
                               RoU16(0) + RoU16(0) + RoEmptyOverlays() + RoF64(9.53) + RoU16(0) +
                               std::string(1, '\x01') + RoU32(0);
    EXPECT_EQ(Write(options), golden);
    // Read back from any version, written again as version 4 with layout 4.
    options.SetTubeDiameter(5.0);
    options.SetThermalTranspiration(1);
    options.SetOptionWord(3);
    options.AddReportId(103);
    CImportedPoreDataSet set;
    set.m_name = u"Other instrument";
    // Two boundaries but a single value: a reader that took one length for both vectors would
    // break the round trip below.
    set.m_boundaries = CNumVector<double>(2);
    set.m_values = CNumVector<double>(1);
    set.m_endValue = 0.5;
    options.GetImportedPoreData().Add(set);
    const std::string bytes = Write(options);
    CReportOptionsSubset copy(&sample, registry);
    ASSERT_TRUE(Read(copy, bytes));
    // The second write must equal the first, which covers the members that have no check of their
    // own here.
    EXPECT_EQ(Write(copy), bytes);
    EXPECT_EQ(copy.GetImportedPoreData().GetImportedPoreDistribution(0).m_name, u"Other instrument");
}

TEST_F(CReportOptionsSubsetTest, OlderVersionsFromHandBuiltBytes) {
    TestObject sample(300, CFileSpec(), 0);
    // 103 twice and 999, which no registered kind has, show what each version does with repeats
    // and unknown ids. All the versions drop 999, but only version 1 also drops the repeat.
    const std::string ids = RoU16(3) + RoIds({103, 103, 999});
    const std::string tail = RoF64(7.5) + RoU16(1);
    // One stored record with what must be found after reading it. The diameter and the
    // transpiration are the same in all cases and come from the shared tail.
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<unsigned> selected;
        std::u16string comment;
        std::uint16_t optionWord;
    };
    // The order of the parts shifts between versions: version 1 has the tail ahead of the two
    // words and the overlays, the later ones have it behind the overlays. Each case from version 2
    // on stores its own option word, 4 to 8, so a reader that is off by a field finds the wrong
    // number.
    const std::vector<Case> cases = {
        // Version 1: repeats and unknown ids vanish; the option word stays as it was.
        {"v1", std::string(1, '\x01') + ids + RoNarrow("Old comment", 41) + RoNarrow("dropped", 51) + tail +
                   RoU16(0) + RoU16(0) + RoEmptyOverlays() + RoLegacyBlock(),
         {103}, u"Old comment", 9},
        // Version 2: layout 0, narrow texts, the legacy block.
        {"v2", std::string(1, '\x02') + ids + RoNarrow("Two", 41) + RoNarrow("", 51) + RoU16(4) + RoU16(0) +
                   RoEmptyOverlays() + RoLegacyBlock() + tail,
         {103, 103}, u"Two", 4},
        // Version 3, layout 1: narrow texts and the layout-1 extras (a 256-byte text).
        {"v3 L1", std::string(1, '\x03') + RoU16(1) + ids + RoNarrow("L1", 41) + RoNarrow("", 51) + RoU16(5) +
                      RoU16(0) + RoU16(1) + RoU16(2) + RoNarrow("extra", 256) + RoF64(1) + RoF64(2) +
                      RoEmptyOverlays() + RoLegacyBlock() + tail,
         {103, 103}, u"L1", 5},
        // Layout 2: two tagged texts, tagged extras, the legacy block.
        {"v3 L2", std::string(1, '\x03') + RoU16(2) + ids + RoTagged(u"L2") + RoTagged(u"gone") + RoU16(6) +
                      RoU16(0) + RoU16(1) + RoU16(2) + RoTagged(u"extra") + RoF64(1) + RoF64(2) +
                      RoEmptyOverlays() + RoLegacyBlock() + tail,
         {103, 103}, u"L2", 6},
        // Layout 3: no legacy block.
        {"v3 L3", std::string(1, '\x03') + RoU16(3) + ids + RoTagged(u"L3") + RoTagged(u"gone") + RoU16(7) +
                      RoU16(0) + RoU16(1) + RoU16(2) + RoTagged(u"extra") + RoF64(1) + RoF64(2) +
                      RoEmptyOverlays() + tail,
         {103, 103}, u"L3", 7},
        {"v4", std::string(1, '\x04') + RoU16(4) + ids + RoTagged(u"Four") + RoU16(8) + RoU16(0) +
                   RoEmptyOverlays() + tail + std::string(1, '\x01') + RoU32(0),
         {103, 103}, u"Four", 8},
    };
    for (const Case& c : cases) {
        CReportOptionsSubset options(&sample, registry);
        options.Reset();
        // Preset to 9 so that version 1, which must leave the word alone, can be told from the
        // versions that overwrite it.
        options.SetOptionWord(9);
        CImportedPoreDataSet kept;
        // One set is put in beforehand: it has to survive the older reads, while version 4 brings
        // a count of 0 and empties the list.
        options.GetImportedPoreData().Add(kept);
        ASSERT_TRUE(Read(options, c.bytes)) << c.name;
        EXPECT_EQ(Selected(options), c.selected) << c.name;
        EXPECT_EQ(options.GetComment(), CStr(c.comment)) << c.name;
        EXPECT_EQ(options.GetOptionWord(), c.optionWord) << c.name;
        EXPECT_EQ(options.GetTubeDiameter(), 7.5) << c.name;
        EXPECT_EQ(options.GetThermalTranspiration(), 1) << c.name;
        // Only version 4 carries pore data: older ones leave the list as it was.
        EXPECT_EQ(options.GetImportedPoreData().GetSize(), c.name == std::string("v4") ? 0u : 1u) << c.name;
        const std::string again = Write(options);
        // Version byte 4 and inner layout 4, low byte first: whatever was read, writing uses the
        // newest form.
        EXPECT_EQ(again.substr(0, 3), std::string("\x04\x04\x00", 3)) << c.name;
    }
    // The version-1 read marks the selected kinds and lets the summary rebuild its lines.
    CReportOptionsSubset options(&sample, registry);
    ASSERT_TRUE(Read(options, cases[0].bytes));
    EXPECT_TRUE(dynamic_cast<MarkedKind*>(options.GetReportList().FindById(103))->marked);
    EXPECT_FALSE(dynamic_cast<MarkedKind*>(options.GetReportList().FindById(102))->marked);
    EXPECT_EQ(dynamic_cast<SummaryKind*>(options.GetReportList().FindById(100))->legacy, 1);
}

TEST_F(CReportOptionsSubsetTest, CountsSlotsBrokenStreamsAndVersions) {
    TestObject sample(300, CFileSpec(), 0);
    CReportOptionsSubset options(&sample, registry);
    // A stored count of 31 keeps the 30 slots.
    std::string ids = RoU16(31);
    // Alternates two registered ids, so none is dropped as unknown and the full 30 must remain.
    // Only 30 are written although the count says 31; a reader that trusted the count would take
    // the start of the comment for an id.
    for (int i = 0; i < 30; ++i) ids += RoU16(i % 2 ? 102 : 103);
    const std::string v4 = std::string(1, '\x04') + RoU16(4) + ids + RoTagged(u"c") + RoU16(0) + RoU16(0) +
                           RoEmptyOverlays() + RoF64(9.53) + RoU16(0) + std::string(1, '\x01') + RoU32(0);
    ASSERT_TRUE(Read(options, v4));
    EXPECT_EQ(options.GetSelectedCount(), 30);
    // Too new and zero versions are refused (the file layer resets the section).
    for (const std::string& bad : {std::string(1, '\x05') + v4.substr(1), std::string(1, '\x00') + v4.substr(1)})
        EXPECT_FALSE(Read(options, bad));
    // Broken records fail and reset.
    for (const std::string& bad : {v4.substr(0, 40), v4.substr(0, v4.size() - 2)}) {
        // Set before each read so that the 0 below proves a reset. The cut at 40 bytes falls among
        // the id slots, which fill bytes 5 to 64; the other cut takes two of the four bytes of the
        // pore-data count at the very end.
        options.SetOptionWord(5);
        EXPECT_FALSE(Read(options, bad));
        EXPECT_EQ(options.GetOptionWord(), 0);
        EXPECT_EQ(options.GetComment(), u"Report options");
    }
    // A pore-data count above 25 fails the record.
    EXPECT_FALSE(Read(options, v4.substr(0, v4.size() - 4) + RoU32(26)));
}

TEST_F(CReportOptionsSubsetTest, TubeDiameterLimits) {
    TestObject sample(300, CFileSpec(), 0);
    CReportOptionsSubset options(&sample, registry);
    // The limits themselves, 1 and 12, are kept as given; values just outside move to the nearer
    // limit, as 0.99 does to 1 and 12.01 to 12.
    for (const auto& [value, expected] : std::vector<std::pair<double, double>>{
             {1.0, 1.0}, {0.99, 1.0}, {12.0, 12.0}, {12.01, 12.0}, {5.5, 5.5}}) {
        options.SetTubeDiameter(value);
        EXPECT_EQ(options.GetTubeDiameter(), expected) << value;
    }
}

TEST_F(CReportOptionsSubsetTest, AdsorptiveChangeDrivesTheKinds) {
    TestObject sample(300, CFileSpec(), 0);
    CReportOptionsSubset options(&sample, registry);
    // These references point at the section's own clones, not at the prototypes in the registry.
    // The change has to reach them, and the casts succeed because Clone keeps the concrete type.
    auto& hk = *dynamic_cast<HKKind*>(options.GetReportList().FindById(108));
    auto& summary = *dynamic_cast<SummaryKind*>(options.GetReportList().FindById(100));
    auto& udr = *dynamic_cast<UdrKind*>(options.GetReportList().FindById(124));
    CAdsorptiveDataSubset gas(&sample, 320, u"N2");
    // The second name is the one that counts for the material set: the gas is created as "N2", yet
    // "Kr" is stored and selected.
    gas.SetSecondName(u"Kr");
    gas.SetCompressibilityCorrection(true);  // non-ideality: no compressibility correction
    options.OnAdsorptiveChanged(gas);
    // "Kr" lands in row 3, the first one free behind the three built-in gases, and is found in
    // lower case too.
    EXPECT_EQ(hk.params.FindAdsorbateIndex(u"kr"), 3);
    EXPECT_EQ(hk.params.m_adsorbateName, u"Kr");
    EXPECT_EQ(summary.changed, 1);
    // While the correction is on, the pressure range of the user-defined kind is not touched.
    EXPECT_EQ(udr.set, 0);

    // A full set stores nothing but still selects the name.
    for (int i = 4; i < 8; ++i) hk.params.m_adsorbates[static_cast<std::uint16_t>(i)].m_name = CStr::FromUtf8("G" + std::to_string(i));
    gas.SetSecondName(u"Xe");
    gas.SetCompressibilityCorrection(false);
    options.OnAdsorptiveChanged(gas);
    // The selected name now has no row behind it, so FindAdsorbate would return the shared
    // fallback for it.
    EXPECT_EQ(hk.params.FindAdsorbateIndex(u"Xe"), -1);
    EXPECT_EQ(hk.params.m_adsorbateName, u"Xe");
    // With the correction off, the same call sets the range, once, to 0 up to 1000 in mode 0.
    EXPECT_EQ(udr.set, 1);
    EXPECT_EQ(udr.range.upperLimit, 1000.0);
    EXPECT_EQ(udr.range.lowerLimit, 0.0);
    EXPECT_EQ(udr.range.mode, 0);
}

TEST_F(CReportOptionsSubsetTest, DocumentAttributesOnlyForTheDocument) {
    // Type 304 is the stand-alone options document; the name registered for it is what saving puts
    // into attribute 0.
    manager->RegisterApplicationName(304, u"Dravelin");
    const auto rpo = dir / "opts.RPO";
    {
        // Lives in an inner scope, so the document is destroyed before the same path is opened
        // again with VHI_EXCLUSIVE.
        CReportOptionsSubset doc(Spec(rpo), VHI_EXCLUSIVE, registry);
        ASSERT_TRUE(doc.IsOpen());
        doc.GetSubsetFile()->SetAttribute(0, u"Other");
        doc.Reset();
        // A reset keeps a non-empty application name; saving overwrites it.
        EXPECT_EQ(doc.GetSubsetFile()->GetAttribute(0), u"Other");
        // Reset already writes the document's type mark into attribute 2, before any save.
        EXPECT_EQ(doc.GetSubsetFile()->GetAttribute(2), u"ROpts");
        doc.SetComment(u"Stand-alone");
        doc.AddReportId(102);
        // SaveToFile reports success with a nonzero value. The save also copies the comment into
        // attribute 4.
        EXPECT_NE(doc.SaveToFile(doc.GetSubsetFile()), 0);
        EXPECT_EQ(doc.GetSubsetFile()->GetAttribute(0), u"Dravelin");
        EXPECT_EQ(doc.GetSubsetFile()->GetAttribute(4), u"Stand-alone");
    }
    {
        CReportOptionsSubset reopened(Spec(rpo), VHI_EXCLUSIVE, registry);
        // No read is called in between: constructing the section on an existing file loads it.
        EXPECT_EQ(reopened.GetComment(), u"Stand-alone");
        EXPECT_EQ(Selected(reopened), std::vector<unsigned>{102});
    }
    const auto smp = MakeDocument("s.SMP", {{300, "sample"}});
    TestObject sample(300, Spec(smp), VHI_EXCLUSIVE);
    // Here the options are a section inside a sample's file, not the document itself. Saving must
    // then leave the attributes of that file to its owner, so attribute 2 stays empty.
    CReportOptionsSubset section(&sample, registry);
    section.Reset();
    EXPECT_NE(section.SaveToFile(sample.GetSubsetFile()), 0);
    EXPECT_EQ(sample.GetSubsetFile()->GetAttribute(2), u"");
    // Without a main frame the overlay picker takes flags 7 and bit 8.
    EXPECT_EQ(section.GetOverlayList().selectorKind, 2);
    EXPECT_EQ(section.GetOverlayList().selectorFlags, 15);
}

TEST_F(CReportOptionsSubsetTest, MemberTableAndDocumentType) {
    RegisterReportOptionsDescriptors();
    TestObject sample(300, CFileSpec(), 0);
    CReportOptionsSubset options(&sample, registry);
    options.Reset();
    CImportedPoreDataSet set;
    set.m_name = u"Imported";
    set.m_boundaries = CNumVector<double>(2);
    options.GetImportedPoreData().Add(set);
    // The same set is added twice because the second entry shows that labels count from 1, and
    // that equal sets are not merged.
    options.GetImportedPoreData().Add(set);
    const NMeta::STypeValue root = Describe(options);
    const auto& items = root.Values;
    // Guards the index arithmetic below, which would wrap with fewer than three items.
    ASSERT_GE(items.size(), 3u);
    // Counted from the end, so the number of members in front does not matter. The third from last
    // is the tube diameter as reset leaves it.
    EXPECT_EQ(items[items.size() - 3].Raw, u"9.53");
    EXPECT_EQ(items[items.size() - 2].Literal, CStr(10349u));
    EXPECT_EQ(items.back().Values.size(), 2u);
    EXPECT_EQ(items.back().Values[1].Label, u"2");

    ScopedDataObjectRegistry objects;
    RegisterReportOptionsType();
    const auto rpo = dir / "made.RPO";
    // Goes through the type registry by id alone. The returned object belongs to the caller, hence
    // the unique_ptr, and the cast gives null if another class was made.
    std::unique_ptr<CCoordSubset> doc(CreateDataObject(304, Spec(rpo), VHI_EXCLUSIVE, false));
    EXPECT_NE(dynamic_cast<CReportOptionsSubset*>(doc.get()), nullptr);
}

// Selected 102 and then 100: the ids keep that order, the reports come in list order.
TEST_F(CReportOptionsSubsetTest, SelectedReportsComeInListOrder) {
    TestObject sample(300, CFileSpec(), 0);
    CReportOptionsSubset options(&sample, registry);
    // Added in the reverse of the list order on purpose; with 100 first, both orders would agree
    // and the test would show nothing.
    options.AddReportId(102);
    options.AddReportId(100);
    EXPECT_EQ(Selected(options), (std::vector<unsigned>{102, 100}));
    ASSERT_NE(options.GetSelectedReport(0), nullptr);
    ASSERT_NE(options.GetSelectedReport(1), nullptr);
    // The index counts selected kinds along the list: 100 stands before 102 there and so is number
    // 0. An index past the last selected one gives null.
    EXPECT_EQ(options.GetSelectedReport(0)->GetReportId(), 100);
    EXPECT_EQ(options.GetSelectedReport(1)->GetReportId(), 102);
    EXPECT_EQ(options.GetSelectedReport(2), nullptr);
    EXPECT_TRUE(options.IsReportIdSelected(100));
    EXPECT_FALSE(options.IsReportIdSelected(103));
    options.SetOptionWord(0);
    EXPECT_FALSE(options.IsSmoothingOn());
    // Uses 2 and not 1, so a test for exactly 1 would fail here.
    options.SetOptionWord(2);
    EXPECT_TRUE(options.IsSmoothingOn());
}

// Inner layouts 0 and 1 call the old-layout hook once they are read; later ones do not.
TEST_F(CReportOptionsSubsetTest, OldLayoutsCallTheConversionHook) {
    TestObject sample(300, CFileSpec(), 0);
    const std::string ids = RoU16(1) + RoIds({103});
    const std::string tail = RoF64(7.5) + RoU16(1);
    // The records match those of the version test but with a single id. The last field is how
    // often the hook must have run.
    const struct {
        const char* name;
        std::string bytes;
        int converted;
    } cases[] = {
        {"v2 layout 0", std::string(1, '\x02') + ids + RoNarrow("Two", 41) + RoNarrow("", 51) + RoU16(4) + RoU16(0) +
                            RoEmptyOverlays() + RoLegacyBlock() + tail, 1},
        {"v3 layout 1", std::string(1, '\x03') + RoU16(1) + ids + RoNarrow("L1", 41) + RoNarrow("", 51) + RoU16(5) +
                            RoU16(0) + RoU16(1) + RoU16(2) + RoNarrow("extra", 256) + RoF64(1) + RoF64(2) +
                            RoEmptyOverlays() + RoLegacyBlock() + tail, 1},
        {"v3 layout 2", std::string(1, '\x03') + RoU16(2) + ids + RoTagged(u"L2") + RoTagged(u"gone") + RoU16(6) +
                            RoU16(0) + RoU16(1) + RoU16(2) + RoTagged(u"extra") + RoF64(1) + RoF64(2) +
                            RoEmptyOverlays() + RoLegacyBlock() + tail, 0},
        {"v4", std::string(1, '\x04') + RoU16(4) + ids + RoTagged(u"Four") + RoU16(8) + RoU16(0) + RoEmptyOverlays() +
                   tail + std::string(1, '\x01') + RoU32(0), 0},
    };
    for (const auto& c : cases) {
        // The hook is called from ReadFromStream, when the object is complete, so the counting
        // override is the one reached.
        ConvertingOptions options(&sample, registry);
        std::istringstream in(c.bytes);
        ASSERT_TRUE(options.ReadFromStream(in)) << c.name;
        EXPECT_EQ(options.converted, c.converted) << c.name;
    }
}

// The listing: the comment row, one row a named overlay, then a line of eight blanks, the
// kind's name and Yes/No a kind, a selected kind's own rows right below its line.
TEST_F(CReportOptionsSubsetTest, SettingsListingLinesAndOverlays) {
    // A list of two kinds: 100 stays unselected and must give only its own line, while 102 is
    // selected and adds rows of its own.
    CReportListBase kinds;
    kinds.SetOwning(true);
    kinds.Append(new RoKind(100, nullptr));
    kinds.Append(new ListedKind(102));
    TestObject sample(300, CFileSpec(), 0);
    CReportOptionsSubset options(&sample, kinds);
    options.Reset();
    options.SetComment(u"Daily");
    // Fills one slot in the middle and leaves the others empty. Only named overlays get a row,
    // whatever their position.
    options.GetOverlayList().files[3] = u"/data/third.SMP";
    options.AddReportId(102);
    CReportModel model(u"listing");
    CReportPageData* page = model.AddPage(u"listing");
    // The last item placed comes back. Since 102 is the last kind and is selected, it is the item
    // that kind added, not the line above it.
    CReportDataItemBase* last = options.AddReportRows(page, 0, nullptr, nullptr);
    // Flattens the page to strings in item order: a text item gives its text, a table gives "first
    // column=second column" for each row. One comparison then covers contents and order alike.
    std::vector<std::string> items;
    for (auto it = page->ItemsBegin(); it != page->ItemsEnd(); ++it) {
        if (const auto* text = dynamic_cast<const CReportTextData*>(it->get())) {
            items.push_back(text->GetTextCell().GetText().ToUtf8());
        } else if (const auto* table = dynamic_cast<const CReportTableData*>(it->get())) {
            for (std::size_t r = 0; r < table->GetColumn(0)->GetColumnDataSet()->GetRowCount(); ++r)
                items.push_back(table->GetColumn(0)->GetCellText(r).ToUtf8() + "=" + table->GetColumn(1)->GetCellText(r).ToUtf8());
        }
    }
    const std::vector<std::string> expected{"Report options file=Daily", "Overlays=/data/third.SMP", "        Kind: No",
                                            "        Kind: Yes", "own rows"};
    EXPECT_EQ(items, expected);
    ASSERT_NE(dynamic_cast<CReportTextData*>(last), nullptr);
    EXPECT_EQ(dynamic_cast<CReportTextData*>(last)->GetTextCell().GetText(), u"own rows");
    // No overlays: the comment row alone.
    options.GetOverlayList().files[3] = CStr();
    CReportPageData* bare = model.AddPage(u"bare");
    options.AddReportRows(bare, 0, nullptr, nullptr);
    const auto* table = dynamic_cast<const CReportTableData*>(bare->ItemsBegin()->get());
    // Stops the test before a null table would be dereferenced; the cast gives null if the first
    // item is of another type.
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetColumn(0)->GetColumnDataSet()->GetRowCount(), 1u);
    // The listing context's flag decides whether the labels show.
    for (bool shown : {true, false}) {
        CBaseReport context;
        context.SetEnabled(shown);
        CReportPageData* listed = model.AddPage(shown ? u"labels" : u"no labels");
        options.AddReportRows(listed, 0, &context, nullptr);
        const auto* rows = dynamic_cast<const CReportTableData*>(listed->ItemsBegin()->get());
        ASSERT_NE(rows, nullptr);
        // The first cell must equal the hidden-label text exactly when the flag is off, so each
        // pass checks one direction. The earlier calls pass no context and show their labels as
        // well.
        EXPECT_EQ(rows->GetColumn(0)->GetCellText(0) == CStr(res::IDS_REPORT_HIDDEN_LABEL), !shown) << shown;
    }
}

// A kind's name may end in ":" (the DFT kinds' names do): the listing line still reads
// "Name: No", with one separator.
TEST_F(CReportOptionsSubsetTest, SettingsListingPutsOneSeparatorAfterAName) {
    // Keeps a bare pointer to the name, which is enough because the names are string literals and
    // outlast every clone. Clone has to hand the name on, as the listing shows the section's
    // clones and not the prototypes.
    struct NamedKind : RoKind {
        NamedKind(ReportID id, const char16_t* name, CCoordSubset* owner = nullptr) : RoKind(id, owner), name(name) {}
        CStr GetReportName() const override { return name; }
        CReportTypeBase* Clone(CCoordSubset* owner) const override { return new NamedKind(id, name, owner); }
        const char16_t* name;
    };
    CReportListBase kinds;
    kinds.SetOwning(true);
    kinds.Append(new NamedKind(118, u"DFT Pore Size Report:"));
    kinds.Append(new NamedKind(103, u"BET Report"));
    // Has a blank on both sides of the colon. All three characters must go before ": No" is added,
    // or the line would keep a stray blank or a second colon.
    kinds.Append(new NamedKind(119, u"Surface Energy : "));
    TestObject sample(300, CFileSpec(), 0);
    CReportOptionsSubset options(&sample, kinds);
    options.Reset();
    CReportModel model(u"listing");
    CReportPageData* page = model.AddPage(u"listing");
    // Nothing is selected, so each kind gives a single line ending in "No", in list order.
    options.AddReportRows(page, 0, nullptr, nullptr);
    std::vector<std::string> lines;
    for (auto it = page->ItemsBegin(); it != page->ItemsEnd(); ++it)
        if (const auto* text = dynamic_cast<const CReportTextData*>(it->get())) lines.push_back(text->GetTextCell().GetText().ToUtf8());
    const std::vector<std::string> expected{"        DFT Pore Size Report: No", "        BET Report: No",
                                            "        Surface Energy: No"};
    EXPECT_EQ(lines, expected);
}

// The base part's member table: six members, the ids one element a slot labelled 1 to 30.
TEST_F(CReportOptionsSubsetTest, BaseMemberTreeGolden) {
    RegisterReportOptionsDescriptors();
    TestObject sample(300, CFileSpec(), 0);
    CReportOptionsSubset options(&sample, registry);
    options.Reset();
    // One id fills the first slot, so the tree must show a count of 1, slot 1 with 102 and slot 30
    // with 0.
    options.AddReportId(102);
    options.SetOptionWord(1);
    const NMeta::STypeValue root = Describe(options);
    // The base part is the node whose first member is the selection's count.
    const NMeta::STypeValue* base = nullptr;
    // Looks through both child lists, so the test does not depend on where the base part is kept.
    // The rfind call with position 0 is a starts-with test.
    for (const auto* nodes : {&root.Values, &root.Objects})
        for (const auto& node : *nodes)
            if (!node.Values.empty() && node.Values.front().Label.ToUtf8().rfind("Selected reports (", 0) == 0) base = &node;
    ASSERT_NE(base, nullptr);
    // Each member as label=raw, the ids' slots as their count and first and last elements,
    // the nested records by their label alone.
    std::string text;
    // Values first and objects second; the expected text relies on this order, with the overlay
    // list at the very end.
    for (const auto* nodes : {&base->Values, &base->Objects})
        for (const auto& node : *nodes) {
            text += node.Label.ToUtf8() + "=" + node.Raw.ToUtf8();
            // Only the id member has 30 children, one for each slot. That count also makes sure
            // that front and back exist.
            if (node.Values.size() == CReportOptionsBase::kMaxSelected)
                text += "[" + std::to_string(node.Values.size()) + " " + node.Values.front().Label.ToUtf8() + "=" +
                        node.Values.front().Raw.ToUtf8() + " " + node.Values.back().Label.ToUtf8() + "=" +
                        node.Values.back().Raw.ToUtf8() + "]";
            text += ";";
        }
    // Records land after the values: the overlay list is a data container.
    EXPECT_EQ(text, "Selected reports (count)=1;Selected reports (Graph options)=[30 1=102 30=0];"
                    "Tube gas name=Report options;Smoothing=1;Report types=;Overlay samples=;");
}

} // namespace
