#include "platform/ui/EndOfSession.h"

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace ui {

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

int gWakePipe[2] = {-1, -1};
QSocketNotifier* gWakeNotifier = nullptr;
QMetaObject::Connection gSessionConnection;
bool gEnding = false;

// Async-signal-safe: one byte into the pipe the loop watches, nothing else.
void WakeLoopForEnd(int signal) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(gWakePipe[1], &byte, 1);
    errno = saved;
}

void DefaultSignalActions() {
    for (const int signal : kEndSignals) std::signal(signal, SIG_DFL);
}

// The main window is asked, then told; true when it agreed to end.
bool AskMainWindowToEnd() {
    const HWND main = Application::Instance().GetMainWindow();
    if (!main) return false;
    bool agreed = false;
    Application::Instance().Guard([&] {
        agreed = SendMessage(main, WM_QUERYENDSESSION, 0, 0) != 0;
        if (agreed) SendMessage(main, WM_ENDSESSION, 1, 0);
    });
    return agreed;
}

void OnEndSignal() {
    unsigned char bytes[16];
    const ssize_t n = ::read(gWakePipe[0], bytes, sizeof bytes);
    if (n <= 0 || gEnding) return;
    gEnding = true;
    // From here on a signal ends the program at once, whatever the close is waiting for.
    DefaultSignalActions();
    // Without a main window (before the program's window stands) there is nobody to ask.
    if (!Application::Instance().GetMainWindow()) std::raise(bytes[0]);
    AskMainWindowToEnd();
}

} // namespace

void WatchEndOfSession() {
    if (gWakeNotifier) return;
    Application::Instance();
    if (::pipe2(gWakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    gEnding = false;
    gWakeNotifier = new QSocketNotifier(static_cast<qintptr>(gWakePipe[0]), QSocketNotifier::Read);
    QObject::connect(gWakeNotifier, &QSocketNotifier::activated, [] { OnEndSignal(); });
    struct sigaction action {};
    action.sa_handler = WakeLoopForEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kEndSignals) sigaction(signal, &action, nullptr);
    // The desktop's session manager asks before the session ends; a refusal cancels the end.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app)
        gSessionConnection = QObject::connect(app, &QGuiApplication::commitDataRequest, [](QSessionManager& manager) {
            const HWND main = Application::Instance().GetMainWindow();
            if (!main) return;
            bool agreed = true;
            Application::Instance().Guard([&] { agreed = SendMessage(main, WM_QUERYENDSESSION, 0, 0) != 0; });
            if (!agreed) {
                manager.cancel();
                return;
            }
            Application::Instance().Guard([&] { SendMessage(main, WM_ENDSESSION, 1, 0); });
        });
}

void StopWatchingEndOfSession() {
    if (!gWakeNotifier) return;
    DefaultSignalActions();
    QObject::disconnect(gSessionConnection);
    delete gWakeNotifier;
    gWakeNotifier = nullptr;
    ::close(gWakePipe[0]);
    ::close(gWakePipe[1]);
    gWakePipe[0] = gWakePipe[1] = -1;
    gEnding = false;
}

} // namespace ui
