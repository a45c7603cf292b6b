// What a user types into the file dialogs out of habit, on the program's own start-up and frame:
// a folder's path, with or without its closing "/", opens that folder in the dialog, and a
// pattern shows the files it matches. Neither saves a file or makes a document.
#include "program/tests/ProgramStartFixture.h"

#include "app/mainframe/CMainFrameBase.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgramFileDialog.h"
#include "platform/ui/TestKit.h"
#include "program/tests/UserRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every document under `folder` with its size: what a save or a new document would change. The
// settings, the message log and the folders' lists are the program's own.
std::map<std::string, std::uintmax_t> TypedRoadFiles(const std::filesystem::path& folder) {
    std::map<std::string, std::uintmax_t> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && entry.path().parent_path() != folder && name.rfind("VHTDIR.DB3", 0) != 0)
            files[entry.path().string()] = entry.file_size();
    }
    return files;
}

class TypedFileNamesRoad : public ProgramStartFixture {
protected:
    void SetUp() override {
        CopyAdsorptiveLibrary();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(app.InitInstance());
        frame = app.GetMainFrame();
        std::filesystem::create_directories(Elsewhere());
    }
    void TearDown() override {
        ui::test::ProcessPending();
        app.ExitInstance();
    }
    ui::HWND Top() const { return frame->MDIGetActive(); }
    std::u16string TopTitle() const { return Top() ? ui::FromHandle(Top())->GetWindowText() : std::u16string(); }
    std::filesystem::path Data() const { return std::filesystem::path(IniFolder()) / "data"; }
    std::filesystem::path Elsewhere() const { return std::filesystem::path(IniFolder()) / "elsewhere"; }
    std::u16string Typed(const std::filesystem::path& path) const { return CStr::FromUtf8(path.string()).Str(); }

    // In the file dialog that `open` brings up: `typed` entered in the name box and Enter pressed.
    // What the dialog then shows: its folder, whether it is still open, and its files.
    struct SShown {
        std::string folder;
        bool open = false;
        std::vector<std::u16string> files;
    };
    SShown TypeAndPressEnter(const std::vector<std::u16string>& typed, const std::function<bool()>& open) {
        SShown shown;
        script.AnswerProgramFileDialog([&](ui::ProgramFileDialog& d) {
            for (const std::u16string& text : typed) {
                d.SetFileName(text);
                ui::test::PressKey(ui::VK_RETURN);
            }
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!d.IsListingComplete() && std::chrono::steady_clock::now() < until) {
                ui::test::ProcessPending();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            ui::test::ProcessPending();  // the rows the last batch brought
            shown = {road::Utf8(d.GetFolder()), !d.IsEnded(), d.GetShownFiles()};
            if (!d.IsEnded()) d.Cancel();
        });
        EXPECT_TRUE(open());
        EXPECT_TRUE(script.Done());
        return shown;
    }

    CAskingApp app;
    CMainFrameBase* frame = nullptr;
};

TEST_F(TypedFileNamesRoad, AFolderTypedInSaveSampleAsOrOpenOpensItAndNothingElse) {
    ASSERT_TRUE(road::ChooseMenu(*frame, {u"File", u"New..."}));
    const std::u16string untitled = TopTitle();
    const std::map<std::string, std::uintmax_t> before = TypedRoadFiles(IniFolder());
    for (const std::string closing : {"", "/"}) {
        const std::u16string typed = Typed(Elsewhere()) + CStr::FromUtf8(closing).Str();
        SCOPED_TRACE(road::Utf8(typed));
        // Save As of the new sample.
        SShown shown = TypeAndPressEnter({typed}, [&] { return road::Press(Top(), u"Save As..."); });
        EXPECT_EQ(shown.folder, Elsewhere().string() + "/");
        EXPECT_TRUE(shown.open) << "the dialog took the folder for a file";
        EXPECT_EQ(TopTitle(), untitled);
        EXPECT_NE(road::FindShown(Top(), u"Save As..."), 0u) << "the sample is not shown unsaved";
        // File > Open.
        shown = TypeAndPressEnter({typed}, [&] { return road::ChooseMenu(*frame, {u"File", u"Open..."}); });
        EXPECT_EQ(shown.folder, Elsewhere().string() + "/");
        EXPECT_TRUE(shown.open) << "the dialog took the folder for a file";
        EXPECT_EQ(TopTitle(), untitled) << "a document was made";
    }
    EXPECT_TRUE(TypedRoadFiles(IniFolder()) == before) << "a file was written";
    EXPECT_TRUE(app.shown.empty()) << road::Utf8(app.shown.front());
}

TEST_F(TypedFileNamesRoad, APatternTypedInOpenShowsWhatItMatchesAndOpensNothing) {
    // Two samples saved under the names proposed, beside files of other kinds.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(road::ChooseMenu(*frame, {u"File", u"New..."}));
        script.AnswerProgramFileDialog([](ui::ProgramFileDialog& d) { d.PressOk(); });
        ASSERT_TRUE(road::Press(Top(), u"Save As..."));
        ASSERT_TRUE(script.Done());
        ASSERT_TRUE(road::Press(Top(), u"Close"));
    }
    std::filesystem::copy_file(std::filesystem::path(IniFolder()) / "param" / "N2.ADP", Data() / "N2.ADP");
    std::vector<std::u16string> samples;
    for (const auto& entry : std::filesystem::directory_iterator(Data()))
        if (entry.path().extension() == ".SMP") samples.push_back(entry.path().filename().u16string());
    std::sort(samples.begin(), samples.end());
    ASSERT_EQ(samples.size(), 2u);
    const std::map<std::string, std::uintmax_t> before = TypedRoadFiles(IniFolder());

    // The pattern with its folder, and the folder first and then the pattern alone.
    for (const std::vector<std::u16string>& typed :
         {std::vector<std::u16string>{Typed(Data() / "*.SMP")}, std::vector<std::u16string>{Typed(Data()), u"*.SMP"}}) {
        SCOPED_TRACE(road::Utf8(typed.back()));
        SShown shown = TypeAndPressEnter(typed, [&] { return road::ChooseMenu(*frame, {u"File", u"Open..."}); });
        std::sort(shown.files.begin(), shown.files.end());
        EXPECT_EQ(shown.folder, Data().string() + "/");
        EXPECT_TRUE(shown.open) << "the dialog took the pattern for a file";
        EXPECT_EQ(shown.files, samples);
        EXPECT_EQ(Top(), 0u) << "a document was made: " << road::Utf8(TopTitle());
    }
    EXPECT_TRUE(TypedRoadFiles(IniFolder()) == before) << "a file was written";
    EXPECT_TRUE(app.shown.empty()) << road::Utf8(app.shown.front());
}

} // namespace
