/*
 * Checks a section that holds saturation pressure readings and settings, from its stored bytes to
 * the source object that answers for Po and temperatures. The section is built on an owner, which
 * supplies a gas model and the data kind, and on a separate gas record that it can fill. The Po
 * source number selects a reading table or a calculation, and the chosen features alter that
 * selection. A test therefore sets its features first, then builds the section, then fills tables
 * and settings and asks for results. Records of older versions and blocks of older instruments
 * enter the same tables.
 */
#include "conditions/CGasCollPoAndT.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/CAdjustedPo.h"
#include "conditions/CEnteredPo.h"
#include "conditions/CPoFromPsat.h"
#include "conditions/CPoFromT.h"
#include "conditions/GasCollDescriptors.h"
#include "conditions/IGasCollOwner.h"
#include "conditions/PoAndTDC.h"
#include "conditions/tests/ConditionsBytes.h"
#include "conditions/tests/TestGasModel.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "foundation/NMeta.h"
#include "sample/CompanionImport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// The single-precision value nearest to 295.15, widened to double. The tests compare it exactly,
// so writing 295.15 here would make them fail.
constexpr double kPoTAmbientDefault = 295.1499938964844;

// Plays both parts the section needs from its owner: the data object it hangs under and the
// IGasCollOwner it asks for the gas model and the data kind. `fluidKind` lets a test switch the
// kind without another class.
class PoTOwner : public TestObject, public IGasCollOwner {
public:
    PoTOwner() : TestObject(300, CFileSpec(), 0) {}
    // Hands out the address of a member, so the owner has to outlive whatever uses the gas model.
    const CGasCompressibilityBase* GetActiveCompressibility() const override { return &gas; }
    bool IsFluidLibraryDataKind() const override { return fluidKind; }
    CTestGasModel gas;
    bool fluidKind = false;
};

class CGasCollPoAndTTest : public DataObjectTest {
protected:
    // An id that is not listed stays out of the set. Each call registers a new name made from the
    // counter, so a loop can switch features without changing a set registered earlier.
    void UseFeatures(const std::vector<std::int32_t>& on) {
        auto set = std::make_shared<CSubsetOptions>();
        for (std::int32_t id : on) set->options[id] = 1;
        const CStr name = CStr::FromUtf8("gcpot" + std::to_string(++m_sets));
        RegisterSubsetOptions(name, set);
        SelectFeatureSet(name);
    }
    // A section under a file-less collected data that took the current feature set.
    struct Loose {
        // Members are built in the order of their declaration and destroyed in reverse. The
        // section takes pointers to the owner and the gas record, so it has to stay the last of
        // the three.
        Loose() : psat(&owner), section(&owner, &psat) {}
        PoTOwner owner;
        CCollPsatAdsorptiveData psat;
        CGasCollPoAndT section;
    };
    static std::string Write(const CDataContainer& object) {
        std::ostringstream out;
        EXPECT_TRUE(object.WriteToStream(out));
        return out.str();
    }
    static bool Read(CGasCollPoAndT& section, const std::string& bytes) {
        std::istringstream in(bytes);
        return section.ReadFromStream(in);
    }
    // The head is the version byte, the count, a 0 word and a default row, 1 + 2 + 2 + 10 = 15
    // bytes; each reading adds 10, a double for Po and a word for the minutes.
    static std::string Table(std::initializer_list<std::pair<double, unsigned>> rows) {
        std::string s = U8(1) + U16(static_cast<unsigned>(rows.size())) + U16(0) + F64(0.0) + U16(0);
        for (const auto& [po, minutes] : rows) s += F64(po) + U16(minutes);
        return s;
    }
    static std::string EmptyPsat() {
        CPsatVsTDC table;
        // A new table holds ten default points, so it has to be cleared to give the bytes of an
        // empty one.
        table.Clear();
        return Write(table);
    }
    int m_sets = 0;
};

// Fixes the newest layout byte by byte and shows that what is written reads back to the same
// bytes.
TEST_F(CGasCollPoAndTTest, FreshSectionVersionSevenGolden) {
    Loose l;
    const std::string empty = Table({});
    // After the version come the entered Po, the reference Po and the bath temperature, then four
    // tables, four words and the ambient temperature. The fifth table follows the Psat table at
    // the very end, since it was added with version 7.
    const std::string golden = U8(7) + F64(760.0) + F64(760.0) + F64(77.3) + empty + empty + empty + empty + U16(0) +
                               U16(0) + U16(0) + U16(0) + F64(kPoTAmbientDefault) + EmptyPsat() + empty;
    EXPECT_EQ(Write(l.section), golden);

    Loose back;
    // The stored source is 0, so a 5 that survived the read would show in the bytes written next.
    back.section.m_poSource = 5;
    ASSERT_TRUE(Read(back.section, golden));
    EXPECT_EQ(Write(back.section), golden);
    EXPECT_EQ(back.section.m_psatTable.GetCount(), 0u);
    // Version 8 is above the newest known one and is refused even though the rest of the record is
    // sound.
    EXPECT_FALSE(Read(back.section, U8(8) + golden.substr(1)));
}

// The bodies are put together by hand, as the writer only makes version 7. Every version shares
// the head and the first three tables; later ones add fields at fixed places.
TEST_F(CGasCollPoAndTTest, OlderRecordsByVersion) {
    const std::string head = F64(750.0) + F64(745.0);
    // Each table has its own pressures and minutes, so a swap is noticed. The records store the
    // tables in the order 1, 3, 2, with table 5 after them from version 3 on.
    const std::string t1 = Table({{751.0, 1}}), t3 = Table({{752.0, 3}}), t2 = Table({{753.0, 2}, {754.0, 4}});
    const std::string t5 = Table({{755.0, 5}});
    struct Case {
        std::uint8_t version;
        std::string body;
        std::uint16_t source, referenceTime;
        double bath, ambient;
        bool table5;
        std::size_t psatPoints;
    };
    CPsatVsTDC psat;  // its ten default points
    const std::string psatBytes = Write(psat);
    // The words are Po source, reference flag, reference time (from version 2) and temperature
    // source. Up to version 4 a source of 2 with temperature source 0 is read as 7; the v2 row has
    // temperature source 1 and keeps its 2, and from version 5 on the 2 stays in any case. The
    // negative bath temperature -4.0 in the v2 row is read as 0.0. The ambient temperature is
    // stored from version 4 and the Psat table from version 6.
    const Case cases[] = {
        // v1: no reference time, no table 5, ambient default; 2 with temperature 0 becomes 7.
        {1, head + F64(77.0) + t1 + t3 + t2 + U16(2) + U16(1) + U16(0), 7, 0, 77.0, kPoTAmbientDefault, false, 0},
        {2, head + F64(-4.0) + t1 + t3 + t2 + U16(2) + U16(1) + U16(9) + U16(1), 2, 9, 0.0, kPoTAmbientDefault, false,
         0},
        {3, head + F64(87.0) + t1 + t3 + t2 + t5 + U16(1) + U16(1) + U16(9) + U16(0), 1, 9, 87.0, kPoTAmbientDefault,
         true, 0},
        {4, head + F64(87.0) + t1 + t3 + t2 + t5 + U16(2) + U16(1) + U16(9) + U16(0) + F64(300.0), 7, 9, 87.0, 300.0,
         true, 0},
        {5, head + F64(87.0) + t1 + t3 + t2 + t5 + U16(2) + U16(1) + U16(9) + U16(0) + F64(300.0), 2, 9, 87.0, 300.0,
         true, 0},
        {6, head + F64(87.0) + t1 + t3 + t2 + t5 + U16(2) + U16(1) + U16(9) + U16(0) + F64(300.0) + psatBytes, 2, 9,
         87.0, 300.0, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.version));
        Loose l;
        ASSERT_TRUE(Read(l.section, U8(c.version) + c.body));
        const CGasCollPoAndT& s = l.section;
        EXPECT_EQ(s.m_enteredPo.Get(), 750.0);
        EXPECT_EQ(s.m_referencePo.Get(), 745.0);
        EXPECT_EQ(s.m_bathTemperature.Get(), c.bath);
        EXPECT_EQ(s.m_poSource, c.source);
        EXPECT_EQ(s.m_referenceFlag, 1);
        EXPECT_EQ(s.m_referenceTime, c.referenceTime);
        EXPECT_EQ(s.m_ambient.Get(), c.ambient);
        // Table 5 has one reading when stored and none in versions 1 and 2.
        EXPECT_EQ(s.m_readings5.GetCount(), c.table5 ? 1 : 0);
        EXPECT_EQ(s.m_psatTable.GetCount(), c.psatPoints);
        // Below 7, table 8 is a copy of table 2.
        ASSERT_EQ(s.m_readings8.GetCount(), 2);
        EXPECT_EQ(s.m_readings8[1].m_Po, 754.0);
        EXPECT_EQ(s.m_readings1[0].m_Minutes, 1);
    }
    // A table cut short: the section ends reset.
    Loose cut;
    // Nine bytes end in the middle of the default row's Po, inside the table's head. The entered
    // Po 750.0 had been read by then, so finding 760.0 shows a reset and not a partly filled
    // section.
    EXPECT_FALSE(Read(cut.section, U8(3) + head + F64(87.0) + t1.substr(0, 9)));
    EXPECT_EQ(cut.section.m_enteredPo.Get(), 760.0);
}

// Follows each source number to its table. Table n holds a pressure ending in n at minute n, so
// 751.0 at 60000 ms can only have come from table 1; minutes become milliseconds by a factor of
// 60000.
TEST_F(CGasCollPoAndTTest, ReadingsOfEverySource) {
    Loose l;
    CGasCollPoAndT& s = l.section;
    s.m_enteredPo.Set(740.0);
    s.m_readings1.SetPoint(0, 751.0, 1);
    s.m_readings2.SetPoint(0, 752.0, 2);
    s.m_readings3.SetPoint(0, 753.0, 3);
    s.m_readings8.SetPoint(0, 758.0, 8);
    s.m_referencePo.Set(745.0);
    s.m_referenceTime = 4;
    struct Case {
        std::uint16_t source;
        bool table5, reference;
        std::vector<double> po;
        std::vector<std::uint32_t> ms;
    };
    // Sources 0 and 7 have no readings and leave the caller's vectors alone. Source 4 gives the
    // reference Po at its time, 4 minutes or 240000 ms, but the entered Po at 0 when there is no
    // reference. Source 5 prefers table 5 and falls back to table 1 when that is empty.
    const Case cases[] = {
        {0, false, false, {1.0}, {7u}},  // left as given
        {7, false, false, {1.0}, {7u}},
        {1, false, false, {751.0}, {60000u}},
        {2, false, false, {752.0}, {120000u}},
        {3, false, false, {753.0}, {180000u}},
        {8, false, false, {758.0}, {480000u}},
        {4, false, true, {745.0}, {240000u}},
        {4, false, false, {740.0}, {0u}},
        {5, false, false, {751.0}, {60000u}},
        {5, true, false, {755.0, 756.0}, {300000u, 360000u}},
        {6, true, false, {755.0, 756.0}, {300000u, 360000u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        s.m_poSource = c.source;
        s.m_referenceFlag = c.reference ? 1 : 0;
        // The section is shared by all rows, so table 5 is emptied first; otherwise the readings
        // of one row would still be there for the next.
        s.m_readings5.Reset();
        if (c.table5) {
            s.m_readings5.SetPoint(0, 755.0, 5);
            s.m_readings5.SetPoint(1, 756.0, 6);
        }
        // One recognisable entry in each vector, 1.0 and 7, shows whether the call wrote anything
        // at all.
        CNumVector<double> po(1);
        CNumVector<std::uint32_t> ms(1);
        po[0] = 1.0;
        ms[0] = 7;
        s.GetPoReadings(po, ms);
        // The count is asserted because the loop below indexes the expected lists with it.
        ASSERT_EQ(po.GetCount(), c.po.size());
        for (std::uint32_t i = 0; i < po.GetCount(); ++i) {
            EXPECT_EQ(po[i], c.po[i]);
            EXPECT_EQ(ms[i], c.ms[i]);
        }
    }
    // Both tables of source 5 empty: the entered Po at time 0.
    s.m_poSource = 5;
    s.m_readings5.Reset();
    s.m_readings1.Reset();
    // Vectors without entries, so the single reading found afterwards has to come from the call.
    CNumVector<double> po;
    CNumVector<std::uint32_t> ms;
    s.GetPoReadings(po, ms);
    ASSERT_EQ(po.GetCount(), 1u);
    EXPECT_EQ(po[0], 740.0);
    EXPECT_EQ(ms[0], 0u);
}

// GetPoAndT makes an object whose class depends on the Po source, the reference flag and the
// features. Each row checks the class made and the three values it answers with: analysis
// temperature, ambient temperature and Po at time 0.
TEST_F(CGasCollPoAndTTest, SourceObjectsByFeatures) {
    struct Case {
        std::vector<std::int32_t> features;
        std::uint16_t po, temp;
        bool reference;
        const std::type_info* type;
        double analysisTemperature;  // < 0: from the gas model (not the bath's)
        double poAtStart;
        double ambient;
    };
    const double bath = 77.5;
    const double vapour = CTestGasModel::Vapour(bath);
    // The section holds no readings, so measured sources start from the entered 700.0, and the
    // adjusted one from the reference Po, still at its default 760.0. An ambient of 300.0 is used
    // only with feature 1050, else a fixed 298.0. Temperature source 1 has an effect only with
    // 8207, which then takes the temperature from the gas model. Source 9 makes no object.
    const Case cases[] = {
        {{}, 0, 0, false, &typeid(CEnteredPo), bath, 700.0, 298.0},
        {{1050}, 0, 1, false, &typeid(CEnteredPo), bath, 700.0, 300.0},  // temperature source 1 needs 8207
        {{8207}, 0, 1, false, &typeid(CEnteredPo), -1.0, 700.0, 298.0},
        {{}, 1, 0, false, &typeid(CMeasuredPo), bath, 700.0, 298.0},
        {{8207, 1050}, 5, 1, false, &typeid(CMeasuredPo), -1.0, 700.0, 300.0},
        {{}, 6, 0, false, &typeid(CMeasuredPo), bath, 700.0, 298.0},  // 6 without a reference is 5
        {{}, 6, 0, true, &typeid(CAdjustedPo), bath, 760.0, 298.0},     // moved to the reference Po
        {{}, 2, 0, false, &typeid(CPoFromPsat), bath, 0.0, 298.0},      // no second table: Po 0
        // The tube temperature comes through the Psat gas's table, empty here.
        {{8207}, 2, 0, false, &typeid(CPoFromPsat), bath, 0.0, 298.0},
        {{}, 7, 0, false, &typeid(CPoFromT), bath, 0.0, 298.0},  // the section's own table is empty
        {{8207}, 7, 0, false, &typeid(CPoFromT), bath, vapour, 298.0},
        {{}, 9, 0, false, nullptr, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.po << "/" << c.temp << " features " << c.features.size());
        UseFeatures(c.features);
        Loose l;
        CGasCollPoAndT& s = l.section;
        s.m_poSource = c.po;
        s.m_tempSource = c.temp;
        s.m_referenceFlag = c.reference ? 1 : 0;
        s.m_bathTemperature.Set(bath);
        s.m_enteredPo.Set(700.0);
        s.m_ambient.Set(300.0);
        std::shared_ptr<CPoAndT> source;
        s.GetPoAndT(source);
        // The row for an unknown source ends here, since the checks below go through the pointer.
        if (!c.type) {
            EXPECT_EQ(source, nullptr);
            continue;
        }
        ASSERT_NE(source, nullptr);
        // typeid on a reference gives the class of the object itself, so a class derived from the
        // expected one would not pass, as it would with a dynamic_cast.
        const auto& made = *source;
        EXPECT_EQ(typeid(made), *c.type);
        if (c.analysisTemperature >= 0) {
            EXPECT_EQ(source->GetAnalysisTemperature(), c.analysisTemperature);
        } else {
            // The temperature that belongs to the entered Po 700.0 on the gas model's curve. It is
            // calculated, hence a tolerance, while the bath temperature above is passed on
            // unchanged and compared exactly.
            EXPECT_NEAR(source->GetAnalysisTemperature(), CTestGasModel::SolidTemperature(700.0), 1e-9);
        }
        EXPECT_EQ(source->GetAmbientTemperature(), c.ambient);
        EXPECT_NEAR(source->GetPoAt(0), c.poAtStart, 1e-9);
    }
    // Po source 7: from the gas model with 8207, from the section's own table without it.
    UseFeatures({8207});
    Loose withModel;
    withModel.section.m_poSource = 7;
    withModel.section.m_bathTemperature.Set(77.0);
    std::shared_ptr<CPoAndT> source;
    withModel.section.GetPoAndT(source);
    EXPECT_NEAR(source->GetPoAt(0), CTestGasModel::Vapour(77.0), 1e-6);
    UseFeatures({});
    Loose own;
    own.section.m_poSource = 7;
    // The bath temperature of a new section is 77.3, which lies between 76.0 and 78.0, so the Po
    // has to lie between 700.0 and 800.0. Only these bounds are checked, so the test does not
    // depend on how the table is interpolated.
    own.section.m_psatTable.Add(700.0, 76.0);
    own.section.m_psatTable.Add(800.0, 78.0);
    own.section.GetPoAndT(source);
    EXPECT_GT(source->GetPoAt(0), 700.0);
    EXPECT_LT(source->GetPoAt(0), 800.0);
}

TEST_F(CGasCollPoAndTTest, AmbientByDataKindOrFeatureAndPoAtReadings) {
    // Pass 0 has neither condition and gets the fixed 298.0; pass 1 has the fluid data kind and
    // pass 2 feature 1050, and either one alone is enough to use the section's own 300.0.
    for (int k = 0; k < 3; ++k) {
        UseFeatures(k == 2 ? std::vector<std::int32_t>{1050} : std::vector<std::int32_t>{});
        Loose l;
        l.owner.fluidKind = k == 1;
        l.section.m_ambient.Set(300.0);
        EXPECT_EQ(l.section.GetEffectiveAmbient(), k == 0 ? 298.0 : 300.0) << k;
    }
    UseFeatures({});
    Loose l;
    CGasCollPoAndT& s = l.section;
    s.m_enteredPo.Set(750.0);
    s.m_poSource = 1;
    // Readings at minutes 0 and 10. Asked for at the times of the readings, the source object has
    // to give the readings back, the second at 10 * 60000 = 600000 ms.
    s.m_readings1.SetPoint(0, 740.0, 0);
    s.m_readings1.SetPoint(1, 760.0, 10);
    CNumVector<double> po;
    CNumVector<std::uint32_t> ms;
    s.GetPoAtReadings(po, ms);
    ASSERT_EQ(po.GetCount(), 2u);
    EXPECT_EQ(po[0], 740.0);
    EXPECT_EQ(po[1], 760.0);
    EXPECT_EQ(ms[1], 600000u);
    // The vectors still hold the two readings from before, so a count of 1 shows that the call
    // also shortens them.
    s.m_poSource = 9;  // no source object: the entered Po at time 0
    s.GetPoAtReadings(po, ms);
    ASSERT_EQ(po.GetCount(), 1u);
    EXPECT_EQ(po[0], 750.0);
    EXPECT_EQ(ms[0], 0u);
}

// Copies the settings of an analysis into the section, with the adjustments the features ask for.
// The names of the analysis gas are set to Ar and Argon, so the gas record shows whether it took
// that gas over.
TEST_F(CGasCollPoAndTTest, TakesTheAnalysisSettings) {
    struct Case {
        std::vector<std::int32_t> features;
        std::uint16_t po, temp;
        double ambient;
        std::uint16_t expectedPo;
        double expectedAmbient;
        bool swapped;
    };
    // With 1029 the Po source 1 becomes 0. With 8207 the section's gas record is not replaced.
    // With 1050 the analysis ambient is taken over, where 0.00001 counts as 0 just as 0.0 does;
    // without 1050 the result is 298.0.
    const Case cases[] = {
        {{1050}, 1, 0, 299.0, 1, 299.0, true},
        {{1029, 1050}, 1, 0, 299.0, 0, 299.0, true},
        {{8207, 1050}, 3, 0, 0.0, 3, kPoTAmbientDefault, false},  // an ambient shown as 0 takes the default
        {{1050}, 2, 1, 0.00001, 2, kPoTAmbientDefault, true},
        {{}, 4, 0, 299.0, 4, 298.0, true},  // the analysis side's fixed ambient
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.po);
        UseFeatures(c.features);
        Loose l;
        CPsatAdsorptiveData analysisGas(&l.owner);
        PoAndTDC analysis(&l.owner, &analysisGas);
        analysis.m_poOption = static_cast<PoEnum>(c.po);
        analysis.m_tempOption = static_cast<TempEnum>(c.temp);
        analysis.SetEnteredPo(DPoPress(745.0));
        analysis.m_bathTemperature.Set(87.3);
        analysis.m_ambient.Set(c.ambient);
        analysis.m_shortName = u"Ar";
        analysis.m_longName = u"Argon";
        CGasCollPoAndT& s = l.section;
        // A reading already in table 1 before the settings arrive, to see whether it stays there
        // or is moved.
        s.m_readings1.SetPoint(0, 751.0, 1);
        s.SetFromAnalysisPoAndT(analysis);
        EXPECT_EQ(s.m_poSource, c.expectedPo);
        // Compared with the analysis's own active Po and not with the 745.0 entered above, because
        // which Po is active depends on the source.
        EXPECT_EQ(s.m_enteredPo.Get(), analysis.GetActivePo());
        EXPECT_EQ(s.m_tempSource, c.temp);
        EXPECT_EQ(s.m_bathTemperature.Get(), 87.3);
        EXPECT_EQ(s.m_ambient.Get(), c.expectedAmbient);
        // Readings of a Po tube with the temperature from Po move to table 2.
        EXPECT_EQ(s.m_readings1.GetCount(), c.po == 2 ? 0 : 1);
        EXPECT_EQ(s.m_readings2.GetCount(), c.po == 2 ? 1 : 0);
        EXPECT_EQ(s.m_psatTable.GetCount(), analysis.m_psatTable.GetCount());
        if (c.swapped) {
            // The long name ends up as the comment and the short one as the second name.
            EXPECT_EQ(l.psat.GetComment(), CStr(u"Argon"));
            EXPECT_EQ(l.psat.GetSecondName(), CStr(u"Ar"));
        } else {
            EXPECT_NE(l.psat.GetComment(), CStr(u"Argon"));
        }
    }
}

TEST_F(CGasCollPoAndTTest, SelectionsTemplatesAndCopies) {
    Loose l;
    CGasCollPoAndT& s = l.section;
    std::vector<bool> available;
    // Asks one step below 0 and one above 9 as well. In a new section only 2, 3 and 5 are
    // available, at positions 3, 4 and 6 of the list because it starts with -1.
    for (int k = -1; k <= 10; ++k) available.push_back(s.IsSelectionAvailable(k));
    EXPECT_EQ(available, (std::vector<bool>{false, false, false, true, true, false, true, false, false, false, false,
                                            false}));
    // One reading in each of these tables and the reference flag are enough to make every
    // selection from 0 to 9 available.
    s.m_readings2.SetPoint(0, 1.0, 0);
    s.m_readings1.SetPoint(0, 1.0, 0);
    s.m_readings3.SetPoint(0, 1.0, 0);
    s.m_readings5.SetPoint(0, 1.0, 0);
    s.m_referenceFlag = 1;
    for (int k = 0; k <= 9; ++k) EXPECT_TRUE(s.IsSelectionAvailable(k)) << k;

    // The dialog depends on combinations and not on single features: 1043 alone gives 5510, with
    // 1024 it gives 5222, and without features the id is 5216.
    const std::pair<std::vector<std::int32_t>, std::uint16_t> templates[] = {
        {{1048, 1053, 1032}, 5219}, {{1048}, 5217}, {{1032, 1024}, 5030}, {{1024, 1043}, 5222}, {{1043}, 5510}, {{}, 5216}};
    for (const auto& [features, id] : templates) {
        UseFeatures(features);
        Loose t;
        EXPECT_EQ(t.section.GetEditorDialogId(), id);
        EXPECT_FALSE(t.section.OpenEditor(id, nullptr, CFileSpec(), false, nullptr));
    }

    Loose other;
    other.section.CopyReadings(s);
    EXPECT_EQ(other.section.m_readings5.GetCount(), 1);
    EXPECT_EQ(other.section.m_referenceFlag, 1);
    s.m_referenceTime = 12;
    s.m_poSource = 6;
    s.m_ambient.Set(301.0);
    // Copied a second time, now that the source has a reference time of 12; the first copy could
    // not have shown that the time is left out, as it was still 0 then.
    other.section.CopyReadings(s);
    EXPECT_EQ(other.section.m_referenceTime, 0);  // not copied
    // The Po source and the ambient temperature belong to the settings, so they arrive only with
    // this call and not with the readings.
    other.section.CopySettings(s);
    EXPECT_EQ(other.section.m_poSource, 6);
    EXPECT_EQ(other.section.m_ambient.Get(), 301.0);
}

TEST_F(CGasCollPoAndTTest, InterpolationAgainstNumpy) {
    // np.interp(x, [0, 5, 12, 30, 31], [760.1, 758.4, 761.0, 755.25, 756.0])
    PoTable table;
    const std::pair<double, unsigned> rows[] = {{760.1, 0}, {758.4, 5}, {761.0, 12}, {755.25, 30}, {756.0, 31}};
    std::uint16_t i = 0;
    // Setting the point just past the end extends the table, so the rows have to be set in order
    // from index 0.
    for (const auto& [po, minutes] : rows) table.SetPoint(i++, po, static_cast<std::uint16_t>(minutes));
    const double x[] = {-3, 0, 2.5, 5, 7.25, 12, 20, 30, 30.5, 31, 40};
    const double expected[] = {760.1, 760.1, 759.25, 758.4, 759.2357142857143, 761.0, 758.4444444444445,
                               755.25, 755.625, 756.0, 756.0};
    for (std::size_t k = 0; k < std::size(x); ++k) EXPECT_NEAR(InterpolatePoAtTime(x[k], table), expected[k], 1e-12) << x[k];
    // An empty table has nothing to hold on to, and the result is 0.0.
    EXPECT_EQ(InterpolatePoAtTime(5.0, PoTable()), 0.0);
}

// Builds the raw block of an older instrument in memory and imports it under two layouts, then
// covers the import that depends on a flag and the one from a companion file.
TEST_F(CGasCollPoAndTTest, OlderInstrumentsReadings) {
    std::vector<std::uint8_t> block(3072, 0);
    // Low byte first: 500 is stored as F4 01.
    auto put16 = [&](std::size_t at, unsigned v) {
        block[at] = static_cast<std::uint8_t>(v & 0xFF);
        block[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    // Copied byte by byte, since an offset in the block need not be aligned for a float.
    auto putF = [&](std::size_t at, float v) { std::memcpy(&block[at], &v, 4); };
    for (const auto& layout : {CGasCollPoAndT::kLayoutA, CGasCollPoAndT::kLayoutB}) {
        std::fill(block.begin(), block.end(), 0);
        put16(layout.count, 2);
        // Both pressures can be held exactly in single precision, so the comparison after widening
        // to double can be exact. Pressures lie four bytes apart and times two.
        putF(layout.po, 750.5f);
        putF(layout.po + 4, 751.25f);
        put16(layout.times, 3);
        put16(layout.times + 2, 9);
        Loose l;
        // A reading in another table and a set reference flag, to show that an import clears what
        // was there before and does not just fill table 1.
        l.section.m_readings3.SetPoint(0, 1.0, 0);
        l.section.m_referenceFlag = 1;
        l.section.ImportPoReadings(block.data(), block.size(), layout);
        ASSERT_EQ(l.section.m_readings1.GetCount(), 2);
        EXPECT_EQ(l.section.m_readings1[1].m_Po, 751.25);
        EXPECT_EQ(l.section.m_readings1[1].m_Minutes, 9);
        EXPECT_EQ(l.section.m_poSource, 1);
        EXPECT_EQ(l.section.m_readings3.GetCount(), 0);
        EXPECT_EQ(l.section.m_referenceFlag, 0);

        // The kind is the first byte of the block. Such a record still clears the readings of the
        // import before it and sets the source back to 0.
        block[0] = 4;  // a record of kind 4 has no readings
        l.section.ImportPoReadings(block.data(), block.size(), layout);
        EXPECT_EQ(l.section.m_readings1.GetCount(), 0);
        EXPECT_EQ(l.section.m_poSource, 0);
        block[0] = 0;
        // A count past the room is clamped; a block cut short reads what it holds.
        put16(layout.count, 500);
        // The count of 500 is cut to the 20 readings a layout has room for, so the import does not
        // run on into the data behind them.
        l.section.ImportPoReadings(block.data(), block.size(), layout);
        EXPECT_EQ(l.section.m_readings1.GetCount(), 20);
        // The block now ends after the first time word, so only the first reading is complete and
        // only that one is taken.
        l.section.ImportPoReadings(block.data(), layout.times + 2, layout);
        EXPECT_EQ(l.section.m_readings1.GetCount(), 1);
        put16(layout.count, 0xFFFF);  // negative: none
        l.section.ImportPoReadings(block.data(), block.size(), layout);
        EXPECT_EQ(l.section.m_readings1.GetCount(), 0);
    }
    // The block still holds the last layout's data and a count of 0xFFFF, so it is cleared before
    // the flagged import is prepared.
    std::fill(block.begin(), block.end(), 0);
    put16(CGasCollPoAndT::kLayoutA.count, 1);
    putF(CGasCollPoAndT::kLayoutA.po, 748.0f);
    Loose f;
    // The flag byte is still 0, so the call takes nothing although a count and a pressure are in
    // place. The same block is read once the flag is set to 1.
    f.section.ImportPoReadingsIfFlagged(block.data(), block.size());
    EXPECT_EQ(f.section.m_poSource, 0);
    block[CGasCollPoAndT::kLegacyFlagOffset] = 1;
    // Once the flag lets the import through, it has to empty the other tables too; this reading
    // would show if it did not.
    f.section.m_readings2.SetPoint(0, 1.0, 0);
    f.section.ImportPoReadingsIfFlagged(block.data(), block.size());
    EXPECT_EQ(f.section.m_poSource, 1);
    ASSERT_EQ(f.section.m_readings1.GetCount(), 1);
    EXPECT_EQ(f.section.m_readings1[0].m_Po, 748.0);
    EXPECT_EQ(f.section.m_readings2.GetCount(), 0);
    f.section.ClearForImport();
    EXPECT_EQ(f.section.m_readings1.GetCount(), 0);
    EXPECT_EQ(f.section.m_poSource, 0);

    // A companion import that found no file keeps its defaults: 298 K, 273.15 K, 760 mmHg.
    Loose c;
    // Moves the fields away from their defaults first, so that the checks below show the import
    // setting each of them and not merely finding it unchanged.
    c.section.m_readings1.SetPoint(0, 1.0, 0);
    c.section.m_readings5.SetPoint(0, 1.0, 0);
    c.section.m_poSource = 5;
    c.section.m_tempSource = 1;
    c.section.m_referenceFlag = 1;
    c.section.m_enteredPo.Set(700.0);
    c.section.SetFromCompanionHelium(CompanionImport(CFileSpec(u"/nonexistent/SAMPLE.DAT"), 0));
    EXPECT_EQ(c.section.m_readings1.GetCount(), 0);
    EXPECT_EQ(c.section.m_readings5.GetCount(), 0);
    EXPECT_EQ(c.section.m_referenceFlag, 0);
    EXPECT_EQ(c.section.m_poSource, 0);
    EXPECT_EQ(c.section.m_tempSource, 0);
    EXPECT_EQ(c.section.m_ambient.Get(), 298.0);
    EXPECT_EQ(c.section.m_bathTemperature.Get(), kCompanionCelsiusOffset);
    EXPECT_EQ(c.section.m_enteredPo.Get(), 760.0);
}

// The labels depend on the registered descriptors, so the registration comes before the lookup and
// Describe.
TEST_F(CGasCollPoAndTTest, MemberTable) {
    RegisterGasCollDescriptors();
    Loose l;
    EXPECT_EQ(FindTypeDescriptor(typeid(CGasCollPoAndT)).Label(), CStr(8680u));
    const auto tree = Describe(l.section);
    const auto joined = [](unsigned a, unsigned b) { return CStr(a) + u" (" + CStr(b) + u")"; };
    // The order is that of the stored record: entered Po, reference Po, bath temperature, four
    // tables, Po source, temperature source, ambient temperature, Psat table and the last table.
    // The reference flag and time do not appear, so twelve entries are expected.
    const std::vector<CStr> labels = {joined(3582, 3460), joined(3582, 8753), joined(3509, 3460), joined(3466, 8750),
                                      joined(3466, 8752), joined(3466, 8751), joined(3466, 8754), joined(3582, 3465),
                                      joined(3509, 3465), joined(3509, 3551), CStr(3491u), joined(3466, 8757)};
    ASSERT_EQ(tree.Values.size(), labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(tree.Values[i].Label, labels[i]) << i;
    // Index 7 is the Po source. A new section has source 0, and the description shows it as a text
    // and not as a number.
    EXPECT_EQ(tree.Values[7].Literal, CStr(3460u));

    // The tube gas: one base part, described as the gas-adsorption record.
    EXPECT_EQ(FindTypeDescriptor(typeid(CCollPsatAdsorptiveData)).Label(), CStr(3468u));
    const auto gas = Describe(l.psat);
    // The sum is used because the check is only that there is one part, whether it is listed as a
    // value or as an object.
    EXPECT_EQ(gas.Values.size() + gas.Objects.size(), 1u);
}

} // namespace
