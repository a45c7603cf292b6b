// The program's entry point: the application object's start-up, message loop and shut-down.

#include "app/shell/CDVLApp.h"
#include "app/shell/ModalMessagePresenter.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/HeapPolicy.h"
#include "platform/ui/EndOfSession.h"
#include "program/InstallSubsystems.h"

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    sys::KeepFreedHeapMemory();
    InstallSubsystems();
    // A session's end or a termination signal closes the program as its close command does.
    ui::WatchEndOfSession();
    CDVLApp app;
    SetMessageBoxPresenter(MakeModalMessagePresenter());
    return app.RunProgram();
}
