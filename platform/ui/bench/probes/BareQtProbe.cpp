// A bare Qt application that opens one main window, ended when its loop first has nothing to do.
// Prints the monotonic time of that moment (nanoseconds), as the program's start probe does.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMainWindow>

#include <cstdio>
#include <ctime>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1024, 720);
    window.show();
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &app, [] {
        static bool reported = false;
        if (reported) return;
        reported = true;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        QApplication::quit();
    });
    return app.exec();
}
