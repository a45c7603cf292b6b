#include "platform/ui/Application.h"
#include "platform/ui/AnyThreadPost.h"

#include "platform/ui/Internal.h"
#include "platform/ui/Messages.h"
#include "platform/net/SocketEvents.h"
#include "platform/sys/ThreadTimer.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QTimer>
#include <QKeyEvent>
#include <QSocketNotifier>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <map>

// Qt's own mnemonic shortcuts click buttons later, by a timer; the dialog manager here does it
// at once, as the program expects, so Qt's are switched off.
Q_GUI_EXPORT void qt_set_sequence_auto_mnemonic(bool b);
#include <deque>
#include <exception>

namespace ui {

namespace {

struct Posted {
    HWND hwnd;
    Msg msg;
    WParam wParam;
    LParam lParam;
};

constexpr QEvent::Type kPostedEvent = static_cast<QEvent::Type>(QEvent::User + 711);

// Turns Qt's focus changes, key presses and user input into the layer's messages.
class Bridge : public QObject {
public:
    explicit Bridge(Application::Impl& app) : app_(app) {}
    bool eventFilter(QObject* target, QEvent* event) override;
    bool event(QEvent* event) override;
    void OnFocusChanged(QWidget* from, QWidget* to);

private:
    Application::Impl& app_;
};

} // namespace

struct Application::Impl {
    QApplication* qapp = nullptr;
    Bridge* bridge = nullptr;
    std::deque<Posted> queue;
    bool quitPending = false;
    int quitCode = 0;
    long idleCount = 0;
    bool idleWanted = true;
    bool sawMessage = false;
    std::function<bool(long)> idleHandler;
    std::function<void(const std::string&)> exceptionHandler;
    int waitCursor = 0;
    HWND mainWindow = 0;
    // Wakes a blocked loop when the next thread timer is due.
    QTimer* timerWake = nullptr;
    // Readiness notifiers per socket descriptor, enabled for exactly the events the socket has
    // armed (see SyncSockets).
    struct SocketWatch {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };
    std::map<int, SocketWatch> socketWatches;
    int socketDispatchDepth = 0;

    bool DeliverOne();
    void RunThreadTimers();
    void DeliverSocketEvents();
    void SyncSockets(bool prune);
};

namespace detail {

void NoteMessage() {
    auto& impl = Application::Instance().GetImpl();
    impl.idleCount = 0;
    impl.idleWanted = true;
    impl.sawMessage = true;
}

void EnsureApplication() { (void)Application::Instance(); }

} // namespace detail

namespace {

bool Bridge::eventFilter(QObject* target, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        detail::NoteMessage();
        return false;
    case QEvent::KeyRelease:
        detail::NoteMessage();
        detail::KeyRelease(qobject_cast<QWidget*>(target), static_cast<QKeyEvent*>(event));
        return false;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: {
        // A top-level window hears of its activation as WM_ACTIVATE.
        auto* widget = qobject_cast<QWidget*>(target);
        const HWND h = widget && widget->isWindow() ? detail::HandleOf(widget) : 0;
        if (h) {
            const WParam state = event->type() == QEvent::WindowActivate ? WA_ACTIVE : WA_INACTIVE;
            Application::Instance().Guard([&] { SendMessage(h, WM_ACTIVATE, state, 0); });
        }
        return false;
    }
    case QEvent::Resize:
    case QEvent::Move:
        detail::GeometryEvent(qobject_cast<QWidget*>(target), event);
        detail::KeepFrameInWorkArea(qobject_cast<QWidget*>(target), false);
        return false;
    case QEvent::Show:
        detail::KeepFrameInWorkArea(qobject_cast<QWidget*>(target), true);
        return false;
    case QEvent::Expose:
        detail::KeepFrameInWorkAreaOnExpose(target);
        return false;
    case QEvent::ShortcutOverride:
        return detail::ShortcutOverride(qobject_cast<QWidget*>(target), static_cast<QKeyEvent*>(event));
    case QEvent::KeyPress:
        detail::NoteMessage();
        return detail::KeyPress(qobject_cast<QWidget*>(target), static_cast<QKeyEvent*>(event));
    default:
        return false;
    }
}

bool Bridge::event(QEvent* event) {
    if (event->type() != kPostedEvent) return QObject::event(event);
    app_.DeliverOne();
    app_.SyncSockets(false);  // a loop Qt runs itself (a native dialog) waits on them next
    return true;
}

void Bridge::OnFocusChanged(QWidget* from, QWidget* to) {
    HWND oldFocus = from ? detail::HandleAbove(from) : 0;
    HWND newFocus = to ? detail::HandleAbove(to) : 0;
    if (oldFocus == newFocus) return;
    Application::Instance().Guard([&] {
        if (oldFocus) SendMessage(oldFocus, WM_KILLFOCUS, newFocus, 0);
        if (newFocus) SendMessage(newFocus, WM_SETFOCUS, oldFocus, 0);
    });
}

} // namespace

bool Application::Impl::DeliverOne() {
    if (queue.empty()) return false;
    Posted p = queue.front();
    queue.pop_front();
    detail::NoteMessage();
    Application::Instance().Guard([&] { SendMessage(p.hwnd, p.msg, p.wParam, p.lParam); });
    return true;
}

// Socket events, delivered when a notifier says a socket is ready: each one counts as a message
// (the idle count starts again and an idle pass follows) and runs under the loop guard.
void Application::Impl::DeliverSocketEvents() {
    ++socketDispatchDepth;
    net::DispatchSocketEvents(0, [](const std::function<void()>& deliver) {
        detail::NoteMessage();
        Application::Instance().Guard(deliver);
    });
    --socketDispatchDepth;
    SyncSockets(false);
}

// Qt's notifiers are level-triggered: one left enabled for an event the socket has disarmed
// (a read not yet re-read, a write with no send blocked, a close already reported) would wake
// the loop over and over with nothing to deliver. So after every dispatch the notifiers follow
// the sockets' armed events exactly. Notifiers are only disabled here, never deleted, while one
// may be emitting; `prune` (from the loop itself) deletes those of sockets no longer armed.
void Application::Impl::SyncSockets(bool prune) {
    std::vector<net::ArmedSocket> armed = net::ArmedSockets();
    auto wanted = armed.begin();
    for (auto it = socketWatches.begin(); it != socketWatches.end();) {
        while (wanted != armed.end() && wanted->descriptor < it->first) ++wanted;
        const bool read = wanted != armed.end() && wanted->descriptor == it->first && wanted->read;
        const bool write = wanted != armed.end() && wanted->descriptor == it->first && wanted->write;
        SocketWatch& watch = it->second;
        if (watch.read && watch.read->isEnabled() != read) watch.read->setEnabled(read);
        if (watch.write && watch.write->isEnabled() != write) watch.write->setEnabled(write);
        if (prune && socketDispatchDepth == 0 && !read && !write) {
            delete watch.read;
            delete watch.write;
            it = socketWatches.erase(it);
        } else {
            ++it;
        }
    }
    for (const net::ArmedSocket& socket : armed) {
        SocketWatch& watch = socketWatches[socket.descriptor];
        auto make = [&](QSocketNotifier*& notifier, QSocketNotifier::Type type, bool on) {
            if (notifier || !on) return;
            notifier = new QSocketNotifier(static_cast<qintptr>(socket.descriptor), type, bridge);
            QObject::connect(notifier, &QSocketNotifier::activated, bridge, [this] { DeliverSocketEvents(); });
        };
        make(watch.read, QSocketNotifier::Read, socket.read);
        make(watch.write, QSocketNotifier::Write, socket.write);
    }
}

Application& Application::Instance() {
    // Never destroyed: widgets may outlive every test, and Qt must not be torn down under them.
    static Application* app = new Application();
    return *app;
}

Application::Application() : impl_(std::make_unique<Impl>()) {
    if (!QApplication::instance()) {
        // Qt's own Unix event loop rather than glib's: glib wakes its loop with a system call for
        // every event posted (each widget made or destroyed posts one), and nothing here runs glib
        // sources of its own (the file dialogs are Qt's). A setting made outside stands.
        if (qEnvironmentVariableIsEmpty("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
        static int argc = 1;
        static char name[] = "dravelin";
        static char* argv[] = {name, nullptr};
        impl_->qapp = new QApplication(argc, argv);
    }
    qt_set_sequence_auto_mnemonic(false);
    // The dialog font, pinned so that layout numbers are repeatable.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(8);
    QApplication::setFont(font);
    impl_->bridge = new Bridge(*impl_);
    qApp->installEventFilter(impl_->bridge);
    QObject::connect(qApp, &QApplication::focusChanged, impl_->bridge,
                     [b = impl_->bridge](QWidget* from, QWidget* to) { b->OnFocusChanged(from, to); });
    impl_->exceptionHandler = [](const std::string& what) {
        std::fprintf(stderr, "dravelin: unhandled exception in the message loop: %s\n", what.c_str());
    };
}

Application::~Application() = default;

void Application::Guard(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        if (impl_->exceptionHandler) impl_->exceptionHandler(e.what());
    } catch (...) {
        if (impl_->exceptionHandler) impl_->exceptionHandler("unknown exception");
    }
}

void Application::SetExceptionHandler(std::function<void(const std::string&)> handler) {
    impl_->exceptionHandler = std::move(handler);
}

void Application::SetIdleHandler(std::function<bool(long)> handler) {
    impl_->idleHandler = std::move(handler);
    impl_->idleWanted = true;
    impl_->idleCount = 0;
}

long Application::IdleCount() const { return impl_->idleCount; }

void Application::Impl::RunThreadTimers() {
    const std::int64_t next = sys::RunDueThreadTimers();
    if (!timerWake) {
        timerWake = new QTimer(qapp);
        timerWake->setSingleShot(true);
    }
    if (next >= 0) timerWake->start(static_cast<int>(std::min<std::int64_t>(next, 1 << 30)));
    else timerWake->stop();
}

bool Application::PumpMessage() {
    if (detail::InPaint()) return false;
    // The program's software timers run on this thread at every turn of the loop.
    impl_->RunThreadTimers();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (impl_->DeliverOne()) return true;
    auto* dispatcher = QAbstractEventDispatcher::instance();
    impl_->SyncSockets(true);
    if (dispatcher->processEvents(QEventLoop::AllEvents)) return true;
    if (!impl_->queue.empty()) return true;
    // The queue is empty: an idle pass when someone wants idle time, else wait for work.
    if (impl_->idleHandler && impl_->idleWanted) {
        long count = impl_->idleCount++;
        bool more = false;
        Guard([&] { more = impl_->idleHandler(count); });
        impl_->idleWanted = more;
        return true;
    }
    impl_->sawMessage = false;
    impl_->SyncSockets(true);
    // The look for work above can fire the timers' single-shot wake-up and still answer that it
    // did nothing: armed again before the wait, or a due timer would never end it.
    impl_->RunThreadTimers();
    dispatcher->processEvents(QEventLoop::WaitForMoreEvents);
    return true;
}

void Application::ProcessPending() {
    if (detail::InPaint()) return;
    auto* dispatcher = QAbstractEventDispatcher::instance();
    for (int guard = 0; guard < 10000; ++guard) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bool worked = impl_->DeliverOne();
        impl_->SyncSockets(true);
        worked = dispatcher->processEvents(QEventLoop::AllEvents) || worked;
        if (!worked && impl_->queue.empty()) break;
    }
}

int Application::Run() {
    while (!impl_->quitPending) PumpMessage();
    impl_->quitPending = false;
    return impl_->quitCode;
}

bool Application::RunModalLoop(const std::function<bool()>& done) {
    while (!done()) {
        if (impl_->quitPending) return false;
        PumpMessage();
    }
    return true;
}

void Application::PostQuitMessage(int exitCode) {
    impl_->quitPending = true;
    impl_->quitCode = exitCode;
    if (auto* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}

void Application::SetMainWindow(HWND hwnd) { impl_->mainWindow = hwnd; }
HWND Application::GetMainWindow() const { return IsWindow(impl_->mainWindow) ? impl_->mainWindow : 0; }

void Application::BeginWaitCursor() {
    if (impl_->waitCursor++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
}

Cursor GetCursor() {
    detail::EnsureApplication();
    const QCursor* c = QApplication::overrideCursor();
    return c ? static_cast<Cursor>(c->shape()) : kArrowCursor;
}

Cursor SetCursor(Cursor cursor) {
    const Cursor previous = GetCursor();
    if (previous == cursor) return previous;
    // Shown cursors stack up; the one asked for replaces them all.
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    auto& impl = Application::Instance().GetImpl();
    impl.waitCursor = 0;
    if (cursor != kArrowCursor) {
        QApplication::setOverrideCursor(QCursor(static_cast<Qt::CursorShape>(cursor)));
        if (cursor == kWaitCursor) impl.waitCursor = 1;
    }
    return previous;
}

Point GetCursorPos() {
    detail::EnsureApplication();
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

void SetCursorPos(int x, int y) {
    detail::EnsureApplication();
    QCursor::setPos(x, y);
}

bool Application::IsWaitCursorShown() const {
    const QCursor* c = QApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

void Application::EndWaitCursor() {
    if (impl_->waitCursor == 0) return;
    if (--impl_->waitCursor == 0) QApplication::restoreOverrideCursor();
}

bool PostMessage(HWND hwnd, Msg msg, WParam wParam, LParam lParam) {
    if (!IsWindow(hwnd)) return false;
    auto& impl = Application::Instance().GetImpl();
    impl.queue.push_back({hwnd, msg, wParam, lParam});
    // Also deliverable from loops that Qt runs itself (a native message box).
    QCoreApplication::postEvent(impl.bridge, new QEvent(kPostedEvent));
    return true;
}

void PostMessageFromAnyThread(HWND hwnd, Msg msg, WParam wParam, LParam lParam) {
    auto& impl = Application::Instance().GetImpl();
    QMetaObject::invokeMethod(
        impl.bridge, [hwnd, msg, wParam, lParam] { PostMessage(hwnd, msg, wParam, lParam); }, Qt::QueuedConnection);
}

} // namespace ui

// Fontconfig keeps its caches until exit on purpose, and so does the D-Bus library that Qt's X11
// platform opens; every program that opens a window would otherwise fail the leak check of the
// sanitizer builds. The embedded Python interpreter keeps its allocations until exit too (it is
// never finalised under Boost.Python), and so do the extension modules it loads for scripts
// (numpy's core, OpenSSL behind hashlib).
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:libpython3\nleak:_multiarray_umath\nleak:libcrypto.so\n";
}

// The sanitizer runtime of clang 14 takes the extent of a module's dynamic TLS block, whenever the
// block starts 16 bytes into a page, from a header it expects in front of it. Debian 12's glibc
// allocates the block with plain malloc and puts no header there, so the runtime reads whatever
// lies before it and the leak check at exit crashes ("Tracer caught signal 11") as the heap's
// layout happens to fall. Without that tracking the blocks are heap blocks like any other.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
