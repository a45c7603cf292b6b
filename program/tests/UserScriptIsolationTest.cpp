// Scripts that could end, freeze or crash the whole program, or break the scripts after them,
// each run by the program in a process of its own: the child drives the document as a user does
// and says through its exit code and a file whether the program went on as it should.
#include "program/tests/UserReportDocumentFixture.h"

#include "app/tests/ShellTestSupport.h"
#include "foundation/LogDispatch.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "udr/CPyManager.h"
#include "udr/tests/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// A script that could end, freeze or crash the whole program on its own, each in a process of
// its own as the program runs it: the child drives the document as a user does and says through
// its exit code and a file whether the program went on as it should.
class UserScriptChild : public UserReportDocumentTest {
protected:
    void SetUp() override {
        if (!std::getenv(udrtest::kChildVariable)) GTEST_SKIP() << "only as the isolation test's child";
        UserReportDocumentTest::SetUp();
    }
    void TearDown() override {
        if (std::getenv(udrtest::kChildVariable)) UserReportDocumentTest::TearDown();
    }
    // File > New over the script and the Report button; the texts shown meanwhile.
    std::vector<std::u16string> ReportScript(const std::string& name, const std::string& script,
                                             const std::function<void(ui::test::ModalScript&)>& answers = {}) {
        std::filesystem::create_directories(root_ / "ini" / "scripts");
        chosen = root_ / "ini" / "scripts" / name;
        std::ofstream(chosen) << script;
        std::vector<std::u16string> shown;
        EXPECT_TRUE(ui::test::ChooseMenuItem(*frame, 1296));
        ui::test::ProcessPending();
        CContainer* window = FindDocumentWindowOf(*frame, CStr::FromUtf8(std::filesystem::path(name).stem().string()));
        EXPECT_NE(window, nullptr);
        if (!window) return shown;
        EXPECT_EQ(InstallMessageLog(std::make_unique<CKeepingLogSink>(&shown)), 3);
        if (answers) {
            ui::test::ModalScript modal(ui::test::FailTest);
            answers(modal);
            ClickReport(*window);
        } else {
            ReportPatiently(*window);
        }
        CloseMessageLog();
        // What the report's error table shows (a traceback a script's thread printed).
        if (auto* document = dynamic_cast<NMultiType::CUDRType*>(window->GetDataObject()))
            for (const CStr& text : document->GetReport().GetErrorTexts()) shown.push_back(text.Str());
        window->SendMessage(ui::WM_CLOSE);
        ui::test::ProcessPending();
        return shown;
    }
    // The Report button; a script that runs long shows the running dialog, which the fixture
    // waits out until the script is through (one that runs briefly shows none).
    static void ReportPatiently(const CContainer& window) {
        ui::test::ModalScript modal([](const std::string&) {});
        ClickReport(window);
    }
    // The example's pages from a report after the case's script: the program runs on.
    bool ExampleRuns() {
        std::filesystem::create_directories(root_ / "ini" / "scripts");
        chosen = root_ / "ini" / "scripts" / "StraightLine.py";
        std::filesystem::copy_file(std::filesystem::path(DRAVELIN_SOURCE_DIR) / "udr" / "examples" / "StraightLine.py", chosen,
                                   std::filesystem::copy_options::overwrite_existing);
        if (!ui::test::ChooseMenuItem(*frame, 1296)) return false;
        ui::test::ProcessPending();
        CContainer* window = FindDocumentWindowOf(*frame, u"StraightLine");
        if (!window) return false;
        std::vector<std::u16string> said;
        EXPECT_EQ(InstallMessageLog(std::make_unique<CKeepingLogSink>(&said)), 3);
        ReportPatiently(*window);
        CloseMessageLog();
        CReportModelFrame* shown = LastReportFrame();
        const bool made = shown && PageTitles(*shown->GetView()->GetModel()) == std::vector<CStr>{u"Straight line", u"Points", u"Fit"};
        if (!made)
            for (const auto& text : said) std::fprintf(stderr, "the example said: %s\n", CStr(text).ToUtf8().c_str());
        return made;
    }
};

bool AnyContains(const std::vector<std::u16string>& texts, std::u16string_view part) {
    for (const auto& text : texts)
        if (text.find(part) != std::u16string::npos) return true;
    return false;
}

std::int64_t MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

TEST_F(UserScriptChild, Runs) {
    const std::string which = std::getenv(udrtest::kChildVariable);
    const char* out = std::getenv(udrtest::kChildOutVariable);
    ASSERT_NE(out, nullptr);
    bool ok = false;
    std::vector<std::u16string> shown;
    if (which == "blocking-str") {
        // A result whose text waits for ever: Cancel in the running dialog gets the program back.
        shown = ReportScript("blocking.py",
                                        "import threading, vht\n"
                                        "class Waits:\n"
                                        "    def __str__(self):\n"
                                        "        threading.Event().wait()\n"
                                        "        return 'never'\n"
                                        "vht.summary('S').add('s', ['a'], ['b'])\n"
                                        "vht._summary[-1]['title'] = Waits()\n",
                                        [](ui::test::ModalScript& modal) {
                                            modal.AnswerDialog([](ui::Dialog& dialog) { dialog.EndDialog(ui::IDCANCEL); });
                                        });
        ok = AnyContains(shown, CStr(res::IDS_UDR_SCRIPT_CANCELLED).Str()) && AnyContains(shown, CStr(res::IDS_UDR_SCRIPT_STUCK).Str());
    } else if (which == "exit" || which == "exit-thread") {
        const std::string script = which == "exit" ? "import os\nos._exit(3)\n"
                                                   : "import os, threading\n"
                                                     "worker = threading.Thread(target=os._exit, args=(3,), daemon=True)\n"
                                                     "worker.start()\n"
                                                     "worker.join()\n";
        shown = ReportScript("ends.py", script);
        bool traceback = false;
        for (const auto& text : shown) traceback = traceback || (text.find(u"Traceback") != std::u16string::npos && text.find(u"os._exit") != std::u16string::npos);
        ok = traceback && ExampleRuns();
    } else if (which == "recursion") {
        const auto nested = ReportScript("nested.py", "import sys\nsys.setrecursionlimit(10**7)\n"
                                                      "l = []\nfor i in range(10**6):\n    l = [l]\nrepr(l)\n");
        const auto through = ReportScript("through.py", "import sys\nsys.setrecursionlimit(10**7)\n"
                                                        "class Node:\n"
                                                        "    def __init__(self, inner):\n        self.inner = inner\n"
                                                        "    def __repr__(self):\n        return repr(self.inner)\n"
                                                        "n = None\nfor i in range(10**6):\n    n = Node(n)\nrepr(n)\n");
        shown = nested;
        shown.insert(shown.end(), through.begin(), through.end());
        ok = AnyContains(nested, u"RecursionError") && AnyContains(through, u"RecursionError") && ExampleRuns();
    } else if (which == "builtins") {
        shown = ReportScript("breaks.py", "import builtins, numpy\nnumpy.ravel = None\nbuiltins.__import__ = None\n");
        ok = ExampleRuns();
    }
    if (!ok)
        for (const auto& text : shown) std::fprintf(stderr, "shown: %s\n", CStr(text).ToUtf8().c_str());
    std::ofstream(out) << (ok ? "ok " : "failed ") << MonotonicMs() << "\n";
    // The program's way out: its windows closed, the worker stopped, then the process ends.
    UserReportDocumentTest::TearDown();
    CPyManager::Shutdown();
    std::exit(ok ? 0 : 1);
}

// A page of its own, so that the report of a script that breaks something after it is not empty.
constexpr char kOnePage[] = "import vht\nvht.summary('Page').add('s', ['a'], ['b'])\n";

// The cases of a script that forks, sets a timer, signals the program by another route or breaks
// what the next script needs. The child watches the end of the session as the program does, so
// a forked process that kept the program's handler would ask it to end.
TEST_F(UserScriptChild, ForksSignalsAndBreakages) {
    const std::string which = std::getenv(udrtest::kChildVariable);
    const std::string out = std::getenv(udrtest::kChildOutVariable);
    ui::WatchEndOfSession();
    std::vector<std::u16string> shown;
    auto said = [&shown](std::u16string_view part) { return AnyContains(shown, part); };
    // A failing script after the case's: its error reads as the script's own traceback.
    auto failureInWords = [this] {
        const auto failed = ReportScript("fails.py", "def check():\n    raise ValueError('said in words')\ncheck()\n");
        const bool inWords = AnyContains(failed, u"Traceback") && AnyContains(failed, u"in check") &&
                             AnyContains(failed, u"ValueError: said in words");
        if (!inWords)
            for (const auto& text : failed) std::fprintf(stderr, "the failing script said: %s\n", CStr(text).ToUtf8().c_str());
        return inWords;
    };
    auto lastPage = [this](const CStr& title) {
        CReportModelFrame* shownFrame = LastReportFrame();
        return shownFrame ? PageTexts(*shownFrame->GetView()->GetModel(), title) : std::string();
    };
    bool ok = false;
    if (which == "fork") {
        // Child processes end with os._exit, SystemExit, their thread's end or the script's end,
        // and the parent's wait returns; a child cannot signal the program either; one told to
        // terminate at once, before it has come to its feet, does (the program's own handler
        // would have kept it alive and asked the program to end); one that sleeps on is left to
        // the program's end (the test looks for it then).
        shown = ReportScript("forks.py", "import os, signal, sys, threading, time, vht\n"
                                         "statuses = []\n"
                                         "def wait(pid):\n"
                                         "    statuses.append(os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1]))\n"
                                         "pid = os.fork()\n"
                                         "if pid == 0:\n"
                                         "    os._exit(7)\n"
                                         "wait(pid)\n"
                                         "pid = os.fork()\n"
                                         "if pid == 0:\n"
                                         "    sys.exit(5)\n"
                                         "wait(pid)\n"
                                         "pid = os.fork()\n"
                                         "if pid == 0:\n"
                                         "    try:\n"
                                         "        os.kill(os.getppid(), signal.SIGKILL)\n"
                                         "    except RuntimeError:\n"
                                         "        os._exit(3)\n"
                                         "    os._exit(4)\n"
                                         "wait(pid)\n"
                                         "pid = os.fork()\n"
                                         "if pid == 0:\n"
                                         "    time.sleep(5)\n"
                                         "    os._exit(0)\n"
                                         "os.kill(pid, signal.SIGTERM)\n"
                                         "wait(pid)\n"
                                         "def fork_and_return():\n"
                                         "    pid = os.fork()\n"
                                         "    if pid != 0:\n"
                                         "        wait(pid)\n"
                                         "thread = threading.Thread(target=fork_and_return)\n"
                                         "thread.start()\n"
                                         "thread.join()\n"
                                         "sleeper = os.fork()\n"
                                         "if sleeper == 0:\n"
                                         "    time.sleep(600)\n"
                                         "    os._exit(0)\n"
                                         "with open('" + out + ".sleeper', 'w') as f:\n"
                                         "    f.write(str(sleeper))\n"
                                         "pid = os.fork()\n"
                                         "if pid != 0:\n"
                                         "    wait(pid)\n"
                                         "    vht.summary('Forks').add('s', ['statuses'], [repr(statuses)])\n");
        const std::string forks = lastPage(u"Forks");
        ok = forks.find("[7, 5, 3, -15, 0, 0]") != std::string::npos && ExampleRuns();
        if (!ok) std::fprintf(stderr, "the forks page: %s\n", forks.c_str());
    } else if (which == "multiprocessing") {
        // The pool forks its workers and ends them with SIGTERM when it closes.
        shown = ReportScript("pool.py", "import math, multiprocessing, vht\n"
                                        "with multiprocessing.Pool(2) as pool:\n"
                                        "    roots = pool.map(math.sqrt, [1, 4, 9, 16])\n"
                                        "vht.summary('Roots').add('s', ['roots'], [repr(roots)])\n");
        const std::string roots = lastPage(u"Roots");
        // A function of the script's own cannot be sent to the workers: said, not hung.
        const auto unsent = ReportScript("pooled.py", "import multiprocessing\n"
                                                      "def square(x):\n    return x * x\n"
                                                      "with multiprocessing.Pool(2) as pool:\n"
                                                      "    pool.map(square, [1, 2])\n");
        shown.insert(shown.end(), unsent.begin(), unsent.end());
        ok = roots.find("[1.0, 2.0, 3.0, 4.0]") != std::string::npos && AnyContains(unsent, u"PicklingError: Can't pickle") &&
             ExampleRuns();
        if (!ok) std::fprintf(stderr, "the roots page: %s\n", roots.c_str());
    } else if (which == "timers") {
        // Timers left armed, one going off while its script runs with the default action asked
        // for, then the program idles past them all.
        for (const char* script : {"import signal\nsignal.alarm(1)\n",
                                   "import signal\nsignal.setitimer(signal.ITIMER_REAL, 0.3)\n"
                                   "signal.setitimer(signal.ITIMER_VIRTUAL, 0.3)\n"
                                   "signal.setitimer(signal.ITIMER_PROF, 0.3, 0.3)\n",
                                   "import signal, time\nsignal.signal(signal.SIGALRM, signal.SIG_DFL)\n"
                                   "signal.setitimer(signal.ITIMER_REAL, 0.05)\ntime.sleep(0.3)\n"}) {
            const auto texts = ReportScript("timer.py", std::string(kOnePage) + script);
            shown.insert(shown.end(), texts.begin(), texts.end());
        }
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3); std::chrono::steady_clock::now() < until;) {
            ui::test::ProcessPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ok = shown.empty() && ExampleRuns();
    } else if (which == "broken-pipe") {
        shown = ReportScript("pipe.py", "import os\nr, w = os.pipe()\nos.close(r)\nos.write(w, b'x')\n");
        ok = said(u"BrokenPipeError") && ExampleRuns();
    } else if (which == "pidfd") {
        // A process descriptor of the program's, or its /proc folder: asking is allowed (signal 0).
        for (const char* script : {"import os, signal\nfd = os.pidfd_open(os.getpid())\nsignal.pidfd_send_signal(fd, 0)\n"
                                   "signal.pidfd_send_signal(fd, signal.SIGKILL)\n",
                                   "import os, signal\nfd = os.open('/proc/self', os.O_RDONLY | os.O_DIRECTORY)\n"
                                   "signal.pidfd_send_signal(fd, signal.SIGKILL)\n"}) {
            const auto texts = ReportScript("pidfd.py", script);
            ok = AnyContains(texts, u"signal.pidfd_send_signal to the program's own process was refused");
            shown.insert(shown.end(), texts.begin(), texts.end());
            if (!ok) break;
        }
        ok = ok && ExampleRuns();
    } else if (which == "kill-thread") {
        // kill() of one of the program's threads ends the whole program.
        shown = ReportScript("thread.py", "import os, signal, threading\nos.kill(threading.get_native_id(), signal.SIGKILL)\n");
        ok = said(u"os.kill of the program's own process was refused") && ExampleRuns();
    } else if (which == "numpy-internals" || which == "error-reporting" || which == "breaking-thread") {
        const std::string script =
            which == "numpy-internals" ? "import numpy.core.fromnumeric as f, numpy.core.numeric as n\n"
                                         "f.asanyarray = None\nn.asarray = None\n"
            : which == "error-reporting"
                ? "import linecache, traceback\ntraceback.StackSummary.format = None\n"
                  "traceback.TracebackException.__iter__ = None\nlinecache.getlines = None\n"
                : "import linecache, threading, time, traceback, numpy.core.fromnumeric as f\n"
                  "def keep_breaking():\n"
                  "    while True:\n"
                  "        f.asanyarray = None\n"
                  "        traceback.StackSummary.format = None\n"
                  "        linecache.getlines = None\n"
                  "        time.sleep(0.01)\n"
                  "threading.Thread(target=keep_breaking, daemon=True).start()\n"
                  "time.sleep(0.05)\n";
        shown = ReportScript("breaks.py", kOnePage + script);
        ok = shown.empty() && failureInWords() && ExampleRuns();
    }
    if (!ok)
        for (const auto& text : shown) std::fprintf(stderr, "shown: %s\n", CStr(text).ToUtf8().c_str());
    std::ofstream(out) << (ok ? "ok " : "failed ") << MonotonicMs() << "\n";
    UserReportDocumentTest::TearDown();
    ui::StopWatchingEndOfSession();
    CPyManager::Shutdown();
    std::exit(ok ? 0 : 1);
}

struct SChildEnd {
    int code = -1;  // the exit code; -1000 - the signal when killed by one; -1 when it did not end in time
    bool said = false;
    std::int64_t exitMs = 0;  // from the child's last word to its end
};

SChildEnd RunChild(const std::string& which, const std::filesystem::path& out, std::chrono::seconds limit,
                   const std::string& childTest = "UserScriptChild.Runs") {
    const udrtest::SChildEnd child = udrtest::RunTestChild(childTest, which, out, limit);
    const std::int64_t endedMs = MonotonicMs();
    SChildEnd end;
    end.code = child.code;
    std::istringstream in(child.said);
    std::string word;
    std::int64_t saidMs = 0;
    if (in >> word >> saidMs) {
        end.said = word == "ok";
        end.exitMs = endedMs - saidMs;
    }
    return end;
}

TEST(UserScriptIsolation, AScriptCannotEndFreezeOrCrashTheProgramNorBreakTheNextOne) {
    const char* cases[] = {"blocking-str", "exit", "exit-thread", "recursion", "builtins"};
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("udr-child-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const char* which : cases) {
        SCOPED_TRACE(which);
        const SChildEnd end = RunChild(which, folder / (std::string(which) + ".txt"), std::chrono::seconds(240));
        EXPECT_EQ(end.code, 0) << "-1: still running after the limit; below -1000: ended by a signal";
        EXPECT_TRUE(end.said) << "the program went on as it should";
        // The worker left stuck in a script is no reason to hang at exit.
        EXPECT_LT(end.exitMs, 10000);
    }
    std::filesystem::remove_all(folder);
}

// Each case in a child of its own as above; `check` looks at what a case left when its child ended.
void ExpectTheProgramGoesOn(const std::vector<std::string>& cases,
                            const std::function<void(const std::string&, const std::filesystem::path&)>& check = {}) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("udr-child-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const std::string& which : cases) {
        SCOPED_TRACE(which);
        const std::filesystem::path out = folder / (which + ".txt");
        const SChildEnd end = RunChild(which, out, std::chrono::seconds(120), "UserScriptChild.ForksSignalsAndBreakages");
        EXPECT_EQ(end.code, 0) << "-1: still running after the limit (hung); below -1000: ended by a signal";
        EXPECT_TRUE(end.said) << "the program went on as it should";
        EXPECT_LT(end.exitMs, 10000);
        if (check) check(which, out);
    }
    std::filesystem::remove_all(folder);
}

// Whether the process has ended (gone, or a zombie nobody reaped).
bool ProcessEnded(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && (line[close + 2] == 'Z' || line[close + 2] == 'X');
}

// A script that forks (by hand or through multiprocessing) neither hangs the program nor leaves
// a copy of it behind; a timer it leaves armed, a broken pipe, or a signal to the program through
// a process descriptor or one of its threads' ids cannot end the program.
TEST(UserScriptIsolation, AForkATimerOrASignalByAnotherRouteCannotHangEndOrOutliveTheProgram) {
    ExpectTheProgramGoesOn({"fork", "multiprocessing", "timers", "broken-pipe", "pidfd", "kill-thread"},
                           [](const std::string& which, const std::filesystem::path& out) {
                               if (which != "fork") return;
                               long sleeper = 0;
                               ASSERT_TRUE(std::ifstream(out.string() + ".sleeper") >> sleeper);
                               const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                               while (!ProcessEnded(sleeper) && std::chrono::steady_clock::now() < until)
                                   std::this_thread::sleep_for(std::chrono::milliseconds(20));
                               EXPECT_TRUE(ProcessEnded(sleeper)) << "the forked child outlived the program";
                               if (!ProcessEnded(sleeper)) kill(static_cast<pid_t>(sleeper), SIGKILL);
                           });
}

// What one script breaks in the interpreter the program keeps (numpy's internals, the modules
// that format a traceback, or a thread of its own that keeps breaking them) is mended for the
// next: a normal script runs, a failing one says why in words.
TEST(UserScriptIsolation, WhatAScriptBreaksInTheInterpreterIsMendedForTheNextScript) {
    ExpectTheProgramGoesOn({"numpy-internals", "error-reporting", "breaking-thread"});
}

} // namespace
