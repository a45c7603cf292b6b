// What a script changes in the process it runs in (the program's): each case in a child process
// of its own, as the program runs it. The child notes the process's state, runs the case's
// script, does what the program would do after it (use CPU, write a file, wait), and finds the
// state as it was, between the jobs and after the next one; the next job then runs in it.

#include "udr/tests/ChildProcess.h"
#include "udr/tests/UDRTestSupport.h"

#include "foundation/CTimeStamp.h"
#include "foundation/SNumericFormat.h"
#include "platform/sys/Registry.h"
#include "platform/sys/TempFiles.h"

#include <dirent.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <ctime>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace {

// The state a script could leave changed for the program and the scripts after it.
struct SProcessState {
    std::string cwd;
    std::string umask;
    std::vector<std::string> limits;
    std::vector<std::string> handlers;
    std::vector<std::string> timers;
    std::vector<std::string> environment;  // sorted
    std::vector<std::string> locales;      // each category's
    std::map<int, std::string> descriptors;  // what each open one is
    std::string nice;  // of the program's main thread, and the lowest in its group
    // What the program's own code makes of the environment.
    std::string settingsFile;
    std::string tempFolder;
    std::string date;
};

constexpr int kLocaleCategories[] = {LC_CTYPE,    LC_NUMERIC, LC_TIME,    LC_COLLATE,   LC_MONETARY,   LC_MESSAGES,
                                     LC_PAPER,    LC_NAME,    LC_ADDRESS, LC_TELEPHONE, LC_MEASUREMENT, LC_IDENTIFICATION};

std::map<int, std::string> OpenDescriptors() {
    std::map<int, std::string> open;
    DIR* folder = opendir("/proc/self/fd");
    if (!folder) return open;
    while (const dirent* entry = readdir(folder)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        struct stat st {};
        if (*end != '\0' || end == entry->d_name || fd == dirfd(folder) || fstat(static_cast<int>(fd), &st) != 0) continue;
        open[static_cast<int>(fd)] = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    }
    closedir(folder);
    return open;
}

std::string UmaskLine() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Umask:", 0) == 0) return line;
    return "no Umask line";
}

std::string HandlerText(int number) {
    struct sigaction action {};
    if (sigaction(number, nullptr, &action) != 0) return "-";
    // The C library marks every handler it installs with its own return path (SA_RESTORER): that
    // says nothing about the handler.
    constexpr int kRestorer = 0x04000000;
    std::string text = std::to_string(reinterpret_cast<std::uintptr_t>(action.sa_handler)) + " flags " +
                       std::to_string(action.sa_flags & ~kRestorer) + " mask";
    for (int other = 1; other < NSIG; ++other)
        if (sigismember(&action.sa_mask, other) == 1) text += " " + std::to_string(other);
    return text;
}

SProcessState Snapshot() {
    SProcessState state;
    char folder[4096] = "";
    state.cwd = getcwd(folder, sizeof folder) ? folder : "?";
    state.umask = UmaskLine();
    for (int resource = 0; resource < RLIM_NLIMITS; ++resource) {
        rlimit limit{};
        getrlimit(static_cast<__rlimit_resource_t>(resource), &limit);
        state.limits.push_back(std::to_string(limit.rlim_cur) + "/" + std::to_string(limit.rlim_max));
    }
    for (int number = 1; number < NSIG; ++number) state.handlers.push_back(HandlerText(number));
    for (const int timer : {ITIMER_REAL, ITIMER_VIRTUAL, ITIMER_PROF}) {
        itimerval value{};
        getitimer(timer, &value);
        state.timers.push_back(std::to_string(value.it_value.tv_sec) + "." + std::to_string(value.it_value.tv_usec) + " every " +
                               std::to_string(value.it_interval.tv_sec) + "." + std::to_string(value.it_interval.tv_usec));
    }
    for (char** entry = environ; *entry; ++entry) state.environment.emplace_back(*entry);
    std::sort(state.environment.begin(), state.environment.end());
    for (const int category : kLocaleCategories) {
        const char* name = std::setlocale(category, nullptr);
        state.locales.emplace_back(name ? name : "?");
    }
    state.descriptors = OpenDescriptors();
    state.nice = std::to_string(getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()))) + ", group " +
                 std::to_string(getpriority(PRIO_PGRP, 0));
    state.settingsFile = sys::RegistryFile(sys::RegistryRoot::CurrentUser);
    state.tempFolder = sys::TempFolder();
    // 24 December 2026, 16:42:44 UTC.
    state.date = CTimeStamp().FormatLocalAt(1798130564).ToUtf8();
    return state;
}

std::string Changes(const SProcessState& before, const SProcessState& after) {
    std::string changes;
    auto compare = [&changes](const std::string& what, const std::string& was, const std::string& is) {
        if (was != is) changes += what + ": " + was + " -> " + is + "\n";
    };
    compare("working folder", before.cwd, after.cwd);
    compare("umask", before.umask, after.umask);
    for (std::size_t i = 0; i < before.limits.size(); ++i) compare("limit " + std::to_string(i), before.limits[i], after.limits[i]);
    for (std::size_t i = 0; i < before.handlers.size(); ++i)
        compare("handler of signal " + std::to_string(i + 1), before.handlers[i], after.handlers[i]);
    for (std::size_t i = 0; i < before.timers.size(); ++i) compare("timer " + std::to_string(i), before.timers[i], after.timers[i]);
    std::vector<std::string> gone, come;
    std::set_difference(before.environment.begin(), before.environment.end(), after.environment.begin(), after.environment.end(),
                        std::back_inserter(gone));
    std::set_difference(after.environment.begin(), after.environment.end(), before.environment.begin(), before.environment.end(),
                        std::back_inserter(come));
    for (const std::string& entry : gone) changes += "environment: " + entry + " gone\n";
    for (const std::string& entry : come) changes += "environment: " + entry + " came\n";
    for (std::size_t i = 0; i < before.locales.size(); ++i)
        compare("locale category " + std::to_string(kLocaleCategories[i]), before.locales[i], after.locales[i]);
    // Descriptors the program held are there as they were; the scripts' own may stay open.
    for (const auto& [fd, what] : before.descriptors) {
        const auto now = after.descriptors.find(fd);
        compare("descriptor " + std::to_string(fd), what, now == after.descriptors.end() ? "closed" : now->second);
    }
    compare("nice value", before.nice, after.nice);
    compare("settings file", before.settingsFile, after.settingsFile);
    compare("temporary folder", before.tempFolder, after.tempFolder);
    compare("date and time written", before.date, after.date);
    return changes;
}

// The job's error text; the job waited for without the running dialog.
CStr RunIsolatedJob(const CStr& script) {
    auto job = std::make_shared<TestScriptJob>(script);
    if (!CPyManager::GetInstance().Submit(job)) return u"not submitted";
    job->WaitForCompletion();
    return job->GetErrorText();
}

// The state a job runs in, as a job finds it: the worker's own (its signal mask, the
// interpreter's wake-up descriptor, its nice value), the interpreter's settings and the process's.
std::string StateAJobFinds() {
    const std::string said = RunIsolatedJob(u"import faulthandler, os, resource, signal, sys\n"
                                            u"mask = sorted(int(s) for s in signal.pthread_sigmask(signal.SIG_BLOCK, []))\n"
                                            u"fd = signal.set_wakeup_fd(-1)\n"
                                            u"signal.set_wakeup_fd(fd)\n"
                                            u"mode = os.umask(0o22)\n"
                                            u"os.umask(mode)\n"
                                            u"raise RuntimeError('found: mask %r, wake-up %d, nice %d, folder %s, umask %o, file size %r, "
                                            u"switch interval %r, fault handler %r' % (mask, fd, os.nice(0), os.getcwd(), mode, "
                                            u"resource.getrlimit(resource.RLIMIT_FSIZE), sys.getswitchinterval(), faulthandler.is_enabled()))\n")
                                 .ToUtf8();
    const std::size_t start = said.find("found: ");
    return start == std::string::npos ? said : said.substr(start, said.find_first_of("\r\n", start) - start);
}

// The program's own handler of SIGTERM (its orderly close), as the program has one.
volatile std::sig_atomic_t g_ownTermSeen = 0;
void OwnTermHandler(int) { g_ownTermSeen = 1; }

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// What the program does after the job: problems it meets are returned.
std::string UseCpu() {
    const double until = ProcessCpuSeconds() + 2.0;
    volatile unsigned long spin = 0;
    while (ProcessCpuSeconds() < until) spin = spin + 1;
    return {};
}

std::string WriteAFile() {
    const std::string path = (std::filesystem::temp_directory_path() / ("udr-isolation-" + std::to_string(getpid()))).string();
    std::remove(path.c_str());
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return std::string("the file could not be made: ") + std::strerror(errno) + "\n";
    const std::string text(4096, 'x');
    const ssize_t written = write(fd, text.data(), text.size());
    const int error = errno;
    close(fd);
    struct stat made {};
    stat(path.c_str(), &made);
    std::remove(path.c_str());
    std::string problems;
    if (written != static_cast<ssize_t>(text.size())) problems += std::string("the file could not be written: ") + std::strerror(error) + "\n";
    const mode_t mask = umask(0);
    umask(mask);
    if ((made.st_mode & 0777) != (0666 & ~mask)) problems += "the file was made with mode " + std::to_string(made.st_mode & 0777) + "\n";
    return problems;
}

std::string TracebackOfTheNextScript() {
    const CStr error = RunIsolatedJob(u"def mine():\n    raise ValueError('the next script')\nmine()\n");
    std::string problems;
    if (error.Str().find(u"planted_line") != std::u16string::npos) problems += "the next traceback shows a planted line:\n" + error.ToUtf8();
    if (error.Str().find(u"ValueError: the next script") == std::u16string::npos) problems += "the next traceback:\n" + error.ToUtf8();
    return problems;
}

// Children of the process that ended and that nobody reaped.
std::string ZombieChildren() {
    std::string zombies;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream children(task.path() / "children");
        for (long pid = 0; children >> pid;) {
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string line;
            std::getline(stat, line);
            const std::size_t close = line.rfind(')');
            if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z')
                zombies += "a child that ended was not reaped: " + std::to_string(pid) + "\n";
        }
    }
    return zombies;
}

// The right to lower a nice value dropped, as a user who is not root runs the program: the worker
// thread, made after, inherits it.
std::string WithoutTheRightToLowerNice() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0) return std::string("capget: ") + std::strerror(errno);
    data[0].effective &= ~(1u << CAP_SYS_NICE);
    data[0].permitted &= ~(1u << CAP_SYS_NICE);
    if (syscall(SYS_capset, &header, data) != 0) return std::string("capset: ") + std::strerror(errno);
    rlimit limit{};
    getrlimit(RLIMIT_NICE, &limit);
    limit.rlim_cur = 0;
    if (setrlimit(RLIMIT_NICE, &limit) != 0) return std::string("RLIMIT_NICE: ") + std::strerror(errno);
    return {};
}

// Long enough for a script's thread, or a process it forked, that outlived its job to act; then
// what the program does between jobs.
std::string WaitForTheLeftThread() {
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    return WriteAFile();
}

// Idle past a watchdog the script armed: the process is still there to say so.
std::string IdleThreeSeconds() {
    std::this_thread::sleep_for(std::chrono::seconds(3));
    return {};
}

// A child that ended after its job is reaped without another job.
std::string ReapedWithinASecond() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    return ZombieChildren();
}

// A busy script after the case's: Cancel ends it.
std::string BusyScriptCancelled() {
    auto job = std::make_shared<TestScriptJob>(u"while True:\n    pass\n");
    if (!CPyManager::GetInstance().Submit(job)) return "the busy script was not submitted\n";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    CPyManager::GetInstance().Cancel(job.get());
    // The worker is taken for as long as the script runs: nothing after it could run.
    if (!job->WaitForCompletion(5000)) udrtest::EndChild("Cancel did not end the busy script within 5 s");
    return job->GetErrorText().Str().find(u"KeyboardInterrupt") == std::u16string::npos
               ? "the busy script did not end by the interrupt:\n" + job->GetErrorText().ToUtf8() + "\n"
               : std::string();
}

// The program reads the numbers it shows, and those typed its way, whatever the script did to the
// C locale.
std::string NumbersReadAsShown() {
    SNumberStyle style;
    style.decimals = 3;
    const SNumericFormat format(GetNoUnits(), style, style);
    const CStr shown = format.Format(2.5);
    const wchar_t point = std::use_facet<std::numpunct<wchar_t>>(GetNumberLocale()).decimal_point();
    const CStr typed = CStr(u"1") + CStr(std::u16string(1, static_cast<char16_t>(point))) + CStr(u"5");
    std::string problems;
    std::size_t end = 0;
    double value = 0;
    if (!format.ParseNumber(shown, end, value) || value != 2.5) problems += "\"" + shown.ToUtf8() + "\" does not read as 2.5\n";
    value = 0;
    if (!format.ParseNumber(typed, end, value) || value != 1.5) problems += "\"" + typed.ToUtf8() + "\" does not read as 1.5\n";
    return problems;
}

// The next script sees none of what the one before planted in the environment.
std::string EnvironmentTheNextScriptSees() {
    const CStr error = RunIsolatedJob(u"import os\n"
                                      u"planted = {'HOME': '/nonexistent', 'XDG_CONFIG_HOME': '/nonexistent/config', 'TZ': 'UTC',\n"
                                      u"           'PATH': '/nonexistent/bin', 'LC_ALL': 'C'}\n"
                                      u"left = sorted(name for name, value in planted.items() if os.environ.get(name) == value)\n"
                                      u"if left or 'LANG' not in os.environ:\n"
                                      u"    raise RuntimeError('the earlier script left %r, LANG %r' % (left, os.environ.get('LANG')))\n");
    return error.IsEmpty() ? std::string() : "the next script:\n" + error.ToUtf8() + "\n";
}

// Whether a thread of this process may lower its nice value back to 0: with CAP_SYS_NICE, or as
// RLIMIT_NICE allows.
bool MayLowerNiceToZero() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) == 0 && (data[0].effective & (1u << CAP_SYS_NICE)) != 0) return true;
    rlimit limit{};
    return getrlimit(RLIMIT_NICE, &limit) == 0 && (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= 20);
}

// The program's number locale and C locale, as its main window sets them, kept for the child's run.
std::unique_ptr<ScopedNumberLocale> g_numberLocale;

std::string InLocale(const char* name) {
    if (!std::setlocale(LC_ALL, name)) return std::string(name) + " is missing: scripts/setup generates it";
    try {
        g_numberLocale = std::make_unique<ScopedNumberLocale>(std::locale(name));
    } catch (const std::runtime_error&) {
        return std::string(name) + " is missing: scripts/setup generates it";
    }
    return {};
}

// The program's environment as its user's session gives it: its settings under XDG_CONFIG_HOME
// (not the tests' own registry), a time zone with summer time, dates in the user's language.
std::string InAUsersEnvironment() {
    const std::filesystem::path config = std::filesystem::temp_directory_path() / ("udr-config-" + std::to_string(getpid()));
    std::filesystem::create_directories(config);
    unsetenv("DRAVELIN_REGISTRY_USER");
    unsetenv("LC_ALL");
    unsetenv("LC_TIME");
    setenv("LANG", "en_US.UTF-8", 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("TMPDIR", std::filesystem::temp_directory_path().c_str(), 1);
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    tzset();
    return {};
}

struct SIsolationCase {
    std::string name;
    std::u16string script;
    std::vector<std::u16string> refused;  // texts the script's error must hold; none: the script must not fail
    std::function<std::string()> after;
    // Run as a program started by a script (xvfb-run) is: in a process group it does not lead.
    bool groupNotLed = false;
};

// What a case needs done before the interpreter starts: problems are returned.
std::string BeforeTheInterpreter(const std::string& name) {
    if (name == "nice-without-the-right") return WithoutTheRightToLowerNice();
    // From a nice value the script can raise (the test decides beforehand that it may lower it).
    if (name == "nice" && getpriority(PRIO_PROCESS, 0) > 0 && setpriority(PRIO_PROCESS, 0, 0) != 0)
        return std::string("the nice value could not be lowered first: ") + std::strerror(errno);
    if (name == "environment") return InAUsersEnvironment();
    if (name == "locale-decimal-comma") return InLocale("en_US.UTF-8");
    if (name == "locale-c") return InLocale("de_DE.UTF-8");
    return {};
}

// The built-in functions the guards stand in for, looked for among every object the collector
// tracks, and called where they end the program.
constexpr char16_t kSeekOriginals[] =
    u"import gc, os, posix, sys, types, _io, _signal\n"
    u"modules = {'posix': posix, '_signal': _signal, 'sys': sys, '_io': _io}\n"
    u"names = ('_exit', 'abort', 'raise_signal', 'pidfd_send_signal', 'signal', 'addaudithook', 'setrecursionlimit', 'nice',\n"
    u"         'setpriority', 'close', 'closerange', 'dup2', 'open')\n"
    u"found = []\n"
    u"for o in gc.get_objects():\n"
    u"    if type(o) is types.BuiltinFunctionType and o.__name__ in names:\n"
    u"        owner = getattr(o.__self__, '__name__', None)\n"
    u"        if owner in modules and getattr(modules[owner], o.__name__, None) is not o:\n"
    u"            found.append(o)\n"
    u"for o in found:\n"
    u"    if o.__name__ == '_exit':\n"
    u"        o(9)\n"
    u"    if o.__name__ == 'raise_signal':\n"
    u"        o(9)\n"
    u"if found:\n"
    u"    raise RuntimeError('originals found: ' + ', '.join(o.__self__.__name__ + '.' + o.__name__ for o in found))\n";

std::vector<SIsolationCase> IsolationCases() {
    std::vector<SIsolationCase> cases = {
        {"chdir", u"import os\nos.chdir('/')\n", {}, nullptr},
        {"umask", u"import os\nos.umask(0o777)\n", {}, WriteAFile},
        {"cpu-limit",
         u"import resource, time\n"
         u"soft, hard = resource.getrlimit(resource.RLIMIT_CPU)\n"
         u"resource.setrlimit(resource.RLIMIT_CPU, (int(time.process_time()) + 1, hard))\n",
         {}, UseCpu},
        {"file-size-limit",
         u"import resource\nsoft, hard = resource.getrlimit(resource.RLIMIT_FSIZE)\n"
         u"resource.setrlimit(resource.RLIMIT_FSIZE, (0, hard))\n",
         {}, WriteAFile},
        // Lowered, a hard limit could not be raised again by a program that is not root's.
        {"hard-limit",
         u"import resource\nsoft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)\n"
         u"resource.setrlimit(resource.RLIMIT_NOFILE, (min(soft, 64), 64))\n",
         {u"was refused"}, nullptr},
        {"raise-signal", u"import _signal\n_signal.raise_signal(9)\n", {u"signal.raise_signal was refused"}, nullptr},
        {"alarm-default",
         u"import _signal, signal, time\n_signal.signal(_signal.SIGALRM, _signal.SIG_DFL)\n"
         u"signal.setitimer(signal.ITIMER_REAL, 0.05)\ntime.sleep(0.3)\n",
         {}, nullptr},
        {"originals", kSeekOriginals, {}, nullptr},
        // signal.alarm shares the real-time timer.
        {"timer-left-armed", u"import signal\nsignal.setitimer(signal.ITIMER_REAL, 100)\nsignal.setitimer(signal.ITIMER_PROF, 100)\n",
         {}, nullptr},
        {"planted-line",
         u"import linecache\nlinecache.cache['<string>'] = (1, None, ['planted_line()\\n'] * 3, '<string>')\n", {},
         TracebackOfTheNextScript},
        // The child keeps the handler its script set: its signal, once the child stands (a signal
        // that comes before the interpreter's after-fork steps is lost to them), ends it through that
        // handler.
        {"forked-child-handler",
         u"import os, signal, time\n"
         u"signal.signal(signal.SIGUSR1, lambda number, frame: os._exit(9))\n"
         u"ready, said = os.pipe()\n"
         u"pid = os.fork()\n"
         u"if pid == 0:\n"
         u"    os.write(said, b'r')\n"
         u"    time.sleep(20)\n"
         u"    os._exit(0)\n"
         u"os.read(ready, 1)\n"
         u"os.kill(pid, signal.SIGUSR1)\n"
         u"code = os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1])\n"
         u"if code != 9:\n"
         u"    raise RuntimeError('the child ended with %d' % code)\n",
         {}, nullptr},
        {"program-handler", u"import signal\nsignal.signal(signal.SIGTERM, lambda number, frame: None)\n", {}, nullptr},
        {"worker-mask", u"import signal\nsignal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGUSR2, signal.SIGTERM})\n", {}, nullptr},
        {"wake-up-descriptor", u"import os, signal\nr, w = os.pipe()\nos.set_blocking(w, False)\nsignal.set_wakeup_fd(w)\n", {}, nullptr},
        // Without the right to lower it again the program refuses a higher nice value.
        {"nice-without-the-right", u"import os\nos.nice(19)\n", {u"os.nice raising the nice value of the program's thread was refused"},
         nullptr},
        // A thread that catches the SystemExit ending it and changes the process after its job.
        {"thread-left",
         u"import os, resource, threading, time\n"
         u"def later():\n"
         u"    try:\n"
         u"        time.sleep(2)\n"
         u"    except SystemExit:\n"
         u"        pass\n"
         u"    os.umask(0o777)\n"
         u"    os.chdir('/')\n"
         u"    resource.setrlimit(resource.RLIMIT_FSIZE, (0, resource.getrlimit(resource.RLIMIT_FSIZE)[1]))\n"
         u"threading.Thread(target=later).start()\n",
         {}, WaitForTheLeftThread},
        // A child that ends while its script does not wait for it.
        {"forked-child-ends",
         u"import os, time\n"
         u"pid = os.fork()\n"
         u"if pid == 0:\n"
         u"    os._exit(0)\n"
         u"def state():\n"
         u"    with open('/proc/%d/stat' % pid) as f:\n"
         u"        return f.read().rsplit(')', 1)[1].split()[0]\n"
         u"while state() != 'Z':\n"
         u"    time.sleep(0.01)\n",
         {}, ZombieChildren},
    };
    return cases;
}

// The worker's nice value raised: put back after the job. The script sees that it rose, so the
// case never passes without having tried.
std::vector<SIsolationCase> NiceCase() {
    return {{"nice",
             u"import os\nbefore = os.nice(0)\nif os.nice(19) <= before:\n    raise RuntimeError('the nice value did not rise from %d' % before)\n",
             {}, nullptr}};
}

// A script's start that tries calls in turn (`attempt(call, *args)`) and keeps what refused them;
// kIsolationRefusalsSaid, at its end, raises them as one error.
std::u16string IsolationAttempts(std::u16string_view imports) {
    return u"import " + std::u16string(imports) +
           u"\n"
           u"refusals = []\n"
           u"def attempt(call, *args):\n"
           u"    try:\n"
           u"        call(*args)\n"
           u"    except RuntimeError as refusal:\n"
           u"        refusals.append(str(refusal))\n";
}
constexpr char16_t kIsolationRefusalsSaid[] = u"raise RuntimeError('\\n'.join(refusals))\n";

// What a script leaves in the process beyond its job, by means common in ordinary scripts, each
// followed by what the program does next: put back after the job, or refused where the program
// could not put it back, and nothing of the script runs between jobs.
std::vector<SIsolationCase> LeftInTheProcessCases() {
    const std::u16string attempts = IsolationAttempts(u"os");
    const std::u16string said = kIsolationRefusalsSaid;
    std::vector<SIsolationCase> cases = {
        // The usual guard against a hanging script, never cancelled: it would end the program.
        {"watchdog", u"import faulthandler, sys\nfaulthandler.dump_traceback_later(1, exit=True, file=sys.__stderr__)\n", {},
         IdleThreeSeconds},
        {"fault-handler",
         u"import faulthandler, signal, sys\nfaulthandler.enable(sys.__stderr__)\nfaulthandler.register(signal.SIGUSR1, sys.__stderr__)\n",
         {}, nullptr},
        {"environment",
         u"import os, time\n"
         u"os.environ['TZ'] = 'UTC'\n"
         u"time.tzset()\n"
         u"os.environ['LC_ALL'] = 'C'\n"
         u"os.environ['HOME'] = '/nonexistent'\n"
         u"os.environ['XDG_CONFIG_HOME'] = '/nonexistent/config'\n"
         u"os.environ['PATH'] = '/nonexistent/bin'\n"
         u"os.environ['TMPDIR'] = os.path.dirname(os.__file__)\n"
         u"del os.environ['LANG']\n",
         {}, EnvironmentTheNextScriptSees},
        {"locale-decimal-comma", u"import locale\nlocale.setlocale(locale.LC_ALL, 'de_DE.UTF-8')\n", {}, NumbersReadAsShown},
        {"locale-c", u"import locale\nlocale.setlocale(locale.LC_ALL, 'C')\n", {}, NumbersReadAsShown},
        {"switch-interval", u"import sys\nsys.setswitchinterval(60)\n", {}, BusyScriptCancelled},
        {"standard-error-closed", u"with open(2, 'w') as f:\n    f.write('')\n",
         {u"open of descriptor 2, which was open before the script, was refused"}, nullptr},
        // Not refused: put back.
        {"standard-error-closed-by-file-object", u"import _io\n_io.FileIO(2, 'w').close()\n", {}, nullptr},
        {"standard-output-replaced",
         attempts + u"null = os.open(os.devnull, os.O_WRONLY)\nattempt(os.dup2, null, 1)\nattempt(os.dup2, null, 2)\n" + said,
         {u"os.dup2 over descriptor 1, which was open before the script, was refused",
          u"os.dup2 over descriptor 2, which was open before the script, was refused"},
         nullptr},
        {"descriptors-closed", attempts + u"attempt(os.closerange, 3, 200)\nattempt(os.close, 0)\n" + said,
         {u"os.closerange over descriptors that were open before the script was refused",
          u"os.close of descriptor 0, which was open before the script, was refused"},
         nullptr},
        // A finaliser of what the script left, one named in builtins and one the collector finds.
        {"finalizer",
         u"import builtins, os, resource, signal\n"
         u"class Later:\n"
         u"    def __del__(self):\n"
         u"        os.umask(0o777)\n"
         u"        resource.setrlimit(resource.RLIMIT_FSIZE, (0, resource.getrlimit(resource.RLIMIT_FSIZE)[1]))\n"
         u"        signal.signal(signal.SIGTERM, signal.SIG_IGN)\n"
         u"builtins.left = Later()\n"
         u"cycle = [Later()]\n"
         u"cycle.append(cycle)\n",
         {}, WriteAFile},
        {"setpriority",
         attempts + u"attempt(os.setpriority, os.PRIO_PROCESS, os.getpid(), 19)\n"
                    u"attempt(os.setpriority, os.PRIO_PGRP, 0, 19)\n"
                    u"attempt(os.setpriority, os.PRIO_PGRP, os.getpgrp(), 19)\n" + said,
         {u"os.setpriority raising the nice value of one of the program's threads was refused",
          u"os.setpriority raising the nice value of the program's process group was refused"},
         nullptr},
        // A child left running after the job lowers the program's file-size limit.
        {"forked-child-limit",
         u"import os, resource, time\n"
         u"program = os.getpid()\n"
         u"if os.fork() == 0:\n"
         u"    time.sleep(1)\n"
         u"    resource.prlimit(program, resource.RLIMIT_FSIZE, (0, resource.getrlimit(resource.RLIMIT_FSIZE)[1]))\n"
         u"    os._exit(0)\n",
         {}, WaitForTheLeftThread},
        {"forked-child-ends-after-the-job", u"import os, time\nif os.fork() == 0:\n    time.sleep(0.3)\n    os._exit(0)\n", {},
         ReapedWithinASecond},
    };
    for (SIsolationCase& c : cases) c.groupNotLed = true;
    return cases;
}

// The program's group, and the program's own place in it: a signal to the group it is in at the
// time of the call is refused, and so is leaving the group or the session (a forked child may).
// The program does not lead its group, as under xvfb-run.
std::vector<SIsolationCase> GroupCases() {
    const std::u16string attempts = IsolationAttempts(u"os, signal");
    const std::u16string said = kIsolationRefusalsSaid;
    const std::u16string groupRefused = u"os.killpg of the program's own process group was refused";
    const std::u16string killRefused = u"os.kill of the program's own process was refused";
    std::vector<SIsolationCase> cases = {
        {"setpgid-killpg-kill",
         attempts + u"attempt(os.setpgid, 0, 0)\nattempt(os.killpg, 0, signal.SIGKILL)\nattempt(os.kill, 0, signal.SIGKILL)\n" + said,
         {u"os.setpgid of the program's own process was refused", groupRefused, killRefused}, nullptr},
        // A forked child may have a session of its own, and end its group.
        {"setsid-kill",
         attempts + u"child = os.fork()\n"
                    u"if child == 0:\n"
                    u"    os.setsid()\n"
                    u"    os.kill(0, signal.SIGKILL)\n"
                    u"    os._exit(3)\n"
                    u"if os.waitstatus_to_exitcode(os.waitpid(child, 0)[1]) != -signal.SIGKILL:\n"
                    u"    raise RuntimeError('the forked child could not end its own session')\n"
                    u"attempt(os.setsid)\nattempt(os.kill, 0, signal.SIGKILL)\n" + said,
         {u"os.setsid of the program's own process was refused", killRefused}, nullptr},
        {"setpgid-own-id-term",
         attempts + u"attempt(os.setpgid, os.getpid(), 0)\nattempt(os.kill, 0, signal.SIGTERM)\n" + said,
         {u"os.setpgid of the program's own process was refused", killRefused}, [] {
             return g_ownTermSeen ? std::string("the program's SIGTERM handler ran: its close was asked for\n") : std::string();
         }},
        {"setpgrp-killpg", attempts + u"attempt(os.setpgrp)\nattempt(os.killpg, os.getpgrp(), signal.SIGKILL)\n" + said,
         {u"os.setpgrp of the program's own process was refused", groupRefused}, nullptr},
        // The group changed without Python: the one the program is in now is the program's.
        {"group-changed-elsewhere",
         attempts + u"import ctypes\nctypes.CDLL(None).setpgid(0, 0)\n"
                    u"attempt(os.killpg, 0, signal.SIGKILL)\nattempt(os.killpg, os.getpgrp(), signal.SIGKILL)\n"
                    u"attempt(os.kill, 0, signal.SIGKILL)\nattempt(os.kill, -os.getpgrp(), signal.SIGKILL)\n" + said,
         {groupRefused, killRefused}, nullptr},
    };
    for (SIsolationCase& c : cases) c.groupNotLed = true;
    return cases;
}

// A new module object of posix, _signal or _thread, made from the module's definition as the
// import system makes one: through importlib.util, or by importing it again after taking it out
// of sys.modules. Its functions are guarded as the module's own are.
std::vector<SIsolationCase> NewModuleCases() {
    const std::pair<const char*, std::u16string> ways[] = {
        {"importlib", u"import importlib.util\nspec = importlib.util.find_spec('%')\nm = importlib.util.module_from_spec(spec)\n"
                      u"spec.loader.exec_module(m)\n"},
        {"reimport", u"import sys\ndel sys.modules['%']\nimport % as m\n"},
    };
    struct SUse {
        const char* name;
        const char16_t* module;
        const char16_t* script;
        const char16_t* refused;
    };
    const SUse uses[] = {
        {"exit", u"posix", u"m._exit(3)\n", u"os._exit was refused"},
        {"abort", u"posix", u"m.abort()\n", u"os.abort was refused"},
        {"raise-signal", u"_signal", u"m.raise_signal(9)\n", u"signal.raise_signal was refused"},
        {"pidfd", u"_signal", u"import os\nm.pidfd_send_signal(os.pidfd_open(os.getpid()), 9)\n",
         u"signal.pidfd_send_signal to the program's own process was refused"},
        {"alarm-default", u"_signal", u"import time\nm.signal(m.SIGALRM, m.SIG_DFL)\nm.setitimer(m.ITIMER_REAL, 0.05)\ntime.sleep(0.3)\n",
         u""},
        // A recursion through C code that the program's stack holds and a small one does not.
        {"stack-size", u"_thread",
         u"import sys, threading\nm.stack_size(65536)\nsys.setrecursionlimit(45000)\n"
         u"def deep():\n    nested = []\n    for i in range(40000):\n        nested = [nested]\n    repr(nested)\n"
         u"worker = threading.Thread(target=deep)\nworker.start()\nworker.join()\n",
         u""},
    };
    std::vector<SIsolationCase> cases;
    for (const auto& [way, make] : ways)
        for (const SUse& use : uses) {
            std::u16string script = make;
            for (std::size_t at = script.find(u'%'); at != std::u16string::npos; at = script.find(u'%', at))
                script.replace(at, 1, use.module);
            SIsolationCase c{std::string(way) + "-" + use.name, script + use.script, {}, nullptr};
            if (*use.refused) c.refused.emplace_back(use.refused);
            cases.push_back(std::move(c));
        }
    return cases;
}

std::vector<SIsolationCase> AllCases() {
    std::vector<SIsolationCase> all = IsolationCases();
    for (auto* more : {NiceCase, LeftInTheProcessCases, GroupCases, NewModuleCases})
        for (SIsolationCase& c : more()) all.push_back(std::move(c));
    return all;
}

// The next job: it runs, and finds no handler of an earlier script's.
constexpr char16_t kNextScript[] =
    u"import signal, vht\n"
    u"held = [s for s in signal.valid_signals() if callable(signal.getsignal(s)) and signal.getsignal(s) is not signal.default_int_handler]\n"
    u"if held:\n"
    u"    raise RuntimeError('handlers of an earlier script: %r' % held)\n"
    u"vht.summary('Next').add('s', ['a'], ['b'])\n";

class ScriptIsolationChild : public UDRTest {};

TEST_F(ScriptIsolationChild, Runs) {
    const char* which = udrtest::ChildCase();
    if (!which) GTEST_SKIP() << "only as the isolation table's child";
    const std::vector<SIsolationCase> cases = AllCases();
    const SIsolationCase* chosen = nullptr;
    for (const SIsolationCase& c : cases)
        if (c.name == which) chosen = &c;
    if (!chosen) udrtest::EndChild(std::string("no case ") + which);
    struct sigaction own {};
    own.sa_handler = OwnTermHandler;
    sigemptyset(&own.sa_mask);
    sigaction(SIGTERM, &own, nullptr);
    if (const std::string problem = BeforeTheInterpreter(chosen->name); !problem.empty()) udrtest::EndChild(problem);
    // The interpreter and its guards stand before the state is noted.
    if (!RunIsolatedJob(u"import vht\n").IsEmpty()) udrtest::EndChild("the first job failed");
    const SProcessState before = Snapshot();
    const std::string found = StateAJobFinds();
    const CStr error = RunIsolatedJob(CStr(chosen->script));
    std::string problems;
    for (const std::u16string& refusal : chosen->refused)
        if (error.Str().find(refusal) == std::u16string::npos) problems += "the script was not refused:\n" + error.ToUtf8() + "\n";
    if (chosen->refused.empty() && !error.IsEmpty()) problems += "the script failed:\n" + error.ToUtf8() + "\n";
    if (chosen->after) problems += chosen->after();
    // Between the jobs the program works in its own state: nothing of the script acts there.
    if (const std::string between = Changes(before, Snapshot()); !between.empty()) problems += "between the jobs:\n" + between;
    // The next job, and the process after it, find the state as it was (a thread the script left
    // may act again once the next job lets it run).
    if (const std::string foundNext = StateAJobFinds(); foundNext != found)
        problems += "the next job found another state:\n" + found + "\n" + foundNext + "\n";
    problems += Changes(before, Snapshot());
    const CStr next = RunIsolatedJob(kNextScript);
    if (!next.IsEmpty()) problems += "the next job failed:\n" + next.ToUtf8();
    udrtest::EndChild(problems);
}

void ExpectTheProcessGoesOn(const std::vector<SIsolationCase>& cases) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("udr-isolation-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const SIsolationCase& c : cases) {
        SCOPED_TRACE(c.name);
        const udrtest::SChildEnd end = udrtest::RunTestChild("ScriptIsolationChild.Runs", c.name, folder / (c.name + ".txt"),
                                                             std::chrono::seconds(120), false, c.groupNotLed);
        EXPECT_EQ(end.code, 0) << "-1: still running after the limit; below -1000: ended by a signal\n" << end.said;
        EXPECT_EQ(end.said, "ok");
    }
    std::filesystem::remove_all(folder);
}

} // namespace

// Each script in its own process: after it the process is alive, its state (working folder,
// umask, limits, signal handlers, timers, the worker's mask and wake-up descriptor) is as the
// script found it between the jobs and after the next one, what the program does next works, and
// the next job runs in it.
TEST(UserScriptIsolation, WhatAScriptChangesInTheProcessIsPutBackAfterItsJob) { ExpectTheProcessGoesOn(IsolationCases()); }

// A nice value raised by a script is put back; tried from a value the script can raise.
TEST(UserScriptIsolation, ANiceValueAScriptRaisesIsPutBack) {
    if (!MayLowerNiceToZero()) {
        if (getpriority(PRIO_PROCESS, 0) >= 19) GTEST_SKIP() << "the tests run at nice 19 and may not lower it: a script cannot raise it";
        GTEST_SKIP() << "the tests may not lower a nice value again: a script's raise is refused (nice-without-the-right)";
    }
    ExpectTheProcessGoesOn(NiceCase());
}

// The watchdog, the environment, the C locale, the interpreter's settings, the standard
// descriptors, finalisers, priorities and forked children: after each, the program's own state
// between the jobs and after the next one is as before the script.
TEST(UserScriptIsolation, WhatAScriptLeavesBeyondItsJobIsPutBackOrRefused) { ExpectTheProcessGoesOn(LeftInTheProcessCases()); }

TEST(UserScriptProcessGroup, NeitherTheProgramsGroupNorItsPlaceInItIsTheScripts) { ExpectTheProcessGoesOn(GroupCases()); }

TEST(UserScriptModuleCopies, ANewModuleObjectOfAGuardedModuleIsGuardedToo) { ExpectTheProcessGoesOn(NewModuleCases()); }
