// The summary editors on real widgets: the options page's enable rules, select and clear all,
// the micropore checks under their option, and the pass/fail dialog (kind radios enabling the
// pressures, limits relabelled with the kind, Cancel restoring the test, the caption refreshed).

#include "editor/tests/ContainerTestSupport.h"

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/COptionKeyNotify.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "reporttypes/summary/CSummaryReportType.h"
#include "reporttypes/summary/editors/CSummaryEditor.h"
#include "resources/ids/SummaryReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

std::string SummaryShot(const char* name) {
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

class SummaryDocument : public TestObject {
public:
    explicit SummaryDocument(const CFileSpec& spec) : TestObject(300, spec, VHI_NORMAL), summary(this) {}
    int CreateEditors(CContainer* container) override { return summary.CreateOptionsEditor(container) ? 1 : 0; }
    CSummaryReportType summary;
};

class SummaryEditorTest : public ContainerWindowTest {
protected:
    // The page over a fresh summary; `prepare` sets it up before the page is made.
    CSummaryReportType& Open(const std::function<void(CSummaryReportType&)>& prepare = {}) {
        const auto p = MakeDocument("summary" + std::to_string(++docs_), {{300, "stored"}});
        doc_ = new SummaryDocument(Spec(p));
        doc_->summary.Reset();
        if (prepare) prepare(doc_->summary);
        container.reset();
        container = std::make_unique<CContainer>(doc_, true);
        EXPECT_TRUE(container->CreateChildFrame({20, 20, 720, 560}));
        ui::test::ProcessPending();
        page_ = container->GetEditors().empty() ? nullptr : dynamic_cast<CSummaryEditor*>(container->GetEditors().front());
        EXPECT_NE(page_, nullptr);
        return doc_->summary;
    }
    ui::Window* Item(int id) const { return page_->GetWindow()->GetDlgItem(id); }
    void Click(int id) {
        ASSERT_NE(Item(id), nullptr) << id;
        ui::test::Click(Item(id)->GetHandle());
        ui::test::ProcessPending();
    }

    SummaryDocument* doc_ = nullptr;
    CSummaryEditor* page_ = nullptr;
    int docs_ = 0;
    CScopedOptionFlags flags_;
};

TEST_F(SummaryEditorTest, PageRulesAndSelectAll) {
    CSummaryReportType& s = Open([](CSummaryReportType& r) { r.hkPoreVolume = 0; });
    // Without option flag 1 the micropore checks are disabled but keep their values.
    for (int id : {11524, 11525, 11519, 11520, 11517, 11518, 11521, 11522, 11523}) {
        ASSERT_NE(Item(id), nullptr) << id;
        EXPECT_FALSE(Item(id)->IsWindowEnabled()) << id;
    }
    EXPECT_EQ(s.hkPoreVolume, 0);
    EXPECT_TRUE(Item(11502)->IsWindowEnabled());
    // Clearing the adsorption volume disables its pressure, which keeps its value.
    EXPECT_TRUE(Item(11570)->IsWindowEnabled());
    Click(11508);
    EXPECT_EQ(s.adsTotalPoreVolume, 0);
    EXPECT_FALSE(Item(11570)->IsWindowEnabled());
    EXPECT_EQ(s.adsPoreVolumePressure, 0.95);
    // Clear all, then select all: every flag, the hidden micropore ones included.
    Click(11548);
    for (std::int16_t* flag : s.AllFlags()) EXPECT_EQ(*flag, 0);
    EXPECT_FALSE(Item(11572)->IsWindowEnabled());
    Click(11547);
    for (std::int16_t* flag : s.AllFlags()) EXPECT_EQ(*flag, 1);
    EXPECT_TRUE(Item(11570)->IsWindowEnabled());
    EXPECT_TRUE(page_->IsModified());
    // A test's button follows its check; the check carries the test's description.
    EXPECT_FALSE(Item(11552)->IsWindowEnabled());
    EXPECT_EQ(CStr(Item(11566)->GetWindowText()), s.passFail[0].GetDescription());
    Click(11566);
    EXPECT_EQ(s.passFail[0].enabled, 1);
    EXPECT_TRUE(Item(11552)->IsWindowEnabled());
    EXPECT_TRUE(ui::test::GrabPng(page_->GetWindow()->GetHandle(), SummaryShot("SummaryEditor.png")));
}

TEST_F(SummaryEditorTest, MicroporeChecksUnderTheirOption) {
    SetOptionFlag(1);
    Open();
    for (int id : {11524, 11519, 11517, 11523}) EXPECT_TRUE(Item(id)->IsWindowEnabled()) << id;
}

TEST_F(SummaryEditorTest, PassFailDialog) {
    CSummaryReportType& s = Open([](CSummaryReportType& r) {
        CSummaryPassFail& t = r.passFail[1];
        t.enabled = 1;
        t.kind = CSummaryPassFail::AdsTotalPoreVolume;
        t.maximum = t.GetValueFormat();
        t.maximum.Set(0.25);
        t.checkMaximum = 1;
    });
    const CStr volumeShown = DPoreVolume(0.25).FormatForEntry().Trim();
    // Kind 7 enables only its pressure; an area kind relabels the limit and keeps the number.
    script.AnswerDialog([&](ui::Dialog& d) {
        const auto item = [&](int id) { return d.GetDlgItem(id); };
        EXPECT_TRUE(item(11570)->IsWindowEnabled());
        EXPECT_FALSE(item(11572)->IsWindowEnabled());
        EXPECT_EQ(CStr(item(11558)->GetWindowText()), volumeShown);
        EXPECT_EQ(CStr(item(11563)->GetWindowText()), DPoreVolume().GetUnitLabel());
        ui::test::Click(ui::test::Control(d, 11502));
        ui::test::ProcessPending();
        EXPECT_FALSE(item(11570)->IsWindowEnabled());
        EXPECT_FALSE(item(11572)->IsWindowEnabled());
        EXPECT_EQ(CStr(item(11563)->GetWindowText()), DSurfaceArea().GetUnitLabel());
        EXPECT_EQ(&s.passFail[1].maximum.GetDesc(), &DSurfaceArea::Descriptor());
        EXPECT_EQ(CStr(item(11558)->GetWindowText()), DSurfaceArea(0.25).FormatForEntry().Trim());
        EXPECT_TRUE(ui::test::GrabPng(d.GetHandle(), SummaryShot("PassFailDialog.png")));
        d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
    });
    Click(11553);
    EXPECT_TRUE(script.Done());
    // Cancel put the test back; the caption was refreshed all the same.
    EXPECT_EQ(s.passFail[1].kind, CSummaryPassFail::AdsTotalPoreVolume);
    EXPECT_EQ(s.passFail[1].maximum.Get(), 0.25);
    EXPECT_EQ(CStr(Item(11567)->GetWindowText()), s.passFail[1].GetDescription());

    // OK keeps the new kind and its caption.
    script.AnswerDialog([&](ui::Dialog& d) {
        ui::test::Click(ui::test::Control(d, 11502));
        ui::test::ProcessPending();
        d.SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
    });
    Click(11553);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(s.passFail[1].kind, CSummaryPassFail::BetArea);
    EXPECT_EQ(CStr(Item(11567)->GetWindowText()), s.passFail[1].GetDescription());
}

} // namespace
