// The analysis conditions: every record version from hand-built bodies, the nested sections in
// their current form, the "*.ANC" document with its adsorptive records, the report-header
// answers, the editor template and the instrument-model check.

#include "conditions/CGasAdsAnalysisCond.h"

#include "adsorptive/CPsatVsT.h"
#include "adsorptive/tests/AdsorptiveBytes.h"
#include "adsorptive/tests/AdsorptiveFixture.h"
#include "conditions/AnalysisCondDescriptors.h"
#include "conditions/PressureTableDescriptors.h"
#include "degas/DegasDescriptors.h"
#include "foundation/MessageFormat.h"
#include "foundation/NMeta.h"
#include "resources/ids/Conditions.h"

#include <boost/format.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Returns the object's record with its leading version byte. A failed write is reported but does
// not stop the test, so the string may then be incomplete.
template <class T>
std::string Written(const T& object) {
    std::ostringstream out;
    EXPECT_TRUE(object.WriteToStream(out));
    return out.str();
}

class AnalysisCondTest : public AdsorptiveFixture {
protected:
    void SetUp() override {
        AdsorptiveFixture::SetUp();
        RegisterPressureTableDescriptors();
        NPsatVsT::RegisterDescriptors();
        RegisterDegasDescriptors();
        RegisterAnalysisCondDescriptors();
    }

    // Conditions under a document without a file: they read only what a test gives them.
    std::unique_ptr<CGasAdsAnalysisCond> Loose() { return std::make_unique<CGasAdsAnalysisCond>(parent.get()); }

    // Conditions whose every section differs from its defaults.
    std::unique_ptr<CGasAdsAnalysisCond> Donor() {
        // Values are chosen to differ from the defaults so that a later reset or a skipped field
        // shows. Tests rely on several of them by number, such as 55, 20, 33 and 700, so changing
        // one here means changing the expectations too.
        auto c = Loose();
        c->m_title = u"Donor";
        c->m_collectType = CGasAdsAnalysisCond::eCollectByDosing;
        c->m_preparation.m_evacuationRate = 9;
        c->m_preparation.m_evacuationRatePerMinute = 55;
        c->m_freeSpace.m_type = FreeSpaceEntered;
        c->m_freeSpace.m_cold.Set(33);
        c->m_equilibration.m_rowCount = 2;
        c->m_equilibration.m_rows[1] = {15, 0.3};
        c->m_equilibration.m_method = CGasAdsAnalysisEquil::MethodFixedTime;
        c->m_equilibration.m_fixedTime = 20;
        c->m_backfill.m_gasName = u"Ar";
        CPressureData row;
        row.DoseIncrement.Set(2.5);
        EXPECT_TRUE(c->m_pressureTable.InsertRow(row, 0));
        // A mode word other than 0, so that the tests can see reading put it back to 0.
        c->m_pressureTable.SetModeWord(1);
        c->m_pressureOptions.m_firstDoseOn = 1;
        c->m_pressureOptions.m_firstDoseAmount = 0.5;
        c->m_pressureOptions.m_maxVolumeInc = 12;
        EXPECT_TRUE(c->m_dosing.InsertEntry(CGasAdsDoseOptEntry(), 0));
        c->m_poAndT.m_poOption = PoMeasured4;
        c->m_poAndT.m_secondPo.Set(700);
        c->m_absolutePressures = 1;
        c->m_switch8682 = 1;
        return c;
    }

    // The eight sections in record order, the Po and T section last.
    static std::string Sections(const CGasAdsAnalysisCond& c) {
        // Each section begins with its own version byte and nothing separates one from the next.
        // Order is therefore all that tells them apart, and a swapped pair would be read as the
        // wrong sections.
        return Written(c.m_preparation) + Written(c.m_freeSpace) + Written(c.m_equilibration) + Written(c.m_backfill) +
               Written(c.m_pressureTable) + Written(c.m_pressureOptions) + Written(c.m_dosing) + Written(c.m_poAndT);
    }

    // Puts the version byte in front of body, so callers pass the record without it. atEnd is true
    // only when the read succeeded and used up every byte, which catches a reader that stops short
    // of the record's end.
    static bool Read(CGasAdsAnalysisCond& c, std::uint8_t version, const std::string& body, bool* atEnd = nullptr) {
        std::istringstream in(std::string(1, static_cast<char>(version)) + body);
        const bool ok = c.ReadFromStream(in);
        if (atEnd) *atEnd = ok && in.peek() == std::char_traits<char>::eof();
        return ok;
    }

    std::unique_ptr<TestObject> parent = std::make_unique<TestObject>(300, CFileSpec(), 0);
};

} // namespace

TEST_F(AnalysisCondTest, Version11RoundTripsAndDropsTheModeWord) {
    auto donor = Donor();
    const std::string bytes = Written(*donor);
    // The whole record: version, title, collection type as a 16-bit word, the eight sections, then
    // the two switches.
    EXPECT_EQ(bytes, AdsorptiveBytes().u8(11).text(u"Donor").u16(1).raw(Sections(*donor)).i16(1).i16(1).data);

    auto reread = Loose();
    bool atEnd = false;
    // substr(1) drops the version byte, because Read() adds it again.
    ASSERT_TRUE(Read(*reread, 11, bytes.substr(1), &atEnd));
    EXPECT_TRUE(atEnd);
    EXPECT_EQ(Describe(*reread), Describe(*donor));
    // The donor had 1 here. The descriptions above are equal all the same, so the mode word is no
    // part of them.
    EXPECT_EQ(reread->m_pressureTable.GetModeWord(), 0);
    EXPECT_EQ(reread->m_pressureTable.GetRowCount(), 1);
    EXPECT_EQ(reread->m_poAndT.m_secondPo.Get(), 700);
}

TEST_F(AnalysisCondTest, Versions5To11) {
    auto donor = Donor();
    const std::string sections = Sections(*donor);
    // One set of section bytes serves all seven versions; only the title's form and the words
    // after the sections change with v.
    for (std::uint8_t v = 5; v <= 11; ++v) {
        AdsorptiveBytes body;
        // Versions 5 to 8 keep the title as a narrow field of 41, later ones as text.
        if (v >= 9)
            body.text(u"Run");
        else
            body.narrow("Run", 41);
        body.u16(1).raw(sections);
        if (v >= 8) body.i16(1);
        if (v >= 11) body.i16(1);
        // Only version 6 has this tail. The final 9 must be consumed, or atEnd would be false, but
        // it changes no checked value.
        if (v == 6) body.u16(2).f64(123.5).u16(42).u16(9);  // method, per-minute rate, fixed time, dropped
        auto c = Loose();
        // Both switches start at 1, so the 0 expected from versions without them proves that
        // reading clears them and does not merely leave them alone.
        c->m_absolutePressures = 1;
        c->m_switch8682 = 1;
        bool atEnd = false;
        ASSERT_TRUE(Read(*c, v, body.data, &atEnd)) << int(v);
        EXPECT_TRUE(atEnd) << int(v);
        EXPECT_EQ(c->m_title, u"Run") << int(v);
        EXPECT_EQ(c->m_collectType, CGasAdsAnalysisCond::eCollectByDosing);
        EXPECT_EQ(c->m_absolutePressures, v >= 8 ? 1 : 0) << int(v);
        EXPECT_EQ(c->m_switch8682, v >= 11 ? 1 : 0) << int(v);
        EXPECT_EQ(c->m_backfill.m_gasName, u"Ar");
        EXPECT_EQ(c->m_equilibration.m_rows[1].interval, 15);
        EXPECT_EQ(c->m_poAndT.m_secondPo.Get(), 700);
        // The three values older records kept outside their sections.
        const int method = v == 5 ? 0 : v == 6 ? 2 : 1;
        const double perMinute = v == 5 ? 300.0 : v == 6 ? 123.5 : 55.0;
        const int fixedTime = v == 5 ? 10 : v == 6 ? 42 : 20;
        EXPECT_EQ(c->m_equilibration.m_method, method) << int(v);
        EXPECT_EQ(c->m_preparation.m_evacuationRatePerMinute, perMinute) << int(v);
        EXPECT_EQ(c->m_equilibration.m_fixedTime, fixedTime) << int(v);
        EXPECT_EQ(c->m_pressureTable.GetModeWord(), 0);
    }
}

// Versions 1 to 4 hold a run of single values followed by only four sections, in another order
// than the later records. The values are applied once the sections have been read, since a section
// read later would overwrite them.
TEST_F(AnalysisCondTest, OldLayoutAssignsItsFlatValuesAfterTheSections) {
    auto donor = Donor();
    // Off in the section but on in the flat values, so the check below can tell which of the two
    // won.
    donor->m_pressureOptions.m_maxVolumeIncOn = 0;
    const std::string sections = Written(donor->m_pressureTable) + Written(donor->m_freeSpace) +
                                 Written(donor->m_pressureOptions) + Written(donor->m_poAndT);
    struct Case {
        std::uint8_t version;
        std::uint16_t selector;
        const char16_t* gas;
    };
    // Selector 0 gives He; the values 3 and 7 both give N2.
    for (const Case& k : {Case{1, 0, u"He"}, Case{2, 3, u"N2"}, Case{3, 0, u"He"}, Case{4, 7, u"N2"}}) {
        AdsorptiveBytes body;
        // The title field is 60 long in version 1 and 41 from version 2 on.
        body.narrow("Old conditions", k.version <= 1 ? 60 : 41);
        body.u16(25).i16(1).f64(40).f64(7).f64(3);    // a to e: interval, volume increment, tolerances
        body.u16(900).i16(1).f64(6.5).i16(1).u16(45).f64(1.75);  // f to k
        // From version 3 a byte stands before the selector and two more words follow it. Versions
        // 1 and 2 have the selector alone, and there m_backfill ends up as 1.
        if (k.version >= 3)
            body.u8(0xEE).u16(k.selector).i16(0).i16(0);  // l, m, n, o
        else
            body.u16(k.selector);
        body.raw(sections);
        auto c = Loose();
        // Set away from their defaults because the old layout does not hold them and reading must
        // put them back.
        c->m_collectType = CGasAdsAnalysisCond::eCollectByDosing;
        c->m_switch8682 = 1;
        c->m_preparation.m_evacuationRate = 8;  // not on the stream: kept
        bool atEnd = false;
        ASSERT_TRUE(Read(*c, k.version, body.data, &atEnd)) << int(k.version);
        EXPECT_TRUE(atEnd) << int(k.version);
        EXPECT_EQ(c->m_title, u"Old conditions");
        EXPECT_EQ(c->m_equilibration.m_rowCount, 1);
        // The interval comes from the first flat value. The stream holds no pressure for it, so
        // the single row gets 1.0.
        EXPECT_EQ(c->m_equilibration.m_rows[0].interval, 25);
        EXPECT_EQ(c->m_equilibration.m_rows[0].pressure, 1.0);
        EXPECT_EQ(c->m_equilibration.m_highPressureDelay, 900);
        // The flat values override what the pressure options' own record said.
        EXPECT_EQ(c->m_pressureOptions.m_maxVolumeIncOn, 1);
        // The section's own record said 12; the flat 40 replaces it.
        EXPECT_EQ(c->m_pressureOptions.m_maxVolumeInc, 40);
        EXPECT_EQ(c->m_pressureOptions.m_relTolerancePercent, 7);
        EXPECT_EQ(c->m_pressureOptions.m_absTolerance, 3);
        EXPECT_EQ(c->m_pressureOptions.m_firstDoseAmount, 0.5);  // from the section
        EXPECT_EQ(c->m_preparation.m_fastEvacuation, 1);
        EXPECT_EQ(c->m_preparation.m_evacuationPressure, 6.5);
        EXPECT_EQ(c->m_preparation.m_timedStep, 1);
        EXPECT_EQ(c->m_preparation.m_timedStepDuration, 45);
        EXPECT_EQ(c->m_preparation.m_evacuationTime, 1.75);
        EXPECT_EQ(c->m_preparation.m_evacuationRate, 8);
        EXPECT_EQ(c->m_backfill.m_gasName, k.gas);
        EXPECT_EQ(c->m_backfill.m_backfill, k.version >= 3 ? 0 : 1) << int(k.version);
        // The free space and the Po option have no flat values, so the donor's settings come
        // through from their sections.
        EXPECT_EQ(c->m_freeSpace.m_cold.Get(), 33);
        EXPECT_EQ(c->m_poAndT.m_poOption, PoMeasured4);
        EXPECT_EQ(c->m_collectType, CGasAdsAnalysisCond::eCollectByPressureTable);
        EXPECT_EQ(c->m_switch8682, 0);
        // These three do not occur in the old layout and return to 0, 300 and 10, although other
        // preparation values not on the stream, such as the 8 above, are kept.
        EXPECT_EQ(c->m_equilibration.m_method, 0);
        EXPECT_EQ(c->m_preparation.m_evacuationRatePerMinute, 300.0);
        EXPECT_EQ(c->m_equilibration.m_fixedTime, 10);
        EXPECT_EQ(c->m_pressureTable.GetModeWord(), 0);
    }
}

// A failed read must not leave a mixture of old and new values: the conditions return to their
// defaults as a whole, including the sections that had already been read without error.
TEST_F(AnalysisCondTest, AFailingSectionFailsTheRecordAndResetsIt) {
    auto donor = Donor();
    const std::string ahead = Written(donor->m_preparation) + Written(donor->m_freeSpace) +
                              Written(donor->m_equilibration) + Written(donor->m_backfill) +
                              Written(donor->m_pressureTable) + Written(donor->m_pressureOptions) +
                              Written(donor->m_dosing);
    std::string poAndT = Written(donor->m_poAndT);
    // Byte 0 is the section's version.
    poAndT[0] = 10;  // a version the section does not know
    std::string damagedEquil = Written(donor->m_equilibration);
    // Byte 1 follows the version and begins the row count; the table holds ten rows at most.
    damagedEquil[1] = 11;  // eleven rows
    // The first body fails in the last section, after all others were read. The second fails in
    // the third section and ends there.
    const std::string bodies[] = {
        AdsorptiveBytes().text(u"X").u16(1).raw(ahead + poAndT).i16(1).i16(1).data,
        AdsorptiveBytes().text(u"X").u16(1).raw(Written(donor->m_preparation) + Written(donor->m_freeSpace) + damagedEquil).data,
    };
    for (const auto& body : bodies) {
        // Starts from the donor and not from defaults, so each check below shows a value that was
        // really reset, such as the evacuation rate going from 9 to 5.
        auto c = Donor();
        EXPECT_FALSE(Read(*c, 11, body));
        EXPECT_EQ(c->m_title, CStr(res::IDS_ANC_DEFAULT_TITLE));
        EXPECT_EQ(c->m_collectType, CGasAdsAnalysisCond::eCollectByPressureTable);
        EXPECT_EQ(c->m_preparation.m_evacuationRate, 5.0);
        EXPECT_EQ(c->m_poAndT.m_poOption, PoEntered);
        EXPECT_EQ(c->m_absolutePressures, 0);
    }
    // The nearest versions outside the accepted 1 to 11, each with an otherwise valid body.
    for (std::uint8_t refused : {0, 12}) {
        auto c = Loose();
        EXPECT_FALSE(Read(*c, refused, Written(*donor).substr(1))) << int(refused);
    }
}

TEST_F(AnalysisCondTest, DocumentSavesItsAttributesAndAdsorptiveRecords) {
    RegisterAnalysisCondDocument();
    // This name is what the saved file must carry as attribute 0.
    manager->RegisterApplicationName(302, u"Dravelin");
    const auto path = Data() / "run.ANC";
    {
        // The document is opened exclusively, so the enclosing block ends its life before the file
        // is opened again below.
        std::unique_ptr<CCoordSubset> made(CreateDataObject(302, Spec(path), VHI_EXCLUSIVE, false));
        auto* doc = dynamic_cast<CGasAdsAnalysisCond*>(made.get());
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->IsOpen());
        doc->SetComment(u"Micropore run");
        doc->m_backfill.m_gasName = u"He";
        doc->GetTermBackfillAdsorptive().SetName(u"Helium");
        doc->GetPsatAdsorptive().SetName(u"Argon");
        // With an empty file spec the document is saved to the file it was opened on.
        EXPECT_EQ(doc->SaveAs(CFileSpec()), 1);
    }
    {
        CSubsetFile file(Spec(path), Key(path), 1);
        const std::pair<std::int16_t, const char16_t*> expected[] = {
            {0, u"Dravelin"}, {1, u"V01.00"}, {2, u"AnlCond"}, {4, u"Micropore run"}};
        for (const auto& [id, text] : expected) EXPECT_EQ(file.GetAttribute(id), text) << id;
        // A new file takes the sections in the order they are saved.
        std::uint32_t previous = 0;
        // Positions must rise strictly in this order. It is not numeric: 336 comes before 335, and
        // 320 is last.
        for (std::uint16_t id : {302, 334, 336, 335, 320}) {
            ASSERT_TRUE(file.GetDirectory().Has(id)) << id;
            EXPECT_GT(file.GetDirectory().GetPosition(id), previous) << id;
            previous = file.GetDirectory().GetPosition(id);
        }
    }
    CGasAdsAnalysisCond reread(Spec(path), VHI_EXCLUSIVE);
    EXPECT_EQ(reread.GetComment(), u"Micropore run");
    EXPECT_EQ(reread.m_backfill.m_gasName, u"He");
    // What SetName() stored in the record comes back through GetComment().
    EXPECT_EQ(reread.GetTermBackfillAdsorptive().GetComment(), u"Helium");
    EXPECT_EQ(reread.GetPsatAdsorptive().GetComment(), u"Argon");
    // The sections must point at the records of the document just read; a pointer to anything else
    // would show the user a gas that is not saved with these conditions.
    EXPECT_EQ(reread.m_backfill.GetAdsorptive(), &reread.GetTermBackfillAdsorptive());
    EXPECT_EQ(reread.m_poAndT.GetAdsorptive(), &reread.GetPsatAdsorptive());
    EXPECT_EQ(reread.m_preparation.GetAdsorptive(), &reread.GetPrepBackfillAdsorptive());
}

// Loads the document twice: once by opening it, then again after the names in memory were changed.
// A gas that still says "mem" afterwards was not touched by the second load.
TEST_F(AnalysisCondTest, AdsorptiveRecordsLoadInOrderFromVersion10) {
    // Builds a complete adsorptive record under the given section id, with a name that shows in
    // which section it was stored.
    auto record = [&](std::uint16_t id, const char16_t* name) {
        CGasAdsAdsorptiveData gas(parent.get(), id, u"N2");
        gas.SetName(name);
        return RawSection(id, Written(gas));
    };
    auto conditions = [&](std::uint8_t version) {
        std::string bytes = Written(*Donor());
        // Turns a version 11 record into version 9. The first byte is replaced, and a length of
        // size - 3 leaves out that byte and the two bytes of the last switch.
        if (version == 9) bytes = AdsorptiveBytes().u8(9).raw(bytes.substr(1, bytes.size() - 3)).data;  // without the switch
        return RawSection(302, bytes);
    };
    struct Case {
        std::uint8_t version;
        bool damaged336;
        int answer;
        const char16_t *prep, *term, *analysis;
    };
    // Records load in the order 334, 336, 335, 320 and stop at the first failure, so damage in 336
    // still leaves 334 loaded. Version 9 loads none of them and still succeeds, because its answer
    // is 1.
    const Case cases[] = {
        {11, false, 1, u"File 334", u"File 335", u"File 320"},
        {11, true, 0, u"File 334", u"mem", u"mem"},  // 336 fails: 335 and 320 are not loaded
        {9, false, 1, u"mem", u"mem", u"mem"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const auto path = Data() / ("chain" + std::to_string(n++) + ".ANC");
        {
            // Lives only in this block, so that the file is released before the document opens it
            // exclusively.
            CSubsetFile f(Spec(path), Key(path), 2);
            for (RawSection section : {conditions(c.version), record(334, u"File 334"),
                                       c.damaged336 ? RawSection(336, "\x63") : record(336, u"File 336"),
                                       record(335, u"File 335"), record(320, u"File 320")})
                EXPECT_TRUE(f.WriteSubset(section));
            f.SetAttribute(0, u"Dravelin");
            EXPECT_TRUE(f.WriteAttributes());
        }
        CGasAdsAnalysisCond doc(Spec(path), VHI_EXCLUSIVE);
        ASSERT_TRUE(doc.IsOpen());
        // Holds in the damaged case too: the conditions are read before the adsorptive records.
        EXPECT_EQ(doc.m_title, u"Donor");
        for (CGasAdsAdsorptiveData* gas : {static_cast<CGasAdsAdsorptiveData*>(&doc.GetPrepBackfillAdsorptive()),
                                           static_cast<CGasAdsAdsorptiveData*>(&doc.GetTermBackfillAdsorptive()),
                                           static_cast<CGasAdsAdsorptiveData*>(&doc.GetAnalysisAdsorptive())})
            gas->SetName(u"mem");
        EXPECT_EQ(doc.LoadFromFile(doc.GetSubsetFile()), c.answer) << int(c.version);
        EXPECT_EQ(doc.GetPrepBackfillAdsorptive().GetComment(), c.prep) << n;
        EXPECT_EQ(doc.GetTermBackfillAdsorptive().GetComment(), c.term) << n;
        EXPECT_EQ(doc.GetAnalysisAdsorptive().GetComment(), c.analysis) << n;
    }
}

TEST_F(AnalysisCondTest, EditorTemplateFollowsTheFeatures) {
    struct Case {
        const char16_t* name;
        std::initializer_list<std::int32_t> features;
        std::uint16_t templateId;
        bool full;
    };
    // Feature 1028 comes before 1046, and 1046 before 1040; with none of them the template is
    // 5466. Cases E and F switch on several at once to fix that order. Only 1028 brings the full
    // editor.
    const Case cases[] = {
        {u"A", {1028}, 5180, true},       {u"B", {1046}, 5459, false},       {u"C", {1040}, 5032, false},
        {u"D", {}, 5466, false},          {u"E", {1046, 1040}, 5459, false}, {u"F", {1028, 1046, 1040}, 5180, true},
    };
    for (const auto& c : cases) {
        // Each case has a feature-set name of its own and is set up before root is made, because
        // the conditions take their features when they are constructed.
        UseFeatures(c.name, c.features);
        TestObject root(300, CFileSpec(), 0);
        CGasAdsAnalysisCond conditions(&root);
        EXPECT_EQ(conditions.GetEditorTemplateId(), c.templateId) << CStr(c.name).GetNarrow();
        EXPECT_EQ(conditions.UsesFullEditor(), c.full);
        // Without a container there is no editor to make, and the result is null.
        EXPECT_EQ(conditions.CreateEditor(nullptr), nullptr);
    }
}

// Sections take the owner's features when they are made.
TEST_F(AnalysisCondTest, SectionsFollowTheFeaturesOfTheirDocument) {
    for (bool on : {false, true}) {
        UseFeatures(on ? u"features-on" : u"features-off",
                    on ? std::initializer_list<std::int32_t>{1058, 1050} : std::initializer_list<std::int32_t>{});
        TestObject root(300, CFileSpec(), 0);
        CGasAdsAnalysisCond c(&root);
        // Compares addresses: the value must use that very descriptor and not one with equal
        // contents.
        EXPECT_EQ(&c.m_preparation.m_targetVacuum.GetDesc(), on ? &NF_PrepPressureNarrow() : &NF_PrepPressureWide());
        EXPECT_EQ(c.m_preparation.m_targetVacuum.Get(), on ? 0.01 : 0.05);
        // 300 is stored either way. Without the features the section still answers 298, so the
        // stored value counts only when they are on.
        c.m_poAndT.m_ambient.Set(300);
        EXPECT_EQ(c.m_poAndT.GetAmbientTemperature(), on ? 300.0 : 298.0);
        // Every load reads the stored value over the descriptor's default.
        c.m_preparation.m_targetVacuum.Set(0.5);
        // A reset must go back to the default of the descriptor chosen at construction, 0.01 or
        // 0.05, and not to one fixed number for both.
        c.Reset();
        EXPECT_EQ(c.m_preparation.m_targetVacuum.Get(), on ? 0.01 : 0.05);
    }
}

// Two answers for the report header: a single dose value, and the smallest and largest
// equilibration interval.
TEST_F(AnalysisCondTest, ReportHeaderValues) {
    struct DoseCase {
        std::int16_t secondOn, firstOn;
        bool feature1046;
        bool rows;
        double expected;
    };
    // The second dose wins over the first, and the first over the table. The 2.5 from the first
    // table row is used only with feature 1046 and when there is a row; otherwise the answer is 0.
    const DoseCase doses[] = {
        {1, 1, true, true, 0.7}, {0, 1, true, true, 0.4}, {0, 0, true, true, 2.5},
        {0, 0, false, true, 0.0}, {0, 0, true, false, 0.0},
    };
    int n = 0;
    for (const auto& d : doses) {
        // Builds the names dose0 to dose4. One character is added to the digit '0', so this holds
        // for at most ten cases.
        const std::u16string name = u"dose" + std::u16string(1, static_cast<char16_t>(u'0' + n++));
        UseFeatures(name.c_str(), d.feature1046 ? std::initializer_list<std::int32_t>{1046}
                                                : std::initializer_list<std::int32_t>{});
        TestObject root(300, CFileSpec(), 0);
        CGasAdsAnalysisCond c(&root);
        c.m_pressureOptions.m_secondDoseOn = d.secondOn;
        c.m_pressureOptions.m_secondDoseAmount = 0.7;
        c.m_pressureOptions.m_firstDoseOn = d.firstOn;
        c.m_pressureOptions.m_firstDoseAmount = 0.4;
        // Emptied first so that the table holds the row added here or none, whatever a new table
        // starts with.
        c.m_pressureTable.RemoveAll();
        if (d.rows) {
            CPressureData row;
            row.DoseIncrement.Set(2.5);
            c.m_pressureTable.InsertRow(row, 0);
        }
        EXPECT_EQ(c.GetHeaderDoseValue(), d.expected) << n;
    }

    for (bool feature : {false, true}) {
        UseFeatures(feature ? u"range-on" : u"range-off",
                    feature ? std::initializer_list<std::int32_t>{1046} : std::initializer_list<std::int32_t>{});
        TestObject root(300, CFileSpec(), 0);
        CGasAdsAnalysisCond c(&root);
        // With the feature off this single row is both ends of the range, 45 and 45, and the table
        // is ignored.
        c.m_equilibration.m_rows[0].interval = 45;
        c.m_pressureTable.RemoveAll();
        // The largest value stands in the middle and the smallest last, so taking the first and
        // last rows would give a wrong range. 40000 is also beyond a signed 16-bit number.
        for (std::uint16_t interval : {300, 40000, 20}) {
            CPressureData row;
            row.EquilibrationInterval = UIEquilibrationInterval(interval);
            row.EquilibrationInterval.Set(interval);
            c.m_pressureTable.InsertRow(row, c.m_pressureTable.GetRowCount());
        }
        std::uint16_t smallest = 0, largest = 0;
        c.GetEquilibrationIntervalRange(smallest, largest);
        // Read back from the row and not written as 40000, so the test does not depend on how the
        // field limits its value.
        const std::uint16_t top = c.m_pressureTable.GetRow(1).EquilibrationInterval.Get();
        EXPECT_EQ(smallest, feature ? 20 : 45);
        EXPECT_EQ(largest, feature ? top : 45);
    }
}

// Compares attribute 0 of the program's own type file with attribute 0 of the conditions file.
// True means that the conditions are refused.
TEST_F(AnalysisCondTest, InstrumentModelCheck) {
    CFileSubsystem::SHooks hooks;
    // Gives the subsystem a plain test object as its sample type, which is what makes the single
    // type subset exist.
    hooks.createSampleObject = [](const CFileSpec& spec, std::int32_t mode) -> CCoordSubset* {
        auto* object = new TestObject(300, spec, mode);
        object->Reload();
        return object;
    };
    files->SetHooks(hooks);
    ASSERT_EQ(files->CreateTypeSubsets(), 1);
    CSubsetFile* own = files->GetTypeSubset(0)->GetSubsetFile();
    ASSERT_NE(own, nullptr);
    const auto path = Data() / "model.ANC";
    CGasAdsAnalysisCond doc(Spec(path), VHI_EXCLUSIVE);
    ASSERT_NE(doc.GetSubsetFile(), nullptr);

    struct Case {
        const char16_t* program;
        const char16_t* writer;
        bool refused;
    };
    // A 7741 or 7786 program refuses files written by 6157 or 6153, but not one written by 7786,
    // and a 6153 program accepts 6157. "61570" shows that the whole name is compared and not its
    // beginning. An empty program name refuses nothing.
    const Case cases[] = {
        {u"7741", u"6157", true},  {u"7786", u"6153", true}, {u"7741", u"7786", false},
        {u"6153", u"6157", false}, {u"7741", u"61570", false}, {u"", u"6157", false},
    };
    for (const auto& c : cases) {
        // A new log for each case, so the entry count below belongs to this check alone.
        ScopedMessageLog log;
        own->SetAttribute(0, c.program);
        doc.GetSubsetFile()->SetAttribute(0, c.writer);
        // Set before the check and compared afterwards: the check may report but must not change
        // the document.
        doc.m_title = u"kept";
        EXPECT_EQ(CGasAdsAnalysisCond::CheckInstrumentModel(doc), c.refused)
            << CStr(c.program).GetNarrow() << "/" << CStr(c.writer).GetNarrow();
        EXPECT_EQ(doc.m_title, u"kept");
        const auto& shown = PendingLogEntries();
        ASSERT_EQ(shown.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            // The message names the program and not the writer of the file.
            EXPECT_EQ(shown[0].text, CStr(FormatFromResource(res::IDS_ANC_MODEL_LOCKED) % CStr(c.program)));
        }
    }
}

TEST_F(AnalysisCondTest, DescriptionOfTheConditions) {
    auto donor = Donor();
    const NMeta::STypeValue tree = Describe(*donor);
    // Title, collection type, two switches as values; a pressure-table node; the nested
    // sections and adsorptive records as objects.
    ASSERT_EQ(tree.Values.size(), 5u);
    EXPECT_EQ(tree.Values[0].Raw, u"Donor");
    EXPECT_EQ(tree.Values[0].Literal, u"Donor");
    EXPECT_EQ(tree.Values[1].Literal, CStr(res::IDS_ANC_BY_DOSING));
    EXPECT_EQ(tree.Values[2].Label, CStr(res::IDS_ANC_PRESSURE_TABLE));
    EXPECT_FALSE(tree.Values[2].Values.empty());
    // Rows are numbered from 1 in their labels.
    EXPECT_EQ(tree.Values[2].Values.front().Label.Left(1), u"1");
    EXPECT_EQ(tree.Values[3].Literal, CStr(10348u));
    // Seven nested sections, the pressure table not among them, and four adsorptive records. The
    // records follow the sections, so index 7 is the first of them.
    ASSERT_EQ(tree.Objects.size(), 11u);
    EXPECT_EQ(tree.Objects[0].Label, CStr(res::IDS_ANC_PREPARATION));
    EXPECT_EQ(tree.Objects[7].Label, CStr(res::IDS_ANC_ANALYSIS_GAS));
    // An adsorptive record: one item with an empty label.
    ASSERT_EQ(tree.Objects[7].Objects.size(), 1u);
    EXPECT_TRUE(tree.Objects[7].Objects[0].Label.IsEmpty());

    auto unknown = Loose();
    // 2 is no known collection type. The description must then show the "no value" text and
    // neither fail nor borrow the name of another type.
    unknown->m_collectType = static_cast<CGasAdsAnalysisCond::EIsoCollectType>(2);
    EXPECT_EQ(Describe(*unknown).Values[1].Literal, CStr(res::IDS_COND_NO_VALUE));
}
