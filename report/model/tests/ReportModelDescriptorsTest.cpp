/*
 * Checks the trees Describe builds for report lists and for a struct holding a report id.
 * Descriptors are registered first; Describe then turns an object into nested nodes, whose labels
 * and raw and literal texts are compared with the expected ones.
 */
#include "report/model/CBaseReportList.h"
#include "report/model/CReportListBase.h"
#include "report/model/ReportModelDescriptors.h"
#include "report/model/tests/CStrPrinter.h"
#include "report/model/tests/TestReportType.h"

#include <gtest/gtest.h>

namespace {

// The default id equals the one given to the test report below, but here it is described as a
// plain member.
struct SIdHolder {
    ReportID id = 103;
};

TEST(ReportModelDescriptors, ListsDescribeEachEntryAsWhatItIs) {
    RegisterReportModelDescriptors();
    // The list is later described through this entry: its "Value" label can come from nowhere
    // else.
    RegisterTypeDescriptor<TestReportType>(MakeFixedTextSource(u"Test"),
                                           {MakeMemberEntry(&TestReportType::value, MakeFixedTextSource(u"Value"),
                                                            NMeta::MakeNumberDescriber<int>(6))});
    CBaseReportList reports(2, true);
    // Index 0 stays empty on purpose. Labels count from one, so the report at index 1 is labelled
    // "2: ".
    reports.SetAt(1, new CBaseReport);
    reports.GetAt(1)->SetEnabled(false);
    const NMeta::STypeValue described = Describe(reports);
    ASSERT_EQ(described.Values.size(), 1u);
    const NMeta::STypeValue& entries = described.Values[0];
    // The empty entry, then the sub-report as a node of its own members.
    ASSERT_EQ(entries.Values.size(), 2u);
    EXPECT_EQ(entries.Values[0].Raw, CStr(3433u));
    EXPECT_EQ(entries.Values[1].Label, u"2: ");
    ASSERT_EQ(entries.Values[1].Values.size(), 1u);
    const NMeta::STypeValue& enabled = entries.Values[1].Values[0];
    EXPECT_EQ(enabled.Label, CStr(3635u));
    // A flag has two forms: the raw text "0" for false, and a literal text for display.
    EXPECT_EQ(enabled.Raw, u"0");
    EXPECT_EQ(enabled.Literal, CStr(10349u));

    CReportListBase list;
    TestReportType bet(103);
    bet.value = 42;
    list.Append(&bet);
    const NMeta::STypeValue types = Describe(list);
    ASSERT_EQ(types.Values.size(), 1u);
    EXPECT_EQ(types.Values[0].Label, CStr(3564u));
    ASSERT_EQ(types.Values[0].Values.size(), 1u);
    // Three steps down: the list's member, its first entry, then that entry's own member with the
    // value 42.
    ASSERT_EQ(types.Values[0].Values[0].Values.size(), 1u);
    EXPECT_EQ(types.Values[0].Values[0].Values[0].Label, u"Value");
    EXPECT_EQ(types.Values[0].Values[0].Values[0].Raw, u"42");

    RegisterTypeDescriptor<SIdHolder>(NMeta::DefaultTextSource(),
                                      {MakeMemberEntry(&SIdHolder::id, MakeFixedTextSource(u"Report"), MakeReportIdDescriber())});
    const NMeta::STypeValue id = Describe(SIdHolder{});
    ASSERT_EQ(id.Values.size(), 1u);
    // The id describer keeps the number as the raw text and puts the report's text in the literal.
    EXPECT_EQ(id.Values[0].Raw, u"103");
    EXPECT_EQ(id.Values[0].Literal, CStr(3403u));
}

} // namespace
