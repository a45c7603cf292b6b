// The collection free-space section's operations: analysis values, getters, type texts,
// importers of older instruments' data, copies, member table and report.

#include "conditions/tests/CollFreespaceFixture.h"

#include "conditions/CollFreespaceDescriptors.h"
#include "foundation/NMeta.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "sample/SampleTubeDescriptors.h"

namespace {

// Runs once without feature 8210 and once with it, because the feature changes how a port volume
// is stored: 2.77 is taken off, and the result does not go below 0. The features are chosen before
// the section is built, an order the other tests keep as well.
TEST_F(CGasCollFreespaceTest, SetFromAnalysisConditionsAndGetters) {
    for (bool port8210 : {false, true}) {
        UseFeatures(port8210 ? std::vector<std::int32_t>{8210} : std::vector<std::int32_t>{});
        Loose l;
        l.fs.m_nonIdealitySource = 0;
        // The six-argument form. The fourth argument becomes the non-ideality source, which is set
        // to 0 just before so that the change to 1 shows, and the last is the port volume: 3.0
        // without 8210, 3.0 - 2.77 = 0.23 with it.
        l.fs.SetFromAnalysisConditions(1, 40.5, 15.5, 1, 8.0e-05, 3.0);
        EXPECT_EQ(l.fs.m_type, FreeSpaceMeasuredSecondMethod);
        EXPECT_TRUE(l.fs.IsFromAnalysisType1());
        EXPECT_EQ(l.fs.m_measuredCold.Get(), 40.5);
        EXPECT_EQ(l.fs.m_measuredWarm.Get(), 15.5);
        EXPECT_EQ(l.fs.m_enteredCold.Get(), 40.5);
        EXPECT_EQ(l.fs.m_nonIdealitySource, 1);
        EXPECT_DOUBLE_EQ(l.fs.m_portVolume.Get(), port8210 ? 3.0 - 2.77 : 3.0);
        // The five-argument form has no source argument, and here the type is 2. A port volume of
        // -1.0 is stored as given without 8210; with it -1.0 - 2.77 would be -3.77, and 0.0 is
        // stored instead.
        l.fs.SetFromAnalysisConditions(2, 30.0, 10.0, 6.0e-05, -1.0);
        EXPECT_FALSE(l.fs.IsFromAnalysisType1());
        EXPECT_EQ(l.fs.m_measuredCold.Get(), 40.5);  // only type 1 sets the measured values
        EXPECT_EQ(l.fs.m_nonIdealitySource, 1);      // the short form leaves the source
        EXPECT_EQ(l.fs.m_portVolume.Get(), port8210 ? 0.0 : -1.0);
        // The pair differs from the 30.0 and 10.0 passed just before, so the two checks can hold
        // only if this call stored its own values.
        l.fs.SetEnteredFreeSpace(33.0, 11.0);
        EXPECT_EQ(l.fs.m_enteredCold.Get(), 33.0);
        EXPECT_EQ(l.fs.m_enteredWarm.Get(), 11.0);
    }

    struct TemplateCase {
        std::vector<std::int32_t> features;
        std::uint16_t id;
    };
    // Feature 8210 alone moves the id from 5455 to 5461, and 1031 together with 8210 moves it on
    // to 5462.
    for (const auto& c : {TemplateCase{{}, 5455}, TemplateCase{{8210}, 5461}, TemplateCase{{1031, 8210}, 5462}}) {
        UseFeatures(c.features);
        Loose l;
        EXPECT_EQ(l.fs.GetEditorTemplateId(), c.id);
    }

    // The tube's own factor only for type 4 with a tube of type 1.
    Loose l;
    CSampleTubeData tube(nullptr);
    // The tube and the section hold different factors, so the value returned by GetNonIdeality
    // tells which of the two was read.
    tube.m_nonIdeality.Set(3.0e-05);
    l.fs.m_nonIdeality.Set(5.0e-05);
    struct NonIdealityCase {
        std::uint16_t type;
        std::int16_t tubeType;
        bool attached;
        double expected;
    };
    // The first row meets every condition and gets the tube's 3.0e-05. Each later row breaks just
    // one of them, in turn the tube's type, the attached tube and the section's type, and falls
    // back to the section's 5.0e-05.
    for (const auto& c : {NonIdealityCase{4, 1, true, 3.0e-05}, NonIdealityCase{4, 2, true, 5.0e-05},
                          NonIdealityCase{4, 1, false, 5.0e-05}, NonIdealityCase{2, 1, true, 5.0e-05}}) {
        l.fs.m_type = static_cast<EnumFreeSpaceType>(c.type);
        tube.SetTubeType(c.tubeType);
        l.fs.AttachSampleTube(c.attached ? &tube : nullptr);
        EXPECT_EQ(l.fs.GetNonIdeality(), c.expected) << c.type << ' ' << c.tubeType << ' ' << c.attached;
    }
    l.fs.m_upperStemVolume.Set(2.5);
    EXPECT_EQ(l.fs.GetUpperStemVolume().Get(), 2.5);
}

// The text follows the type, but for types 0, 1 and 6 the measured flags decide as well. The cases
// compare numbered texts, so they do not depend on the wording.
TEST_F(CGasCollFreespaceTest, TypeTexts) {
    Loose l;
    struct Case {
        std::uint16_t type;
        bool measured;
        CStr text;
    };
    // Type 0 gives text 6934 when both flags are set and 8267 when the cold one is missing. Types
    // 4 and 5 share text 6936, and type 8, which has no text of its own, gives an empty string
    // rather than a neighbour's text.
    const Case cases[] = {
        {0, true, CStr(6934u)}, {0, false, CStr(8267u)}, {1, true, CStr(6934u)}, {6, false, CStr(8267u)},
        {2, true, CStr(6935u)}, {3, true, CStr(6690u)},  {4, true, CStr(6936u)}, {5, true, CStr(6936u)},
        {7, true, CStr(6701u)}, {8, true, CStr()},
    };
    for (const Case& c : cases) {
        l.fs.m_type = static_cast<EnumFreeSpaceType>(c.type);
        // The warm flag stays set in every row, so a row with `measured` false shows that a
        // missing cold flag alone is enough to change the text.
        l.fs.m_warmMeasured = 1;
        l.fs.m_coldMeasured = c.measured ? 1 : 0;
        EXPECT_EQ(l.fs.GetFreeSpaceTypeText(), c.text) << c.type;
    }
}

// Each case starts from a section filled with leftovers, runs one importer and checks what was
// set, what was cleared and what was left alone. A new importer needs a row here and a look at the
// two checks that depend on the first letter of the name.
TEST_F(CGasCollFreespaceTest, LegacyImporters) {
    // 273.15 and its products in single precision, as the old records held them.
    const double scaled = static_cast<double>(0.125f * 273.15f);
    const double scaledWarm = static_cast<double>(0.0625f * 273.15f);
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table may not capture anything; each one
        // carries its input record as literals.
        void (*import)(CGasCollFreespace&);
        std::uint16_t type;
        std::int16_t warmFlag, coldFlag;
        double cold, warm, blank;
    };
    // A multiplies by 760, so 0.0625 gives 47.5, and sets both flags even for a record that is not
    // valid. B keeps 0.00001 as the cold value but clears its flag, since it shows as 0; with both
    // values that small the type becomes 2. An expected 7.0 and 6.0 are the values set before the
    // import, so those rows say that the importer left them. C skips kind 4 and D does not; E
    // wants a second field of 1 and a kind other than 4.
    const Case cases[] = {
        {"A valid", [](CGasCollFreespace& fs) { fs.ImportMeasured({0.0625f, true, 4.5}); }, 5, 1, 1, 0.0625 * 760.0,
         0.0, 4.5},
        {"A not valid", [](CGasCollFreespace& fs) { fs.ImportMeasured({0.0625f, false, 4.5}); }, 5, 1, 1, 0.0, 0.0, 4.5},
        {"B both", [](CGasCollFreespace& fs) { fs.ImportValues({20.0, 8.0, 2.0}); }, 0, 1, 1, 20.0, 8.0, 0.0},
        {"B cold shown as 0", [](CGasCollFreespace& fs) { fs.ImportValues({0.00001, 8.0, 2.0}); }, 0, 1, 0, 0.00001,
         8.0, 0.0},
        {"B neither", [](CGasCollFreespace& fs) { fs.ImportValues({0.0, 0.00004, 2.0}); }, 2, 0, 0, 0.0, 0.00004, 0.0},
        {"C", [](CGasCollFreespace& fs) { fs.ImportKindValue({1, 0, 0.125f, 0.0625f}); }, 0, 1, 1, scaled, 0.0, 0.0},
        {"C kind 4", [](CGasCollFreespace& fs) { fs.ImportKindValue({4, 0, 0.125f, 0.0625f}); }, 0, 0, 0, 7.0, 6.0,
         0.0},
        {"D kind 4 too", [](CGasCollFreespace& fs) { fs.ImportValue({4, 0, 0.125f, 0.0625f}); }, 0, 1, 1, scaled,
         0.0, 0.0},
        {"E", [](CGasCollFreespace& fs) { fs.ImportKindValues({1, 1, 0.125f, 0.0625f}); }, 0, 1, 1, scaled, scaledWarm,
         0.0},
        {"E no free space", [](CGasCollFreespace& fs) { fs.ImportKindValues({1, 0, 0.125f, 0.0625f}); }, 2, 0, 0, 7.0,
         6.0, 0.0},
        {"E kind 4", [](CGasCollFreespace& fs) { fs.ImportKindValues({4, 1, 0.125f, 0.0625f}); }, 2, 0, 0, 7.0, 6.0,
         0.0},
    };
    for (const Case& c : cases) {
        Loose l;
        // Leftovers unlike the values a cleared section has, so a field that an importer forgets
        // to clear is noticed. The measured pair 7.0 and 6.0 is what the rows without a usable
        // free space expect to find again.
        l.fs.m_type = FreeSpaceFromBlank;
        l.fs.m_measuredCold.Set(7.0);
        l.fs.m_measuredWarm.Set(6.0);
        l.fs.m_table.SetSize(2);
        l.fs.m_spare = 5;
        l.fs.m_reserved1 = 1;
        l.fs.m_portVolume.Set(1.5);
        l.fs.m_blankCold = 3.0;
        l.fs.m_nonIdealitySource = 1;
        c.import(l.fs);
        EXPECT_EQ(l.fs.m_type, c.type) << c.name;
        EXPECT_EQ(l.fs.m_warmMeasured, c.warmFlag) << c.name;
        EXPECT_EQ(l.fs.m_coldMeasured, c.coldFlag) << c.name;
        EXPECT_EQ(l.fs.m_measuredCold.Get(), c.cold) << c.name;
        EXPECT_EQ(l.fs.m_measuredWarm.Get(), c.warm) << c.name;
        EXPECT_EQ(l.fs.m_blankCold, c.blank) << c.name;
        EXPECT_EQ(l.fs.m_table.GetCount(), 0) << c.name;
        EXPECT_EQ(l.fs.m_spare, 0) << c.name;
        EXPECT_EQ(l.fs.m_portVolume.Get(), 0.0) << c.name;
        // m_reserved1 keeps its 1 only where the importer found nothing to take, as in "C kind 4".
        // "B neither" also ends with both flags at 0 but still clears the field, hence the test
        // for the letter. The first letter of a case name is therefore part of the logic, and
        // renaming a case can change what is expected.
        const bool keepsReserved = c.coldFlag == 0 && c.warmFlag == 0 && c.name[0] != 'B';
        EXPECT_EQ(l.fs.m_reserved1, keepsReserved ? 1 : 0) << c.name;
        // ImportValues, the importer of the B rows, sets the source back to 0; the others leave
        // the 1 from before.
        EXPECT_EQ(l.fs.m_nonIdealitySource, c.name[0] == 'B' ? 0 : 1) << c.name;
    }
    // The third value given to ImportValues goes to the upper stem volume and not to the blank,
    // which the B rows above expect to be 0.0.
    Loose b;
    b.fs.ImportValues({20.0, 8.0, 2.0});
    EXPECT_EQ(b.fs.GetUpperStemVolume().Get(), 2.0);
}

// One source section with every group of fields filled is copied in two ways, and each target is
// checked both for what must arrive and for what must keep its reset value. The tube's volumes
// belong to both copies.
TEST_F(CGasCollFreespaceTest, CopiesTakeTheirOwnShares) {
    Loose from;
    // The values set here differ from those of a reset section, for example 31.0 against 1.0 for
    // the entered cold value. Without that difference a copied field could not be told from an
    // untouched one.
    from.fs.m_type = FreeSpaceFromTube;
    from.fs.m_enteredCold.Set(31.0);
    from.fs.m_enteredWarm.Set(12.0);
    from.fs.m_nonIdealitySource = 1;
    from.fs.m_nonIdeality.Set(4.0e-05);
    from.fs.m_useOwnTubeVolumes = 1;
    from.fs.m_tube.m_tubeVolume.Set(3.0);
    from.fs.m_portVolume.Set(0.5);
    from.fs.m_warmMeasured = 1;
    from.fs.m_coldMeasured = 1;
    from.fs.m_measuredCold.Set(41.0);
    from.fs.m_measuredWarm.Set(14.0);
    from.fs.m_reserved1 = 6;
    from.fs.m_reserved2 = 7;
    from.fs.m_table.SetSize(2);
    from.fs.m_table[1] = {1.0, 2.0, 3};
    from.fs.m_spare = 8;
    from.fs.m_blankCold = 9.0;

    Loose measured;
    measured.fs.CopyMeasuredFrom(from.fs);
    // Type, entered values, port volume and the choice of own tube volumes are analysis settings,
    // so this copy leaves them at the target's reset values.
    EXPECT_EQ(measured.fs.m_type, FreeSpaceEntered);
    EXPECT_EQ(measured.fs.m_enteredCold.Get(), 1.0);
    EXPECT_EQ(measured.fs.m_portVolume.Get(), 0.0);
    EXPECT_EQ(measured.fs.m_useOwnTubeVolumes, 0);
    EXPECT_EQ(measured.fs.m_warmMeasured + measured.fs.m_coldMeasured, 2);
    EXPECT_EQ(measured.fs.m_measuredCold.Get(), 41.0);
    EXPECT_EQ(measured.fs.m_measuredWarm.Get(), 14.0);
    // 6 + 7 = 13, both reserved words in one check.
    EXPECT_EQ(measured.fs.m_reserved1 + measured.fs.m_reserved2, 13);
    EXPECT_EQ(measured.fs.m_tube.m_tubeVolume.Get(), 3.0);
    ASSERT_EQ(measured.fs.m_table.GetCount(), 2);
    EXPECT_EQ(measured.fs.m_table[1].m_minutes, 3);
    EXPECT_EQ(measured.fs.m_spare, 8);
    EXPECT_EQ(measured.fs.m_blankCold, 9.0);
    EXPECT_EQ(measured.fs.m_tube.GetOwner(), &measured.sample);  // the record stays its owner's

    Loose analysis;
    analysis.fs.CopyAnalysisValuesFrom(from.fs);
    EXPECT_EQ(analysis.fs.m_type, FreeSpaceFromTube);
    EXPECT_EQ(analysis.fs.m_enteredCold.Get(), 31.0);
    EXPECT_EQ(analysis.fs.m_enteredWarm.Get(), 12.0);
    EXPECT_EQ(analysis.fs.m_nonIdealitySource, 1);
    EXPECT_EQ(analysis.fs.m_nonIdeality.Get(), 4.0e-05);
    EXPECT_EQ(analysis.fs.m_useOwnTubeVolumes, 1);
    EXPECT_EQ(analysis.fs.m_tube.m_tubeVolume.Get(), 3.0);
    EXPECT_EQ(analysis.fs.m_portVolume.Get(), 0.5);
    // The measured values, the point table and the blank are not part of this copy, so they still
    // have their reset values.
    EXPECT_EQ(analysis.fs.m_measuredCold.Get(), 1.0);
    EXPECT_EQ(analysis.fs.m_table.GetCount(), 0);
    EXPECT_EQ(analysis.fs.m_blankCold, 0.0);
}

// The seventeen members appear as sixteen values and one object. The order of the values is fixed
// here too, because the checks address them by index.
TEST_F(CGasCollFreespaceTest, MemberTableOfSeventeen) {
    // Both registrations come before the lookup and Describe, which work from the registered
    // descriptors; the section contains a tube record, so the tube's descriptors are needed as
    // well.
    RegisterSampleTubeDescriptors();
    RegisterCollFreespaceDescriptors();
    Loose l;
    // One point is enough: its node then holds exactly three values, whose labels start with the
    // point's number, counted from 1.
    l.fs.m_table.SetSize(1);
    l.fs.m_table[0] = {1.5, 700.0, 12};
    l.fs.m_type = FreeSpaceEnteredCorrected;
    l.fs.m_nonIdealitySource = 1;
    EXPECT_EQ(FindTypeDescriptor(typeid(CGasCollFreespace)).Label(), CStr(8692u));
    const auto tree = Describe(l.fs);
    // The tube record is an object; the point table a node of its points' values.
    ASSERT_EQ(tree.Objects.size(), 1u);
    EXPECT_EQ(tree.Objects[0].Label, CStr());
    ASSERT_EQ(tree.Values.size(), 16u);
    const CStr none;
    const auto joined = [](unsigned a, unsigned b) { return CStr(a) + u" (" + CStr(b) + u")"; };
    // The labels in descriptor order, with `none` for an entry that has no label. Index 5 is the
    // point table, 6 the type and 15 the non-ideality source; a member inserted in between shifts
    // the indexes used below.
    const std::vector<CStr> labels = {joined(8700, 3460), joined(8701, 3460), CStr(3484u), none, none, none,
                                      CStr(3465u), none, none, none, none, none, none, none, none,
                                      joined(3484, 3526)};
    for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(tree.Values[i].Label, labels[i]) << i;
    // A point is described as quantity, pressure, minutes, the order of its fields. The report
    // table further down shows them the other way round, minutes first.
    const auto& points = tree.Values[5].Values;
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].Label, u"1" + CStr(7132u));
    EXPECT_EQ(points[1].Label, u"1" + QhPressureTitle(u"mmHg"));
    EXPECT_EQ(points[2].Label, u"1" + CStr(7130u));
    EXPECT_EQ(points[0].Raw, u"1.5");
    EXPECT_EQ(points[2].Raw, u"12");
    // The type is given as a text in Literal, while the source at index 15 is checked through its
    // number in Raw.
    EXPECT_EQ(tree.Values[6].Literal, CStr(8712u));
    EXPECT_EQ(tree.Values[15].Raw, u"1");
}

// Items are chained: each call takes the item to follow and returns the last one it added. The
// checks count the items on a page to show what a section with and without points contributes.
TEST_F(CGasCollFreespaceTest, PointTableAndSectionReports) {
    Loose l;
    CReportPageData page(u"p");
    CReportPageData other(u"q");
    auto* marker = l.fs.m_table.AddToReport(&other, nullptr, true);  // an empty table adds nothing
    EXPECT_EQ(marker, nullptr);
    EXPECT_EQ(other.GetItemCount(), 0u);

    // Without points the tube's report follows the caller's item directly.
    auto* tubeOnly = l.fs.AppendReport(&page, nullptr, true);
    ASSERT_NE(tubeOnly, nullptr);
    EXPECT_EQ(page.GetItemCount(), 1u);

    l.fs.m_table.SetSize(3);
    l.fs.m_table[0] = {0.5, 100.25, 0};
    l.fs.m_table[1] = {1.5, 200.5, 10};
    l.fs.m_table[2] = {2.5, 300.75, 20};
    CReportPageData three(u"r");
    // With points the section adds two items, the tube's report and the point table.
    auto* last = l.fs.AppendReport(&three, nullptr, true);
    ASSERT_EQ(three.GetItemCount(), 2u);
    // Adds the table once more to get hold of it as a table, which is why the page's items are
    // counted before this call. The cast relies on AddToReport returning a table item when there
    // are points.
    auto* table = static_cast<const CReportTableData*>(l.fs.m_table.AddToReport(&three, last, true));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetTitleText(), CStr(7129u));
    ASSERT_EQ(table->GetColumnCount(), 4u);
    EXPECT_EQ(table->GetColumn(0)->title.GetText(), u" ");
    EXPECT_EQ(table->GetColumn(1)->title.GetText(), CStr(7130u));
    // The pressure title is built from the unit label in force, unlike the fixed mmHg of the
    // member table.
    EXPECT_EQ(table->GetColumn(2)->title.GetText(), QhPressureTitle(DPressureAbs().GetUnitLabel()));
    EXPECT_EQ(table->GetColumn(3)->title.GetText(), CStr(7132u));
    // Rows count from 0 and the minutes were set to 0, 10 and 20, hence 10.0 * r. Pressure and
    // quantity are compared as text made with each quantity's own format, so the check does not
    // depend on the number of digits.
    for (std::uint16_t r = 0; r < 3; ++r) {
        // The number from 0 and the minutes are numeric cells.
        EXPECT_EQ(table->GetColumn(0)->GetColumnDataSet()->GetValues()[r], r) << r;
        EXPECT_EQ(table->GetColumn(1)->GetColumnDataSet()->GetValues()[r], 10.0 * r) << r;
        EXPECT_EQ(table->GetColumn(2)->GetCellText(r),
                  DPressureAbs::Descriptor().format.FormatSigned(l.fs.m_table[r].m_pressure))
            << r;
        EXPECT_EQ(table->GetColumn(3)->GetCellText(r),
                  DDoseAmount::Descriptor().format.FormatSigned(l.fs.m_table[r].m_quantity))
            << r;
    }
}

} // namespace
