// The program's start as `main` makes it, ended at its first idle pass. Prints the monotonic
// time of that pass (nanoseconds) so that the starting process can time the whole start, from
// before the process existed.

#include "app/shell/CDVLApp.h"
#include "app/shell/ModalMessagePresenter.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/HeapPolicy.h"
#include "platform/ui/Application.h"

#include <cstdio>
#include <ctime>

int main() {
    sys::KeepFreedHeapMemory();
    CDVLApp app;
    SetMessageBoxPresenter(MakeModalMessagePresenter());
    if (!app.InitInstance()) return 2;
    auto& loop = ui::Application::Instance();
    loop.SetIdleHandler([&](long) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        loop.PostQuitMessage(0);
        return false;
    });
    loop.Run();
    loop.SetIdleHandler(nullptr);
    CloseMessageLog();
    app.ExitInstance();
    return 0;
}
