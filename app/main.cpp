// The program's entry point: the application object's start-up, message loop and shut-down.

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/CMassSpecTable.h"
#include "app/shell/CDVLApp.h"
#include "app/shell/ModalMessagePresenter.h"
#include "app/shell/ShellHooks.h"
#include "conditions/CPressureTableBase.h"
#include "foundation/LogDispatch.h"

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    // The document types of the subsystems above the shell, and the fragment-pattern library
    // the pressure tables ask; the sample file's set-up takes these over when it comes.
    ShellHooks().registerDocumentTypes = [] {
        RegisterGasAdsAdsorptiveData();
        CPressureTableBase::SetMassSpecLookup([](const CStr& name) { return GetMassSpecTable().FindByName(name); });
    };
    CDVLApp app;
    SetMessageBoxPresenter(MakeModalMessagePresenter());
    int code = 0;
    if (app.InitInstance()) code = app.Run();
    const int exitCode = app.ExitInstance();
    return code != 0 ? code : exitCode;
}
