// The sample-log kind: its record in both versions, its parts by flag, its names by the audit
// option, and its one part on a real sample with and without a log.
#include "reporttypes/isotherm/CSmpLogReportType.h"

#include "datafiles/CSampleLog.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/CTimeStamp.h"
#include "foundation/NMeta.h"
#include "foundation/tests/TestBytes.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "resources/ids/IsothermPeriphery.h"
#include "sample/document/tests/SampleReportFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Checks the sample-log report kind, first through its stored record and names, then through the
// part it builds for a real sample. The record tests use a bare owner object, which is declared
// before the kind because the kind takes its address. The report test calls DoPlotReport and then
// MakeReportPart, which either adds a table after the item it is given or hands that same item
// back.
class CSmpLogRecord : public ::testing::Test {
protected:
    CSmpLogRecord() : owner(338, CFileSpec(), 0), kind(&owner) {}
    bool Read(const std::string& record) {
        std::istringstream in(record);
        return kind.ReadFromStream(in);
    }

    CScopedOptionFlags flags;
    TestObject owner;
    CSmpLogReportType kind;
};

TEST_F(CSmpLogRecord, TheFlagGivesOnePartOrNoneInBothVersions) {
    EXPECT_EQ(kind.flags[0], 1);
    EXPECT_EQ(kind.GetPartCount(), 1);
    std::ostringstream out;
    ASSERT_TRUE(kind.WriteToStream(out));
    EXPECT_EQ(out.str(), Bytes({2, 1, 0}));
    // These 168 bytes stand between the version byte and the flag in version 1. None of the filler
    // may reach the flag.
    const std::string legacy = std::string(80, 'L') + std::string(80, '\0') + std::string(8, '\x05');
    const struct {
        const char* name;
        std::string bytes;
        std::int16_t flag;
        std::uint16_t parts;
    } cases[] = {{"v2 clear", Bytes({2, 0, 0}), 0, 0},
                 {"v1 clear", Bytes({1}) + legacy + Bytes({0, 0}), 0, 0},
                 {"v2 set", Bytes({2, 1, 0}), 1, 1},
                 {"v1 set", Bytes({1}) + legacy + Bytes({1, 0}), 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A value that no record here holds, so a read that left the flag alone would be noticed.
        kind.flags[0] = 7;
        ASSERT_TRUE(Read(c.bytes));
        EXPECT_EQ(kind.flags[0], c.flag);
        EXPECT_EQ(kind.GetPartCount(), c.parts);
    }
    // A body that ends early resets the flag.
    kind.flags[0] = 0;
    // Only one of the flag's two bytes is there. The flag was set to 0 beforehand, so the 1 below
    // can come only from the reset.
    EXPECT_FALSE(Read(Bytes({2, 0})));
    EXPECT_EQ(kind.flags[0], 1);
}

TEST_F(CSmpLogRecord, IdentityNamesFollowTheAuditOption) {
    EXPECT_EQ(kind.GetReportId(), 112);
    EXPECT_EQ(kind.GetSubsetId(), 323);
    EXPECT_EQ(kind.GetClassName(), u"SmpLogReportType");
    EXPECT_EQ(kind.GetOptionsDialogId(), 0);
    EXPECT_EQ(kind.HasOptions(), 0);
    EXPECT_FALSE(kind.HasValidation());
    EXPECT_FALSE(kind.CreateOptionsEditor(nullptr));
    // The order matters: nothing in the loop clears flag 7 again, so the case without it must run
    // first. Both names are looked up on each call, so the same object changes its answer.
    for (bool audited : {false, true}) {
        if (audited) SetOptionFlag(7);
        const CStr expected(audited ? 3724u : 3313u);
        EXPECT_EQ(kind.GetReportName(), expected) << audited;
        EXPECT_EQ(kind.GetInteractiveCaptionText(), expected) << audited;
    }
    RegisterSmpLogReportTypeDescriptor();
    const NMeta::STypeValue tree = Describe(kind);
    EXPECT_EQ(tree.Label, CStr(res::IDS_SMPLOG_CLASS));
    ASSERT_EQ(tree.Values.size(), 1u);
    ASSERT_EQ(tree.Values[0].Values.size(), 1u);
    EXPECT_EQ(tree.Values[0].Values[0].Label, CStr(3567u));
    EXPECT_EQ(tree.Values[0].Values[0].Literal, CStr(10348u));
    // The kind has a single flag, index 0, so 1 is already past the end.
    EXPECT_EQ(GetSmpLogReportLabel(1), CStr(3433u));
}

class CSmpLogReport : public SampleReportTest {};

TEST_F(CSmpLogReport, ThePartIsTheFirstSamplesLogOrNothing) {
    auto sample = Make(dir / "logged.SMP");
    CSmpLogReportType kind(sample->GetReportOptions());
    CReportModel model(u"log");
    CReportPageData* page = model.AddPage(u"part");
    GADList list;
    // The list gets a plain pointer; sample keeps ownership and, being declared earlier, outlives
    // the list.
    list.Append(std::make_unique<GAD>(sample.get()));
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    // No log: the previous item back, nothing added.
    ASSERT_EQ(sample->GetSampleLog(), nullptr);
    // A text item serves as the previous item, so getting it back can be told from a new table by
    // its address, and the cast to a table below fails on it.
    CReportDataItemBase* anchor = page->AddTextItem();
    EXPECT_EQ(kind.MakeReportPart(0, model, *page, list, anchor), anchor);
    EXPECT_EQ(page->GetItemCount(), 1u);
    // The log is created after DoPlotReport, and no second run follows: the part looks for the log
    // when it is built.
    ASSERT_TRUE(sample->CreateSampleLog());
    sample->AddLogEntry(CTimeStamp(), u"degassed");
    auto* table = dynamic_cast<CReportTableData*>(kind.MakeReportPart(0, model, *page, list, anchor));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetTitleText(), CStr(3313u));
    // An empty list: error 1001 and the fallback entry, which has no sample.
    GADList empty;
    EXPECT_FALSE(kind.DoPlotReport(empty, 0));
    EXPECT_EQ(kind.GetErrorTexts().back(), u"1001-  INTERNAL ERROR: No sample data items passed to class SmpLogReportType");
    // The sample still has its log, so an unchanged anchor shows that nothing from the earlier run
    // is used.
    EXPECT_EQ(kind.MakeReportPart(0, model, *page, empty, anchor), anchor);
}

} // namespace
