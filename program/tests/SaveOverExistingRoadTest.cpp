// A user's road to a file that exists already, on the program's own start-up and frame: Save As
// of a new sample onto an earlier one, and a report's PDF export onto an earlier PDF. The program
// asks before it replaces the file; No keeps it byte for byte and leaves the file dialog open,
// Yes replaces it. Questions go through the program's message boxes, which the test answers.
#include "program/tests/ProgramStartFixture.h"

#include "app/mainframe/CMainFrameBase.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgramFileDialog.h"
#include "platform/ui/TestKit.h"
#include "program/tests/UserRoad.h"
#include "reporttypes/dft/models/CDFTModelList.h"
#include "reportwindows/CReportModelFrame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string RoadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SaveOverExistingRoad : public ProgramStartFixture {
protected:
    SaveOverExistingRoad() : ProgramStartFixture("[private]\n", {"DFTModels"}) {}
    ~SaveOverExistingRoad() override { CDFTModelList::Instance().clear(); }

    void SetUp() override {
        CopyAdsorptiveLibrary();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(app.InitInstance());
        frame = app.GetMainFrame();
    }
    void TearDown() override {
        CloseAllReportFrames();
        ui::test::ProcessPending();
        app.ExitInstance();
    }
    ui::HWND Top() const { return frame->MDIGetActive(); }
    std::u16string TopTitle() const { return Top() ? ui::FromHandle(Top())->GetWindowText() : std::u16string(); }
    std::filesystem::path Data() const { return std::filesystem::path(IniFolder()) / "data"; }

    // File > New..., saved by Save As... under the name proposed, and its window closed: a
    // file open in the program is never replaced.
    void NewSampleSavedAsProposed() {
        ASSERT_TRUE(road::ChooseMenu(*frame, {u"File", u"New..."}));
        script.AnswerProgramFileDialog([](ui::ProgramFileDialog& d) { d.PressOk(); });
        ASSERT_TRUE(road::Press(Top(), u"Save As..."));
        ASSERT_TRUE(script.Done());
        ASSERT_TRUE(road::Press(Top(), u"Close"));
        ASSERT_EQ(Top(), 0u) << road::Utf8(TopTitle());
    }

    // In the file dialog that the press of `button` opens: the name of `existing` typed and Save
    // pressed; the question answered No, then Save pressed again and Yes. What the file holds
    // after No is in `afterNo`; whether the dialog stayed open then in `stayedOpen`.
    void SaveOntoAnswering(const std::u16string& button, const std::filesystem::path& existing, std::string& afterNo,
                           bool& stayedOpen) {
        const std::u16string question = u"\"" + CStr::FromUtf8(existing.string()).Str() + u"\" exists already. Replace it?";
        script.AnswerProgramFileDialog([&](ui::ProgramFileDialog& d) {
            d.SetFileName(existing.filename().u16string());  // typed into the name box
            EXPECT_TRUE(d.PressButton(u"Save"));
            stayedOpen = !d.IsEnded();
            afterNo = RoadFileBytes(existing);
            if (stayedOpen) EXPECT_TRUE(d.PressButton(u"Save"));
        });
        script.AnswerMessageBox(ui::IDNO, question);
        script.AnswerMessageBox(ui::IDYES, question);
        ASSERT_TRUE(road::Press(Top(), button));
        ui::test::ProcessPending();
        EXPECT_TRUE(script.Done()) << "the question was not asked twice";
    }

    CAskingApp app;
    CMainFrameBase* frame = nullptr;
};

TEST_F(SaveOverExistingRoad, SaveAsOntoAnExistingSampleAsksAndNoKeepsItWhole) {
    NewSampleSavedAsProposed();
    if (HasFatalFailure()) return;
    const std::filesystem::path earlier = Data() / "000-000.SMP";
    ASSERT_TRUE(std::filesystem::exists(earlier));
    const std::string before = RoadFileBytes(earlier);

    ASSERT_TRUE(road::ChooseMenu(*frame, {u"File", u"New..."}));
    const std::u16string untitled = TopTitle();
    std::string afterNo;
    bool stayedOpen = false;
    SaveOntoAnswering(u"Save As...", earlier, afterNo, stayedOpen);
    EXPECT_TRUE(stayedOpen) << "No closed the file dialog";
    EXPECT_TRUE(afterNo == before) << "No did not keep the earlier sample as it was";
    // Yes: the new sample's window shows the file, which holds it now.
    EXPECT_NE(TopTitle().find(u"000-000.SMP"), std::u16string::npos) << road::Utf8(TopTitle()) << ", was " << road::Utf8(untitled);
    const std::string after = RoadFileBytes(earlier);
    EXPECT_FALSE(after.empty());
    EXPECT_TRUE(after != before) << "Yes did not replace the earlier sample; shown: " << (app.shown.empty() ? std::string() : road::Utf8(app.shown.back()));
}

TEST_F(SaveOverExistingRoad, APdfExportOntoAnExistingPdfAsksAndNoKeepsItWhole) {
    // A saved sample with the example isotherm, and its summary report on top.
    ASSERT_TRUE(road::ChooseMenu(*frame, {u"File", u"New..."}));
    ASSERT_TRUE(road::ChooseEntry(Top(), u"Edit View"));
    ASSERT_TRUE(road::Press(Top(), u"Entered"));
    ASSERT_TRUE(road::ChooseEntry(Top(), u"Isotherm"));
    const std::string example = IniFolder() + "/N2-77K-mesoporous.TXT";
    std::filesystem::copy_file(std::string(DRAVELIN_SOURCE_DIR) + "/examples/N2-77K-mesoporous.TXT", example);
    script.AnswerFileDialog({CStr::FromUtf8(example).Str()});
    ASSERT_TRUE(road::Press(Top(), u"Import file..."));
    script.AnswerProgramFileDialog([](ui::ProgramFileDialog& d) { d.PressOk(); });
    ASSERT_TRUE(road::Press(Top(), u"Save As..."));
    script.AnswerDialog([](ui::Dialog& d) {
        road::Tick(d.GetHandle(), u"Summary");
        road::Press(d.GetHandle(), u"OK");
    });
    ASSERT_TRUE(road::Press(Top(), u"Report"));
    ASSERT_TRUE(script.Done());
    ASSERT_NE(dynamic_cast<CReportModelFrame*>(ui::FromHandle(Top())), nullptr) << road::Utf8(TopTitle());

    const std::filesystem::path earlier = Data() / "000-000.PDF";
    const std::string before = "%PDF-1.4\n% an earlier export\n";
    std::ofstream(earlier, std::ios::binary) << before;
    std::string afterNo;
    bool stayedOpen = false;
    SaveOntoAnswering(u"PDF...", earlier, afterNo, stayedOpen);
    EXPECT_TRUE(stayedOpen) << "No closed the file dialog";
    EXPECT_TRUE(afterNo == before) << "No did not keep the earlier PDF as it was";
    const std::string after = RoadFileBytes(earlier);
    EXPECT_EQ(after.rfind("%PDF-", 0), 0u);
    EXPECT_TRUE(after != before) << "Yes did not replace the earlier PDF";
}

} // namespace
