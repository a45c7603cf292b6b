// The sample's report types at start-up: made in order into the list of type 300, and the
// first one that does not open stops the registration with a message naming it.
#include "report/model/SampleReportTypes.h"

#include "datafiles/CFileSubsystem.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "foundation/COptionKeyNotify.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportTypeBase.h"

#include <gtest/gtest.h>

namespace {

// A report type whose section lives in `root`'s document; it opens with it unless told not to.
class OpenReportType : public CReportTypeBase {
public:
    OpenReportType(CCoordSubset* root, ReportID id, bool open) : CReportTypeBase(root, 0), m_id(id) {
        if (open) Reload();
    }
    std::uint16_t GetSubsetId() const override { return 900; }
    void Reset() override {}
    CStr GetClassName() const override { return u"OpenReportType"; }
    CStr GetReportName() const override { return u"Report"; }
    std::uint16_t GetPartCount() const override { return 1; }
    std::uint16_t GetOptionsDialogId() const override { return 0; }
    ReportID GetReportId() const override { return m_id; }
    CStr GetInteractiveCaptionText() const override { return {}; }
    CReportTypeBase* Clone(CCoordSubset*) const override { return nullptr; }

private:
    ReportID m_id;
};

class SampleReportTypesTest : public DataObjectTest {
protected:
    void SetUp() override {
        DataObjectTest::SetUp();
        InstallReportListRelease();
        const auto p = MakeDocument("types.SMP", {{300, "x"}});
        root = std::make_unique<TestObject>(300, Spec(p), VHI_EXCLUSIVE);
        root->Reload();
    }
    void TearDown() override {
        files.reset();
        root.reset();
        CFileSubsystem::SetReportListRelease({});
        DataObjectTest::TearDown();
    }
    // Every row gets a constructor; row `failing` (from 0) makes a type that does not open.
    void RegisterAll(int failing = -1) {
        int index = 0;
        for (const auto& row : GetSampleReportTypeRows()) {
            const int id = index + 1;
            const bool open = index != failing;
            SetReportTypeConstructor(row.className, [this, id, open](const CFileSpec&, std::int32_t access) {
                EXPECT_EQ(access, 2);
                return new OpenReportType(root.get(), static_cast<ReportID>(id), open);
            });
            ++index;
        }
    }
    std::vector<CStr> Messages() {
        std::vector<CStr> texts;
        for (const SLogEntry& e : PendingLogEntries()) texts.push_back(e.text);
        return texts;
    }

    ScopedReportTypeConstructors constructors;
    CScopedOptionFlags flags;
    std::unique_ptr<TestObject> root;
    std::unique_ptr<CFileSubsystem> files = std::make_unique<CFileSubsystem>(u"Dravelin");
};

TEST_F(SampleReportTypesTest, AllTwentyFiveInOrderAndUnregisteredRowsArePassedOver) {
    ASSERT_EQ(GetSampleReportTypeRows().size(), 25u);
    EXPECT_EQ(GetSampleReportTypeRows()[5].className, u"CTemkinReportType");
    EXPECT_TRUE(RegisterSampleReportTypes(*files));
    ASSERT_NE(files->GetReportList(300), nullptr);
    EXPECT_EQ(files->GetReportList(300)->GetCount(), 0);  // nothing registered yet: start-up goes on

    RegisterAll();
    EXPECT_TRUE(RegisterSampleReportTypes(*files));
    CReportListBase* list = files->GetReportList(300);
    ASSERT_EQ(list->GetCount(), 25);
    EXPECT_TRUE(list->IsOwning());
    for (std::uint16_t i = 0; i < 25; ++i) EXPECT_EQ(list->GetAt(i)->GetReportId(), static_cast<ReportID>(i + 1));
}

TEST_F(SampleReportTypesTest, TheFirstTypeThatDoesNotOpenStopsWithItsName) {
    RegisterAll(5);
    const std::size_t before = PendingLogEntries().size();
    EXPECT_FALSE(RegisterSampleReportTypes(*files));
    EXPECT_EQ(files->GetReportList(300)->GetCount(), 5);
    ASSERT_EQ(PendingLogEntries().size(), before + 1);
    EXPECT_EQ(PendingLogEntries().back().text.Str(), u"The report type \"Temkin\" could not be set up.");

    // Under user rights the sample log's type is named by the audit trail's title.
    SetOptionFlag(OPTION_USER_RIGHTS);
    RegisterAll(22);
    EXPECT_FALSE(RegisterSampleReportTypes(*files));
    EXPECT_NE(PendingLogEntries().back().text.Str().find(CStr(3724u).Str()), std::u16string::npos);
}

} // namespace
