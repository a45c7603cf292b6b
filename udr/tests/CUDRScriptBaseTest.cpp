#include "UDRTestSupport.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKitGTest.h"
#include "resources/ids/ScriptedReports.h"

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <thread>

namespace {

struct SRun {
    bool answered = false;
    CStr error;
    std::shared_ptr<CUDRSubReport> output;
    std::vector<CStr> reportErrors;
};

SRun RunScript(const CStr& script, bool fill = true) {
    TestReport report;
    auto job = std::make_shared<TestScriptJob>(script, fill);
    SRun run;
    run.answered = RunScriptJob(&report, job);
    run.error = job->GetErrorText();
    run.output = job->GetOutput();
    run.reportErrors = report.GetErrorTexts();
    return run;
}

std::vector<std::u16string> Lines(const CStr& text) {
    std::vector<std::u16string> lines;
    std::u16string all = text.Str();
    for (std::size_t start = 0;;) {
        const std::size_t end = all.find(u"\r\n", start);
        lines.push_back(all.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start));
        if (end == std::u16string::npos) break;
        start = end + 2;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

bool StartsWith(const CStr& text, const CStr& start) { return text.Str().rfind(start.Str(), 0) == 0; }
bool Contains(const CStr& text, const char16_t* part) { return text.Str().find(part) != std::u16string::npos; }

} // namespace

TEST_F(UDRTest, ScriptsThatSucceedLeaveTheirResultsAndDropWhatTheyPrinted) {
    const SRun run = RunScript(u"import vht\n"
                               u"print('dropped')\n"
                               u"assert vht._param['values'] == [1.5, -2.0, 3.25]\n"
                               u"pt = vht._param['Pt']\n"
                               u"assert pt['atomic weight'] == 195.08 and pt['metal atoms'] == 1 and pt['oxygen atoms'] == 0\n"
                               u"assert sorted(k for k in pt if k.startswith('stoichiometry')) == ['stoichiometry CO', 'stoichiometry H2']\n"
                               u"vht.graph('G', xrange=(1, None)).add('a', [1, 2], [3, 4], color='#4169e1', marker='O')\n"
                               u"vht.table('T').addtable('t').addcolumn('h', [1, 2], align='C')\n"
                               u"vht.summary('Größe °C').add('s', ['温度'], [vht._param['greeting']])\n");
    EXPECT_TRUE(run.answered);
    EXPECT_EQ(run.error, CStr()) << run.error.ToUtf8();
    ASSERT_EQ(run.output->GetCount(), 3);
    const auto graph = run.output->GetGraph(0);
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->title, CStr(u"Isotherm fit : G"));
    EXPECT_FALSE(graph->xRange.autoMinimum);
    EXPECT_EQ(graph->xRange.minimum, 1.0);
    EXPECT_TRUE(graph->xRange.autoMaximum);
    ASSERT_EQ(graph->curves.size(), 1u);
    EXPECT_EQ(graph->curves[0].points, (std::vector<std::pair<double, double>>{{1, 3}, {2, 4}}));
    EXPECT_EQ(graph->curves[0].colour, 14772545);
    EXPECT_EQ(graph->curves[0].marker, 4);  // "o" as the curve's circle
    const auto table = run.output->GetItem(1).table;
    ASSERT_TRUE(table);
    EXPECT_EQ(table->tables.at(0).columns.at(0), (std::vector<CStr>{u"h", u"c", u"1", u"2"}));
    // Non-ASCII text in the script and in the input comes back as it went in.
    const auto summary = run.output->GetSummary(0);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->title, CStr(u"Isotherm fit : Größe °C"));
    EXPECT_EQ(summary->sections.at(0).rows.at(0), (std::pair<CStr, CStr>{u"温度", u"Grüße, 温度 °C"}));
}

TEST_F(UDRTest, ScriptRunsByOutcome) {
    struct Case {
        const char* name;
        const char16_t* script;
        bool fill;
        int items;             // output items
        int outputRecords;     // of them, output records
        const char16_t* errorStart;  // nullptr: no error text
        std::vector<const char16_t*> errorParts;
    };
    const CStr scriptTitle(res::IDS_UDR_SCRIPT_TITLE);
    const Case cases[] = {
        // Anything on stderr gives the output record alone, graphs or not.
        {"stderr", u"import sys, vht\nvht.graph('G').add('a', [1], [1])\nprint('out')\nsys.stderr.write('warned')\n",
         true, 1, 1, nullptr, {}},
        {"empty script", u"", true, 0, 0, nullptr, {}},
        {"no input", u"raise RuntimeError('never runs')\n", false, 0, 0, nullptr, {}},
        {"syntax error", u"x = (\n", true, 0, 0, u", line 1", {u"SyntaxError"}},
        // Every frame of the traceback is kept.
        {"three deep", u"def h():\n    raise ValueError('deep')\ndef g():\n    h()\ndef f():\n    g()\nf()\n", true, 0, 0,
         u"Traceback (most recent call last):", {u", line 7, in <module>", u", line 6, in f", u", line 4, in g",
                                                 u", line 2, in h", u"ValueError: deep"}},
        {"input", u"input()\n", true, 0, 0, u"Traceback", {u"EOFError"}},
        // A point without a number is refused where the script can be told which one.
        {"non-finite point", u"import vht\nvht.graph('G').add('c', [1, 2, 3], [1, 2, float('nan')])\n", true, 0, 0,
         u"Traceback", {u"VhtException", u"curve 'c'", u"index 2", u"nan"}},
        {"infinite x", u"import vht\nvht.graph('G').add('c', [1, float('inf')], [1, 2])\n", true, 0, 0, u"Traceback",
         {u"VhtException", u"x value (inf)", u"index 1"}},
        // A result the reader cannot take names the item, the graph and the curve it came from.
        {"unreadable point", u"import vht\nvht.graph('G').add('c', [1], [1])\nvht._graph[0]['graph'][0]['y'] = ['one']\n",
         true, 0, 0, u"ValueError: Reading the script's results: graph 1 ('G'), curve 1 ('c'): TypeError", {}},
        {"unreadable cell",
         u"import vht\nclass Bad:\n    def __str__(self):\n        raise RuntimeError('no text')\n"
         u"vht.summary('S').add('s', ['a'], [1])\nvht._summary[0]['summaries'][0]['values'] = [Bad()]\n",
         true, 0, 0, u"ValueError: Reading the script's results: summary 1 ('S'), section 1 ('s'): RuntimeError: no text", {}},
    };
    for (const Case& c : cases) {
        const SRun run = RunScript(c.script, c.fill);
        EXPECT_TRUE(run.answered) << c.name;
        EXPECT_EQ(run.output->GetCount(), c.items) << c.name;
        int records = 0;
        for (int i = 0; i < run.output->GetCount(); ++i) records += run.output->GetItem(i).output ? 1 : 0;
        EXPECT_EQ(records, c.outputRecords) << c.name;
        if (!c.errorStart) {
            EXPECT_EQ(run.error, CStr()) << c.name << ": " << run.error.ToUtf8();
            EXPECT_TRUE(run.reportErrors.empty()) << c.name;
            continue;
        }
        EXPECT_FALSE(Contains(run.error, u"File \"<string>\"")) << c.name;
        if (std::u16string(c.errorStart) == u", line 1") EXPECT_TRUE(StartsWith(run.error, scriptTitle + c.errorStart)) << run.error.ToUtf8();
        else EXPECT_TRUE(StartsWith(run.error, c.errorStart)) << run.error.ToUtf8();
        for (const char16_t* part : c.errorParts) EXPECT_TRUE(Contains(run.error, part)) << c.name << ": " << run.error.ToUtf8();
        // Shown, and kept in the report for its printed error table.
        EXPECT_EQ(run.reportErrors, std::vector<CStr>{run.error}) << c.name;
    }
    const SRun warned = RunScript(u"import sys\nprint('a')\nsys.stderr.write('warned')\n");
    const auto record = warned.output->GetItem(0).output;
    ASSERT_TRUE(record);
    EXPECT_EQ(record->title, CStr(u"Isotherm fit : ") + CStr(res::IDS_UDR_OUTPUT_TITLE));
    EXPECT_EQ(record->stdoutText, CStr(u"a\n"));
    EXPECT_EQ(record->stderrText, CStr(u"warned"));
    EXPECT_EQ(record->combinedText, CStr(u"a\nwarned"));
}

// Handed over as a C string, the script used to run cut at the NUL, silently.
TEST_F(UDRTest, AScriptHoldingANulIsRefusedWithAMessage) {
    const std::u16string script(u"import vht\nx = 1\n\0vht.summary('S').add('s', ['a'], [1])\n", 56);
    ASSERT_EQ(script[17], u'\0');
    const SRun run = RunScript(CStr(script));
    EXPECT_TRUE(Contains(run.error, u"ValueError: The script holds a NUL character (code 0) in line 3")) << run.error.ToUtf8();
    EXPECT_EQ(run.output->GetCount(), 0);
}

TEST_F(UDRTest, AModuleCheckGivesItsMessageWithLineBreaksAndApostrophesRestored) {
    const SRun run = RunScript(u"import vht\nvht.graph('G').add('a', [1], [1], interpolation='spline')\n");
    const auto lines = Lines(run.error);
    ASSERT_FALSE(lines.empty());
    // The exception's text is the repr of the module's message, quotes and all.
    EXPECT_EQ(lines.back(), u"Curve interpolation must be 'linear' or 'akima'.'");
    EXPECT_TRUE(Contains(run.error, (CStr(res::IDS_UDR_SCRIPT_TITLE) + u", line 2, in <module>").GetText()));
    EXPECT_FALSE(Contains(run.error, u"\\n"));
    EXPECT_EQ(run.output->GetCount(), 0);
}

TEST_F(UDRTest, EachRunSeesAFreshModuleAndNoGlobalsOfTheRunBefore) {
    const SRun first = RunScript(u"leaked = 5\nimport vht\nvht._param['marker'] = 1\nvht.graph('G').add('a', [1], [1])\n");
    EXPECT_EQ(first.error, CStr());
    const SRun second = RunScript(u"import vht\n"
                                  u"assert 'leaked' not in globals()\n"
                                  u"assert 'marker' not in vht._param and vht._graph == []\n"
                                  u"assert vht._param['DataType'] == 'Physisorption'\n");
    EXPECT_EQ(second.error, CStr()) << second.error.ToUtf8();
}

// What one script changes in the interpreter the program keeps, the next one does not find: a
// name added to builtins, a builtin hidden from a module the program uses, warnings made errors,
// numpy's error handling and print options, a collector callback. An audit hook could not be
// taken away again: it is refused.
TEST_F(UDRTest, WhatAScriptChangesInTheProgramsInterpreterTheNextOneDoesNotFind) {
    const struct {
        const char* what;
        const char16_t* change;
        const char16_t* refused;  // what the changing script's error says; null: it runs
        const char16_t* check;
    } cases[] = {
        {"a name added to builtins", u"import builtins\nbuiltins.leftover = 1\n", nullptr,
         u"import builtins\nassert not hasattr(builtins, 'leftover')\n"},
        {"a builtin hidden from a module", u"import traceback\ntraceback.len = None\n", nullptr,
         u"import traceback\nassert 'len' not in vars(traceback)\n"},
        {"warnings made errors", u"import warnings\nwarnings.simplefilter('error')\n", nullptr,
         u"import warnings\nassert not [f for f in warnings.filters if f[0] == 'error'], warnings.filters\n"},
        {"numpy's error handling", u"import numpy\nnumpy.seterr(all='raise')\n", nullptr,
         u"import numpy\nassert numpy.geterr()['divide'] == 'warn', numpy.geterr()\n"},
        {"numpy's print options", u"import numpy\nnumpy.set_printoptions(precision=2)\n", nullptr,
         u"import numpy\nassert repr(numpy.array([1 / 3])) == 'array([0.33333333])'\n"},
        {"a collector callback", u"import gc\ngc.callbacks.append(lambda phase, info: None)\n", nullptr,
         u"import gc\nassert gc.callbacks == [], gc.callbacks\n"},
        {"an audit hook",
         u"import sys\ndef hook(event, args):\n    if event == 'open':\n        raise RuntimeError('hooked')\n"
         u"sys.addaudithook(hook)\n",
         u"RuntimeError: sys.addaudithook was refused", u"open('/dev/null').close()\n"},
    };
    for (const auto& c : cases) {
        const SRun changed = RunScript(c.change);
        if (c.refused) EXPECT_TRUE(Contains(changed.error, c.refused)) << c.what << ": " << changed.error.ToUtf8();
        else EXPECT_TRUE(changed.error.IsEmpty()) << c.what << ": " << changed.error.ToUtf8();
        const SRun next = RunScript(c.check);
        EXPECT_TRUE(next.error.IsEmpty()) << c.what << ": " << next.error.ToUtf8();
    }
}

TEST_F(UDRTest, CancellingTheRunningDialogStopsAScriptThatNeverEnds) {
    // numpy imported before: under the sanitizers its first import alone outlasts the quiet wait.
    ASSERT_EQ(RunScript(u"import vht\n").error, CStr());
    ui::test::ModalScript modal(ui::test::FailTest);
    std::chrono::steady_clock::time_point cancelled;
    modal.AnswerDialog([&](ui::Dialog& dialog) {
        cancelled = std::chrono::steady_clock::now();
        dialog.EndDialog(ui::IDCANCEL);
    });
    const SRun run = RunScript(u"import vht\nvht.graph('G').add('a', [1], [1])\nwhile True:\n    pass\n");
    const auto waited = std::chrono::steady_clock::now() - cancelled;
    EXPECT_LT(waited, std::chrono::seconds(1));
    EXPECT_TRUE(run.answered);
    EXPECT_TRUE(StartsWith(run.error, CStr(res::IDS_UDR_SCRIPT_CANCELLED))) << run.error.ToUtf8();
    EXPECT_TRUE(Contains(run.error, u"KeyboardInterrupt")) << run.error.ToUtf8();
    EXPECT_TRUE(Contains(run.error, (CStr(res::IDS_UDR_SCRIPT_TITLE) + u", line 3").GetText())) << run.error.ToUtf8();
    EXPECT_EQ(run.output->GetCount(), 0);
    EXPECT_TRUE(modal.Done());
    // The worker goes on with the next job.
    const SRun next = RunScript(u"import vht\nvht.summary('S').add('s', ['a'], [1])\n");
    EXPECT_EQ(next.error, CStr());
    EXPECT_EQ(next.output->GetCount(), 1);
}

namespace {
// Lets the dialog's timer run until its text is `text`; false after five seconds.
bool WaitForDialogText(ui::Dialog& dialog, const CStr& text) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        ui::test::ProcessPending();
        const ui::Window* label = dialog.GetDlgItem(res::IDC_UDR_RUNNING_TEXT);
        if (label && label->GetWindowText() == text.Str()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}
} // namespace

// Catching the first interrupt no longer keeps the worker: the next one, 100 ms later, lands
// outside the script's try block.
TEST_F(UDRTest, AScriptThatCatchesTheInterruptIsInterruptedAgainUntilItEnds) {
    ASSERT_EQ(RunScript(u"import vht\n").error, CStr());
    ui::test::ModalScript modal(ui::test::FailTest);
    modal.AnswerDialog([](ui::Dialog& dialog) { dialog.EndDialog(ui::IDCANCEL); });
    const SRun run = RunScript(u"try:\n    while True:\n        pass\nexcept BaseException:\n    pass\nwhile True:\n    pass\n");
    EXPECT_TRUE(modal.Done());
    EXPECT_TRUE(StartsWith(run.error, CStr(res::IDS_UDR_SCRIPT_CANCELLED))) << run.error.ToUtf8();
    EXPECT_TRUE(Contains(run.error, u"KeyboardInterrupt")) << run.error.ToUtf8();
    // The second loop, where the next interrupt is not caught.
    EXPECT_TRUE(Contains(run.error, (CStr(res::IDS_UDR_SCRIPT_TITLE) + u", line 6").GetText())) << run.error.ToUtf8();
    const SRun next = RunScript(u"import vht\nvht.summary('S').add('s', ['a'], [1])\n");
    EXPECT_EQ(next.error, CStr()) << next.error.ToUtf8();
    EXPECT_EQ(next.output->GetCount(), 1);
}

// In processes of their own, as the program runs them: a script that catches every interrupt
// (the user is told why the next script waits), and one asleep in a C call that no interrupt
// reaches (the user is told to restart); either way the program still exits, and cleanly.
TEST_F(UDRTest, AScriptThatNeverLetsGoLeavesTheNextWaitingWithAMessageAndTheProgramExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct SCase {
        const char* name;
        const char16_t* script;
        unsigned cancelText;  // what the cancelled script's caller is told after the cancel text
        unsigned waitText;    // what the next script's dialog says
    } cases[] = {{"catches every interrupt",
                  u"while True:\n    try:\n        while True:\n            pass\n    except BaseException:\n        pass\n", 0,
                  res::IDS_UDR_SCRIPT_WAITING},
                 {"asleep in C", u"import time\ntime.sleep(600)\n", res::IDS_UDR_SCRIPT_STUCK, res::IDS_UDR_SCRIPT_STUCK}};
    for (const SCase& c : cases) {
        EXPECT_EXIT(
            {
                ASSERT_EQ(RunScript(u"import vht\n").error, CStr());
                ui::test::ModalScript modal(ui::test::FailTest);
                modal.AnswerDialog([](ui::Dialog& dialog) { dialog.EndDialog(ui::IDCANCEL); });
                const SRun cancelled = RunScript(c.script);
                CStr expected(res::IDS_UDR_SCRIPT_CANCELLED);
                if (c.cancelText != 0) expected += CStr(u"\r\n") + CStr(c.cancelText);
                bool ok = cancelled.error == expected;
                bool waited = false;
                modal.AnswerDialog([&](ui::Dialog& dialog) {
                    waited = WaitForDialogText(dialog, CStr(c.waitText));
                    dialog.EndDialog(ui::IDCANCEL);
                });
                const SRun next = RunScript(u"import vht\n");
                ok = ok && waited && next.error == CStr(c.waitText) && modal.Done();
                if (!ok) std::fprintf(stderr, "%s / %s\n", cancelled.error.ToUtf8().c_str(), next.error.ToUtf8().c_str());
                CPyManager::Shutdown();
                std::exit(ok ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << c.name;
    }
}

TEST_F(UDRTest, ShutdownWithAScriptRunningReturnsAndLaterSubmissionsFail) {
    // In a process of its own: the interpreter and its worker are the process's once.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto job = std::make_shared<TestScriptJob>(u"while True:\n    pass\n");
            CPyManager::GetInstance().Submit(job);
            // The script is running once the quiet wait has passed without completion.
            const bool ranOn = !job->WaitForCompletion(300);
            const auto start = std::chrono::steady_clock::now();
            CPyManager::Shutdown();
            const bool quick = std::chrono::steady_clock::now() - start < std::chrono::milliseconds(2500);
            const bool completed = job->WaitForCompletion(1000);
            const bool refused = !CPyManager::GetInstance().Submit(std::make_shared<TestScriptJob>(u""));
            std::_Exit(ranOn && quick && completed && refused ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
