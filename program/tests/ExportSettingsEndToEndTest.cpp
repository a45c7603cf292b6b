// File > Export on the program's main frame: a sample file and an analysis-conditions file,
// chosen in a scripted file selector, each become a text export of their settings through the
// reporter the program installs, with or without headings as the dialog says; a selection of
// which nothing opens says so.

#include "app/fileselector/CFileSelector.h"
#include "app/mainframe/CMainFrameBase.h"
#include "app/mainframe/FileReportServices.h"
#include "conditions/CGasAdsAnalysisCond.h"
#include "datafiles/DataObjectRegistry.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "program/tests/ProgramStartFixture.h"
#include "reportwindows/CReportModelFrame.h"
#include "resources/ids/ReportEditors.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sampledocument/CGasAdsSample.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

class ExportSettingsEndToEndTest : public ProgramStartFixture {
protected:
    ExportSettingsEndToEndTest()
        : ProgramStartFixture("[private]\nExportDest=2\nExportType=4\nExportDirectory={ini}/out\n") {}
    void SetUp() override {
        savedRunner = CFileSelector::ShellRunner();
        CFileSelector::ShellRunner() = [this](CFileSelector& selector, CFileSpec&, CStr& result) {
            selector.SelectedFiles().clear();
            for (const std::string& path : chosen) selector.SelectedFiles().push_back(CStr::FromUtf8(path));
            result = selector.SelectedFiles().front();
            return 1;
        };
        std::filesystem::create_directories(Out());
    }
    void TearDown() override {
        CFileSelector::ShellRunner() = savedRunner;
        CloseAllReportFrames();
        ui::test::ProcessPending();
    }
    std::string Out() const { return IniFolder() + "/out"; }
    std::string Data() const { return IniFolder() + "/data"; }
    // The export's text with the zero bytes of its wide characters dropped: enough to find ASCII.
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::string text;
        for (std::istreambuf_iterator<char> it(in), end; it != end; ++it)
            if (*it != '\0') text += *it;
        return text;
    }
    // The text written for `name`'s export, whatever the extension the destination gave it.
    std::string Exported(const std::string& name) const {
        for (const auto& entry : std::filesystem::directory_iterator(Out()))
            if (entry.path().stem() == name + "-settings") return Read(entry.path());
        return {};
    }
    // The control of `dialog` showing `text` (its mnemonic "&" aside), visible and enabled; 0 when
    // there is none.
    static ui::HWND ShownControl(const ui::Dialog& dialog, std::u16string_view text) {
        for (ui::HWND child : dialog.GetChildren()) {
            const ui::Window* control = ui::FromHandle(child);
            if (!control) continue;
            std::u16string shown = control->GetWindowText();
            std::erase(shown, u'&');
            if (shown == text && control->IsWindowVisible() && control->IsWindowEnabled()) return child;
        }
        return 0;
    }
    void RunExport(CTestApp& app) {
        auto* frame = dynamic_cast<CMainFrameBase*>(app.GetMainFrame());
        ASSERT_NE(frame, nullptr);
        frame->ExportFiles();
        ui::test::ProcessPending();
    }

    CFileSelector::Runner savedRunner;
    std::vector<std::string> chosen;
};

TEST_F(ExportSettingsEndToEndTest, ASampleAndAConditionsFileWriteTheirOwnSettings) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    const std::string samplePath = Data() + "/Alumina.SMP";
    const std::string conditionsPath = Data() + "/Nitrogen77.ANC";
    std::filesystem::copy_file(IniFolder() + "/" + sys::ProgramBaseName() + ".SMP", samplePath);
    {
        std::unique_ptr<CCoordSubset> object(CreateObjectFromFile(CFileSpec(CStr::FromUtf8(samplePath)), VHI_EXCLUSIVE, false));
        auto* sample = dynamic_cast<CGasAdsSample*>(object.get());
        ASSERT_NE(sample, nullptr);
        sample->GetGasAdsSampleInformation()->SetComment(u"Alumina lot 7");
        ASSERT_NE(sample->SaveInPlace(), 0);
    }
    {
        CGasAdsAnalysisCond conditions(CFileSpec(CStr::FromUtf8(conditionsPath)), VHI_EXCLUSIVE);
        ASSERT_TRUE(conditions.IsOpen());
        conditions.SetComment(u"Nitrogen at 77 K");
        ASSERT_NE(conditions.SaveAs(CFileSpec()), 0);
    }
    chosen = {samplePath, conditionsPath};
    script.AnswerDialog([](ui::Dialog& d) { ui::test::Click(ui::test::Control(d, ui::IDOK)); });
    RunExport(app);
    EXPECT_TRUE(script.Done());
    const std::string sample = Exported("Alumina");
    const std::string conditions = Exported("Nitrogen77");
    EXPECT_NE(sample.find("Alumina lot 7"), std::string::npos) << sample;
    EXPECT_NE(conditions.find("Nitrogen at 77 K"), std::string::npos) << conditions;
    app.ExitInstance();
}

// The export dialog's "Headings before each group" decides what a conditions file's export
// carries: ticked (as it opens for a selection without samples), the group's heading and the
// rows' labels; cleared by the user, the values alone.
TEST_F(ExportSettingsEndToEndTest, AConditionsExportWithAndWithoutHeadings) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    const std::string conditionsPath = Data() + "/Nitrogen77.ANC";
    {
        CGasAdsAnalysisCond conditions(CFileSpec(CStr::FromUtf8(conditionsPath)), VHI_EXCLUSIVE);
        ASSERT_TRUE(conditions.IsOpen());
        conditions.SetComment(u"Nitrogen at 77 K");
        ASSERT_NE(conditions.SaveAs(CFileSpec()), 0);
    }
    chosen = {conditionsPath};
    for (const bool headings : {true, false}) {
        script.AnswerDialog([headings](ui::Dialog& d) {
            const ui::HWND box = ShownControl(d, u"Headings before each group");
            const ui::HWND ok = ShownControl(d, u"OK");
            if (box == 0 || ok == 0) {
                ADD_FAILURE() << "the check box or OK is not shown";
                d.EndDialog(ui::IDCANCEL);
                return;
            }
            EXPECT_EQ(ui::FromHandle(box)->SendMessage(ui::BM_GETCHECK), 1);
            if (!headings) ui::test::Click(box);
            ui::test::Click(ok);
        });
        RunExport(app);
        ASSERT_TRUE(script.Done());
        const std::string text = Exported("Nitrogen77");
        EXPECT_NE(text.find("Nitrogen at 77 K"), std::string::npos) << text;
        EXPECT_EQ(text.find("Analysis conditions") != std::string::npos, headings) << text;
        EXPECT_EQ(text.find("Title") != std::string::npos, headings) << text;
        EXPECT_EQ(text.find("Free space") != std::string::npos, headings) << text;
    }
    app.ExitInstance();
}

// The main frame's handler of sample files, given a file of which nothing opens (a selection
// changed on the disk after it was made): no export, and the user is told.
TEST_F(ExportSettingsEndToEndTest, ASelectionOfWhichNothingOpensSaysSo) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamic_cast<CMainFrameBase*>(app.GetMainFrame());
    ASSERT_NE(frame, nullptr);
    const auto handler = frame->GetExporters().find(2);
    ASSERT_NE(handler, frame->GetExporters().end());
    const std::string broken = Data() + "/Broken.SMP";
    std::ofstream(broken) << "not a sample";
    script.AnswerDialog([](ui::Dialog& d) { ui::test::Click(ui::test::Control(d, ui::IDOK)); });
    script.AnswerMessageBox(ui::IDOK, CStr(res::IDS_EXPORT_NOTHING).Str());
    ASSERT_TRUE(FileReportServices().makeExportRun);
    std::unique_ptr<SExportRun> run = FileReportServices().makeExportRun();
    EXPECT_TRUE(handler->second({CFileSpec(CStr::FromUtf8(broken))}, *run));
    ui::test::ProcessPending();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(std::filesystem::is_empty(Out()));
    app.ExitInstance();
}

} // namespace
