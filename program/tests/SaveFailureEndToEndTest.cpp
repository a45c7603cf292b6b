// Save As of a sample and of a user-defined report where the write fails for real: a folder the
// user may not write in, a disk with no room left, a file-size limit; and Save of a changed sample
// over its own file under a file-size limit. Each row runs in a process of its own, started as a
// session starts a program (every signal at its default) and made so by the kernel (an
// unprivileged user namespace, a small memory file system in a mount namespace, RLIMIT_FSIZE),
// since root, as CI runs, passes permission checks. The user reads the cause, is offered a retry
// only for the full disk, and the folder holds the earlier files byte for byte and no new or
// partial file.
#include "program/tests/ProgramFrameFixture.h"

#include "datafiles/CFileManager.h"
#include "datafiles/CFolderAttributeDb.h"
#include "datafiles/CSampleBase.h"
#include "datafiles/CSampleInformationBase.h"
#include "datafiles/CSubsetFile.h"
#include "editor/containers/CContainer.h"
#include "program/tests/SessionChild.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/resource.h>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr const char* kRowVariable = "DRAVELIN_SAVE_FAILURE";
constexpr const char* kFolderVariable = "DRAVELIN_SAVE_FAILURE_FOLDER";
// Above a new container file's header and directory (14,540 bytes), below any document.
constexpr rlim_t kFileSizeLimit = 15000;

struct SFailureRow {
    const char* name;
    const char* cause;  // what the user reads
    bool retryOffered;
    bool needsNamespace;
    bool inPlace;  // the earlier sample changed and saved over itself, instead of Save As
};
const SFailureRow kRows[] = {
    {"read-only folder", "you may not write in its folder", false, true, false},
    {"no room", "There is no room left on the disk", true, true, false},
    {"file-size limit", "would be larger than its disk", false, false, false},
    {"in-place save under a file-size limit", "would be larger than its disk", false, false, true},
};

std::string FailureFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the user is shown and asked: questions about replacing a file are answered Yes, a retry
// Cancel (the cause stays).
// Warnings, which pop up beside the work, are kept apart.
class CAnsweringLogSink : public CKeepingLogSink {
public:
    CAnsweringLogSink(std::vector<std::u16string>* shown, int* retries, std::vector<std::u16string>* noticed)
        : CKeepingLogSink(shown), m_retries(retries), m_noticed(noticed) {}
    SLogAnswer ShowEntry(const SLogEntry& entry, ui::Window* owner) override {
        CKeepingLogSink::ShowEntry(entry, owner);
        if (entry.kind != ELogKind::OkCancel) return kAnswerFirst;
        ++*m_retries;
        return kAnswerCancel;
    }
    bool RecordEntry(const SLogEntry& entry) override {
        if (entry.kind == ELogKind::Warning) m_noticed->push_back(entry.text.Str());
        return true;
    }

private:
    int* m_retries;
    std::vector<std::u16string>* m_noticed;
};

class SaveFailureEndToEnd : public ProgramFrameFixture {
protected:
    // Whatever a started interpreter sets aside for itself plays no part in what is shown here.
    SaveFailureEndToEnd() { warmUpPython = false; }
    void SetUp() override {
        if (!std::getenv(kRowVariable)) return;  // the parent only starts processes
        ProgramFrameFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(InstallMessageLog(std::make_unique<CAnsweringLogSink>(&shown, &retries, &noticed)), 3);
    }
    void TearDown() override {
        if (!frame) return;
        CloseMessageLog();
        ProgramFrameFixture::TearDown();
    }

    // The document window made last.
    CContainer* NewestWindow() const {
        const std::vector<IEditorContainer*> open = frame->GetContainers();
        return open.empty() ? nullptr : dynamic_cast<CContainer*>(open.back());
    }
    // File > New (a sample) or File > New User-Defined Report over the example script.
    CContainer* NewDocument(bool userReport) {
        chosen = root_ / "ini" / "scripts" / "StraightLine.py";
        EXPECT_TRUE(ui::test::ChooseMenuItem(*frame, userReport ? 1296 : 1293));
        ui::test::ProcessPending();
        return NewestWindow();
    }
    // Closes the document window made last, unsaved changes and all.
    void CloseNewestWindow() {
        CContainer* window = NewestWindow();
        ASSERT_NE(window, nullptr);
        window->SetModified(false);
        window->SendMessage(ui::WM_CLOSE);
        ui::test::ProcessPending();
    }
    // File > Save As of the window, the file dialog answered with `file`.
    void SaveAs(CContainer& window, const std::filesystem::path& file) {
        chosen = file;
        window.ActivateFrame();
        EXPECT_TRUE(ui::test::ChooseMenuItem(*frame, 1000));
        ui::test::ProcessPending();
    }

    std::vector<std::u16string> shown;
    std::vector<std::u16string> noticed;
    int retries = 0;
};

// Runs the row in a process of its own, made as its failure needs.
void RunFailureRow(const SFailureRow& row, const std::string& mountPoint) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> command;
    std::vector<std::string> environment{std::string(kRowVariable) + "=" + row.name};
    if (std::string(row.name) == "read-only folder") {
        // Mapped to an ordinary user: the kernel applies the folder's permissions.
        command = {"unshare", "--user", "--map-user=1000"};
    } else if (std::string(row.name) == "no room") {
        environment.push_back(std::string(kFolderVariable) + "=" + mountPoint);
        command = {"unshare", "--user", "--map-root-user", "--mount", "sh", "-c",
                   "mount -t tmpfs -o size=256k tmpfs \"$0\" && exec \"$@\"", mountPoint};
    }
    for (std::string& part : sessiontest::ThisTest("SaveFailureEndToEnd.DISABLED_InAProcessOfItsOwn")) command.push_back(part);
    const sessiontest::SEnded ended = sessiontest::RunAsSessionStarts(command, environment);
    EXPECT_TRUE(ended.signal == 0 && ended.code == 0 && ended.output.find("[  PASSED  ] 1 test") != std::string::npos)
        << sessiontest::Described(ended);
}

// The rows that need nothing of the kernel but a file-size limit.
TEST_F(SaveFailureEndToEnd, AFileSizeLimitIsToldAndLeavesTheFolderAsItWas) {
    for (const SFailureRow& row : kRows)
        if (!row.needsNamespace) RunFailureRow(row, {});
}

// The rows that need a user namespace: where the machine gives none, they cannot be made.
TEST_F(SaveFailureEndToEnd, AReadOnlyFolderAndAFullDiskAreToldAndLeaveTheFolderAsItWas) {
    const sessiontest::SEnded probe = sessiontest::RunAsSessionStarts({"unshare", "--user", "true"});
    if (probe.signal != 0 || probe.code != 0) GTEST_SKIP() << "no user namespaces here: " << probe.output;
    CTempFolder mountPoint;
    for (const SFailureRow& row : kRows)
        if (row.needsNamespace) RunFailureRow(row, mountPoint.Path());
}

// A disk with room for the sample and none for its folder's list: the sample is saved, the user
// is told why the list is behind, and the list catches up once the disk has room again.
TEST_F(SaveFailureEndToEnd, ASampleOnADiskTooFullForTheFolderListIsSavedAndTheListCatchesUp) {
    const sessiontest::SEnded probe = sessiontest::RunAsSessionStarts({"unshare", "--user", "true"});
    if (probe.signal != 0 || probe.code != 0) GTEST_SKIP() << "no user namespaces here: " << probe.output;
    CTempFolder mountPoint;
    std::vector<std::string> command{"unshare", "--user", "--map-root-user", "--mount", "sh", "-c",
                                     "mount -t tmpfs -o size=256k tmpfs \"$0\" && exec \"$@\"", mountPoint.Path()};
    for (std::string& part : sessiontest::ThisTest("SaveFailureEndToEnd.DISABLED_ListBehindInAProcessOfItsOwn"))
        command.push_back(part);
    const sessiontest::SEnded ended = sessiontest::RunAsSessionStarts(
        command, {std::string(kRowVariable) + "=list behind", std::string(kFolderVariable) + "=" + mountPoint.Path()});
    EXPECT_TRUE(ended.signal == 0 && ended.code == 0 && ended.output.find("[  PASSED  ] 1 test") != std::string::npos)
        << sessiontest::Described(ended);
}

// Started by the test above, on a small file system of its own.
TEST_F(SaveFailureEndToEnd, DISABLED_ListBehindInAProcessOfItsOwn) {
    const char* given = std::getenv(kFolderVariable);
    ASSERT_NE(given, nullptr);
    const std::filesystem::path folder = given;
    // An earlier sample, saved while the disk had room: the folder's list holds it.
    CContainer* window = NewDocument(false);
    ASSERT_NE(window, nullptr);
    SaveAs(*window, folder / "OLD.SMP");
    CloseNewestWindow();
    ASSERT_TRUE(std::filesystem::exists(folder / "OLD.SMP"));
    ASSERT_TRUE(std::filesystem::exists(folder / "VHTDIR.DB3"));
    ASSERT_TRUE(shown.empty()) << CStr(shown.front()).ToUtf8();
    // The disk filled but for the pages one more such sample takes.
    const std::filesystem::path filler = folder / "filler";
    {
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {}
        ASSERT_EQ(errno, ENOSPC);
        ::close(fd);
    }
    const std::uintmax_t pages = (std::filesystem::file_size(folder / "OLD.SMP") + 4095) / 4096;
    std::filesystem::resize_file(filler, std::filesystem::file_size(filler) - pages * 4096);

    window = NewDocument(false);
    ASSERT_NE(window, nullptr);
    auto* sample = dynamic_cast<CSampleBase*>(window->GetDataObject());
    ASSERT_NE(sample, nullptr);
    sample->SetComment(CStr(u"Saved on a full disk"));
    SaveAs(*window, folder / "NEW.SMP");
    std::string told;
    for (const auto& text : shown) told += CStr(text).ToUtf8() + "\n";
    EXPECT_TRUE(shown.empty()) << told;
    ASSERT_EQ(noticed.size(), 1u);
    const std::string notice = CStr(noticed.front()).ToUtf8();
    for (const char* part : {"NEW.SMP\" was saved", "VHTDIR.DB3", "database or disk is full"})
        EXPECT_NE(notice.find(part), std::string::npos) << notice;
    CContainer* saved = NewestWindow();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetDataObject()->GetFileSpec().GetFileName(), u"NEW.SMP");
    EXPECT_FALSE(saved->IsModified());
    EXPECT_EQ(CSubsetFile(CFileSpec(CStr::FromUtf8((folder / "NEW.SMP").string())), SFileKey{}, 1).GetAttribute(4),
              u"Saved on a full disk");
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_NE(entry.path().filename().string().rfind("~vht", 0), 0u) << entry.path();

    // With room again, the next listing of the folder brings its list up to date.
    std::filesystem::remove(filler);
    std::vector<SFileSearchHit> hits;
    CFileManager::GetInstance()->FindFilesByAttributes(CFileSpec(CStr::FromUtf8((folder / "NEW.SMP").string())), hits, {}, {});
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((folder / "VHTDIR.DB3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT Value FROM Attributes WHERE FileName = 'NEW.SMP' AND AttributeID = 4", -1, &statement, nullptr);
    const std::string listed = sqlite3_step(statement) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) : "";
    sqlite3_finalize(statement);
    sqlite3_close(db);
    EXPECT_EQ(listed, "Saved on a full disk");
    CloseNewestWindow();
}

// One row, in a process of its own (started by the test above).
TEST_F(SaveFailureEndToEnd, DISABLED_InAProcessOfItsOwn) {
    const char* name = std::getenv(kRowVariable);
    ASSERT_NE(name, nullptr);
    const SFailureRow* row = nullptr;
    for (const SFailureRow& r : kRows)
        if (std::string(r.name) == name) row = &r;
    ASSERT_NE(row, nullptr) << name;
    const char* given = std::getenv(kFolderVariable);
    const std::filesystem::path folder = given ? std::filesystem::path(given) : root_ / "out";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(root_ / "ini" / "scripts");
    std::filesystem::copy_file(std::filesystem::path(DRAVELIN_SOURCE_DIR) / "udr" / "examples" / "StraightLine.py",
                               root_ / "ini" / "scripts" / "StraightLine.py");

    // The earlier files, saved while the folder could take them.
    const char* extensions[] = {".SMP", ".UDR"};
    std::map<std::string, std::string> earlier;
    for (const char* extension : extensions) {
        CContainer* window = NewDocument(std::string(extension) == ".UDR");
        ASSERT_NE(window, nullptr) << extension;
        SaveAs(*window, folder / (std::string("OLD") + extension));
        // Saved under a name, the document shows in a window of its own.
        CloseNewestWindow();
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) earlier[entry.path().filename().string()] = FailureFileBytes(entry.path());
    ASSERT_TRUE(earlier.count("OLD.SMP") && earlier.count("OLD.UDR")) << "the earlier files were not saved";
    ASSERT_TRUE(shown.empty()) << CStr(shown.front()).ToUtf8();

    // The failure.
    std::filesystem::path filler = folder / "filler";
    if (row->retryOffered) {
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {}
        ASSERT_EQ(errno, ENOSPC) << "the folder is not on a small file system";
        ::close(fd);
    } else if (std::string(row->name) == "read-only folder") {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                                 std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                                 std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
        ASSERT_NE(::access(folder.c_str(), W_OK), 0) << "the folder is writable: the process is not an ordinary user";
    } else {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = kFileSizeLimit;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }

    if (row->inPlace) {
        // The earlier sample opened, changed and saved over itself: the save cannot finish.
        chosen = folder / "OLD.SMP";
        EXPECT_TRUE(ui::test::ChooseMenuItem(*frame, 1035));
        ui::test::ProcessPending();
        CContainer* window = NewestWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->GetDataObject()->GetFileSpec().GetFileName(), u"OLD.SMP");
        auto* sample = dynamic_cast<CSampleBase*>(window->GetDataObject());
        ASSERT_NE(sample, nullptr);
        // A change the file takes in place, in the information near its start, below the limit.
        CSampleInformationBase* information = sample->GetSampleInformation();
        ASSERT_NE(information, nullptr);
        information->collectedDataType = information->collectedDataType == Entered ? Measured : Entered;
        window->SetModified(true);
        shown.clear();
        window->ActivateFrame();
        EXPECT_TRUE(ui::test::ChooseMenuItem(*frame, 1002));
        ui::test::ProcessPending();
        std::string told;
        for (const auto& text : shown) told += CStr(text).ToUtf8() + "\n";
        EXPECT_NE(told.find(row->cause), std::string::npos) << told;
        EXPECT_EQ(retries, 0) << told;
        EXPECT_TRUE(window->IsModified()) << "the sample is shown saved";
        CloseNewestWindow();
    } else {
        for (const char* extension : extensions) {
            for (const char* target : {"OLD", "NEW"}) {
                SCOPED_TRACE(std::string(target) + extension);
                CContainer* window = NewDocument(std::string(extension) == ".UDR");
                ASSERT_NE(window, nullptr);
                shown.clear();
                retries = 0;
                SaveAs(*window, folder / (std::string(target) + extension));
                std::string told;
                for (const auto& text : shown) told += CStr(text).ToUtf8() + "\n";
                EXPECT_NE(told.find(row->cause), std::string::npos) << told;
                EXPECT_EQ(told.find("Access to"), std::string::npos) << told;
                EXPECT_EQ(retries, row->retryOffered ? 1 : 0) << told;
                CloseNewestWindow();
            }
        }
    }

    // The documents as they were, and nothing new beside them. The folder's file list database
    // is the program's cache of the folder, not a document; SQLite rolls back what it began.
    const auto document = [](const std::filesystem::path& file) { return file.filename().string().rfind("VHTDIR.DB3", 0) != 0; };
    std::map<std::string, std::string> now;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path() != filler && document(entry.path())) now[entry.path().filename().string()] = FailureFileBytes(entry.path());
    for (const auto& [file, bytes] : earlier) {
        if (!document(file)) continue;
        ASSERT_TRUE(now.count(file)) << file << " is gone";
        EXPECT_TRUE(now[file] == bytes) << file << " changed";
    }
    for (const auto& [file, bytes] : now) EXPECT_TRUE(earlier.count(file)) << file << " was left behind (" << bytes.size() << " bytes)";
    // Writable again, so that the folder can be removed.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
}

} // namespace
